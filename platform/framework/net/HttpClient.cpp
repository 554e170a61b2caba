/*
 * Turns the client's stored limits into a new HttpRequest for each Fetch and runs it to its end on
 * the calling thread. The certificate bundle path is shared by the whole process and guarded by a
 * mutex; requests ask for it while they are being configured, not when the client is made.
 */
#include "platform/framework/net/HttpClient.h"
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include "platform/framework/net/HttpRequest.h"

namespace {
std::mutex caBundleMutex;
std::string caBundlePath;
}  // namespace

HttpResponse HttpClient::Fetch(std::string_view url, std::string_view method, const ByteBlock& body,
                               const std::vector<std::string>& headerLines) const {
  HttpRequest request;
  request.SetUrl(url);
  request.SetMethod(method);
  request.SetBody(body);
  request.SetHeaderLines(headerLines);
  request.SetFollowRedirects(followRedirects_, maxRedirects_);
  request.SetTimeouts(connectTimeoutMs_, totalTimeoutMs_);
  request.SetStallTimeout(stallSeconds_);
  request.SetMaxBodyBytes(maxBodyBytes_);
  return request.Perform();
}

void HttpClient::SetFollowRedirects(bool on, int32_t maxRedirects) {
  followRedirects_ = on;
  // A negative count becomes 0, because curl reads -1 as no limit on redirects.
  maxRedirects_ = std::max<int32_t>(0, maxRedirects);
}

void HttpClient::SetTimeouts(int32_t connectMs, int32_t totalMs) {
  connectTimeoutMs_ = std::max<int32_t>(0, connectMs);
  totalTimeoutMs_ = std::max<int32_t>(0, totalMs);
}

void HttpClient::SetStallTimeout(int32_t seconds) { stallSeconds_ = std::max<int32_t>(0, seconds); }

void HttpClient::SetMaxBodyBytes(int64_t bytes) { maxBodyBytes_ = std::max<int64_t>(0, bytes); }

void HttpClient::SetCaBundlePath(std::string path) {
  std::lock_guard guard(caBundleMutex);
  caBundlePath = std::move(path);
}

std::string HttpClient::CaBundlePath() {
  {
    std::lock_guard guard(caBundleMutex);
    // The copy is made while the lock is held, so a concurrent SetCaBundlePath cannot change it
    // midway.
    if (!caBundlePath.empty()) return caBundlePath;
  }
  // Read at every request, so a bundle named after start-up is taken as well.
  const char* named = std::getenv("CURL_CA_BUNDLE");
  // getenv returns null for an unset variable, and a std::string must not be built from null.
  return named ? named : "";
}
