#pragma once
#include <memory>
#include <mutex>
#include <unordered_map>
#include "platform/hostapp/PictureData.h"

namespace hostapp {

// The pictures the host has imported, each kept once: a run imports the same photo or logo for
// every record, and all its copies can share one PictureData. A picture is looked up by a hash of
// its packed bytes and taken only when the packed bytes are equal too: hashes collide, and a copy
// given another copy's picture would be a wrong document. The store keeps no picture alive; one
// that no shape holds any more is gone from it.
class PictureStore {
public:
  using Hasher = size_t (*)(const PackedBytes&);

  explicit PictureStore(Hasher hash = ContentHash) : hash_(hash) {}
  // The host's own store.
  static PictureStore& Shared();

  // The picture of that kind with exactly these bytes, when one is still in use.
  std::shared_ptr<const PictureData> Find(PictureKind kind, const PackedBytes& packed);
  void Add(const std::shared_ptr<const PictureData>& picture);

  static size_t ContentHash(const PackedBytes& packed) { return packed.Hash(); }

private:
  void DropGone();

  Hasher hash_;
  std::mutex mutex_;
  std::unordered_multimap<size_t, std::weak_ptr<const PictureData>> pictures_;
  size_t sweepAt_ = 64;
};

}  // namespace hostapp
