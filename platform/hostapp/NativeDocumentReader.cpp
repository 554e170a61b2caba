/*
 * Turns the text of a host document back into a tree of shapes. One Reader walks the text line by
 * line: ReadAll takes the top level, ReadShape calls itself for the members of a group, and
 * ReadProperty with ReadMore fills in the fields. They share one stream position, so each
 * ReadShape has to consume its lines up to its own "end" before its caller reads on. An unknown
 * line or a wrong count of numbers ends the whole read through Broken.
 */
#include <glib.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include "platform/base/TextCodec.h"
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/NativeDocumentFile.h"

// The reading half of the host's own document file.
namespace hostapp {
namespace {

constexpr std::array<int32_t, 6> KnownKinds = {VgShapeRectangle, VgShapeCurve, VgShapeBitmap,
                                               VgShapeText, VgShapeGroup, VgShapeVectorGraphic};

class Reader {
public:
  Reader(const ByteBlock& bytes, const WideText& fileName)
      : input_(std::string(bytes.begin(), bytes.end())), fileName_(fileName) {}

  ShapePtr ReadAll() {
    std::string line;
    // Takes the signature line off the stream without comparing it, so the loop starts at the
    // second line.
    std::getline(input_, line);
    std::vector<ShapePtr> shapes;
    while (Next(line)) {
      // Page lines are passed over and their sizes dropped, which is how the shapes of all pages
      // land in one list, in file order.
      if (line.rfind("shape ", 0) == 0) shapes.push_back(ReadShape(line));
      else if (line.rfind("page ", 0) != 0 && line != "endpage") Broken();
    }
    return ShapeNode::MakeGroup(std::move(shapes));
  }

private:
  bool Next(std::string& line) { return static_cast<bool>(std::getline(input_, line)); }

  [[noreturn]] void Broken() const {
    Fail(E_FAIL, u"The document file \"" + fileName_ + u"\" is damaged.");
  }

  // An expected count of 0 accepts any count, including none.
  std::vector<double> Numbers(std::string_view text, size_t expected) const {
    std::vector<double> out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
      while (at < end && *at == ' ') ++at;
      if (at == end) break;
      double value = 0;
      // from_chars ignores the locale, so the decimal mark is a point everywhere; it skips no
      // leading spaces, hence the loop above.
      auto [next, error] = std::from_chars(at, end, value);
      if (error != std::errc()) Broken();
      out.push_back(value);
      at = next;
    }
    if (expected && out.size() != expected) Broken();
    return out;
  }

  static WideText Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      // A backslash that ends the text has nothing to escape and is kept. Pairs are consumed
      // together, so an escaped backslash followed by n gives a backslash and an n, not a line
      // break.
      if (text[i] != '\\' || i + 1 == text.size()) {
        out += text[i];
        continue;
      }
      char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return FromUtf8(out);
  }

  ShapePtr ReadShape(const std::string& header) {
    int32_t code = static_cast<int32_t>(Numbers(std::string_view(header).substr(6), 1)[0]);
    // Checked before the cast, so no ShapeNode is made with a kind outside the list.
    if (std::find(KnownKinds.begin(), KnownKinds.end(), code) == KnownKinds.end()) Broken();
    auto shape = std::make_shared<ShapeNode>(static_cast<ShapeKind>(code));
    std::string line;
    while (Next(line)) {
      if (line == "end") return shape;
      if (line.rfind("shape ", 0) == 0) {
        ShapePtr member = ReadShape(line);
        member->parent = shape;
        shape->children.push_back(member);
      } else {
        ReadProperty(*shape, line);
      }
    }
    // The input ran out before this shape's "end".
    Broken();
  }

  void ReadProperty(ShapeNode& s, const std::string& line) {
    size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    // A key with no space after it has an empty value: an empty name or text, but a failed count
    // for the numeric properties.
    std::string_view value = space == std::string::npos ? "" : std::string_view(line).substr(space + 1);
    if (key == "name") s.name = Unescape(value);
    else if (key == "text") s.text = Unescape(value);
    else if (key == "transform") {
      auto n = Numbers(value, 6);
      s.transform = {n[0], n[1], n[2], n[3], n[4], n[5]};
    } else if (key == "box") {
      auto n = Numbers(value, 2);
      s.localWidth = n[0], s.localHeight = n[1];
    } else if (key == "fill") {
      auto n = Numbers(value, 2);
      s.fill = {n[0] != 0, static_cast<COLORREF>(n[1])};
    } else if (key == "outline") {
      auto n = Numbers(value, 3);
      s.outline = {n[0] != 0, static_cast<COLORREF>(n[1]), n[2]};
    } else ReadMore(s, key, value);
  }

  void ReadMore(ShapeNode& s, const std::string& key, std::string_view value) {
    if (key == "radii") {
      auto n = Numbers(value, 4);
      s.radii = {n[0], n[1], n[2], n[3]};
    } else if (key == "rotation") s.rotation = Numbers(value, 1)[0];
    else if (key == "language") s.languageId = static_cast<int32_t>(Numbers(value, 1)[0]);
    else if (key == "font") {
      // Only the first space separates, since a font name may hold spaces: "12 Times New Roman"
      // gives 12 and "Times New Roman".
      size_t space = value.find(' ');
      s.fontSize = Numbers(value.substr(0, space), 1)[0];
      s.fontName = space == std::string_view::npos ? u"" : Unescape(value.substr(space + 1));
    } else if (key == "picture") ReadPicture(s, value);
    else if (key == "path") ReadPath(s, value);
    else Broken();
  }

  void ReadPicture(ShapeNode& s, std::string_view value) {
    size_t space = value.find(' ');
    if (space == std::string_view::npos) Broken();
    auto kind = static_cast<PictureKind>(Numbers(value.substr(0, space), 1)[0]);
    std::string encoded(value.substr(space + 1));
    gsize length = 0;
    guchar* decoded = g_base64_decode(encoded.c_str(), &length);
    // The decoded buffer belongs to GLib's allocator, so it is copied and then released with
    // g_free.
    ByteBlock bytes(decoded, decoded + length);
    g_free(decoded);
    s.picture = DecodePicture(std::move(bytes), kind, fileName_);
  }

  void ReadPath(ShapeNode& s, std::string_view value) {
    auto n = Numbers(value, 0);
    // A closed flag and then x y pairs make an odd count: "1 0 0 10 0" is a closed path through
    // (0, 0) and (10, 0).
    if (n.empty() || n.size() % 2 == 0) Broken();
    SubPath path;
    path.closed = n[0] != 0;
    for (size_t i = 1; i + 1 < n.size(); i += 2) path.points.push_back({n[i], n[i + 1]});
    // Each "path" line adds a subpath, where a repeated line of another property replaces the
    // earlier value.
    s.paths.push_back(std::move(path));
  }

  std::istringstream input_;
  WideText fileName_;
};

}  // namespace

ShapePtr ReadNativeFile(const ByteBlock& bytes, const WideText& fileName) {
  return Reader(bytes, fileName).ReadAll();
}

}  // namespace hostapp
