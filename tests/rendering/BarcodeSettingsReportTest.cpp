#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <vector>
#include "platform/com/Activation.h"
#include "platform/framework/core/ByteStream.h"
#include "platform/framework/comclient/ComVariant.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/FormSnapshot.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "platform/base/TextCodec.h"
#include "rendering/BarcodeSettingsWindow.h"
#include "host/module/ModuleActivationContext.h"
#include "resources/EmbeddedResources.h"
#include "tests/rendering/report/PdfDrawnBox.h"
#include "tests/rendering/SettingsWindowFixture.h"

namespace {

// The report kinds against the report component, found through the plug-in's own manifest
// beside the test program (in force around window creation, as the plug-in keeps it), with the
// report template where the main window's start-up puts it. At 144 dpi the viewer is wide enough
// for a barcode reader to read the page it fits to its width.
class BarcodeReportTest : public SettingsWindowTest {
protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    SetDisplayDpi(144);
    ASSERT_TRUE(Succeeded(CoInitialize(nullptr)));
    context_ = std::make_unique<ModuleActivationContext>();
    ASSERT_NE(ModuleActivationContext::Get(), nullptr);
    ASSERT_TRUE(WriteFileBytes(BarcodeSettingsWindow::ReportTemplatePath,
                               LoadEmbeddedResource(ResourceKind::RcData, ResourceId::ReportTemplate)));
  }
  void TearDown() override {
    context_.reset();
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

  // What zbarimg reads from the viewer's own picture, as the user sees it in its place.
  std::string ScanViewer(const GrReportViewer& viewer) {
    const Bitmap picture = viewer.ControlPicture();
    if (picture.IsEmpty() || !WriteFileBytes(u"D:\\viewer.png", EncodePng(picture))) return "";
    return Scan(MapPath(u"D:\\viewer.png"));
  }

  // The report object the viewer was given last; empty when none or without a control.
  static ComObject ShownReport(GrReportViewer& viewer) {
    ComObject shown;
    DispatchGetObject(viewer.Object, shown, DispatchAccess::Get, u"Report", 0, u"");
    return shown;
  }

private:
  std::unique_ptr<ModuleActivationContext> context_;
};

// Keeps the dispatch ids of the viewer's events, in the order they arrive.
class ViewerEventLog : public ObjectBase {
public:
  ViewerEventLog() : target_(SharedEventTarget::Create(this)) {}
  ~ViewerEventLog() override {
    target_->DetachOwner();
    target_->Release();
  }
  ViewerEventLog(const ViewerEventLog&) = delete;
  ViewerEventLog& operator=(const ViewerEventLog&) = delete;

  void Listen(GrReportViewer& viewer) {
    for (GrViewerEvents::Slot& slot : viewer.Events) slot.Bind(&ViewerEventLog::Record, target_, 0);
  }

  std::vector<DISPID> ids;

private:
  static int Record(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, std::span<const GrEventValue>) {
    static_cast<ViewerEventLog*>(owner)->ids.push_back(id);
    return 0;
  }
  SharedEventTarget* target_;
};

struct ReportCase {
  const char* name;
  int32_t kind;
  std::u16string_view value;  // typed over the sample value; empty keeps it
  const char* scanned;
};

class BarcodeReportKindTest : public BarcodeReportTest, public ::testing::WithParamInterface<ReportCase> {};

// The chosen kind runs in the viewer, which takes the painter's place, and the desktop export
// writes the same report as a PDF.
TEST_P(BarcodeReportKindTest, ChosenReportKindRunsInTheViewerAndIsExportedAsPdf) {
  const ReportCase& c = GetParam();
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  if (!c.value.empty())
    user.TypeText(window, 106, std::u16string(BarcodeSettingsWindow::SampleValue.size(), u'\b') + std::u16string(c.value));
  user.ChooseItem(window, 104, c.kind);
  user.Click(window, 107);
  ShowAndInspect(window, [&] {
    ASSERT_FALSE(window.Report.IsEmpty());
    EXPECT_TRUE(window.Viewer.IsVisible());
    EXPECT_FALSE(window.Preview.IsVisible());
    EXPECT_TRUE(window.Viewer.Running());
    EXPECT_TRUE(IsSameComObject(ShownReport(window.Viewer).Get(), window.Report.Get()));
    EXPECT_EQ(ScanViewer(window.Viewer), c.scanned);
  });
  // The kind combo box always has a choice here, so the control takes its barcode proportions.
  for (const auto& [member, size] : {std::pair{u"Width", 9.0}, std::pair{u"Height", 3.5}}) {
    ComVariant value;
    DispatchInvoke(window.ReportControl, DispatchAccess::Get, member, 0, u"", {}, &value);
    EXPECT_EQ(value.ToDouble(), size);
  }
  const std::string pdf = DesktopFile(u"条码.pdf");
  ASSERT_TRUE(FileExists(pdf));
  EXPECT_EQ(ScanPdf(pdf), c.scanned);
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.bmp")));
  // The file draws the barcode alone, inside its 9 x 3.5 cm control: no painted paper around it.
  const DrawnBox drawn = PdfDrawnBox(pdf);
  EXPECT_FALSE(drawn.IsEmpty());
  EXPECT_GE(drawn.left, 0.0);
  EXPECT_LT(drawn.top, 0.01);
  EXPECT_LE(drawn.right, 9.01);
  EXPECT_LE(drawn.bottom, 3.51);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeReportKindTest,
                         ::testing::Values(ReportCase{"UpcA", 4, u"03600029145", "EAN-13:0036000291452"},
                                           ReportCase{"Ean13", 5, u"", "EAN-13:6920927143274"},
                                           ReportCase{"Code128A", 6, u"TAVRIK-6", "CODE-128:TAVRIK-6"},
                                           ReportCase{"MoreKindsDefaultType", 7, u"", "CODE-128:692092714327"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening connects this showing's viewer control, lets the page fit it and gives it a first
// report of the sample value, while the viewer stays hidden behind the first (bitmap) kind.
TEST_F(BarcodeReportTest, OpeningRunsTheSampleInTheHiddenViewer) {
  BarcodeSettingsWindow window;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    ShowAndInspect(window, [&] {
      GrReportViewer& viewer = window.Viewer;
      ASSERT_NE(viewer.ControlUnknown(), nullptr);
      EXPECT_TRUE(IsSameComObject(viewer.Object.Get(), viewer.ControlUnknown())) << "this showing's control";
      EXPECT_TRUE(DispatchCallBool(viewer.Object, DispatchAccess::Get, u"GridCanShrink", 0, u""));
      EXPECT_TRUE(DispatchCallBool(viewer.Object, DispatchAccess::Get, u"ResizeToFit", 0, u""));
      EXPECT_FALSE(viewer.IsVisible());
      EXPECT_TRUE(window.Preview.IsVisible());
      EXPECT_TRUE(viewer.Running());
      EXPECT_TRUE(IsSameComObject(ShownReport(viewer).Get(), window.Report.Get()));
      EXPECT_EQ(ScanViewer(viewer), "CODE-128:692092714327") << "the component's default type";
    });
  }
}

// Every refresh stops a running viewer before the report is built anew under it, and starts it
// on the new build: a value typed since shows once a kind is chosen again.
TEST_F(BarcodeReportTest, RefreshStopsTheRunningViewerAndShowsTheNewBuild) {
  constexpr DISPID Shown = 9, Stopped = 15, PageShown = 30;
  ViewerEventLog log;
  BarcodeSettingsWindow window;
  log.Listen(window.Viewer);
  auto& user = ScriptedUser::Instance();
  user.TypeText(window, 106, u"\b\b\b\b\b\b\b\b\b\b\b\bFIRST");
  user.ChooseItem(window, 104, 6);
  user.TypeText(window, 106, u"\b\b\b\b\bLATER");
  std::string before;
  ShowAndInspect(window, [&] { before = ScanViewer(window.Viewer); });
  EXPECT_EQ(before, "CODE-128:FIRST") << "the value typed after the build is not shown";
  EXPECT_EQ(log.ids, (std::vector<DISPID>{Shown, PageShown, Stopped, Shown, PageShown}));

  log.ids.clear();
  user.ChooseItem(window, 104, 6);
  user.TypeText(window, 106, u"\b\b\b\b\b\b\b\b\b\b\b\bLATER");
  user.ChooseItem(window, 104, 6);
  ShowAndInspect(window, [&] {
    EXPECT_TRUE(window.Viewer.Running());
    EXPECT_EQ(ScanViewer(window.Viewer), "CODE-128:LATER");
  });
  EXPECT_EQ(log.ids, (std::vector<DISPID>{Shown, PageShown, Stopped, Shown, PageShown, Stopped, Shown, PageShown}))
      << "a new showing's viewer starts stopped";
}

// What a person sees: the report kind's barcode in the viewer, in the window's picture (left in
// the build folder to look at).
TEST_F(BarcodeReportTest, SnapshotShowsTheReportBarcodeInTheViewer) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 5);
  const std::string path = std::string(TAVRIK_BINARY_DIR) + "/tests/rendering/barcode-settings-viewer.png";
  ShowAndInspect(window, [&] { ASSERT_TRUE(FormSnapshot::SavePng(window, path)); });
  EXPECT_EQ(Scan(path), "EAN-13:6920927143274");
}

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

// A copy of the window (the main window copies its members) shares the viewer's control and the
// report objects of the last build; a stream round trip restores the drawer and no COM object.
TEST_F(BarcodeReportTest, CopySharesTheReportObjectsAndStreamKeepsTheDrawer) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 2);
  ShowAndInspect(window, {});
  ASSERT_FALSE(window.Report.IsEmpty());
  ASSERT_FALSE(window.ReportControl.IsEmpty());
  BarcodeSettingsWindow copy;
  copy.CopyFrom(window);
  ASSERT_FALSE(window.Viewer.Object.IsEmpty());
  EXPECT_EQ(copy.Viewer.Object.Get(), window.Viewer.Object.Get());
  EXPECT_EQ(copy.Viewer.ClassIdText(), GrReportViewer::ControlClassIdText);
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
  EXPECT_TRUE(loaded.Viewer.Object.IsEmpty());
}

// Without the component the window still works: the viewer's place stays empty, it never runs,
// and nothing is written.
TEST_F(SettingsWindowTest, ReportKindWithoutTheComponentExportsNothing) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, 5);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, [&] {
    EXPECT_TRUE(window.AngleEdit.IsVisible());
    EXPECT_TRUE(window.Viewer.IsVisible());
    EXPECT_EQ(window.Viewer.ControlUnknown(), nullptr);
    EXPECT_TRUE(window.Viewer.Object.IsEmpty());
    EXPECT_FALSE(window.Viewer.Running());
  });
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.pdf")));
}

}  // namespace
