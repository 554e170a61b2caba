/*
 * Keeps a combo box's items, their numbers and the selection in one ComboState, reached through
 * KindState. items and itemData run in parallel, so inserting and clearing change both, and
 * selected is an index into them or -1. SetSelectedIndex copies the chosen item's text into the
 * control's text. HandleInput sends a user's choice to ChooseByUser and adds typed characters to
 * an editable box.
 */
#include "platform/framework/controls/ComboBox.h"
#include <algorithm>
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"

// The text "A\n5\nB\n" splits into A, 5, B and an empty last part, which is dropped; A gets 5 and
// B, having no number line, gets 0.
void ComboBox::SetItemListText(std::u16string_view lines) {
  Clear();
  std::vector<WideText> parts;
  for (size_t start = 0; start <= lines.size();) {
    size_t end = std::min(lines.find(u'\n', start), lines.size());
    std::u16string_view line = lines.substr(start, end - start);
    if (line.ends_with(u'\r')) line.remove_suffix(1);
    parts.emplace_back(line);
    start = end + 1;
  }
  if (!parts.empty() && parts.back().empty()) parts.pop_back();  // a closing line feed
  for (size_t i = 0; i < parts.size(); i += 2)
    AddItem(parts[i], i + 1 < parts.size() ? WtoI(parts[i + 1]) : 0);
}

void ComboBox::AddItem(std::u16string_view text, int32_t data) { InsertItem(ItemCount(), text, data); }

void ComboBox::InsertItem(int32_t index, std::u16string_view text, int32_t data) {
  ComboState& state = KindState(stored_);
  // An index outside the list appends.
  const size_t at = index < 0 || index > ItemCount() ? state.items.size() : static_cast<size_t>(index);
  state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), WideText(text));
  state.itemData.insert(state.itemData.begin() + static_cast<std::ptrdiff_t>(at), data);
  // Keeps the selection on the same item: with 2 selected, an insert at 1 makes it 3, one at 3
  // leaves it; -1 is never moved.
  if (state.selected >= static_cast<int32_t>(at)) ++state.selected;
}

void ComboBox::Clear() {
  ComboState& state = KindState(stored_);
  state.items.clear();
  state.itemData.clear();
  state.selected = -1;
  SetText(u"");
}

WideText ComboBox::ItemText(int32_t index) const {
  const ComboState& state = KindState(stored_);
  return index >= 0 && index < ItemCount() ? state.items[static_cast<size_t>(index)] : WideText();
}

int32_t ComboBox::ItemData(int32_t index) const {
  const ComboState& state = KindState(stored_);
  return index >= 0 && index < ItemCount() ? state.itemData[static_cast<size_t>(index)] : 0;
}

int32_t ComboBox::FindItem(std::u16string_view text) const {
  const TextArray& items = KindState(stored_).items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int32_t>(i);
  return -1;
}

void ComboBox::SetSelectedIndex(int32_t index) {
  ComboState& state = KindState(stored_);
  // An index out of range deselects, and ItemText(-1) then empties the control's text.
  state.selected = index >= 0 && index < ItemCount() ? index : -1;
  SetText(ItemText(state.selected));
}

WideText ComboBox::SelectedText() const {
  const ComboState& state = KindState(stored_);
  if (state.selected >= 0) return ItemText(state.selected);
  return state.editable ? Text() : WideText();
}

void ComboBox::SetEditText(std::u16string_view text) {
  if (IsEditable()) SetText(text);
}

void ComboBox::ChooseByUser(int32_t index) {
  if (index < 0 || index >= ItemCount()) return;
  SetSelectedIndex(index);
  // The list reports the choice as confirmed through a message to the control itself.
  const WindowHandle handle = Handle();
  // Captures the handle, not this, because the box may be gone when the message runs; then no
  // event fires.
  MessageLoop::Post(handle, [handle] {
    auto window = WindowRegistry::Instance().Find(handle);
    if (!window || !window->object) return;
    auto* combo = static_cast<ComboBox*>(window->object);
    if (combo->DeliversEvents()) combo->SelectionEvent.Fire(combo);
  });
}

// A negative value means the item is named by its text; an unknown text gives -1, which CanTake
// and ChooseByUser turn away.
int32_t ComboBox::ChosenIndex(const UserInput& input) const {
  return input.value >= 0 ? input.value : FindItem(input.text);
}

bool ComboBox::CanTake(const UserInput& input) const {
  if (input.kind != UserInput::Kind::ChooseItem) return true;
  const int32_t index = ChosenIndex(input);
  return index >= 0 && index < ItemCount();
}

// Keys below 0x20, such as Enter and Backspace, go to the base class instead of into the text.
void ComboBox::HandleInput(const UserInput& input) {
  if (input.kind == UserInput::Kind::ChooseItem)
    ChooseByUser(ChosenIndex(input));
  else if (input.kind == UserInput::Kind::Key && IsEditable() && input.key >= 0x20)
    SetText(Text() + input.key);
  else
    Control::HandleInput(input);
}
