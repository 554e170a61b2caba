/*
 * Answers questions about a component's members from a flat table of descriptions: names to ids
 * and back, members by position, and binding a name for a given kind of use. One object serves as
 * both ITypeInfo and ITypeComp over a single reference count and keeps its own copy of the rows.
 * The descriptions it hands out point into that copy, so they are valid only while the object is
 * referenced.
 */
#include "platform/com/TableTypeInfo.h"
#include <algorithm>
#include <new>

namespace {

// Folds A to Z only; other letters keep their case. Name comparison and hashing both use it, so
// names that compare equal also hash alike.
char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

}  // namespace

bool MemberNamesEqual(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

uint32_t LHashValOfName(LCID, const OLECHAR* name) {
  uint32_t h = 2166136261u;  // FNV-1a over the lower-cased units
  for (const OLECHAR* p = name; p && *p; ++p) h = (h ^ LowerAscii(*p)) * 16777619u;
  return h;
}

HRESULT IdsOfNamesIn(std::span<const MemberDesc> members, OLECHAR** names, uint32_t count, DISPID* ids) {
  if (!ids || (count && !names)) return E_INVALIDARG;
  std::fill(ids, ids + count, DISPID_UNKNOWN);
  if (count == 0) return S_OK;
  if (!names[0]) return E_INVALIDARG;
  const std::u16string_view wanted(names[0]);
  auto it = std::find_if(members.begin(), members.end(), [&](const MemberDesc& m) { return MemberNamesEqual(m.name, wanted); });
  if (it == members.end()) return DISP_E_UNKNOWNNAME;
  ids[0] = it->memid;
  // Only the first name is looked up. With three names, ids ends as the member's id followed by
  // two DISPID_UNKNOWN, and the call reports DISP_E_UNKNOWNNAME.
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

TableTypeInfo::TableTypeInfo(std::span<const MemberDesc> members, REFIID iid)
    : members_(members.begin(), members.end()), iid_(iid) {}

HRESULT TableTypeInfo::Create(std::span<const MemberDesc> members, REFIID iid, ITypeInfo** out) {
  if (!out) return E_POINTER;
  *out = new (std::nothrow) TableTypeInfo(members, iid);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT TableTypeInfo::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_ITypeInfo)
    *object = static_cast<ITypeInfo*>(this);
  else if (iid == IID_ITypeComp)
    *object = static_cast<ITypeComp*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

uint32_t TableTypeInfo::AddRef() { return ++count_; }

uint32_t TableTypeInfo::Release() {
  const uint32_t left = --count_;
  if (left == 0) delete this;
  return left;
}

HRESULT TableTypeInfo::GetTypeAttr(TYPEATTR* attr) {
  if (!attr) return E_INVALIDARG;
  attr->guid = iid_;
  attr->cFuncs = static_cast<uint16_t>(std::count_if(members_.begin(), members_.end(), [](auto& m) { return m.IsFunction(); }));
  attr->cVars = static_cast<uint16_t>(members_.size() - attr->cFuncs);
  return S_OK;
}

HRESULT TableTypeInfo::GetTypeComp(ITypeComp** comp) {
  if (!comp) return E_INVALIDARG;
  *comp = static_cast<ITypeComp*>(this);
  AddRef();
  return S_OK;
}

const MemberDesc* TableTypeInfo::NthOfKind(DESCKIND kind, uint32_t index) const {
  // The index drops only on rows of the wanted kind. For rows function, variable, function and
  // function index 1, the first row lowers it to 0, the variable leaves it alone and the third row
  // is returned.
  for (const MemberDesc& m : members_)
    if (m.kind == kind && index-- == 0) return &m;
  return nullptr;
}

HRESULT TableTypeInfo::GetFuncDesc(uint32_t index, const MemberDesc** desc) {
  if (!desc) return E_INVALIDARG;
  *desc = NthOfKind(DESCKIND_FUNCDESC, index);
  return *desc ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TableTypeInfo::GetVarDesc(uint32_t index, const MemberDesc** desc) {
  if (!desc) return E_INVALIDARG;
  *desc = NthOfKind(DESCKIND_VARDESC, index);
  return *desc ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TableTypeInfo::GetNames(DISPID id, BSTR* names, uint32_t maxNames, uint32_t* count) {
  if (!names || !count) return E_INVALIDARG;
  *count = 0;
  auto it = std::find_if(members_.begin(), members_.end(), [id](const MemberDesc& m) { return m.memid == id; });
  if (it == members_.end()) return TYPE_E_ELEMENTNOTFOUND;
  // The id is checked before this, so an unknown one fails even when there is no room for names.
  if (maxNames == 0) return S_OK;
  names[0] = BstrFromText(it->name);
  if (!names[0]) return E_OUTOFMEMORY;
  *count = 1;
  return S_OK;
}

HRESULT TableTypeInfo::GetIDsOfNames(OLECHAR** names, uint32_t count, DISPID* ids) {
  return IdsOfNamesIn(members_, names, count, ids);
}

HRESULT TableTypeInfo::Bind(const OLECHAR* name, uint32_t, uint16_t invokeKinds, ITypeInfo** info, DESCKIND* kind,
                            const MemberDesc** desc) {
  if (!info || !kind || !desc) return E_POINTER;
  *info = nullptr;
  *kind = DESCKIND_NONE;
  *desc = nullptr;
  if (!name) return E_INVALIDARG;
  const std::u16string_view wanted(name);
  bool nameKnown = false;
  for (const MemberDesc& m : members_) {
    if (!MemberNamesEqual(m.name, wanted)) continue;
    nameKnown = true;
    // Get and put rows can share a name, so a function row of the wrong kind does not end the
    // search. A variable fits whatever use is asked for.
    if (m.IsVariable() || invokeKinds == 0 || (m.invkind & invokeKinds)) {
      *kind = m.kind;
      *desc = &m;
      *info = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
  }
  // An unknown name is not an error here: it gives S_OK with DESCKIND_NONE. A known name with no
  // row for the wanted kinds is a mismatch.
  return nameKnown ? TYPE_E_TYPEMISMATCH : S_OK;
}
