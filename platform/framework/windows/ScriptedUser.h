#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include "platform/base/BasicTypes.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/UserInput.h"

class FormWindow;
class Window;

// A window by its title, or by the form object that made it.
struct WindowTarget {
  WindowTarget(std::u16string_view windowTitle) : title(windowTitle) {}
  WindowTarget(const char16_t* windowTitle) : title(windowTitle) {}
  WindowTarget(const FormWindow& window) : form(&window) {}
  WideText title;
  const FormWindow* form = nullptr;
};

// A control of a window by its identifier or its caption.
struct ControlTarget {
  ControlTarget(int32_t controlId) : id(controlId) {}
  ControlTarget(std::u16string_view controlCaption) : caption(controlCaption) {}
  ControlTarget(const char16_t* controlCaption) : caption(controlCaption) {}
  int32_t id = 0;
  WideText caption;
};

// The user of the headless windows. Actions are queued and each is delivered through the message
// loop when a real user could act: a window action once its window is shown and enabled (inside
// that window's modal loop, a message-pumping wait or the host's loop), an answer once its box or
// dialog is up. An action that cannot be delivered, or a modal loop nobody answers, fails after
// the patience (5 s of waiting by default): the failure is recorded, the queue dropped, and the
// waiting loop ends as if the user had closed or cancelled.
class ScriptedUser : public LoopInputSource {
public:
  static ScriptedUser& Instance();

  void TypeText(WindowTarget window, ControlTarget control, std::u16string_view text);  // key by key
  void PasteText(WindowTarget window, ControlTarget control, std::u16string_view text);
  void Click(WindowTarget window, ControlTarget control);
  void PressLeftButton(WindowTarget window, ControlTarget control, int32_t x = 2, int32_t y = 2);
  void ChooseItem(WindowTarget window, ControlTarget control, int32_t index);
  void ChooseItemText(WindowTarget window, ControlTarget control, std::u16string_view itemText);
  void SetCheck(WindowTarget window, ControlTarget control, bool ticked);
  void MoveSlider(WindowTarget window, ControlTarget control, int32_t position);
  void CloseWindow(WindowTarget window);
  void AnswerMessageBox();
  void AnswerFileDialog(std::u16string_view path);
  void CancelFileDialog();
  void AnswerFolderBrowser(std::u16string_view folder);
  void CancelFolderBrowser();

  size_t PendingActions() const;
  bool Failed() const;
  WideText FailureText() const;
  // Drops the queue and any failure: a fresh user.
  void Reset();
  void SetPatience(uint32_t ms);
  uint32_t Patience() const;
  // When on, message boxes are recorded and answered at once, without queued answers.
  void SetAutoAnswerMessageBoxes(bool on);
  bool AutoAnswersMessageBoxes() const;

  // The host program's loop: dispatches until every action is delivered or the user failed;
  // true when all went through.
  bool RunUntilDone();

  // Called by every dispatching loop: delivers the first action when it can be; true if it did.
  bool Step() override;
  // Called by a modal loop each turn: true when the user gives up on it.
  bool GivesUpWaiting(const ModalFrame& frame) override;

private:
  struct Action;
  ScriptedUser();
  ~ScriptedUser();
  void Queue(Action action);
  bool TryAnswer(const Action& action, ModalFrame* top);
  bool TryWindowAction(const Action& action);
  void Deliver(const Action& action, Window& target);
  bool AccumulateIdle();
  static WideText DescribeAction(const Action& action);
  void Fail(const WideText& message);
  void MadeProgress();

  mutable std::mutex mutex_;
  std::deque<Action> actions_;
  bool failed_ = false;
  WideText failure_;
  uint32_t patienceMs_ = 5000;
  bool autoAnswer_ = false;
  std::chrono::steady_clock::duration idle_{};
  std::chrono::steady_clock::time_point lastCheck_{};
};
