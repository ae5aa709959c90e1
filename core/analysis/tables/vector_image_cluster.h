#pragma once
// Drawings that table search looks at together: wrapped vector images in painting order. Wrappers
// with equal ordinals are one entry.

#include <memory>
#include <set>

#include "core/analysis/text/element_wrapper.h"
#include "core/analysis/text/vector_image_wrapper.h"

namespace Core {

struct VectorImageOrder {
  bool operator()(const std::shared_ptr<VectorImageWrapper>& a, const std::shared_ptr<VectorImageWrapper>& b) const {
    return a->ordinal < b->ordinal;
  }
};

using VectorImageCluster = std::set<std::shared_ptr<VectorImageWrapper>, VectorImageOrder>;

}  // namespace Core
