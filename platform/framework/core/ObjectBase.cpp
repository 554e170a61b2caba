/*
 * Gives the header its operations; the equality, assignment and streaming of derived levels run
 * these before treating their own members.
 */
#include "platform/framework/core/ObjectBase.h"
#include "platform/framework/core/Memory.h"

void ExitOnAllocationFailure() { std::_Exit(-1); }

const ClassInfo& ObjectBase::StaticClassInfo() {
  static const ClassInfo info{ClassName, HashClassName(ClassName), nullptr};
  return info;
}

bool ObjectBase::Equals(const ObjectBase& other) const {
  // The class test uses the virtual info, so true here lets a derived level cast other to its own
  // type.
  return GetClassInfo().IsSameClass(other.GetClassInfo()) && IsNull() == other.IsNull() && tag == other.tag;
}

ObjectBase* ObjectBase::CreateNew() const { return NewOrExit<ObjectBase>(); }

ObjectBase* ObjectBase::Clone() const {
  ObjectBase* copy = CreateNew();
  copy->AssignFrom(*this);
  return copy;
}

int ObjectBase::AssignFrom(const ObjectBase& other) {
  if (this == &other) return 1;
  headerFlags = other.headerFlags;
  tag = other.tag;
  return 1;
}

void ObjectBase::Reset() {
  headerFlags = 0;
  tag = 0;
}

void ObjectBase::DestroyAndDelete(bool freeMemory) {
  if (freeMemory)
    delete this;
  else
    this->~ObjectBase();
}

// The header is not streamed: loading leaves flags and tag unchanged.
void ObjectBase::LoadFromStream(ByteStream&) {}
void ObjectBase::SaveToStream(ByteStream&) const {}
