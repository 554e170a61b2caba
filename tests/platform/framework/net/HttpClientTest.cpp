/*
 * Runs HttpClient and HttpRequest against a real HTTPS server in a child process and checks what
 * arrives at both ends. One server serves the whole suite, while the CA bundle path is state of
 * HttpClient shared by its tests, so the fixture sets it again before each of them. Request tests
 * compare the server's JSON echo of method, headers and body with what was sent; reply tests look
 * at status, header lines, body and transfer error. A transfer that fails is expected to report
 * status 0 with an error code, whereas an HTTP error status counts as a completed transfer.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <algorithm>
#include <array>
#include <stdlib.h>
#include <chrono>
#include <string>
#include "LocalHttpsServer.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/HttpClient.h"
#include "platform/framework/net/HttpRequest.h"
#include "platform/framework/net/JsonObject.h"
#include "platform/base/TextCodec.h"

namespace {

// Transfer result codes of the transfer library that the tests tell apart.
constexpr int32_t UnsupportedProtocol = 1;
constexpr int32_t MalformedUrl = 3;
constexpr int32_t TimedOut = 28;
constexpr int32_t TooManyRedirects = 47;
constexpr int32_t AbortedByCallback = 42;
constexpr int32_t PeerVerificationFailed = 60;
constexpr int32_t FileSizeExceeded = 63;

std::string Text(const ByteBlock& bytes) { return std::string(bytes.begin(), bytes.end()); }
ByteBlock Bytes(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

// Gives two lower-case digits for each byte, so 0x0A becomes "0a". This is the form of the
// server's body_hex and data_hex fields, which lets bodies with zero bytes or invalid UTF-8 be
// compared as plain text.
std::string Hex(const ByteBlock& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) hex += {digits[b >> 4], digits[b & 15]};
  return hex;
}

// The server's JSON replies are read with the JSON library itself, not with the object under test.
Json::Value ReadJson(const HttpResponse& response) {
  Json::Value root;
  std::string errors;
  const std::string text = Text(response.body);
  // newCharReader hands over ownership, so the reader is put into a unique_ptr at once.
  std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  // The check is an EXPECT because gtest's ASSERT macros need a function that returns void. A
  // reply that is not JSON is printed in the failure message.
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << text;
  return root;
}

// The echo holds headers as an array of [name, value] pairs, so repeated names stay visible. Both
// strings must match exactly, including the case of the name.
bool HasHeader(const Json::Value& echo, const std::string& name, const std::string& value) {
  for (const Json::Value& pair : echo["headers"])
    if (pair[0].asString() == name && pair[1].asString() == value) return true;
  return false;
}

// Compares whole lines, so the argument must contain the closing "\r\n" and the letter case the
// server used.
bool HasHeaderLine(const HttpResponse& response, std::u16string_view line) {
  return std::find(response.headerLines.begin(), response.headerLines.end(), line) != response.headerLines.end();
}

// The picture the server hands out: the PNG signature, then bytes 0 to 255 four times.
ByteBlock ServerPicture() {
  ByteBlock picture = Bytes("\x89PNG\r\n\x1a\n");
  // The counter is an int because a uint8_t would wrap to 0 after 255 and the inner loop would not
  // end. With the 8 signature bytes the picture has 8 + 4 * 256 = 1032 bytes.
  for (int round = 0; round < 4; ++round)
    for (int b = 0; b < 256; ++b) picture.push_back(static_cast<uint8_t>(b));
  return picture;
}

// Derives from ObjectBase so that it can be the owner of an event target; CountProgress casts the
// owner back to this type.
struct ProgressCounter : ObjectBase {
  int calls = 0;
};

// A nonzero return stops the transfer. Calls made before the first body byte has downNow 0, so
// they are counted but let the transfer go on even with tag 1.
int CountProgress(ObjectBase* owner, ObjectBase*, int32_t tag, int64_t, int64_t downNow, int64_t, int64_t) {
  static_cast<ProgressCounter*>(owner)->calls += 1;
  return downNow > 0 && tag == 1 ? 1 : 0;  // tag 1 asks to abort once data flows
}

class HttpClientTest : public ::testing::Test {
protected:
  // The server is started once for the suite and ends itself after its lifetime, 110 seconds by
  // default, so the tests together have to finish within that time.
  static void SetUpTestSuite() { server = new LocalHttpsServer; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    HttpClient::SetCaBundlePath("");
  }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // did not start; the reason is printed with each test.
    ASSERT_TRUE(server->Started()) << server->Failure();
    // Set before each test because some tests replace or clear the path.
    HttpClient::SetCaBundlePath(server->CaFile());
  }

  static HttpResponse Get(const std::string& path) { return HttpClient().Fetch(server->Url(path)); }

  static LocalHttpsServer* server;
};

LocalHttpsServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, GetArrivesAsSent) {
  HttpRequest request;
  // The path is already percent-encoded and must reach the server unchanged, neither decoded nor
  // encoded a second time. The echo is compared with this same text below.
  request.SetUrl(server->Url("/echo/a%20b?q=%E4%B8%AD&x=1"));
  request.SetHeaderLines({"X-Probe: 42", "Accept-Language: zh-CN"});
  request.SetCookie("a=1; b=2");
  const HttpResponse response = request.Perform();
  ASSERT_TRUE(response.Succeeded()) << ToUtf8(response.errorText);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.redirectCount, 0);
  EXPECT_TRUE(response.redirectUrl.empty());
  EXPECT_GT(response.totalTimeMicroseconds, 0);
  ASSERT_FALSE(response.headerLines.empty());
  // The 13 characters cover the protocol, the status and the space after it, and leave the reason
  // phrase open.
  EXPECT_EQ(response.headerLines.front().substr(0, 13), u"HTTP/1.1 200 ");
  // Header lines keep their line ends, so the blank line that closes the header block is stored as
  // "\r\n".
  EXPECT_EQ(response.headerLines.back(), u"\r\n");
  EXPECT_TRUE(HasHeaderLine(response, u"Content-Type: application/json\r\n"));
  const Json::Value echo = ReadJson(response);
  EXPECT_EQ(echo["method"].asString(), "GET");
  EXPECT_EQ(echo["path"].asString(), "/echo/a%20b?q=%E4%B8%AD&x=1");
  EXPECT_TRUE(HasHeader(echo, "X-Probe", "42"));
  EXPECT_TRUE(HasHeader(echo, "Accept-Language", "zh-CN"));
  EXPECT_TRUE(HasHeader(echo, "Cookie", "a=1; b=2"));
  EXPECT_EQ(echo["body_hex"].asString(), "");
}

TEST_F(HttpClientTest, MethodsAndBodies) {
  struct Case {
    const char* method;
    std::string_view body;
    const char* expectedMethod;
  };
  // The POST without a body must still go out as POST. The PUT body is given with its length
  // because it contains a zero byte, at which a plain literal would be cut off; its line break and
  // dashes must pass through untouched.
  static constexpr std::array cases{
      Case{"GET", "", "GET"},
      Case{"POST", "a=1&b=%25", "POST"},
      Case{"POST", "", "POST"},
      Case{"PUT", std::string_view("bin\0ary\r\n--x", 13), "PUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const ByteBlock body = Bytes(c.body);
    const HttpResponse response = HttpClient().Fetch(server->Url("/echo/m"), c.method, body);
    ASSERT_EQ(response.statusCode, 200) << ToUtf8(response.errorText);
    const Json::Value echo = ReadJson(response);
    EXPECT_EQ(echo["method"].asString(), c.expectedMethod);
    EXPECT_EQ(echo["body_hex"].asString(), Hex(body));
  }
}

// A multipart form as an upload service receives it (RFC 7578): each part's name, file name,
// content type and exact bytes; a file that cannot be read leaves its part without data.
TEST_F(HttpClientTest, MultipartFormArrivesAsSent) {
  // The drive root lies inside the server's folder, which the server's destructor removes with
  // everything in it.
  SetDriveRoot(server->Folder() + "/drives");
  ASSERT_TRUE(CreateFolder(u"C:\\Pictures"));
  // The explicit length carries the data past its zero byte. The line break and dashes resemble a
  // multipart delimiter and must still arrive as data.
  const ByteBlock picture = Bytes(std::string_view("\x89PNG\r\n--\0\xff tail\r\n", 16));
  ASSERT_TRUE(WriteFileBytes(u"C:\\Pictures\\photo.png", picture));
  struct Case {
    std::u16string_view path;
    ByteBlock expectedData;
  };
  const std::array cases{
      Case{u"C:\\Pictures\\photo.png", picture},
      Case{u"C:\\Pictures\\missing.png", {}},
      Case{u"C:\\Pictures", {}},  // a folder has no data to send
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    HttpRequest request;
    request.SetUrl(server->Url("/api/ai/matting"));
    request.SetMethod("POST");
    // The first part names a file to read and gives no bytes of its own; the second has an empty
    // path and carries its bytes directly. The file name sent is the separate last field, not the
    // one in the path.
    request.AddFormPart({"file", ToAnsi(c.path), {}, "application/x-msdownload", "photo.png"});
    request.AddFormPart({"note", "", Bytes("中文 value"), "", ""});
    const HttpResponse response = request.Perform();
    ASSERT_EQ(response.statusCode, 200) << ToUtf8(response.errorText);
    const Json::Value reply = ReadJson(response);
    EXPECT_EQ(reply["method"].asString(), "POST");
    // rfind with position 0 tests only the start of the string, so this is a prefix check that
    // leaves the boundary value open.
    EXPECT_EQ(reply["content_type"].asString().rfind("multipart/form-data; boundary=", 0), 0u);
    const Json::Value& parts = reply["parts"];
    // Fatal, because the lines below index both parts. A file that cannot be read must still leave
    // its part in the form.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["name"].asString(), "file");
    EXPECT_EQ(parts[0]["filename"].asString(), "photo.png");
    EXPECT_EQ(parts[0]["content_type"].asString(), "application/x-msdownload");
    EXPECT_EQ(parts[0]["data_hex"].asString(), Hex(c.expectedData));
    EXPECT_EQ(parts[1]["name"].asString(), "note");
    // An empty file name must leave the attribute out altogether; sending it empty would make this
    // part look like a file.
    EXPECT_TRUE(parts[1]["filename"].isNull());
    EXPECT_EQ(parts[1]["data_hex"].asString(), Hex(Bytes("中文 value")));
  }
}

// The upload's JSON reply names the result, which a GET then fetches byte for byte.
TEST_F(HttpClientTest, JsonReplyLeadsToDownload) {
  HttpRequest upload;
  upload.SetUrl(server->Url("/api/ai/matting"));
  upload.SetMethod("POST");
  upload.AddFormPart({"file", "", Bytes("picture"), "application/x-msdownload", "p.png"});
  const HttpResponse reply = upload.Perform();
  JsonObject json;
  ASSERT_TRUE(json.Parse(reply.body)) << Text(reply.body);
  const WideText address = json.ValueText(u"result");
  // The address is compared in full, including the port chosen for this run, before it is fetched.
  EXPECT_EQ(ToUtf8(address), server->Url("/picture.png"));
  const HttpResponse picture = HttpClient().Fetch(ToUtf8(address));
  EXPECT_EQ(picture.statusCode, 200);
  EXPECT_EQ(picture.body, ServerPicture());
}

TEST_F(HttpClientTest, Redirects) {
  // The server's /redirect/n leads to /redirect/n-1, and /redirect/1 leads to /echo/landed. From
  // /redirect/3 with a limit of 2, the hops to /redirect/2 and /redirect/1 are followed; the next
  // one, to /echo/landed, exceeds the limit. The reply then has count 2, that address as
  // redirectUrl, and status 0 because the transfer failed. A redirect refused for its scheme still
  // counts as 1 but leaves redirectUrl empty.
  struct Case {
    const char* path;
    bool follow;
    int32_t limit;
    int32_t status;
    int32_t count;
    const char* redirectPath;  // where the unfollowed redirect points; null for none
    int32_t error;
  };
  static constexpr std::array cases{
      Case{"/redirect/2", false, 10, 302, 0, "/redirect/1", 0},
      Case{"/redirect/2", true, 10, 200, 2, nullptr, 0},
      Case{"/redirect/3", true, 2, 0, 2, "/echo/landed", TooManyRedirects},
      // A server must not turn a download into a read of a local file, nor into plain HTTP.
      Case{"/redirect-file", true, 10, 0, 1, nullptr, UnsupportedProtocol},
      Case{"/redirect-http", true, 10, 0, 1, nullptr, UnsupportedProtocol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request;
    request.SetUrl(server->Url(c.path));
    request.SetFollowRedirects(c.follow, c.limit);
    const HttpResponse response = request.Perform();
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(response.redirectCount, c.count);
    EXPECT_EQ(response.transferError, c.error) << ToUtf8(response.errorText);
    EXPECT_EQ(ToUtf8(response.redirectUrl), c.redirectPath ? server->Url(c.redirectPath) : "");
    // The body is read as JSON only where the chain ended at the echo page.
    if (c.status == 200) {
      EXPECT_EQ(ReadJson(response)["path"].asString(), "/echo/landed");
    }
    EXPECT_EQ(response.errorText.empty(), c.error == 0);
  }
}

// Certificates are always verified: a server that names another host, or whose authority the
// bundle does not hold, gives a failed reply and no body.
TEST_F(HttpClientTest, RefusedCertificates) {
  // Each case breaks one thing only: the wrong name is tested with the right authority, the
  // unknown authority with the right host name. Otherwise one refusal could hide that the other
  // check is gone.
  struct Case {
    const char* what;
    bool wrongName;
    bool systemBundle;
  };
  static constexpr std::array cases{
      Case{"certificate for another host name", true, false},
      Case{"authority unknown to the system bundle", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty path selects the default authorities. SetUp puts the test bundle back for the next
    // test.
    HttpClient::SetCaBundlePath(c.systemBundle ? "" : server->CaFile());
    const std::string url = c.wrongName ? server->WrongNameUrl("/echo/x") : server->Url("/echo/x");
    const HttpResponse response = HttpClient().Fetch(url);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_EQ(response.transferError, PeerVerificationFailed) << ToUtf8(response.errorText);
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.errorText.empty());
  }
}

TEST_F(HttpClientTest, AddressesThatAreNotFetched) {
  struct Case {
    const char* url;
    int32_t error;
  };
  // Nothing is expected to listen on port 1, so a client that tried to connect there would report
  // a connection error. UnsupportedProtocol therefore shows that the scheme was refused before any
  // connection was made.
  static constexpr std::array cases{
      Case{"", MalformedUrl},
      Case{"file:///etc/hostname", UnsupportedProtocol},
      Case{"ftp://127.0.0.1:1/x", UnsupportedProtocol},
      Case{"http://127.0.0.1:1/x", UnsupportedProtocol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpResponse response = HttpClient().Fetch(c.url);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_EQ(response.transferError, c.error);
    EXPECT_TRUE(response.body.empty());
  }
}

TEST_F(HttpClientTest, ReplyDetails) {
  const HttpResponse compressed = Get("/gzip");
  // "compressed reply " has 17 characters, so 34 cover two repeats; the full text is 200 repeats,
  // 3400 bytes. The body arrives decoded although the Content-Encoding line is still reported.
  EXPECT_EQ(Text(compressed.body).substr(0, 34), "compressed reply compressed reply ");
  EXPECT_EQ(compressed.body.size(), 17u * 200u);
  EXPECT_TRUE(HasHeaderLine(compressed, u"Content-Encoding: gzip\r\n"));

  const HttpResponse cookies = Get("/cookies");
  // Header names keep the case the server sent. The cookies appear as header lines only; the
  // reply's own cookies field stays empty.
  EXPECT_TRUE(HasHeaderLine(cookies, u"Set-Cookie: session=abc123; Path=/\r\n"));
  EXPECT_TRUE(HasHeaderLine(cookies, u"set-cookie: theme=dark\r\n"));
  EXPECT_TRUE(cookies.cookies.empty());

  const HttpResponse missing = Get("/status/404");
  // Succeeded() speaks of the transfer, not of the HTTP status, so callers have to check
  // statusCode as well.
  EXPECT_TRUE(missing.Succeeded());
  EXPECT_EQ(missing.statusCode, 404);
  EXPECT_EQ(Text(missing.body), "status body");
}

// The environment variable names the authorities when nothing is set, as for curl's own tools.
TEST_F(HttpClientTest, TrustsTheBundleThatCurlCaBundleNames) {
  // Clears the path set by SetUp, since the variable is looked at only when no path is set.
  HttpClient::SetCaBundlePath("");
  ASSERT_EQ(setenv("CURL_CA_BUNDLE", server->CaFile().c_str(), 1), 0);
  EXPECT_EQ(Get("/echo/env").statusCode, 200);
  // The environment belongs to the whole process, so the variable must not stay set for later
  // tests. The fetch after it must fail, which shows that the variable made the first one succeed
  // and that it is read again for each request.
  unsetenv("CURL_CA_BUNDLE");
  EXPECT_EQ(Get("/echo/env").transferError, PeerVerificationFailed);
}

// The limit counts the body as the library decodes it: a small gzip reply that expands past it
// ends while it arrives, however far it would have gone.
TEST_F(HttpClientTest, BodySizeLimit) {
  struct Case {
    const char* path;
    int64_t limit;
    int32_t error;
  };
  // The limit is inclusive: a body of 4194304 bytes passes with that limit and fails with 4194303.
  // For /gzip the decoded 3400 bytes count, so 3399 is too small.
  static constexpr std::array cases{
      Case{"/big", 4 << 20, 0},
      Case{"/big", (4 << 20) - 1, FileSizeExceeded},
      Case{"/gzip", 17 * 200, 0},
      Case{"/gzip", 17 * 200 - 1, FileSizeExceeded},
      Case{"/gzip-bomb", 1 << 20, FileSizeExceeded},  // a gigabyte of zeros
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.limit));
    HttpClient client;
    client.SetMaxBodyBytes(c.limit);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = client.Fetch(server->Url(c.path));
    // The time bound shows that the transfer is cut off when the limit is passed, not after the
    // whole reply was unpacked.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(response.transferError, c.error) << ToUtf8(response.errorText);
    // Holds for failed transfers too: what was kept before the stop does not exceed the limit.
    EXPECT_LE(static_cast<int64_t>(response.body.size()), c.limit);
    if (c.error) {
      EXPECT_EQ(ToUtf8(response.errorText), "Reply larger than the limit of " + std::to_string(c.limit) + " bytes");
    }
  }
}

TEST_F(HttpClientTest, StallTimeLimit) {
  HttpClient client;
  client.SetStallTimeout(1);
  // The steady clock is used because changes to the system time do not affect it.
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse response = client.Fetch(server->Url("/slow"));
  // The bound leaves room for a busy machine but still fails if the stall limit has no effect and
  // a longer wait ends the transfer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_EQ(response.transferError, TimedOut);
}

TEST_F(HttpClientTest, TotalTimeLimit) {
  HttpClient client;
  client.SetTimeouts(2000, 500);
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse response = client.Fetch(server->Url("/slow"));
  // 2500 ms is the sum of the two values given to SetTimeouts.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_EQ(response.transferError, TimedOut);
}

// Progress goes to the bound target while data flows; a handler can stop the transfer.
TEST_F(HttpClientTest, ProgressNotifications) {
  struct Case {
    bool report;
    int32_t tag;  // 1: the handler aborts
    bool expectCalls;
    int32_t error;
  };
  // The last case binds the aborting tag with reporting off: if the handler were called after all,
  // the transfer would end with an error instead of 0.
  static constexpr std::array cases{
      Case{true, 0, true, 0},
      Case{true, 1, true, AbortedByCallback},
      Case{false, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report ? "reporting, tag " + std::to_string(c.tag) : "not reporting");
    ProgressCounter counter;
    SharedEventTarget* target = SharedEventTarget::Create(&counter);
    HttpRequest request;
    request.SetUrl(server->Url("/big"));
    request.SetReportProgress(c.report);
    request.Progress().Bind(CountProgress, target, c.tag);
    const HttpResponse response = request.Perform();
    // Only whether calls came is checked, since their number depends on timing.
    EXPECT_EQ(counter.calls > 0, c.expectCalls);
    EXPECT_EQ(response.transferError, c.error);
    // The complete 4 MiB body must be there exactly when the transfer was not aborted.
    EXPECT_EQ(response.body.size() == (4u << 20), c.error == 0);
    // Taken apart in this order: the request lets go of the target, the target forgets the
    // counter, which dies at the end of this round, and then the test gives up its own reference.
    request.Progress().Bind(nullptr, nullptr, 0);
    target->DetachOwner();
    target->Release();
  }
}

TEST_F(HttpClientTest, RequestIsReusableAndClonesItsSettings) {
  HttpRequest request;
  request.SetUrl(server->Url("/echo/again"));
  request.AddHeaderLine("X-Probe: 7");
  EXPECT_EQ(request.Perform().statusCode, 200);
  // The second run must send the header again, so Perform may not use up or clear the settings.
  const HttpResponse second = request.Perform();
  EXPECT_EQ(second.statusCode, 200);
  EXPECT_TRUE(HasHeader(ReadJson(second), "X-Probe", "7"));

  // Clone returns an object the caller owns, hence the unique_ptr.
  std::unique_ptr<ObjectBase> copy(request.Clone());
  auto& cloned = static_cast<HttpRequest&>(*copy);
  EXPECT_EQ(cloned.Settings(), request.Settings());
  // Equal settings do not make two requests equal; Equals tells the copy from its source.
  EXPECT_FALSE(cloned.Equals(request));
  EXPECT_EQ(ReadJson(cloned.Perform())["path"].asString(), "/echo/again");
  cloned.Reset();
  EXPECT_EQ(cloned.Settings(), HttpRequestSettings());
}

}  // namespace
