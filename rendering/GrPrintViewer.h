#pragma once
#include "rendering/GrViewerControl.h"

// The report component's print viewer. The program never creates it as a control: a wrapper
// only carries the object of a report event in Object for the time of one delivery. Its
// control's events would be decoded onto 17 slots.
class GrPrintViewer : public GrViewerControl<GrPrintViewer, 17> {
public:
  static constexpr std::u16string_view ClassName = u"GrPrintViewer";
  static constexpr std::u16string_view ControlClassIdText = u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}";
  static std::span<const GrViewerEventSpec> EventTable();
};
