/*
 * Serves a section's control list to dispatch callers. A new control is both kept in the list and
 * handed back, so the caller sets properties on the very object that is drawn later. No member
 * removes a control, so a number keeps meaning the same one.
 */
#include "platform/report/ReportControls.h"
#include <array>
#include <new>
#include "platform/com/ErrorInfo.h"

namespace {
enum : DISPID { AddId = 1, CountId, ItemId };
}

std::span<const DispatchMember<ReportControls>> ReportControls::DispatchMembers() {
  using C = ReportControls;
  static constexpr std::array<DispatchMember<C>, 3> members = {{
      {Method(u"Add", AddId, VT_DISPATCH, {Param(VT_I4)}), &C::Add},
      {PropertyGet(u"Count", CountId, VT_I4), &C::Count},
      {PropertyGet(u"Item", ItemId, VT_DISPATCH, {Param(VT_I4)}), &C::Item},
  }};
  return members;
}

HRESULT ReportControls::Add(DispatchCall& call) {
  const int32_t kind = call.IntArg(0);
  if (!ReportControl::IsKnownKind(kind)) return ReportError(E_INVALIDARG, IID_IReportControls, u"unknown control kind");
  ComPtr<ReportControl> control;
  // Attach adopts the new object without adding a reference.
  control.Attach(new (std::nothrow) ReportControl(kind));
  if (!control) return E_OUTOFMEMORY;
  items_.push_back(control);
  call.SetResultObject(control.Get());
  return S_OK;
}

HRESULT ReportControls::Count(DispatchCall& call) {
  call.SetResult(static_cast<int32_t>(items_.size()));
  return S_OK;
}

// Items are numbered from 1.
HRESULT ReportControls::Item(DispatchCall& call) {
  const int32_t index = call.IntArg(0);
  // The lower bound needs its own test: 0 would pass the size test and then read element -1.
  if (index < 1 || static_cast<size_t>(index) > items_.size()) return DISP_E_BADINDEX;
  call.SetResultObject(items_[index - 1].Get());
  return S_OK;
}
