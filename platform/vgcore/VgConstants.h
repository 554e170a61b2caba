#pragma once
#include <cstdint>
#include "platform/com/Unknown.h"

// Value codes of the host's automation model. Callers pass these numbers unchanged; the host
// gives them the meanings below.

// Dispatch ids the host uses on a subscribed application-event sink.
constexpr DISPID DISPID_PLUGIN_COMMAND = 20;        // 1 argument: the command id (text)
constexpr DISPID DISPID_PLUGIN_COMMAND_STATE = 21;  // 3 arguments, reverse order: [2] command id,
                                                    // [1] VT_BYREF|VT_BOOL answer, [0] unused

// Shape type codes (IVGShape::get_Type).
enum VgShapeType : int32_t {
  VgShapeNone = 0,
  VgShapeRectangle = 1,
  VgShapeEllipse = 2,       // not made by this host
  VgShapeCurve = 3,
  VgShapePolygon = 4,       // not made by this host
  VgShapeBitmap = 5,
  VgShapeText = 6,
  VgShapeGroup = 7,
  VgShapeSelection = 8,     // the application's selection shape
  VgShapeVectorGraphic = 20,  // an imported vector page (PDF)
};

// Document units (IVGDocument::get_Unit / put_Unit). All geometry of a document is given and
// taken in its current unit; a new document starts in inches.
enum VgUnit : int32_t {
  VgUnitInch = 1,
  VgUnitPoint = 2,          // 1/72 inch
  VgUnitMillimetre = 3,
  VgUnitCentimetre = 4,
  VgUnitPixel = 5,          // 1/96 inch
};
constexpr int32_t VgDefaultUnit = VgUnitInch;

// Import filters (IVGLayer::ImportFile). Auto tells the kind from the file's first bytes.
enum VgImportFilter : int32_t {
  VgFilterAuto = 0,
  VgFilterBmp = 1801,
  VgFilterPng = 1802,
  VgFilterJpeg = 1803,
  VgFilterPdf = 1804,
  VgFilterNative = 1795,    // the host's own document file; also the only save filter
};

// Save options (IVGSaveOptions). Mode chooses what is written; flags are bits.
enum VgSaveMode : int32_t {
  VgSaveDocument = 0,       // every page
  VgSaveCurrentPage = 1,
  VgSaveSelection = 2,
};
constexpr int32_t VgSaveFlagOverwrite = 1;  // without it an existing file is not replaced

// Alignment bits of IVGShape::AlignTo: left|right = horizontal centre, top|bottom = vertical
// centre, all four = both centres.
enum VgAlign : int32_t {
  VgAlignLeft = 1,
  VgAlignRight = 2,
  VgAlignHCenter = 3,
  VgAlignTop = 4,
  VgAlignBottom = 8,
  VgAlignVCenter = 12,
  VgAlignCenter = 15,
};

// Command-bar positions (IUICommandBars::Add) and button display modes, recorded as given.
enum VgBarPosition : int32_t { VgBarLeft = 0, VgBarTop = 1, VgBarRight = 2, VgBarBottom = 3,
                               VgBarFloating = 4 };
enum VgDisplayMode : int32_t { VgDisplayDefault = 0, VgDisplayImage = 1, VgDisplayCaption = 2,
                               VgDisplayImageAndCaption = 3 };
