/*
 * Holds the process's windows by handle, with the front-to-back order of top-level windows and the
 * active and focused handles. Add links a new record under its parent or into the top-level list;
 * Destroy collects a window with its dependents, unlinks them under the lock and then notifies
 * their objects. Lookups return shared pointers, so a record outlives its removal for as long as
 * someone holds it. The free functions at the end work by handle and give a neutral result for an
 * unknown one.
 */
#include "platform/framework/windows/WindowRegistry.h"
#include <algorithm>
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/WindowBase.h"

WindowRegistry& WindowRegistry::Instance() {
  static WindowRegistry* registry = new WindowRegistry();  // lives to the very end of the process
  return *registry;
}

std::shared_ptr<Window> WindowRegistry::Add(Window init) {
  std::lock_guard lock(mutex_);
  auto window = std::make_shared<Window>(std::move(init));
  // The counter moves on by 4 per window and does not step back on destruction, so a message
  // posted to a destroyed window does not reach the window created next.
  window->handle = nextHandle_;
  nextHandle_ += 4;
  window->thread = std::this_thread::get_id();
  window->destroyed = false;
  windows_[window->handle] = window;
  // A parent handle that is not registered is treated like none: the window becomes top-level and
  // its parent is cleared to 0. Children are appended, whereas top-level windows enter at the
  // front.
  if (auto parent = windows_.find(window->parent); window->parent && parent != windows_.end()) {
    parent->second->children.push_back(window->handle);
  } else {
    window->parent = 0;
    topLevel_.insert(topLevel_.begin(), window->handle);
  }
  return window;
}

// Appends the window, then the top-level windows it owns, then its children, each with its own
// dependents. If form A has label L and owns dialog D with button B, the order is A, D, B, L. The
// caller must hold the mutex.
void WindowRegistry::CollectDestroyOrder(WindowHandle handle, std::vector<std::shared_ptr<Window>>& out) const {
  auto found = windows_.find(handle);
  if (found == windows_.end()) return;
  // Stops the recursion should owner links form a loop, and keeps a window from being listed
  // twice.
  if (std::find(out.begin(), out.end(), found->second) != out.end()) return;
  out.push_back(found->second);
  // A record does not list the windows it owns, so they are found by scanning the whole map.
  for (const auto& [other, window] : windows_)
    if (window->owner == handle && window->parent == 0) CollectDestroyOrder(other, out);
  for (WindowHandle child : found->second->children) CollectDestroyOrder(child, out);
}

// Needs the mutex held by the caller. When a whole tree goes, parents are unlinked before their
// children, so the parent lookup fails for those children and the destroyed parent's record keeps
// its child list.
void WindowRegistry::Unlink(const Window& window) {
  auto drop = [&](std::vector<WindowHandle>& list) { std::erase(list, window.handle); };
  if (auto parent = windows_.find(window.parent); parent != windows_.end()) drop(parent->second->children);
  drop(topLevel_);
  windows_.erase(window.handle);
  // No successor is chosen: both handles stay 0 until Activate or SetFocus sets them again.
  if (active_ == window.handle) active_ = 0;
  if (focus_ == window.handle) focus_ = 0;
}

// An unknown handle yields an empty list and nothing happens. The list keeps the records alive
// during the callbacks, and each object pointer is read only at its turn: if one callback deletes
// another listed object, that object's destructor has already cleared the pointer and it is
// skipped.
void WindowRegistry::Destroy(WindowHandle handle) {
  std::vector<std::shared_ptr<Window>> doomed;
  {
    std::lock_guard lock(mutex_);
    CollectDestroyOrder(handle, doomed);
    for (const auto& window : doomed) {
      window->destroyed = true;
      Unlink(*window);
    }
  }
  // The objects hear of it once the registry no longer knows the windows.
  for (const auto& window : doomed)
    if (window->object) window->object->OnWindowDestroyed(*window);
}

std::shared_ptr<Window> WindowRegistry::Find(WindowHandle handle) const {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second;
}

size_t WindowRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return windows_.size();
}

std::vector<std::shared_ptr<Window>> WindowRegistry::TopLevelWindows() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> list;
  // at() relies on Unlink removing a handle from the order list and the map together; a leftover
  // handle would throw here.
  for (WindowHandle handle : topLevel_) list.push_back(windows_.at(handle));
  return list;
}

std::vector<std::shared_ptr<Window>> WindowRegistry::Children(WindowHandle parent) const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> list;
  if (auto found = windows_.find(parent); found != windows_.end())
    for (WindowHandle child : found->second->children) list.push_back(windows_.at(child));
  return list;
}

void WindowRegistry::BringToTop(WindowHandle handle) {
  std::lock_guard lock(mutex_);
  auto at = std::find(topLevel_.begin(), topLevel_.end(), handle);
  // Child windows and unknown handles are not in this list, so for them the order stays as it is.
  if (at == topLevel_.end()) return;
  topLevel_.erase(at);
  // A window that is not topmost goes below the topmost ones.
  auto first = topLevel_.begin();
  if (!(GetWindowExStyle(handle) & WS_EX_TOPMOST))
    while (first != topLevel_.end() && (windows_.at(*first)->exStyle & WS_EX_TOPMOST)) ++first;
  topLevel_.insert(first, handle);
}

WindowHandle WindowRegistry::ActiveWindow() const {
  std::lock_guard lock(mutex_);
  return active_;
}

void WindowRegistry::Activate(WindowHandle handle) {
  std::shared_ptr<Window> window = Find(handle);
  // Only top-level windows can become active; a child or unknown handle changes nothing.
  if (!window || window->parent) return;
  {
    std::lock_guard lock(mutex_);
    active_ = handle;
  }
  BringToTop(handle);
  if (window->activatedOnce) return;
  // Set before posting, so a further Activate does not queue a second first-activation call while
  // this one is still waiting.
  window->activatedOnce = true;
  MessageLoop::Post(handle, [handle] {
    if (auto target = WindowRegistry::Instance().Find(handle); target && target->object)
      target->object->OnFirstActivation();
  });
}

WindowHandle WindowRegistry::FocusWindow() const {
  std::lock_guard lock(mutex_);
  return focus_;
}

void WindowRegistry::SetFocus(WindowHandle handle) {
  std::lock_guard lock(mutex_);
  // Handle 0 clears the focus, while an unknown handle leaves the current focus in place.
  if (!handle || windows_.count(handle)) focus_ = handle;
}

void WindowRegistry::SetCreationContext(ActivationContext::Pointer context) {
  std::lock_guard lock(mutex_);
  creationContext_ = std::move(context);
}

ActivationContext::Pointer WindowRegistry::CreationContext() const {
  std::lock_guard lock(mutex_);
  return creationContext_;
}

bool IsWindow(WindowHandle handle) { return WindowRegistry::Instance().Find(handle) != nullptr; }

// The 0 for an unknown handle looks the same as a window without style bits; IsWindow tells the
// two apart.
uint32_t GetWindowStyle(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->style : 0;
}

// Replaces the whole style, WS_VISIBLE and WS_DISABLED included, so to change single bits start
// from GetWindowStyle.
void SetWindowStyle(WindowHandle handle, uint32_t style) {
  if (auto window = WindowRegistry::Instance().Find(handle)) window->style = style;
}

uint32_t GetWindowExStyle(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->exStyle : 0;
}

void SetWindowExStyle(WindowHandle handle, uint32_t exStyle) {
  if (auto window = WindowRegistry::Instance().Find(handle)) window->exStyle = exStyle;
}

WindowHandle GetWindowOwner(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->owner : 0;
}

WindowHandle GetWindowParent(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->parent : 0;
}

WideText GetWindowText(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->text : WideText();
}

WindowRect GetWindowRect(WindowHandle handle) {
  auto window = WindowRegistry::Instance().Find(handle);
  return window ? window->rect : WindowRect{};
}

// Climbs from the window to its top-level ancestor and needs WS_VISIBLE at each step, so a visible
// button on a hidden form gives false. Owners are not consulted, and an unknown handle gives
// false.
bool IsWindowVisible(WindowHandle handle) {
  for (auto window = WindowRegistry::Instance().Find(handle); window;
       window = WindowRegistry::Instance().Find(window->parent)) {
    if (!window->IsVisible()) return false;
    if (!window->parent) return true;
  }
  return false;
}

bool IsWindowEnabled(WindowHandle handle) {
  for (auto window = WindowRegistry::Instance().Find(handle); window;
       window = WindowRegistry::Instance().Find(window->parent)) {
    if (!window->IsEnabled()) return false;
    if (!window->parent) return true;
  }
  return false;
}

// Changes this window's bit alone. Children count as disabled meanwhile because IsWindowEnabled
// climbs the parents, and a child disabled on its own stays so when its form is enabled again.
void EnableWindow(WindowHandle handle, bool enable) {
  if (auto window = WindowRegistry::Instance().Find(handle))
    window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
}

// Flips only the visibility bit; activation, focus and window order stay as they are.
void ShowWindow(WindowHandle handle, bool show) {
  if (auto window = WindowRegistry::Instance().Find(handle))
    window->style = show ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
}
