/*
 * Checks the life of a form and its controls against the window registry: what is stored before a
 * window exists, what Create applies and in which order events follow, and what remains after
 * Close. Form and control objects outlive their windows, so one object can go through several
 * window instances. Activation arrives through messages, so tests that look for it let the message
 * loop run first. The later tests cover modal dialogs, ownership by a foreign frame and topmost
 * windows.
 */
#include "platform/framework/windows/FormWindow.h"
#include <gtest/gtest.h>
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/controls/PushButton.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using FormWindowTest = WindowTest;

TEST_F(FormWindowTest, SettingsMadeBeforeCreationApplyAtCreation) {
  TestForm form;
  PushButton button;
  button.SetText(u"导出数据");
  button.SetFontText(u"微软雅黑, 9, 0, 1, 0, 0, 0");
  button.SetTextColor(0x00FF00);
  button.SetBackColor(0xFFFFFF);
  button.SetVisible(false);
  button.SetEnabled(false);
  // Controls are created from this callback, which runs inside form.Create, since they need the
  // form's window as parent.
  form.build = [&](TestForm& f) { button.Create(f, {416, 32, 87, 37}, 101); };
  ASSERT_FALSE(button.HasWindow());
  ASSERT_TRUE(form.Create(nullptr));

  auto window = WindowRegistry::Instance().Find(button.Handle());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text, u"导出数据");
  EXPECT_EQ(window->fontText, u"微软雅黑, 9, 0, 1, 0, 0, 0");
  EXPECT_TRUE(ParseFontText(window->fontText).italic);
  EXPECT_EQ(window->textColor, 0x00FF00u);
  EXPECT_EQ(window->backColor, 0xFFFFFFu);
  // The style bits come from SetVisible(false) and SetEnabled(false), both called while there was
  // no window.
  EXPECT_EQ(window->style & (WS_CHILD | WS_VISIBLE | WS_DISABLED), WS_CHILD | WS_DISABLED);
  EXPECT_EQ(window->rect, (WindowRect{416, 32, 87, 37}));
  EXPECT_EQ(window->id, 101);
  EXPECT_EQ(window->parent, form.Handle());

  // Once the window exists a change goes to it at once.
  button.SetText(u"x");
  button.SetVisible(true);
  EXPECT_EQ(GetWindowText(button.Handle()), u"x");
  EXPECT_TRUE(GetWindowStyle(button.Handle()) & WS_VISIBLE);
  form.Close();
}

TEST_F(FormWindowTest, CreatedEventFollowsCreateControlsBeforeTheWindowShows) {
  TestForm form;
  PushButton button;
  // Both flags start with the value that fails the test, so a created event that never comes is
  // noticed as well.
  bool controlsExisted = false, visibleDuringCreated = true;
  form.build = [&](TestForm& f) { button.Create(f, {10, 10, 80, 30}, 101); };
  form.onCreated = [&] {
    controlsExisted = button.HasWindow();
    visibleDuringCreated = IsWindowVisible(form.Handle());
  };
  // Although the form asks to be visible, it must be shown only after the created event, so that
  // users do not see it half built.
  form.AddCreationStyle(WS_VISIBLE);
  ASSERT_TRUE(form.Create(nullptr));
  EXPECT_EQ(form.log, (std::vector<std::string>{"create-controls", "created"}));
  EXPECT_TRUE(controlsExisted);
  EXPECT_FALSE(visibleDuringCreated);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  form.Close();
}

TEST_F(FormWindowTest, FirstActivationOncePerWindowInstance) {
  TestForm form;
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  DelayWithMessages(5);
  // Activating the same window again must not log a second first activation.
  WindowRegistry::Instance().Activate(form.Handle());
  DelayWithMessages(5);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "first-activation"), 1);

  // Creating while the window exists does nothing; a new instance is activated anew.
  form.Create(nullptr);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "created"), 1);
  form.Close();
  EXPECT_FALSE(form.HasWindow());
  form.Create(nullptr);
  DelayWithMessages(5);
  // The log is not cleared by Close, so the count covers both window instances.
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "first-activation"), 2);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "created"), 2);
  form.Close();
}

TEST_F(FormWindowTest, WithoutTheVisibleBitAFormStaysHiddenUntilShown) {
  TestForm form;
  form.Create(nullptr);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  form.Show();
  DelayWithMessages(2);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(WindowRegistry::Instance().ActiveWindow(), form.Handle());
  EXPECT_EQ(form.log.back(), "first-activation");
  form.Close();
}

TEST_F(FormWindowTest, ClosingKeepsTheObjectAndANewWindowStartsFromTheStoredSettings) {
  TestForm form;
  EditBox edit;
  edit.SetText(u"5");
  form.build = [&](TestForm& f) { edit.Create(f, {10, 10, 80, 30}, 118); };
  form.Create(nullptr);
  // This change reaches the live window only; the stored "5" is what Text() returns after the
  // close and what the next window starts with.
  edit.SetText(u"123");
  // Kept here because the control gives up its handle when the form closes.
  const WindowHandle first = edit.Handle();
  form.Close();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(edit.HasWindow());
  EXPECT_EQ(edit.Text(), u"5");
  form.Create(nullptr);
  EXPECT_TRUE(edit.HasWindow());
  EXPECT_NE(edit.Handle(), first);
  EXPECT_EQ(edit.Text(), u"5");
  form.Close();
}

TEST_F(FormWindowTest, ModalShowDisablesTheActiveOwnerUntilClosed) {
  SetDisplayDpi(144);
  TestForm owner, dialog;
  owner.SetMinimizeBox(true);
  owner.AddCreationStyle(WS_VISIBLE);
  owner.Create(nullptr);
  DelayWithMessages(2);
  dialog.SetTitle(u"导入选项");
  // Scaled after the dpi was set to 144: 276 * 1.5 = 414 and 196 * 1.5 = 294, the size expected
  // below.
  dialog.designWidth = Scale(276);
  dialog.designHeight = Scale(196);
  bool ownerDisabledInside = false;
  WindowHandle dialogOwner = 0;
  uint32_t dialogStyle = 0;
  WindowRect dialogRect;
  // The state is recorded while the dialog is open, since its window is gone once ShowAt returns.
  dialog.onActivated = [&] {
    ownerDisabledInside = !IsWindowEnabled(owner.Handle());
    dialogOwner = GetWindowOwner(dialog.Handle());
    dialogStyle = GetWindowStyle(dialog.Handle());
    dialogRect = GetWindowRect(dialog.Handle());
  };
  // Has to be arranged beforehand: ShowAt returns only after the dialog was closed, so nothing
  // after it could close the dialog.
  ScriptedUser::Instance().CloseWindow(u"导入选项");
  EXPECT_EQ(dialog.ShowAt(), 1);
  SetDisplayDpi(96);

  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_EQ(dialogOwner, owner.Handle());
  EXPECT_EQ(dialogStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(dialogRect, (WindowRect{(ScreenWidth() - 414) / 2, (ScreenHeight() - 294) / 2, 414, 294}));
  EXPECT_FALSE(dialog.HasWindow());
  // The owner must be enabled and active again, or the user would be left with a window that takes
  // no input.
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_EQ(WindowRegistry::Instance().ActiveWindow(), owner.Handle());
  owner.Close();
}

TEST_F(FormWindowTest, HostFrameStandInOwnsAPopupWhoseBitsAreClearedAfterwards) {
  TestForm frame;  // the host's own frame window
  frame.Create(nullptr);
  TestForm mainWindow;
  mainWindow.SetMinimizeBox(true);
  {
    TestForm standIn;  // never created: it only carries the host's handle
    standIn.SetHandle(frame.Handle());
    mainWindow.AddCreationStyle(WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(mainWindow.Create(&standIn));
    // The mask clears 0x80000000 and 0x00020000, which are WS_POPUP and WS_MINIMIZEBOX, and leaves
    // the other bits as they are.
    SetWindowStyle(mainWindow.Handle(), GetWindowStyle(mainWindow.Handle()) & 0x7FFDFFFFu);
    standIn.SetHandle(0);
  }
  EXPECT_TRUE(IsWindow(frame.Handle()));
  // The frame is the owner and not the parent, so the main window remains a top-level window.
  EXPECT_EQ(GetWindowOwner(mainWindow.Handle()), frame.Handle());
  EXPECT_EQ(GetWindowParent(mainWindow.Handle()), 0);
  EXPECT_EQ(GetWindowStyle(mainWindow.Handle()) & (WS_POPUP | WS_MINIMIZEBOX), 0u);
  EXPECT_TRUE(IsWindowVisible(mainWindow.Handle()));
  mainWindow.Close();
  frame.Close();
}

TEST_F(FormWindowTest, AlwaysOnTopAtCreationOrAtOnceWithoutMoving) {
  TestForm early, late;
  early.SetAlwaysOnTop(true);
  early.Create(nullptr);
  EXPECT_TRUE(GetWindowExStyle(early.Handle()) & WS_EX_TOPMOST);

  late.Create(nullptr, WindowRect{5, 6, 70, 80});
  EXPECT_FALSE(GetWindowExStyle(late.Handle()) & WS_EX_TOPMOST);
  late.SetAlwaysOnTop(true);
  EXPECT_TRUE(GetWindowExStyle(late.Handle()) & WS_EX_TOPMOST);
  // Becoming topmost changes the stacking order only; position and size must stay.
  EXPECT_EQ(GetWindowRect(late.Handle()), (WindowRect{5, 6, 70, 80}));
  // Both windows are topmost now, and the one raised last comes first in the list.
  EXPECT_EQ(WindowRegistry::Instance().TopLevelWindows().front()->handle, late.Handle());
  early.Close();
  late.Close();
}

}  // namespace
