// Cut-out runs through the loaded plug-in against the local matting service: the settings file
// names the service, CURL_CA_BUNDLE names its authority, as a user would set them up. A good
// exchange places each record's cut-out over its placeholder; a failed one ends the run with its
// reason in the error box, soon and in bounded memory, and places nothing for that record.
#include <stdlib.h>
#include <chrono>
#include <cmath>
#include <string>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/HttpClient.h"
#include "platform/framework/windows/MessageBox.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/net/LocalHttpsServer.h"
#include "tests/generation/RunTest.h"
#include "tests/support/PeakMemory.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

constexpr std::u16string_view CutOutTitle = u"抠图1";

class MattingRun : public RunTest {
protected:
  static void SetUpTestSuite() { server = new LocalHttpsServer(TAVRIK_SOURCE_DIR "/tests/generation/matting_server.py"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(server->Started()) << server->Failure();
    RunTest::SetUp();
    if (HasFatalFailure()) return;
    setenv("CURL_CA_BUNDLE", server->CaFile().c_str(), 1);
    session->WriteSetting(u"matting", u"Host", WideFromAscii("localhost:" + std::to_string(server->Port())));
    // "echo" pictures come back from the service as they were sent.
    session->WritePng(u"C:\\pics\\echo-red.png", 30, 20, 0xFFFF0000u);
    session->WritePng(u"C:\\pics\\echo-blue.png", 30, 20, 0xFF0000FFu);
    name = session->AddText(20, 250, u"NAME");
    placeholder = session->AddRectangle(20, 240, 30, 20);
    name->name = u"姓名";
    placeholder->name = WideText(CutOutTitle);
  }
  void TearDown() override {
    RunTest::TearDown();
    unsetenv("CURL_CA_BUNDLE");
  }

  // Runs two records: Alice's picture, then Bob's.
  void RunRecords(std::u16string_view alicePicture, std::u16string_view bobPicture) {
    session->WriteCsv(u"C:\\data\\cut.csv", {u"姓名," + WideText(CutOutTitle), u"Alice," + WideText(alicePicture),
                                             u"Bob," + WideText(bobPicture)});
    ASSERT_TRUE(session->ImportCsv(u"C:\\data\\cut.csv")) << session->Failure();
    ASSERT_TRUE(session->Start({name, placeholder})) << session->Failure();
  }

  std::vector<ShapePtr> Of(ShapeKind kind) const {
    std::vector<ShapePtr> found;
    for (const ShapePtr& s : session->Shapes())
      if (s->kind == kind) found.push_back(s);
    return found;
  }
  static bool SameBox(const hostapp::Box& a, const hostapp::Box& b) {
    return std::abs(a.left - b.left) < 0.01 && std::abs(a.top - b.top) < 0.01 && std::abs(a.right - b.right) < 0.01 &&
           std::abs(a.bottom - b.bottom) < 0.01;
  }
  // The record's name in the copy whose placeholder has this box: the name sits 10 mm above it.
  WideText RecordAt(const hostapp::Box& box) const {
    const double above = 10 * 72.0 / 25.4;
    for (const ShapePtr& text : Of(ShapeKind::Text))
      if (text != name && std::abs(text->Bounds().left - box.left) < 0.01 &&
          std::abs(text->Bounds().top - box.top - above) < 0.5)
        return text->text;
    return {};
  }
  // The copies' cut-outs, in the order they were placed: the record each lies on and which
  // picture it shows, each checked to cover a placeholder of the copy exactly.
  std::vector<std::pair<WideText, std::string>> PlacedCutOuts() const {
    std::vector<std::pair<WideText, std::string>> placed;
    for (const ShapePtr& bitmap : Of(ShapeKind::Bitmap)) {
      bool covers = false;
      for (const ShapePtr& shape : Of(ShapeKind::Rectangle))
        covers = covers || (shape != placeholder && shape->name == CutOutTitle &&
                            SameBox(shape->Bounds(), bitmap->Bounds()));
      EXPECT_TRUE(covers) << "a cut-out off its placeholder";
      const ByteBlock shown = bitmap->picture->Bytes();
      const std::string picture = shown == FileBytes(u"C:\\pics\\echo-red.png")    ? "red"
                                  : shown == FileBytes(u"C:\\pics\\echo-blue.png") ? "blue"
                                                                                    : "another picture";
      placed.emplace_back(RecordAt(bitmap->Bounds()), picture);
    }
    return placed;
  }
  static ByteBlock FileBytes(std::u16string_view path) {
    ByteBlock bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return bytes;
  }
  // The paths the service's plain-HTTP port was asked for, as its JSON list.
  static std::string PlainRequests() {
    const HttpResponse reply = HttpClient().Fetch(server->Url("/received-plain"));
    return std::string(reply.body.begin(), reply.body.end());
  }

  static LocalHttpsServer* server;
  ShapePtr name, placeholder;
};

LocalHttpsServer* MattingRun::server = nullptr;

TEST_F(MattingRun, EachRecordGetsItsOwnCutOutOverItsPlaceholder) {
  RunRecords(u"C:\\pics\\echo-red.png", u"C:\\pics\\echo-blue.png");

  EXPECT_TRUE(session->MessageBoxes().empty());
  using Placed = std::vector<std::pair<WideText, std::string>>;
  EXPECT_EQ(PlacedCutOuts(), (Placed{{u"Alice", "red"}, {u"Bob", "blue"}}));
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
}

// Bob's request fails after Alice's went well. The service's answer is chosen by the uploaded
// file's name (see matting_server.py).
struct FailedRequest {
  const char* name;
  const char16_t* bobPicture;
  const char16_t* reason;  // how the error box's text begins after "抠图请求失败: "
  const char* detail;      // a part of the transfer library's words; null when there are none
};

constexpr FailedRequest FailedRequests[] = {
    {"NoResult", u"noresult.png", u"抠图服务的回复里没有 \"result\"", nullptr},
    {"GzipReplyOfAGigabyte", u"gzipreply.png", u"上传图片时出错 (", "limit of 1048576 bytes"},
    {"JsonReplyOfTwoMegabytes", u"bigreply.png", u"上传图片时出错 (", "limit of 1048576 bytes"},
    {"PictureOf200Megabytes", u"bigpicture.png", u"下载抠图结果时出错 (", "limit of 67108864 bytes"},
    {"GzipPictureOfAGigabyte", u"gzippicture.png", u"下载抠图结果时出错 (", "limit of 67108864 bytes"},
    {"ResultOnPlainHttp", u"plainhttp.png", u"下载抠图结果时出错 (", "\"http\" not supported"},
    {"WrongHostCertificate", u"wronghost.png", u"下载抠图结果时出错 (", "localhost"},
    {"NotAPicture", u"nopicture.png", u"下载的抠图结果不是图片", nullptr},
    // The service falls silent after the upload: the stall limit ends the request (10 s).
    {"StalledService", u"stall.png", u"上传图片时出错 (", "too slow"},
};

class FailedMattingRun : public MattingRun, public ::testing::WithParamInterface<FailedRequest> {};

TEST_P(FailedMattingRun, EndsWithTheReasonAndPlacesNothingForThatRecord) {
  const FailedRequest& c = GetParam();
  const WideText bobPicture = u"C:\\pics\\" + WideText(c.bobPicture);
  ASSERT_TRUE(WriteFileBytes(bobPicture, FileBytes(u"C:\\pics\\echo-blue.png")));
  const PeakMemory memory;
  const auto start = std::chrono::steady_clock::now();

  RunRecords(u"C:\\pics\\echo-red.png", bobPicture);

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_LT(PeakMemory::Megabytes(), 400.0);
  // Alice's cut-out is still in the work file; it must not turn up on Bob's copy.
  using Placed = std::vector<std::pair<WideText, std::string>>;
  EXPECT_EQ(PlacedCutOuts(), (Placed{{u"Alice", "red"}}));
  const auto boxes = session->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, ErrorCaption);
  EXPECT_EQ(boxes[0].code & MB_ICONMASK, MB_ICONERROR);
  const WideText begins = u"抠图请求失败: " + WideText(c.reason);
  EXPECT_EQ(boxes[0].text.substr(0, begins.size()), begins) << ToUtf8(boxes[0].text);
  if (c.detail) {
    EXPECT_NE(ToUtf8(boxes[0].text).find(c.detail), std::string::npos) << ToUtf8(boxes[0].text);
  }
  EXPECT_EQ(PlainRequests(), "[]");
}

INSTANTIATE_TEST_SUITE_P(Requests, FailedMattingRun, ::testing::ValuesIn(FailedRequests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
