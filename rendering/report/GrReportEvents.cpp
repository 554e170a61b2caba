/*
 * Turns the raw arguments of a report event into typed values and raises them on a slot. The event
 * table ties an id to its slot by position and names the argument kinds. DispatchEvent finds the
 * slot and checks the argument count, DeliverEvent converts, and RaiseEvent fires the slot. Object
 * arguments travel in holders that live for one delivery, so a handler must not keep the pointers.
 */
#include <algorithm>
#include <memory>
#include <vector>
#include "rendering/report/GrEventArguments.h"
#include "rendering/report/GrReport.h"

namespace {

// How one event argument is converted: an integer, a text, or an object placed in a new holder
// of the class whose identity record is given.
enum class ArgumentKind : uint8_t { Integer, Text, Object };
struct ArgumentSpec {
  ArgumentKind kind = ArgumentKind::Integer;
  // Stays null for integers and texts. MakeHolder calls it unchecked, so an object entry must set
  // it.
  const ClassInfo& (*holder)() = nullptr;
};
struct EventSpec {
  DISPID id;
  uint8_t count;
  // Just the first `count` entries are read; an event with three arguments would need a larger
  // array.
  std::array<ArgumentSpec, 2> args;
};

constexpr ArgumentSpec Integer{ArgumentKind::Integer};
constexpr ArgumentSpec Text{ArgumentKind::Text};
template <typename Holder>
constexpr ArgumentSpec Object{ArgumentKind::Object, &Holder::StaticClassInfo};

// The component's 28 events in slot order.
constexpr std::array<EventSpec, GrReport::EventCount> ReportEvents = {{
    {1, 0, {}},
    {2, 0, {}},
    {3, 0, {}},
    {4, 1, {Text}},
    {5, 2, {Integer, Text}},
    {20, 1, {Object<GrItemArgument>}},
    {22, 1, {Object<GrControlArgument>}},
    {23, 1, {Object<GrHeaderBase>}},
    {24, 2, {Object<GrControl>, Object<GrControlEventData>}},
    {25, 1, {Object<GrControlItemArgument>}},  // slot 9
    {30, 0, {}},
    {31, 0, {}},
    {32, 1, {Object<GrItemPairArgument>}},
    {33, 1, {Object<GrItemPairArgument>}},
    {34, 0, {}},
    {35, 0, {}},
    {36, 0, {}},
    {37, 0, {}},
    {38, 0, {}},
    {39, 0, {}},  // slot 19
    {40, 0, {}},
    {41, 0, {}},
    {42, 1, {Integer}},
    {43, 0, {}},
    {50, 1, {Object<GrObjectArgument>}},
    {51, 1, {Object<GrObjectArgument>}},
    {60, 1, {Object<GrPrintViewerObject>}},
    {61, 1, {Object<GrDesignerObject>}},
}};

// The holders made for one delivery; each is destroyed, releasing its object, afterwards.
struct HolderDeleter {
  void operator()(ComObject* holder) const { holder->DestroyAndDelete(true); }
};
using HolderPointer = std::unique_ptr<ComObject, HolderDeleter>;

// Returns null when the class record creates nothing, or something that is no ComObject, which is
// destroyed here. Otherwise the returned pointer owns the holder.
HolderPointer MakeHolder(const ArgumentSpec& spec, const ComVariant& value) {
  ObjectBase* made = spec.holder().create();
  auto* holder = dynamic_cast<ComObject*>(made);
  if (!holder) {
    if (made) made->DestroyAndDelete(true);
    return nullptr;
  }
  value.ToObject(*holder);
  return HolderPointer(holder);
}

}  // namespace

size_t GrReport::SlotOf(DISPID id) {
  // The index found is the slot: id 20 is the sixth row and gives 5. For an id not listed, such as
  // 21, the search ends at the end of the table and gives 28, which is EventCount.
  auto it = std::find_if(ReportEvents.begin(), ReportEvents.end(), [id](const EventSpec& e) { return e.id == id; });
  return static_cast<size_t>(it - ReportEvents.begin());
}

int GrReport::RaiseEvent(size_t slot, std::span<const GrEventValue> args) {
  // SlotOf's answer for an unknown id may be passed straight in; it must not index the arrays.
  if (slot >= EventCount) return 0;
  return Events[slot].Fire(this, ReportEvents[slot].id, args);
}

void GrReport::DeliverEvent(size_t slot, const ComEventReceiver::Arguments& args) {
  const EventSpec& spec = ReportEvents[slot];
  std::vector<GrEventValue> values(spec.count);
  // The values only point into these holders, so the vector has to live until RaiseEvent has
  // returned.
  std::vector<HolderPointer> holders;
  for (size_t i = 0; i < spec.count; ++i) {
    switch (spec.args[i].kind) {
      case ArgumentKind::Integer: values[i].integer = args[i].ToInt32(); break;
      case ArgumentKind::Text: values[i].text = args[i].ToText(); break;
      case ArgumentKind::Object:
        holders.push_back(MakeHolder(spec.args[i], args[i]));
        // Growth of the vector moves the owning pointers, not the holders, so addresses stored
        // earlier stay valid. The address is null when no holder could be made, and the event is
        // raised all the same.
        values[i].object = holders.back().get();
        break;
    }
  }
  RaiseEvent(slot, values);
}

// The component's result is never written: it always gets an empty result and S_OK.
int GrReport::DispatchEvent(ObjectBase* owner, ObjectBase*, int32_t, IUnknown*, DISPID id,
                            const ComEventReceiver::Arguments* args, ComVariant*) {
  auto* report = dynamic_cast<GrReport*>(owner);
  const size_t slot = SlotOf(id);
  if (!report || !args || slot >= EventCount) return 0;
  // With fewer arguments than the table names, DeliverEvent would read past the end. Surplus
  // arguments are ignored.
  if (args->size() < ReportEvents[slot].count) return 0;
  report->DeliverEvent(slot, *args);
  return 0;
}
