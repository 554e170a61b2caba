#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

struct IVGApplication;

// The plug-in's face to the host, in its fixed 11-slot order: IUnknown (3), IDispatch (4), then
// load, session start, session stop and unload. The host also subscribes it as its application
// event sink, so commands arrive through Invoke.
struct IVGAppPlugin : IDispatch {
  static constexpr IID Iid = IID_IVGAppPlugin;
  virtual HRESULT OnLoad(IVGApplication* application) = 0;
  virtual HRESULT StartSession() = 0;
  virtual HRESULT StopSession() = 0;
  virtual HRESULT OnUnload() = 0;
};

// The one export of a plug-in module: fills out with the plug-in's interface (one reference).
using AttachPluginFunction = uint32_t (*)(IVGAppPlugin** out);
inline constexpr const char* AttachPluginSymbol = "AttachPlugin";

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IVGAppPlugin> {
  static constexpr const IID& value = IVGAppPlugin::Iid;
};
