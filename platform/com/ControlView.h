#pragma once
#include <cstdint>
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// What a control that draws itself offers its container: its current look, painted into a
// picture of the size the container gives. The picture is 32-bit ARGB (0xAARRGGBB, not
// premultiplied), rows top-down, `stride` pixels from one row to the next.
struct IControlView : IUnknown {
  virtual HRESULT Draw(uint32_t* pixels, int32_t width, int32_t height, int32_t stride) = 0;
};

inline constexpr IID IID_IControlView = MakeGuid(0x7A3C5E10, 0x2B4D, 0x4C6E, 0x9F10, 0x3A5B7C9D1E2F);

template <>
struct InterfaceId<IControlView> {
  static constexpr const IID& value = IID_IControlView;
};
