#pragma once
// The back-end bitmap behind every public Bitmap: system memory here, textures and native
// bitmaps in the back ends. It adds locking, filling and the shared copy operations to the
// BitmapSource queries.
//
// Copies never write outside the locked block: source and destination rectangles are limited to
// their bitmaps together, so a rectangle reaching outside a bitmap copies only the part that
// lies inside both.

#include <memory>

#include "graphics/bitmap_source.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/graphics_base.h"
#include "graphics/locked_data.h"
#include "graphics/point.h"

namespace Graphics {

class BitmapBase : public GraphicsBase, public BitmapSource {
 public:
  ~BitmapBase() override;

  PixelFormat::Enum GetPixelFormat() const override { return format_; }
  Size<int> GetSize() const override { return size_; }
  float GetDpiX() const override { return dpiX_; }
  float GetDpiY() const override { return dpiY_; }
  // Locks the rectangle (limited to the bitmap) for reading and copies its rows to `destination`;
  // each row gets the rectangle's bytes, or `rowBytes` when fewer. 1-bit rows start with the
  // rectangle's first pixel in the most significant bit.
  void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const override;

  virtual void SetPalette(std::shared_ptr<Palette> palette) = 0;
  // The rectangle (null for the whole bitmap) is limited to the bitmap. Every Lock is followed by
  // an Unlock before the bitmap is locked again.
  virtual LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) = 0;
  virtual void Unlock() = 0;
  // Fills the rectangle (null for all) with the colour converted to this bitmap's format; formats
  // that a straight colour cannot be converted to raise "Bad format conversion".
  virtual void ColorFill(const Rect<int>* rect, const Color& color);
  // Copies the source (its rectangle, or all of it) to `destination` ((0, 0) when null) without
  // converting: the source must have this bitmap's pixel format.
  virtual void CopyFromSameFormat(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                                  const Rect<int>* sourceRect);

  // As CopyFromSameFormat, converting through a PixelFormatConverter when the formats differ.
  void CopyFromSource(const Point<int>* destination, std::shared_ptr<BitmapSource> source, const Rect<int>* sourceRect);
  // Writes caller memory into the rectangle (null for all): rows `stride` bytes apart, at most
  // `rowLength` bytes of each read.
  void CopyFromMemory(const void* source, int stride, const Rect<int>* rect, int rowLength);

 protected:
  BitmapBase(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY);

 private:
  Size<int> size_;
  PixelFormat::Enum format_;
  float dpiX_;
  float dpiY_;
};

}  // namespace Graphics
