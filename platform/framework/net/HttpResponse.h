#pragma once
#include <cstdint>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/core/ObjectClass.h"

// The reply of one HTTP transfer, filled by HttpRequest::Perform. A failed transfer still gives a
// reply: whatever body and header lines arrived, status code 0 and the transfer's error code.
class HttpResponse : public ObjectClass<HttpResponse> {
public:
  static constexpr std::u16string_view ClassName = u"HttpResponse";
  static auto Members() {
    return MemberList(Field(&HttpResponse::body), Field(&HttpResponse::headerLines),
                      Field(&HttpResponse::statusCode), Field(&HttpResponse::redirectCount),
                      Field(&HttpResponse::redirectUrl), Field(&HttpResponse::totalTimeMicroseconds),
                      Field(&HttpResponse::cookies), Field(&HttpResponse::transferError),
                      Field(&HttpResponse::errorText));
  }

  bool Succeeded() const { return transferError == 0; }

  ByteBlock body;
  // Every header line as received (status lines and the blank line that ends each header block
  // included, CR LF kept), widened from UTF-8; with redirects followed, the lines of every reply.
  TextArray headerLines;
  int32_t statusCode = 0;
  int32_t redirectCount = 0;
  // Where the last reply pointed when its redirect was not followed; empty otherwise.
  WideText redirectUrl;
  int64_t totalTimeMicroseconds = 0;
  // Filled by the caller from the Set-Cookie header lines.
  TextArray cookies;
  // The transfer library's result code, 0 on success, with its description.
  int32_t transferError = 0;
  WideText errorText;
};
