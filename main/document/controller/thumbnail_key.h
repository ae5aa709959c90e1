#pragma once
// The name of a document's thumbnail and view-state files: the 32-bit FNV-1 hash (multiply, then
// xor) of the path's UTF-16 code units exactly as given, so that two spellings of one path that
// differ in case get two files. And the size of a thumbnail: the page fitted into 200 x 150.

#include <cstdint>
#include <string>

namespace Documents {

std::uint32_t ThumbnailKey(const std::wstring& path);

struct ThumbnailSize {
  int width = 0;
  int height = 0;
  float scale = 0;
};

// Zero for a page without area.
ThumbnailSize FitThumbnail(float pageWidth, float pageHeight);

}  // namespace Documents
