#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"

// One class a side-by-side manifest declares: its id, ProgID and the file that serves it.
struct ManifestClass {
  CLSID clsid;
  std::u16string progId;
  std::u16string file;  // as the manifest writes it, "gregn6x64.dll"
  std::u16string threadingModel;
};

// The classes of one manifest, found beside the module that carries it. A thread activates a
// context around the work that creates objects (window creation); a context may also be made the
// process default, which serves whenever the thread's active context does not know a class.
class ActivationContext {
public:
  using Pointer = std::shared_ptr<const ActivationContext>;

  // Reads the manifest's <file name=".."> elements and their <comClass clsid=".." progid=".."/>
  // children. A manifest that is not well-formed XML: SXS_E_CANT_GEN_ACTCTX.
  static HRESULT Create(std::u16string_view manifestXml, std::u16string_view moduleFolder, Pointer* out);

  const std::u16string& ModuleFolder() const { return moduleFolder_; }
  std::span<const ManifestClass> Classes() const { return classes_; }
  const ManifestClass* FindClass(const CLSID& clsid) const;
  const ManifestClass* FindProgId(std::u16string_view progId) const;  // ProgIDs ignore ASCII case
  // The platform's shared object for the class's file: "<folder>/gregn6x64.so". Empty when the
  // file name would leave the module's folder (an absolute name or a ".." step).
  std::u16string ServerPathOf(const ManifestClass& entry) const;

  // The calling thread's stack of active contexts. Activate answers a cookie for Deactivate,
  // which must come in reverse order (E_UNEXPECTED otherwise, leaving the stack as it was).
  static uintptr_t Activate(Pointer context);
  static HRESULT Deactivate(uintptr_t cookie);
  // The context in force on this thread: the innermost activated one, else the process default.
  static Pointer Active();
  static Pointer ThreadActive();  // the innermost activated one only; null when none
  static void SetProcessDefault(Pointer context);
  static Pointer ProcessDefault();

private:
  ActivationContext() = default;
  HRESULT Read(std::u16string_view manifestXml);

  std::u16string moduleFolder_;
  std::vector<ManifestClass> classes_;
};

// Keeps a context active on this thread for the guard's lifetime.
class ActivationScope {
public:
  explicit ActivationScope(ActivationContext::Pointer context) : cookie_(ActivationContext::Activate(std::move(context))) {}
  ActivationScope(const ActivationScope&) = delete;
  ActivationScope& operator=(const ActivationScope&) = delete;
  ~ActivationScope() { ActivationContext::Deactivate(cookie_); }

private:
  uintptr_t cookie_;
};
