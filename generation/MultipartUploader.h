#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/core/CopiedOnlyField.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/net/HttpRequest.h"
#include "platform/framework/net/HttpResponse.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/events/SharedEventTarget.h"

// Posts one file as a multipart/form-data request (RFC 7578) and collects the reply. One uploader
// serves one request; it is compared by identity, and its copies share its event target.
class MultipartUploader : public ObjectClass<MultipartUploader> {
public:
  // A counted reference on the uploader's event target: a copy takes a reference on the same
  // target. Equality and the streams leave it alone.
  class TargetReference {
  public:
    using CopiedOnly = void;
    TargetReference() = default;
    TargetReference(const TargetReference& other);
    TargetReference& operator=(const TargetReference& other);
    ~TargetReference();
    // Takes over the reference the caller holds.
    void Adopt(SharedEventTarget* target);
    SharedEventTarget* Get() const { return target_; }

  private:
    SharedEventTarget* target_ = nullptr;
  };

  static constexpr std::u16string_view ClassName = u"MultipartUploader";
  static auto Members() {
    return MemberList(ByIdentity(), Field(&MultipartUploader::request_, fields::Copy),
                      Field(&MultipartUploader::eventTarget_, fields::Copy));
  }

  // Extra text fields of the form, sent after the file part in the map's order.
  using FormFields = std::map<WideText, WideText>;
  // Bytes to download, downloaded, to upload, uploaded.
  using ProgressEvent = HttpRequest::ProgressEvent;

  MultipartUploader();
  MultipartUploader(const MultipartUploader&) = delete;
  MultipartUploader& operator=(const MultipartUploader&) = delete;
  ~MultipartUploader() override;

  // A copy shares the other uploader's event target; the request's progress follows it.
  int AssignFrom(const ObjectBase& other) override;
  // The settings of a fresh uploader; the uploader keeps serving its own event target, since a
  // fresh uploader's target would lose its owner with it.
  void Reset() override;

  // Posts the file at filePath as the part fieldName (file name: the text after the path's last
  // "\"), then each extra field; extraFields and extraHeaderLines may be null. Redirects are not
  // followed. A failed transfer gives a reply all the same. Never throws.
  HttpResponse PostFile(std::u16string_view url, std::u16string_view filePath, std::u16string_view fieldName,
                        const FormFields* extraFields, std::u16string_view partContentType,
                        const TextArray* extraHeaderLines, std::u16string_view cookieText);

  // The values of the "Set-Cookie" header lines (name compared without regard to case), without
  // the name, the colon, the blanks before the value and the closing CR LF.
  static TextArray CookiesFromHeaderLines(const TextArray& headerLines);
  // The text after the last "\" of a path; the whole path when it has none.
  static WideText FileNameOf(std::u16string_view path);

  // Limits of one upload; 0 leaves a limit out.
  void SetTimeouts(int32_t connectMs, int32_t totalMs) { request_.SetTimeouts(connectMs, totalMs); }
  void SetStallTimeout(int32_t seconds) { request_.SetStallTimeout(seconds); }
  // The most reply bytes, counted after decoding; a longer reply ends the transfer.
  void SetMaxReplyBytes(int64_t bytes) { request_.SetMaxBodyBytes(bytes); }

  // The uploader's own event: the request's progress, passed on.
  ProgressEvent& UploadProgress() { return progress_; }
  SharedEventTarget* EventTarget() const { return eventTarget_.Get(); }
  const HttpRequest& Request() const { return request_; }

private:
  static int OnRequestProgress(ObjectBase* owner, ObjectBase* sender, int32_t tag, int64_t downTotal,
                               int64_t downNow, int64_t upTotal, int64_t upNow);
  void BindRequest();
  void BuildForm(std::u16string_view filePath, std::u16string_view fieldName, const FormFields* extraFields,
                 std::u16string_view partContentType);

  HttpRequest request_;
  TargetReference eventTarget_;
  ProgressEvent progress_;
};
