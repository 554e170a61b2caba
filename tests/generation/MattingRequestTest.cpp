/*
 * Checks one matting exchange from end to end: MattingRequest::Run uploads the picture a cell
 * names to the local HTTPS server, downloads the result and stores it in the work file.
 * Table-driven tests cover the upload form, good replies and failed exchanges; the single tests
 * cover folders, replacement, storage errors and the host setting. The tests judge a run by its
 * returned text, by the work and partial files, and by what the server logged. The server is
 * shared, so its log holds earlier tests' requests too.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include "MattingFixture.h"
#include "generation/MattingRequest.h"

namespace {

class MattingRequestTest : public MattingFixture {
protected:
  // Run returns no value on success and the error box's text on failure, so the text doubles as
  // the message of a failed check.
  static void ExpectSucceeds(std::u16string_view cell) {
    const std::optional<WideText> failure = MattingRequest::Run(cell);
    EXPECT_FALSE(failure) << ToUtf8(failure.value_or(u""));
  }
};

// Where the picture lies, how the cell names it and the file name the service must see.
struct UploadCase {
  const char* name;
  // The full path the test writes the picture to, while the cell may name the same file relative
  // to the current folder.
  const char16_t* storedAt;
  const char16_t* cell;
  // Compared after conversion to the ANSI code page, as the bytes the server received.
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
  // Resolves the relative cells: "pics/tulip.png" then means C:\pics\tulip.png. The fixture's
  // TearDown resets it.
  SetCurrentFolder(u"C:\\");
  // The explicit length 10 (NUL, 0xFF, a blank and seven letters) keeps the NUL from ending the
  // text. These bytes show that the upload is binary-clean, and the cell in front makes the data
  // differ from case to case.
  const ByteBlock picture = Bytes(ToUtf8(c.cell) + std::string("\0\xff picture", 10));
  ASSERT_TRUE(WriteFileBytes(c.storedAt, picture));

  ExpectSucceeds(c.cell);

  EXPECT_EQ(WorkFile(), CutOutOf(picture));
  // The log grows across tests, but its last entry belongs to the Run above, as nothing else has
  // been posted since.
  const Json::Value received = LastReceived();
  EXPECT_EQ(received["method"].asString(), "POST");
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // boundary's value open.
  EXPECT_EQ(HeaderValue(received, "Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_EQ(HeaderValue(received, "Cookie"), "");
  ASSERT_EQ(received["parts"].size(), 1u);
  const Json::Value& part = received["parts"][0];
  EXPECT_EQ(part["name"].asString(), "file");
  EXPECT_EQ(part["content_type"].asString(), "application/x-msdownload");
  // Hex, because file name bytes in the ANSI code page need not be valid UTF-8 and could not be
  // compared reliably as JSON text.
  EXPECT_EQ(part["filename_hex"].asString(), Hex(ToAnsi(c.sentFileName)));
  EXPECT_EQ(part["data_hex"].asString(), Hex(picture));
}

// The lambda turns the case name into the last part of the test name, as in
// Cells/MattingUploadTest.PostsThePictureAndStoresTheCutOut/DrivePath. Names must therefore be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cells, MattingUploadTest, ::testing::ValuesIn(UploadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The service's answer is chosen by the uploaded file's name (see matting_server.py).
struct CutOutCase {
  const char* name;
  const char16_t* fileName;
};

constexpr CutOutCase CutOutCases[] = {
    {"Plain", u"plain.png"},
    {"Redirected", u"redirect.png"},  // followed through three redirects
};

class MattingCutOutTest : public MattingRequestTest, public ::testing::WithParamInterface<CutOutCase> {};

TEST_P(MattingCutOutTest, WorkFileHoldsTheCutOut) {
  const WideText path = u"C:\\pics\\" + WideText(GetParam().fileName);
  const ByteBlock picture = Bytes("uploaded picture bytes");
  ASSERT_TRUE(WriteFileBytes(path, picture));
  // With an old picture in place, a run that stored nothing would fail the comparison below.
  ASSERT_TRUE(WriteFileBytes(MattingRequest::WorkFile, Bytes("stale picture from an earlier request")));

  ExpectSucceeds(path);

  EXPECT_EQ(WorkFile(), CutOutOf(picture));
  EXPECT_FALSE(PathExists(MattingRequest::PartialFile));
}

INSTANTIATE_TEST_SUITE_P(Replies, MattingCutOutTest, ::testing::ValuesIn(CutOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the service is reached, and how.
enum class Service { Local, Untrusted, NothingListening, WrongName };

// A failed exchange: the reason the run's error box gives, and the work file left as it was.
struct FailureCase {
  const char* name;
  const char16_t* fileName;
  Service service;
  const char16_t* reason;  // the text after "抠图请求失败: "
  // When set, the reason must be followed by " (" and this text must occur somewhere in the
  // message.
  const char* detail;      // a part of the transfer library's own words; null when there are none
};

// The reason tells which phase failed: 上传 is the upload, 下载 the download. The limits differ by
// phase: 1048576 bytes (1 MiB) for the JSON reply and 67108864 bytes (64 MiB) for the picture.
// "onnect" leaves out the first letter so that either capitalisation matches.
constexpr FailureCase FailureCases[] = {
    {"UntrustedCertificate", u"p.png", Service::Untrusted, u"上传图片时出错", "certificate"},
    {"WrongHostCertificate", u"p.png", Service::WrongName, u"上传图片时出错", "localhost"},
    {"NothingListening", u"p.png", Service::NothingListening, u"上传图片时出错", "onnect"},
    {"ServiceStatus", u"status.png", Service::Local, u"上传图片时服务器回复了 HTTP 503", nullptr},
    {"NoResult", u"noresult.png", Service::Local, u"抠图服务的回复里没有 \"result\"", nullptr},
    {"NotJson", u"notjson.png", Service::Local, u"抠图服务的回复里没有 \"result\"", nullptr},
    {"BigReply", u"bigreply.png", Service::Local, u"上传图片时出错", "limit of 1048576 bytes"},
    {"GzipReply", u"gzipreply.png", Service::Local, u"上传图片时出错", "limit of 1048576 bytes"},
    // "result" holds an object, whose JSON text is no address.
    {"ResultObject", u"object.png", Service::Local, u"下载抠图结果时出错", nullptr},
    {"RedirectLoop", u"loop.png", Service::Local, u"下载抠图结果时出错", "redirects"},
    {"FileAddress", u"file.png", Service::Local, u"下载抠图结果时出错", "\"file\" not supported"},
    {"PlainHttpAddress", u"plainhttp.png", Service::Local, u"下载抠图结果时出错", "\"http\" not supported"},
    {"RedirectToPlainHttp", u"tohttp.png", Service::Local, u"下载抠图结果时出错", "\"http\" not supported"},
    {"WrongHostDownload", u"wronghost.png", Service::Local, u"下载抠图结果时出错", "localhost"},
    {"NotAPicture", u"nopicture.png", Service::Local, u"下载的抠图结果不是图片", nullptr},
    {"BigPicture", u"bigpicture.png", Service::Local, u"下载抠图结果时出错", "limit of 67108864 bytes"},
    {"GzipPicture", u"gzippicture.png", Service::Local, u"下载抠图结果时出错", "limit of 67108864 bytes"},
};

class MattingFailureTest : public MattingRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MattingFailureTest, SaysWhyAndLeavesTheWorkFileAlone) {
  const FailureCase& c = GetParam();
  if (c.service == Service::Untrusted) HttpClient::SetCaBundlePath("");
  // Port 1 on the loopback address: a refused connection, at once.
  if (c.service == Service::NothingListening) SetServiceHost(u"127.0.0.1:1");
  if (c.service == Service::WrongName)
    SetServiceHost(WideFromAscii(SharedServer().WrongNameUrl("").substr(std::string("https://").size())));
  const WideText path = u"C:\\pics\\" + WideText(c.fileName);
  ASSERT_TRUE(WriteFileBytes(path, Bytes("picture")));
  const ByteBlock stale = Bytes("stale picture from an earlier request");
  ASSERT_TRUE(WriteFileBytes(MattingRequest::WorkFile, stale));

  const auto start = std::chrono::steady_clock::now();
  const std::optional<WideText> failure = MattingRequest::Run(path);

  // A failure has to come back promptly; oversized replies and redirect loops must not be followed
  // to their end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(failure);
  const WideText expected = u"抠图请求失败: " + WideText(c.reason);
  if (c.detail) {
    // The two extra characters are the " (" that opens the transfer library's words.
    EXPECT_EQ(failure->substr(0, expected.size() + 2), expected + u" (") << ToUtf8(*failure);
    EXPECT_NE(ToUtf8(*failure).find(c.detail), std::string::npos) << ToUtf8(*failure);
  } else {
    EXPECT_EQ(failure->substr(0, expected.size()), expected) << ToUtf8(*failure);
  }
  EXPECT_EQ(WorkFile(), stale);
  EXPECT_FALSE(PathExists(MattingRequest::PartialFile));
  // The query below goes to the same server over HTTPS, so its authority must be in place again
  // after the Untrusted case.
  HttpClient::SetCaBundlePath(SharedServer().CaFile());
  EXPECT_EQ(PlainRequests().size(), 0u) << "an https-only client reached the plain port";
}

INSTANTIATE_TEST_SUITE_P(Exchanges, MattingFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder has a name but no content: the part goes out as "pics" with no data, and the cut-out is
// just the 8 signature bytes.
TEST_F(MattingRequestTest, FolderCellSendsThePartWithoutData) {
  ExpectSucceeds(u"C:\\pics");

  EXPECT_EQ(WorkFile(), CutOutOf({}));
  const Json::Value received = LastReceived();
  ASSERT_EQ(received["parts"].size(), 1u);
  EXPECT_EQ(received["parts"][0]["name"].asString(), "file");
  EXPECT_EQ(received["parts"][0]["filename_hex"].asString(), Hex("pics"));
  EXPECT_EQ(received["parts"][0]["data_hex"].asString(), "");
}

// The second cut-out is much shorter, 13 bytes after 5008, so a store that overwrote the file
// without replacing it would leave a tail of the first.
TEST_F(MattingRequestTest, SecondRequestReplacesTheFirstCutOut) {
  const ByteBlock first = Bytes(std::string(5000, 'a'));
  const ByteBlock second = Bytes("short");
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\first.png", first));
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\second.png", second));

  ExpectSucceeds(u"C:\\pics\\first.png");
  EXPECT_EQ(WorkFile(), CutOutOf(first));
  ExpectSucceeds(u"C:\\pics\\second.png");
  EXPECT_EQ(WorkFile(), CutOutOf(second));
}

TEST_F(MattingRequestTest, WithoutWorkFolderTheCutOutCannotBeStored) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\lonely.png", Bytes("lonely")));
  // Removed through its native path after SetUp made it. Run must report the failed store and not
  // create the folder again, although the upload itself still takes place.
  std::filesystem::remove_all(MapPath(u"C:\\VadOraz"));

  EXPECT_EQ(MattingRequest::Run(u"C:\\pics\\lonely.png"), u"抠图请求失败: 抠图结果写不进 C:\\VadOraz\\test.png");

  EXPECT_FALSE(PathExists(u"C:\\VadOraz"));
  EXPECT_EQ(LastReceived()["parts"][0]["filename_hex"].asString(), Hex("lonely.png"));
}

// A store that cannot finish (here the file-size limit of the process stops it part way) leaves
// the earlier cut-out whole: the download is written under another name and renamed when whole.
TEST_F(MattingRequestTest, AStoreCutShortLeavesTheEarlierCutOut) {
  const ByteBlock stale = Bytes("stale picture from an earlier request");
  ASSERT_TRUE(WriteFileBytes(MattingRequest::WorkFile, stale));
  // The cut-out will be 20008 bytes, well past the 4096 byte limit set below. Both files must be
  // written before that limit applies.
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\large.png", Bytes(std::string(20000, 'p'))));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Only the soft limit is lowered; keeping the hard one lets the process raise it again
  // afterwards.
  const rlimit small{4096, before.rlim_max};
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that Run can report.
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  const std::optional<WideText> failure = MattingRequest::Run(u"C:\\pics\\large.png");

  // The limit holds for the whole process, so it is lifted before the checks and any later test
  // write files.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(failure, u"抠图请求失败: 抠图结果写不进 C:\\VadOraz\\test.png");
  EXPECT_EQ(WorkFile(), stale);
  EXPECT_FALSE(PathExists(MattingRequest::PartialFile));
}

// The settings file names the service, read at every request; a missing key gives the default.
TEST_F(MattingRequestTest, TheHostComesFromTheSettingsFile) {
  // The fixture's SetUp wrote this value to the settings file.
  EXPECT_EQ(MattingRequest::ServiceHost(), LocalHost());
  SetServiceHost(u"matting.example.org:8443");
  EXPECT_EQ(MattingRequest::ServiceHost(), u"matting.example.org:8443");
  EXPECT_EQ(MattingRequest::Endpoint(MattingRequest::ServiceHost()),
            u"https://matting.example.org:8443/api/ai/matting");
  // The default is checked twice: without a settings file, and then with a [matting] section that
  // has no Host key.
  ASSERT_TRUE(RemoveFile(u"D:\\En.ini"));
  EXPECT_EQ(MattingRequest::ServiceHost(), u"matting.tavrik.example");
  IniWrite(u"matting", u"Other", u"x", u"D:\\En.ini");
  EXPECT_EQ(MattingRequest::ServiceHost(), u"matting.tavrik.example");
}

// A value that is no host (or host:port) would send the picture to another address: nothing is sent.
TEST_F(MattingRequestTest, AHostValueThatIsNoHostSendsNothing) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\p.png", Bytes("p")));
  // Earlier tests have left requests in the shared server's log, so only the difference counts.
  const Json::ArrayIndex before = ReceivedCount();
  const WideText local = LocalHost();
  // The values built on the local address would still reach the local server if they were pasted
  // into a URL, because a path, user name or fragment leaves the host unchanged. A request sent by
  // mistake would therefore show in the count.
  for (const WideText& host : std::vector<WideText>{u"", local + u"/steal?", u"user@" + local, local + u"#", u"a b"}) {
    SCOPED_TRACE(ToUtf8(host));
    SetServiceHost(host);
    const std::optional<WideText> failure = MattingRequest::Run(u"C:\\pics\\p.png");
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, u"抠图请求失败: 设置文件里 [matting] 的 Host \"" + host + u"\" 不是 主机名 或 主机名:端口");
  }
  EXPECT_EQ(ReceivedCount(), before);
}

}  // namespace
