#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include "platform/framework/controls/ActiveXControlSite.h"
#include "platform/framework/events/OwnedEventTarget.h"
#include "rendering/report/GrReport.h"

// How one argument of a viewer control's event is converted: a 32-bit integer, a signed 8-bit
// character, a bool, or an object placed in a new holder of the class whose record is given.
enum class GrViewerArgumentKind : uint8_t { Integer, Character, Boolean, Object };

struct GrViewerArgument {
  GrViewerArgumentKind kind = GrViewerArgumentKind::Integer;
  const ClassInfo& (*holder)() = nullptr;
};

// One event of a control's table: its dispatch id, the least number of arguments the list must
// hold, and how each of those is converted, in declared order.
struct GrViewerEventSpec {
  DISPID id = 0;
  uint8_t count = 0;
  std::array<GrViewerArgument, 4> args{};
};

namespace viewer_arguments {
inline constexpr GrViewerArgument Integer{GrViewerArgumentKind::Integer};
inline constexpr GrViewerArgument Character{GrViewerArgumentKind::Character};
inline constexpr GrViewerArgument Boolean{GrViewerArgumentKind::Boolean};
template <typename Holder>
inline constexpr GrViewerArgument Object{GrViewerArgumentKind::Object, &Holder::StaticClassInfo};
}  // namespace viewer_arguments

// The stock events of ActiveX controls: Click, DblClick, KeyDown, KeyPress, KeyUp, MouseDown,
// MouseMove, MouseUp.
inline constexpr std::array<GrViewerEventSpec, 8> GrStockEvents = [] {
  using namespace viewer_arguments;
  return std::array<GrViewerEventSpec, 8>{{
      {-600, 0, {}},
      {-601, 0, {}},
      {-602, 2, {Integer, Integer}},
      {-603, 1, {Character}},
      {-604, 2, {Integer, Integer}},
      {-605, 4, {Integer, Integer, Integer, Integer}},
      {-606, 3, {Integer, Integer, Integer}},
      {-607, 4, {Integer, Integer, Integer, Integer}},
  }};
}();

template <size_t A, size_t B>
constexpr std::array<GrViewerEventSpec, A + B> JoinViewerEvents(const std::array<GrViewerEventSpec, A>& first,
                                                                const std::array<GrViewerEventSpec, B>& second) {
  std::array<GrViewerEventSpec, A + B> joined{};
  for (size_t i = 0; i < A; ++i) joined[i] = first[i];
  for (size_t i = 0; i < B; ++i) joined[A + i] = second[i];
  return joined;
}

// What the three viewer-control wrappers share: connecting their site's events, decoding an event
// by the wrapper's table onto its slot, and cutting the wrapper off again. A slot's handler gets
// the target's owner, the wrapper, the slot's tag, the dispatch id and the converted arguments:
// an integer, a character (its signed 8-bit value) or a bool (0 or 1) in `integer`, an object in
// a holder of the event's class that lives for the delivery.
class GrViewerEvents {
public:
  using Slot = EventBinding<DISPID, std::span<const GrEventValue>>;
  using Handler = int (*)(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id, const VARIANT* args,
                          uint32_t count);

  // Makes the wrapper's event target (owner: the wrapper), fixes the site's class id and event
  // interface, binds the site's control event to `handler` with that target and attaches the
  // wrapper as listener.
  static void Connect(ActiveXControlSite& wrapper, OwnedEventTarget& target, std::u16string_view classIdText,
                      std::u16string_view eventsIdText, Handler handler);
  // Cuts the target off (a delivery in progress elsewhere ends first; later ones are dropped),
  // then empties every slot.
  static void Detach(OwnedEventTarget& target, std::span<Slot> slots);
  // Destroys the site window when this wrapper made it (a copy leaves it to its maker).
  static void DestroyOwnSite(ActiveXControlSite& wrapper);

  // The slot of `id` in `table`; table.size() when the id is not there.
  static size_t SlotOf(std::span<const GrViewerEventSpec> table, DISPID id);
  // Decodes one event of the control and delivers it to its slot. An id outside the table and a
  // list shorter than the event needs are dropped.
  static void Deliver(std::span<const GrViewerEventSpec> table, std::span<const Slot> slots, ObjectBase* sender,
                      DISPID id, const VARIANT* args, uint32_t count);
};
