#pragma once
#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <string>
#include "tests/net/LocalHttpsServer.h"
#include "generation/MattingRequest.h"
#include "platform/framework/FilePaths.h"
#include "platform/framework/HttpClient.h"
#include "platform/framework/TextCodec.h"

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
  ByteBlock picture = Bytes("\x89PNG\r\n\x1a\n");
  picture.insert(picture.end(), uploaded.begin(), uploaded.end());
  return picture;
}

// One service for the whole test program: making its certificates takes a moment.
inline LocalHttpsServer& SharedServer() {
  static LocalHttpsServer server(TAVRIK_SOURCE_DIR "/tests/matting/matting_server.py", 290);
  return server;
}

// A fresh drive root with "C:\VadOraz" and "C:\pics" for each test, the service host pointed at
// the local server and its authority trusted.
class MattingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SharedServer().Started()) << SharedServer().Failure();
    HttpClient::SetCaBundlePath(SharedServer().CaFile());
    MattingRequest::SetServiceHost(WideFromAscii("127.0.0.1:" + std::to_string(SharedServer().Port())));
    char pattern[] = "/tmp/tavrik-matting-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    SetDriveRoot(root);
    ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
    ASSERT_TRUE(CreateFolder(u"C:\\pics"));
  }
  void TearDown() override {
    MattingRequest::SetServiceHost(MattingRequest::DefaultServiceHost);
    HttpClient::SetCaBundlePath("");
    SetDriveRoot("");
    SetCurrentFolder(u"");
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  static ByteBlock WorkFile() {
    ByteBlock bytes;
    EXPECT_TRUE(ReadFileBytes(MattingRequest::WorkFile, bytes));
    return bytes;
  }

  // The last matting request the service received, read with the JSON library itself.
  static Json::Value LastReceived() {
    const HttpResponse reply = HttpClient().Fetch(SharedServer().Url("/received"));
    const std::string text(reply.body.begin(), reply.body.end());
    Json::Value all;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &all, &errors)) << text;
    return all.empty() ? Json::Value() : all[all.size() - 1];
  }

  static std::string HeaderValue(const Json::Value& received, const std::string& name) {
    for (const Json::Value& pair : received["headers"])
      if (pair[0].asString() == name) return pair[1].asString();
    return {};
  }

  std::string root;
};
