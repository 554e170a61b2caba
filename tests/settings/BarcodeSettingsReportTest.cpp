#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include "platform/com/Activation.h"
#include "platform/framework/ByteStream.h"
#include "platform/framework/FilePaths.h"
#include "platform/framework/TextCodec.h"
#include "rendering/BarcodeSettingsWindow.h"
#include "resources/EmbeddedResources.h"
#include "tests/settings/SettingsWindowFixture.h"

namespace {

// The report kinds against the report component, found through the plug-in's own manifest
// beside the test program, with the report template where the main window's start-up puts it.
class BarcodeReportTest : public SettingsWindowTest {
protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    ASSERT_TRUE(Succeeded(CoInitialize(nullptr)));
    const auto manifest = FindEmbeddedResource(ResourceKind::Manifest, ResourceId::ModuleManifest);
    ASSERT_FALSE(manifest.empty());
    std::string_view xml(reinterpret_cast<const char*>(manifest.data()), manifest.size());
    if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);
    const std::u16string folder = FromUtf8(std::filesystem::canonical(TAVRIK_BINARY_DIR "/bin").string());
    ASSERT_EQ(ActivationContext::Create(FromUtf8(xml), folder, &context_), S_OK);
    scope_ = std::make_unique<ActivationScope>(context_);
    ASSERT_TRUE(WriteFileBytes(BarcodeSettingsWindow::ReportTemplatePath,
                               LoadEmbeddedResource(ResourceKind::RcData, ResourceId::ReportTemplate)));
  }
  void TearDown() override {
    scope_.reset();
    CoUninitialize();
    SettingsWindowTest::TearDown();
  }

  // What zbarimg reads from the first page of a PDF, rendered at 300 dpi.
  std::string ScanPdf(const std::string& pdf) {
    const std::string png = root + "/page";
    const std::string command = "pdftoppm -r 300 -singlefile -png '" + pdf + "' '" + png + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "";
    return Scan(png + ".png");
  }

private:
  ActivationContext::Pointer context_;
  std::unique_ptr<ActivationScope> scope_;
};

struct ReportCase {
  const char* name;
  int32_t kind;
  std::u16string_view value;  // typed over the sample value; empty keeps it
  const char* scanned;
};

class BarcodeReportKindTest : public BarcodeReportTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(BarcodeReportKindTest, ChosenReportKindIsExportedToTheDesktopAsPdf) {
  const ReportCase& c = GetParam();
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  if (!c.value.empty())
    user.TypeText(window, 106, std::u16string(BarcodeSettingsWindow::SampleValue.size(), u'\b') + std::u16string(c.value));
  user.ChooseItem(window, 104, c.kind);
  user.Click(window, 107);
  ShowAndInspect(window, [&] { EXPECT_FALSE(window.Report.IsEmpty()); });
  const std::string pdf = DesktopFile(u"条码.pdf");
  ASSERT_TRUE(FileExists(pdf));
  EXPECT_EQ(ScanPdf(pdf), c.scanned);
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeReportKindTest,
                         ::testing::Values(ReportCase{"UpcA", 4, u"03600029145", "EAN-13:0036000291452"},
                                           ReportCase{"Ean13", 5, u"", "EAN-13:6920927143274"},
                                           ReportCase{"Code128A", 6, u"TAVRIK-6", "CODE-128:TAVRIK-6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The export writes what the last build used: a value typed after the kind was chosen is not in
// the file until a kind is chosen again.
TEST_F(BarcodeReportTest, ExportWritesTheValueOfTheLastBuild) {
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  user.ChooseItem(window, 104, 6);
  user.TypeText(window, 106, u"\b\b\b\b\b\b\b\b\b\b\b\bLATER");
  user.Click(window, 107);
  ShowAndInspect(window, {});
  EXPECT_EQ(ScanPdf(DesktopFile(u"条码.pdf")), "CODE-128:692092714327");
  user.ChooseItem(window, 104, 6);
  user.TypeText(window, 106, u"\b\b\b\b\b\b\b\b\b\b\b\bLATER");
  user.ChooseItem(window, 104, 6);
  user.Click(window, 107);
  ShowAndInspect(window, {});
  EXPECT_EQ(ScanPdf(DesktopFile(u"条码.pdf")), "CODE-128:LATER");
}

TEST_F(BarcodeReportTest, BitmapKindExportsNoPdf) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 0);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, {});
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.pdf")));
  EXPECT_EQ(Scan(DesktopFile(u"条码.bmp")), "EAN-13:6920927143274");
}

// A copy of the window (the main window copies its members) shares the report objects of the
// last build; a stream round trip restores the drawer.
TEST_F(BarcodeReportTest, CopySharesTheReportObjectsAndStreamKeepsTheDrawer) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 2);
  ShowAndInspect(window, {});
  ASSERT_FALSE(window.Report.IsEmpty());
  ASSERT_FALSE(window.ReportControl.IsEmpty());
  BarcodeSettingsWindow copy;
  copy.CopyFrom(window);
  EXPECT_EQ(copy.Report.Get(), window.Report.Get());
  EXPECT_EQ(copy.ReportControls.Get(), window.ReportControls.Get());
  EXPECT_EQ(copy.ReportControl.Get(), window.ReportControl.Get());
  EXPECT_EQ(copy.Drawer.LastWidth, window.Drawer.LastWidth);
  EXPECT_FALSE(copy.Equals(window));

  ByteBlock bytes;
  ByteStream out(bytes);
  window.SaveToStream(out);
  ASSERT_FALSE(out.Failed());
  BarcodeSettingsWindow loaded;
  ByteStream in(bytes);
  loaded.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_GT(loaded.Drawer.LastWidth, 0);
  EXPECT_EQ(loaded.Drawer.LastWidth, window.Drawer.LastWidth);
  EXPECT_TRUE(loaded.Report.IsEmpty());
}

// Without the component's module beside the program the window still works and writes nothing.
TEST_F(SettingsWindowTest, ReportKindWithoutTheComponentExportsNothing) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 5);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, [&] { EXPECT_TRUE(window.AngleEdit.IsVisible()); });
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.pdf")));
}

}  // namespace
