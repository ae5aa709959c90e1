#pragma once
// A path made a clip with W or W*: a copy of the painted path's image, without a clipping of its
// own, whose flags give the fill rule.
#include <memory>

#include "core/content/elements/clip_object.h"

namespace Core {

class VectorImage;

class CVector_Clip_Object : public CClip_Object {
 public:
  explicit CVector_Clip_Object(std::shared_ptr<VectorImage> image);
  ~CVector_Clip_Object() override;

  // The image's bounds.
  Math::Rectangle GetBoundingBox() override;
  void Apply(const DrawContext& context, const bool& cancel) override;
  // Fills the clip area with a translucent red.
  void Draw(const DrawContext& context, const bool& cancel) override;
  // The path under its matrix, then "W n" (or "W* n"), leaving the matrix as it was. A matrix
  // without an inverse has its path written already transformed instead.
  void Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) override;

  const std::shared_ptr<VectorImage>& GetImage() const { return image_; }

 private:
  std::shared_ptr<VectorImage> image_;
};

}  // namespace Core
