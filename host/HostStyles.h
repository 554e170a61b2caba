/*
 * Thin typed wrappers over the host's style and option interfaces: each method forwards to one
 * interface member through the base class's Call or Fetch. The methods are const because they
 * change the host's object, not the wrapper.
 */
#pragma once
#include "host/HostObject.h"
#include "platform/vgcore/VGCore.h"

// Colours, fills, outlines and the option objects that saves and imports take.

class HostColor : public HostObject<IVGColor> {
public:
  using HostObject::HostObject;
};

class HostFill : public HostObject<IVGFill> {
public:
  using HostObject::HostObject;
};

class HostFillStyle : public HostObject<IVGFillStyle> {
public:
  using HostObject::HostObject;
  HostFill GetFill() const { return Fetch<HostFill>(&IVGFillStyle::get_Fill); }
  // Hands over the colour's interface pointer, so the colour must wrap an object the host accepts
  // here.
  void SetColor(const HostColor& color) const { Call(&IVGFillStyle::SetColor, color.Get()); }
};

class HostOutlineStyle : public HostObject<IVGOutlineStyle> {
public:
  using HostObject::HostObject;
  void SetNone() const { Call(&IVGOutlineStyle::SetNone); }
};

class HostSaveOptions : public HostObject<IVGSaveOptions> {
public:
  using HostObject::HostObject;
  void SetFilter(int32_t filter) const { Call(&IVGSaveOptions::put_Filter, filter); }
  void SetMode(int32_t mode) const { Call(&IVGSaveOptions::put_Mode, mode); }
  void SetFlag(int32_t flags) const { Call(&IVGSaveOptions::put_Flags, flags); }
};

class HostImportOptions : public HostObject<IVGImportOptions> {
public:
  using HostObject::HostObject;
};
