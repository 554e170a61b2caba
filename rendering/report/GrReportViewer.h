#pragma once
#include "rendering/report/GrViewerControl.h"

// The report component's display viewer, an ActiveX control hosted in its own site window. It
// shows the report it is given while it runs. Its members are called late-bound on Object, which
// the owning window connects to the hosted control once the site has made it; the control's
// events are decoded onto 27 slots, which nothing in the program binds.
class GrReportViewer : public GrViewerControl<GrReportViewer, 27> {
public:
  static constexpr std::u16string_view ClassName = u"GrReportViewer";
  static constexpr std::u16string_view ControlClassIdText = u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}";
  static constexpr std::u16string_view ControlEventsIdText = u"{1B5EA182-A38D-4F42-88B2-6AF74CF6D6C0}";
  static std::span<const GrViewerEventSpec> EventTable();

  // Lets Object hold the control the site hosts (one reference; the earlier control released).
  // With no control the holder is emptied.
  void ConnectObject();
  // The site part and the shared control object; never the slots or the event target.
  void CopyMembers(const GrReportViewer& other) { AssignFrom(other); }

  // The control's members. A failed call leaves its code in Object.LastError; "Running" reads
  // false then.
  bool Running();
  void Stop();
  void Report(const ComObject& report);
  void Start();
  void GridCanShrink(bool on);
  void ResizeToFit(bool on);
};
