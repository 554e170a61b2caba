#pragma once
#include <span>
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ControlView.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/ReportIds.h"

// The display viewer's event interface.
inline constexpr IID DIID_DisplayViewerEvents = MakeGuid(0x1B5EA182, 0xA38D, 0x4F42, 0x88B2, 0x6AF74CF6D6C0);

// The events the display viewer fires (the others of its interface it never fires).
namespace ViewerEvent {
constexpr DISPID ContentShown = 9;  // none: a report is on the screen
constexpr DISPID Stopped = 15;      // none: the viewer stopped showing its report
constexpr DISPID PageShown = 30;    // the number of the page shown, from 1
}  // namespace ViewerEvent

// The display viewer control: it shows a report while it runs. It draws itself into its site on
// request: the report's page, zoomed to the viewer's width when ResizeToFit is on, else at 96
// pixels per inch, on a grey desk; only the desk while it does not run.
class DisplayViewer final
    : public DispatchObject<DisplayViewer, ISupportErrorInfo, IConnectionPointContainer, IControlView> {
public:
  static constexpr IID DispatchIid = IID_IDisplayViewer;
  static std::span<const DispatchMember<DisplayViewer>> DispatchMembers();

  DisplayViewer();
  ~DisplayViewer();

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  HRESULT Draw(uint32_t* pixels, int32_t width, int32_t height, int32_t stride) override;

private:
  HRESULT GetRunning(DispatchCall& call);
  HRESULT Start(DispatchCall& call);
  HRESULT Stop(DispatchCall& call);
  HRESULT AccessReport(DispatchCall& call);
  template <bool DisplayViewer::*Field>
  HRESULT Flag(DispatchCall& call) {
    if (call.IsPut())
      this->*Field = call.BoolArg(call.ArgCount() - 1);
    else
      call.SetResultBool(this->*Field);
    return S_OK;
  }

  bool running_ = false;
  bool gridCanShrink_ = false;
  bool resizeToFit_ = false;
  ComPtr<IDispatch> report_;
  ConnectionPoint events_;
};
