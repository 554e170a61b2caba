/*
 * Holds a slider's settings in one state struct that the accessors reach through
 * KindState(stored_). Position changes from code and from the user both pass through SetPosition,
 * which clamps them; HandleInput adds the event for the user's moves.
 */
#pragma once
#include "platform/framework/controls/Control.h"

// Being CopiedOnly, these settings travel with a copy of the slider but do not count in
// comparisons and are not saved.
struct SliderState {
  using CopiedOnly = void;
  int32_t minimum = 0;
  int32_t maximum = 100;
  // SetRange and SetPosition keep this between minimum and maximum, both included.
  int32_t position = 0;
  int32_t tickFrequency = 1;
  bool ticksBelow = true;
  bool showSelection = false;
  // Both ends are stored as given, independent of the position.
  int32_t selectionStart = 0;
  int32_t selectionEnd = 0;
  WideText tooltip;
};

// A slider (track bar). The position stays within the range; the user's move fires MovedEvent.
class SliderBar : public ObjectClass<SliderBar, Control> {
public:
  static constexpr std::u16string_view ClassName = u"SliderBar";
  static auto Members() { return MemberList(Field(&SliderBar::stored_)); }

  void SetRange(int32_t minimum, int32_t maximum);
  int32_t Minimum() const { return KindState(stored_).minimum; }
  int32_t Maximum() const { return KindState(stored_).maximum; }
  void SetPosition(int32_t position);
  int32_t Position() const { return KindState(stored_).position; }
  void SetTickFrequency(int32_t every) { KindState(stored_).tickFrequency = every; }
  int32_t TickFrequency() const { return KindState(stored_).tickFrequency; }
  void SetTicksBelow(bool on) { KindState(stored_).ticksBelow = on; }
  void SetSelection(bool show, int32_t start, int32_t end);
  int32_t SelectionStart() const { return KindState(stored_).selectionStart; }
  int32_t SelectionEnd() const { return KindState(stored_).selectionEnd; }
  void SetTooltip(std::u16string_view text) { KindState(stored_).tooltip = WideText(text); }
  WideText Tooltip() const { return KindState(stored_).tooltip; }

  // HandleInput fires this; SetPosition and SetRange do not, so a move made from code raises no
  // event.
  EventBinding<int32_t> MovedEvent;  // the new position

  void HandleInput(const UserInput& input) override;

protected:
  std::any InitialState() const override { return stored_; }

private:
  SliderState stored_;
};
