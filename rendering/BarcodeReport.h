#pragma once
#include <functional>
#include "rendering/report/GrControl.h"
#include "rendering/report/GrControls.h"
#include "rendering/report/GrReport.h"

// The one-barcode report through which the report component draws the vector barcode kinds: the
// template loaded afresh, a custom paper, one report header holding one barcode control with the
// value. No step reads the outcome of the one before: a failed call leaves its code in the wrapper
// called, and every call on an empty wrapper does nothing.
class BarcodeReport {
public:
  static constexpr std::u16string_view TemplatePath = u"D:\\条码报表.grf";
  static constexpr int32_t FirstKind = 4;  // the settings' kinds from here on are the report's

  // Builds into `report`; `controls` and `control` keep the header's collection and the barcode
  // control until the next build. `sized` gives the control its barcode proportions; `kind` is
  // asked for the settings kind once per comparison.
  static void Build(GrReport& report, GrControls& controls, GrControl& control, const WideText& value,
                    bool sized, const std::function<int32_t()>& kind);
};
