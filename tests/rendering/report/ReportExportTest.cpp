/*
 * Builds barcode reports, exports them to PDF and checks the files with outside tools: pdftotext
 * for the caption, pdftoppm and zbarimg for the barcode, pdfinfo for the paper and PdfDrawnBox for
 * what is painted where. ReportExportTest puts the template on disk and makes the component; a
 * test then calls BuildBarcodeReport before ExportDirect. RunExportTest goes through
 * MainWindow::ExportBarcodePdf instead, with the barcode kind taken from the settings. Failures
 * are checked by the answer, by LastError and by the events recorded.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include "ReportFixture.h"
#include "generation/MainWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/comclient/ComVariant.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "rendering/report/GrPrinter.h"
#include "rendering/report/GrReportHeader.h"
#include "resources/EmbeddedResources.h"
#include "tests/rendering/report/PdfDrawnBox.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

// MainWindow::ExportBarcodePdf writes to this path too; the run's tests look for its output here,
// so the two must agree.
constexpr std::u16string_view WorkPdf = u"C:\\VadOraz\\条码.pdf";

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string WithoutSpaces(std::string text) {
  // pdftotext ends a page with a form feed and may put blanks between the pieces of a caption, so
  // both sides are stripped before they are compared: Tavrik 7 is looked for as Tavrik7.
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  return text;
}

class ReportExportTest : public ReportComponentTest {
protected:
  void SetUp() override {
    ReportComponentTest::SetUp();
    MakeFolder(u"D:\\");
    MakeFolder(u"C:\\VadOraz");
    // The build loads its template from this path, so the file must be there before a test builds,
    // or the build goes on without it.
    ASSERT_TRUE(WriteFileBytes(u"D:\\条码报表.grf", LoadEmbeddedResource(ResourceKind::RcData, ResourceId::ReportTemplate)));
    ASSERT_TRUE(report_.CreateAndConnect());
  }

  double Read(ComObject& holder, std::u16string_view member) {
    ComVariant value;
    DispatchInvoke(holder, DispatchAccess::Get, member, 0, u"", {}, &value);
    return value.ToDouble();
  }

  // The PDF's text and the barcode that zbar reads from its picture at 300 dpi.
  std::string PdfText(const std::string& pdf) { return CommandOutput("pdftotext -q " + Quoted(pdf) + " -"); }
  std::string Decoded(const std::string& pdf) {
    const std::string picture = root_ + "/page";
    // pdftoppm prints nothing when it succeeds. The question mark tells a page that could not be
    // drawn from one on which zbarimg finds no barcode, which gives an empty text.
    if (CommandOutput("pdftoppm -r 300 -png -singlefile " + Quoted(pdf) + " " + Quoted(picture)) != "") return "?";
    std::string out = CommandOutput("zbarimg --raw -q " + Quoted(picture + ".png"));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  GrReport report_;
  GrControls controls_;
  GrControl control_;
};

// The kind is the number given to the build, and selected picks the control's size. Caption and
// decoded are kept apart because the reader can report more digits than are printed.
struct ExportCase {
  const char* what;
  int kind;
  std::u16string_view value;
  bool selected;
  const char* caption;
  const char* decoded;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.what; }

// The check digit brings a weighted sum to a multiple of 10. For 590123412345 the odd places add
// up to 17 and the even places, times 3, to 66; 83 needs 7. For the UPC-A number 03600029145 the
// odd places are tripled instead: 42 and 16 make 58, which needs 2.
const ExportCase ExportCases[] = {
    {"EAN-13 gets its check digit", 5, u"590123412345", true, "5901234123457", "5901234123457"},
    {"EAN-13 with its check digit", 5, u"4006381333931", false, "4006381333931", "4006381333931"},
    {"Code 128 A", 6, u"ABC-123", true, "ABC-123", "ABC-123"},
    // zbar reads a UPC-A symbol as the EAN-13 of a leading zero.
    {"UPC-A gets its check digit", 4, u"03600029145", true, "036000291452", "0036000291452"},
    {"the default type", 7, u"Tavrik 7", true, "Tavrik 7", "Tavrik 7"},
};

// WithParamInterface adds the parameter alone. The fixture already has testing::Test as a base
// through ReportExportTest, and TestWithParam would bring in a second one.
class ReportBarcodeExportTest : public ReportExportTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(ReportBarcodeExportTest, ExportedPdfReadsBack) {
  const ExportCase& c = GetParam();
  BuildBarcodeReport(report_, controls_, control_, c.value, c.kind, c.selected);
  EXPECT_EQ(Read(control_, u"Width"), c.selected ? 9.0 : 7.0);
  EXPECT_EQ(Read(control_, u"Height"), c.selected ? 3.5 : 7.0);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false)) << c.what;
  const std::string pdf = NativePath(WorkPdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(WithoutSpaces(PdfText(pdf)).find(WithoutSpaces(c.caption)), std::string::npos) << c.what;
  EXPECT_EQ(Decoded(pdf), c.decoded) << c.what;
  // On white paper the file draws the barcode and its caption alone: inside the control, from its
  // top edge down.
  const DrawnBox drawn = PdfDrawnBox(pdf);
  ASSERT_FALSE(drawn.IsEmpty()) << c.what;
  // The edges may be off by one pixel of the 300 dpi picture, about 0.0085 cm. The lower bounds at
  // the end keep a nearly empty page from passing: for a control of 9 by 3.5 the drawing must be
  // wider than 6.75 and taller than 3.15.
  const double width = c.selected ? 9.0 : 7.0, height = c.selected ? 3.5 : 7.0;
  constexpr double Pixel = 2.54 / 300;
  EXPECT_NEAR(drawn.top, 0.0, Pixel) << c.what;
  EXPECT_GE(drawn.left, 0.0) << c.what;
  EXPECT_LE(drawn.right, width + Pixel) << c.what;
  EXPECT_LE(drawn.bottom, height + Pixel) << c.what;
  EXPECT_GT(drawn.right - drawn.left, width * 0.75) << c.what;
  EXPECT_GT(drawn.bottom - drawn.top, height * 0.9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportBarcodeExportTest, testing::ValuesIn(ExportCases));

// What the build hands the component, read back from it: the paper, the header and the barcode
// control, with the values the wrappers fix.
TEST_F(ReportExportTest, BuildGivesTheComponentTheReportsValues) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  GrPrinter printer = report_.Printer();
  GrReportHeader header = report_.ReportHeader(u"ReportHeader1");
  // The kind passed to the build is not the number the component gets: 5 arrives as BarcodeType
  // 15. The member Kind, 12, tells what sort of control it is.
  const struct {
    ComObject* holder;
    std::u16string_view member;
    double value;
  } numbers[] = {
      {&report_, u"DesignPaperWidth", 16.0}, {&report_, u"DesignPaperLength", 14.0},
      {&report_, u"ReportHeaderCount", 1},   {&header, u"Height", 12.0},
      {&header, u"BackColor", 0xFFFFFF},     {&controls_, u"Count", 1},
      {&control_, u"Kind", 12},              {&control_, u"Left", 0.0},
      {&control_, u"Top", 0.0},              {&control_, u"Width", 9.0},
      {&control_, u"Height", 3.5},           {&control_, u"CaptionPosition", 3},
      {&control_, u"ForeColor", 0},          {&control_, u"BarcodeType", 15},
  };
  for (const auto& n : numbers) EXPECT_EQ(Read(*n.holder, n.member), n.value) << ToUtf8(n.member);
  const struct {
    ComObject* holder;
    std::u16string_view member;
    std::u16string_view text;
  } texts[] = {{&printer, u"PaperName", u"自定义纸张"}, {&header, u"Name", u"ReportHeader1"},
               {&control_, u"Text", u"590123412345"}};
  for (const auto& t : texts) {
    ComVariant value;
    DispatchInvoke(*t.holder, DispatchAccess::Get, t.member, 0, u"", {}, &value);
    EXPECT_EQ(value.ToText(), t.text) << ToUtf8(t.member);
  }
}

// A section of a colour of its own is part of what the report holds: its band is drawn.
TEST_F(ReportExportTest, ASectionOfItsOwnColourIsDrawn) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  GrReportHeader header = report_.ReportHeader(u"ReportHeader1");
  // Put after the build, which sets white. PdfDrawnBox counts white as drawn, so the box grows to
  // the band's full 16 by 12 cm because the band is painted, not because its colour differs from
  // the paper.
  DispatchCallVoid(header, DispatchAccess::Put, u"BackColor", 2, u"CSn", {0x00FFFF});
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const DrawnBox drawn = PdfDrawnBox(NativePath(WorkPdf));
  constexpr double Pixel = 2.54 / 300;
  EXPECT_NEAR(drawn.left, 0.0, Pixel);
  EXPECT_NEAR(drawn.top, 0.0, Pixel);
  EXPECT_NEAR(drawn.right, 16.0, Pixel);  // the paper's width
  EXPECT_NEAR(drawn.bottom, 12.0, Pixel);  // the header's height
}

// The run's export on the main window, without a window of its own: the column combo box
// decides the control's size, and a file that an earlier record left in the work folder never
// outlives the export.
class RunExportTest : public ReportExportTest {
protected:
  void SetUp() override {
    ReportExportTest::SetUp();
    // The run takes its barcode kind from this setting; 5 gives the EAN-13 that the decoded values
    // below expect.
    SettingsFile::Write(SettingsFile::BarcodeKind, u"5");
  }
};

TEST_F(RunExportTest, ColumnSelectionSizesTheControl) {
  const struct {
    const char* what;
    bool window;
    bool selected;
    double width, height;
  } cases[] = {
      {"no combo box window", false, false, 7.0, 7.0},
      {"a combo box with nothing selected", true, false, 7.0, 7.0},
      {"a column selected", true, true, 9.0, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindow main;
    ASSERT_TRUE(main.GrReport.CreateAndConnect());
    TestForm form;
    // Runs when the form is created. In the first case the form is not created, so the combo box
    // has no window and the larger, unselected size applies.
    form.build = [&](TestForm& f) { main.ColumnCombo.Create(f, {10, 10, 120, 24}, 104); };
    if (c.window) {
      ASSERT_TRUE(form.Create(nullptr));
      main.ColumnCombo.AddItem(u"编号");
      if (c.selected) main.ColumnCombo.SetSelectedIndex(0);
    }
    main.ExportBarcodePdf(u"590123412345");
    EXPECT_EQ(Read(main.GrControl, u"Width"), c.width);
    EXPECT_EQ(Read(main.GrControl, u"Height"), c.height);
    EXPECT_EQ(Decoded(NativePath(WorkPdf)), "5901234123457");
    if (c.window) form.Close();
  }
}

// A failed export (here: the component could not be made) must not leave the previous record's
// barcode for the run's file-exists test to place.
TEST_F(RunExportTest, AnEarlierWorkFileNeverOutlivesTheExport) {
  for (bool component : {false, true}) {
    SCOPED_TRACE(component ? "with the component" : "without the component");
    MainWindow main;
    if (component) {
      ASSERT_TRUE(main.GrReport.CreateAndConnect());
    }
    // The fixture's own report plants a readable file with another number, 4006381333931. With the
    // component it must give way to 5901234123457, and without it to no file at all.
    BuildBarcodeReport(report_, controls_, control_, u"400638133393", 5, true);
    ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));  // the earlier record's file
    main.ExportBarcodePdf(u"590123412345");
    if (component)
      EXPECT_EQ(Decoded(NativePath(WorkPdf)), "5901234123457");
    else
      EXPECT_FALSE(std::filesystem::exists(NativePath(WorkPdf)));
  }
}

// The export writes over the file it is given: what an earlier, longer document held past the
// new one's end must be gone, or the file is no PDF a reader can trust.
TEST_F(RunExportTest, AnExportOverALongerFileHoldsOnlyItsOwnDocument) {
  // A file written where none stood, to measure against. It is built with selected false because
  // this main window has no column chosen and so makes the 7 by 7 control; another size could
  // change the file's length.
  constexpr std::u16string_view Fresh = u"C:\\VadOraz\\fresh.pdf";
  MainWindow main;
  ASSERT_TRUE(main.GrReport.CreateAndConnect());
  BuildBarcodeReport(report_, controls_, control_, u"TAVRIK-0123456789-ABCDEFGHIJ-0123456789", 6, true);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const auto earlier = std::filesystem::file_size(NativePath(WorkPdf));
  main.ExportBarcodePdf(u"590123412345");
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, false);
  ASSERT_TRUE(report_.ExportDirect(Fresh, false));
  const auto fresh = std::filesystem::file_size(NativePath(Fresh));
  // If the earlier file were not longer, the equal sizes below would prove nothing.
  ASSERT_LT(fresh, earlier);
  EXPECT_EQ(std::filesystem::file_size(NativePath(WorkPdf)), fresh);
  EXPECT_EQ(Decoded(NativePath(WorkPdf)), "5901234123457");
}

TEST_F(ReportExportTest, PageHasTheDesignPaperSize) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const std::string info = CommandOutput("pdfinfo " + Quoted(NativePath(WorkPdf)));
  // pdfinfo gives points, 72 to the inch: 16 / 2.54 * 72 is 453.543 and 14 / 2.54 * 72 is 396.85.
  EXPECT_NE(info.find("453.543 x 396.85"), std::string::npos) << info;  // 16 cm by 14 cm
}

// A second build starts again from the template: one header, and the holders hold the new
// collection and control.
TEST_F(ReportExportTest, SecondBuildReplacesTheFirst) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  // Keeps a reference to the first control, so that its object lives on and the second cannot turn
  // up at the same address.
  const GrControl first = control_;
  BuildBarcodeReport(report_, controls_, control_, u"ABC-123", 6, true);
  ComVariant count;
  DispatchInvoke(report_, DispatchAccess::Get, u"ReportHeaderCount", 0, u"", {}, &count);
  EXPECT_EQ(count.ToInt32(), 1);
  EXPECT_FALSE(control_.Equals(first));
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  EXPECT_EQ(Decoded(NativePath(WorkPdf)), "ABC-123");
}

TEST_F(ReportExportTest, RefusedValueExportsItsCaptionAndTellsWhy) {
  EventRecorder recorder(report_);
  // Letters are no EAN-13, but the export still answers true: the caption is written as text, and
  // event 5 with the value 3 tells of the refusal.
  BuildBarcodeReport(report_, controls_, control_, u"12AB", 5, true);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const RecordedEvent* failure = recorder.Find(5);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->values.at(0).integer, 3);
  EXPECT_NE(PdfText(NativePath(WorkPdf)).find("12AB"), std::string::npos);
}

TEST_F(ReportExportTest, UnwritableFileFailsAndLeavesNothing) {
  EventRecorder recorder(report_);
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  // The folder does not exist and must not be made. Event 5 carries 2 here, where a refused
  // barcode gives 3.
  EXPECT_FALSE(report_.ExportDirect(u"C:\\Missing\\条码.pdf", false));
  EXPECT_EQ(report_.LastError, 0) << "the answer is false; the call itself succeeded";
  ASSERT_NE(recorder.Find(5), nullptr);
  EXPECT_EQ(recorder.Find(5)->values.at(0).integer, 2);
  EXPECT_EQ(recorder.Ids().back(), 31) << "the export's end is told after a failure too";
  EXPECT_FALSE(std::filesystem::exists(NativePath(u"C:\\Missing")));
}

TEST_F(ReportExportTest, WithoutComponentNothingIsWritten) {
  // Made without CreateAndConnect, so it holds nothing. The build has to get through on empty
  // wrappers, and the export then answers false with -1, unlike the unwritable file, where the
  // call itself succeeds with 0.
  GrReport empty;
  BuildBarcodeReport(empty, controls_, control_, u"590123412345", 5, true);
  EXPECT_FALSE(empty.ExportDirect(WorkPdf, false));
  EXPECT_EQ(empty.LastError, -1);
  EXPECT_TRUE(controls_.IsEmpty());
  EXPECT_TRUE(control_.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(NativePath(WorkPdf)));
}

TEST_F(ReportExportTest, MissingTemplateStillBuilds) {
  // The removal is asserted, so the test cannot pass with the template still in place. A load that
  // fails does not stop the build, which goes on with the report as the component made it.
  ASSERT_TRUE(std::filesystem::remove(NativePath(u"D:\\条码报表.grf")));
  BuildBarcodeReport(report_, controls_, control_, u"ABC-123", 6, false);
  EXPECT_FALSE(control_.IsEmpty());
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  EXPECT_EQ(Decoded(NativePath(WorkPdf)), "ABC-123");
}

}  // namespace
