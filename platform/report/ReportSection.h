#pragma once
#include <span>
#include <string>
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/PropertyAccess.h"
#include "platform/report/ReportControls.h"

// A report header section: a band across the page, its height in centimetres, filled with its
// background colour (0x00BBGGRR), holding its controls.
class ReportSection final : public DispatchObject<ReportSection, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IReportSection;
  static std::span<const DispatchMember<ReportSection>> DispatchMembers();

  ReportSection();

  const std::u16string& Name() const { return name_; }
  double Height() const { return height_; }
  uint32_t BackColor() const { return static_cast<uint32_t>(backColor_); }
  const ReportControls& Controls() const { return *controls_.Get(); }

private:
  template <auto Field>
  HRESULT Property(DispatchCall& call) {
    return AccessField(this->*Field, call);
  }
  HRESULT GetControls(DispatchCall& call);

  std::u16string name_;
  double height_ = 3.0;
  int32_t backColor_ = 0xFFFFFF;
  ComPtr<ReportControls> controls_;
};
