#pragma once
#include <span>
#include <string>
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/PropertyAccess.h"
#include "platform/report/ReportIds.h"

// The printer settings of a report. The export does not print; it keeps the paper's name.
class ReportPrinter final : public DispatchObject<ReportPrinter, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IReportPrinter;
  static std::span<const DispatchMember<ReportPrinter>> DispatchMembers();

  const std::u16string& PaperName() const { return paperName_; }
  void SetPaperName(std::u16string name) { paperName_ = std::move(name); }

private:
  template <auto Field>
  HRESULT Property(DispatchCall& call) {
    return AccessField(this->*Field, call);
  }

  std::u16string paperName_;
  std::u16string printerName_;
};
