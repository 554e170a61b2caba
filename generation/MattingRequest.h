#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include "platform/base/BasicTypes.h"

class HttpResponse;

// The exchange with the online image-matting service: the picture of one cut-out cell is posted
// to the service, and the cut-out picture its JSON reply names is downloaded into the work file.
class MattingRequest {
public:
  static constexpr std::u16string_view RequestPath = u"/api/ai/matting";
  static constexpr std::u16string_view WorkFile = u"C:\\VadOraz\\test.png";
  // The download is written here first and takes the work file's name only once it is whole.
  static constexpr std::u16string_view PartialFile = u"C:\\VadOraz\\test.png.part";
  // The download follows at most this many redirects.
  static constexpr int32_t MaxRedirects = 5;
  // Both transfers run on the user-interface thread, so each has an end: the connection (the TLS
  // handshake included), a server that falls silent (the transfer library averages the speed
  // over five seconds, so a silent server is given up about ten seconds after its last byte),
  // and the whole transfer.
  static constexpr int32_t ConnectTimeoutMs = 10000;
  static constexpr int32_t StallTimeoutSeconds = 5;
  static constexpr int32_t UploadTimeoutMs = 120000;
  static constexpr int32_t DownloadTimeoutMs = 60000;
  // The service's JSON reply and the cut-out picture, as they are after decoding.
  static constexpr int64_t MaxReplyBytes = int64_t{1} << 20;
  static constexpr int64_t MaxPictureBytes = int64_t{64} << 20;

  MattingRequest() = delete;

  // Posts the picture at cellPath (a file; a folder sends no data) and puts the cut-out picture
  // that the reply names into the work file. Nothing when it is there; otherwise why not, as the
  // run's error box shows it, and the work file is left as it was.
  static std::optional<WideText> Run(std::u16string_view cellPath);

  // The service's host ("host" or "host:port"): the settings file's "matting"/"Host", read
  // afresh each time, or the built-in default when the key is missing.
  static WideText ServiceHost();
  // "https://" + host + the request path.
  static WideText Endpoint(std::u16string_view host);

private:
  static std::optional<WideText> CheckTransfer(const HttpResponse& reply, std::u16string_view stage);
  static WideText CutOutAddress(const HttpResponse& reply);
  static HttpResponse Upload(std::u16string_view cellPath, std::u16string_view host);
  static HttpResponse Download(const WideText& address);
  static bool StoreWorkFile(const ByteBlock& picture);
};
