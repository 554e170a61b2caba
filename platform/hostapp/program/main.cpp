// The stand-in host program: loads the plug-in module, drives it through a scenario the way the
// drawing host and its user would, and writes the document it ends with as PDF and PNG.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "platform/hostapp/PluginModule.h"
#include "platform/hostapp/PluginSession.h"
#include "platform/hostapp/program/ScenarioRunner.h"
#include "platform/hostapp/program/TerminalWatcher.h"

namespace fs = std::filesystem;
using namespace hostapp;

namespace {

// What the command line asks for. An empty module or output means "not given" until ParseOptions
// fills in the default.
struct Options {
  std::string module;
  std::string scenario;
  std::string output;
  double dpi = 300;  // fine enough for the barcodes on a page to scan from its picture
  bool demo = false;
};

// The link leads to the running program itself, so the default module is looked for beside it
// whatever the working directory is.
std::string ExecutableFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

int Usage() {
  std::cerr << "usage: tavrik-host [--module FILE] [--out FOLDER] [--dpi N] (--demo | SCENARIO.json)\n";
  // Differs from the 1 that Run returns for a run that failed.
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  // An option that lacks its value matches none of the value branches and, as it starts with a
  // dash, is not taken for a scenario either, so parsing fails.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--demo") options.demo = true;
    else if ((arg == "--module" || arg == "--out") && i + 1 < argc) (arg == "--module" ? options.module : options.output) = argv[++i];
    else if (arg == "--dpi" && i + 1 < argc) options.dpi = std::atof(argv[++i]);
    else if (!arg.empty() && arg[0] != '-' && options.scenario.empty()) options.scenario = arg;
    else return false;
  }
  // Refuses --demo together with a scenario, and neither of them. It must run before the next line
  // gives the demo a scenario path. A dpi that is not a number reads as 0 and falls below the
  // range.
  if (options.demo == !options.scenario.empty() || !(options.dpi >= 36 && options.dpi <= 1200)) return false;
  if (options.demo) options.scenario = std::string(TAVRIK_DEMO_DIR) + "/demo.json";
  if (options.module.empty()) options.module = ExecutableFolder() + "/Doradav2.so";
  if (options.output.empty()) options.output = options.demo ? "tavrik-demo" : "tavrik-out";
  return true;
}

// The machine the plug-in sees: its drives and the host program's folder live in the output.
void PrepareMachine(const std::string& output) {
  fs::create_directories(output + "/drives");
  fs::create_directories(output + "/program");
  // Absolute paths keep the roots valid if the working directory changes during the run.
  SetDriveRoot(fs::absolute(output + "/drives").string());
  SetProgramFolder(FromUtf8(fs::absolute(output + "/program").string()));
}

// A scenario that never had a document has none to write; one that lost its document failed.
bool WriteDocument(Host& host, const Scenario& scenario, const std::string& output, double dpi) {
  const auto document = host.ActiveDocument();
  if (!document && !scenario.hasDocument) {
    std::cout << "no document is open; nothing to write\n";
    return true;
  }
  if (!document) return false;
  bool ok = RenderPdf(*document, output + "/document.pdf");
  // RenderPng stands before && ok, so the remaining pages are still drawn after one fails. Index 0
  // is written as page-1.png.
  for (size_t page = 0; page < document->pages.size(); ++page)
    ok = RenderPng(*document, page, dpi, output + "/page-" + std::to_string(page + 1) + ".png") && ok;
  std::cout << "wrote " << output << "/document.pdf and " << document->pages.size() << " page picture(s)\n";
  return ok;
}

int Run(const Options& options) {
  Scenario scenario;
  std::string error;
  if (!LoadScenario(options.scenario, scenario, error)) {
    std::cerr << "tavrik-host: " << error << "\n";
    return 1;
  }
  PrepareMachine(options.output);
  auto module = PluginModule::Load(options.module, error);
  if (!module) {
    std::cerr << "tavrik-host: " << error << "\n";
    return 1;
  }
  int status = 0;
  {
    // module is declared outside this block, so it outlives the host, the session and the watcher
    // that are destroyed at its end.
    Host host;
    host.SetAppWindowHandle(0x7A0010);
    IVGAppPlugin* plugin = nullptr;
    module->Attach(&plugin);
    PluginSession session(host, plugin);
    TerminalWatcher watcher(std::cout);
    // Started before the plug-in is loaded, so that anything it shows while loading is reported
    // too.
    watcher.Start();
    session.Load();
    session.StartSession();
    ScenarioRunner runner(host, scenario, options.output);
    runner.SetObserver([&watcher] { watcher.Poll(); });
    // Stops at the first step that fails, which leaves that step's reason in error.
    const bool ran = runner.PrepareFiles(error) && runner.BuildDocument(error) && runner.RunActions(error);
    // Prints the last events ahead of the error message.
    watcher.Stop();
    if (!ran) {
      std::cerr << "tavrik-host: " << error << "\n";
      status = 1;
    }
    // The shutdown also runs after a failed scenario, and the document is still written, so its
    // state at the failure can be looked at.
    session.StopSession();
    session.Unload();
    session.Release();
    host.ReleaseSinks();
    // A failed write turns a good status into 1; an earlier failure keeps its own.
    if (!WriteDocument(host, scenario, options.output, options.dpi)) status = status ? status : 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  return Run(options);
}
