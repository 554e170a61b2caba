// Barcode columns in a paged run: each copy's barcode is read back with zbarimg from the
// rendered page, so a wrong, unreadable or misplaced symbol shows as what a scanner would see.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "tests/generation/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

struct BarcodeCase {
  const char* name;
  const char16_t* kind;  // the stored barcode kind
  std::vector<WideText> values;
  std::vector<std::string> scanned;  // what zbarimg reads on each record's page; "" for nothing
};

const BarcodeCase BarcodeCases[] = {
    {"Ean13", u"0", {u"692092714327", u"400638133393"}, {"EAN-13:6920927143274", "EAN-13:4006381333931"}},
    {"Code128SetB", u"2", {u"Tavrik-42", u"Hello 128"}, {"CODE-128:Tavrik-42", "CODE-128:Hello 128"}},
    // The short value in the middle gets only the drawer's message: neither its neighbours'
    // symbols nor anything readable.
    {"Ean13RefusedInTheMiddle", u"0", {u"692092714327", u"12345", u"400638133393"},
     {"EAN-13:6920927143274", "", "EAN-13:4006381333931"}},
    {"Code128RefusedInTheMiddle", u"3", {u"123456", u"12AB", u"987654"},
     {"CODE-128:123456", "", "CODE-128:987654"}},
    {"Ean13RefusedFirst", u"0", {u"4006381", u"692092714327"}, {"", "EAN-13:6920927143274"}},
    // A non-digit among the first 12, a wrong 13th digit or a 14th character would print a
    // number in no record.
    {"Ean13NoNumberRefused", u"0", {u"69A0927B4327", u"6920927143275", u"69209271432745", u"6920927143274"},
     {"", "", "", "EAN-13:6920927143274"}},
};

void PrintTo(const BarcodeCase& c, std::ostream* os) { *os << c.name; }

class BarcodeRun : public RunTest, public ::testing::WithParamInterface<BarcodeCase> {};

TEST_P(BarcodeRun, EachCopyScansAsItsOwnRecord) {
  const BarcodeCase& c = GetParam();
  const std::array<std::pair<const char16_t*, const char16_t*>, 6> style{{
      {u"EAN", c.kind}, {u"FontSize", u"宋体, 11, 1"}, {u"Helght", u"60"},
      {u"Lift", u"0"}, {u"Top", u"0"}, {u"location", u"10"}}};
  for (const auto& [key, value] : style) session->WriteSetting(u"1", key, value);
  std::vector<WideText> lines{u"码"};
  for (const WideText& v : c.values) lines.push_back(v);
  session->WriteCsv(u"C:\\data\\codes.csv", lines);
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\codes.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 80, 30);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindBarcode)) << session->Failure();
  ASSERT_EQ(frame->name, u"码 转条形码");
  ASSERT_TRUE(session->SetParameters(0, 0, 5, true)) << session->Failure();
  ASSERT_TRUE(session->Start({frame})) << session->Failure();
  ASSERT_EQ(session->Document()->pages.size(), 1 + c.values.size());
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);

  for (size_t i = 0; i < c.values.size(); ++i) {
    SCOPED_TRACE(i + 1);
    bool placed = false;
    for (const ShapePtr& s : session->Shapes(i + 1)) placed = placed || s->kind == ShapeKind::Bitmap;
    EXPECT_TRUE(placed) << "every value places the drawer's picture";
    const std::string png = session->DriveRoot() + "/code" + std::to_string(i) + ".png";
    ASSERT_TRUE(hostapp::RenderPng(*session->Document(), i + 1, 200, png));
    const std::string read = RunCommand("zbarimg --quiet '" + png + "' 2>/dev/null");
    EXPECT_EQ(read, c.scanned[i].empty() ? "" : c.scanned[i] + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeRun, ::testing::ValuesIn(BarcodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every value the settings file can hold for the drawer's four sizes, one run each: the run ends
// soon, and its copy carries a symbol that reads as the record or the drawer's refusal picture (a
// message, of bounded size, that no reader reads). The last value reads as INT_MAX; "abc" as 0.
constexpr std::array<const char16_t*, 10> SizeValues{
    u"0", u"-5", u"1", u"10", u"1000", u"20000", u"32767", u"2147483647", u"99999999999999999999", u"abc"};

struct SizeKey {
  const char16_t* key;
  const char16_t* usual;  // the value the other runs use
  const char* eanDrawn;   // per value of SizeValues: 'y' drawn, '-' refused, ' ' not tried
  const char* code128Drawn;
};
constexpr std::array<SizeKey, 4> SizeKeys{{
    // A bar that would start left of or above the picture is refused, so EAN-13's quiet zone
    // takes a left of -5 and Code 128 does not.
    {u"Lift", u"0", "yyyyy----y", "y-yyy----y"},
    {u"Top", u"0", "y-yyy----y", "y-yyy----y"},
    {u"Helght", u"60", "--yyy-----", "--yyy-----"},
    {u"location", u"10", "          ", "yyyyyyyyyy"},
}};

struct SizeRunCase {
  const char* name;
  const char16_t* kind;
  const char16_t* value;
  std::string read;  // what a reader reads from a drawn symbol
};
const SizeRunCase SizeRunCases[] = {
    {"Ean13", u"0", u"692092714327", "6920927143274"},
    {"Code128SetB", u"2", u"Tavrik-42", "Tavrik-42"},
};

void PrintTo(const SizeRunCase& c, std::ostream* os) { *os << c.name; }

class BarcodeSizeRun : public RunTest, public ::testing::WithParamInterface<SizeRunCase> {
protected:
  // What zbarimg reads from a picture file, or failing that ZXingReader (which also reads bars of
  // a pixel or two).
  std::string Read(std::u16string_view path) const {
    const std::string file = session->Native(path);
    std::string read = RunCommand("zbarimg --raw -q '" + file + "' 2>/dev/null");
    if (read.empty()) read = RunCommand("ZXingReader -bytes '" + file + "' 2>/dev/null");
    while (!read.empty() && read.back() == '\n') read.pop_back();
    return read;
  }
  // The longest vertical run of marked pixels: a bar's height, or a message line's glyphs.
  static int TallestMark(const Bitmap& picture) {
    int tallest = 0;
    for (int x = 0; x < picture.Width(); ++x)
      for (int y = 0, run = 0; y < picture.Height(); ++y) {
        run = (picture.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? run + 1 : 0;
        tallest = std::max(tallest, run);
      }
    return tallest;
  }
  size_t Bitmaps() const {
    size_t count = 0;
    for (const ShapePtr& s : session->Shapes()) count += s->kind == ShapeKind::Bitmap;
    return count;
  }
};

TEST_P(BarcodeSizeRun, EveryValueEndsInItsSymbolOrTheRefusal) {
  const SizeRunCase& c = GetParam();
  session->WriteSetting(u"1", u"EAN", c.kind);
  session->WriteSetting(u"1", u"FontSize", u"宋体, 11, 1");
  for (const SizeKey& k : SizeKeys) session->WriteSetting(u"1", k.key, k.usual);
  session->WriteCsv(u"C:\\data\\codes.csv", {u"码", c.value});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\codes.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 80, 30);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindBarcode)) << session->Failure();
  const bool ean = std::u16string_view(c.kind) == u"0";
  for (const SizeKey& k : SizeKeys) {
    for (size_t v = 0; v < SizeValues.size(); ++v) {
      const char drawn = (ean ? k.eanDrawn : k.code128Drawn)[v];
      if (drawn == ' ') continue;
      SCOPED_TRACE(ToUtf8(k.key) + " = " + ToUtf8(SizeValues[v]));
      session->WriteSetting(u"1", k.key, SizeValues[v]);
      const size_t before = Bitmaps();
      const auto start = std::chrono::steady_clock::now();
      ASSERT_TRUE(session->Start({frame})) << session->Failure();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
      EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
      EXPECT_EQ(Bitmaps(), before + 1) << "the copy carries the drawer's picture";
      constexpr std::u16string_view WorkFile = u"C:\\VadOraz\\条码.bmp";
      EXPECT_EQ(Read(WorkFile), drawn == 'y' ? c.read : "");
      ByteBlock bytes;
      Bitmap picture;
      ASSERT_TRUE(ReadFileBytes(WorkFile, bytes) && DecodeImage(bytes, picture));
      EXPECT_LE(picture.Width(), 1300);  // the widest drawn: a left of 1000
      EXPECT_LE(picture.Height(), 1080);
      // A refusal shows one line of message and no bar (the usual bars are 60 pixels high).
      const int tallest = TallestMark(picture);
      EXPECT_GT(tallest, 0) << "a symbol or a message";
      if (drawn != 'y') {
        EXPECT_LT(tallest, 20) << "no bar in the refusal picture";
      }
      session->WriteSetting(u"1", k.key, k.usual);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeSizeRun, ::testing::ValuesIn(SizeRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
