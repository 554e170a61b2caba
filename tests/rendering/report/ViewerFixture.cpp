/*
 * Hosts a report viewer in a form and records what viewer event slots receive. CreateControls
 * binds the form's events and creates the viewer; the created event then connects the viewer and
 * the report and, with showReport set, builds the report, hands it over and starts the viewer.
 * ViewerTest wraps each test in an apartment and an activation context and compares the window
 * count before and after.
 */
#include "ViewerFixture.h"
#include <stdio.h>
#include "platform/com/Activation.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "rendering/report/GrBarcode.h"

ViewerForm::ViewerForm() : target(SharedEventTarget::Create(this)) { SetTitle(u"预览"); }

ViewerForm::~ViewerForm() {
  target->DetachOwner();
  target->Release();
}

void ViewerForm::CreateControls() {
  // Bound before the viewer is made, so that OnCreated is in place by the time the created event
  // comes.
  BindEvents();
  Viewer.SetVisible(viewerVisible);
  Viewer.Create(*this, viewerRect, 118);
}

void ViewerForm::BindEvents() {
  CreatedEvent.Bind(&OnCreated, target, 0);
  AttachListener();
}

int ViewerForm::OnCreated(ObjectBase* owner, ObjectBase*, int32_t) {
  auto& form = static_cast<ViewerForm&>(*owner);
  form.Viewer.ConnectObject();
  form.Viewer.GridCanShrink(true);
  form.Viewer.ResizeToFit(true);
  form.Report.CreateAndConnect();
  // The viewer and the report are connected by now in either case; without the flag the viewer is
  // just not started here.
  if (!form.showReport) return 0;
  if (form.Viewer.Running()) form.Viewer.Stop();
  form.BuildBarcodeReport();
  form.Viewer.Report(form.Report);
  form.Viewer.Start();
  return 0;
}

void ViewerForm::BuildBarcodeReport() {
  Report.DesignPaperLength(14.0);
  Report.DesignPaperWidth(16.0);
  // The name is set first because both lookups below find the header by it.
  Report.InsertReportHeader().Name(u"ReportHeader1");
  ReportControls = Report.ReportHeader(u"ReportHeader1").Controls();
  GrReportHeader header = Report.ReportHeader(u"ReportHeader1");
  GrControl::Height(header, 12.0);
  ReportControl = ReportControls.Add();
  ReportControl.Left(0.5);
  ReportControl.Top(0.5);
  ReportControl.Width(9.0);
  ReportControl.Height(3.5);
  ReportControl.AsBarcode().CaptionPosition();
  // These are twelve digits without the check digit. For 692092714327 the weighted sum is 30 + 3 *
  // 22 = 96, so a scanner reads a 4 as the thirteenth digit.
  ReportControl.AsBarcode().Text(BarcodeValue);
  ReportControl.AsBarcode().BarcodeType(15);
}

void ViewerTest::SetUp() {
  ASSERT_TRUE(Succeeded(CoInitialize(nullptr)));
  // Taken as a baseline, so windows that existed before this test are not counted against it.
  windowsBefore_ = WindowRegistry::Instance().Count();
  context_ = std::make_unique<ModuleActivationContext>();
  ASSERT_NE(ModuleActivationContext::Get(), nullptr);
}

void ViewerTest::TearDown() {
  // The context has to go before the check below, which expects no creation context to be left in
  // the registry.
  context_.reset();
  EXPECT_EQ(WindowRegistry::Instance().CreationContext(), nullptr);
  EXPECT_EQ(WindowRegistry::Instance().Count(), windowsBefore_) << "a test left windows behind";
  CoUninitialize();
}

SlotRecorder::SlotRecorder() : target_(SharedEventTarget::Create(this)) {}

SlotRecorder::~SlotRecorder() {
  target_->DetachOwner();
  target_->Release();
}

// The tag comes back in each SeenEvent, so slots bound by different calls can be told apart.
void SlotRecorder::BindAll(std::span<GrViewerEvents::Slot> slots, int32_t tag) {
  for (GrViewerEvents::Slot& slot : slots) slot.Bind(&SlotRecorder::Record, target_, tag);
}

int SlotRecorder::Record(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id,
                         std::span<const GrEventValue> args) {
  SeenEvent seen{id, sender, tag, {}, {}, {}};
  for (const GrEventValue& value : args) {
    seen.integers.push_back(value.integer);
    // A plain pointer without a reference of its own: fit for comparing identity, but it does not
    // keep the object alive.
    seen.objects.push_back(value.object ? value.object->Get() : nullptr);
    seen.holderClasses.emplace_back(value.object ? value.object->GetClassInfo().name : u"");
  }
  static_cast<SlotRecorder*>(owner)->events.push_back(std::move(seen));
  return 5;
}

std::vector<DISPID> SlotRecorder::Ids() const {
  std::vector<DISPID> ids;
  for (const SeenEvent& e : events) ids.push_back(e.id);
  return ids;
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : std::string();
}
