#pragma once
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

// The classes the report component serves, as the plug-in's manifest declares them.
inline constexpr CLSID CLSID_Report = MakeGuid(0xF9364159, 0x6AED, 0x4F9C, 0x8BAF, 0xD7C7ED6160A8);
inline constexpr CLSID CLSID_DisplayViewer = MakeGuid(0x1B5EA181, 0xA38D, 0x4F42, 0x88B2, 0x6AF74CF6D6C0);

// The report object's event interface.
inline constexpr IID DIID_ReportEvents = MakeGuid(0x330F80F5, 0x4568, 0x4F70, 0xBFCB, 0x683D3B90FEBB);

// The dispatch interfaces of the component's objects.
inline constexpr IID IID_IReport = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0601);
inline constexpr IID IID_IReportPrinter = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0602);
inline constexpr IID IID_IReportSection = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0603);
inline constexpr IID IID_IReportControls = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0604);
inline constexpr IID IID_IReportControl = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0605);
inline constexpr IID IID_IDisplayViewer = MakeGuid(0x4018F954, 0x1BFE, 0x441E, 0x8A04, 0xDC8BA1FF0606);

// The events the report object fires while it works (the others of its interface it never
// fires): dispatch id and arguments.
namespace ReportEvent {
constexpr DISPID TemplateLoaded = 3;   // none
constexpr DISPID FileWritten = 4;      // the file name
constexpr DISPID Failure = 5;          // a code and a description
constexpr DISPID ControlDrawn = 22;    // the control object, before it is drawn
constexpr DISPID SectionDrawn = 23;    // the section object, before it is drawn
constexpr DISPID ExportBegin = 30;     // none
constexpr DISPID ExportEnd = 31;       // none, also after a failed export
constexpr DISPID PagesWritten = 42;    // the number of pages
}  // namespace ReportEvent

// The codes of the Failure event.
namespace ReportFailure {
constexpr int32_t UnknownExportKind = 1;
constexpr int32_t FileNotWritten = 2;
constexpr int32_t BarcodeRefused = 3;
}  // namespace ReportFailure
