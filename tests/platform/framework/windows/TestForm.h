/*
 * Gives window tests a form they can fill with controls and a fixture that isolates them from one
 * another. Creating the form calls CreateControls, which binds the form's own events and then runs
 * the test's `build`. Events come back through a shared target to static handlers, which write to
 * `log` first and then call the test's optional callback. WindowTest resets the scripted user and
 * recorder that all tests share and checks that no window outlives its test.
 */
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

// A form whose controls and handlers each test supplies. Every event it binds lands in `log`.
class TestForm : public ObjectClass<TestForm, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"TestForm";
  static auto Members() { return MemberList(); }

  TestForm() : target(SharedEventTarget::Create(this)) { SetTitle(u"测试窗口"); }
  ~TestForm() override {
    // Detach before Release: once this reference is given up, `target` may no longer be used, and
    // it must not go on pointing at a destroyed form.
    target->DetachOwner();
    target->Release();
  }

  int32_t GetDesignWidth() const override { return designWidth; }
  int32_t GetDesignHeight() const override { return designHeight; }
  void CreateControls() override {
    log.push_back("create-controls");
    // The form's events are bound before `build` runs, so the test's controls are created on a
    // form that is already listening.
    BindEvents();
    if (build) build(*this);
  }
  void BindEvents() override {
    CreatedEvent.Bind(&OnCreated, target, 0);
    FirstActivationEvent.Bind(&OnActivated, target, 0);
    AttachListener();
  }

  // Binds a control's click to the log ("click <id>") and, when given, to an action.
  template <typename C>
  void BindClick(C& control, std::function<void()> action = {}) {
    // Controls share the form's one target; the handler tells them apart by sender. Binding the
    // same control again with an action replaces its earlier one.
    control.ClickEvent.Bind(&OnClick, target, 0);
    control.AttachListener();
    if (action) clickActions[&control] = std::move(action);
  }

  static int OnCreated(ObjectBase* owner, ObjectBase*, int32_t) {
    auto* form = static_cast<TestForm*>(owner);
    form->log.push_back("created");
    if (form->onCreated) form->onCreated();
    return 0;
  }
  static int OnActivated(ObjectBase* owner, ObjectBase*, int32_t) {
    auto* form = static_cast<TestForm*>(owner);
    form->log.push_back("first-activation");
    if (form->onActivated) form->onActivated();
    return 0;
  }
  // Static, because events bind plain function pointers; the form arrives as `owner`, the object
  // the target was created with. The click is logged before its action runs, so it shows in `log`
  // even while the action is blocked in a message box.
  static int OnClick(ObjectBase* owner, ObjectBase* sender, int32_t) {
    auto* form = static_cast<TestForm*>(owner);
    auto* control = static_cast<Control*>(sender);
    form->log.push_back("click " + std::to_string(control->Id()));
    if (auto action = form->clickActions.find(sender); action != form->clickActions.end()) action->second();
    return 0;
  }

  int32_t designWidth = 300;
  int32_t designHeight = 200;
  std::function<void(TestForm&)> build;
  std::function<void()> onCreated;
  std::function<void()> onActivated;
  // Keyed by the control's address, so a control has to stay where it is after BindClick.
  std::map<ObjectBase*, std::function<void()>> clickActions;
  std::vector<std::string> log;
  // The form holds one reference, taken in the constructor and released in the destructor.
  SharedEventTarget* target;
};

// Every test starts with a fresh scripted user and recorder, at 96 dpi, and must leave no window.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedUser::Instance().Reset();
    ScriptedUser::Instance().SetPatience(300);
    ScriptedUser::Instance().SetAutoAnswerMessageBoxes(false);
    UiRecorder::Instance().Clear();
    // TearDown compares with this count, not with zero, so windows that existed before the test
    // are not blamed on it.
    windowsBefore_ = WindowRegistry::Instance().Count();
  }
  void TearDown() override {
    EXPECT_EQ(WindowRegistry::Instance().Count(), windowsBefore_) << "a test left windows behind";
    ScriptedUser::Instance().Reset();
  }

private:
  size_t windowsBefore_ = 0;
};
