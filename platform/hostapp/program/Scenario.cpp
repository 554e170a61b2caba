/*
 * Reads a scenario from a JSON file into plain structs. LoadScenario parses the file, then passes
 * each array element to the reader for its kind, which fills in a default for every missing key.
 * Verbs and shape kinds are not checked here; a wrong one comes to light only when the scenario is
 * played.
 */
#include "platform/hostapp/program/Scenario.h"
#include <json/json.h>
#include <fstream>
#include <sstream>
#include "platform/base/TextCodec.h"

namespace hostapp {
namespace {

WideText Text(const Json::Value& v, const char* key) { return FromUtf8(v.get(key, "").asString()); }

ScenarioShape ReadShape(const Json::Value& v) {
  ScenarioShape s;
  s.id = v.get("id", "").asString();
  s.kind = v.get("kind", "rectangle").asString();
  s.name = Text(v, "name");
  s.left = v.get("left", 0).asDouble();
  s.top = v.get("top", 0).asDouble();
  s.width = v.get("width", 0).asDouble();
  s.height = v.get("height", 0).asDouble();
  s.text = Text(v, "text");
  s.fontSize = v.get("fontSize", 12).asDouble();
  s.outline = v.get("outline", true).asBool();
  s.file = Text(v, "file");
  return s;
}

ScenarioFile ReadFile(const Json::Value& v) {
  ScenarioFile f;
  f.path = Text(v, "path");
  f.source = v.get("source", "").asString();
  // Presence is what counts, so "text": "" makes an empty file instead of copying the source.
  f.hasText = v.isMember("text");
  f.text = v.get("text", "").asString();
  f.ansi = v.get("encoding", "utf8").asString() == "ansi";
  return f;
}

ScenarioAction ReadAction(const Json::Value& v) {
  ScenarioAction a;
  a.verb = v.get("do", "").asString();
  a.window = Text(v, "window");
  const Json::Value& control = v["control"];
  // A number names the control by id and a string by caption; without the key the id stays 0 and
  // the caption empty.
  if (control.isInt()) a.controlId = control.asInt();
  if (control.isString()) a.controlCaption = FromUtf8(control.asString());
  a.text = Text(v, "text");
  // Lets file and folder answers be written with "path" in place of "text".
  if (a.text.empty()) a.text = Text(v, "path");
  // -1 means no index was given, and "choose" then picks by text.
  a.index = v.get("index", -1).asInt();
  a.on = v.get("on", true).asBool();
  a.value = v.get("value", 0).asInt();
  for (const auto& id : v["shapes"]) a.shapes.push_back(id.asString());
  a.file = v.get("file", "").asString();
  return a;
}

}  // namespace

bool LoadScenario(const std::string& nativePath, Scenario& scenario, std::string& error) {
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) {
    error = "cannot read the scenario file " + nativePath;
    return false;
  }
  Json::Value root;
  Json::CharReaderBuilder builder;
  if (!Json::parseFromStream(builder, in, &root, &error) || !root.isObject()) {
    // The parser's own message is still in error and goes on the end; it adds nothing when the
    // JSON is valid but not an object.
    error = "the scenario file " + nativePath + " is not a JSON object: " + error;
    return false;
  }
  const auto slash = nativePath.find_last_of('/');
  // "runs/a.json" gives "runs", and a bare "a.json" gives ".".
  scenario.folder = slash == std::string::npos ? "." : nativePath.substr(0, slash);
  // Must come before the next line: operator[] on the non-const root adds a null member for a
  // missing key, and a scenario without "document" would then look like one with "document": null.
  scenario.hasDocument = !(root.isMember("document") && root["document"].isNull());
  const Json::Value& document = root["document"];
  scenario.documentName = FromUtf8(document.get("name", "Tavrik").asString());
  scenario.pageWidth = document.get("width", 210).asDouble();
  scenario.pageHeight = document.get("height", 297).asDouble();
  for (const auto& f : root["folders"]) scenario.folders.push_back(FromUtf8(f.asString()));
  for (const auto& f : root["files"]) scenario.files.push_back(ReadFile(f));
  for (const auto& s : document["shapes"]) scenario.shapes.push_back(ReadShape(s));
  for (const auto& a : root["actions"]) scenario.actions.push_back(ReadAction(a));
  return true;
}

}  // namespace hostapp
