#pragma once
// The element of an inline image (BI dictionary ID data EI): its own image, drawn into the unit
// square of its element matrix at the fill alpha. An image of modest size is decoded once when
// the element is made and written back decoded and Flate-compressed. One that declares more
// samples than that is kept as it was read: drawing decodes it at about the size drawn (as image
// XObjects are drawn, never holding it whole), GetImage decodes it whole on first asking, and
// until then it is written back with its own dictionary and data.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/content/elements/graphics_object.h"
#include "core/content/images/image_decoding.h"

namespace Graphics {
class Bitmap;
class Brush;
struct Matrix;
}  // namespace Graphics

namespace Core {

class Image;
class PDFFile;
class PDFObjectDictionary;
class PDFObjectStream;

class InlineImage : public GraphicsObject {
 public:
  // What the builder has at "EI": the inline dictionary (abbreviated keys and names allowed),
  // the data bytes, the page's resource maps, the graphics state and the file. An image
  // without a usable W or H, or with a colour space that cannot be found, is left without image
  // (it draws and writes nothing) and says why in GetProblem.
  InlineImage(const PDFObjectDictionary& dictionary, std::span<const std::uint8_t> data, PageRepository& resources,
              const GraphicsStateParams& params, PDFFile* file);
  ~InlineImage() override;

  // Samples past this many bytes are decoded for drawing at the size drawn, not when the element
  // is made.
  static constexpr std::uint64_t kDecodedWhenRead = std::uint64_t{4} << 20;

  // The image, decoded whole now when it was kept as read; null when there is none.
  std::shared_ptr<Image> GetImage() const;
  // Replaces the image (a crop or a new resolution); the bitmap drawn from the old one goes.
  void SetImage(std::shared_ptr<Image> image);
  // Why the element has no image; empty when it has one (or has one still to be decoded).
  const std::string& GetProblem() const { return problem_; }
  // Whether the element still holds the image as read, not decoded whole.
  bool IsKeptAsRead() const;
  // The samples of the bitmap drawn last (0 before any drawing): the accounting of what drawing
  // held.
  std::uint64_t GetDrawnBitmapPixels() const;
  void SetSelected(bool selected) { selected_ = selected; }

  bool HitTest(const Math::Point& point, PageElement** hit) override;
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  Math::Rectangle GetBoundingRect() override;
  std::int32_t GetKind() const override { return EPEK_InlineImage; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

 protected:
  void DrawInternal(const DrawContext& context, const bool& cancel) override;

 private:
  void SetResolutionFromMatrix() const;
  // A one-sample mask stretched over a rectangle is a rule: drawn as a filled rectangle with
  // whole-pixel edges. False when it is left to the general mask drawing.
  bool DrawRuleMask(const DrawContext& context, const Graphics::Bitmap& bitmap, const Graphics::Matrix& transform,
                    const std::shared_ptr<Graphics::Brush>& fill);
  // An upright mask on a bitmap is box-filtered onto whole device pixels (ScaledStencilMask).
  // False when it is left to the general mask drawing.
  bool DrawScaledMask(const DrawContext& context, const Graphics::Bitmap& bitmap, const Graphics::Matrix& transform,
                      const std::shared_ptr<Graphics::Brush>& fill);
  // What a mask paints: the fill of the glyph it is drawn in (ScaledStencilMask::GlyphFill), else
  // its own, made for the target's transform in the element's space; a shading pattern's BBox
  // also clips the target.
  std::shared_ptr<Graphics::Brush> MaskFill(const DrawContext& context) const;

  // The bitmap drawn, built on first draw; null when the image cannot be converted. Threads that
  // draw one glyph's procedure share the element, so the bitmap is taken under a lock. An image
  // kept as read is decoded for about `deviceWidth` × `deviceHeight` pixels; a bitmap made
  // finer than a later drawing needs serves it.
  std::shared_ptr<Graphics::Bitmap> CachedBitmap(std::int32_t deviceWidth, std::int32_t deviceHeight);
  // Writes the dictionary and data as read, a named colour space under its name in `resources`.
  void WriteAsRead(OutputBuffer& out, PageRepository& resources);

  // Guards the image, the image kept as read and the bitmap.
  mutable std::mutex bitmapLock_;
  mutable std::shared_ptr<Image> image_;
  std::shared_ptr<Graphics::Bitmap> cachedBitmap_;
  // The whole factors the cached bitmap was shrunk by.
  std::pair<std::int32_t, std::int32_t> cachedFactors_{1, 1};
  std::string problem_;
  bool selected_ = false;
  // The image as read, until it is decoded whole or replaced.
  mutable std::unique_ptr<PDFObjectStream> asRead_;
  std::unique_ptr<PDFObjectDictionary> dictionary_;
  std::vector<std::uint8_t> data_;
  ImageParams imageParams_;
  PDFFile* file_ = nullptr;
};

}  // namespace Core
