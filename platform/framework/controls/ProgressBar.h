#pragma once
#include "platform/framework/controls/Control.h"

struct ProgressState {
  using CopiedOnly = void;
  int32_t minimum = 0;
  int32_t maximum = 100;
  int32_t position = 0;
};

// A progress bar. Its range is 0 to 100 until set; the bounds are kept within 0 to 32767 (the
// control's 16-bit range) instead of wrapping, and the position within the range.
class ProgressBar : public ObjectClass<ProgressBar, Control> {
public:
  static constexpr std::u16string_view ClassName = u"ProgressBar";
  static auto Members() { return MemberList(Field(&ProgressBar::stored_)); }
  static constexpr int32_t RangeLimit = 32767;

  void SetRange(int32_t minimum, int32_t maximum);
  int32_t Minimum() const { return KindState(stored_).minimum; }
  int32_t Maximum() const { return KindState(stored_).maximum; }
  void SetPosition(int32_t position);
  int32_t Position() const { return KindState(stored_).position; }

protected:
  std::any InitialState() const override { return stored_; }

private:
  ProgressState stored_;
};
