#include "generation/MattingRequest.h"
#include <mutex>
#include "generation/MultipartUploader.h"
#include "platform/framework/FilePaths.h"
#include "platform/framework/HttpClient.h"
#include "platform/framework/JsonObject.h"
#include "platform/framework/TextCodec.h"

namespace {

struct HostSetting {
  std::mutex mutex;
  WideText host{MattingRequest::DefaultServiceHost};
};

HostSetting& Setting() {
  static HostSetting setting;
  return setting;
}

}  // namespace

void MattingRequest::SetServiceHost(std::u16string_view host) {
  std::lock_guard guard(Setting().mutex);
  Setting().host = host;
}

WideText MattingRequest::ServiceHost() {
  std::lock_guard guard(Setting().mutex);
  return Setting().host;
}

WideText MattingRequest::Endpoint() { return u"https://" + ServiceHost() + WideText(RequestPath); }

bool MattingRequest::Run(std::u16string_view cellPath) {
  ByteBlock picture;
  {
    MultipartUploader uploader;
    uploader.SetTimeouts(ConnectTimeoutMs, UploadTimeoutMs);
    const HttpResponse reply = uploader.PostFile(Endpoint(), cellPath, u"file", nullptr,
                                                 u"application/x-msdownload", nullptr, u"");
    picture = Download(CutOutAddress(reply.body));
  }
  return WriteFileBytes(WorkFile, picture);
}

WideText MattingRequest::CutOutAddress(const ByteBlock& replyBody) {
  JsonObject reply;
  // An unparsed reply simply names no address.
  reply.Parse(replyBody);
  return reply.ValueText(u"result");
}

ByteBlock MattingRequest::Download(const WideText& address) {
  HttpClient client;
  client.SetFollowRedirects(true, MaxRedirects);
  client.SetTimeouts(ConnectTimeoutMs, DownloadTimeoutMs);
  // The address comes from the service: the client fetches only http and https addresses, with
  // the server's certificate and host name verified.
  return client.Fetch(ToUtf8(address), "GET").body;
}
