#pragma once
#include <cstdint>
#include "platform/framework/core/ByteStream.h"
#include "platform/framework/core/ClassInfo.h"

// Root of every framework and plug-in class: a header of flags and a tag, and the standard
// operations in their slot order. Classes get these operations from ObjectClass<> (ObjectClass.h).
class ObjectBase {
public:
  enum HeaderFlag : uint32_t { NullFlag = 1u, BeingDestroyedFlag = 2u };

  ObjectBase() = default;
  ObjectBase(const ObjectBase&) = default;
  ObjectBase& operator=(const ObjectBase&) = default;
  virtual ~ObjectBase() = default;

  static const ClassInfo& StaticClassInfo();
  static constexpr std::u16string_view ClassName = u"ObjectBase";

  virtual const ClassInfo& GetClassInfo() const { return StaticClassInfo(); }
  // Same class, same null flag and the same tag; each level adds its own members.
  virtual bool Equals(const ObjectBase& other) const;
  virtual ObjectBase* CreateNew() const;
  virtual ObjectBase* Clone() const;
  // Copies the header (null and being-destroyed flags, tag); 1 on success, 0 for a foreign kind.
  virtual int AssignFrom(const ObjectBase& other);
  virtual void Reset();
  // Destroys the object; with freeMemory its block is given back too.
  virtual void DestroyAndDelete(bool freeMemory);
  virtual bool IsKindOf(const ClassInfo& info) const { return GetClassInfo().IsDerivedFrom(info); }
  virtual void LoadFromStream(ByteStream& stream);
  virtual void SaveToStream(ByteStream& stream) const;

  bool IsNull() const { return (headerFlags & NullFlag) != 0; }
  void SetNull(bool on) { headerFlags = on ? (headerFlags | NullFlag) : (headerFlags & ~NullFlag); }
  bool IsBeingDestroyed() const { return (headerFlags & BeingDestroyedFlag) != 0; }
  void MarkBeingDestroyed() { headerFlags |= BeingDestroyedFlag; }

  uint32_t headerFlags = 0;
  int32_t tag = 0;
};

// True when both references denote the same object.
inline bool IsSameObject(const ObjectBase* a, const ObjectBase* b) { return a == b; }
