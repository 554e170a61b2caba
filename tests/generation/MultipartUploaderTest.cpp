/*
 * Sends files through a MultipartUploader to the fixture's shared server and compares both ends:
 * the reply handed back and the request the server recorded. The cookie parser is tested alone,
 * first line by line and then on the whole list. The remaining tests need no server and cover what
 * copying, resetting and destroying an uploader do to the event target it shares.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "MattingFixture.h"
#include "generation/MultipartUploader.h"

namespace {

struct CookieCase {
  const char16_t* line;
  const char16_t* cookie;  // null: the line adds no cookie
};

// The table pins the match to the whole header name, in any letter case, up to the colon.
// "Set-Cookie2" and "Set-Cooki" differ from it by one character and add nothing. The blank after
// the colon is optional, the line end is dropped, and attributes such as "Path=/" stay in the
// value. An empty value still counts as a cookie, unlike a line that gives none.
constexpr CookieCase CookieCases[] = {
    {u"Set-Cookie: a=1\r\n", u"a=1"},
    {u"set-cookie: b=2\r\n", u"b=2"},
    {u"SET-COOKIE:c=3", u"c=3"},
    {u"Set-Cookie: f=6; Path=/; Secure\r\n", u"f=6; Path=/; Secure"},
    {u"Set-Cookie:\r\n", u""},
    {u"Set-Cookie2: e=5\r\n", nullptr},
    {u"X-Set-Cookie: d=4\r\n", nullptr},
    {u"Set-Cooki: g=7\r\n", nullptr},
    {u"Content-Type: text/plain\r\n", nullptr},
    {u"HTTP/1.1 200 OK\r\n", nullptr},
    {u"\r\n", nullptr},
};

TEST(MultipartUploaderCookies, TakesTheValuesOfSetCookieLines) {
  TextArray lines, expected;
  for (const CookieCase& c : CookieCases) {
    SCOPED_TRACE(ToUtf8(c.line));
    const TextArray alone = MultipartUploader::CookiesFromHeaderLines({c.line});
    EXPECT_EQ(alone, c.cookie ? TextArray{c.cookie} : TextArray{});
    lines.push_back(c.line);
    if (c.cookie) expected.push_back(c.cookie);
  }
  // Together, in the order the lines came.
  EXPECT_EQ(MultipartUploader::CookiesFromHeaderLines(lines), expected);
}

class MultipartUploaderTest : public MattingFixture {
protected:
  WideText ServiceUrl(const std::string& path) const { return WideFromAscii(SharedServer().Url(path)); }
};

TEST_F(MultipartUploaderTest, SendsFileThenFieldsHeadersAndCookie) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\logo.bmp", Bytes("BM logo")));
  // The Chinese name is listed first, yet "a" is expected as the first field part, because U+0061
  // sorts before U+540D.
  const MultipartUploader::FormFields fields{{u"名称", u"值 ü"}, {u"a", u"1"}};
  const TextArray headers{u"X-Trace: 7"};
  MultipartUploader uploader;

  const HttpResponse reply = uploader.PostFile(ServiceUrl("/api/ai/matting"), u"C:\\pics\\logo.bmp", u"upload",
                                               &fields, u"image/bmp", &headers, u"k=v");

  EXPECT_EQ(reply.statusCode, 200);
  EXPECT_EQ(reply.cookies, (TextArray{u"session=abc; Path=/", u"theme=dark"}));
  const Json::Value received = LastReceived();
  EXPECT_EQ(HeaderValue(received, "X-Trace"), "7");
  EXPECT_EQ(HeaderValue(received, "Cookie"), "k=v");
  const Json::Value& parts = received["parts"];
  // The file is one part and the two fields are the others. The check is fatal because the lines
  // below index up to part 2.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]["name"].asString(), "upload");
  EXPECT_EQ(parts[0]["content_type"].asString(), "image/bmp");
  // Just the file's base name goes out, without its folder.
  EXPECT_EQ(parts[0]["filename_hex"].asString(), Hex("logo.bmp"));
  EXPECT_EQ(parts[0]["data_hex"].asString(), Hex("BM logo"));
  // The fields follow in the map's order: names in the ANSI code page, values in UTF-8.
  EXPECT_EQ(parts[1]["name"].asString(), "a");
  EXPECT_EQ(parts[1]["data_hex"].asString(), Hex("1"));
  // Compared as hex because bytes in an ANSI code page need not form valid UTF-8 text.
  EXPECT_EQ(parts[2]["name_hex"].asString(), Hex(ToAnsi(u"名称")));
  EXPECT_EQ(parts[2]["data_hex"].asString(), Hex(ToUtf8(u"值 ü")));
  EXPECT_TRUE(parts[2]["filename_hex"].isNull());
}

TEST_F(MultipartUploaderTest, DoesNotFollowRedirects) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\p.png", Bytes("p")));
  MultipartUploader uploader;

  const HttpResponse reply = uploader.PostFile(ServiceUrl("/moved-service"), u"C:\\pics\\p.png", u"file", nullptr,
                                               u"application/x-msdownload", nullptr, u"");

  EXPECT_EQ(reply.statusCode, 307);
  EXPECT_EQ(reply.redirectCount, 0);
  // The target is reported but not fetched, so the body is still the redirect's own "moved".
  EXPECT_EQ(reply.redirectUrl, ServiceUrl("/api/ai/matting"));
  EXPECT_EQ(reply.body, Bytes("moved"));
  EXPECT_TRUE(reply.cookies.empty());
  EXPECT_GT(reply.totalTimeMicroseconds, 0);
}

struct ProgressLog : ObjectBase {
  int calls = 0;
  int64_t largestUpTotal = 0;
  ObjectBase* sender = nullptr;
};

// The cast is unchecked, so this handler may be bound only to a target whose owner is a
// ProgressLog.
int LogProgress(ObjectBase* owner, ObjectBase* sender, int32_t, int64_t, int64_t, int64_t upTotal, int64_t) {
  auto& log = static_cast<ProgressLog&>(*owner);
  log.calls += 1;
  // Keeping the maximum frees the test from knowing which call carries the full total.
  log.largestUpTotal = std::max(log.largestUpTotal, upTotal);
  log.sender = sender;
  return 0;
}

TEST_F(MultipartUploaderTest, PassesTheRequestsProgressToItsOwnEvent) {
  ASSERT_TRUE(WriteFileBytes(u"C:\\pics\\big.png", ByteBlock(200000, 7)));
  ProgressLog log;
  SharedEventTarget* target = SharedEventTarget::Create(&log);
  MultipartUploader uploader;
  uploader.UploadProgress().Bind(&LogProgress, target, 0);

  uploader.PostFile(ServiceUrl("/api/ai/matting"), u"C:\\pics\\big.png", u"file", nullptr, u"image/png", nullptr, u"");

  EXPECT_GT(log.calls, 0);
  // The total counts the multipart boundaries and part headers as well, so it must exceed the
  // 200000 bytes of the file.
  EXPECT_GT(log.largestUpTotal, 200000);
  EXPECT_EQ(log.sender, &uploader);
  // The order matters: the event is unbound first, then the target forgets the log, which lives on
  // this stack, and last the test gives up its own reference.
  uploader.UploadProgress().Bind(nullptr, nullptr, 0);
  target->DetachOwner();
  target->Release();
}

TEST(MultipartUploaderObject, IdentityAndSharedEventTarget) {
  auto* original = new MultipartUploader;
  original->SetTimeouts(1000, 2000);
  EXPECT_EQ(original->GetClassInfo().name, u"MultipartUploader");
  auto* copy = static_cast<MultipartUploader*>(original->Clone());

  EXPECT_TRUE(original->Equals(*original));
  EXPECT_FALSE(original->Equals(*copy));
  EXPECT_EQ(copy->Request().Settings(), original->Request().Settings());
  // A clone takes over the settings and the very same target, whose owner remains the original.
  EXPECT_EQ(copy->EventTarget(), original->EventTarget());
  EXPECT_EQ(copy->EventTarget()->Owner(), original);

  copy->Reset();
  // Reset brings the timeout back to that of a new uploader, but leaves the copy on the target it
  // shares.
  EXPECT_EQ(copy->Request().Settings().totalTimeoutMs, MultipartUploader().Request().Settings().totalTimeoutMs);
  EXPECT_EQ(copy->EventTarget(), original->EventTarget());

  // The owner going first cuts the shared target off; the copy then only lets go of it.
  original->DestroyAndDelete(true);
  EXPECT_EQ(copy->EventTarget()->Owner(), nullptr);
  copy->DestroyAndDelete(true);
}

// Here the uploader itself owns the target, and Reset must neither replace it nor cut it off.
TEST(MultipartUploaderObject, ResetKeepsItsOwnLiveTarget) {
  MultipartUploader uploader;
  SharedEventTarget* own = uploader.EventTarget();
  uploader.Reset();
  EXPECT_EQ(uploader.EventTarget(), own);
  EXPECT_EQ(own->Owner(), &uploader);
}

}  // namespace
