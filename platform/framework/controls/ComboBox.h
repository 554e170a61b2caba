#pragma once
#include "platform/framework/controls/Control.h"

struct ComboState {
  using CopiedOnly = void;
  bool editable = false;  // false: a drop-down list, the user can only choose
  TextArray items;
  std::vector<int32_t> itemData;
  int32_t selected = -1;
};

// A combo box. Choosing an item (the user) selects it at once and posts the confirmation to the
// control itself; SelectionEvent fires when that message is dispatched, so the new index is current
// in the handler. Selecting from code fires nothing.
class ComboBox : public ObjectClass<ComboBox, Control> {
public:
  static constexpr std::u16string_view ClassName = u"ComboBox";
  static auto Members() { return MemberList(Field(&ComboBox::stored_)); }

  void SetEditable(bool on) { KindState(stored_).editable = on; }
  bool IsEditable() const { return KindState(stored_).editable; }
  // Items from one text of lines: each item line is followed by a line with the item's number.
  void SetItemListText(std::u16string_view lines);
  void AddItem(std::u16string_view text, int32_t data = 0);
  void InsertItem(int32_t index, std::u16string_view text, int32_t data = 0);
  void Clear();
  int32_t ItemCount() const { return static_cast<int32_t>(KindState(stored_).items.size()); }
  WideText ItemText(int32_t index) const;
  int32_t ItemData(int32_t index) const;
  int32_t FindItem(std::u16string_view text) const;  // -1 when absent
  void SetSelectedIndex(int32_t index);
  int32_t SelectedIndex() const { return KindState(stored_).selected; }
  // The chosen item's text, or the typed text of an editable box.
  WideText SelectedText() const;
  void SetEditText(std::u16string_view text);

  EventBinding<> SelectionEvent;

  void HandleInput(const UserInput& input) override;
  // A choice names an item the list has.
  bool CanTake(const UserInput& input) const override;

protected:
  std::any InitialState() const override { return stored_; }

private:
  int32_t ChosenIndex(const UserInput& input) const;
  void ChooseByUser(int32_t index);

  ComboState stored_;
};
