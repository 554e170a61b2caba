#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include "platform/base/TextCodec.h"

namespace {

// The system's iconv program is the reference encoder.
std::string IconvOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(TextCodecTest, ChineseTextThroughCodePage936AndBack) {
  const std::u16string text = u"条码报表";
  const std::string gbk = ToAnsi(text);
  EXPECT_EQ(gbk, "\xCC\xF5\xC2\xEB\xB1\xA8\xB1\xED");
  EXPECT_EQ(gbk, IconvOutput("printf '条码报表' | iconv -f UTF-8 -t CP936"));
  EXPECT_EQ(FromAnsi(gbk), text);
  EXPECT_EQ(AnsiCodePage(), 936);
}

struct DecodeCase {
  const char* bytes;
  std::u16string expected;
};

TEST(TextCodecTest, InvalidCodePageBytesBecomeReplacementCharacters) {
  const DecodeCase cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\x80", u"€"},                     // CP936's single-byte euro sign
      {"\xFF", u"\uFFFD"},                // no such lead byte
      {"A\xCC", u"A\uFFFD"},              // lead byte cut off at the end
      {"\x81\x20!", u"\uFFFD !"},         // lead byte without a trail byte
      {"\xCC\xF5\xFF\xC2\xEB", u"条\uFFFD码"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(FromAnsi(c.bytes), c.expected) << c.bytes;
}

TEST(TextCodecTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  const struct {
    std::u16string text;
    std::string expected;
  } cases[] = {
      {u"a\u0E01b", "a?b"},                            // Thai is not in GBK
      {u"x\U0001F600y", "x?y"},                        // one mark for a surrogate pair
      {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},  // lone high surrogate
      {std::u16string(u"a") + char16_t(0xDC00), "a?"},           // lone low surrogate at the end
      {std::u16string(u"z") + char16_t(0xD800), "z?"},           // high surrogate at the end
  };
  for (const auto& c : cases) EXPECT_EQ(ToAnsi(c.text), c.expected);
}

// Far longer than any one step of the conversion, with bad bytes and missing characters all
// through it, and in a code page that needs more room than two bytes a unit.
TEST(TextCodecTest, LongTextsConvertAsTheirPiecesDo) {
  std::string bytes, gbk, utf8;
  std::u16string decoded, text, chinese;
  for (int i = 0; i < 20000; ++i) {
    bytes += "\xCC\xF5" "A\xFF" "\x81\x20";
    decoded += u"条A\uFFFD\uFFFD ";
    text += u"条码a\u0E01\U0001F600";
    gbk += "\xCC\xF5\xC2\xEB" "a??";
    chinese += u"条";
    utf8 += "\xE6\x9D\xA1";
  }
  EXPECT_EQ(FromAnsi(bytes), decoded);
  EXPECT_EQ(ToAnsi(text), gbk);
  SetAnsiCodePage(65001);
  EXPECT_EQ(ToAnsi(chinese), utf8);
  EXPECT_EQ(FromAnsi(utf8), chinese);
  SetAnsiCodePage(936);
}

TEST(TextCodecTest, CodePageIsAProcessSetting) {
  SetAnsiCodePage(1252);
  EXPECT_EQ(ToAnsi(u"é€"), "\xE9\x80");
  EXPECT_EQ(FromAnsi("\xE9"), u"é");
  EXPECT_EQ(ToAnsi(u"条"), "?");
  SetAnsiCodePage(936);
  EXPECT_EQ(ToAnsi(u"条"), "\xCC\xF5");
}

TEST(TextCodecTest, Utf8RoundTripAndInvalidSequences) {
  const std::u16string text = u"A条\U0001F600é";
  EXPECT_EQ(ToUtf8(text), "A\xE6\x9D\xA1\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  const DecodeCase cases[] = {
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                  // overlong "/"
      {"\xE2\x82", u"\uFFFD"},                        // cut off
      {"\xE2\x82x", u"\uFFFDx"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},        // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", u"\uFFFDz"},                          // stray continuation byte
      {"\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.expected) << c.bytes;
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(TextCodecTest, WtoIReadsLikeTheCRuntime) {
  const struct {
    std::u16string text;
    int32_t expected;
  } cases[] = {
      {u" -3", -3}, {u"12ab", 12}, {u"ab", 0}, {u"", 0}, {u"+7", 7}, {u"\t\r\n 42", 42},
      {u"- 3", 0}, {u"12 34", 12}, {u"007", 7}, {u"1.9", 1}, {u"２", 0},
      {u"2147483647", INT_MAX}, {u"2147483648", INT_MAX}, {u"99999999999999999999", INT_MAX},
      {u"-2147483648", INT_MIN}, {u"-2147483649", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(WtoI(c.text), c.expected) << ToUtf8(c.text);
}

TEST(TextCodecTest, WtoFReadsLikeTheCRuntime) {
  const struct {
    std::u16string text;
    double expected;
  } cases[] = {
      {u"1.5x", 1.5}, {u" -2.25", -2.25}, {u"ab", 0}, {u"", 0}, {u"1e3", 1000}, {u".5", 0.5},
      {u"1e", 1}, {u"90", 90}, {u"3,5", 3}, {u"+4.", 4}, {u"1e-400", 0},
      {u"1e999", HUGE_VAL}, {u"-1e999", -HUGE_VAL}, {u"1.5条", 1.5},
  };
  for (const auto& c : cases) EXPECT_EQ(WtoF(c.text), c.expected) << ToUtf8(c.text);
}

TEST(TextCodecTest, WideFromAscii) {
  EXPECT_EQ(WideFromAscii("Doradav2"), u"Doradav2");
  EXPECT_EQ(WideFromAscii("a\xE9"), u"a\uFFFD");
}

}  // namespace
