#pragma once
// The element of an inline image (BI dictionary ID data EI): its own image, decoded once when
// the element is made, drawn into the unit square of its element matrix at the fill alpha, and
// written back decoded and Flate-compressed.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "core/content/elements/graphics_object.h"

namespace Graphics {
class Bitmap;
class Brush;
struct Matrix;
}  // namespace Graphics

namespace Core {

class Image;
class PDFFile;
class PDFObjectDictionary;

class InlineImage : public GraphicsObject {
 public:
  // What the builder has at "EI": the inline dictionary (abbreviated keys and names allowed),
  // the data bytes, the page's resource maps, the graphics state and the file. An image
  // without a usable W or H, or with a colour space that cannot be found, is left without image
  // (it draws and writes nothing) and says why in GetProblem.
  InlineImage(const PDFObjectDictionary& dictionary, std::span<const std::uint8_t> data, PageRepository& resources,
              const GraphicsStateParams& params, PDFFile* file);
  ~InlineImage() override;

  std::shared_ptr<Image> GetImage() const { return image_; }
  // Replaces the image (a crop or a new resolution); the bitmap drawn from the old one goes.
  void SetImage(std::shared_ptr<Image> image);
  // Why the element has no image; empty when it has one.
  const std::string& GetProblem() const { return problem_; }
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
  void SetResolutionFromMatrix();
  // A one-sample mask stretched over a rectangle is a rule: drawn as a filled rectangle with
  // whole-pixel edges. False when it is left to the general mask drawing.
  bool DrawRuleMask(const DrawContext& context, const Graphics::Bitmap& bitmap, const Graphics::Matrix& transform);
  // An upright mask on a bitmap is box-filtered onto whole device pixels (ScaledStencilMask).
  // False when it is left to the general mask drawing.
  bool DrawScaledMask(const DrawContext& context, const Graphics::Bitmap& bitmap, const Graphics::Matrix& transform);
  // What a mask paints: the fill of the glyph it is drawn in (ScaledStencilMask::GlyphFill), else
  // its own.
  std::shared_ptr<Graphics::Brush> MaskFill(const DrawContext& context) const;

  // The bitmap drawn, built on first draw; null when the image cannot be converted. Threads that
  // draw one glyph's procedure share the element, so the bitmap is taken under a lock.
  std::shared_ptr<Graphics::Bitmap> CachedBitmap();

  std::shared_ptr<Image> image_;
  std::mutex bitmapLock_;
  std::shared_ptr<Graphics::Bitmap> cachedBitmap_;
  std::string problem_;
  bool selected_ = false;
};

}  // namespace Core
