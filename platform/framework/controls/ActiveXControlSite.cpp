/*
 * Hosts a COM control in a site window and passes its events on. AfterCreate puts an
 * ActiveXSiteState into the window's state, creates the control and, when an event interface is
 * set, advises a sink on it. A call from the control then runs through the sink's Invoke and
 * DeliverControlEvent to ControlEvent. Since the state lives in the window, the accessors look it
 * up on each call and give an empty answer without one. Disconnect takes it all down, from the
 * window's destruction or the destructor.
 */
#include "platform/framework/controls/ActiveXControlSite.h"
#include <atomic>
#include <vector>
#include "platform/com/Activation.h"
#include "platform/com/ConnectionPointInterfaces.h"
#include "platform/com/ControlView.h"

namespace {

// The site's event sink: a dispatch object that turns each call into a control event.
class ControlEventSink final : public IDispatch {
public:
  explicit ControlEventSink(ActiveXControlSite* site) : site_(site) {}
  void Detach() { site_ = nullptr; }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // A connection point may ask for the event interface itself during Advise, so that id gets the
    // same IDispatch pointer.
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != eventIid_) return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 uint32_t*) override {
    if (result) VariantInit(result);
    // After Detach the control may still hold a reference; its late calls succeed and do nothing.
    if (!site_) return S_OK;
    // A call that counts arguments without handing them over cannot be read: it is dropped.
    if (params && params->cArgs > 0 && !params->rgvarg) return S_OK;
    // Dispatch calls carry their arguments last to first; the event gets them in declared order.
    std::vector<VARIANT> args;
    // With three arguments this pushes rgvarg[2], [1], [0]. The vector ends with this call, so a
    // handler must not keep the pointer it gets.
    if (params)
      for (uint32_t i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1]);
    site_->DeliverControlEvent(id, args.data(), static_cast<uint32_t>(args.size()));
    return S_OK;
  }
  IID eventIid_ = IID_IDispatch;

private:
  ActiveXControlSite* site_;
  // Starts at 1 for the creator's reference, which ActiveXSiteState::Disconnect gives back.
  std::atomic<uint32_t> refs_{1};
};

}  // namespace

struct ActiveXSiteState {
  ComPtr<IUnknown> control;
  HRESULT result = S_FALSE;
  ComPtr<IConnectionPoint> point;
  uint32_t cookie = 0;
  ControlEventSink* sink = nullptr;

  // Unadvises while the control is still held, then cuts the sink's site pointer before releasing
  // it, because the control may keep the sink alive longer. Each member is cleared, so a second
  // call finds nothing to do.
  void Disconnect() {
    if (point && cookie) point->Unadvise(cookie);
    point.Reset();
    cookie = 0;
    if (sink) {
      sink->Detach();
      sink->Release();
      sink = nullptr;
    }
    control.Reset();
  }
};

// Only the object that made the site window takes its control down; a copy leaves it running.
ActiveXControlSite::~ActiveXControlSite() {
  Window* window = LiveWindow();
  if (!window || window->object != this) return;
  if (ActiveXSiteState* state = SiteState()) state->Disconnect();
}

ActiveXSiteState* ActiveXControlSite::SiteState() const {
  Window* window = LiveWindow();
  if (!window) return nullptr;
  auto* shared = std::any_cast<std::shared_ptr<ActiveXSiteState>>(&window->state);
  return shared ? shared->get() : nullptr;
}

IUnknown* ActiveXControlSite::ControlUnknown() const {
  ActiveXSiteState* state = SiteState();
  return state ? state->control.Get() : nullptr;
}

HRESULT ActiveXControlSite::CreationResult() const {
  ActiveXSiteState* state = SiteState();
  // S_FALSE also stands for no attempt: no window, or an empty class-id text.
  return state ? state->result : S_FALSE;
}

Bitmap ActiveXControlSite::ControlPicture() const {
  Window* window = LiveWindow();
  return window ? ControlPicture(*window) : Bitmap();
}

Bitmap ActiveXControlSite::ControlPicture(const Window& siteWindow) {
  auto* shared = std::any_cast<std::shared_ptr<ActiveXSiteState>>(&siteWindow.state);
  if (!shared || !(*shared)->control || siteWindow.rect.width <= 0 || siteWindow.rect.height <= 0) return {};
  ComPtr<IControlView> view;
  if (Failed((*shared)->control->QueryInterface(IID_IControlView, reinterpret_cast<void**>(view.GetAddressOf()))))
    return {};
  Bitmap picture(siteWindow.rect.width, siteWindow.rect.height);
  if (Failed(view->Draw(picture.Row(0), picture.Width(), picture.Height(), picture.Width()))) return {};
  return picture;
}

void ActiveXControlSite::AfterCreate() {
  Window* window = LiveWindow();
  auto state = std::make_shared<ActiveXSiteState>();
  // Stored before creation, so CreationResult can report a failure too.
  window->state = state;
  if (settings_.classIdText.empty()) return;
  state->result = CreateInstanceFromText(settings_.classIdText, IID_IUnknown,
                                         reinterpret_cast<void**>(state->control.GetAddressOf()));
  if (Failed(state->result) || !settings_.eventInterface) return;
  ComPtr<IConnectionPointContainer> container;
  if (Failed(state->control->QueryInterface(IID_IConnectionPointContainer,
                                            reinterpret_cast<void**>(container.GetAddressOf()))))
    return;
  // Failing to connect leaves the control hosted without events; result speaks of the creation
  // alone.
  if (Failed(container->FindConnectionPoint(*settings_.eventInterface, state->point.GetAddressOf()))) return;
  state->sink = new ControlEventSink(this);
  // Set before Advise, which may query the sink for this id.
  state->sink->eventIid_ = *settings_.eventInterface;
  // A zero cookie tells Disconnect that there is nothing to unadvise.
  if (Failed(state->point->Advise(state->sink, &state->cookie))) state->cookie = 0;
}

void ActiveXControlSite::DeliverControlEvent(DISPID id, const VARIANT* args, uint32_t count) {
  if (DeliversEvents()) ControlEvent.Fire(this, id, args, count);
}

void ActiveXControlSite::OnWindowDestroyed(Window& window) {
  // The control goes with its site window.
  if (auto* shared = std::any_cast<std::shared_ptr<ActiveXSiteState>>(&window.state)) (*shared)->Disconnect();
  Control::OnWindowDestroyed(window);
}
