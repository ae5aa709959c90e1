#include "tools/kelo-bench/page_png_output.h"

#include <algorithm>
#include <stdexcept>

#include "common/text_conversion.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/matrix.h"
#include "platform/wide_path.h"

namespace KeloBench {

namespace {
// Rows put on white at a time: a small strip, whatever the band (each worker holds one, converted
// once more for the encoder, beside the encoder's own state).
constexpr int kStripRows = 16;

std::shared_ptr<Graphics::Bitmap> WhiteStrip(int width, int rows, float dpi) {
  auto strip =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, rows), Graphics::PixelFormat::PARGB32, dpi, dpi);
  strip->ColorFill(nullptr, 0xFFFFFFFFu);
  return strip;
}
}  // namespace

PagePngOutput::PagePngOutput(const std::string& path, const Graphics::Size<int>& size, int dpi)
    : size_(size),
      dpi_(static_cast<float>(dpi)),
      writer_(Platform::FromPath(std::filesystem::path(path)), size, static_cast<float>(dpi), static_cast<float>(dpi)) {
}

void PagePngOutput::Add(const std::shared_ptr<Graphics::Bitmap>& rendering, int top, int bottom, int firstRow) {
  bottom = std::min(bottom, size_.height);
  WriteWhiteTo(std::min(top, bottom));
  for (int row = std::max(top, writer_.GetRowsWritten()); row < bottom; row += kStripRows) {
    const int rows = std::min(kStripRows, bottom - row);
    auto strip = WhiteStrip(size_.width, rows, dpi_);
    Graphics::BitmapRenderTarget target(strip, Graphics::RuntimeMode::Software);
    target.BeginPaint();
    // The page's row `row` lands on the strip's first row.
    target.SetTransform(Graphics::Matrix(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, static_cast<float>(firstRow - row)));
    target.DrawBitmap(rendering, 1.0f);
    if (!target.EndPaint()) throw std::runtime_error("the page could not be put on white");
    writer_.Write(*strip);
  }
}

void PagePngOutput::Finish() {
  WriteWhiteTo(size_.height);
  writer_.Finish();
}

void PagePngOutput::WriteWhiteTo(int row) {
  while (writer_.GetRowsWritten() < row) {
    const int rows = std::min(kStripRows, row - writer_.GetRowsWritten());
    writer_.Write(*WhiteStrip(size_.width, rows, dpi_));
  }
}

}  // namespace KeloBench
