#pragma once
#include <vector>
#include "platform/com/Unknown.h"

// A plain object that answers IUnknown only and counts its references; never deleted by Release,
// so a test can read the count after the last release.
class TrackedObject : public IUnknown {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override { return ++count; }
  uint32_t Release() override { return --count; }
  uint32_t count = 1;
};

// An event sink that records each call. It answers the interfaces it is told to answer.
class RecordingSink : public IDispatch {
public:
  struct Call {
    DISPID id;
    std::vector<VARIANT> args;  // as received: reverse order, shallow
  };

  explicit RecordingSink(std::vector<IID> answers) : answers_(std::move(answers)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override { return ++count; }
  uint32_t Release() override { return --count; }
  HRESULT GetTypeInfoCount(uint32_t* count) override;
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, uint32_t* argError) override;

  uint32_t count = 1;
  std::vector<Call> calls;
  std::vector<int32_t> firstArgs;  // the I4 value of the last argument of each call
  HRESULT answer = S_OK;
  void (*onInvoke)(RecordingSink& self) = nullptr;
  void* context = nullptr;

private:
  std::vector<IID> answers_;
};

// One argument written in a test table.
struct ArgSpec {
  enum Kind { I4, R8, Text, Omitted, Empty } kind;
  int32_t i = 0;
  double d = 0;
  const char16_t* text = u"";
};
VARIANT MakeArg(const ArgSpec& spec);

// The dispatch arguments of a call, in reverse order as Invoke takes them; owns its VARIANTs.
class CallArgs {
public:
  CallArgs(std::initializer_list<ArgSpec> declaredOrder, bool namedPut = false);
  ~CallArgs();
  DISPPARAMS* Params() { return &params_; }

private:
  std::vector<VARIANT> args_;
  DISPID named_ = DISPID_PROPERTYPUT;
  DISPPARAMS params_;
};
