#pragma once
#include <any>
#include <cstdint>
#include <thread>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/framework/windows/WindowStyles.h"

class WindowBase;

// One window of the registry: what the platform keeps for it while it exists. The framework
// object that made it (`object`) handles its messages; copies of that object share this record.
class Window {
public:
  WindowHandle handle = 0;
  WindowHandle parent = 0;  // a child's parent; 0 for a top-level window
  WindowHandle owner = 0;   // a top-level window's owner; 0 when it has none
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int32_t id = 0;
  WideText className;  // the framework kind ("PushButton"), also for classes derived from one
  WideText typeName;   // the object's own class ("MainWindow")
  WideText text;
  WideText fontText;
  COLORREF textColor = SystemColor;
  COLORREF backColor = SystemColor;
  WindowRect rect;
  std::vector<WindowHandle> children;  // in creation order; the first one lies on top
  WindowBase* object = nullptr;
  bool deliversEvents = false;  // the object's listener attachment
  bool activatedOnce = false;
  bool destroyed = false;
  std::thread::id thread;
  std::any state;  // what the control kind keeps in its window (an edit box's text, grid cells)

  bool HasStyle(uint32_t bits) const { return (style & bits) == bits; }
  bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
  bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
};
