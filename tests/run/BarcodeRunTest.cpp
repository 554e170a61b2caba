// Barcode columns in a paged run: each copy's barcode is read back with zbarimg from the
// rendered page, so a wrong, unreadable or misplaced symbol shows as what a scanner would see.
#include <array>
#include <string>
#include <vector>
#include "platform/framework/TextCodec.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "tests/run/RunTest.h"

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

}  // namespace
