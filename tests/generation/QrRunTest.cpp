// QR columns in a paged run, bitmap and vector kinds, the bitmap one also with a round or a square
// logo: each copy's code is read back with zbarimg from the rendered page.
#include <string>
#include <vector>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/PictureBox.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "tests/generation/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

enum class Logo { None, Round, Square };

struct QrCase {
  const char* name;
  const char16_t* kind;  // the stored QR kind: "1" vector, anything else bitmap
  ShapeKind placed;      // what the code becomes in the copy
  Logo logo;             // the bitmap code's logo, a red picture
};

const QrCase QrCases[] = {
    {"Bitmap", u"0", ShapeKind::Bitmap, Logo::None},
    {"Vector", u"1", ShapeKind::Curve, Logo::None},
    {"BitmapRoundLogo", u"0", ShapeKind::Bitmap, Logo::Round},
    {"BitmapSquareLogo", u"0", ShapeKind::Bitmap, Logo::Square},
};

// The share of red pixels in the middle quarter of a placed code's picture, where its logo sits:
// all of it for a square logo, the inscribed circle's pi / 4 for a round one, none without a logo.
double RedShareOfMiddle(const ShapePtr& code) {
  Bitmap picture;
  if (!code->picture || !DecodeImage(code->picture->Bytes(), picture)) return -1;
  const int side = picture.Width() / 4, left = (picture.Width() - side) / 2, top = (picture.Height() - side) / 2;
  int red = 0;
  for (int y = top + 1; y < top + side - 1; ++y)
    for (int x = left + 1; x < left + side - 1; ++x) {
      const uint32_t argb = picture.Pixel(x, y);
      red += ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80;
    }
  return red / double((side - 2) * (side - 2));
}

void PrintTo(const QrCase& c, std::ostream* os) { *os << c.name; }

const std::vector<WideText> Values{u"https://tavrik.example/1", u"", u"二维码 7"};

class QrRun : public RunTest, public ::testing::WithParamInterface<QrCase> {};

TEST_P(QrRun, EachCopyScansAsItsOwnRecord) {
  session->WriteSetting(u"2", u"Switch", GetParam().kind);
  session->WriteSetting(u"2", u"QrCode", u"2");
  if (GetParam().logo != Logo::None) {
    session->WritePng(u"C:\\pics\\logo.png", 30, 30, 0xFFFF0000u);
    session->WriteSetting(u"2", u"LogoSwitch", u"1");
    session->WriteSetting(u"2", u"CirCleSwitch", GetParam().logo == Logo::Round ? u"1" : u"0");
    session->WriteSetting(u"2", u"LogoData", u"C:\\pics\\logo.png");
  }
  std::vector<WideText> lines{u"网址"};
  for (const WideText& v : Values) lines.push_back(v);
  session->WriteCsv(u"C:\\data\\qr.csv", lines);
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\qr.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 40, 40);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindQr)) << session->Failure();
  ASSERT_TRUE(session->SetParameters(0, 0, 5, true)) << session->Failure();
  ASSERT_TRUE(session->Start({frame})) << session->Failure();
  ASSERT_EQ(session->Document()->pages.size(), 1 + Values.size());
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  EXPECT_TRUE(session->MessageBoxes().empty());

  for (size_t i = 0; i < Values.size(); ++i) {
    SCOPED_TRACE(i + 1);
    std::vector<ShapePtr> placed;
    for (const ShapePtr& s : session->Shapes(i + 1))
      if (s->kind == GetParam().placed) placed.push_back(s);
    EXPECT_EQ(placed.size(), Values[i].empty() ? 0u : 1u) << "an empty cell leaves the placeholder alone";
    if (GetParam().placed == ShapeKind::Bitmap && !placed.empty()) {
      const double red = RedShareOfMiddle(placed[0]);
      switch (GetParam().logo) {
        case Logo::None: EXPECT_EQ(red, 0.0); break;
        case Logo::Round: EXPECT_NEAR(red, 0.785, 0.06) << "a round logo"; break;
        case Logo::Square: EXPECT_GT(red, 0.97) << "a square logo"; break;
      }
    }
    const std::string png = session->DriveRoot() + "/qr" + std::to_string(i) + ".png";
    ASSERT_TRUE(hostapp::RenderPng(*session->Document(), i + 1, 200, png));
    const std::string read = RunCommand("zbarimg --quiet '" + png + "' 2>/dev/null");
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
  WriteFileBytes(u"C:\\pics\\logo.png", EncodePng(Bitmap(40, 24, 0xC0E62828u)));
  session->WriteCsv(u"C:\\data\\qr.csv", {u"网址", u"https://tavrik.example/1", u"二维码 2"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\qr.csv")) << session->Failure();
  const ShapePtr frame = session->AddRectangle(20, 200, 40, 40);
  ASSERT_TRUE(session->Bind(frame, 0, ids::BindQr)) << session->Failure();
  ASSERT_TRUE(session->SetParameters(0, 0, 5)) << session->Failure();
  ASSERT_TRUE(session->Start({frame})) << session->Failure();

  const auto window = WindowRegistry::Instance().Find(session->ControlHandle(ids::QrPreview));
  const auto* preview = window ? dynamic_cast<PictureBox*>(window->object) : nullptr;
  ASSERT_NE(preview, nullptr);
  ByteBlock workFile;
  ASSERT_TRUE(ReadFileBytes(u"C:\\VadOraz\\二维码.bmp", workFile));
  EXPECT_EQ(preview->PictureBytes(), workFile);
  Bitmap decoded;
  ASSERT_TRUE(DecodeImage(workFile, decoded));
  ASSERT_TRUE(preview->Picture());
  EXPECT_TRUE(*preview->Picture() == decoded) << "the preview does not show the work file's picture";
}

}  // namespace
