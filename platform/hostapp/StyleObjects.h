/*
 * Declares the small style and option objects that the host hands out or accepts through the
 * automation interfaces. Each one derives from HostObject with its own type and its interface, and
 * passes the shared HostState up to that base. Their data is held by value in public fields, so
 * the interface methods and the host's own code work on the same fields.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

// CMYK 0..100 to 0x00BBGGRR, the naive conversion without a colour profile.
COLORREF ColorFromCmyk(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black);

class ColorObject : public HostObject<ColorObject, IVGColor> {
public:
  // In rgb(rgb) the outer name is the member and the inner one the parameter; the other
  // constructors here follow the same pattern.
  ColorObject(std::shared_ptr<HostState> state, COLORREF rgb) : HostObject(std::move(state)), rgb(rgb) {}
  HRESULT get_RgbValue(int32_t* colorref) override;
  COLORREF rgb;
};

class FillObject : public HostObject<FillObject, IVGFill> {
public:
  FillObject(std::shared_ptr<HostState> state, FillSpec fill) : HostObject(std::move(state)), fill(fill) {}
  HRESULT get_RgbValue(int32_t* colorref) override;
  FillSpec fill;
};

class FillStyleObject : public HostObject<FillStyleObject, IVGFillStyle> {
public:
  FillStyleObject(std::shared_ptr<HostState> state, WideText name)
      : HostObject(std::move(state)), name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Fill(IVGFill** fill) override;
  HRESULT SetColor(IVGColor* color) override;
  WideText name;
  // SetColor replaces this as a whole, and get_Fill hands out a copy of it.
  FillSpec fill;
};

class OutlineStyleObject : public HostObject<OutlineStyleObject, IVGOutlineStyle> {
public:
  OutlineStyleObject(std::shared_ptr<HostState> state, WideText name)
      : HostObject(std::move(state)), name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override;
  HRESULT SetNone() override;
  HRESULT put_Width(double points) override;
  WideText name;
  OutlineSpec outline;
};

class SaveOptionsObject : public HostObject<SaveOptionsObject, IVGSaveOptions> {
public:
  using HostObject::HostObject;
  HRESULT put_Filter(int32_t filter) override;
  HRESULT get_Filter(int32_t* filter) override;
  HRESULT put_Mode(int32_t mode) override;
  HRESULT get_Mode(int32_t* mode) override;
  HRESULT put_Flags(int32_t flags) override;
  HRESULT get_Flags(int32_t* flags) override;
  // These defaults hold until the plug-in sets something else; the setters store any number
  // without checking it.
  int32_t filter = VgFilterNative;
  int32_t mode = VgSaveDocument;
  int32_t flags = 0;
};

// Has no options of its own: it only gives the interface an object to stand on.
class ImportOptionsObject : public HostObject<ImportOptionsObject, IVGImportOptions> {
public:
  using HostObject::HostObject;
};

}  // namespace hostapp
