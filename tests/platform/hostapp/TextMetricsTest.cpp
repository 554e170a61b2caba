#include <gtest/gtest.h>
#include <string>
#include "platform/base/TextCodec.h"
#include "platform/hostapp/TextMetrics.h"

namespace hostapp::test {
namespace {

struct Measurement {
  WideText text;
  WideText fontName;
  double fontSize;
};

TextExtent Measure(const Measurement& m) { return MeasureText(m.text, m.fontName, m.fontSize); }

// A text measured right after another that differs from it in one thing only (its text, its font
// or its size) measures as it does on its own, and not as the one before it.
TEST(TextMetricsTest, EachTextIsMeasuredInItsOwnTextFontAndSize) {
  const Measurement base{u"Name 100123", u"DejaVu Sans", 12};
  const Measurement changed[] = {
      {u"Name 100124 long", base.fontName, base.fontSize},
      {base.text, u"DejaVu Sans Mono", base.fontSize},
      {base.text, base.fontName, 24},
  };
  const Measurement other{u"something else", u"DejaVu Serif", 9};
  for (const Measurement& m : changed) {
    SCOPED_TRACE(ToUtf8(m.text) + " / " + ToUtf8(m.fontName) + " / " + std::to_string(m.fontSize));
    Measure(other);
    const TextExtent alone = Measure(m);
    const TextExtent first = Measure(base);
    const TextExtent next = Measure(m);
    EXPECT_NE(alone.width, first.width);
    EXPECT_EQ(next.width, alone.width);
    EXPECT_EQ(next.height, alone.height);
  }
}

}  // namespace
}  // namespace hostapp::test
