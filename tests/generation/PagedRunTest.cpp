// Paged runs through the loaded plug-in: the layout saved as the template file and imported onto
// one new page per record; the document rendered and read back with poppler.
#include <cmath>
#include <filesystem>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "tests/generation/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

// In the order of the CSV rows: page 0 holds the layout, so Names[i] belongs on page i + 1.
constexpr std::array<const char16_t*, 3> Names{u"Alice", u"张三", u"Eve"};

class PagedRun : public RunTest {
protected:
  void SetUp() override {
    RunTest::SetUp();
    // A fatal assertion in the base SetUp merely returns from that function, so without this check
    // the code below would go on with a session that may not be usable.
    if (HasFatalFailure()) return;
    session->WriteSetting(u"1", u"EAN", u"0");
    session->WritePng(u"C:\\pics\\red.png", 40, 30, 0xFFFF0000u);
    // Column 0 holds the name and column 1 the picture path. No file is written for the second
    // record's path, which gives the run one record without a picture.
    session->WriteCsv(u"C:\\data\\paged.csv", {u"姓名,图片", u"Alice,C:\\pics\\red.png",
                                               u"张三,C:\\pics\\missing.png", u"Eve,C:\\pics\\red.png"});
    text = session->AddText(30, 200, u"NAME");
    frame = session->AddRectangle(30, 190, 50, 40);
    ASSERT_TRUE(session->ImportCsv(u"C:\\data\\paged.csv")) << session->Failure();
    ASSERT_TRUE(session->Bind(text, 0, ids::BindText)) << session->Failure();
    ASSERT_TRUE(session->Bind(frame, 1, ids::BindPicture)) << session->Failure();
    // No spacing, a wrap count of 5, and paged mode on.
    ASSERT_TRUE(session->SetParameters(0, 0, 5, true)) << session->Failure();
  }

  double Mm(double points) const { return session->Millimetres(points); }
  // Returns the first live shape of the kind, or null when the page has none. Callers use null as
  // a result too, for instance to see that a picture was not placed.
  ShapePtr OnPage(size_t page, ShapeKind kind) const {
    for (const ShapePtr& s : session->Shapes(page))
      if (s->kind == kind) return s;
    return nullptr;
  }

  ShapePtr text, frame;
};

TEST_F(PagedRun, EachRecordGetsAPageOfTheLayoutsSize) {
  // Measured before the run, because the run moves both shapes.
  hostapp::Box layout = text->Bounds();
  layout.Include(frame->Bounds());
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();

  const auto document = session->Document();
  // One layout page and three records make four pages. A wrong count must stop the test, since the
  // loop below indexes the pages.
  ASSERT_EQ(document->pages.size(), 1u + Names.size());
  for (const auto& page : document->pages) {
    EXPECT_NEAR(page->width, layout.Width(), 1e-6);
    EXPECT_NEAR(page->height, layout.Height(), 1e-6);
  }
  // The layout was moved to the page's top-left corner, so that it fills its page.
  EXPECT_NEAR(Mm(frame->Bounds().left), 0.0, 1e-6);
  // Heights are measured upwards from the page's bottom edge, so a shape touching the top edge has
  // its top equal to the page height.
  EXPECT_NEAR(text->Bounds().top, layout.Height(), 1e-6);
  EXPECT_TRUE(std::filesystem::is_regular_file(session->Native(u"C:\\Host\\1.cdr")));
  for (size_t i = 0; i < Names.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const ShapePtr copyText = OnPage(i + 1, ShapeKind::Text);
    ASSERT_TRUE(copyText);
    EXPECT_EQ(copyText->text, Names[i]);
    EXPECT_NEAR(copyText->Bounds().top, text->Bounds().top, 1e-6);
    const ShapePtr copyFrame = OnPage(i + 1, ShapeKind::Rectangle);
    ASSERT_TRUE(copyFrame);
    EXPECT_NEAR(copyFrame->Bounds().left, frame->Bounds().left, 1e-6);
    const ShapePtr picture = OnPage(i + 1, ShapeKind::Bitmap);
    EXPECT_EQ(picture != nullptr, i != 1) << "the second record's picture is missing";
    if (picture) {
      EXPECT_NEAR(picture->Bounds().Width(), copyFrame->Bounds().Width(), 1e-6);
    }
  }
  // The run fills the copies and leaves the layout's own placeholder text alone.
  EXPECT_EQ(text->text, u"NAME");
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  EXPECT_EQ(document->undoDepth, 0);
}

TEST_F(PagedRun, TheRenderedPagesShowEachRecordOnItsOwnPage) {
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();
  const std::string pdf = session->DriveRoot() + "/run.pdf";
  ASSERT_TRUE(hostapp::RenderPdf(*session->Document(), pdf));
  for (size_t i = 0; i < Names.size(); ++i) {
    // pdftotext counts pages from 1 and the layout is page 1, so record 0 is on page 2 and record
    // 2 on page 4.
    const std::string page = std::to_string(i + 2);
    const std::string found = RunCommand("pdftotext -f " + page + " -l " + page + " '" + pdf + "' -");
    EXPECT_NE(found.find(ToUtf8(Names[i])), std::string::npos) << "page " << page << ": " << found;
    for (size_t j = 0; j < Names.size(); ++j)
      if (j != i) {
        // No page may carry another record's name, which would show that copies had been mixed up.
        EXPECT_EQ(found.find(ToUtf8(Names[j])), std::string::npos) << "page " << page;
      }
  }
  const std::string first = RunCommand("pdftotext -f 1 -l 1 '" + pdf + "' -");
  EXPECT_NE(first.find("NAME"), std::string::npos);

  // The picture fills its frame on the page: red at the frame's centre, white outside it.
  const std::string png = session->DriveRoot() + "/page2.png";
  // Pages are counted from 0 here, so 1 is the first record's page. At 72 dots per inch one pixel
  // is one point, which lets the shape's bounds serve as pixel positions.
  ASSERT_TRUE(hostapp::RenderPng(*session->Document(), 1, 72, png));
  ByteBlock bytes;
  ASSERT_TRUE(ReadFileBytes(UnmapPath(png), bytes));
  Bitmap picture;
  ASSERT_TRUE(DecodeImage(bytes, picture));
  const hostapp::Box box = OnPage(1, ShapeKind::Rectangle)->Bounds();
  const double pageHeight = session->Document()->pages[1]->height;
  // Image rows run downwards while page heights run upwards, hence the subtraction from the page
  // height.
  const int cx = static_cast<int>(box.CenterX()), cy = static_cast<int>(pageHeight - box.CenterY());
  EXPECT_EQ(picture.Pixel(cx, cy) & 0xFFFFFFu, 0xFF0000u);
  const int belowFrame = static_cast<int>(pageHeight - box.bottom) + 3;
  // When the frame ends at the page's bottom edge, the row three pixels below it lies outside the
  // image and there is nothing to sample.
  if (belowFrame < picture.Height()) {
    EXPECT_EQ(picture.Pixel(cx, belowFrame) & 0xFFFFFFu, 0xFFFFFFu);
  }
}

TEST_F(PagedRun, OnlyATitleRowStillResizesSavesAndEnds) {
  // This import takes the place of the three records loaded in SetUp.
  session->WriteCsv(u"C:\\data\\titles.csv", {u"姓名,图片"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\titles.csv")) << session->Failure();
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();
  const auto document = session->Document();
  EXPECT_EQ(document->pages.size(), 1u);
  // The 50 mm wide frame sets the width of the resized page.
  EXPECT_NEAR(Mm(document->pages[0]->width), 50.0, 0.5);
  EXPECT_NEAR(Mm(frame->Bounds().left), 0.0, 1e-6);
  EXPECT_TRUE(std::filesystem::is_regular_file(session->Native(u"C:\\Host\\1.cdr")));
  // One undo group leaves two entries, so the run opened and closed a single group.
  EXPECT_EQ(document->undoLog.size(), 2u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
}

}  // namespace
