#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/com/ActivationContext.h"
#include "platform/com/ComPtr.h"
#include "rendering/report/GrControl.h"
#include "rendering/report/GrControls.h"
#include "rendering/report/GrReport.h"

// The report component served as the plug-in serves it: through the plug-in's own manifest,
// from the shared object beside the test program, on a thread with an apartment; the drives
// under a temporary folder.
class ReportComponentTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A path text under the temporary drives, its folder made.
  std::u16string MakeFolder(std::u16string_view path);
  static std::string NativePath(std::u16string_view path);

  std::string root_;
  ActivationContext::Pointer context_;
  std::unique_ptr<ActivationScope> scope_;
};

// One event as a bound handler saw it.
struct RecordedEvent {
  DISPID id = 0;
  std::vector<GrEventValue> values;
  std::vector<ComPtr<IUnknown>> objects;       // what each object holder held
  std::vector<std::u16string> holderClasses;   // the holders' class names
  std::vector<std::u16string> holderBases;     // and the names of their direct bases
};

// Binds every event slot of a report to itself and keeps what arrives.
class EventRecorder : public ObjectBase {
public:
  explicit EventRecorder(GrReport& report);
  ~EventRecorder() override;
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  std::vector<DISPID> Ids() const;
  const RecordedEvent* Find(DISPID id) const;

  std::vector<RecordedEvent> events;

private:
  static int Record(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id, std::span<const GrEventValue> args);
  SharedEventTarget* target_;
};

// The one-barcode report as the run and the settings window build it, for kind number k (4 UPC-A,
// 5 EAN-13, 6 Code 128 A, else the default type); `selected` stands for a choice made in the
// window's deciding combo box.
void BuildBarcodeReport(GrReport& report, GrControls& controls, GrControl& control, std::u16string_view value, int kind,
                        bool selected);

// The text a command writes to its standard output; empty when it fails.
std::string CommandOutput(const std::string& command);
