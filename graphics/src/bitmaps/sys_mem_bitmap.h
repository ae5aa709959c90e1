#pragma once
// The software back end's bitmap in system memory: rows padded to 16 bytes, memory 16-byte
// aligned, taken at the first Lock and not cleared. Lock ignores the mode (there is nothing to
// write back) and Unlock does nothing.

#include <memory>

#include "bitmaps/pixel_buffer.h"
#include "graphics/bitmap_base.h"

namespace Graphics {

class SysMemBitmap : public BitmapBase {
 public:
  SysMemBitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY);
  ~SysMemBitmap() override;

  std::shared_ptr<Palette> GetPalette() const override { return palette_; }
  void SetPalette(std::shared_ptr<Palette> palette) override { palette_ = std::move(palette); }
  // The address of the rectangle's first pixel (for 1-bit formats the byte that holds it), the
  // stride, and the bytes from there to the end of the row. The rectangle is limited to the bitmap.
  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) override;
  void Unlock() override {}
  // Transparent black over whole rows goes through ZeroRows, so that memory just mapped is left
  // untouched; every other fill is the common one.
  void ColorFill(const Rect<int>* rect, const Color& color) override;
  // Rows [top, bottom) become transparent black (all bytes zero); see PixelBuffer::ZeroRows.
  void ZeroRows(int top, int bottom, bool giveBack) { buffer_.ZeroRows(top, bottom, giveBack); }

 private:
  PixelBuffer buffer_;
  std::shared_ptr<Palette> palette_;
};

}  // namespace Graphics
