#include "tests/host/PluginFixture.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "platform/vgcore/VGCore.h"

namespace {

class Session : public PluginFixture {
protected:
  // Stops short of StartSession, so that a test can set a fault or change the host before the
  // first start. Attach records the object in `attached`, which leaves its unload and release to
  // TearDown.
  IVGAppPlugin* Started() {
    IVGAppPlugin* plugin = Attach();
    plugin->OnLoad(host->Application());
    return plugin;
  }
  // Counts instead of searching, because two toolbars may carry the same name and a lookup by name
  // would not show the second.
  size_t BarsNamed(const WideText& name) const {
    size_t n = 0;
    for (const auto& bar : host->State().commandBars) n += bar->name == name;
    return n;
  }
};

TEST_F(Session, FirstStartCreatesTheToolbarWithOneButton) {
  IVGAppPlugin* plugin = Started();
  EXPECT_EQ(plugin->StartSession(), S_OK);
  // ASSERT, as the lines below dereference the toolbar that is found; the same holds for the
  // button count before buttons[0].
  ASSERT_EQ(BarsNamed(u"Doradav2"), 1u);
  const auto bar = host->FindCommandBar(u"Doradav2");
  EXPECT_EQ(bar->position, 4);
  EXPECT_FALSE(bar->temporary);
  EXPECT_TRUE(bar->visible);
  ASSERT_EQ(bar->buttons.size(), 1u);
  EXPECT_EQ(bar->buttons[0]->categoryId, u"ab489730-8791-45d2-a825-b78bbe0d6a5d");
  EXPECT_EQ(bar->buttons[0]->commandId, u"Doradav2");
  EXPECT_EQ(bar->buttons[0]->iconFile, u"D:\\TVRK.ico");
  EXPECT_EQ(bar->buttons[0]->displayMode, 1);
  ASSERT_EQ(host->State().commands.size(), 1u);
  EXPECT_EQ(host->State().commands[0].id, u"Doradav2");
  EXPECT_EQ(host->State().commands[0].hint, u"Doradav2");
  EXPECT_EQ(host->Faults().CountOf("Application.RegisterCommand"), 1);
  EXPECT_EQ(host->State().sinks.size(), 1u);
}

TEST_F(Session, LaterStartsUseTheExistingToolbar) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  // From here the log holds the second start alone, hence the counts of 1 below. setIconCalls
  // lives on the button and is not cleared, so it reads 2: one call from each start.
  host->Faults().ClearLog();
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_EQ(BarsNamed(u"Doradav2"), 1u);
  EXPECT_EQ(host->Faults().CountOf("CommandBars.Add"), 0);
  EXPECT_EQ(host->Faults().CountOf("Application.RegisterCommand"), 1);
  EXPECT_EQ(host->Faults().CountOf("CommandBarControl.SetIcon"), 1);
  EXPECT_EQ(host->FindCommandBar(u"Doradav2")->buttons[0]->setIconCalls, 2);
}

TEST_F(Session, AFailureInTheFirstPathFallsBackToANewToolbar) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  // Set after the first start, so the failure meets a toolbar that already exists. The fallback
  // adds another of the same name and leaves the old one, giving 2.
  host->Faults().FailAt("CommandBarControls.Item", 1, E_FAIL, u"no first button");
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_EQ(BarsNamed(u"Doradav2"), 2u);
}

TEST_F(Session, AFailureInTheFallbackPathStillAnswersOk) {
  const uint32_t before = ApplicationRefs();
  IVGAppPlugin* plugin = Started();
  host->Faults().FailAt("CommandBars.Add", 1, E_FAIL, u"cannot add");
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_TRUE(host->State().sinks.empty()) << "no subscription after a failed installation";
  // The same count as after a start that succeeds: two references from the load and one from the
  // start, which the failure does not give back.
  EXPECT_EQ(ApplicationRefs(), before + 3) << "the application is still kept for the commands";
}

// A repeated start subscribes again, so it first cancels the subscription it holds: commands come
// once, and after the unload nothing of the host keeps the plug-in object alive.
TEST_F(Session, ARepeatedStartKeepsOneSubscriptionThatTheUnloadCancels) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  plugin->StartSession();
  EXPECT_EQ(host->State().sinks.size(), 1u);
  EXPECT_EQ(host->RunCommand(u"Doradav2"), 1) << "the command is delivered once";
  EXPECT_EQ(MainWindows().size(), 1u);
  EXPECT_EQ(plugin->OnUnload(), S_OK);
  EXPECT_TRUE(host->State().sinks.empty());
  // The test makes the last release itself, so TearDown must not touch the freed object again.
  attached.clear();
  EXPECT_EQ(plugin->Release(), 0u) << "the host's last release frees the object";
  EXPECT_TRUE(MainWindows().empty());
}

TEST_F(Session, ARefusedCancelKeepsTheOneSubscriptionItHad) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  host->Faults().FailAt("Application.UnadviseEvents", 1, E_FAIL, u"refused");
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_EQ(host->State().sinks.size(), 1u);
  // The log was not cleared, so this 1 is the first start's subscription. Had the second start
  // subscribed despite the refusal, the host would hold two and deliver each command twice.
  EXPECT_EQ(host->Faults().CountOf("Application.AdviseEvents"), 1) << "no second subscription";
  plugin->StartSession();
  EXPECT_EQ(host->State().sinks.size(), 1u);
}

// After an unload and a new load, a start subscribes again: the cancelled subscription left no
// cookie behind to cancel a second time.
TEST_F(Session, AStartAfterUnloadAndReloadSubscribesAgain) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  plugin->OnUnload();
  plugin->OnLoad(host->Application());
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_EQ(host->State().sinks.size(), 1u);
  EXPECT_EQ(host->RunCommand(u"Doradav2"), 1);
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(Session, TwoStartsHoldOneGlobalReference) {
  // Read before the plug-in is attached, so the differences are the plug-in's own references. From
  // a count of 1 it goes to 3 on load, 4 on the first start, and stays 4 on the second.
  const uint32_t before = ApplicationRefs();
  IVGAppPlugin* plugin = Started();
  EXPECT_EQ(ApplicationRefs(), before + 2);
  plugin->StartSession();
  EXPECT_EQ(ApplicationRefs(), before + 3);
  plugin->StartSession();
  EXPECT_EQ(ApplicationRefs(), before + 3);
}

TEST_F(Session, TheCommandShowsTheMainWindowOwnedByTheHostFrame) {
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  // Near misses in case, trailing space and length: the id must match exactly. The message prints
  // the length (8, 9 or 6), which is enough to tell which one failed.
  for (const char16_t* other : {u"doradav2", u"Doradav2 ", u"Dorada"}) {
    host->RunCommand(other);
    EXPECT_TRUE(MainWindows().empty()) << std::u16string(other).size();
  }
  EXPECT_EQ(host->RunCommand(u"Doradav2"), 1);
  const auto windows = MainWindows();
  ASSERT_EQ(windows.size(), 1u);
  const WindowHandle main = windows[0];
  EXPECT_EQ(GetWindowOwner(main), FrameHandle);
  EXPECT_EQ(GetWindowStyle(main) & (WS_POPUP | WS_MINIMIZEBOX), 0u);
  EXPECT_TRUE(GetWindowStyle(main) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowExStyle(main) & 0x00000008u) << "always on top";
  host->RunCommand(u"Doradav2");
  ASSERT_EQ(MainWindows().size(), 1u);
  // The same handle shows that a second command reuses the window and does not build another.
  EXPECT_EQ(MainWindows()[0], main);
}

TEST_F(Session, WithoutAFrameHandleTheMainWindowHasNoOwner) {
  // Replaces the handle given in SetUp before the plug-in is loaded, so no step of the plug-in can
  // have read the old one.
  host->SetAppWindowHandle(0);
  IVGAppPlugin* plugin = Started();
  plugin->StartSession();
  host->RunCommand(u"Doradav2");
  const auto windows = MainWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(GetWindowOwner(windows[0]), 0);
}

}  // namespace
