/*
 * Plays user input against single controls on a test form and checks what reaches their values,
 * the form's log and the recorded beeps. A test puts the making of its controls in form.build,
 * which runs during Create, then scripts input and lets RunUntilDone play it. Handlers report by
 * writing to the form's log, which also holds the form's own opening steps, so a test either
 * clears it or expects them. Later tests cover handles that share a window and values that need no
 * window.
 */
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/controls/RadioButton.h"
#include "platform/framework/controls/SliderBar.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using ControlsTest = WindowTest;

// One run of typing into a box that already holds "0": the keys, the text left afterwards and the
// number of refused keys.
struct TypingCase {
  EditInputMode mode;
  std::u16string_view typed;
  std::u16string_view expected;
  size_t beeps;
};

// The typed text lands behind the "0". For "1-2x3" in Integer mode the digits and the minus pass,
// x is refused with one beep, and "01-23" remains. The minus is accepted at any place, not just in
// front. In "7\b\b" the first backspace removes the 7 and the second the starting 0.
constexpr std::array<TypingCase, 9> TypingCases{{
    {EditInputMode::Integer, u"a", u"0", 1},
    {EditInputMode::Integer, u".", u"0", 1},
    {EditInputMode::Integer, u"-", u"0-", 0},
    {EditInputMode::Integer, u"1-2x3", u"01-23", 1},
    {EditInputMode::Integer, u"7\b\b", u"", 0},  // backspace is a control character: it passes
    {EditInputMode::Decimal, u"1.5", u"01.5", 0},
    {EditInputMode::Decimal, u"e", u"0", 1},
    {EditInputMode::Text, u"a.-中", u"0a.-中", 0},
    {EditInputMode::Integer, u"\r", u"0", 0},  // a single-line box ignores the line break
}};

TEST_F(ControlsTest, TypedKeysPassTheInputModeFilterOrBeep) {
  for (const TypingCase& c : TypingCases) {
    // The cases share one recorder, so it is emptied for each of them; otherwise the beeps of
    // earlier cases would be counted again.
    UiRecorder::Instance().Clear();
    TestForm form;
    EditBox edit;
    edit.SetText(u"0");
    edit.SetInputMode(c.mode);
    // The lambda holds edit by reference and runs inside Create, so edit must still exist at that
    // point.
    form.build = [&](TestForm& f) { edit.Create(f, {84, 431, 71, 27}, 116); };
    form.AddCreationStyle(WS_VISIBLE);
    form.Create(nullptr);
    ScriptedUser::Instance().TypeText(form, 116, c.typed);
    ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone()) << ToUtf8(ScriptedUser::Instance().FailureText());
    EXPECT_EQ(edit.Text(), c.expected) << ToUtf8(c.typed);
    const auto beeps = UiRecorder::Instance().EventsOf(UiEvent::Kind::Beep);
    EXPECT_EQ(beeps.size(), c.beeps) << ToUtf8(c.typed);
    for (const UiEvent& beep : beeps) EXPECT_EQ(beep.code, 0x30u);
    // Closes the window while edit still exists: edit is declared after form and is therefore
    // destroyed before it.
    form.Close();
  }
}

// The filter works on typed keys alone. Pasting letters into an Integer box neither drops them nor
// beeps; what shortens the text is the box being single-line.
TEST_F(ControlsTest, PastedTextIsNotFiltered) {
  TestForm form;
  EditBox edit, notes;
  edit.SetInputMode(EditInputMode::Integer);
  notes.SetMultiLine(true);
  form.build = [&](TestForm& f) {
    edit.Create(f, {0, 0, 50, 20}, 1);
    notes.Create(f, {0, 30, 50, 60}, 2);
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  ScriptedUser::Instance().PasteText(form, 1, u"ab.c\r\nnext");
  ScriptedUser::Instance().PasteText(form, 2, u"ab\r\nnext");
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_EQ(edit.Text(), u"ab.c");  // a single-line box keeps the first line
  EXPECT_EQ(notes.Text(), u"ab\r\nnext");
  EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::Beep), 0u);
  form.Close();
}

// The combo box's selection handler: records the index the control reports while it runs.
int RecordSelection(ObjectBase* owner, ObjectBase* sender, int32_t) {
  // The casts are unchecked: this may be bound only with a TestForm as owner and to a ComboBox as
  // sender.
  static_cast<TestForm*>(owner)->log.push_back("select " +
                                               std::to_string(static_cast<ComboBox*>(sender)->SelectedIndex()));
  return 0;
}

TEST_F(ControlsTest, ComboChoiceArrivesThroughAPostedMessageAndCodeRaisesNothing) {
  TestForm form;
  ComboBox combo;
  combo.SetItemListText(u"EAN-13\n0\ncode128A\n1\ncode128B\n2\n更多类型-联系作者\n0");
  // The selection is set after the handler is attached, so this is already a change made from code
  // with a listener in place.
  form.build = [&](TestForm& f) {
    combo.Create(f, {15, 59, 239, 27}, 104);
    combo.SelectionEvent.Bind(&RecordSelection, f.target, 0);
    combo.AttachListener();
    combo.SetSelectedIndex(0);
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  MessageLoop::DispatchPending();
  // Drops the form's opening entries, so that what follows is compared with the selections alone.
  form.log.clear();

  UserInput choose;
  choose.kind = UserInput::Kind::ChooseItem;
  choose.value = 2;
  // Hands the input straight to the control instead of going through the script, so the test can
  // look at the log between the choice and the posted message that reports it.
  combo.HandleInput(choose);
  EXPECT_TRUE(form.log.empty()) << "the choice is confirmed by a posted message";
  MessageLoop::DispatchPending();
  EXPECT_EQ(form.log, (std::vector<std::string>{"select 2"}));
  EXPECT_EQ(combo.SelectedText(), u"code128B");

  // A change from code moves the selection but posts no event: after dispatching, the log still
  // has its one entry.
  combo.SetSelectedIndex(1);
  MessageLoop::DispatchPending();
  EXPECT_EQ(form.log.size(), 1u);

  // Choosing by text finds the fourth item, index 3. The next step picks the same index again and
  // still adds an entry, so a handler must expect repeats.
  ScriptedUser::Instance().ChooseItemText(form, 104, u"更多类型-联系作者");
  ScriptedUser::Instance().ChooseItem(form, 104, 3);  // the item already shown raises it again
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_EQ(form.log, (std::vector<std::string>{"select 2", "select 3", "select 3"}));
  EXPECT_EQ(combo.ItemCount(), 4);
  EXPECT_EQ(combo.ItemData(1), 1);

  // No user can choose what the list does not have: the script stops there, the choice unchanged.
  for (const auto& choose : std::initializer_list<std::function<void()>>{
           [&] { ScriptedUser::Instance().ChooseItem(form, 104, 4); },
           [&] { ScriptedUser::Instance().ChooseItemText(form, 104, u"code128C"); }}) {
    choose();
    EXPECT_FALSE(ScriptedUser::Instance().RunUntilDone());
    EXPECT_NE(ToUtf8(ScriptedUser::Instance().FailureText()).find("the list has no such item"), std::string::npos);
    EXPECT_EQ(combo.SelectedIndex(), 3);
    // Clears the failed script, so the next case starts from a fresh one.
    ScriptedUser::Instance().Reset();
  }
  EXPECT_EQ(form.log.size(), 3u);
  form.Close();
}

// A group runs in creation order: 101 to 103 belong together, and the button with WS_GROUP opens
// the next one. The style is added before Create so that the window is made with it.
TEST_F(ControlsTest, RadioClickClearsItsGroupCheckFromCodeDoesNot) {
  TestForm form;
  RadioButton both, names, pictures, other;
  CheckBox box;
  form.build = [&](TestForm& f) {
    both.Create(f, {57, 77, 160, 32}, 101);
    names.Create(f, {142, 23, 112, 32}, 102);
    pictures.Create(f, {25, 23, 91, 32}, 103);
    box.Create(f, {0, 0, 10, 10}, 104);
    other.AddStyle(WS_GROUP);  // starts a second group
    other.Create(f, {0, 0, 10, 10}, 105);
    pictures.SetChecked(true);
    other.SetChecked(true);
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  // Leaves two buttons of one group checked at once, which is possible from code. The click on 101
  // then has to clear both of them, while 105 in the other group stays checked.
  names.SetChecked(true);
  EXPECT_TRUE(pictures.IsChecked()) << "checking from code changes only that button";
  ScriptedUser::Instance().Click(form, 101);
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_TRUE(both.IsChecked());
  EXPECT_FALSE(names.IsChecked());
  EXPECT_FALSE(pictures.IsChecked());
  EXPECT_TRUE(other.IsChecked());
  form.Close();
}

TEST_F(ControlsTest, CheckBoxClickTogglesThenFiresAndTickingATickedBoxDoesNothing) {
  TestForm form;
  CheckBox logo;
  form.build = [&](TestForm& f) {
    logo.Create(f, {46, 189, 90, 19}, 108);
    // The form logs "click 108" first and then runs this lambda. The box has already toggled by
    // then, so the lambda sees the new state.
    f.BindClick(logo, [&] { f.log.push_back(logo.IsChecked() ? "ticked" : "clear"); });
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  // The first SetCheck acts as a click; the second finds the box ticked and does nothing. The
  // plain click after them clears it, so three requests give two click entries.
  ScriptedUser::Instance().SetCheck(form, 108, true);
  ScriptedUser::Instance().SetCheck(form, 108, true);
  ScriptedUser::Instance().Click(form, 108);
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_EQ(form.log, (std::vector<std::string>{"create-controls", "created", "first-activation", "click 108",
                                                "ticked", "click 108", "clear"}));
  form.Close();
}

TEST_F(ControlsTest, EventsNeedTheListenerAttachment) {
  TestForm form;
  PushButton bound, silent;
  form.build = [&](TestForm& f) {
    bound.Create(f, {0, 0, 10, 10}, 1);
    silent.Create(f, {0, 20, 10, 10}, 2);
    // BindClick both binds the handler and attaches the listener. The other button gets the
    // binding alone, so its click is played without reaching OnClick.
    f.BindClick(bound);
    silent.ClickEvent.Bind(&TestForm::OnClick, f.target, 0);  // bound but never attached
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  ScriptedUser::Instance().Click(form, 2);
  ScriptedUser::Instance().Click(form, 1);
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "click 1"), 1);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "click 2"), 0);
  form.Close();
}

// The press handler takes the position and the key state after the usual three arguments. It
// writes them all into one line, so a single comparison covers the sender and the order of the
// values.
int RecordPress(ObjectBase* owner, ObjectBase* sender, int32_t, int32_t x, int32_t y, uint32_t keys) {
  static_cast<TestForm*>(owner)->log.push_back("press " + std::to_string(static_cast<Control*>(sender)->Id()) +
                                               " at " + std::to_string(x) + "," + std::to_string(y) + " keys " +
                                               std::to_string(keys));
  return 0;
}

TEST_F(ControlsTest, LabelReportsTheLeftButtonWithPositionAndKeys) {
  TestForm form;
  Label link;
  link.SetText(u"查看使用教程~");
  form.build = [&](TestForm& f) {
    link.Create(f, {345, 537, 181, 21}, 128);
    link.LeftButtonDownEvent.Bind(&RecordPress, f.target, 0);
    link.AttachListener();
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  // Finds the label by its caption instead of its id. The point 7,9 must come out of the handler
  // unchanged.
  ScriptedUser::Instance().PressLeftButton(form, u"查看使用教程~", 7, 9);
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  EXPECT_EQ(form.log.back(), "press 128 at 7,9 keys 1");
  form.Close();
}

TEST_F(ControlsTest, CopiedHandlesShareTheWindowAndOnlyTheCreatorDestroysIt) {
  TestForm form;
  PushButton button;
  form.build = [&](TestForm& f) { button.Create(f, {0, 0, 10, 10}, 1); };
  form.Create(nullptr);
  {
    // The copy takes over the window handle, so text set through it shows in button too. It is
    // destroyed at the end of this block, and the window must survive that because button created
    // it.
    PushButton copy;
    copy.AssignFrom(button);
    EXPECT_EQ(copy.Handle(), button.Handle());
    copy.SetText(u"共享");
    EXPECT_EQ(button.Text(), u"共享");
    EXPECT_FALSE(copy.Equals(button));  // controls are equal only to themselves
  }
  EXPECT_TRUE(IsWindow(button.Handle()));

  // Clone returns a raw pointer that the caller must dispose of. DestroyAndDelete ends the clone,
  // again without touching the shared window.
  ObjectBase* clone = button.Clone();
  EXPECT_TRUE(clone->IsKindOf(Control::StaticClassInfo()));
  EXPECT_EQ(static_cast<PushButton*>(clone)->Handle(), button.Handle());
  clone->DestroyAndDelete(true);
  EXPECT_TRUE(IsWindow(button.Handle()));

  // The streams carry the name text only.
  button.name = u"ExportButton";
  ByteBlock bytes;
  ByteStream out(bytes);
  button.SaveToStream(out);
  // This button never had a window. Loading gives it the name but no handle, so a stream cannot be
  // used to share a window.
  PushButton loaded;
  ByteStream in(bytes);
  loaded.LoadFromStream(in);
  EXPECT_EQ(loaded.name, u"ExportButton");
  EXPECT_FALSE(loaded.HasWindow());

  // Keeps the handle value, since Reset clears it from button and the test still has to ask about
  // that window. It lives on after Reset and goes when the form closes.
  const WindowHandle handle = button.Handle();
  button.Reset();  // the handle lets go of the window; its creator still owns it
  EXPECT_FALSE(button.HasWindow());
  EXPECT_TRUE(IsWindow(handle));
  form.Close();
  EXPECT_FALSE(IsWindow(handle));
}

// Neither control is ever created here, so the limits are applied by the handle itself and not by
// a window.
TEST_F(ControlsTest, ProgressAndSliderKeepTheirValuesInRange) {
  ProgressBar progress;
  EXPECT_EQ(progress.Minimum(), 0);
  EXPECT_EQ(progress.Maximum(), 100);
  progress.SetRange(0, 100000);  // past the control's 16-bit range: kept at its limit, not wrapped
  EXPECT_EQ(progress.Maximum(), 32767);
  progress.SetPosition(40000);
  EXPECT_EQ(progress.Position(), 32767);

  SliderBar slider;
  slider.SetRange(1, 10);
  slider.SetPosition(3);
  // The range 1 to 10 includes both ends: 11 is brought down to 10, and -4 is brought up to 1.
  slider.SetPosition(11);
  EXPECT_EQ(slider.Position(), 10);
  slider.SetPosition(-4);
  EXPECT_EQ(slider.Position(), 1);
}

}  // namespace
