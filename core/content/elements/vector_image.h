#pragma once
// One painted path of a content stream (element kind 7): the path's construction operators as a
// tree of path elements, the painting operator that ended it, and whether the path also became a
// clip. Drawing leaves the stored path as it is: a painting operator that closes the path closes
// only the geometry drawn.
#include <cstdint>
#include <memory>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/pe_subpath.h"

namespace Graphics {
class Geometry;
struct Matrix;
}  // namespace Graphics

namespace Core {

// The painting operators: n, S, s, f (and F), f*, B, B*, b, b*.
enum PaintKind : std::int32_t {
  EPK_None = 0,
  EPK_Stroke = 1,
  EPK_CloseStroke = 2,
  EPK_Fill = 3,
  EPK_FillEvenOdd = 4,
  EPK_FillStroke = 5,
  EPK_FillStrokeEvenOdd = 6,
  EPK_CloseFillStroke = 7,
  EPK_CloseFillStrokeEvenOdd = 8,
};

class VectorImage : public GraphicsObject {
 public:
  explicit VectorImage(const GraphicsStateParams& params) : GraphicsObject(params) {}
  ~VectorImage() override;
  VectorImage& operator=(const VectorImage&) = delete;

  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void AppendRectangle(float x, float y, float width, float height);
  void AppendRectangle(const Math::Rectangle& rect);
  void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  void CurveToV(float x2, float y2, float x3, float y3);
  void CurveToY(float x1, float y1, float x3, float y3);
  void ClosePath();
  void AddPathElement(std::unique_ptr<CPath_Element> element);
  void AddEllipse(const Math::Rectangle& rect);
  void AddEllipse(float x, float y, float width, float height);

  // Parameters, path, paint kind and clip flags; not selected, no element clip.
  std::unique_ptr<VectorImage> Clone() const;
  // Paint kinds, clip flags and paths; the graphics parameters are not compared.
  bool IsEqual(const VectorImage& other) const;
  void SetSelected(bool selected) { selected_ = selected; }
  // Maps every point of the path; the graphics parameters stay.
  void Transform(const Math::Matrix& matrix);
  // The path in the element's own space; `device` maps it to device pixels (rectangles snap unless
  // `snapRects` is false).
  std::shared_ptr<Graphics::Geometry> BuildGeometry(const Graphics::Matrix& device, bool snapRects = true) const;
  // What a click may hit, in page space; null for a path painted with "n".
  std::shared_ptr<Graphics::Geometry> BuildHitGeometry() const;

  bool HitTest(const Math::Point& point, PageElement** hit) override;
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  // The path's points under the element matrix, grown by half the line width mapped through it.
  Math::Rectangle GetBoundingRect() override;
  // The path's points under the element matrix, grown by as far as a stroke's joins and caps may
  // reach: a page drawn in bands skips the path in every band it does not touch.
  bool GetPaintBounds(Math::Rectangle& bounds) override;
  std::int32_t GetKind() const override { return EPEK_VectorImage; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  std::int32_t GetPaintKind() const { return paintKind_; }
  void SetPaintKind(std::int32_t kind) { paintKind_ = kind; }
  bool IsClip() const { return clip_; }
  bool IsClipEvenOdd() const { return clipEvenOdd_; }
  void SetClip(bool clip, bool evenOdd) {
    clip_ = clip;
    clipEvenOdd_ = evenOdd;
  }
  // Null until the first element is added.
  const CPE_Subpath* GetPath() const { return hasPath_ ? &path_ : nullptr; }
  // Gives back what the path holds beyond its elements, once it is complete.
  void ShrinkToFit() { path_.ShrinkToFit(); }

 protected:
  VectorImage(const VectorImage& other);
  void DrawInternal(const DrawContext& context, const bool& cancel) override;

 private:
  CPE_Subpath& Path();

  // Held in place, as every path of a page has one.
  CPE_Subpath path_;
  std::int32_t paintKind_ = EPK_None;
  bool hasPath_ = false;
  bool clip_ = false;
  bool clipEvenOdd_ = false;
  bool selected_ = false;
};

}  // namespace Core
