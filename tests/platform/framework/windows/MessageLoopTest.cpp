/*
 * Checks that a delay which keeps pumping messages runs posted work, scripted clicks and timer
 * callbacks while it waits, and that work posted to a closed window is dropped. The windows are
 * TestForm objects: a test supplies `build` to create controls, then reads `log` or its own flags
 * to see which handlers ran.
 */
#include "platform/framework/windows/MessageLoop.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "platform/framework/controls/PushButton.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using MessageLoopTest = WindowTest;

TEST_F(MessageLoopTest, AClickPostedDuringTheDelayRunsInsideIt) {
  TestForm form;
  PushButton button;
  // The click handler copies `delaying` into `ranInside`, so a click handled before or after the
  // delay leaves it false.
  bool delaying = false, ranInside = false;
  form.build = [&](TestForm& f) {
    button.Create(f, {0, 0, 50, 20}, 103);
    f.BindClick(button, [&] { ranInside = delaying; });
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  // Read before the thread starts: the poster captures just this handle, and the posted action
  // looks the window up when it runs.
  const WindowHandle target = button.Handle();
  std::thread poster([target] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MessageLoop::Post(target, [target] {
      UserInput click;
      WindowRegistry::Instance().Find(target)->object->HandleInput(click);
    });
  });
  delaying = true;
  // The post comes after about 20 ms, which leaves some 180 ms of the delay to handle it.
  DelayWithMessages(200);
  delaying = false;
  poster.join();
  EXPECT_TRUE(ranInside);
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "click 103"), 1);
  form.Close();
}

TEST_F(MessageLoopTest, TheDelayLastsItsTimeAndScriptedClicksRunInside) {
  TestForm form;
  PushButton button;
  form.build = [&](TestForm& f) {
    button.Create(f, {0, 0, 50, 20}, 1);
    f.BindClick(button);
  };
  form.AddCreationStyle(WS_VISIBLE);
  form.Create(nullptr);
  ScriptedUser::Instance().Click(form, 1);
  const auto start = std::chrono::steady_clock::now();
  DelayWithMessages(60);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(ScriptedUser::Instance().PendingActions(), 0u);
  EXPECT_EQ(form.log.back(), "click 1");
  form.Close();
}

TEST_F(MessageLoopTest, MessagesForAWindowThatWentAreDropped) {
  TestForm form;
  form.Create(nullptr);
  bool ran = false;
  // Posted before Close, so the action is already waiting when its window goes.
  MessageLoop::Post(form.Handle(), [&] { ran = true; });
  form.Close();
  MessageLoop::DispatchPending();
  EXPECT_FALSE(ran);
}

TEST_F(MessageLoopTest, TimersRepeatUntilKilled) {
  int ticks = 0;
  const uint32_t timer = MessageLoop::SetTimer(0, 5, [&] { ++ticks; });
  EXPECT_NE(timer, 0u);
  DelayWithMessages(40);
  MessageLoop::KillTimer(timer);
  const int seen = ticks;
  // Forty milliseconds hold about eight periods of 5 ms; asking for two tolerates late ticks.
  EXPECT_GE(seen, 2);
  DelayWithMessages(20);
  EXPECT_EQ(ticks, seen);
}

}  // namespace
