#pragma once
#include <memory>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/core/ObjectClass.h"

namespace Json {
class Value;
}

// A parsed JSON document (RFC 8259), shared between copies: it never changes once parsed.
struct JsonTree {
  std::shared_ptr<const Json::Value> root;
};

template <>
struct FieldTraits<JsonTree> {
  static bool Equal(const JsonTree& a, const JsonTree& b);
  static void Copy(JsonTree& to, const JsonTree& from) { to = from; }
  // The stream form is the document's compact text.
  static void Save(ByteStream& s, const JsonTree& v);
  static void Load(ByteStream& s, JsonTree& v);
};

// The framework's JSON object: parses UTF-8 text and reads the values of its top-level keys.
class JsonObject : public ObjectClass<JsonObject> {
public:
  static constexpr std::u16string_view ClassName = u"JsonObject";
  static auto Members() { return MemberList(Field(&JsonObject::tree_)); }

  // Parses the whole text (one value, nothing after it but white space); false leaves the object
  // empty. A UTF-8 byte order mark in front is skipped.
  bool Parse(std::string_view utf8);
  bool Parse(const ByteBlock& utf8);
  bool IsParsed() const { return tree_.root != nullptr; }

  // The value of a top-level key as text: a string as it stands, an object or array as compact
  // JSON, a number or boolean as its JSON text; empty for null, a missing key, a document that is
  // no object, or nothing parsed.
  WideText ValueText(std::u16string_view key) const;
  bool HasKey(std::u16string_view key) const;
  // The whole document as compact JSON; empty when nothing is parsed.
  WideText Text() const;

private:
  JsonTree tree_;
};
