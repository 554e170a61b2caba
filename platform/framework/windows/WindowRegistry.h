#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include "platform/com/ActivationContext.h"
#include "platform/framework/windows/Window.h"

// Every window of the process, by handle: parent and owner links, the stacking order of
// top-level windows and of each parent's children, the active and the focused window.
// Windows are made and used on their own thread; the registry only guards its tables.
class WindowRegistry {
public:
  static WindowRegistry& Instance();

  // Registers a window made from `init` (handle, thread and links filled in) at the top of its
  // siblings' stacking for a top-level window, below the earlier children for a child.
  std::shared_ptr<Window> Add(Window init);
  // Destroys the window, its children and the windows it owns; each object is told afterwards.
  void Destroy(WindowHandle handle);
  std::shared_ptr<Window> Find(WindowHandle handle) const;
  size_t Count() const;

  // Top-level windows, the one on top first.
  std::vector<std::shared_ptr<Window>> TopLevelWindows() const;
  std::vector<std::shared_ptr<Window>> Children(WindowHandle parent) const;
  void BringToTop(WindowHandle handle);

  WindowHandle ActiveWindow() const;
  // Makes a top-level window the active one; its first activation is posted to its object.
  void Activate(WindowHandle handle);
  WindowHandle FocusWindow() const;
  void SetFocus(WindowHandle handle);

  // The activation context put in force around window creation (the plug-in's manifest), so that
  // components created while a window is made resolve through it. Null: none.
  void SetCreationContext(ActivationContext::Pointer context);
  ActivationContext::Pointer CreationContext() const;

private:
  WindowRegistry() = default;
  void Unlink(const Window& window);
  void CollectDestroyOrder(WindowHandle handle, std::vector<std::shared_ptr<Window>>& out) const;

  mutable std::recursive_mutex mutex_;
  std::map<WindowHandle, std::shared_ptr<Window>> windows_;
  std::vector<WindowHandle> topLevel_;  // the one on top first
  WindowHandle nextHandle_ = 0x10000;
  WindowHandle active_ = 0;
  WindowHandle focus_ = 0;
  ActivationContext::Pointer creationContext_;
};

// Queries and changes by handle; a handle of no window gives 0, empty or false.
bool IsWindow(WindowHandle handle);
uint32_t GetWindowStyle(WindowHandle handle);
void SetWindowStyle(WindowHandle handle, uint32_t style);
uint32_t GetWindowExStyle(WindowHandle handle);
void SetWindowExStyle(WindowHandle handle, uint32_t exStyle);
WindowHandle GetWindowOwner(WindowHandle handle);
WindowHandle GetWindowParent(WindowHandle handle);
WideText GetWindowText(WindowHandle handle);
WindowRect GetWindowRect(WindowHandle handle);
// Visible: the window and every ancestor have WS_VISIBLE. Enabled: the window and its ancestors.
bool IsWindowVisible(WindowHandle handle);
bool IsWindowEnabled(WindowHandle handle);
void EnableWindow(WindowHandle handle, bool enable);
void ShowWindow(WindowHandle handle, bool show);
