#pragma once
// A colour PNG with alpha written as its rows come, top to bottom, so that no one holds the whole
// image: the file has the bytes Bitmap::SaveToFile writes for the same pixels in a 32-bit bitmap.
// It goes to a temporary file in the target's folder and replaces the target only when Finish has
// written every row; a failure, or destruction without Finish, leaves the target as it was and no
// temporary file behind. Every failure raises "Failed to save bitmap" (or "Out of memory").

#include <memory>
#include <string>

#include "graphics/bitmap_source.h"
#include "graphics/size.h"

namespace Graphics {

class PngRowWriter {
 public:
  // An image of `size` pixels at the given resolution (dots per inch, none when 0).
  PngRowWriter(const std::wstring& path, const Size<int>& size, float dpiX, float dpiY);
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  // Appends every row of `rows`, whose width is the image's, converted as SaveToFile converts a
  // 32-bit bitmap; more rows than the image has are refused.
  void Write(const BitmapSource& rows);
  int GetRowsWritten() const;
  // Completes the file and puts it in place; all rows must have been written.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Graphics
