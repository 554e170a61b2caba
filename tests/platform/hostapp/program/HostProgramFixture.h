#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

// Runs the host program on a scenario written into a fresh folder; gives its exit status and
// keeps what it printed.
class HostProgram : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  int Run(const std::string& scenario);
  // `scenarioFile` may also be "--demo"; `options` go before it.
  int RunFile(const std::string& scenarioFile, const std::string& options = "");

  // Every code zbarimg finds on the first page, sorted.
  std::vector<std::string> ScanPage();
  std::string PdfText();
  void WritePicture(const std::filesystem::path& path);
  // A file the run wrote: its document, its page pictures, its drives ("drives/C/VadOraz/...").
  std::string OutFile(const std::string& name) const { return (folder_ / "out" / name).string(); }

  std::filesystem::path folder_;
  std::string output_;
};

// What a command writes to its standard output.
std::string CommandOutput(const std::string& command);
