#pragma once
#include <cstdint>
#include <string_view>
#include "platform/framework/BasicTypes.h"

// The exchange with the online image-matting service: the picture of one cut-out cell is posted
// to the service, and the cut-out picture its JSON reply names is downloaded into the work file.
class MattingRequest {
public:
  static constexpr std::u16string_view DefaultServiceHost = u"matting.tavrik.example";
  static constexpr std::u16string_view RequestPath = u"/api/ai/matting";
  static constexpr std::u16string_view WorkFile = u"C:\\VadOraz\\test.png";
  // The download follows at most this many redirects.
  static constexpr int32_t MaxRedirects = 5;
  // Both transfers run on the user-interface thread, so each has an end.
  static constexpr int32_t ConnectTimeoutMs = 15000;
  static constexpr int32_t UploadTimeoutMs = 120000;
  static constexpr int32_t DownloadTimeoutMs = 60000;

  MattingRequest() = delete;

  // Posts the picture at cellPath (a file; a folder sends no data) and writes whatever the
  // download brings, even nothing, to the work file, which is created or replaced. True when the
  // work file was written; a failed exchange is not reported otherwise.
  static bool Run(std::u16string_view cellPath);

  // The service's host name, optionally with ":port" (a process setting).
  static void SetServiceHost(std::u16string_view host);
  static WideText ServiceHost();
  // "https://" + the service host + the request path.
  static WideText Endpoint();

private:
  static WideText CutOutAddress(const ByteBlock& replyBody);
  static ByteBlock Download(const WideText& address);
};
