#include "core/document/document/page_stub.h"

#include <utility>

#include "core/document/page_tree/page_tree_leaf.h"

namespace Core {

void PageStub::SaveContent() {
  // The content is kept as read; what changes is the leaf (its place, rotation and boxes).
  if (modified_) leaf_.Save();
  modified_ = false;
}

Math::Point PageStub::GetRotatedSize() const {
  // Page space has 72 units per inch, device space 96.
  const float scale = 96.0f / 72.0f * leaf_.GetUserUnit();
  float width = leaf_.GetCropBox().GetWidth() * scale;
  float height = leaf_.GetCropBox().GetHeight() * scale;
  if (leaf_.GetRotate() % 180 == 90) std::swap(width, height);
  return Math::Point(width, height);
}

}  // namespace Core
