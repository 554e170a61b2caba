#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <string>
#include <vector>
#include "platform/framework/ImageCodec.h"
#include "tests/GoldenDigest.h"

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
    return RunFile((folder_ / "scenario.json").string());
  }

  // `scenarioFile` may also be "--demo"; `options` go before it.
  int RunFile(const std::string& scenarioFile, const std::string& options = "") {
    const std::string command = std::string(TAVRIK_BINARY_DIR "/bin/tavrik-host --out ") +
                                (folder_ / "out").string() + " " + options + " " + scenarioFile + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    output_.clear();
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output_ += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every code zbarimg finds on the first page, sorted.
  std::vector<std::string> ScanPage() {
    const std::string command = "zbarimg -q " + (folder_ / "out/page-1.png").string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> codes;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) {
      std::string line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      codes.push_back(line);
    }
    if (pipe) pclose(pipe);
    std::sort(codes.begin(), codes.end());
    return codes;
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

// The generated sheets as a printer would get them: every barcode and QR code on the rendered
// page reads back as its own record's value. The records' values, in the order zbarimg's output
// sorts them.
TEST_F(HostProgram, EveryCodeOnTheGeneratedPageScans) {
  std::vector<std::string> qr;
  for (int i = 1; i <= 5; ++i) qr.push_back("QR-Code:https://tavrik.example/p/" + std::to_string(i));
  const std::vector<std::string> values{"692092714327", "692092714334", "692092714341", "692092714358",
                                        "692092714365"};
  const std::vector<std::string> eanChecks{"4", "2", "0", "8", "6"};
  std::vector<std::string> ean, code128;
  for (size_t i = 0; i < values.size(); ++i) {
    ean.push_back("EAN-13:" + values[i] + eanChecks[i]);
    code128.push_back("CODE-128:" + values[i]);
  }
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  };
  struct Case {
    std::string scenario;
    std::vector<std::string> codes;
  } cases[] = {
      {"--demo", join(ean, qr)},  // EAN-13 and bitmap QR codes
      {TAVRIK_SOURCE_DIR "/tests/program/fixtures/qr-bitmap-logo.json", join(code128, qr)},  // set B, logo
      {TAVRIK_SOURCE_DIR "/tests/program/fixtures/qr-vector.json", join(code128, qr)},  // set C, vector
      {TAVRIK_SOURCE_DIR "/tests/program/fixtures/report-ean13.json", join(ean, qr)},  // by the report
  };
  for (const auto& c : cases) {
    fs::remove_all(folder_ / "out");
    ASSERT_EQ(RunFile(c.scenario), 0) << output_;
    EXPECT_NE(output_.find("跑完了哦,求关注~"), std::string::npos) << c.scenario;
    EXPECT_EQ(ScanPage(), c.codes) << c.scenario;
  }
}

// A small tiled run (a text, an EAN-13 and a bitmap QR code with a round logo, three records)
// rendered at 150 dpi: the page's pixels as they were recorded. Whatever is made faster in the
// run, the plug-in or the host, what the user gets stays the same to the pixel.
TEST_F(HostProgram, TheGeneratedPageKeepsItsRecordedPixels) {
  ASSERT_EQ(RunFile(TAVRIK_SOURCE_DIR "/tests/program/fixtures/golden-page.json", "--dpi 150"), 0) << output_;
  std::ifstream in(folder_ / "out/page-1.png", std::ios::binary);
  const ByteBlock png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Bitmap page;
  ASSERT_TRUE(DecodeImage(png, page));
  EXPECT_EQ(page.Width(), 709);
  EXPECT_EQ(page.Height(), 414);
  const std::string digest = golden::PixelDigest(page);
  if (digest != "c7d4fe03802a7373e4b51b372ad4f820a1e9cac20cd600e7a900deea9196811d") {
    const fs::path kept = fs::temp_directory_path() / "tavrik-golden-page.png";
    fs::copy_file(folder_ / "out/page-1.png", kept, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "the page differs from the recorded one (pixel digest " << digest << "); it is kept as "
                  << kept;
  }
}

}  // namespace
