/*
 * Builds one-barcode reports, exports them to PDF under the temporary drives and reads the files
 * back with command line tools: the caption as text, the symbol from a rendered picture and the
 * page size from the file's information. Every test starts with the template on drive D and a
 * connected report. Beyond the barcode kinds, the tests cover a rebuild, a refused value, a path
 * that cannot be written, a report that was never connected and a missing template.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include "ReportFixture.h"
#include "platform/framework/ComVariant.h"
#include "platform/framework/DispatchInvoke.h"
#include "platform/framework/FilePaths.h"
#include "resources/EmbeddedResources.h"

namespace {

// The name is not plain ASCII, so each export also takes such a name through the drive mapping and
// the shell.
constexpr std::u16string_view WorkPdf = u"C:\\VadOraz\\条码.pdf";

// Single quotes keep the shell from splitting or expanding the path, which must hold no single
// quote itself.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Text extraction sets spaces, line ends and form feeds by layout, so both sides are compared
// without them: "Tavrik 7" is sought as "Tavrik7".
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  return text;
}

class ReportExportTest : public ReportComponentTest {
protected:
  void SetUp() override {
    // The base goes first because it sets the drive root under which the folders and the template
    // are then made.
    ReportComponentTest::SetUp();
    MakeFolder(u"D:\\");
    MakeFolder(u"C:\\VadOraz");
    ASSERT_TRUE(WriteFileBytes(u"D:\\条码报表.grf", LoadEmbeddedResource(ResourceKind::RcData, ResourceId::ReportTemplate)));
    ASSERT_TRUE(report_.CreateAndConnect());
  }

  // Asks the component by member name, so the test sees the value the component holds.
  double Read(ComObject& holder, std::u16string_view member) {
    ComVariant value;
    DispatchInvoke(holder, DispatchAccess::Get, member, 0, u"", {}, &value);
    return value.ToDouble();
  }

  // The PDF's text and the barcode that zbar reads from its picture at 300 dpi.
  std::string PdfText(const std::string& pdf) { return CommandOutput("pdftotext -q " + Quoted(pdf) + " -"); }
  std::string Decoded(const std::string& pdf) {
    // With -singlefile, pdftoppm adds only ".png" to this name and no page number, which is why
    // the reader below opens picture + ".png".
    const std::string picture = root_ + "/page";
    if (CommandOutput("pdftoppm -r 300 -png -singlefile " + Quoted(pdf) + " " + Quoted(picture)) != "") return "?";
    // zbarimg ends each symbol with a line end. Only those at the end are cut, so a second symbol
    // would leave one in the middle and fail the comparison.
    std::string out = CommandOutput("zbarimg --raw -q " + Quoted(picture + ".png"));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  GrReport report_;
  GrControls controls_;
  GrControl control_;
};

// The caption is the text expected in the PDF and decoded is what the scanner reads; the two
// differ for UPC-A.
struct ExportCase {
  const char* what;
  int kind;
  std::u16string_view value;
  bool selected;
  const char* caption;
  const char* decoded;
};

// GoogleTest finds this by argument lookup and prints the case's description instead of its raw
// bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.what; }

// The first row's check digit: 590123412345 has the weighted sum 17 + 3 * 22 = 83, and 7 more make
// 90. For UPC-A, 03600029145 gives 3 * 14 + 16 = 58, so the digit is 2.
const ExportCase ExportCases[] = {
    {"EAN-13 gets its check digit", 5, u"590123412345", true, "5901234123457", "5901234123457"},
    {"EAN-13 with its check digit", 5, u"4006381333931", false, "4006381333931", "4006381333931"},
    {"Code 128 A", 6, u"ABC-123", true, "ABC-123", "ABC-123"},
    // zbar reads a UPC-A symbol as the EAN-13 of a leading zero.
    {"UPC-A gets its check digit", 4, u"03600029145", true, "036000291452", "0036000291452"},
    {"the default type", 7, u"Tavrik 7", true, "Tavrik 7", "Tavrik 7"},
};

class ReportBarcodeExportTest : public ReportExportTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(ReportBarcodeExportTest, ExportedPdfReadsBack) {
  const ExportCase& c = GetParam();
  BuildBarcodeReport(report_, controls_, control_, c.value, c.kind, c.selected);
  // The flag decides the size, not the kind: the first two rows are both kind 5, yet one gives 9.0
  // by 3.5 and the other 7.0 by 7.0.
  EXPECT_EQ(Read(control_, u"Width"), c.selected ? 9.0 : 7.0);
  EXPECT_EQ(Read(control_, u"Height"), c.selected ? 3.5 : 7.0);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false)) << c.what;
  const std::string pdf = NativePath(WorkPdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(WithoutSpaces(PdfText(pdf)).find(WithoutSpaces(c.caption)), std::string::npos) << c.what;
  EXPECT_EQ(Decoded(pdf), c.decoded) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportBarcodeExportTest, testing::ValuesIn(ExportCases));

TEST_F(ReportExportTest, PageHasTheDesignPaperSize) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const std::string info = CommandOutput("pdfinfo " + Quoted(NativePath(WorkPdf)));
  // PDF points are 1/72 inch: 16 / 2.54 * 72 = 453.543 and 14 / 2.54 * 72 = 396.85.
  EXPECT_NE(info.find("453.543 x 396.85"), std::string::npos) << info;  // 16 cm by 14 cm
}

// A second build starts again from the template: one header, and the holders hold the new
// collection and control.
TEST_F(ReportExportTest, SecondBuildReplacesTheFirst) {
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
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
  // Bound before the build, so events from both the build and the export are kept.
  EventRecorder recorder(report_);
  BuildBarcodeReport(report_, controls_, control_, u"12AB", 5, true);
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  const RecordedEvent* failure = recorder.Find(5);
  ASSERT_NE(failure, nullptr);
  // The first argument of event 5 tells the failures apart: 3 here for the value, 2 in the next
  // test for the file.
  EXPECT_EQ(failure->values.at(0).integer, 3);
  EXPECT_NE(PdfText(NativePath(WorkPdf)).find("12AB"), std::string::npos);
}

TEST_F(ReportExportTest, UnwritableFileFailsAndLeavesNothing) {
  EventRecorder recorder(report_);
  BuildBarcodeReport(report_, controls_, control_, u"590123412345", 5, true);
  // SetUp makes no such folder, and the last check shows that the export does not make it either.
  EXPECT_FALSE(report_.ExportDirect(u"C:\\Missing\\条码.pdf", false));
  EXPECT_EQ(report_.LastError, 0) << "the answer is false; the call itself succeeded";
  ASSERT_NE(recorder.Find(5), nullptr);
  EXPECT_EQ(recorder.Find(5)->values.at(0).integer, 2);
  // Event 5 was found above, so the list is not empty and back() is valid.
  EXPECT_EQ(recorder.Ids().back(), 31) << "the export's end is told after a failure too";
  EXPECT_FALSE(std::filesystem::exists(NativePath(u"C:\\Missing")));
}

TEST_F(ReportExportTest, WithoutComponentNothingIsWritten) {
  // CreateAndConnect is not called on this one, so the build has no component to work on and
  // leaves both holders empty.
  GrReport empty;
  BuildBarcodeReport(empty, controls_, control_, u"590123412345", 5, true);
  EXPECT_FALSE(empty.ExportDirect(WorkPdf, false));
  EXPECT_EQ(empty.LastError, -1);
  EXPECT_TRUE(controls_.IsEmpty());
  EXPECT_TRUE(control_.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(NativePath(WorkPdf)));
}

TEST_F(ReportExportTest, MissingTemplateStillBuilds) {
  // remove answers false when there was no file, so this also proves that SetUp had written the
  // template.
  ASSERT_TRUE(std::filesystem::remove(NativePath(u"D:\\条码报表.grf")));
  BuildBarcodeReport(report_, controls_, control_, u"ABC-123", 6, false);
  EXPECT_FALSE(control_.IsEmpty());
  ASSERT_TRUE(report_.ExportDirect(WorkPdf, false));
  EXPECT_EQ(Decoded(NativePath(WorkPdf)), "ABC-123");
}

}  // namespace
