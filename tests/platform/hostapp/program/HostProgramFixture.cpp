/*
 * Gives every test its own temporary folder, runs the host binary there through a shell and reads
 * back what it left. Run saves the scenario text and passes it to RunFile, which returns the exit
 * status and keeps the printed text in output_. ScanPage and PdfText read the files under out, so
 * they need a run before them.
 */
#include "tests/platform/hostapp/program/HostProgramFixture.h"
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

void HostProgram::SetUp() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // A parameterised test's name holds a slash, which would split the folder name into nested
  // folders.
  std::replace(name.begin(), name.end(), '/', '-');
  folder_ = fs::temp_directory_path() / ("tavrik-program-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(folder_);
  fs::create_directories(folder_);
}

void HostProgram::TearDown() { fs::remove_all(folder_); }

int HostProgram::Run(const std::string& scenario) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it.
  std::ofstream(folder_ / "scenario.json") << scenario;
  return RunFile((folder_ / "scenario.json").string());
}

int HostProgram::RunFile(const std::string& scenarioFile, const std::string& options) {
  const std::string command = std::string(TAVRIK_BINARY_DIR "/bin/tavrik-host --out ") + (folder_ / "out").string() +
                              " " + options + " " + scenarioFile + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  output_.clear();
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output_ += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> HostProgram::ScanPage() {
  const std::string out = CommandOutput("zbarimg -q " + OutFile("page-1.png") + " 2>/dev/null");
  std::vector<std::string> codes;
  size_t start = 0;
  // Only lines ended by a newline count: "a\nb\n" gives a and b, with no empty last entry.
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    codes.push_back(out.substr(start, end - start));
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::string HostProgram::PdfText() { return CommandOutput("pdftotext " + OutFile("document.pdf") + " -"); }

void HostProgram::WritePicture(const fs::path& path) {
  fs::copy_file(TAVRIK_SOURCE_DIR "/platform/hostapp/program/demo/photo1.png", path);
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
  if (pipe) pclose(pipe);
  return text;
}
