/*
 * Checks how a comma-separated font description becomes a FontSpec, and which default stands in
 * for each missing or unusable field.
 */
#include <gtest/gtest.h>
#include "platform/framework/text/FontText.h"
#include "platform/base/TextCodec.h"

namespace {

FontSpec Font(WideText face, double size, bool bold = false, bool italic = false, bool underline = false,
              bool strikeout = false, int32_t escapement = 0) {
  return FontSpec{std::move(face), size, bold, italic, underline, strikeout, escapement};
}

// Spaces and tabs around fields are dropped, and fields after the seventh are ignored. The angle
// is reduced by whole turns of 3600: 4500 gives 900 and 3600 gives 0, while -900 keeps its sign. A
// face name of 40 characters is cut to 31.
TEST(FontTextTest, ParsesUpToSevenTrimmedFields) {
  const WideText longFace(40, u'W');
  const struct {
    std::u16string text;
    FontSpec expected;
  } cases[] = {
      {u"微软雅黑, 9, 0, 1, 0, 0, 0", Font(u"微软雅黑", 9, false, true)},
      {u"宋体, 11, 1", Font(u"宋体", 11, true)},
      {u"", DefaultGuiFont()},
      {u"Arial", Font(u"Arial", 9)},
      {u" Arial ,\t12 , 1 , 1 , 1 , 1 , 4500 ", Font(u"Arial", 12, true, true, true, true, 900)},
      {u"Arial,12,2,yes, 1", Font(u"Arial", 12, false, false, true)},   // a flag is on only as "1"
      {u"Arial,10.5,0,0,0,0,-900", Font(u"Arial", 10.5, false, false, false, false, -900)},
      {u"Arial,12,0,0,0,0,3600", Font(u"Arial", 12)},
      {u"Arial,12,0,0,0,0,900,1,1", Font(u"Arial", 12, false, false, false, false, 900)},
      {u",14", Font(u"宋体", 14)},                                       // empty name keeps the default
      {u"Arial,abc,1", Font(u"Arial", 9, true)},                         // no size keeps the default
      {longFace, Font(WideText(31, u'W'), 9)},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFontText(c.text), c.expected) << ToUtf8(c.text);
}

TEST(FontTextTest, MissingFieldsKeepTheGivenDefaults) {
  const FontSpec defaults = Font(u"黑体", 20, true, true, false, false, 450);
  EXPECT_EQ(ParseFontText(u"Arial", defaults), Font(u"Arial", 20, true, true, false, false, 450));
  // A field that is present wins over the default even when it is "0": bold is switched off here,
  // while italic and the angle, which are not given, stay.
  EXPECT_EQ(ParseFontText(u"Arial,8,0", defaults), Font(u"Arial", 8, false, true, false, false, 450));
  EXPECT_EQ(DefaultGuiFont(), Font(u"宋体", 9));
}

}  // namespace
