#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "rendering/report/GrControl.h"
#include "rendering/report/GrControls.h"
#include "rendering/report/GrReport.h"
#include "rendering/report/GrReportViewer.h"
#include "host/module/ModuleActivationContext.h"

// A form hosting a display viewer the way the barcode settings window does: the viewer is made
// as control 118 while the form is created, and the created event connects its control object,
// sets its two flags and, when asked, shows a one-barcode report on it.
class ViewerForm : public ObjectClass<ViewerForm, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"ViewerForm";
  static auto Members() { return MemberList(ByIdentity()); }
  static constexpr std::u16string_view BarcodeValue = u"692092714327";

  ViewerForm();
  ~ViewerForm() override;

  int32_t GetDesignWidth() const override { return 720; }
  int32_t GetDesignHeight() const override { return 320; }
  void CreateControls() override;
  void BindEvents() override;
  static int OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  // The report build of the barcode preview: one EAN-13 barcode in one report header.
  void BuildBarcodeReport();

  WindowRect viewerRect{10, 10, 700, 300};
  bool viewerVisible = false;
  bool showReport = false;
  GrReportViewer Viewer;
  GrReport Report;
  GrControls ReportControls;
  GrControl ReportControl;
  SharedEventTarget* target;
};

// Every test runs in an apartment with the plug-in's activation context in force around window
// creation, and must leave no window behind.
class ViewerTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<ModuleActivationContext> context_;

private:
  size_t windowsBefore_ = 0;
};

// One event as a bound slot saw it.
struct SeenEvent {
  DISPID id = 0;
  ObjectBase* sender = nullptr;
  int32_t tag = 0;
  std::vector<int32_t> integers;
  std::vector<IUnknown*> objects;             // what each holder held (null for none)
  std::vector<std::u16string> holderClasses;  // empty for a value that is no object
};

// Binds slots of a viewer wrapper to itself and keeps what arrives; each handler answers 5.
class SlotRecorder : public ObjectBase {
public:
  SlotRecorder();
  ~SlotRecorder() override;
  SlotRecorder(const SlotRecorder&) = delete;
  SlotRecorder& operator=(const SlotRecorder&) = delete;

  void BindAll(std::span<GrViewerEvents::Slot> slots, int32_t tag);
  std::vector<DISPID> Ids() const;

  std::vector<SeenEvent> events;

private:
  static int Record(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id, std::span<const GrEventValue> args);
  SharedEventTarget* target_;
};

// The text a command writes to its standard output; empty when it fails.
std::string CommandOutput(const std::string& command);
