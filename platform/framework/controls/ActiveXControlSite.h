#pragma once
#include <memory>
#include <optional>
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/controls/Control.h"

struct ActiveXSettings {
  using CopiedOnly = void;
  WideText classIdText;               // "{...}" is read as a class id, any other text as a ProgID
  std::optional<IID> eventInterface;  // the control's event interface the site connects to
};

struct ActiveXSiteState;

// The container of one ActiveX control. When its site window is created (with the window
// framework's activation context in force) it creates the control from the class-id text or
// ProgID, keeps its IUnknown, and hands every event of the control, as a dispatch id with its
// arguments in declared order, to ControlEvent. A control that cannot be created leaves the site
// empty; nothing is reported.
class ActiveXControlSite : public ObjectClass<ActiveXControlSite, Control> {
public:
  static constexpr std::u16string_view ClassName = u"ActiveXControlSite";
  static auto Members() { return MemberList(Field(&ActiveXControlSite::settings_)); }

  ~ActiveXControlSite() override;

  void SetClassIdText(std::u16string_view text) { settings_.classIdText = WideText(text); }
  const WideText& ClassIdText() const { return settings_.classIdText; }
  void SetEventInterface(const IID& iid) { settings_.eventInterface = iid; }

  // The hosted control (no reference added); null when none was created.
  IUnknown* ControlUnknown() const;
  // The result of the last creation of the control (S_OK, or why it failed).
  HRESULT CreationResult() const;

  // The hosted control's look at the size of its site window, for a control that draws itself
  // (IControlView); empty when there is no such control or it does not draw.
  Bitmap ControlPicture() const;
  static Bitmap ControlPicture(const Window& siteWindow);

  // Dispatch id, the arguments in declared order and their number.
  EventBinding<DISPID, const VARIANT*, uint32_t> ControlEvent;
  // Where the control's events come in (the site's event sink calls it).
  void DeliverControlEvent(DISPID id, const VARIANT* args, uint32_t count);

  void OnWindowDestroyed(Window& window) override;

protected:
  void AfterCreate() override;

private:
  ActiveXSiteState* SiteState() const;

  ActiveXSettings settings_;
};
