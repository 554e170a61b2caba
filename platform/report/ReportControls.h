/*
 * Keeps a section's controls alive and in order, with dispatch members for callers and a const
 * list for drawing.
 */
#pragma once
#include <span>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/ReportControl.h"

// The controls of one report section, in the order they were added.
class ReportControls final : public DispatchObject<ReportControls, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IReportControls;
  static std::span<const DispatchMember<ReportControls>> DispatchMembers();

  // This is the live list, not a copy: an Add during a walk over it can invalidate the iterators.
  const std::vector<ComPtr<ReportControl>>& Items() const { return items_; }

private:
  HRESULT Add(DispatchCall& call);
  HRESULT Count(DispatchCall& call);
  HRESULT Item(DispatchCall& call);

  std::vector<ComPtr<ReportControl>> items_;
};
