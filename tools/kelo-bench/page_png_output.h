#pragma once
// A page written to PNG on white as its rows come, top to bottom, from a rendering drawn on
// transparent black: no one holds the whole output page, and the file has the bytes of the page
// put on a white bitmap and saved whole. The file replaces its target only once complete.

#include <memory>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/png_row_writer.h"
#include "graphics/size.h"

namespace KeloBench {

class PagePngOutput {
 public:
  // A page of `size` pixels at `dpi` to be written to `path` (UTF-8).
  PagePngOutput(const std::string& path, const Graphics::Size<int>& size, int dpi);

  // Rows [top, bottom) of the page, which `rendering` holds from page row `firstRow` on (a band's
  // bitmap), go onto white and to the file; rows below the page are left out, rows skipped before
  // `top` are white.
  void Add(const std::shared_ptr<Graphics::Bitmap>& rendering, int top, int bottom, int firstRow = 0);
  // The rows not drawn are white; the file goes in place.
  void Finish();

 private:
  void WriteWhiteTo(int row);

  Graphics::Size<int> size_;
  float dpi_;
  Graphics::PngRowWriter writer_;
};

}  // namespace KeloBench
