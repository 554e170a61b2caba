#pragma once
#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include "tests/platform/framework/net/LocalHttpsServer.h"
#include "generation/MattingRequest.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/HttpClient.h"
#include "platform/framework/files/Ini.h"
#include "platform/base/TextCodec.h"

inline ByteBlock Bytes(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

inline std::string Hex(const ByteBlock& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) hex += {digits[b >> 4], digits[b & 15]};
  return hex;
}

inline std::string Hex(std::string_view text) { return Hex(Bytes(text)); }

// What the service hands back for an upload: the PNG signature, then the uploaded bytes.
inline ByteBlock CutOutOf(const ByteBlock& uploaded) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  ByteBlock picture(Signature.size() + uploaded.size());
  std::copy(Signature.begin(), Signature.end(), picture.begin());
  std::copy(uploaded.begin(), uploaded.end(), picture.begin() + Signature.size());
  return picture;
}

// One service for the whole test program: making its certificates takes a moment.
inline LocalHttpsServer& SharedServer() {
  static LocalHttpsServer server(TAVRIK_SOURCE_DIR "/tests/generation/matting_server.py", 290);
  return server;
}

// A fresh drive root with "C:\VadOraz", "C:\pics" and the settings file for each test, the
// service host pointed at the local server and its authority trusted.
class MattingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SharedServer().Started()) << SharedServer().Failure();
    HttpClient::SetCaBundlePath(SharedServer().CaFile());
    char pattern[] = "/tmp/tavrik-matting-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    SetDriveRoot(root);
    ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
    ASSERT_TRUE(CreateFolder(u"C:\\pics"));
    ASSERT_TRUE(CreateFolder(u"D:\\"));
    SetServiceHost(LocalHost());
  }
  void TearDown() override {
    HttpClient::SetCaBundlePath("");
    SetDriveRoot("");
    SetCurrentFolder(u"");
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  static WideText LocalHost() { return WideFromAscii("127.0.0.1:" + std::to_string(SharedServer().Port())); }
  // Where the user's settings file sends the matting requests.
  static void SetServiceHost(std::u16string_view host) { IniWrite(u"matting", u"Host", host, u"D:\\En.ini"); }

  static ByteBlock WorkFile() {
    ByteBlock bytes;
    EXPECT_TRUE(ReadFileBytes(MattingRequest::WorkFile, bytes));
    return bytes;
  }

  // The server's replies are read with the JSON library itself, not with the object under test.
  static Json::Value ReadJson(const HttpResponse& reply) {
    const std::string text(reply.body.begin(), reply.body.end());
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
  }

  // The last matting request the service received.
  static Json::Value LastReceived() {
    const Json::Value all = ReadJson(HttpClient().Fetch(SharedServer().Url("/received")));
    return all.empty() ? Json::Value() : all[all.size() - 1];
  }
  static Json::ArrayIndex ReceivedCount() {
    return ReadJson(HttpClient().Fetch(SharedServer().Url("/received"))).size();
  }

  // The paths the plain-HTTP port was asked for.
  static Json::Value PlainRequests() { return ReadJson(HttpClient().Fetch(SharedServer().Url("/received-plain"))); }

  static std::string HeaderValue(const Json::Value& received, const std::string& name) {
    for (const Json::Value& pair : received["headers"])
      if (pair[0].asString() == name) return pair[1].asString();
    return {};
  }

  std::string root;
};
