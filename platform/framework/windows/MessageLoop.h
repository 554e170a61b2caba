#pragma once
#include <cstdint>
#include <functional>
#include "platform/base/BasicTypes.h"
#include "platform/framework/windows/WindowStyles.h"

// What a modal loop is waiting for: a modal window, a message box or a system dialog. The
// scripted user answers the innermost one.
struct ModalFrame {
  enum class Kind { Window, MessageBox, OpenFileDialog, FolderBrowser };
  ModalFrame(Kind frameKind, WindowHandle frameWindow, WideText frameDescription)
      : kind(frameKind), window(frameWindow), description(std::move(frameDescription)) {}
  Kind kind = Kind::Window;
  WindowHandle window = 0;  // the modal window, or the owner of a box or dialog
  WideText description;     // a title, caption or prompt, for failure messages
  bool answered = false;
  bool cancelled = false;
  WideText answer;          // a dialog's chosen path
  bool gaveUp = false;      // nobody answered in time
};

// Who acts on the windows between dispatches: the scripted user (ScriptedUser.h) registers itself
// when the platform loads. Every dispatching loop lets it act once per turn, and a modal loop asks
// it each turn whether it gives up waiting.
class LoopInputSource {
public:
  // Delivers the first waiting action when it can be; true if it did.
  virtual bool Step() = 0;
  // True when nobody will answer the frame any more.
  virtual bool GivesUpWaiting(const ModalFrame& frame) = 0;

protected:
  ~LoopInputSource() = default;
};

// The thread's queue of posted messages and its timers. Every wait that keeps the program
// responsive dispatches it: the message-pumping delay, the modal loops of windows, message boxes
// and dialogs, and the host program's own loop. Each dispatching loop also lets the registered
// input source act.
class MessageLoop {
public:
  using Action = std::function<void()>;

  // The one input source of the process (null: none; loops then only dispatch).
  static void SetInputSource(LoopInputSource* source);

  // Queues an action for the thread of the target window (target 0: the calling thread). It is
  // dropped when the window has gone by the time it would run.
  static void Post(WindowHandle target, Action action);
  // A repeating timer on the calling thread; 0 is never a timer's id.
  static uint32_t SetTimer(WindowHandle target, uint32_t intervalMs, Action action);
  static void KillTimer(uint32_t timerId);

  // Runs the messages queued so far and the timers that are due; true when anything ran.
  static bool DispatchPending();
  // The host program's loop step: pending messages, then one scripted action if one can act.
  static void PumpMessages();
  // Waits `ms` milliseconds, dispatching all the while (a message posted meanwhile runs inside).
  static void DelayWithMessages(uint32_t ms);
  // Dispatches until `finished` holds, the frame is answered, or the scripted user gives up on it.
  static void RunModal(ModalFrame& frame, const std::function<bool()>& finished);
  // The innermost modal loop running on this thread; null when none.
  static ModalFrame* InnermostModal();
  // Messages waiting on the calling thread.
  static size_t PendingCount();
  // Blocks the calling thread up to `ms` milliseconds or until something is posted to it.
  static void WaitForMessages(uint32_t ms);
};

// The platform's name for the message-pumping wait.
inline void DelayWithMessages(uint32_t ms) { MessageLoop::DelayWithMessages(ms); }
inline void PumpMessages() { MessageLoop::PumpMessages(); }
