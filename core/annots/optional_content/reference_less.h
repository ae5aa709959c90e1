#pragma once
// The order of every container of group references in optional content: generation number
// first, then object number, both compared unsigned. Saved arrays follow it too.

#include <cstdint>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

struct ReferenceLess {
  bool operator()(const PDFObjectReference& a, const PDFObjectReference& b) const {
    if (a.GetGeneration() != b.GetGeneration()) return a.GetGeneration() < b.GetGeneration();
    return static_cast<std::uint32_t>(a.GetNumber()) < static_cast<std::uint32_t>(b.GetNumber());
  }
};

}  // namespace Core
