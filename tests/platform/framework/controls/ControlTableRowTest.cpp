/*
 * Drives a window whose five controls come from one macro list, and checks which controls the
 * table makes, which events it wires and how a second showing starts. The list is expanded into
 * members, a member list, a row count and the table rows, so they keep the same order. Create
 * leads to CreateControls, which binds the events and then makes the controls from the table. The
 * scripted user acts on them, and the row's step method writes to a log the tests compare.
 */
#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/TableRowNames.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/events/OwnedEventTarget.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using namespace TableRowNames;

// Settings step of the combo box's row. The text alternates a caption line with a number line, so
// its four lines give two items, the count the first test expects.
void TwoItems(ComboBox& combo) { combo.SetItemListText(u"甲\n0\n乙\n0"); }

// A window whose five controls come from one list, as the plug-in's windows make theirs: the
// combo box sits in the group box, the note is pressed but runs nothing, the hint starts hidden.
#define TABLE_FORM_CONTROLS(X) \
  X(PushButton, Button, Click,  &Self::Pushed, nullptr,  {101, u"按钮", {10, 10, 80, 30}, u"", false, false}) \
  X(GroupBox,   Group,  None,   nullptr,       nullptr,  {102, u"组", {10, 50, 200, 100}, u"", false, false}) \
  X(ComboBox,   Combo,  Select, &Self::Chosen, TwoItems, {103, u"", {10, 20, 100, 25}, u"", true, false}) \
  X(Label,      Note,   Press,  nullptr,       Wrapped,  {104, u"", {10, 160, 200, 20}, u"", false, false}) \
  X(Label,      Hint,   None,   nullptr,       nullptr,  {105, u"提示", {220, 160, 70, 20}, u"", false, true})

class TableForm : public ObjectClass<TableForm, FormWindow> {
public:
  using Self = TableForm;
  static constexpr std::u16string_view ClassName = u"TableForm";
  // No comma stands between ByIdentity() and the list, so the expansion has to bring its own comma
  // for each control.
  static auto Members() { return MemberList(ByIdentity() TABLE_FORM_CONTROLS(TAVRIK_CONTROL_FIELD)); }
  // The size is a sum that starts at 0 and takes one term from each row. With five rows it must
  // come to 5, or the definition below the class no longer matches this declaration.
  static const std::array<WindowControlRow<TableForm>, 0 TABLE_FORM_CONTROLS(TAVRIK_CONTROL_COUNT)> ControlTable;

  explicit TableForm(RowLook look = RowLook::Overlay) : look_(look) {
    EventTarget.Make(this);
    SetTitle(u"表窗口");
    AddCreationStyle(WS_VISIBLE);
  }
  // The destructor's body runs before the members are destroyed, so the event target is cut off
  // while the controls and the log still exist.
  ~TableForm() override { EventTarget.CutOff(); }

  int32_t GetDesignWidth() const override { return 300; }
  int32_t GetDesignHeight() const override { return 200; }
  void CreateControls() override {
    BindEvents();
    CreateTableControls(*this, Group, look_);
  }
  void BindEvents() override { BindTableEvents(*this, EventTarget); }

  void Pushed() { steps.push_back("pushed"); }
  // Reads the index while the event runs, so the log shows that the combo box already holds the
  // new choice: picking item 1 gives "chosen 1".
  void Chosen() { steps.push_back("chosen " + std::to_string(Combo.SelectedIndex())); }

  TABLE_FORM_CONTROLS(TAVRIK_CONTROL_MEMBER)
  std::vector<std::string> steps;
  OwnedEventTarget EventTarget;

private:
  RowLook look_;
};

// Defined once the class is complete, because the rows refer to its members. Being constexpr, it
// can be tested by the static_asserts that follow.
constexpr std::array<WindowControlRow<TableForm>, 5> TableForm::ControlTable{
    {TABLE_FORM_CONTROLS(TAVRIK_CONTROL_ROW)}};
// The ids must follow each other without a gap from the given start: 101 to 105 pass from 101 and
// fail from 100. A row added out of order stops the build.
static_assert(IdsRunFrom(TableForm::ControlTable, 101));
static_assert(!IdsRunFrom(TableForm::ControlTable, 100));

#undef TABLE_FORM_CONTROLS

using ControlTableTest = WindowTest;

TEST_F(ControlTableTest, RowsMakeTheControlsInOrderWithTheirLookAndKindSettings) {
  TableForm form;
  form.Create(nullptr);
  const auto children = WindowRegistry::Instance().Children(form.Handle());
  std::vector<int32_t> ids;
  for (const auto& child : children) ids.push_back(child->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 104, 105})) << "103 is made in the group";
  EXPECT_EQ(form.Combo.ParentHandle(), form.Group.Handle()) << "a row in the group is made inside it";
  EXPECT_EQ(form.Button.Text(), u"按钮");
  EXPECT_EQ(form.Combo.ItemCount(), 2) << "the kind's settings";
  EXPECT_TRUE(form.Note.WordWrap());
  EXPECT_FALSE(form.Hint.IsVisible());
  EXPECT_EQ(TableControls(form), (std::array<Control*, 5>{&form.Button, &form.Group, &form.Combo, &form.Note, &form.Hint}));
  form.Close();
}

TEST_F(ControlTableTest, EachBoundEventRunsItsRowsStepAndOnlyThat) {
  TableForm form;
  form.Create(nullptr);
  auto& user = ScriptedUser::Instance();
  // Note's row names an event but has a null step, so this press must leave no entry and the log
  // begins with the combo box's choice.
  user.PressLeftButton(form, 104);
  user.ChooseItem(form, 103, 1);
  user.Click(form, 101);
  ASSERT_TRUE(user.RunUntilDone()) << ToUtf8(user.FailureText());
  EXPECT_EQ(form.steps, (std::vector<std::string>{"chosen 1", "pushed"}));
  EXPECT_TRUE(form.Note.IsListening()) << "a row with an event but no step still listens";
  EXPECT_FALSE(form.Group.IsListening()) << "a row without an event binds nothing";
  form.Close();
}

// Between two showings the handles take a caption and a hide while they have no window.
struct LookCase {
  RowLook look;
  std::u16string_view noteText;
  bool buttonVisible;
};

class ControlTableLookTest : public WindowTest, public ::testing::WithParamInterface<LookCase> {};

// The text and the hide are given after Close, when the handles have no window. On the second
// Create, Restore goes back to the row, so Note is empty and Button shows; Overlay keeps the new
// text and the hidden state.
TEST_P(ControlTableLookTest, RestoreStartsEveryShowingFromTheTableOverlayKeepsWhatTheHandleHolds) {
  const LookCase& c = GetParam();
  TableForm form(c.look);
  form.Create(nullptr);
  form.Close();
  form.Note.SetText(u"留下");
  form.Button.SetVisible(false);
  form.Create(nullptr);
  EXPECT_EQ(form.Note.Text(), c.noteText);
  EXPECT_EQ(form.Button.IsVisible(), c.buttonVisible);
  EXPECT_FALSE(form.Hint.IsVisible()) << "a hidden row is hidden either way";
  form.Close();
}

INSTANTIATE_TEST_SUITE_P(Looks, ControlTableLookTest,
                         ::testing::Values(LookCase{RowLook::Restore, u"", true}, LookCase{RowLook::Overlay, u"留下", false}),
                         [](const auto& info) { return info.param.look == RowLook::Restore ? "Restore" : "Overlay"; });

}  // namespace
