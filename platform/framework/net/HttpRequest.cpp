/*
 * Runs HTTPS transfers through libcurl's easy interface. Perform resets the handle, lets Configure
 * apply the settings, and blocks while curl calls back with header lines, body bytes and progress;
 * CollectInfo then reads the outcome from the handle. Whatever curl only points to during the run
 * lives in a Transfer on Perform's stack or in the request's settings, so neither may change or go
 * away before the transfer ends. One handle serves every Perform of a request, which lets
 * connections be reused.
 */
#include "platform/framework/net/HttpRequest.h"
#include <curl/curl.h>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/HttpClient.h"
#include "platform/base/TextCodec.h"

namespace {

// Addresses from a server (a redirect, a JSON reply) must never reach local files, other schemes
// or an unencrypted connection.
constexpr const char* AllowedProtocols = "https";

// call_once lets requests be created on several threads while curl's global set-up still runs a
// single time.
void InitialiseTransferLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where a body goes as it arrives. The transfer library hands over decoded bytes, so the limit
// counts what a compressed reply expands to, and a reply past it ends before it is all collected.
struct BodySink {
  CURL* handle = nullptr;
  ByteBlock body;
  uint64_t limit = 0;  // none when 0
  bool overflowed = false;
};

// The buffer of a limited body never grows past the limit, and takes the length the reply
// announces at once: doubling could reach twice the limit and leaves the smaller buffers behind.
void MakeRoom(BodySink& sink, size_t needed) {
  // With a limit of 1000 and an empty buffer, a first block of 100 bytes from a reply announcing
  // 600 reserves 600; one announcing 5000 reserves 1000. The announced length stays at -1 or 0
  // when the server gives none, and then need and doubling decide.
  if (needed <= sink.body.capacity()) return;
  curl_off_t announced = -1;
  curl_easy_getinfo(sink.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  const uint64_t wanted = std::max({uint64_t{needed}, uint64_t{2 * sink.body.capacity()},
                                    announced > 0 ? static_cast<uint64_t>(announced) : uint64_t{0}});
  sink.body.reserve(std::min(sink.limit, wanted));
}

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
  auto& sink = *static_cast<BodySink*>(target);
  const size_t length = size * count;
  if (sink.limit != 0) {
    // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 1000 and
    // 900 bytes held, 100 more fit and 101 end the transfer. Adding the sizes first would lose
    // that guarantee.
    if (length > sink.limit - sink.body.size()) {
      sink.overflowed = true;
      return 0;  // fewer bytes taken than handed over: the transfer ends
    }
    MakeRoom(sink, sink.body.size() + length);
  }
  sink.body.insert(sink.body.end(), data, data + length);
  return length;
}

size_t CollectHeaderLine(char* data, size_t size, size_t count, void* target) {
  // curl passes one complete header line per call, without a terminating zero, so the length has
  // to come from the arguments.
  static_cast<TextArray*>(target)->push_back(FromUtf8(std::string_view(data, size * count)));
  return size * count;
}

int ReportProgress(void* target, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                   curl_off_t upNow) {
  auto* request = static_cast<HttpRequest*>(target);
  // The handlers' result goes straight back to curl, which aborts the transfer on anything but 0.
  return request->Progress().Fire(request, downTotal, downNow, upTotal, upNow);
}

// An empty block may have a null data pointer, and curl takes null POSTFIELDS as a request to
// fetch the body through a read callback. The empty literal keeps an empty body empty.
const char* BytesOf(const ByteBlock& bytes) {
  return bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
}

ByteBlock PartData(const HttpFormPart& part) {
  if (part.filePath.empty()) return part.data;
  ByteBlock bytes;
  // Clearing drops anything a failed read left behind, so no partial file is sent.
  if (!ReadFileBytes(FromAnsi(part.filePath), bytes)) bytes.clear();
  return bytes;
}

}  // namespace

// What one Perform owns while it runs; freed when it ends.
struct HttpRequest::Transfer {
  CURL* handle = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* form = nullptr;
  BodySink sink;
  HttpResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Frees the header list and the form, both of which may still be null. The handle belongs to the
  // HttpRequest and stays open.
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_mime_free(form);
  }
};

HttpRequest::HttpRequest() {
  // Must come before curl_easy_init, which would otherwise do the global set-up itself, outside
  // the once flag.
  InitialiseTransferLibrary();
  handle_ = curl_easy_init();
}

HttpRequest::~HttpRequest() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

void HttpRequest::SetFollowRedirects(bool on, int32_t maxRedirects) {
  settings_.followRedirects = on;
  settings_.maxRedirects = std::max<int32_t>(0, maxRedirects);
}

void HttpRequest::SetTimeouts(int32_t connectMs, int32_t totalMs) {
  settings_.connectTimeoutMs = std::max<int32_t>(0, connectMs);
  settings_.totalTimeoutMs = std::max<int32_t>(0, totalMs);
}

void HttpRequest::SetStallTimeout(int32_t seconds) { settings_.stallSeconds = std::max<int32_t>(0, seconds); }

void HttpRequest::SetMaxBodyBytes(int64_t bytes) { settings_.maxBodyBytes = std::max<int64_t>(0, bytes); }

HttpResponse HttpRequest::Perform() {
  Transfer transfer;
  transfer.handle = static_cast<CURL*>(handle_);
  if (!transfer.handle) {
    transfer.response.transferError = CURLE_FAILED_INIT;
    transfer.response.errorText = u"no transfer handle";
    return std::move(transfer.response);
  }
  // Drops the options of an earlier Perform, such as NOBODY or a custom method, which would
  // otherwise carry over into this one. Open connections survive the reset.
  curl_easy_reset(transfer.handle);
  // When Configure reports failure nothing is sent, and the reply carries the bad-argument code.
  CURLcode result = Configure(transfer) ? curl_easy_perform(transfer.handle) : CURLE_BAD_FUNCTION_ARGUMENT;
  // curl sees only a short write from CollectBody and reports a write error; the flag tells the
  // size limit apart from other causes and gives it its own code and text.
  if (transfer.sink.overflowed) {
    result = CURLE_FILESIZE_EXCEEDED;
    std::snprintf(transfer.errorBuffer, sizeof transfer.errorBuffer, "Reply larger than the limit of %lld bytes",
                  static_cast<long long>(settings_.maxBodyBytes));
  }
  // curl does not fill the buffer for every failure, so the code's general description stands in
  // when it is empty.
  if (result != CURLE_OK && transfer.errorBuffer[0] == '\0')
    std::snprintf(transfer.errorBuffer, sizeof transfer.errorBuffer, "%s", curl_easy_strerror(result));
  transfer.response.body = std::move(transfer.sink.body);
  // Has to run before the reset below, while the handle still holds this transfer's figures.
  CollectInfo(transfer.response, result);
  if (result != CURLE_OK) transfer.response.errorText = FromUtf8(transfer.errorBuffer);
  // The handle keeps its connections but must not keep pointers into this transfer.
  curl_easy_reset(transfer.handle);
  return std::move(transfer.response);
}

bool HttpRequest::Configure(Transfer& transfer) {
  const bool ok = ConfigureConnection(transfer);
  ConfigureCollection(transfer);
  for (const std::string& line : settings_.headerLines)
    transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  // curl keeps the pointer and does not copy the list, so the Transfer holds it until the run is
  // over.
  if (transfer.headers) curl_easy_setopt(transfer.handle, CURLOPT_HTTPHEADER, transfer.headers);
  if (!settings_.cookie.empty()) curl_easy_setopt(transfer.handle, CURLOPT_COOKIE, settings_.cookie.c_str());
  ConfigureBody(transfer);
  return ok;
}

bool HttpRequest::ConfigureConnection(Transfer& transfer) {
  CURL* h = transfer.handle;
  // Only the options collected in ok can stop the request: the address, the two protocol limits
  // and the CA bundle. If curl refuses a protocol limit, the request is not sent without it.
  bool ok = curl_easy_setopt(h, CURLOPT_URL, settings_.url.c_str()) == CURLE_OK;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  // Keeps curl from using signals for its timeouts, which would affect the whole process when
  // several threads are running.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate names the host being contacted.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caBundle = HttpClient::CaBundlePath();
  if (!caBundle.empty()) ok = ok && curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.c_str()) == CURLE_OK;
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeoutMs));
  // The two options work as a pair: below 1 byte per second for stallSeconds in a row ends the
  // transfer.
  if (settings_.stallSeconds > 0) {
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.stallSeconds));
  }
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, settings_.followRedirects ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
  // An empty list asks for every encoding the library can decode (gzip, deflate...).
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  return ok;
}

void HttpRequest::ConfigureCollection(Transfer& transfer) {
  CURL* h = transfer.handle;
  transfer.sink.handle = h;
  // SetMaxBodyBytes turns negatives into 0, so the cast cannot produce a huge limit.
  transfer.sink.limit = static_cast<uint64_t>(settings_.maxBodyBytes);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer.sink);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, CollectHeaderLine);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer.response.headerLines);
  // ReportProgress is always registered, but curl calls it only when this option is 0.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, settings_.reportProgress ? 0L : 1L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
}

void HttpRequest::ConfigureBody(Transfer& transfer) {
  CURL* h = transfer.handle;
  const std::string method = settings_.method.empty() ? "GET" : settings_.method;
  const bool hasForm = !settings_.parts.empty();
  // Form parts take precedence over the method: even a GET or HEAD with parts goes on to send the
  // form.
  if (!hasForm && method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (!hasForm && method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    return;
  }
  if (hasForm) {
    ConfigureForm(transfer);
  } else {
    // The explicit size lets a body contain zero bytes; without it curl would measure the text
    // with strlen. curl does not copy the body, which stays in settings_ during the run.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(settings_.body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, BytesOf(settings_.body));
  }
  // Both body options make the request a POST, so any other method only replaces the verb: a PUT
  // with 5 bytes is set up as a POST of 5 bytes and sent as PUT.
  if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
}

void HttpRequest::ConfigureForm(Transfer& transfer) {
  transfer.form = curl_mime_init(transfer.handle);
  for (const HttpFormPart& source : settings_.parts) {
    curl_mimepart* part = curl_mime_addpart(transfer.form);
    const ByteBlock data = PartData(source);
    curl_mime_name(part, source.name.c_str());
    // curl copies the bytes here, so the local block may go at the end of each round.
    curl_mime_data(part, BytesOf(data), data.size());
    if (!source.contentType.empty()) curl_mime_type(part, source.contentType.c_str());
    if (!source.fileName.empty()) curl_mime_filename(part, source.fileName.c_str());
  }
  curl_easy_setopt(transfer.handle, CURLOPT_MIMEPOST, transfer.form);
}

void HttpRequest::CollectInfo(HttpResponse& response, int result) const {
  CURL* h = static_cast<CURL*>(handle_);
  // curl_easy_getinfo writes through untyped pointers, so these variables must have exactly the
  // types curl expects: long for the counts, curl_off_t for the time.
  long status = 0, redirects = 0;
  curl_off_t totalTime = 0;
  char* redirectUrl = nullptr;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(h, CURLINFO_REDIRECT_COUNT, &redirects);
  curl_easy_getinfo(h, CURLINFO_TOTAL_TIME_T, &totalTime);
  curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &redirectUrl);
  // A reply cut short is no reply: its status must not read as a success.
  response.statusCode = result == CURLE_OK ? static_cast<int32_t>(status) : 0;
  response.redirectCount = static_cast<int32_t>(redirects);
  response.totalTimeMicroseconds = static_cast<int64_t>(totalTime);
  // The text belongs to the handle and is null when there is no unfollowed redirect, so it is
  // copied here.
  response.redirectUrl = redirectUrl ? FromUtf8(redirectUrl) : WideText();
  response.transferError = result;
}
