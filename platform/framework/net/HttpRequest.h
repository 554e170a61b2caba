#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/net/HttpResponse.h"
#include "platform/framework/core/ObjectClass.h"

// One part of a multipart/form-data body (RFC 7578). Texts are byte texts as they go on the wire
// (the caller converts them). With a file path the data is read from that file when the request is
// performed; an unreadable file gives a part without data, the request still goes out.
struct HttpFormPart {
  std::string name;
  std::string filePath;  // a Windows or native path text in the ANSI code page
  ByteBlock data;        // used when filePath is empty
  std::string contentType;
  std::string fileName;
  bool operator==(const HttpFormPart&) const = default;
};

// What a request sends and how; copied with the request, never streamed.
struct HttpRequestSettings {
  std::string url;
  std::string method = "GET";
  std::vector<std::string> headerLines;
  std::string cookie;
  ByteBlock body;
  std::vector<HttpFormPart> parts;
  bool followRedirects = false;
  int32_t maxRedirects = 10;
  bool reportProgress = false;
  int32_t connectTimeoutMs = 15000;
  int32_t totalTimeoutMs = 120000;
  int32_t stallSeconds = 0;
  int64_t maxBodyBytes = 0;
  bool operator==(const HttpRequestSettings&) const = default;
};

template <>
struct FieldTraits<HttpRequestSettings> {
  static bool Equal(const HttpRequestSettings& a, const HttpRequestSettings& b) { return a == b; }
  static void Copy(HttpRequestSettings& to, const HttpRequestSettings& from) { to = from; }
  static void Save(ByteStream&, const HttpRequestSettings&) {}
  static void Load(ByteStream&, HttpRequestSettings&) {}
};

// An HTTP request with its own transfer handle. Only https addresses are fetched, redirects
// included, and the server's certificate and host name are always verified. Compared by identity;
// a clone is a new request with the same settings.
class HttpRequest : public ObjectClass<HttpRequest> {
public:
  static constexpr std::u16string_view ClassName = u"HttpRequest";
  static auto Members() {
    return MemberList(ByIdentity(), Field(&HttpRequest::settings_, fields::Copy));
  }

  // Progress of a transfer: bytes to download, downloaded, to upload, uploaded. A handler's
  // non-zero result aborts the transfer.
  using ProgressEvent = EventBinding<int64_t, int64_t, int64_t, int64_t>;

  HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest() override;

  void SetUrl(std::string_view url) { settings_.url = url; }
  const std::string& Url() const { return settings_.url; }
  void SetMethod(std::string_view method) { settings_.method = method; }
  const std::string& Method() const { return settings_.method; }
  // Lines of the form "Name: value", without CR LF.
  void SetHeaderLines(std::vector<std::string> lines) { settings_.headerLines = std::move(lines); }
  void AddHeaderLine(std::string_view line) { settings_.headerLines.emplace_back(line); }
  // The Cookie header's text ("a=1; b=2"); none when empty.
  void SetCookie(std::string_view cookie) { settings_.cookie = cookie; }
  // Sent with every method but GET and HEAD.
  void SetBody(ByteBlock body) { settings_.body = std::move(body); }
  // Parts make the body a multipart form, which replaces any plain body.
  void AddFormPart(HttpFormPart part) { settings_.parts.push_back(std::move(part)); }
  void ClearFormParts() { settings_.parts.clear(); }
  const std::vector<HttpFormPart>& FormParts() const { return settings_.parts; }
  void SetFollowRedirects(bool on, int32_t maxRedirects = 10);
  bool FollowsRedirects() const { return settings_.followRedirects; }
  void SetReportProgress(bool on) { settings_.reportProgress = on; }
  bool ReportsProgress() const { return settings_.reportProgress; }
  // Limits for making the connection (the TLS handshake included) and for the whole transfer; 0
  // leaves a limit out.
  void SetTimeouts(int32_t connectMs, int32_t totalMs);
  // A transfer that moves less than a byte a second for this long ends; 0 leaves it out.
  void SetStallTimeout(int32_t seconds);
  // The most body bytes a reply may bring, counted after decoding (gzip and the like) as they
  // arrive: one more ends the transfer. 0 leaves it out.
  void SetMaxBodyBytes(int64_t bytes);
  const HttpRequestSettings& Settings() const { return settings_; }

  ProgressEvent& Progress() { return progress_; }

  // Runs the transfer to its end; never throws.
  HttpResponse Perform();

private:
  struct Transfer;
  bool Configure(Transfer& transfer);
  bool ConfigureConnection(Transfer& transfer);
  void ConfigureCollection(Transfer& transfer);
  void ConfigureBody(Transfer& transfer);
  void ConfigureForm(Transfer& transfer);
  void CollectInfo(HttpResponse& response, int result) const;

  HttpRequestSettings settings_;
  ProgressEvent progress_;
  void* handle_ = nullptr;  // the transfer library's easy handle
};
