/*
 * Drives modal windows, message boxes, file dialogs and folder browsers with a scripted user, and
 * checks both what the program gets back and what the recorder noted. A test queues its answers
 * first and then makes the blocking call, which plays them while it waits. When an expected window
 * or answer never comes, the user must fail with a text naming what was missing instead of
 * hanging. ScriptedUser and UiRecorder are shared singletons, reset by the fixture in TestForm.h,
 * so the tests depend on that fixture.
 */
#include "platform/framework/windows/ScriptedUser.h"
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/windows/MessageBox.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/windows/ShellOpen.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using ScriptedUserTest = WindowTest;
using Kind = UiEvent::Kind;

// A settings dialog whose button asks with a message box, then an open-file dialog.
struct ImportDialog {
  TestForm form;
  PushButton importButton;
  Label result;
  WideText chosen;
  // Set after the message box has returned, to be compared with `clickedButton`; both are kept
  // because the dialog's window is gone when the test checks them.
  WindowHandle focusAfterBox = 0;
  WindowHandle clickedButton = 0;

  ImportDialog() {
    form.SetTitle(u"设置");
    importButton.SetText(u"导入表格CSV数据");
    // Captions are set in the constructor, but the controls get their windows only when the form
    // calls `build` from CreateControls.
    form.build = [this](TestForm& f) {
      importButton.Create(f, {10, 10, 120, 30}, 102);
      result.Create(f, {10, 50, 200, 20}, 114);
      f.BindClick(importButton, [this] { Import(); });
    };
  }
  // Runs inside the modal session, from the button's click. ShowMessage returns only once the box
  // is answered, so the focus read after it shows where the focus went when the box closed.
  void Import() {
    clickedButton = importButton.Handle();
    form.ShowMessage(u"请选择文件", u"信息:");
    focusAfterBox = WindowRegistry::Instance().FocusWindow();
    FileDialog dialog;
    dialog.SetFilter(u"\r\n所有CSV文件|*.CSV;");
    dialog.SetInitialFolder(u"C:\\Users\\Tavrik\\Desktop\\");
    // `chosen` stays empty unless the dialog is confirmed.
    if (dialog.ShowOpen(form.Handle())) chosen = dialog.Path();
    result.SetText(chosen);
  }
};

TEST_F(ScriptedUserTest, AModalSessionAnswersAMessageBoxAndAFileDialog) {
  TestForm mainWindow;
  mainWindow.SetTitle(u"Doradav2.6 愿世界和平");
  mainWindow.AddCreationStyle(WS_VISIBLE);
  mainWindow.Create(nullptr);
  ImportDialog dialog;
  ScriptedUser& user = ScriptedUser::Instance();
  // The whole script is queued before ShowAt, because that call returns only when the session is
  // over. The order matches what Import does: the click opens the box, the box is followed by the
  // file dialog, and closing the window comes last to end the session.
  user.Click(u"设置", u"导入表格CSV数据");
  user.AnswerMessageBox();
  user.AnswerFileDialog(u"C:\\data\\records.csv");
  user.CloseWindow(u"设置");
  // A session closed by the script gives 1 here; the one that nobody answers, further down, gives
  // 0.
  EXPECT_EQ(dialog.form.ShowAt(), 1);
  EXPECT_FALSE(user.Failed()) << ToUtf8(user.FailureText());

  EXPECT_EQ(dialog.chosen, u"C:\\data\\records.csv");
  EXPECT_EQ(dialog.focusAfterBox, dialog.clickedButton) << "the focus comes back after the box";
  const auto events = UiRecorder::Instance().Events();
  // ASSERT stops the test here, since the lines below index three events. They are recorded in
  // opening order: the modal window, the box, the file dialog.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::ModalWindow);
  EXPECT_EQ(events[0].owner, mainWindow.Handle());
  EXPECT_EQ(events[1].kind, Kind::MessageBox);
  EXPECT_EQ(events[1].caption, u"信息:");
  EXPECT_EQ(events[1].text, u"请选择文件");
  EXPECT_EQ(events[1].code, 0u);
  EXPECT_EQ(events[2].kind, Kind::OpenFileDialog);
  EXPECT_EQ(events[2].text, u"\r\n所有CSV文件|*.CSV;");
  // The dialog has closed, so its handle is not compared directly: the owners of the box and of
  // the file dialog must be non-zero and equal.
  EXPECT_NE(events[1].owner, 0);
  EXPECT_EQ(events[1].owner, events[2].owner);
  mainWindow.Close();
}

TEST_F(ScriptedUserTest, AWindowThatNeverAppearsFailsClearlyWithoutHanging) {
  ScriptedUser& user = ScriptedUser::Instance();
  user.Click(u"导入选项", u"确认");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(user.RunUntilDone());
  // A generous upper bound: it separates giving up from hanging and does not measure the patience
  // exactly.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  const std::string failure = ToUtf8(user.FailureText());
  EXPECT_NE(failure.find("导入选项"), std::string::npos) << failure;
  EXPECT_NE(failure.find("确认"), std::string::npos) << failure;
  // The failure is recorded once and the queue is emptied, so nothing of this script is left to
  // run later.
  EXPECT_EQ(UiRecorder::Instance().Count(Kind::ScriptFailure), 1u);
  EXPECT_EQ(user.PendingActions(), 0u);
}

TEST_F(ScriptedUserTest, AModalNobodyAnswersEndsWithARecordedFailure) {
  TestForm dialog;
  dialog.SetTitle(u"技术支持");
  // No action is queued, so the session can end only by the user's patience running out.
  EXPECT_EQ(dialog.ShowAt(), 0);
  EXPECT_FALSE(dialog.HasWindow());
  ScriptedUser& user = ScriptedUser::Instance();
  EXPECT_NE(ToUtf8(user.FailureText()).find("nobody answered the modal window \"技术支持\""), std::string::npos)
      << ToUtf8(user.FailureText());
  // The user has gone: a later box ends at once instead of waiting again.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ShowMessageBox(0, u"生成失败", u"错误", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  const auto boxes = UiRecorder::Instance().EventsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, 0);
  // MB_OK is 0, so the recorded style MB_OK | MB_ICONERROR equals MB_ICONERROR alone.
  EXPECT_EQ(boxes[0].code, MB_ICONERROR);
}

TEST_F(ScriptedUserTest, AnActionWaitsWhileABoxIsUpAndFailsWhenTheBoxIsNeverAnswered) {
  TestForm form;
  PushButton button;
  form.build = [&](TestForm& f) {
    button.Create(f, {0, 0, 10, 10}, 1);
    f.BindClick(button, [&] { f.ShowMessage(u"已解除", u"信息:"); });
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  ScriptedUser& user = ScriptedUser::Instance();
  user.Click(form, 1);
  user.Click(form, 1);  // the owner is disabled under the box: this click cannot happen
  // The first click opens the box and the second has to wait behind it. With no answer queued, the
  // run fails and the text names the box that blocked it.
  EXPECT_FALSE(user.RunUntilDone());
  EXPECT_NE(ToUtf8(user.FailureText()).find("message box \"已解除\""), std::string::npos)
      << ToUtf8(user.FailureText());
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "click 1"), 1);
  // Disabled while the box was up, the owner must be usable again after the failure has taken the
  // box down.
  EXPECT_TRUE(IsWindowEnabled(form.Handle()));
  form.Close();
}

// One browse: `answer` chooses between answering with `folder` and cancelling, and `expected` is
// the returned path, empty after a cancel.
struct FolderCase {
  bool answer;
  std::u16string_view folder;
  std::u16string_view expected;
};

constexpr std::array<FolderCase, 2> FolderCases{{
    {true, u"D:\\图片", u"D:\\图片"},
    {false, u"", u""},
}};

TEST_F(ScriptedUserTest, FolderBrowserGivesTheAnswerOrEmptyOnCancel) {
  for (const FolderCase& c : FolderCases) {
    // Cleared for each case, so the check for one recorded browser does not count the previous
    // case's.
    UiRecorder::Instance().Clear();
    if (c.answer) ScriptedUser::Instance().AnswerFolderBrowser(c.folder);
    else ScriptedUser::Instance().CancelFolderBrowser();
    EXPECT_EQ(BrowseForFolder(0, u"请选择图片文件夹"), c.expected);
    const auto shown = UiRecorder::Instance().EventsOf(Kind::FolderBrowser);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"请选择图片文件夹");
  }
  EXPECT_FALSE(ScriptedUser::Instance().Failed());
}

TEST_F(ScriptedUserTest, ShellOpensAreRecordedNotLaunched) {
  // ASSERT, not EXPECT: with launching on, the calls below would really open things, so the test
  // must stop here.
  ASSERT_FALSE(ShellLaunching());
  EXPECT_TRUE(ShellOpen(u"https://example.com/tutorial"));
  EXPECT_TRUE(ShellOpen(u"Tavrik保存文件2024年7月3日9时5分.CSV"));
  const auto opened = UiRecorder::Instance().EventsOf(Kind::ShellOpen);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].text, u"https://example.com/tutorial");
}

TEST_F(ScriptedUserTest, AutoAnsweredBoxesAreRecordedAndReturnAtOnce) {
  // No answer is queued in this test; the setting alone closes the box. SetUp switches it off
  // again before the next test.
  ScriptedUser::Instance().SetAutoAnswerMessageBoxes(true);
  EXPECT_EQ(ShowMessageBox(0, u"已解除", u"信息:", MB_OK), IDOK);
  EXPECT_EQ(UiRecorder::Instance().Count(Kind::MessageBox), 1u);
  EXPECT_FALSE(ScriptedUser::Instance().Failed());
}

}  // namespace
