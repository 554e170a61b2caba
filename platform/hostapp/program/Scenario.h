#pragma once
#include <string>
#include <vector>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// One shape of the document a scenario builds. Geometry is in millimetres, the position the
// top-left corner with the y axis growing upward from the page's bottom edge.
struct ScenarioShape {
  std::string id;  // how later actions refer to it, whatever the plug-in renames it to
  std::string kind;  // "rectangle", "text" or "picture" (an imported file)
  WideText name;
  double left = 0, top = 0, width = 0, height = 0;
  WideText text;
  double fontSize = 12;
  bool outline = true;  // a rectangle's outline; placeholders for codes usually have none
  WideText file;  // for pictures: a path text
};

// A file put in place before the run: copied from the scenario's folder, or written from text
// (in UTF-8, or in the ANSI code page).
struct ScenarioFile {
  WideText path;
  std::string source;
  std::string text;
  bool ansi = false;
  bool hasText = false;
};

// One step: a host-side action (run a command, select shapes, wait) or an action of the
// scripted user on the plug-in's windows.
struct ScenarioAction {
  std::string verb;
  WideText window;
  int32_t controlId = 0;
  WideText controlCaption;
  WideText text;
  int32_t index = -1;
  bool on = true;
  int32_t value = 0;
  std::vector<std::string> shapes;
  std::string file;  // a snapshot's output file name
};

struct Scenario {
  std::string folder;  // where relative sources are found
  // False for "document": null: the host starts with no document open, as a user may run the
  // plug-in before opening one.
  bool hasDocument = true;
  WideText documentName = u"Tavrik";
  double pageWidth = 210, pageHeight = 297;
  std::vector<WideText> folders;  // path texts to create (drives, the work folder)
  std::vector<ScenarioFile> files;
  std::vector<ScenarioShape> shapes;
  std::vector<ScenarioAction> actions;
};

// Reads a scenario file; false with a reason in `error`.
bool LoadScenario(const std::string& nativePath, Scenario& scenario, std::string& error);

}  // namespace hostapp
