/*
 * Runs HTTP exchanges one after another on a libcurl handle that lives as long as the request
 * object. Perform resets the handle, Configure copies the settings into it, the callbacks fill the
 * response while curl runs, and CollectInfo reads the outcome before a second reset. curl only
 * borrows the error buffer, header list, form and body bytes, so the Transfer and settings_ must
 * stay in place and unchanged until the run ends.
 */
#include "platform/framework/HttpRequest.h"
#include <curl/curl.h>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include "platform/framework/FilePaths.h"
#include "platform/framework/HttpClient.h"
#include "platform/framework/TextCodec.h"

namespace {

// Addresses from a server (a redirect, a JSON reply) must never reach local files or other schemes.
constexpr const char* AllowedProtocols = "http,https";

// curl's global setup has to come before the first handle, and call_once keeps constructors on
// several threads from running it twice.
void InitialiseTransferLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once for each piece of the body as it arrives, so it appends. Returning any other count
// than the one received would make curl end the transfer with a write error.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
  auto* body = static_cast<ByteBlock*>(target);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

// curl passes one complete line at a time with its line ending, which is kept. When redirects are
// followed, the lines of each reply in the chain land in the same list.
size_t CollectHeaderLine(char* data, size_t size, size_t count, void* target) {
  static_cast<TextArray*>(target)->push_back(FromUtf8(std::string_view(data, size * count)));
  return size * count;
}

// The result of Fire goes straight to curl: 0 lets the transfer go on, while a value such as 1
// aborts it.
int ReportProgress(void* target, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                   curl_off_t upNow) {
  auto* request = static_cast<HttpRequest*>(target);
  return request->Progress().Fire(request, downTotal, downNow, upTotal, upNow);
}

// An empty block may have a null data pointer, which curl would take as no data set at all. The
// empty literal keeps it an explicit body of length 0.
const char* BytesOf(const ByteBlock& bytes) {
  return bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
}

// A file path wins over the part's inline data. A file that cannot be read gives an empty part,
// and the request still goes out.
ByteBlock PartData(const HttpFormPart& part) {
  if (part.filePath.empty()) return part.data;
  ByteBlock bytes;
  if (!ReadFileBytes(FromAnsi(part.filePath), bytes)) bytes.clear();
  return bytes;
}

}  // namespace

// What one Perform owns while it runs; freed when it ends.
struct HttpRequest::Transfer {
  // Borrowed from the request, which keeps it for the next Perform; the destructor leaves it
  // alone.
  CURL* handle = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* form = nullptr;
  HttpResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Both calls accept null, so a transfer that got no headers or no form needs no test.
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_mime_free(form);
  }
};

HttpRequest::HttpRequest() {
  InitialiseTransferLibrary();
  handle_ = curl_easy_init();
}

HttpRequest::~HttpRequest() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

void HttpRequest::SetFollowRedirects(bool on, int32_t maxRedirects) {
  settings_.followRedirects = on;
  // curl reads -1 as no limit on redirects, so negative values become 0 here.
  settings_.maxRedirects = std::max<int32_t>(0, maxRedirects);
}

void HttpRequest::SetTimeouts(int32_t connectMs, int32_t totalMs) {
  // Negative times become 0, which curl takes as its built-in default for connecting and as no
  // limit for the whole transfer.
  settings_.connectTimeoutMs = std::max<int32_t>(0, connectMs);
  settings_.totalTimeoutMs = std::max<int32_t>(0, totalMs);
}

HttpResponse HttpRequest::Perform() {
  Transfer transfer;
  transfer.handle = static_cast<CURL*>(handle_);
  if (!transfer.handle) {
    transfer.response.transferError = CURLE_FAILED_INIT;
    transfer.response.errorText = u"no transfer handle";
    // A member is not moved implicitly on return; the explicit move saves copying the body.
    return std::move(transfer.response);
  }
  curl_easy_reset(transfer.handle);
  // When a required option is refused, nothing is sent and the response carries this code.
  CURLcode result = Configure(transfer) ? curl_easy_perform(transfer.handle) : CURLE_BAD_FUNCTION_ARGUMENT;
  // curl does not write a message for every failure, and none exists when Configure failed, so the
  // general text for the code fills the gap.
  if (result != CURLE_OK && transfer.errorBuffer[0] == '\0')
    std::snprintf(transfer.errorBuffer, sizeof transfer.errorBuffer, "%s", curl_easy_strerror(result));
  // Has to come before the reset, while the handle still describes this transfer.
  CollectInfo(transfer.response, result);
  if (result != CURLE_OK) transfer.response.errorText = FromUtf8(transfer.errorBuffer);
  // The handle keeps its connections but must not keep pointers into this transfer.
  curl_easy_reset(transfer.handle);
  return std::move(transfer.response);
}

bool HttpRequest::Configure(Transfer& transfer) {
  // The later stages run even after a failure here, but only this result decides whether the
  // transfer starts.
  const bool ok = ConfigureConnection(transfer);
  ConfigureCollection(transfer);
  for (const std::string& line : settings_.headerLines)
    transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  if (transfer.headers) curl_easy_setopt(transfer.handle, CURLOPT_HTTPHEADER, transfer.headers);
  if (!settings_.cookie.empty()) curl_easy_setopt(transfer.handle, CURLOPT_COOKIE, settings_.cookie.c_str());
  ConfigureBody(transfer);
  return ok;
}

// The URL, the scheme limits and a given CA file must be accepted, or Perform does not start.
// Otherwise a refused option would let the transfer run under curl's defaults instead.
bool HttpRequest::ConfigureConnection(Transfer& transfer) {
  CURL* h = transfer.handle;
  bool ok = curl_easy_setopt(h, CURLOPT_URL, settings_.url.c_str()) == CURLE_OK;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  // Keeps curl from using signals for its timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
  // Redirect targets have a scheme list of their own; the one above covers only the first URL.
  ok = ok && curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host being contacted.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caBundle = HttpClient::CaBundlePath();
  if (!caBundle.empty()) ok = ok && curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.c_str()) == CURLE_OK;
  // curl_easy_setopt is variadic and reads a long here, so the 32-bit settings need the cast.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeoutMs));
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, settings_.followRedirects ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
  // An empty list asks for every encoding the library can decode (gzip, deflate...).
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  return ok;
}

void HttpRequest::ConfigureCollection(Transfer& transfer) {
  CURL* h = transfer.handle;
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer.response.body);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, CollectHeaderLine);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer.response.headerLines);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, settings_.reportProgress ? 0L : 1L);
  // Called only while NOPROGRESS is 0, so it can be set in either case.
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
}

// Form parts take precedence over the body, and a plain GET or HEAD sends neither. The comparison
// is case-sensitive: "get" takes the path with a body and is sent as a custom verb.
void HttpRequest::ConfigureBody(Transfer& transfer) {
  CURL* h = transfer.handle;
  const std::string method = settings_.method.empty() ? "GET" : settings_.method;
  const bool hasForm = !settings_.parts.empty();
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
    // The explicit size lets the body contain zero bytes; without it curl would measure the data
    // as a C string.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(settings_.body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, BytesOf(settings_.body));
  }
  // Both the form and the body options make curl send a POST. This replaces only the verb, so a
  // PUT keeps its body.
  if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
}

void HttpRequest::ConfigureForm(Transfer& transfer) {
  transfer.form = curl_mime_init(transfer.handle);
  for (const HttpFormPart& source : settings_.parts) {
    curl_mimepart* part = curl_mime_addpart(transfer.form);
    const ByteBlock data = PartData(source);
    curl_mime_name(part, source.name.c_str());
    // curl copies the bytes, so `data` may end with this turn of the loop.
    curl_mime_data(part, BytesOf(data), data.size());
    if (!source.contentType.empty()) curl_mime_type(part, source.contentType.c_str());
    if (!source.fileName.empty()) curl_mime_filename(part, source.fileName.c_str());
  }
  curl_easy_setopt(transfer.handle, CURLOPT_MIMEPOST, transfer.form);
}

void HttpRequest::CollectInfo(HttpResponse& response, int result) const {
  CURL* h = static_cast<CURL*>(handle_);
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
  // The string belongs to curl and is copied here; null means there is no redirect target to
  // report.
  response.redirectUrl = redirectUrl ? FromUtf8(redirectUrl) : WideText();
  response.transferError = result;
}
