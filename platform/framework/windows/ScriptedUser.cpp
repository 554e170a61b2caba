/*
 * Plays queued user actions against the windows, at most one per turn of a dispatching loop. The
 * public calls append an Action; Step takes the front one and either answers the innermost box or
 * dialog or sends input to a window, leaving it queued while its target is not ready. A click that
 * opens a message box nests: the box's modal loop calls Step again, and the next action answers
 * it. Idle time builds up without progress, and when patience runs out Fail clears the queue and
 * the waiting loops end.
 */
#include "platform/framework/windows/ScriptedUser.h"
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "platform/framework/windows/FormWindow.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

using Clock = std::chrono::steady_clock;

// Input uses window, control and inputs; Close uses window alone; the answer kinds need no target.
// TryWindowAction dereferences window and control without a test, so actions of the first two
// kinds must be queued with them set.
struct ScriptedUser::Action {
  enum class Kind { Input, Close, AnswerBox, AnswerFile, CancelFile, AnswerFolder, CancelFolder };
  Kind kind = Kind::Input;
  std::optional<WindowTarget> window;
  std::optional<ControlTarget> control;
  std::vector<UserInput> inputs;
  WideText answer;
  WideText what;  // for failure messages
};

namespace {

std::shared_ptr<Window> FindTopLevel(const WindowTarget& target) {
  WindowRegistry& registry = WindowRegistry::Instance();
  // A target given by form matches that form's visible window or nothing; the title is not tried
  // instead.
  if (target.form) {
    auto window = registry.Find(target.form->Handle());
    return window && window->IsVisible() ? window : nullptr;
  }
  for (const auto& window : registry.TopLevelWindows())
    if (window->IsVisible() && window->text == target.title) return window;
  return nullptr;
}

std::shared_ptr<Window> FindControl(WindowHandle parent, const ControlTarget& target) {
  // Searches depth first: a child is tested before its own children, and its subtree before its
  // next sibling, so with duplicate ids or captions the first in that order wins. A caption, when
  // given, replaces the id.
  for (const auto& child : WindowRegistry::Instance().Children(parent)) {
    const bool match = target.caption.empty() ? child->id == target.id : child->text == target.caption;
    if (match) return child;
    if (auto inner = FindControl(child->handle, target)) return inner;
  }
  return nullptr;
}

WideText Describe(const WindowTarget& window) {
  if (window.form) return u"the window \"" + window.form->Title() + u"\"";
  return u"the window \"" + window.title + u"\"";
}

WideText Describe(const ControlTarget& control) {
  if (!control.caption.empty()) return u"control \"" + control.caption + u"\"";
  return u"control " + WideFromAscii(std::to_string(control.id));
}

// Indexed by ModalFrame::Kind, so the order must follow that enum.
constexpr std::array<std::u16string_view, 4> FrameNames = {u"modal window", u"message box", u"open-file dialog",
                                                          u"folder browser"};

}  // namespace

ScriptedUser& ScriptedUser::Instance() {
  // Not deleted, so the pointer the message loop holds stays valid through process exit.
  static ScriptedUser* user = new ScriptedUser();
  return *user;
}

namespace {
// The scripted user is the only way input reaches the windows: it answers every loop from the
// moment the platform is loaded.
const bool registeredWithTheLoop = [] {
  MessageLoop::SetInputSource(&ScriptedUser::Instance());
  return true;
}();
}  // namespace

ScriptedUser::ScriptedUser() = default;
ScriptedUser::~ScriptedUser() = default;

void ScriptedUser::Queue(Action action) {
  std::lock_guard lock(mutex_);
  // Idle time gathered before the queue was filled must not count against the new front action.
  if (actions_.empty()) idle_ = {};
  actions_.push_back(std::move(action));
}

namespace {
UserInput Input(UserInput::Kind kind, int32_t value = 0) {
  UserInput input;
  input.kind = kind;
  input.value = value;
  return input;
}
}  // namespace

void ScriptedUser::TypeText(WindowTarget window, ControlTarget control, std::u16string_view text) {
  Action action{Action::Kind::Input, window, control, {}, {}, u"type \"" + WideText(text) + u"\""};
  // One key per UTF-16 unit: "ab" gives two Key inputs, and so does a single character made of a
  // surrogate pair. PasteText sends its whole text as one input instead.
  for (char16_t key : text) {
    UserInput input = Input(UserInput::Kind::Key);
    input.key = key;
    action.inputs.push_back(input);
  }
  Queue(std::move(action));
}

void ScriptedUser::PasteText(WindowTarget window, ControlTarget control, std::u16string_view text) {
  UserInput input = Input(UserInput::Kind::Paste);
  input.text = WideText(text);
  Queue({Action::Kind::Input, window, control, {input}, {}, u"paste \"" + WideText(text) + u"\""});
}

void ScriptedUser::Click(WindowTarget window, ControlTarget control) {
  Queue({Action::Kind::Input, window, control, {Input(UserInput::Kind::Click)}, {}, u"click"});
}

void ScriptedUser::PressLeftButton(WindowTarget window, ControlTarget control, int32_t x, int32_t y) {
  UserInput input = Input(UserInput::Kind::LeftButtonDown);
  input.x = x;
  input.y = y;
  Queue({Action::Kind::Input, window, control, {input}, {}, u"press the left button on"});
}

void ScriptedUser::ChooseItem(WindowTarget window, ControlTarget control, int32_t index) {
  Queue({Action::Kind::Input, window, control, {Input(UserInput::Kind::ChooseItem, index)}, {},
         u"choose item " + WideFromAscii(std::to_string(index)) + u" of"});
}

void ScriptedUser::ChooseItemText(WindowTarget window, ControlTarget control, std::u16string_view itemText) {
  // With index -1 the item is named by its text rather than by position.
  UserInput input = Input(UserInput::Kind::ChooseItem, -1);
  input.text = WideText(itemText);
  Queue({Action::Kind::Input, window, control, {input}, {}, u"choose \"" + WideText(itemText) + u"\" in"});
}

void ScriptedUser::SetCheck(WindowTarget window, ControlTarget control, bool ticked) {
  Queue({Action::Kind::Input, window, control, {Input(UserInput::Kind::SetCheck, ticked ? 1 : 0)}, {},
         ticked ? u"tick" : u"untick"});
}

void ScriptedUser::MoveSlider(WindowTarget window, ControlTarget control, int32_t position) {
  Queue({Action::Kind::Input, window, control, {Input(UserInput::Kind::MoveSlider, position)}, {}, u"move"});
}

void ScriptedUser::CloseWindow(WindowTarget window) {
  Queue({Action::Kind::Close, window, std::nullopt, {}, {}, u"close"});
}

void ScriptedUser::AnswerMessageBox() { Queue({Action::Kind::AnswerBox, {}, {}, {}, {}, u"answer a message box"}); }
void ScriptedUser::AnswerFileDialog(std::u16string_view path) {
  Queue({Action::Kind::AnswerFile, {}, {}, {}, WideText(path), u"answer an open-file dialog"});
}
void ScriptedUser::CancelFileDialog() { Queue({Action::Kind::CancelFile, {}, {}, {}, {}, u"cancel an open-file dialog"}); }
void ScriptedUser::AnswerFolderBrowser(std::u16string_view folder) {
  Queue({Action::Kind::AnswerFolder, {}, {}, {}, WideText(folder), u"answer a folder browser"});
}
void ScriptedUser::CancelFolderBrowser() {
  Queue({Action::Kind::CancelFolder, {}, {}, {}, {}, u"cancel a folder browser"});
}

size_t ScriptedUser::PendingActions() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}
bool ScriptedUser::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}
WideText ScriptedUser::FailureText() const {
  std::lock_guard lock(mutex_);
  return failure_;
}
void ScriptedUser::Reset() {
  std::lock_guard lock(mutex_);
  actions_.clear();
  failed_ = false;
  failure_.clear();
  idle_ = {};
}
void ScriptedUser::SetPatience(uint32_t ms) { patienceMs_ = ms; }
uint32_t ScriptedUser::Patience() const { return patienceMs_; }
void ScriptedUser::SetAutoAnswerMessageBoxes(bool on) { autoAnswer_ = on; }
bool ScriptedUser::AutoAnswersMessageBoxes() const { return autoAnswer_; }

bool ScriptedUser::Step() {
  std::optional<Action> front;
  {
    std::lock_guard lock(mutex_);
    if (failed_ || actions_.empty()) return false;
    // A copy, because the action may be popped or the queue cleared while it is still being
    // carried out.
    front = actions_.front();
  }
  ModalFrame* top = MessageLoop::InnermostModal();
  const bool isAnswer = front->kind != Action::Kind::Input && front->kind != Action::Kind::Close;
  return isAnswer ? TryAnswer(*front, top) : TryWindowAction(*front);
}

void ScriptedUser::MadeProgress() {
  std::lock_guard lock(mutex_);
  // Runs before an action takes effect: its handler may start a modal loop that steps again, which
  // would otherwise find the same action in front and repeat it. The queue is tested because a
  // Reset can empty it after Step made its copy.
  if (!actions_.empty()) actions_.pop_front();
  idle_ = {};
}

bool ScriptedUser::TryAnswer(const Action& action, ModalFrame* top) {
  using K = Action::Kind;
  // An answered frame stays on the stack until its loop ends, so a further answer has to wait for
  // the next frame.
  if (!top || top->answered) return false;
  const bool fits = (action.kind == K::AnswerBox && top->kind == ModalFrame::Kind::MessageBox) ||
                    ((action.kind == K::AnswerFile || action.kind == K::CancelFile) &&
                     top->kind == ModalFrame::Kind::OpenFileDialog) ||
                    ((action.kind == K::AnswerFolder || action.kind == K::CancelFolder) &&
                     top->kind == ModalFrame::Kind::FolderBrowser);
  if (!fits) return false;
  MadeProgress();
  top->answered = true;
  top->cancelled = action.kind == K::CancelFile || action.kind == K::CancelFolder;
  top->answer = action.answer;
  return true;
}

bool ScriptedUser::TryWindowAction(const Action& action) {
  ModalFrame* top = MessageLoop::InnermostModal();
  if (top && top->kind != ModalFrame::Kind::Window) return false;  // a box or dialog comes first
  std::shared_ptr<Window> window = FindTopLevel(*action.window);
  // Input reaches a window on its own thread only, as the platform delivers it.
  if (!window || !window->IsEnabled() || window->thread != std::this_thread::get_id()) return false;
  if (action.kind == Action::Kind::Close) {
    MadeProgress();
    // The local shared pointer keeps the window record alive while the request destroys the
    // window.
    if (window->object) window->object->OnCloseRequest();
    return true;
  }
  std::shared_ptr<Window> control = FindControl(window->handle, *action.control);
  // Not being ready is no failure: the action stays in front and is tried again next turn until
  // patience runs out.
  if (!control || !IsWindowVisible(control->handle) || !IsWindowEnabled(control->handle)) return false;
  // Waiting would not help: no user can choose an item the list does not have.
  for (const UserInput& input : action.inputs)
    if (control->object && !control->object->CanTake(input)) {
      // Raised before the first input is delivered, so an impossible item leaves the control
      // untouched.
      Fail(u"could not " + DescribeAction(action) + u": the list has no such item");
      return true;
    }
  MadeProgress();
  Deliver(action, *control);
  return true;
}

void ScriptedUser::Deliver(const Action& action, Window& target) {
  const WindowHandle handle = target.handle;
  WindowRegistry::Instance().SetFocus(handle);
  for (const UserInput& input : action.inputs) {
    // Looked up again for each input, since the focus change or the previous input may have
    // destroyed the control; the remaining inputs are then dropped.
    std::shared_ptr<Window> alive = WindowRegistry::Instance().Find(handle);
    if (!alive || !alive->object) return;
    alive->object->HandleInput(input);
  }
}

// Adds the time since the last check, at most 50 ms a turn: after a handler that ran for 3 s only
// 50 ms count, so a patience of 1000 ms takes at least 20 turns to use up.
bool ScriptedUser::AccumulateIdle() {
  const auto now = Clock::now();
  std::lock_guard lock(mutex_);
  // Time spent in handlers between two waiting turns is the program's, not the user's.
  idle_ += std::min<Clock::duration>(now - lastCheck_, std::chrono::milliseconds(50));
  lastCheck_ = now;
  return idle_ >= std::chrono::milliseconds(patienceMs_);
}

// A modal loop asks this after a pump that did not finish it. Once the script has failed, nested
// frames give up one after another as their loops ask.
bool ScriptedUser::GivesUpWaiting(const ModalFrame& frame) {
  if (Failed()) return true;  // the user has gone: nobody answers any more
  if (!AccumulateIdle()) return false;
  const WideText shown = WideText(FrameNames[static_cast<size_t>(frame.kind)]) + u" \"" + frame.description + u"\"";
  std::optional<Action> front;
  {
    std::lock_guard lock(mutex_);
    if (!actions_.empty()) front = actions_.front();
  }
  if (!front)
    Fail(u"nobody answered the " + shown);
  else
    Fail(u"could not " + DescribeAction(*front) + u" while the " + shown + u" waited");
  return true;
}

WideText ScriptedUser::DescribeAction(const Action& action) {
  return action.what + (action.window ? u" " + Describe(*action.window) : WideText()) +
         (action.control ? u", " + Describe(*action.control) : WideText());
}

void ScriptedUser::Fail(const WideText& message) {
  {
    std::lock_guard lock(mutex_);
    // Keeps the first failure; a later one would overwrite its text and be recorded as well.
    if (failed_) return;
    failed_ = true;
    failure_ = message;
    actions_.clear();
  }
  UiRecorder::Instance().Record({UiEvent::Kind::ScriptFailure, 0, {}, message, 0});
}

// Pumps until the queue is empty or the script has failed. An empty queue does not mean that
// everything the handlers posted has run, hence the extra dispatches at the end.
bool ScriptedUser::RunUntilDone() {
  while (!Failed() && PendingActions() > 0) {
    MessageLoop::PumpMessages();
    std::optional<Action> front;
    {
      std::lock_guard lock(mutex_);
      if (!actions_.empty()) front = actions_.front();
    }
    // Progress resets the idle time, so patience applies to the action in front and not to the
    // script as a whole.
    if (front && AccumulateIdle())
      Fail(u"could not " + DescribeAction(*front) + u": it never became possible");
    MessageLoop::WaitForMessages(1);
  }
  // What the last actions posted (a combo box's confirmation) still runs.
  for (int round = 0; round < 100 && MessageLoop::DispatchPending(); ++round) {
  }
  // The limit of 100 rounds ends the dispatching above even when a repeating timer or an action
  // that reposts itself keeps reporting work.
  return !Failed();
}
