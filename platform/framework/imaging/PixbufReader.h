#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <string>
#include "platform/base/BasicTypes.h"

// One picture file held in bytes, read with the gdk-pixbuf loader of its type ("png", "jpeg",
// "bmp", "gif"). gdk-pixbuf shows a file cut short as far as it goes (grey below) and allocates
// whatever size a header declares, so the reader first checks that the file reaches its format's
// end, and refuses a picture whose header declares more pixels than the limit before any pixel
// memory is taken. For the framework's imaging and the stand-in host's picture import alike.
class PixbufReader {
public:
  enum class Outcome { Read, Truncated, TooLarge, Damaged };

  PixbufReader(const ByteBlock& bytes, const char* loaderType, long long maxPixels);
  ~PixbufReader();
  PixbufReader(const PixbufReader&) = delete;
  PixbufReader& operator=(const PixbufReader&) = delete;

  Outcome Result() const { return outcome_; }
  // The picture, owned by the reader; null unless the result is Read.
  GdkPixbuf* Pixbuf() const;
  // The size the picture's header declared; 0 when it was never read.
  int DeclaredWidth() const { return width_; }
  int DeclaredHeight() const { return height_; }
  // The loader's own account of a damaged file (UTF-8); may be empty.
  const std::string& LoaderMessage() const { return message_; }

  // Whether the file's structure runs to its end: a PNG's chunks to IEND, a JPEG's segments to EOI
  // (ITU-T T.81), a BMP's pixel array as long as its header says. Other types pass.
  static bool IsWhole(const ByteBlock& bytes, const char* loaderType);

private:
  static void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer reader);
  void Load(const ByteBlock& bytes, const char* loaderType);

  long long maxPixels_;
  GdkPixbufLoader* loader_ = nullptr;
  Outcome outcome_ = Outcome::Damaged;
  int width_ = 0;
  int height_ = 0;
  std::string message_;
};
