#pragma once
#include <memory>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/controls/Control.h"

struct PictureState {
  using CopiedOnly = void;
  ByteBlock bytes;
  std::shared_ptr<const Bitmap> picture;
};

// Shows a picture given as file bytes (BMP, PNG...) over its back colour; bytes that do not
// decode show no picture.
class PictureBox : public ObjectClass<PictureBox, Control> {
public:
  static constexpr std::u16string_view ClassName = u"PictureBox";
  static auto Members() { return MemberList(Field(&PictureBox::stored_)); }

  // True when the bytes gave a picture.
  bool SetPictureBytes(const ByteBlock& bytes);
  // The bytes with the picture they decode to, from a caller that has it at hand (it made the
  // file from it): shown as SetPictureBytes would show them, without decoding them again.
  void SetPicture(const ByteBlock& bytes, std::shared_ptr<const Bitmap> picture);
  void ClearPicture();
  const ByteBlock& PictureBytes() const { return KindState(stored_).bytes; }
  std::shared_ptr<const Bitmap> Picture() const { return KindState(stored_).picture; }

protected:
  std::any InitialState() const override { return stored_; }

private:
  PictureState stored_;
};
