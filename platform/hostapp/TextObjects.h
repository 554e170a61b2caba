#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

// The text of a text shape, and its whole story as a range.
class TextObject : public HostObject<TextObject, IVGText> {
public:
  TextObject(std::shared_ptr<HostState> state, ShapePtr shape)
      : HostObject(std::move(state)), shape_(std::move(shape)) {}
  HRESULT get_Range(IVGTextRange** range) override;

private:
  ShapePtr shape_;
};

class TextRangeObject : public HostObject<TextRangeObject, IVGTextRange> {
public:
  TextRangeObject(std::shared_ptr<HostState> state, ShapePtr shape)
      : HostObject(std::move(state)), shape_(std::move(shape)) {}
  HRESULT get_Text(BSTR* text) override;
  HRESULT put_Text(BSTR text) override;
  HRESULT get_Size(double* points) override;
  HRESULT put_Size(double points) override;
  HRESULT ReplaceWith(BSTR replacement, int32_t languageId, int32_t matchCase, BSTR find,
                      IVGTextRange** result) override;

private:
  ShapeNode& Live() const;

  ShapePtr shape_;
};

// Every occurrence of find replaced, left to right without overlap; ASCII letters compared
// without case unless matchCase. An empty find replaces the whole text.
WideText ReplaceAll(const WideText& text, const WideText& find, const WideText& replacement,
                    bool matchCase);

}  // namespace hostapp
