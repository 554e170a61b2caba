#pragma once
#include <cstdint>
#include "platform/com/Bstr.h"
#include "platform/com/Hresult.h"

struct IUnknown;
struct IDispatch;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
  VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13,
  VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21, VT_INT = 22,
  VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25, VT_PTR = 26, VT_SAFEARRAY = 27, VT_USERDEFINED = 29,
  VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
};
constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// One tagged value. An omitted argument is VT_ERROR holding DISP_E_PARAMNOTFOUND.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  uint16_t wReserved1 = 0, wReserved2 = 0, wReserved3 = 0;
  union {
    int64_t llVal;
    int32_t lVal;
    int16_t iVal;
    int8_t cVal;
    uint8_t bVal;
    uint32_t ulVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    VARIANT_BOOL* pboolVal;
    int32_t* plVal;
    double* pdblVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
  };
  VARIANT() : llVal(0) {}
};
using VARIANTARG = VARIANT;

constexpr uint16_t VARIANT_NOVALUEPROP = 1;

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);                         // frees what it owns, leaves VT_EMPTY
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);  // deep copy; clears destination first
// Converts source to type vt into destination (which may be source). Supports VT_EMPTY, VT_I4,
// VT_R8, VT_BOOL, VT_BSTR, VT_UNKNOWN and VT_DISPATCH both ways where a conversion is defined.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, uint16_t flags, VARTYPE vt);

// Flags of VariantChangeType: VARIANT_NOVALUEPROP (above) keeps an object's value property unread;
// VARIANT_ALPHABOOL writes a boolean as "True"/"False" rather than "-1"/"0".
constexpr uint16_t VARIANT_ALPHABOOL = 2;

// The numeric codes a VARIANT may carry; false for kinds this object model does not know.
bool IsValidVariantType(VARTYPE vt);
