#pragma once
#include <any>
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/windows/WindowBase.h"

// A child window of a form (or of another control, such as a group box). Its kind keeps its own
// settings in a state that the window takes over at creation.
class Control : public ObjectClass<Control, WindowBase> {
public:
  static constexpr std::u16string_view ClassName = u"Control";
  static auto Members() { return MemberList(Field(&Control::id_, fields::CopyOnly)); }

  // Creates the window in `parent` at `rect` (pixels, relative to the parent's client area)
  // with its identifier; the stored settings apply. False when the parent has no window.
  bool Create(const WindowBase& parent, const WindowRect& rect, int32_t id);
  // Destroys the window (also when this handle is a copy).
  void Destroy();
  int32_t Id() const { return id_; }
  WindowHandle ParentHandle() const;

  EventBinding<> ClickEvent;
  // Pointer position in the control's client area and key flags.
  EventBinding<int32_t, int32_t, uint32_t> LeftButtonDownEvent;

  void HandleInput(const UserInput& input) override;

protected:
  // The kind's own style bits and the state its window starts with (a copy of the stored one).
  virtual uint32_t KindStyle() const { return 0; }
  virtual std::any InitialState() const { return {}; }
  // Runs once the window exists (a painter's canvas, an ActiveX control).
  virtual void AfterCreate() {}
  void FireClick();

private:
  int32_t id_ = 0;
};
