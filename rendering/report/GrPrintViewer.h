#pragma once
#include "rendering/report/GrViewerControl.h"

// The report component's print-viewer control, wrapped as the display viewer is: a site fixed to
// the control's class id, the control object member calls go through, and its events decoded
// onto 17 slots. It is there for a window that embeds a print viewer; the program embeds none,
// and report event 60 hands its print-viewer object over in a GrPrintViewerObject holder.
class GrPrintViewer : public GrViewerControl<GrPrintViewer, 17> {
public:
  static constexpr std::u16string_view ClassName = u"GrPrintViewer";
  static constexpr std::u16string_view ControlClassIdText = u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}";
  static std::span<const GrViewerEventSpec> EventTable();
};
