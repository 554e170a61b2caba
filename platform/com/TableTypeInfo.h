#pragma once
#include <atomic>
#include <span>
#include <vector>
#include "platform/com/TypeInfo.h"

// Type information over a member table, serving both ITypeInfo and ITypeComp.
class TableTypeInfo final : public ITypeInfo, public ITypeComp {
public:
  // One reference for the caller; the members are copied (their names are not).
  static HRESULT Create(std::span<const MemberDesc> members, REFIID iid, ITypeInfo** out);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  HRESULT GetTypeAttr(TYPEATTR* attr) override;
  HRESULT GetTypeComp(ITypeComp** comp) override;
  HRESULT GetFuncDesc(uint32_t index, const MemberDesc** desc) override;
  HRESULT GetVarDesc(uint32_t index, const MemberDesc** desc) override;
  HRESULT GetNames(DISPID id, BSTR* names, uint32_t maxNames, uint32_t* count) override;
  HRESULT GetIDsOfNames(OLECHAR** names, uint32_t count, DISPID* ids) override;

  HRESULT Bind(const OLECHAR* name, uint32_t hash, uint16_t invokeKinds, ITypeInfo** info, DESCKIND* kind,
               const MemberDesc** desc) override;

private:
  TableTypeInfo(std::span<const MemberDesc> members, REFIID iid);
  const MemberDesc* NthOfKind(DESCKIND kind, uint32_t index) const;

  std::atomic<uint32_t> count_{1};
  std::vector<MemberDesc> members_;
  IID iid_;
};

// GetIDsOfNames over a member table: the id of names[0]; parameter names are not kept, so any
// further name is unknown.
HRESULT IdsOfNamesIn(std::span<const MemberDesc> members, OLECHAR** names, uint32_t count, DISPID* ids);
