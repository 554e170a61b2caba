/*
 * Carries out a loaded scenario in three steps, called in the order PrepareFiles, BuildDocument,
 * RunActions. BuildDocument records each shape under its scenario id in shapes_, where the select
 * action later looks it up. Actions of the scripted user are only queued, and the next host-side
 * action, or the end of the list, drains the queue first. Every step stops at its first failure,
 * with the reason in error.
 */
#include "platform/hostapp/program/ScenarioRunner.h"
#include <filesystem>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/FormSnapshot.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "platform/hostapp/HostFailure.h"

namespace hostapp {
namespace {

// A caption wins over an id when an action has both.
ControlTarget ControlOf(const ScenarioAction& a) {
  return a.controlCaption.empty() ? ControlTarget(a.controlId) : ControlTarget(a.controlCaption);
}

// The title must match exactly. The first match with an object ends the search, and the result is
// null if that object is not a FormWindow.
FormWindow* FindForm(const WideText& title) {
  for (const auto& window : WindowRegistry::Instance().TopLevelWindows())
    if (window->text == title && window->object) return dynamic_cast<FormWindow*>(window->object);
  return nullptr;
}

bool WriteFile(const WideText& path, const ByteBlock& bytes, std::string& error) {
  if (WriteFileBytes(path, bytes)) return true;
  error = "cannot write " + ToUtf8(path);
  return false;
}

}  // namespace

bool ScenarioRunner::PrepareFiles(std::string& error) {
  // Folders come first, because the files may be placed in them.
  for (const WideText& folder : scenario_.folders)
    if (!CreateFolder(folder)) {
      error = "cannot create the folder " + ToUtf8(folder);
      return false;
    }
  for (const ScenarioFile& file : scenario_.files) {
    ByteBlock bytes;
    if (file.hasText) {
      // The JSON text is already UTF-8 and is written as it stands; for ANSI it goes through wide
      // text to be converted.
      const std::string text = file.ansi ? ToAnsi(FromUtf8(file.text)) : file.text;
      bytes.assign(text.begin(), text.end());
    } else if (!ReadFileBytes(FromUtf8(scenario_.folder + "/" + file.source), bytes)) {
      error = "the scenario names a missing file: " + file.source;
      return false;
    }
    if (!WriteFile(file.path, bytes, error)) return false;
  }
  return true;
}

bool ScenarioRunner::BuildDocument(std::string& error) {
  // Having no document is a valid scenario, so this counts as success and shapes_ stays empty.
  if (!scenario_.hasDocument) return true;
  host_.NewDocument(scenario_.documentName, scenario_.pageWidth, scenario_.pageHeight);
  // Scenario geometry is in millimetres; the plug-in sets its own unit when it runs.
  host_.ActiveDocument()->unit = VgUnitMillimetre;
  for (const ScenarioShape& shape : scenario_.shapes) {
    ShapePtr made = AddShape(shape, error);
    if (!made) return false;
    if (!shape.name.empty()) made->name = shape.name;
    made->outline.visible = shape.outline;
    // If two shapes share an id, both are in the document but later actions reach only the second.
    shapes_[shape.id] = made;
  }
  return true;
}

// Turns a HostFailure into an error text and a null result, so that callers need only test the
// pointer. A picture is made from its file alone; the scenario's position and size are not passed
// on for it.
ShapePtr ScenarioRunner::AddShape(const ScenarioShape& shape, std::string& error) {
  try {
    if (shape.kind == "rectangle") return host_.AddRectangle(shape.left, shape.top, shape.width, shape.height);
    if (shape.kind == "text") return host_.AddText(shape.left, shape.top, shape.text, shape.fontSize);
    if (shape.kind == "picture") return host_.ImportFile(shape.file);
    error = "unknown shape kind \"" + shape.kind + "\" for shape " + shape.id;
  } catch (const HostFailure& failure) {
    error = "cannot make shape " + shape.id + ": " + ToUtf8(failure.description);
  }
  return nullptr;
}

bool ScenarioRunner::RunActions(std::string& error) {
  for (const ScenarioAction& action : scenario_.actions)
    if (!RunAction(action, error)) return false;
  // Delivers user actions at the end of the list, which have no host-side action after them to
  // drain the queue.
  return DrainUserActions(error);
}

// Tries the verb as a user action first, and those return as soon as they are queued. For "type",
// "click", "command", the first two wait in the queue until the command drains them, so the
// command runs after both have been delivered.
bool ScenarioRunner::RunAction(const ScenarioAction& action, std::string& error) {
  if (QueueUserAction(action, error)) return true;
  // An error already set on entry would stop a host-side action here, so callers must pass in an
  // empty one.
  if (!error.empty()) return false;
  if (!DrainUserActions(error)) return false;
  if (action.verb == "command") {
    host_.RunCommand(action.text.empty() ? WideText(u"Doradav2") : action.text);
    return true;
  }
  if (action.verb == "select") return Select(action, error);
  if (action.verb == "wait") {
    // Negative values become 0, since the cast would turn -1 into 4294967295.
    DelayWithMessages(static_cast<uint32_t>(std::max(0, action.value)));
    return true;
  }
  if (action.verb == "snapshot") return Snapshot(action, error);
  error = "unknown action \"" + action.verb + "\"";
  return false;
}

// The scripted user's actions; false (with no error) for a verb that is not one of them.
bool ScenarioRunner::QueueUserAction(const ScenarioAction& a, std::string&) {
  ScriptedUser& user = ScriptedUser::Instance();
  const std::string& v = a.verb;
  const WindowTarget w{std::u16string_view(a.window)};
  // The order of the two "choose" branches matters: the first takes an index of 0 or more, the
  // second gets the rest and picks by text.
  if (v == "type") user.TypeText(w, ControlOf(a), a.text);
  else if (v == "paste") user.PasteText(w, ControlOf(a), a.text);
  else if (v == "click") user.Click(w, ControlOf(a));
  else if (v == "press") user.PressLeftButton(w, ControlOf(a));
  else if (v == "choose" && a.index >= 0) user.ChooseItem(w, ControlOf(a), a.index);
  else if (v == "choose") user.ChooseItemText(w, ControlOf(a), a.text);
  else if (v == "check") user.SetCheck(w, ControlOf(a), a.on);
  else if (v == "slide") user.MoveSlider(w, ControlOf(a), a.value);
  else if (v == "close") user.CloseWindow(w);
  else if (v == "answer-message") user.AnswerMessageBox();
  else if (v == "answer-file") user.AnswerFileDialog(a.text);
  else if (v == "cancel-file") user.CancelFileDialog();
  else if (v == "answer-folder") user.AnswerFolderBrowser(a.text);
  else if (v == "cancel-folder") user.CancelFolderBrowser();
  else return false;
  return true;
}

// Runs the queued user actions to the end. Success needs both a finished run and no recorded
// failure.
bool ScenarioRunner::DrainUserActions(std::string& error) {
  ScriptedUser& user = ScriptedUser::Instance();
  const bool delivered = user.RunUntilDone() && !user.Failed();
  // Called before the result is looked at, so that what appeared is reported after a failed action
  // too.
  if (observer_) observer_();
  if (delivered) return true;
  error = "the user could not act: " + ToUtf8(user.FailureText());
  return false;
}

bool ScenarioRunner::Select(const ScenarioAction& action, std::string& error) {
  std::vector<ShapePtr> chosen;
  // All ids are resolved before the host is called, so an unknown one leaves the selection
  // unchanged.
  for (const std::string& id : action.shapes) {
    const auto found = shapes_.find(id);
    if (found == shapes_.end()) {
      error = "the scenario selects a shape that does not exist: " + id;
      return false;
    }
    chosen.push_back(found->second);
  }
  try {
    host_.Select(chosen);
  } catch (const HostFailure& failure) {
    error = "cannot select: " + ToUtf8(failure.description);
    return false;
  }
  return true;
}

bool ScenarioRunner::Snapshot(const ScenarioAction& action, std::string& error) {
  FormWindow* form = FindForm(action.window);
  // Snapshots without a file name share one path.
  const std::string path = output_ + "/" + (action.file.empty() ? "window.png" : action.file);
  if (form && FormSnapshot::SavePng(*form, path)) return true;
  // Covers both a window that was not found and a picture that could not be saved.
  error = "cannot take a snapshot of the window \"" + ToUtf8(action.window) + "\"";
  return false;
}

}  // namespace hostapp
