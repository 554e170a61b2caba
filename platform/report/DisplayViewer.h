#pragma once
#include <span>
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/ReportIds.h"

// The display viewer control: it shows a report while it runs. It keeps its settings and its
// report; it does not draw into its site.
class DisplayViewer final : public DispatchObject<DisplayViewer, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IDisplayViewer;
  static std::span<const DispatchMember<DisplayViewer>> DispatchMembers();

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
};
