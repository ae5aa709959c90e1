#pragma once
// The phrase groups of a page filed by how their text is turned. Keys order by the mirrored flag
// (plain first), then by angle; shear takes no part in the order, so keys that differ only in
// shear share one entry (which keeps the key inserted first). Each entry holds its groups in the
// order they were closed.

#include <map>
#include <memory>
#include <vector>

#include "core/analysis/text/phrases_store_wrapper.h"

namespace Core {

struct PhraseGroupKey {
  // The text matrix turns the plane over.
  bool mirrored = false;
  // Degrees, a multiple of 0.1.
  float angle = 0;
  // A multiple of 0.1.
  float shear = 0;

  bool operator<(const PhraseGroupKey& other) const {
    if (mirrored != other.mirrored) return !mirrored;
    return angle < other.angle;
  }
  // All three fields equal exactly: what a phrase must share with a group to join it.
  bool Matches(const PhraseGroupKey& other) const {
    return mirrored == other.mirrored && angle == other.angle && shear == other.shear;
  }
};

using PhraseGroupMap = std::map<PhraseGroupKey, std::vector<std::shared_ptr<PhrasesStoreWrapper>>>;

}  // namespace Core
