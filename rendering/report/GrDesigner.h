#pragma once
#include "rendering/report/GrViewerControl.h"

// The report component's designer control, wrapped as the display viewer is: a site fixed to the
// control's class id, the control object member calls go through, and its events decoded onto
// 9 slots. It is there for a window that embeds a designer; the program embeds none, and report
// event 61 hands its designer object over in a GrDesignerObject holder.
class GrDesigner : public GrViewerControl<GrDesigner, 9> {
public:
  static constexpr std::u16string_view ClassName = u"GrDesigner";
  static constexpr std::u16string_view ControlClassIdText = u"{6EDD80CB-9F08-4C71-B406-479E5CB80FCE}";
  static std::span<const GrViewerEventSpec> EventTable();
};
