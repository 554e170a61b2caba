/*
 * Connects a viewer wrapper to the control events of its site and delivers them as typed values on
 * slots. Connect makes the event target and binds the handler before it attaches the listener. The
 * handler then passes raw arguments to Deliver, which finds the slot in the wrapper's table,
 * converts the arguments and fires. At destruction Detach comes before DestroyOwnSite, so events
 * raised while the window goes down no longer reach the wrapper.
 */
#include "rendering/report/GrViewerEvents.h"
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>
#include "platform/com/Activation.h"
#include "platform/framework/core/Memory.h"

namespace {

// Holders are made by a class record's create and end through DestroyAndDelete, not through a
// plain delete.
struct HolderDeleter {
  void operator()(ComObject* holder) const { holder->DestroyAndDelete(true); }
};
using HolderPointer = std::unique_ptr<ComObject, HolderDeleter>;

// Null stands for three cases: an entry without a holder class, a record that creates nothing, and
// a created object that is no ComObject, which is destroyed here.
HolderPointer MakeHolder(const GrViewerArgument& spec, const ComVariant& value) {
  ObjectBase* made = spec.holder ? spec.holder().create() : nullptr;
  auto* holder = dynamic_cast<ComObject*>(made);
  if (!holder) {
    if (made) made->DestroyAndDelete(true);
    return nullptr;
  }
  value.ToObject(*holder);
  return HolderPointer(holder);
}

// A character outside the signed 8-bit range does not convert, as an overflow would not.
int32_t CharacterOf(const ComVariant& value) {
  const int32_t number = value.ToInt32();
  // The limits themselves fit: -128 and 127 pass unchanged, while 200 gives 0 and does not wrap to
  // -56.
  const bool fits = number >= std::numeric_limits<int8_t>::min() && number <= std::numeric_limits<int8_t>::max();
  return fits ? number : 0;
}

}  // namespace

void GrViewerEvents::Connect(ActiveXControlSite& wrapper, OwnedEventTarget& target, std::u16string_view classIdText,
                             std::u16string_view eventsIdText, Handler handler) {
  target.Make(&wrapper);
  if (!target.Get()) ExitOnAllocationFailure();
  wrapper.SetClassIdText(classIdText);
  IID events = GUID_NULL;
  // IIDFromString needs a terminated string, which a view does not promise, hence the WideText.
  // With an empty or malformed text the site's event interface is left as it was.
  if (!eventsIdText.empty() && Succeeded(IIDFromString(WideText(eventsIdText).c_str(), &events)))
    wrapper.SetEventInterface(events);
  wrapper.ControlEvent.Bind(handler, target, 0);
  wrapper.AttachListener();
}

void GrViewerEvents::Detach(OwnedEventTarget& target, std::span<Slot> slots) {
  target.CutOff();
  for (Slot& slot : slots) slot.Bind(nullptr, nullptr, 0);
}

void GrViewerEvents::DestroyOwnSite(ActiveXControlSite& wrapper) {
  Window* window = wrapper.LiveWindow();
  // The window is destroyed only while it still names this wrapper as its object; one that belongs
  // to another object is left alone.
  if (window && window->object == &wrapper) wrapper.Destroy();
}

size_t GrViewerEvents::SlotOf(std::span<const GrViewerEventSpec> table, DISPID id) {
  auto it = std::find_if(table.begin(), table.end(), [id](const GrViewerEventSpec& e) { return e.id == id; });
  return static_cast<size_t>(it - table.begin());
}

void GrViewerEvents::Deliver(std::span<const GrViewerEventSpec> table, std::span<const Slot> slots, ObjectBase* sender,
                             DISPID id, const VARIANT* args, uint32_t count) {
  const size_t slot = SlotOf(table, id);
  // An unknown id gives the table's size. The slots come as a separate span, so their length is
  // checked as well.
  if (slot >= table.size() || slot >= slots.size()) return;
  const GrViewerEventSpec& spec = table[slot];
  // Surplus arguments are ignored, and an event that needs none may come with a null array.
  if (count < spec.count || (spec.count > 0 && !args)) return;
  std::vector<GrEventValue> values(spec.count);
  // Must outlive the Fire call below, because the values hold bare pointers to these holders.
  std::vector<HolderPointer> holders;
  for (size_t i = 0; i < spec.count; ++i) {
    const ComVariant value(args[i]);
    switch (spec.args[i].kind) {
      case GrViewerArgumentKind::Integer: values[i].integer = value.ToInt32(); break;
      case GrViewerArgumentKind::Character: values[i].integer = CharacterOf(value); break;
      case GrViewerArgumentKind::Boolean: values[i].integer = value.ToBool() ? 1 : 0; break;
      case GrViewerArgumentKind::Object:
        holders.push_back(MakeHolder(spec.args[i], value));
        // Null when no holder could be made; the slot is still fired, so a handler has to test the
        // pointer.
        values[i].object = holders.back().get();
        break;
    }
  }
  slots[slot].Fire(sender, spec.id, values);
}
