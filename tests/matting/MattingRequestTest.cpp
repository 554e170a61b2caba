#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include "MattingFixture.h"
#include "generation/MattingRequest.h"

namespace {

class MattingRequestTest : public MattingFixture {};

// Where the picture lies, how the cell names it and the file name the service must see.
struct UploadCase {
  const char* name;
  const char16_t* storedAt;
  const char16_t* cell;
  const char16_t* sentFileName;
};

constexpr UploadCase UploadCases[] = {
    {"DrivePath", u"C:\\pics\\flower.png", u"C:\\pics\\flower.png", u"flower.png"},
    {"ChineseName", u"C:\\pics\\花朵.png", u"C:\\pics\\花朵.png", u"花朵.png"},
    {"Blanks", u"C:\\pics\\sub dir\\a b.jpg", u"C:\\pics\\sub dir\\a b.jpg", u"a b.jpg"},
    // Paths without "\" go out whole, relative to the current folder "C:\".
    {"BareName", u"C:\\flower.png", u"flower.png", u"flower.png"},
    {"ForwardSlash", u"C:\\pics\\tulip.png", u"pics/tulip.png", u"pics/tulip.png"},
    // The picture still goes out; only its name is cut down to the code page.
    {"OutsideCodePage", u"C:\\pics\\😀.png", u"C:\\pics\\😀.png", u"😀.png"},
};

class MattingUploadTest : public MattingRequestTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(MattingUploadTest, PostsThePictureAndStoresTheCutOut) {
  const UploadCase& c = GetParam();
  CreateFolder(u"C:\\pics\\sub dir");
  SetCurrentFolder(u"C:\\");
  const ByteBlock picture = Bytes(ToUtf8(c.cell) + std::string("\0\xff picture", 10));
  ASSERT_TRUE(WriteFileBytes(c.storedAt, picture));

  EXPECT_TRUE(MattingRequest::Run(c.cell));

  EXPECT_EQ(WorkFile(), CutOutOf(picture));
  const Json::Value received = LastReceived();
  EXPECT_EQ(received["method"].asString(), "POST");
  EXPECT_EQ(HeaderValue(received, "Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_EQ(HeaderValue(received, "Cookie"), "");
  ASSERT_EQ(received["parts"].size(), 1u);
  const Json::Value& part = received["parts"][0];
  EXPECT_EQ(part["name"].asString(), "file");
  EXPECT_EQ(part["content_type"].asString(), "application/x-msdownload");
  EXPECT_EQ(part["filename_hex"].asString(), Hex(ToAnsi(c.sentFileName)));
  EXPECT_EQ(part["data_hex"].asString(), Hex(picture));
}

INSTANTIATE_TEST_SUITE_P(Cells, MattingUploadTest, ::testing::ValuesIn(UploadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The service's answer is chosen by the uploaded file's name (see matting_server.py).
struct ReplyCase {
  const char* name;
  const char16_t* fileName;
  bool cutOutExpected;
};

constexpr ReplyCase ReplyCases[] = {
    {"Plain", u"plain.png", true},
    {"Redirected", u"redirect.png", true},      // followed through three redirects
    {"NoResult", u"noresult.png", false},       // no "result": the download has no address
    {"NotJson", u"notjson.png", false},
    {"ResultObject", u"object.png", false},     // "result" holds an object, its JSON text is no address
    {"RedirectLoop", u"loop.png", false},       // the redirect limit ends the download
    {"FileAddress", u"file.png", false},        // only http and https addresses are fetched
};

class MattingReplyTest : public MattingRequestTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(MattingReplyTest, WorkFileHoldsWhatTheDownloadBrought) {
  const WideText path = u"C:\\pics\\" + WideText(GetParam().fileName);
  const ByteBlock picture = Bytes("uploaded picture bytes");
  ASSERT_TRUE(WriteFileBytes(path, picture));
  ASSERT_TRUE(WriteFileBytes(MattingRequest::WorkFile, Bytes("stale picture from an earlier request")));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(MattingRequest::Run(path));

  // A redirect loop ends at the redirect limit, long before the time limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(WorkFile(), GetParam().cutOutExpected ? CutOutOf(picture) : ByteBlock());
}

INSTANTIATE_TEST_SUITE_P(Replies, MattingReplyTest, ::testing::ValuesIn(ReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MattingRequestTest, FolderCellSendsThePartWithoutData) {
  EXPECT_TRUE(MattingRequest::Run(u"C:\\pics"));

  EXPECT_EQ(WorkFile(), CutOutOf({}));
  const Json::Value received = LastReceived();
  ASSERT_EQ(received["parts"].size(), 1u);
  EXPECT_EQ(received["parts"][0]["name"].asString(), "file");
  EXPECT_EQ(received["parts"][0]["filename_hex"].asString(), Hex("pics"));
  EXPECT_EQ(received["parts"][0]["data_hex"].asString(), "");
}

TEST_F(MattingRequestTest, SecondRequestReplacesTheFirstCutOut) {
  const ByteBlock first = Bytes(std::string(5000, 'a'));
  const ByteBlock second = Bytes("short");
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\first.png", first));
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\second.png", second));

  EXPECT_TRUE(MattingRequest::Run(u"C:\\pics\\first.png"));
  EXPECT_EQ(WorkFile(), CutOutOf(first));
  EXPECT_TRUE(MattingRequest::Run(u"C:\\pics\\second.png"));
  EXPECT_EQ(WorkFile(), CutOutOf(second));
}

TEST_F(MattingRequestTest, WithoutWorkFolderNothingIsWritten) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\lonely.png", Bytes("lonely")));
  std::filesystem::remove_all(MapPath(u"C:\\VadOraz"));

  EXPECT_FALSE(MattingRequest::Run(u"C:\\pics\\lonely.png"));

  EXPECT_FALSE(PathExists(u"C:\\VadOraz"));
  EXPECT_EQ(LastReceived()["parts"][0]["filename_hex"].asString(), Hex("lonely.png"));
}

// A failed exchange still leaves an empty work file behind.
struct FailedServiceCase {
  const char* name;
  bool trustServer;
  bool reachable;
};

constexpr FailedServiceCase FailedServiceCases[] = {
    {"untrusted certificate", false, true},
    {"nothing listening", true, false},
};

TEST_F(MattingRequestTest, FailedExchangeWritesAnEmptyWorkFile) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\p.png", Bytes("p")));
  for (const FailedServiceCase& c : FailedServiceCases) {
    SCOPED_TRACE(c.name);
    HttpClient::SetCaBundlePath(c.trustServer ? SharedServer().CaFile() : std::string());
    // Port 1 on the loopback address: a refused connection, at once.
    if (!c.reachable) MattingRequest::SetServiceHost(u"127.0.0.1:1");
    ASSERT_TRUE(WriteFileBytes(MattingRequest::WorkFile, Bytes("stale")));

    EXPECT_TRUE(MattingRequest::Run(u"C:\\pics\\p.png"));

    EXPECT_EQ(WorkFile(), ByteBlock());
  }
}

TEST_F(MattingRequestTest, EndpointIsTheServiceHostWithTheRequestPath) {
  MattingRequest::SetServiceHost(MattingRequest::DefaultServiceHost);
  EXPECT_EQ(MattingRequest::Endpoint(), u"https://matting.tavrik.example/api/ai/matting");
  MattingRequest::SetServiceHost(u"127.0.0.1:8443");
  EXPECT_EQ(MattingRequest::Endpoint(), u"https://127.0.0.1:8443/api/ai/matting");
}

}  // namespace
