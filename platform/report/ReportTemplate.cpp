#include "platform/report/ReportTemplate.h"
#include <mutex>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/net/JsonObject.h"
#include "platform/base/TextCodec.h"

namespace {

// A number of an object's key; nothing when the key is missing or its value is no number.
std::optional<double> NumberOf(const JsonObject& object, std::u16string_view key) {
  const WideText text = object.ValueText(key);
  if (text.empty() || !(text.front() == u'-' || (text.front() >= u'0' && text.front() <= u'9'))) return std::nullopt;
  return WtoF(text);
}

JsonObject Nested(const JsonObject& object, std::u16string_view key) {
  JsonObject nested;
  nested.Parse(ToUtf8(object.ValueText(key)));
  return nested;
}

std::optional<ReportTemplate> Parse(const ByteBlock& bytes) {
  JsonObject root;
  if (!root.Parse(bytes) || root.Text().empty() || root.Text().front() != u'{') return std::nullopt;
  ReportTemplate definition;
  const JsonObject font = Nested(root, u"Font");
  if (const WideText name = font.ValueText(u"Name"); !name.empty()) definition.fontName = name;
  if (const auto size = NumberOf(font, u"Size"); size && *size > 0) definition.fontSize = *size / 10000.0;
  const JsonObject printer = Nested(root, u"Printer");
  definition.paperName = printer.ValueText(u"PaperName");
  definition.paperWidth = NumberOf(printer, u"PaperWidth");
  definition.paperLength = NumberOf(printer, u"PaperLength");
  return definition;
}

// A run loads the same template afresh for every record, and parsing it took about a twentieth of
// a report-drawn record. The definition is a function of the file's bytes alone, so the last one
// is kept with the bytes it came from and given again for the same bytes; the file itself is
// read at every load.
class LastParsed {
public:
  std::optional<ReportTemplate> Of(const ByteBlock& bytes) {
    std::lock_guard lock(mutex_);
    if (!parsed_ || bytes != bytes_) {
      definition_ = Parse(bytes);
      bytes_ = bytes;
      parsed_ = true;
    }
    return definition_;
  }

private:
  std::mutex mutex_;
  bool parsed_ = false;
  ByteBlock bytes_;
  std::optional<ReportTemplate> definition_;
};

}  // namespace

std::optional<ReportTemplate> ReportTemplate::Load(std::u16string_view path) {
  static LastParsed last;
  ByteBlock bytes;
  if (!ReadFileBytes(path, bytes)) return std::nullopt;
  return last.Of(bytes);
}
