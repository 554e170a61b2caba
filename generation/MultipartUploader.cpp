/*
 * Sends one file with optional text fields as a form post and returns the reply with its cookies
 * gathered. PostFile fills the member request, has the form parts rebuilt, performs the transfer
 * and then reads the cookies out of the reply's header lines. Progress takes a separate path: the
 * request reports through the counted event target to a static handler, which fires the uploader's
 * own event. That binding is made at construction, made again after a copy and removed first thing
 * on destruction.
 */
#include "generation/MultipartUploader.h"
#include <utility>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"

namespace {

constexpr std::u16string_view CookieHeaderName = u"Set-Cookie";

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The length test comes first so that text[i] stays in range; a text shorter than the prefix never
// matches.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  return true;
}

std::u16string_view WithoutLineEnd(std::u16string_view line) {
  while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.remove_suffix(1);
  return line;
}

std::u16string_view WithoutLeadingBlanks(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  return text;
}

// A null list gives an empty one, which lets PostFile pass its optional header lines straight
// through.
std::vector<std::string> AnsiLines(const TextArray* lines) {
  std::vector<std::string> converted;
  if (!lines) return converted;
  for (const WideText& line : *lines) converted.push_back(ToAnsi(line));
  return converted;
}

}  // namespace

MultipartUploader::TargetReference::TargetReference(const TargetReference& other) : target_(other.target_) {
  if (target_) target_->AddRef();
}

MultipartUploader::TargetReference& MultipartUploader::TargetReference::operator=(const TargetReference& other) {
  // The new reference is taken before Adopt releases the old one. On self-assignment a count of 1
  // goes to 2 and back to 1; the other order would give up the last reference first.
  if (other.target_) other.target_->AddRef();
  Adopt(other.target_);
  return *this;
}

MultipartUploader::TargetReference::~TargetReference() {
  if (target_) target_->Release();
}

void MultipartUploader::TargetReference::Adopt(SharedEventTarget* target) {
  // Adds no reference of its own, so the one from Create passes straight in. The member already
  // holds the new target when the old one is released.
  SharedEventTarget* replaced = std::exchange(target_, target);
  if (replaced) replaced->Release();
}

MultipartUploader::MultipartUploader() {
  eventTarget_.Adopt(SharedEventTarget::Create(this));
  request_.SetReportProgress(true);
  BindRequest();
}

MultipartUploader::~MultipartUploader() {
  MarkBeingDestroyed();
  // Members are destroyed in reverse order, so request_ outlives eventTarget_; unbinding here
  // keeps it from pointing at a target whose reference is gone.
  request_.Progress().Bind(nullptr, nullptr, 0);
  // Only the target's owner cuts it off; a copy merely drops its reference. A delivery running on
  // another thread ends first.
  SharedEventTarget* target = eventTarget_.Get();
  if (target && target->Owner() == this) target->DetachOwner();
}

int MultipartUploader::AssignFrom(const ObjectBase& other) {
  const int assigned = ObjectClass::AssignFrom(other);
  // The copy has replaced eventTarget_, so the request must be bound again to the target now held.
  if (assigned) BindRequest();
  return assigned;
}

void MultipartUploader::Reset() {
  const MultipartUploader fresh;
  // Calls the base version directly: this class's AssignFrom would also copy eventTarget_ from the
  // temporary.
  ObjectBase::AssignFrom(fresh);
  request_.AssignFrom(fresh.request_);
}

void MultipartUploader::BindRequest() { request_.Progress().Bind(&OnRequestProgress, eventTarget_.Get(), 0); }

int MultipartUploader::OnRequestProgress(ObjectBase* owner, ObjectBase*, int32_t, int64_t downTotal, int64_t downNow,
                                         int64_t upTotal, int64_t upNow) {
  auto& uploader = static_cast<MultipartUploader&>(*owner);
  // The listener's result goes back to the request as the handler's own.
  return uploader.progress_.Fire(&uploader, downTotal, downNow, upTotal, upNow);
}

HttpResponse MultipartUploader::PostFile(std::u16string_view url, std::u16string_view filePath,
                                         std::u16string_view fieldName, const FormFields* extraFields,
                                         std::u16string_view partContentType, const TextArray* extraHeaderLines,
                                         std::u16string_view cookieText) {
  request_.SetUrl(ToAnsi(url));
  request_.SetHeaderLines(AnsiLines(extraHeaderLines));
  request_.SetCookie(ToAnsi(cookieText));
  request_.SetMethod("POST");
  request_.SetFollowRedirects(false);
  BuildForm(filePath, fieldName, extraFields, partContentType);
  HttpResponse reply = request_.Perform();
  reply.cookies = CookiesFromHeaderLines(reply.headerLines);
  return reply;
}

void MultipartUploader::BuildForm(std::u16string_view filePath, std::u16string_view fieldName,
                                  const FormFields* extraFields, std::u16string_view partContentType) {
  // request_ outlives a call, so parts left from an earlier post would be sent again.
  request_.ClearFormParts();
  HttpFormPart file;
  file.name = ToAnsi(fieldName);
  // Read through the UTF-16 path itself: a name the ANSI code page cannot hold would otherwise
  // send the part without the picture. A folder or a missing file gives a part without data.
  if (!ReadFileBytes(filePath, file.data)) file.data.clear();
  file.contentType = ToAnsi(partContentType);
  file.fileName = ToAnsi(FileNameOf(filePath));
  request_.AddFormPart(std::move(file));
  if (!extraFields) return;
  for (const auto& [name, value] : *extraFields) {
    HttpFormPart field;
    field.name = ToAnsi(name);
    // Values travel as UTF-8 bytes, while field names and the file name are converted to ANSI.
    const std::string utf8 = ToUtf8(value);
    field.data.assign(utf8.begin(), utf8.end());
    request_.AddFormPart(std::move(field));
  }
}

// Keeps the order of the lines and any repeats. "set-cookie: a=1; Path=/" followed by CR LF gives
// "a=1; Path=/": attributes stay in the value.
TextArray MultipartUploader::CookiesFromHeaderLines(const TextArray& headerLines) {
  TextArray cookies;
  for (const WideText& line : headerLines) {
    std::u16string_view rest = line;
    if (!StartsWithIgnoringCase(rest, CookieHeaderName)) continue;
    rest.remove_prefix(CookieHeaderName.size());
    // "Set-Cookie2" and the like are other header fields.
    if (rest.empty() || rest.front() != u':') continue;
    rest.remove_prefix(1);
    cookies.emplace_back(WithoutLineEnd(WithoutLeadingBlanks(rest)));
  }
  return cookies;
}

// "C:\pics\a.png" gives "a.png"; a path ending in "\" gives an empty name, and "/" does not count
// as a separator.
WideText MultipartUploader::FileNameOf(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  return WideText(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}
