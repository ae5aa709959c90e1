#pragma once
// The public pixel bitmap: created in system memory, loaded from and saved to image files
// (PNG, JPEG, GIF, BMP, TIFF), locked, filled and copied. Its pixels live in a back-end bitmap
// (BitmapBase); the bitmap itself is a bitmap source with caches of its own, which every change
// made through it clears.

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/bitmap_base.h"
#include "graphics/bitmap_source.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/graphics_base.h"
#include "graphics/implementation_holder.h"
#include "graphics/locked_data.h"
#include "graphics/point.h"

namespace Graphics {

class RenderTarget;

// A native bitmap handle: on this platform a cairo image surface of the print back end (the
// drawing system's own bitmap), held by the handle. Whoever receives one from GetNativeBitmap owns
// it and gives it back with DeleteNativeBitmap.
struct NativeBitmap;
using NativeBitmapHandle = NativeBitmap*;

class Bitmap : public GraphicsBase, public ImplementationHolder<BitmapBase>, public BitmapSource {
 public:
  // A new system-memory bitmap. Its pixels are not cleared: fill or draw it before reading.
  Bitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY);
  ~Bitmap() override;

  // The back end, for the library's back ends that read or draw the pixels directly.
  using ImplementationHolder<BitmapBase>::GetImplementation;

  PixelFormat::Enum GetPixelFormat() const override;
  Size<int> GetSize() const override;
  float GetDpiX() const override;
  float GetDpiY() const override;
  std::shared_ptr<Palette> GetPalette() const override;
  void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const override;

  void SetPalette(std::shared_ptr<Palette> palette);
  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode);
  // After a Write lock the caches are cleared.
  void Unlock();

  // Copies the source's rectangle (or all of it) to the point ((0, 0) when null), converting the
  // pixel format when it differs. A null source does nothing.
  void CopyFromBitmap(const Point<int>* destination, std::shared_ptr<BitmapSource> source, const Rect<int>* sourceRect);
  // Always raises "Not implemented".
  void CopyFromRenderTarget(const Point<int>* destination, RenderTarget& target, const Rect<int>* sourceRect);
  void CopyFromMemory(const Rect<int>* rect, const void* source, int stride, int rowLength);

  // Fills the rectangle (null for all) and clears the caches.
  void ColorFill(const Rect<int>* rect, const Color& color);
  // From 0xAARRGGBB.
  void ColorFill(const Rect<int>* rect, std::uint32_t argb);
  // Rows [top, bottom) (limited to the bitmap) become all zero bytes (transparent black), and with
  // `giveBack` the memory of a large bitmap's rows goes back to the system until they are written
  // again: a page drawn a band of rows at a time so holds about one band.
  void ZeroRows(int top, int bottom, bool giveBack = true);

  // Writes the image in the format named by the path's extension ("jpg" meaning JPEG) or by the
  // given extension: "png", "jpeg", "gif", "bmp" or "tiff", in any case. A bitmap without pixels
  // writes nothing. The file is written beside the target under a temporary name and then renamed
  // over it, so a failure leaves an existing file as it was.
  void SaveToFile(const std::wstring& path) const;
  void SaveToFile(const std::wstring& path, const std::wstring& extension) const;
  // Reads a PNG, JPEG, GIF, BMP or TIFF file (recognised by its content) at 96 dots per inch.
  static std::shared_ptr<Bitmap> LoadFromFile(const std::wstring& path);
  // The same at the resolution a PNG, JPEG or TIFF file states (96 dots per inch when it states
  // none), for images placed on pages at their own size.
  static std::shared_ptr<Bitmap> LoadFromFileAtItsResolution(const std::wstring& path);
  // Reads a PNG, JPEG, GIF or BMP image from the bytes, which it does not keep.
  static std::shared_ptr<Bitmap> LoadFromMemory(const void* data, std::size_t size);

  // A copy of the handle's pixels at 96 dots per inch (the caller keeps its handle): cairo's
  // ARGB32 as PARGB32, RGB24 as RGB32, A8 as Alpha8, A1 as Alpha1; other formats and a null handle
  // raise "Unsuported pixel format".
  static std::shared_ptr<Bitmap> GetFromNativeBitmap(NativeBitmapHandle handle);
  // A new handle holding a premultiplied copy of the pixels; null for a null bitmap.
  static NativeBitmapHandle GetNativeBitmap(const std::shared_ptr<Bitmap>& bitmap);
  static void DeleteNativeBitmap(NativeBitmapHandle handle);

 private:
  LockMode::Enum lockMode_ = LockMode::Read;
};

}  // namespace Graphics
