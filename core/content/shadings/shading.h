#pragma once
// Base of the shading resources (ShadingType 1 to 7): the entries every shading has (ColorSpace,
// Background, BBox, AntiAlias), the area it covers, and the "sh" drawing that fills that area
// with the kind's brush. A kind turns its description into a brush of the imaging library;
// brushes are kept per device transform (BrushCache), so many fills with one shading at one
// zoom build one brush.
//
// Threads. A loaded shading is shared by the pages that use it; CreateBrush may run on several
// render workers at once: the kinds only read their loaded fields and build new objects, and
// the cache has its own lock. Loading and releasing run under the document repository's lock.
#include <cstdint>
#include <memory>

#include "common/math/rectangle.h"
#include "core/content/resources/resource.h"
#include "core/content/shadings/brush_cache.h"
#include "core/document/document/resource_repository.h"

namespace Graphics {
class Brush;
}

namespace Core {

class Color;
class ColorSpace;
class DrawContext;
class IObjectSource;

class Shading : public Resource {
 public:
  ~Shading() override;

  // The empty shading of a ShadingType, not loaded; null for another number.
  static std::shared_ptr<Shading> Create(std::int32_t shadingType);
  // Makes and loads the shading of a dictionary (types 1 to 3) or stream (types 4 to 7); for the
  // document's repository. No shading for another object, an unknown type, or one that fails to
  // load.
  static ResourceFactory Factory();

  // 1 function-based, 2 axial, 3 radial, 4 free-form mesh, 5 lattice mesh, 6 Coons patches,
  // 7 tensor patches.
  virtual std::int32_t GetShadingType() const = 0;
  // The area covered in the shading's own space: the BBox, else the empty rectangle.
  virtual Math::Rectangle GetBounds() const;
  Math::Rectangle GetBBox() const { return GetBounds(); }

  // The brush that paints the shading on the context's render target under its current
  // transform. `smoothness` is the graphics state's smoothness tolerance; no kind uses it.
  std::shared_ptr<Graphics::Brush> CreateBrush(const DrawContext& context, float smoothness);
  // The "sh" painting: fills the BBox, or without one the context's clip rectangle (the whole
  // render target when the clip is empty), with the brush at `opacity` (the fill alpha). Nothing
  // once `cancel` is set.
  void Draw(const DrawContext& context, float smoothness, const bool& cancel, float opacity = 1.0f);

  const std::shared_ptr<ColorSpace>& GetColorSpace() const { return colorSpace_; }
  const std::shared_ptr<Color>& GetBackground() const { return background_; }
  bool HasBBox() const { return hasBBox_; }
  bool IsAntiAlias() const { return antiAlias_; }
  const BrushCache& GetBrushCache() const { return brushes_; }

 protected:
  Shading();

  // The common entries; every kind runs it first. The object is resolved.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The reference the shading came from: a shading is never rewritten.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  // Forgets the brushes; kinds drop their own data and call it.
  void DoUnload() override;

  // The kind's brush for the context's current transform.
  virtual std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) = 0;

  static IObjectSource* FileOf(Repository* repository);

  Math::Rectangle bbox_;

 private:
  std::shared_ptr<ColorSpace> colorSpace_;
  std::shared_ptr<Color> background_;
  bool hasBBox_ = false;
  bool antiAlias_ = false;
  BrushCache brushes_;
};

}  // namespace Core
