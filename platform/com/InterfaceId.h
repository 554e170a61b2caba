#pragma once
#include "platform/com/Unknown.h"

// The interface id that belongs to an interface type, so that templates (ComPtr::As, the dispatch
// objects' QueryInterface) can ask for an interface by its type. Each interface header specialises
// it beside the interface's id.
template <typename Interface>
struct InterfaceId;

template <>
struct InterfaceId<IUnknown> {
  static constexpr const IID& value = IID_IUnknown;
};
template <>
struct InterfaceId<IDispatch> {
  static constexpr const IID& value = IID_IDispatch;
};

template <typename Interface>
inline constexpr const IID& IidOf = InterfaceId<Interface>::value;
