/*
 * Writes documents in the host's own line-based text format and recognises such files by their
 * opening bytes. SaveNativeFile collects the pages and shapes for the save mode, turns them into
 * text in memory and then writes the file. Shapes are written recursively, with group members
 * nested inside their parent's record.
 */
#include "platform/hostapp/NativeDocumentFile.h"
#include <glib.h>
#include <charconv>
#include <cstring>
#include <sstream>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/ShapeEditing.h"

namespace hostapp {
namespace {

// Both the first line written and the prefix tested by IsNativeFile, so changing it makes existing
// files unrecognised.
constexpr std::string_view Magic = "TAVRIK-HOST-DOCUMENT 1";
using PageList = std::vector<std::pair<const PageNode*, std::vector<ShapePtr>>>;

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// the decimal mark is always a point. The longest double takes 24 characters, which fits the
// buffer.
std::string Number(double value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Keeps a value on one line, as line breaks end a record. Backslashes are doubled so that a typed
// backslash followed by n stays distinct from an escaped line break.
std::string Escape(const WideText& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Base64(const ByteBlock& bytes) {
  gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
  std::string out(encoded);
  // GLib allocates the encoded string, so it is copied and then freed with g_free.
  g_free(encoded);
  return out;
}

void WriteShape(std::ostream& out, const ShapeNode& s) {
  const Affine& t = s.transform;
  // The kind is stored as its number, so renumbering ShapeKind would change the meaning of saved
  // files.
  out << "shape " << static_cast<int32_t>(s.kind) << "\nname " << Escape(s.name) << "\n";
  out << "transform " << Number(t.xx) << ' ' << Number(t.yx) << ' ' << Number(t.xy) << ' '
      << Number(t.yy) << ' ' << Number(t.x0) << ' ' << Number(t.y0) << "\n";
  out << "box " << Number(s.localWidth) << ' ' << Number(s.localHeight) << "\n";
  out << "fill " << s.fill.visible << ' ' << s.fill.color << "\n";
  out << "outline " << s.outline.visible << ' ' << s.outline.color << ' ' << Number(s.outline.width) << "\n";
  out << "radii " << Number(s.radii[0]) << ' ' << Number(s.radii[1]) << ' ' << Number(s.radii[2])
      << ' ' << Number(s.radii[3]) << "\nrotation " << Number(s.rotation) << "\n";
  // The font name comes last on its line because it may contain spaces.
  if (s.kind == ShapeKind::Text)
    out << "text " << Escape(s.text) << "\nfont " << Number(s.fontSize) << ' ' << Escape(s.fontName)
        << "\nlanguage " << s.languageId << "\n";
  if (s.picture)
    out << "picture " << static_cast<int>(s.picture->kind) << ' ' << Base64(s.picture->Bytes()) << "\n";
  for (const SubPath& path : s.paths) {
    out << "path " << path.closed;
    for (Point p : path.points) out << ' ' << Number(p.x) << ' ' << Number(p.y);
    out << "\n";
  }
  // Members come before this shape's own "end", so nesting depth alone tells which group they
  // belong to.
  for (const ShapePtr& member : s.children) WriteShape(out, *member);
  out << "end\n";
}

// The list holds plain page pointers, so the document must outlive it.
PageList PagesToSave(const DocumentNode& document, int32_t mode) {
  PageList pages;
  if (mode == VgSaveSelection) {
    std::vector<ShapePtr> chosen;
    // The selection can still hold deleted shapes; they are skipped, and a selection with nothing
    // else counts as empty.
    for (const ShapePtr& s : document.selection)
      if (!s->deleted) chosen.push_back(s);
    if (chosen.empty()) Fail(E_FAIL, u"Nothing is selected to save.");
    pages.push_back({document.ActivePage().get(), chosen});
    return pages;
  }
  if (mode != VgSaveDocument && mode != VgSaveCurrentPage) Fail(E_INVALIDARG, u"Unknown save mode.");
  for (const auto& page : document.pages) {
    if (mode == VgSaveCurrentPage && page != document.ActivePage()) continue;
    std::vector<ShapePtr> shapes;
    // Layers are flattened in order: stacking is kept, but the file does not record which layer a
    // shape was on.
    for (const auto& layer : page->layers) shapes.insert(shapes.end(), layer->shapes.begin(), layer->shapes.end());
    pages.push_back({page.get(), shapes});
  }
  return pages;
}

}  // namespace

bool IsNativeFile(const ByteBlock& bytes) {
  // The length is tested first so that memcmp does not read past the end of a short file.
  return bytes.size() >= Magic.size() && std::memcmp(bytes.data(), Magic.data(), Magic.size()) == 0;
}

std::string WriteNativeText(const PageList& pages) {
  std::ostringstream out;
  out << Magic << "\n";
  for (const auto& [page, shapes] : pages) {
    out << "page " << Number(page->width) << ' ' << Number(page->height) << "\n";
    for (const ShapePtr& s : shapes) WriteShape(out, *s);
    out << "endpage\n";
  }
  return out.str();
}

void SaveNativeFile(const DocumentNode& document, const WideText& fileName, int32_t mode,
                    int32_t flags) {
  // The text is complete before the file is touched, so an empty selection or unknown mode leaves
  // an existing file intact.
  std::string text = WriteNativeText(PagesToSave(document, mode));
  // Without the overwrite flag an existing file is refused, not replaced.
  if (!(flags & VgSaveFlagOverwrite) && PathExists(fileName))
    Fail(E_ACCESSDENIED, u"The file \"" + fileName + u"\" exists and may not be replaced.");
  if (!WriteFileBytes(fileName, ByteBlock(text.begin(), text.end())))
    Fail(E_FAIL, u"The file \"" + fileName + u"\" cannot be written.");
}

}  // namespace hostapp
