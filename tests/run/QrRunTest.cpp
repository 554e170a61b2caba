// QR columns in a paged run, bitmap and vector kinds: each copy's code is read back with zbarimg
// from the rendered page.
#include <string>
#include <vector>
#include "platform/framework/FilePaths.h"
#include "platform/framework/ImageCodec.h"
#include "platform/framework/PictureBox.h"
#include "platform/framework/TextCodec.h"
#include "platform/framework/WindowRegistry.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "tests/run/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

struct QrCase {
  const char* name;
  const char16_t* kind;  // the stored QR kind: "1" vector, anything else bitmap
  ShapeKind placed;      // what the code becomes in the copy
};

const QrCase QrCases[] = {
    {"Bitmap", u"0", ShapeKind::Bitmap},
    {"Vector", u"1", ShapeKind::Curve},
};

void PrintTo(const QrCase& c, std::ostream* os) { *os << c.name; }

// An ASCII value, an empty one and one with Chinese text. The position matters: value i is
// expected on page i + 1, because page 0 holds the layout.
const std::vector<WideText> Values{u"https://tavrik.example/1", u"", u"二维码 7"};

class QrRun : public RunTest, public ::testing::WithParamInterface<QrCase> {};

TEST_P(QrRun, EachCopyScansAsItsOwnRecord) {
  // Both settings are in the file before the import and the run, so the run finds the kind under
  // test already stored.
  session->WriteSetting(u"2", u"Switch", GetParam().kind);
  session->WriteSetting(u"2", u"QrCode", u"2");
  // The first CSV line is the column title and each value after it is one record, so three values
  // make a four-line file.
  std::vector<WideText> lines{u"网址"};
  for (const WideText& v : Values) lines.push_back(v);
  session->WriteCsv(u"C:\\data\\qr.csv", lines);
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\qr.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 40, 40);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindQr)) << session->Failure();
  ASSERT_TRUE(session->SetParameters(0, 0, 5, true)) << session->Failure();
  ASSERT_TRUE(session->Start({frame})) << session->Failure();
  // Page 0 keeps the layout and each record adds a page, the empty one too: three values give four
  // pages. The check is fatal because the loop below indexes those pages.
  ASSERT_EQ(session->Document()->pages.size(), 1 + Values.size());
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  EXPECT_TRUE(session->MessageBoxes().empty());

  for (size_t i = 0; i < Values.size(); ++i) {
    SCOPED_TRACE(i + 1);
    size_t placed = 0;
    // Adds one for each shape of the expected kind. The placeholder is a rectangle, so it is not
    // counted and the sum is the number of codes placed.
    for (const ShapePtr& s : session->Shapes(i + 1)) placed += s->kind == GetParam().placed;
    EXPECT_EQ(placed, Values[i].empty() ? 0u : 1u) << "an empty cell leaves the placeholder alone";
    const std::string png = session->DriveRoot() + "/qr" + std::to_string(i) + ".png";
    ASSERT_TRUE(hostapp::RenderPng(*session->Document(), i + 1, 200, png));
    // zbarimg writes nothing to standard output when it finds no code, so the page of the empty
    // value must read back as an empty string.
    const std::string read = RunCommand("zbarimg --quiet '" + png + "' 2>/dev/null");
    // zbarimg prefixes the symbology and ends with a newline, so the third value is expected as
    // "QR-Code:二维码 7\n", compared as UTF-8 bytes.
    EXPECT_EQ(read, Values[i].empty() ? "" : "QR-Code:" + ToUtf8(Values[i]) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QrRun, ::testing::ValuesIn(QrCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview panel shows each record's code with its logo as the work file holds it: after the
// run it keeps the last record's file and exactly the picture that file reads back as.
TEST_F(RunTest, TheQrPreviewShowsThePictureOfTheWorkFile) {
  session->WriteSetting(u"2", u"Switch", u"0");
  session->WriteSetting(u"2", u"LogoSwitch", u"1");
  session->WriteSetting(u"2", u"CirCleSwitch", u"1");
  session->WriteSetting(u"2", u"LogoData", u"C:\\pics\\logo.png");
  // The logo has to exist at the stored path before the run starts. It is 40 by 24, so it is not
  // square.
  WriteFileBytes(u"C:\\pics\\logo.png", EncodePng(Bitmap(40, 24, 0xC0E62828u)));
  session->WriteCsv(u"C:\\data\\qr.csv", {u"网址", u"https://tavrik.example/1", u"二维码 2"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\qr.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 40, 40);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindQr)) << session->Failure();
  ASSERT_TRUE(session->SetParameters(0, 0, 5)) << session->Failure();
  ASSERT_TRUE(session->Start({frame})) << session->Failure();

  const auto window = WindowRegistry::Instance().Find(session->ControlHandle(ids::QrPreview));
  // The cast gives null if the handle belongs to another kind of control, and the fatal check
  // below stops the test before the pointer is used.
  const auto* preview = window ? dynamic_cast<PictureBox*>(window->object) : nullptr;
  ASSERT_NE(preview, nullptr);
  ByteBlock workFile;
  ASSERT_TRUE(ReadFileBytes(u"C:\\VadOraz\\二维码.bmp", workFile));
  // Two separate checks: here the encoded bytes held by the preview, further down the decoded
  // picture it shows against a fresh decoding of the same bytes.
  EXPECT_EQ(preview->PictureBytes(), workFile);
  Bitmap decoded;
  ASSERT_TRUE(DecodeImage(workFile, decoded));
  ASSERT_TRUE(preview->Picture());
  EXPECT_TRUE(*preview->Picture() == decoded) << "the preview does not show the work file's picture";
}

}  // namespace
