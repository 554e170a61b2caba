#pragma once
#include <memory>
#include "platform/framework/core/CopiedOnlyField.h"
#include "platform/framework/text/FontText.h"
#include "platform/framework/windows/UserInput.h"
#include "platform/framework/windows/Window.h"

// Settings common to forms and controls, kept by the handle until its window exists.
struct WindowSettings {
  using CopiedOnly = void;
  WideText text;
  WideText fontText;
  COLORREF textColor = SystemColor;
  COLORREF backColor = SystemColor;
  WindowRect rect;
  uint32_t addedStyle = 0;
  bool visible = true;
  bool enabled = true;
  bool listening = false;
};

// The shared link of handle copies to one window.
struct WindowLink {
  using CopiedOnly = void;
  std::shared_ptr<Window> window;
};

// The common part of forms and controls: a handle onto a registry window. Settings made while
// there is no window are stored and applied when it is created; afterwards they go to the window.
// Copies share the window; the object that created it destroys it with itself.
class WindowBase : public ObjectClass<WindowBase> {
public:
  static constexpr std::u16string_view ClassName = u"WindowBase";
  static auto Members() {
    return MemberList(ByIdentity(), Field(&WindowBase::name), Field(&WindowBase::settings_),
                      Field(&WindowBase::link_));
  }

  WindowBase() = default;
  WindowBase(const WindowBase& other);
  WindowBase& operator=(const WindowBase&) = delete;
  ~WindowBase() override;

  // The window's handle, 0 when it has none (a form's handle may also be set by hand).
  WindowHandle Handle() const;
  bool HasWindow() const { return LiveWindow() != nullptr; }
  Window* LiveWindow() const;

  void SetText(std::u16string_view text);
  WideText Text() const;
  void SetFontText(std::u16string_view fontText);
  WideText FontText() const;
  FontSpec Font() const;
  void SetTextColor(COLORREF color);
  COLORREF TextColor() const;
  void SetBackColor(COLORREF color);
  COLORREF BackColor() const;
  void SetRect(const WindowRect& rect);
  WindowRect Rect() const;
  void SetVisible(bool visible);
  bool IsVisible() const;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetEnabled(bool enabled);
  bool IsEnabled() const;
  // Style bits the caller adds to the kind's own at creation, or changes on the window.
  void AddStyle(uint32_t bits);
  void RemoveStyle(uint32_t bits);
  uint32_t Style() const;

  // The listener attachment: from now on the bound events of this form or control are delivered.
  void AttachListener();
  void DetachListener();
  bool IsListening() const;

  // Calls from the registry and the message loop.
  virtual void OnWindowDestroyed(Window& window);
  virtual void OnFirstActivation() {}
  virtual void HandleInput(const UserInput&) {}
  // Whether a user could make this input at all (a list offers only the items it has).
  virtual bool CanTake(const UserInput&) const { return true; }
  virtual void OnCloseRequest() {}

  WideText name;  // the object's name text, the part of a window that the streams carry

protected:
  // Registers a window made by this object from `init` and the stored settings.
  std::shared_ptr<Window> RegisterWindow(Window init, uint32_t kindStyle);
  void DestroyOwnWindow();
  bool DeliversEvents() const;
  // The kind's state: the window's while it exists, else the stored one.
  template <typename S>
  S& KindState(S& stored) {
    Window* window = LiveWindow();
    return window && window->state.has_value() ? std::any_cast<S&>(window->state) : stored;
  }
  template <typename S>
  const S& KindState(const S& stored) const {
    const Window* window = LiveWindow();
    return window && window->state.has_value() ? std::any_cast<const S&>(window->state) : stored;
  }

  WindowHandle manualHandle_ = 0;

private:
  WindowSettings settings_;
  WindowLink link_;
  std::shared_ptr<Window> own_;  // the window this object made, destroyed with it
};

// Posts the close request to a window: a modal window's show ends, another window is destroyed.
void PostCloseRequest(WindowHandle handle);
