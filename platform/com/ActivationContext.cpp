/*
 * Reads a side-by-side manifest into a list of COM classes and decides which context answers
 * lookups on the current thread. Create builds a context and hands it out as const only after Read
 * has succeeded, so a published context is not changed here again. Activated contexts sit on a
 * per-thread stack, while one process default is shared by all threads under a mutex. Active
 * prefers the top of the stack and falls back to that default.
 */
#include "platform/com/ActivationContext.h"
#include <algorithm>
#include <mutex>
#include <pugixml.hpp>
#include "platform/base/TextCodec.h"

namespace {

struct ActiveEntry {
  uintptr_t cookie;
  ActivationContext::Pointer context;
};
// Each thread numbers its own activations, so two threads may both hold cookie 1, and a cookie
// means something only on the thread that got it.
thread_local std::vector<ActiveEntry> activeContexts;
thread_local uintptr_t lastCookie = 0;

// Guards reads as well as writes of processDefault, because a shared_ptr object must not be copied
// while another thread assigns it.
std::mutex defaultMutex;
ActivationContext::Pointer processDefault;

// Element names may carry a namespace prefix ("asmv1:file").
bool IsElement(const pugi::xml_node& node, std::string_view localName) {
  if (node.type() != pugi::node_element) return false;
  std::string_view name = node.name();
  const size_t colon = name.rfind(':');
  if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
  return name == localName;
}

WideText AttributeText(const pugi::xml_node& node, const char* name) { return FromUtf8(node.attribute(name).value()); }

// Visits in document order at any depth, and descends into matching elements too, so a match
// nested in another match is also visited.
template <typename Visit>
void ForEachElement(const pugi::xml_node& root, std::string_view localName, Visit visit) {
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (IsElement(node, localName)) visit(node);
    ForEachElement(node, localName, visit);
  }
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// A file name stays inside the module's folder: relative, without ".." steps.
bool IsContainedName(std::u16string_view name) {
  // The colon test refuses drive prefixes such as "C:x.dll", which have no leading slash to give
  // them away.
  if (name.empty() || name.front() == u'/' || name.front() == u'\\' || name.find(u':') != std::u16string_view::npos) return false;
  size_t start = 0;
  // Compares whole steps between separators: "a/../b" is refused at its second step, while "..a/b"
  // passes. The bound is <= because a trailing slash leaves start equal to size, where substr
  // still gives an empty step.
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string_view::npos) end = name.size();
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

HRESULT ActivationContext::Create(std::u16string_view manifestXml, std::u16string_view moduleFolder, Pointer* out) {
  if (!out) return E_POINTER;
  // Cleared before anything can fail, so a failed Create leaves the caller with null.
  out->reset();
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<ActivationContext> context(new ActivationContext());
  context->moduleFolder_ = moduleFolder;
  if (HRESULT hr = context->Read(manifestXml); Failed(hr)) return hr;
  *out = std::move(context);
  return S_OK;
}

HRESULT ActivationContext::Read(std::u16string_view manifestXml) {
  pugi::xml_document document;
  const std::string utf8 = ToUtf8(manifestXml);
  if (!document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8))
    return SXS_E_CANT_GEN_ACTCTX;
  ForEachElement(document, "file", [this](const pugi::xml_node& file) {
    const WideText fileName = AttributeText(file, "name");
    for (pugi::xml_node node = file.first_child(); node; node = node.next_sibling()) {
      // A missing attribute reads as empty text. A file without a name therefore still lists its
      // classes, but ServerPathOf gives them no path.
      ManifestClass entry{GUID_NULL, AttributeText(node, "progid"), fileName, AttributeText(node, "threadingModel")};
      // A class whose id does not read is left out, as the system's loader skips it.
      if (IsElement(node, "comClass") && GuidFromText(AttributeText(node, "clsid"), entry.clsid))
        classes_.push_back(std::move(entry));
    }
  });
  return S_OK;
}

// The first declaration wins when an id occurs twice. The pointer reaches into classes_, so the
// caller must keep the context alive while using it.
const ManifestClass* ActivationContext::FindClass(const CLSID& clsid) const {
  auto it = std::find_if(classes_.begin(), classes_.end(), [&](const ManifestClass& c) { return c.clsid == clsid; });
  return it == classes_.end() ? nullptr : &*it;
}

const ManifestClass* ActivationContext::FindProgId(std::u16string_view progId) const {
  // Classes declared without a ProgID hold an empty one, which an empty search would otherwise
  // match.
  if (progId.empty()) return nullptr;
  auto it = std::find_if(classes_.begin(), classes_.end(), [&](const ManifestClass& c) { return EqualsIgnoringCase(c.progId, progId); });
  return it == classes_.end() ? nullptr : &*it;
}

std::u16string ActivationContext::ServerPathOf(const ManifestClass& entry) const {
  if (!IsContainedName(entry.file)) return {};
  std::u16string name = entry.file;
  std::replace(name.begin(), name.end(), u'\\', u'/');
  const size_t slash = name.rfind(u'/');
  const size_t dot = name.rfind(u'.');
  // A dot counts as an extension only after the last slash: "sub.d\x" becomes "sub.d/x.so", not
  // "sub.so".
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) name.erase(dot);
  std::u16string path = moduleFolder_;
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path + name + u".so";
}

uintptr_t ActivationContext::Activate(Pointer context) {
  // The increment comes first, so the first cookie is 1 and 0 can stand for no activation.
  activeContexts.push_back({++lastCookie, std::move(context)});
  return lastCookie;
}

HRESULT ActivationContext::Deactivate(uintptr_t cookie) {
  if (cookie == 0 || activeContexts.empty() || activeContexts.back().cookie != cookie) return E_UNEXPECTED;
  activeContexts.pop_back();
  return S_OK;
}

ActivationContext::Pointer ActivationContext::ThreadActive() {
  return activeContexts.empty() ? nullptr : activeContexts.back().context;
}

ActivationContext::Pointer ActivationContext::Active() {
  if (Pointer active = ThreadActive()) return active;
  return ProcessDefault();
}

void ActivationContext::SetProcessDefault(Pointer context) {
  std::lock_guard lock(defaultMutex);
  processDefault = std::move(context);
}

ActivationContext::Pointer ActivationContext::ProcessDefault() {
  // The caller gets its own shared reference, so the context outlives a later SetProcessDefault
  // for as long as it is used.
  std::lock_guard lock(defaultMutex);
  return processDefault;
}
