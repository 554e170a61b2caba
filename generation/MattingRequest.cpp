#include "generation/MattingRequest.h"
#include <string>
#include "generation/MultipartUploader.h"
#include "settings/SettingsFile.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/HttpClient.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/net/JsonObject.h"
#include "platform/base/TextCodec.h"

namespace {

// What the run's error box says; the transfer library's own words follow in brackets.
constexpr std::u16string_view FailedText = u"抠图请求失败: ";
constexpr std::u16string_view UploadStage = u"上传图片";
constexpr std::u16string_view DownloadStage = u"下载抠图结果";
constexpr std::u16string_view NoResultText = u"抠图服务的回复里没有 \"result\"";
constexpr std::u16string_view NotAPictureText = u"下载的抠图结果不是图片";
constexpr std::u16string_view NotStoredText = u"抠图结果写不进 ";

WideText Failure(std::u16string_view why) { return WideText(FailedText) + WideText(why); }

// A name or an address (in brackets for IPv6) and a port: nothing that could move the request to
// another path, query or user of the address.
bool IsHostText(std::u16string_view host) {
  auto allowed = [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           std::u16string_view(u".-:[]").find(c) != std::u16string_view::npos;
  };
  if (host.empty()) return false;
  for (char16_t c : host)
    if (!allowed(c)) return false;
  return true;
}

WideText InvalidHostText(std::u16string_view host) {
  return Failure(u"设置文件里 [matting] 的 Host \"" + WideText(host) + u"\" 不是 主机名 或 主机名:端口");
}

}  // namespace

WideText MattingRequest::ServiceHost() { return SettingsFile::Read(SettingsFile::MattingHost); }

WideText MattingRequest::Endpoint(std::u16string_view host) {
  return u"https://" + WideText(host) + WideText(RequestPath);
}

std::optional<WideText> MattingRequest::Run(std::u16string_view cellPath) {
  const WideText host = ServiceHost();
  if (!IsHostText(host)) return InvalidHostText(host);
  const HttpResponse reply = Upload(cellPath, host);
  if (auto failure = CheckTransfer(reply, UploadStage)) return failure;
  const WideText address = CutOutAddress(reply);
  if (address.empty()) return Failure(NoResultText);
  const HttpResponse picture = Download(address);
  if (auto failure = CheckTransfer(picture, DownloadStage)) return failure;
  if (!IsPictureFormat(picture.body)) return Failure(NotAPictureText);
  if (!StoreWorkFile(picture.body)) return Failure(WideText(NotStoredText) + WideText(WorkFile));
  return std::nullopt;
}

std::optional<WideText> MattingRequest::CheckTransfer(const HttpResponse& reply, std::u16string_view stage) {
  if (!reply.Succeeded()) return Failure(WideText(stage) + u"时出错 (" + reply.errorText + u")");
  if (reply.statusCode < 200 || reply.statusCode > 299)
    return Failure(WideText(stage) + u"时服务器回复了 HTTP " + WideFromAscii(std::to_string(reply.statusCode)));
  return std::nullopt;
}

HttpResponse MattingRequest::Upload(std::u16string_view cellPath, std::u16string_view host) {
  MultipartUploader uploader;
  uploader.SetTimeouts(ConnectTimeoutMs, UploadTimeoutMs);
  uploader.SetStallTimeout(StallTimeoutSeconds);
  uploader.SetMaxReplyBytes(MaxReplyBytes);
  return uploader.PostFile(Endpoint(host), cellPath, u"file", nullptr, u"application/x-msdownload", nullptr, u"");
}

WideText MattingRequest::CutOutAddress(const HttpResponse& reply) {
  JsonObject json;
  // An unparsed reply simply names no address.
  json.Parse(reply.body);
  return json.ValueText(u"result");
}

HttpResponse MattingRequest::Download(const WideText& address) {
  HttpClient client;
  client.SetFollowRedirects(true, MaxRedirects);
  client.SetTimeouts(ConnectTimeoutMs, DownloadTimeoutMs);
  client.SetStallTimeout(StallTimeoutSeconds);
  client.SetMaxBodyBytes(MaxPictureBytes);
  // The address comes from the service: the client fetches https addresses only, redirects
  // included, with the server's certificate and host name verified.
  return client.Fetch(ToUtf8(address), "GET");
}

bool MattingRequest::StoreWorkFile(const ByteBlock& picture) {
  // The run imports the work file: it holds a whole cut-out or the one before, never a part.
  if (WriteFileBytes(PartialFile, picture) && RenameFile(PartialFile, WorkFile)) return true;
  RemoveFile(PartialFile);
  return false;
}
