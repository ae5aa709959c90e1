#pragma once
// What a snapshot hands to the cropped-document job: the view's rotation when the area was
// marked, one crop rectangle per page taken (page space, by zero-based index; pages without one
// are left out) and the private copy of the document as it was then, unsaved changes included.

#include <filesystem>
#include <map>

#include "common/math/rectangle.h"

namespace Documents {

struct CropRequest {
  int viewRotation = 0;
  std::map<int, Math::Rectangle> areas;
  std::filesystem::path path;
};

}  // namespace Documents
