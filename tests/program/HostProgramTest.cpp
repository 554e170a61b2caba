#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the host program on a scenario written into a fresh folder; gives its exit status and
// keeps what it printed.
class HostProgram : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tavrik-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  int Run(const std::string& scenario) {
    std::ofstream(folder_ / "scenario.json") << scenario;
    const std::string command = std::string(TAVRIK_BINARY_DIR "/bin/tavrik-host --out ") +
                                (folder_ / "out").string() + " " + (folder_ / "scenario.json").string() +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    output_.clear();
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output_ += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string PdfText() {
    const std::string command = "pdftotext " + (folder_ / "out/document.pdf").string() + " -";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    if (pipe) pclose(pipe);
    return text;
  }

  void WritePicture(const fs::path& path) {
    fs::copy_file(TAVRIK_SOURCE_DIR "/platform/hostapp/program/demo/photo1.png", path);
  }

  fs::path folder_;
  std::string output_;
};

TEST_F(HostProgram, BuildsAPageAndRendersIt) {
  WritePicture(folder_ / "dot.png");
  const int status = Run(R"({
    "document": {"shapes": [
      {"id": "box", "kind": "rectangle", "left": 10, "top": 280, "width": 60, "height": 30},
      {"id": "words", "kind": "text", "left": 12, "top": 270, "text": "Tavrik 样张 7"},
      {"id": "dot", "kind": "picture", "file": "D:\\dot.png"}]},
    "folders": ["D:\\"],
    "files": [{"path": "D:\\dot.png", "source": "dot.png"}],
    "actions": [{"do": "command"}, {"do": "close", "window": "Doradav2.6 愿世界和平"}]})");
  ASSERT_EQ(status, 0) << output_;
  EXPECT_NE(PdfText().find("Tavrik 样张 7"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder_ / "out/page-1.png"));
}

TEST_F(HostProgram, AFaultyScenarioStopsWithAReasonAfterWritingWhatWasMade) {
  struct Case {
    const char* scenario;
    const char* reason;
  } cases[] = {
      {R"({"files": [{"path": "D:\\x.csv", "source": "missing.csv"}], "folders": ["D:\\"]})", "missing file"},
      {R"({"document": {"shapes": [{"id": "a", "kind": "rectangle", "left": 1, "top": 50, "width": 5, "height": 5}]},
           "actions": [{"do": "select", "shapes": ["b"]}]})", "does not exist: b"},
      {R"({"actions": [{"do": "juggle"}]})", "unknown action \"juggle\""},
      {R"({"actions": [{"do": "click", "window": "Nowhere", "control": 101}]})", "could not act"},
      {"not json", "not a JSON object"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.scenario), 0) << c.reason;
    EXPECT_NE(output_.find(c.reason), std::string::npos) << output_;
  }
  EXPECT_TRUE(fs::exists(folder_ / "out/document.pdf")) << "what was made so far is written";
}

}  // namespace
