#include "platform/hostapp/PictureStore.h"
#include <algorithm>

namespace hostapp {

PictureStore& PictureStore::Shared() {
  static PictureStore store;
  return store;
}

std::shared_ptr<const PictureData> PictureStore::Find(PictureKind kind, const PackedBytes& packed) {
  const std::lock_guard lock(mutex_);
  const auto [first, last] = pictures_.equal_range(hash_(packed));
  for (auto at = first; at != last; ++at)
    if (auto picture = at->second.lock(); picture && picture->kind == kind && picture->packed == packed)
      return picture;
  return nullptr;
}

void PictureStore::Add(const std::shared_ptr<const PictureData>& picture) {
  const std::lock_guard lock(mutex_);
  pictures_.emplace(hash_(picture->packed), picture);
  if (pictures_.size() >= sweepAt_) DropGone();
}

// Entries of pictures gone are dropped whenever the table has doubled since the last sweep, so
// it stays within twice the pictures in use.
void PictureStore::DropGone() {
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
  sweepAt_ = std::max<size_t>(64, pictures_.size() * 2);
}

}  // namespace hostapp
