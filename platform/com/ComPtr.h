#pragma once
#include <cstddef>
#include <utility>
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// Owns one reference of an interface pointer. Construction from a raw pointer and copies take a
// reference of their own; Attach takes over a reference the caller already owns.
template <typename T>
class ComPtr {
public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  explicit ComPtr(T* pointer) : pointer_(pointer) { AddRefHeld(); }
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) { AddRefHeld(); }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    if (other.pointer_ != pointer_) {
      T* old = std::exchange(pointer_, other.pointer_);
      AddRefHeld();
      if (old) old->Release();
    }
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Takes over a reference the caller owns (no AddRef); Detach hands the reference back.
  void Attach(T* pointer) {
    Reset();
    pointer_ = pointer;
  }
  [[nodiscard]] T* Detach() { return std::exchange(pointer_, nullptr); }

  void Reset() {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For out-parameters: the held reference is released first, so nothing leaks when it is filled.
  T** GetAddressOf() {
    Reset();
    return &pointer_;
  }
  void** GetVoidAddressOf() { return reinterpret_cast<void**>(GetAddressOf()); }

  // Gives the caller one reference of its own.
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = pointer_;
    AddRefHeld();
    return S_OK;
  }

  // Asks the held object for another interface.
  template <typename U>
  HRESULT As(ComPtr<U>* out) const {
    return As(IidOf<U>, out);
  }
  template <typename U>
  HRESULT As(REFIID iid, ComPtr<U>* out) const {
    if (!out) return E_POINTER;
    void** slot = out->GetVoidAddressOf();
    if (!pointer_) return E_POINTER;
    return pointer_->QueryInterface(iid, slot);
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.pointer_ == nullptr; }

private:
  void AddRefHeld() const {
    if (pointer_) pointer_->AddRef();
  }

  T* pointer_ = nullptr;
};

// True when both pointers reach the same object (the IUnknown of each, as COM identity is told).
bool IsSameComObject(IUnknown* a, IUnknown* b);
