#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/framework/net/HttpResponse.h"
#include "platform/framework/core/ObjectClass.h"

// The framework's HTTP client: one call, one fresh request. Holds how its requests treat redirects,
// time and size limits, plus the process-wide trust setting every request uses.
class HttpClient : public ObjectClass<HttpClient> {
public:
  static constexpr std::u16string_view ClassName = u"HttpClient";
  static auto Members() {
    return MemberList(Field(&HttpClient::followRedirects_), Field(&HttpClient::maxRedirects_),
                      Field(&HttpClient::connectTimeoutMs_), Field(&HttpClient::totalTimeoutMs_),
                      Field(&HttpClient::stallSeconds_), Field(&HttpClient::maxBodyBytes_));
  }

  // Performs method on url (a byte text, e.g. UTF-8 or the ANSI code page) with an optional body
  // (sent with every method but GET and HEAD) and header lines ("Name: value").
  HttpResponse Fetch(std::string_view url, std::string_view method = "GET", const ByteBlock& body = {},
                     const std::vector<std::string>& headerLines = {}) const;

  void SetFollowRedirects(bool on, int32_t maxRedirects = 10);
  bool FollowsRedirects() const { return followRedirects_; }
  int32_t MaxRedirects() const { return maxRedirects_; }
  // Limits for making the connection and for the whole transfer; 0 leaves a limit out.
  void SetTimeouts(int32_t connectMs, int32_t totalMs);
  int32_t ConnectTimeoutMs() const { return connectTimeoutMs_; }
  int32_t TotalTimeoutMs() const { return totalTimeoutMs_; }

  // A transfer that moves less than a byte a second for this long ends; 0 leaves it out.
  void SetStallTimeout(int32_t seconds);
  int32_t StallTimeoutSeconds() const { return stallSeconds_; }
  // The most body bytes a reply may bring, counted after decoding; 0 leaves it out.
  void SetMaxBodyBytes(int64_t bytes);
  int64_t MaxBodyBytes() const { return maxBodyBytes_; }

  // The certificate authorities HTTPS trusts: the PEM bundle file set here (native path); when
  // none is set, the file the environment variable CURL_CA_BUNDLE names, as curl's own tools
  // take it; else the system's own bundle. Verification itself is never switched off.
  static void SetCaBundlePath(std::string path);
  static std::string CaBundlePath();

private:
  bool followRedirects_ = true;
  int32_t maxRedirects_ = 10;
  int32_t connectTimeoutMs_ = 15000;
  int32_t totalTimeoutMs_ = 120000;
  int32_t stallSeconds_ = 0;
  int64_t maxBodyBytes_ = 0;
};
