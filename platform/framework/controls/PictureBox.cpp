/*
 * Keeps file bytes and their decoded bitmap side by side; each change replaces both, so an old
 * picture never stays beside new bytes.
 */
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/imaging/ImageCodec.h"

bool PictureBox::SetPictureBytes(const ByteBlock& bytes) {
  PictureState& state = KindState(stored_);
  state.bytes = bytes;
  auto picture = std::make_shared<Bitmap>();
  // Empty bytes skip the decoder. Bytes that fail to decode are still kept, with a null picture.
  const bool decoded = !bytes.empty() && DecodeImage(bytes, *picture);
  state.picture = decoded ? std::shared_ptr<const Bitmap>(std::move(picture)) : nullptr;
  return decoded;
}

void PictureBox::SetPicture(const ByteBlock& bytes, std::shared_ptr<const Bitmap> picture) {
  PictureState& state = KindState(stored_);
  state.bytes = bytes;
  state.picture = std::move(picture);
}

void PictureBox::ClearPicture() {
  PictureState& state = KindState(stored_);
  state.bytes.clear();
  state.picture.reset();
}
