/*
 * Reads JSON text into a tree and gives out its top-level members as wide text, using JsonCpp.
 * Parsing and loading from a stream both go through ParseText, and every text output goes through
 * CompactText, so a saved tree is compact JSON that Load parses again. A null root stands for no
 * document, and the lookups accept it.
 */
#include "platform/framework/net/JsonObject.h"
#include <json/json.h>
#include <exception>
#include <memory>
#include <string>
#include "platform/base/TextCodec.h"

namespace {

// Bounds the nesting a reply may use, so hostile input cannot exhaust the stack.
constexpr int MaxNesting = 256;

std::shared_ptr<const Json::Value> ParseText(std::string_view text) {
  // The parser does not need to see a UTF-8 byte order mark, so it is cut off first.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Json::CharReaderBuilder builder;
  // Anything after the first value fails the parse: {"a":1} x gives null, not the object.
  builder["failIfExtra"] = true;
  builder["stackLimit"] = MaxNesting;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  auto root = std::make_shared<Json::Value>();
  std::string errors;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), root.get(), &errors)) return nullptr;
  } catch (const std::exception&) {
    return nullptr;  // the reader throws when the nesting limit is reached
  }
  return root;
}

std::string CompactText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  // With 15 significant digits 0.1 is written as 0.1; 17 would give 0.10000000000000001.
  builder["precision"] = 15;
  return Json::writeString(builder, value);
}

const Json::Value* Member(const std::shared_ptr<const Json::Value>& root, std::u16string_view key) {
  // JsonCpp's find accepts only objects (or null), so an array or a plain value at the root counts
  // as having no members.
  if (!root || !root->isObject()) return nullptr;
  const std::string name = ToUtf8(key);
  return root->find(name.data(), name.data() + name.size());
}

}  // namespace

bool FieldTraits<JsonTree>::Equal(const JsonTree& a, const JsonTree& b) {
  // Two trees without a document are equal; one with and one without are not.
  if (!a.root || !b.root) return a.root == b.root;
  return *a.root == *b.root;
}

void FieldTraits<JsonTree>::Save(ByteStream& s, const JsonTree& v) {
  const std::string text = v.root ? CompactText(*v.root) : std::string();
  const ByteBlock bytes(text.begin(), text.end());
  FieldTraits<ByteBlock>::Save(s, bytes);
}

void FieldTraits<JsonTree>::Load(ByteStream& s, JsonTree& v) {
  ByteBlock bytes;
  FieldTraits<ByteBlock>::Load(s, bytes);
  // A failed read leaves the previous tree in place.
  if (s.Failed()) return;
  v.root = ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool JsonObject::Parse(std::string_view utf8) {
  // Replaces the old tree even when parsing fails, so no stale values remain.
  tree_.root = ParseText(utf8);
  return tree_.root != nullptr;
}

bool JsonObject::Parse(const ByteBlock& utf8) {
  return Parse(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

WideText JsonObject::ValueText(std::u16string_view key) const {
  const Json::Value* value = Member(tree_.root, key);
  // A missing key and a null value both give empty text; HasKey tells them apart.
  if (!value || value->isNull()) return {};
  if (value->isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    // Takes the string as a range, so embedded zero characters survive. Strings come out without
    // quotes, while a number such as 5 or a nested object comes out as its JSON text.
    value->getString(&begin, &end);
    return FromUtf8(std::string_view(begin, static_cast<size_t>(end - begin)));
  }
  return FromUtf8(CompactText(*value));
}

bool JsonObject::HasKey(std::u16string_view key) const { return Member(tree_.root, key) != nullptr; }

WideText JsonObject::Text() const { return tree_.root ? FromUtf8(CompactText(*tree_.root)) : WideText(); }
