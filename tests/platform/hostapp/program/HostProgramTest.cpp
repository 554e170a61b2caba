#include "tests/platform/hostapp/program/HostProgramFixture.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/framework/imaging/ImageCodec.h"
#include "tests/GoldenDigest.h"

namespace fs = std::filesystem;

namespace {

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
      // A user cannot choose what the list does not offer: the empty column list of a fresh window.
      {R"({"actions": [{"do": "command"}, {"do": "choose", "window": "Doradav2.6 愿世界和平", "control": 104,
           "index": 2}]})",
       "could not choose item 2 of the window \"Doradav2.6 愿世界和平\", control 104: the list has no such item"},
      {R"({"actions": [{"do": "command"}, {"do": "choose", "window": "Doradav2.6 愿世界和平", "control": 104,
           "text": "名称"}]})", "could not choose \"名称\" in the window"},
      {"not json", "not a JSON object"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.scenario), 0) << c.reason;
    EXPECT_NE(output_.find(c.reason), std::string::npos) << output_;
  }
  EXPECT_TRUE(fs::exists(folder_ / "out/document.pdf")) << "what was made so far is written";
}

// A user who starts a run before opening any document gets the run's error box each time (the start
// button is back for the second try), and the host program plays it to the end: there is then no
// document to write.
TEST_F(HostProgram, ARunWithNoDocumentOpenEndsInItsErrorBox) {
  const int status = Run(R"({
    "document": null,
    "folders": ["D:\\"],
    "files": [{"path": "D:\\r.csv", "encoding": "ansi", "text": "名称\n甲\n"},
              {"path": "D:\\En.ini", "encoding": "ansi", "text": "[1]\r\nEAN=0\r\n[2]\r\nSwitch=0\r\n"}],
    "actions": [{"do": "command"},
                {"do": "click", "window": "Doradav2.6 愿世界和平", "control": 102},
                {"do": "answer-file", "path": "D:\\r.csv"},
                {"do": "click", "window": "Doradav2.6 愿世界和平", "control": 103},
                {"do": "answer-message"},
                {"do": "click", "window": "Doradav2.6 愿世界和平", "control": 103},
                {"do": "answer-message"},
                {"do": "close", "window": "Doradav2.6 愿世界和平"}]})");
  EXPECT_EQ(status, 0) << output_;
  EXPECT_NE(output_.find("[message box] 错误,请检查有没有绑定和空白列表之类的哦:"), std::string::npos) << output_;
  EXPECT_NE(output_.find("no document is open"), std::string::npos) << output_;
  EXPECT_FALSE(fs::exists(folder_ / "out/document.pdf"));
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
      {TAVRIK_SOURCE_DIR "/tests/platform/hostapp/program/fixtures/qr-bitmap-logo.json", join(code128, qr)},  // set B, logo
      {TAVRIK_SOURCE_DIR "/tests/platform/hostapp/program/fixtures/qr-vector.json", join(code128, qr)},  // set C, vector
      {TAVRIK_SOURCE_DIR "/tests/platform/hostapp/program/fixtures/report-ean13.json", join(ean, qr)},  // by the report
  };
  for (const auto& c : cases) {
    fs::remove_all(folder_ / "out");
    ASSERT_EQ(RunFile(c.scenario), 0) << output_;
    EXPECT_NE(output_.find("跑完了哦,求关注~"), std::string::npos) << c.scenario;
    EXPECT_EQ(ScanPage(), c.codes) << c.scenario;
  }
}

// Small tiled runs rendered at 150 dpi: each page's pixels as they were recorded. Whatever is made
// faster in the run, the plug-in or the host, what the user gets stays the same to the pixel.
TEST_F(HostProgram, TheGeneratedPageKeepsItsRecordedPixels) {
  struct Case {
    const char* scenario;
    int width, height;
    const char* digest;
  } cases[] = {
      // a text, an EAN-13 and a bitmap QR code with a round logo, three records
      {"golden-page.json", 709, 414, "c7d4fe03802a7373e4b51b372ad4f820a1e9cac20cd600e7a900deea9196811d"},
      // EAN-13 codes the report component draws (a PDF a record, imported) beside bitmap QR codes
      {"report-ean13.json", 1241, 1754, "6f0ccd31fc7b5b26a09ba058dbaefb8e2d5a0ed0440fe88f62324d406925b329"},
  };
  for (const Case& c : cases) {
    const std::string scenario = std::string(TAVRIK_SOURCE_DIR "/tests/platform/hostapp/program/fixtures/") + c.scenario;
    fs::remove_all(folder_ / "out");
    ASSERT_EQ(RunFile(scenario, "--dpi 150"), 0) << output_;
    std::ifstream in(folder_ / "out/page-1.png", std::ios::binary);
    const ByteBlock png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bitmap page;
    ASSERT_TRUE(DecodeImage(png, page)) << c.scenario;
    EXPECT_EQ(page.Width(), c.width) << c.scenario;
    EXPECT_EQ(page.Height(), c.height) << c.scenario;
    const std::string digest = golden::PixelDigest(page);
    if (digest != c.digest) {
      const fs::path kept = fs::temp_directory_path() / ("tavrik-golden-" + fs::path(c.scenario).stem().string() + ".png");
      fs::copy_file(folder_ / "out/page-1.png", kept, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << c.scenario << ": the page differs from the recorded one (pixel digest " << digest
                    << "); it is kept as " << kept;
    }
  }
}

}  // namespace
