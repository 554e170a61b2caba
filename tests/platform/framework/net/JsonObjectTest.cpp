/*
 * Checks how JsonObject parses text and hands out members of the top-level object as wide text. A
 * table covers the conversion of each kind of value; further tests cover what remains after a
 * failed parse, nesting depth, and copying through Clone and through a stream. A lookup on a
 * document that did not parse is allowed and gives an empty text.
 */
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include "platform/framework/net/JsonObject.h"
#include "platform/base/TextCodec.h"

namespace {

// Strings come back unescaped, objects and arrays as JSON without spaces, numbers and booleans as
// written. Null, an empty string, a missing key, a key in other letter case and a root that is no
// object all give an empty text, so callers cannot tell these apart.
TEST(JsonObject, ValueText) {
  struct Case {
    std::string_view text;
    std::u16string_view key;
    bool parses;
    std::u16string_view expected;
  };
  // 12345678901234567 lies above 2^53, so it would lose digits if it passed through a double. A
  // leading UTF-8 byte order mark is accepted; text after the document makes the parse fail.
  static constexpr std::array cases{
      Case{R"({"result":"https://example.invalid/a.png"})", u"result", true, u"https://example.invalid/a.png"},
      Case{R"({"result":"\u4e2d文 \"q\" \\ \/"})", u"result", true, u"中文 \"q\" \\ /"},
      Case{R"({"result": {"a": 1, "b": [true, null, "x y"]}})", u"result", true, uR"({"a":1,"b":[true,null,"x y"]})"},
      Case{R"({"result": [ 1, 2.5, "中" ]})", u"result", true, uR"([1,2.5,"中"])"},
      Case{R"({"result":42})", u"result", true, u"42"},
      Case{R"({"result":-7})", u"result", true, u"-7"},
      Case{R"({"result":0.1})", u"result", true, u"0.1"},
      Case{R"({"result":12345678901234567})", u"result", true, u"12345678901234567"},
      Case{R"({"result":true})", u"result", true, u"true"},
      Case{R"({"result":false})", u"result", true, u"false"},
      Case{R"({"result":null})", u"result", true, u""},
      Case{R"({"result":""})", u"result", true, u""},
      Case{R"({"other":"x"})", u"result", true, u""},
      Case{R"({"Result":"x"})", u"result", true, u""},
      Case{R"({"结果":"值"})", u"结果", true, u"值"},
      Case{"\xEF\xBB\xBF{\"result\":\"x\"}", u"result", true, u"x"},
      Case{R"(["result"])", u"result", true, u""},
      Case{R"("result")", u"result", true, u""},
      Case{R"({"result":"x"} trailing)", u"result", false, u""},
      Case{R"({"result":"x")", u"result", false, u""},
      Case{"<html>502 Bad Gateway</html>", u"result", false, u""},
      Case{"", u"result", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    JsonObject json;
    EXPECT_EQ(json.Parse(c.text), c.parses);
    EXPECT_EQ(json.ValueText(c.key), c.expected);
  }
}

// A failed parse leaves nothing of an earlier document behind.
TEST(JsonObject, FailedParseForgetsEarlierDocument) {
  JsonObject json;
  ASSERT_TRUE(json.Parse(std::string_view(R"({"result":"old"})")));
  EXPECT_FALSE(json.Parse(std::string_view("not json")));
  EXPECT_FALSE(json.IsParsed());
  EXPECT_EQ(json.ValueText(u"result"), u"");
}

// Hostile nesting is refused, not followed until the stack runs out.
TEST(JsonObject, DeepNestingIsRefused) {
  // The brackets are balanced, so the depth of 100000 is the only reason to refuse this text.
  const std::string deep = "{\"result\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  JsonObject json;
  EXPECT_FALSE(json.Parse(deep));
  EXPECT_EQ(json.ValueText(u"result"), u"");
  const std::string modest = "{\"result\":" + std::string(50, '[') + std::string(50, ']') + "}";
  // The same object parses again after the refusal, and 50 levels must still be accepted.
  EXPECT_TRUE(json.Parse(modest));
  EXPECT_EQ(json.ValueText(u"result"), WideFromAscii(std::string(50, '[') + std::string(50, ']')));
}

TEST(JsonObject, CopiesCompareAndStreamTheDocument) {
  JsonObject json;
  ASSERT_TRUE(json.Parse(std::string_view(R"({"result":"x","n":[1,2]})")));
  std::unique_ptr<ObjectBase> clone(json.Clone());
  EXPECT_TRUE(clone->Equals(json));
  EXPECT_EQ(static_cast<JsonObject&>(*clone).ValueText(u"n"), u"[1,2]");

  ByteBlock data;
  ByteStream out(data);
  json.SaveToStream(out);
  JsonObject loaded;
  // A second stream over the same bytes reads them from the start.
  ByteStream in(data);
  loaded.LoadFromStream(in);
  EXPECT_TRUE(loaded.Equals(json));
  EXPECT_EQ(loaded.ValueText(u"result"), u"x");

  JsonObject other;
  ASSERT_TRUE(other.Parse(std::string_view(R"({"result":"y"})")));
  EXPECT_FALSE(other.Equals(json));
  other.Reset();
  EXPECT_FALSE(other.IsParsed());
  // Two objects without a document are equal, so Reset leads back to the state of a new object.
  EXPECT_TRUE(other.Equals(JsonObject()));
}

}  // namespace
