#pragma once
#include "rendering/GrViewerControl.h"

// The report component's designer. The program never creates it as a control: a wrapper only
// carries the object of a report event for the time of one delivery. The site keeps a control
// only while its window exists, so the carried object stands in Object. Its control's events
// would be decoded onto 9 slots.
class GrDesigner : public GrViewerControl<GrDesigner, 9> {
public:
  static constexpr std::u16string_view ClassName = u"GrDesigner";
  static constexpr std::u16string_view ControlClassIdText = u"{6EDD80CB-9F08-4C71-B406-479E5CB80FCE}";
  static std::span<const GrViewerEventSpec> EventTable();
};
