/*
 * Gives forms and controls one access path to their properties: each call asks LiveWindow and then
 * uses either the window record or the stored settings. RegisterWindow merges the settings into a
 * new record and keeps it twice, in own_ for the object that made it and in link_ for sharing with
 * copies. A destroyed record may stay in link_, but LiveWindow then returns null and access falls
 * back to the settings. Property values set on a live window are not written back to the settings;
 * the listener flag is the exception and goes to both.
 */
#include "platform/framework/windows/WindowBase.h"
#include <array>
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/WindowRegistry.h"

namespace {

// The framework's own kinds; a window's class is the first of them on its object's class chain.
constexpr std::array<std::u16string_view, 15> FrameworkKinds = {
    u"FormWindow", u"PushButton", u"RadioButton", u"CheckBox", u"GroupBox", u"Label", u"EditBox", u"ComboBox",
    u"Painter", u"PictureBox", u"ProgressBar", u"SliderBar", u"GridControl", u"ActiveXControlSite", u"Control"};

// The outer loop climbs from the object's own class to its bases, so the nearest framework kind
// wins whatever its place in the array. A MainWindow derived from FormWindow yields "FormWindow";
// a chain with no listed kind yields the class's own name.
std::u16string_view FrameworkKindOf(const ClassInfo& info) {
  for (const ClassInfo* c = &info; c; c = c->base)
    for (std::u16string_view kind : FrameworkKinds)
      if (c->name == kind) return kind;
  return info.name;
}

}  // namespace

// own_ is left out on purpose: the copy reaches the same window through link_, but its destructor
// finds own_ empty and leaves the window alone.
WindowBase::WindowBase(const WindowBase& other)
    : ObjectClass<WindowBase>(other), name(other.name), manualHandle_(other.manualHandle_),
      settings_(other.settings_), link_(other.link_) {}

WindowBase::~WindowBase() { DestroyOwnWindow(); }

void WindowBase::DestroyOwnWindow() {
  if (!own_) return;
  // Moving own_ out first makes a repeated call return early, while the local pointer keeps the
  // record alive through Destroy.
  std::shared_ptr<Window> own = std::move(own_);
  own->object = nullptr;  // this object is going: nothing may call back into it
  if (!own->destroyed) WindowRegistry::Instance().Destroy(own->handle);
}

// The raw pointer stays valid only while some shared_ptr holds the record, so callers use it at
// once and do not store it.
Window* WindowBase::LiveWindow() const {
  Window* window = link_.window.get();
  return window && !window->destroyed ? window : nullptr;
}

WindowHandle WindowBase::Handle() const {
  if (Window* window = LiveWindow()) return window->handle;
  return manualHandle_;
}

std::shared_ptr<Window> WindowBase::RegisterWindow(Window init, uint32_t kindStyle) {
  // Visible and enabled are stored as flags but live on as style bits, the second one inverted. A
  // visible but disabled control gets kindStyle and addedStyle plus WS_VISIBLE and WS_DISABLED.
  init.style = kindStyle | settings_.addedStyle | (settings_.visible ? WS_VISIBLE : 0) |
               (settings_.enabled ? 0 : WS_DISABLED);
  init.text = settings_.text;
  init.fontText = settings_.fontText;
  init.textColor = settings_.textColor;
  init.backColor = settings_.backColor;
  // A raw back pointer: it holds good because DestroyOwnWindow clears it before this object goes.
  init.object = this;
  init.deliversEvents = settings_.listening;
  if (init.className.empty()) init.className = WideText(FrameworkKindOf(GetClassInfo()));
  init.typeName = WideText(GetClassInfo().name);
  own_ = WindowRegistry::Instance().Add(std::move(init));
  link_.window = own_;
  return own_;
}

// Reached from WindowRegistry::Destroy, also when the window falls with its parent or owner. The
// identity check keeps own_ if it already holds another window.
void WindowBase::OnWindowDestroyed(Window& window) {
  if (own_.get() == &window) own_.reset();
}

bool WindowBase::DeliversEvents() const {
  Window* window = LiveWindow();
  return window ? window->deliversEvents : settings_.listening;
}

void WindowBase::SetText(std::u16string_view text) {
  if (Window* window = LiveWindow()) window->text = WideText(text);
  else settings_.text = WideText(text);
}
WideText WindowBase::Text() const {
  Window* window = LiveWindow();
  return window ? window->text : settings_.text;
}

void WindowBase::SetFontText(std::u16string_view fontText) {
  if (Window* window = LiveWindow()) window->fontText = WideText(fontText);
  else settings_.fontText = WideText(fontText);
}
WideText WindowBase::FontText() const {
  Window* window = LiveWindow();
  return window ? window->fontText : settings_.fontText;
}
FontSpec WindowBase::Font() const { return ParseFontText(FontText()); }

void WindowBase::SetTextColor(COLORREF color) {
  if (Window* window = LiveWindow()) window->textColor = color;
  else settings_.textColor = color;
}
COLORREF WindowBase::TextColor() const {
  Window* window = LiveWindow();
  return window ? window->textColor : settings_.textColor;
}

void WindowBase::SetBackColor(COLORREF color) {
  if (Window* window = LiveWindow()) window->backColor = color;
  else settings_.backColor = color;
}
COLORREF WindowBase::BackColor() const {
  Window* window = LiveWindow();
  return window ? window->backColor : settings_.backColor;
}

void WindowBase::SetRect(const WindowRect& rect) {
  if (Window* window = LiveWindow()) window->rect = rect;
  else settings_.rect = rect;
}
WindowRect WindowBase::Rect() const {
  Window* window = LiveWindow();
  return window ? window->rect : settings_.rect;
}

void WindowBase::SetVisible(bool visible) {
  if (Window* window = LiveWindow()) ShowWindow(window->handle, visible);
  else settings_.visible = visible;
}
// Reads this window's own bit only; IsWindowVisible also takes the parents into account.
bool WindowBase::IsVisible() const {
  Window* window = LiveWindow();
  return window ? window->IsVisible() : settings_.visible;
}

void WindowBase::SetEnabled(bool enabled) {
  if (Window* window = LiveWindow()) EnableWindow(window->handle, enabled);
  else settings_.enabled = enabled;
}
bool WindowBase::IsEnabled() const {
  Window* window = LiveWindow();
  return window ? window->IsEnabled() : settings_.enabled;
}

void WindowBase::AddStyle(uint32_t bits) {
  if (Window* window = LiveWindow()) window->style |= bits;
  else settings_.addedStyle |= bits;
}
// Before creation this can only take back bits given to AddStyle, since the kind's own bits first
// arrive as kindStyle in RegisterWindow. For the same reason Style() then shows the added bits
// alone.
void WindowBase::RemoveStyle(uint32_t bits) {
  if (Window* window = LiveWindow()) window->style &= ~bits;
  else settings_.addedStyle &= ~bits;
}
uint32_t WindowBase::Style() const {
  Window* window = LiveWindow();
  return window ? window->style : settings_.addedStyle;
}

void WindowBase::AttachListener() {
  settings_.listening = true;
  if (Window* window = LiveWindow()) window->deliversEvents = true;
}
void WindowBase::DetachListener() {
  settings_.listening = false;
  if (Window* window = LiveWindow()) window->deliversEvents = false;
}
bool WindowBase::IsListening() const { return DeliversEvents(); }

void PostCloseRequest(WindowHandle handle) {
  MessageLoop::Post(handle, [handle] {
    // The handle is looked up again when the message runs, because the window may be gone by then
    // or its object may have let go of it.
    if (auto window = WindowRegistry::Instance().Find(handle); window && window->object)
      window->object->OnCloseRequest();
  });
}
