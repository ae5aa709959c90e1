#pragma once
// Tiling pattern (PatternType 1): a cell of content (its own content stream with its own
// resources, parsed into page elements at load) repeated every XStep and YStep over the plane.
//
// A brush renders one tile, exactly XStep x YStep of pattern space, at device resolution: the
// cell's content is placed at the tile's origin (the BBox corner), clipped to the BBox, and the
// neighbouring cells' content that reaches into the tile is drawn too, so a BBox larger than the
// step overlaps as it should and a step larger than the BBox leaves its gap transparent. The
// repeating bitmap brush maps the tile back onto the device. A tile that would be larger than
// kMaxTilePixels on the device, or a step above 1024 units, renders the visible area instead,
// one cell per step, and the brush covers exactly that area. Along a step shorter than a device
// pixel the tile is one pixel: the average colour and coverage of the cell along that direction.
//
// Uncoloured patterns (PaintType 2) set the tile as the render target's shape mask and paint
// the colour they are given. A pattern that ends up drawing itself raises an error.
//
// Threads: brushes may be asked for on several render workers at once; drawing the cell closes
// its paths in the element model, so the cell is drawn under the pattern's own lock.
#include <memory>
#include <mutex>

#include "common/math/rectangle.h"
#include "core/content/patterns/pattern.h"
#include "core/content/shadings/brush_cache.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class PageElementSequence;
class PageRepository;

class PatternTiling : public Pattern {
 public:
  static constexpr float kLargeStep = 1024.0f;
  static constexpr double kMaxTilePixels = 4.0 * 1024 * 1024;
  // Along a step shorter than a device pixel the cell is drawn over this many samples and
  // averaged into the one pixel of the tile.
  static constexpr int kSubPixelSamples = 16;
  // Patterns drawn inside pattern cells, at most.
  static constexpr int kMaxNesting = 8;
  // Cells drawn for one large-pattern brush, at most.
  static constexpr int kMaxCells = 20000;

  PatternTiling();
  ~PatternTiling() override;

  std::int32_t GetPatternType() const override { return 1; }
  std::int32_t GetPaintType() const override { return paintType_; }
  std::shared_ptr<Graphics::Brush> CreateBrush(const DrawContext& context, std::uint32_t argb) override;

  std::int32_t GetTilingType() const { return tilingType_; }
  const Math::Rectangle& GetBBox() const { return bbox_; }
  // The magnitudes of XStep and YStep.
  float GetXStep() const { return xStep_; }
  float GetYStep() const { return yStep_; }
  const PageElementSequence* GetContent() const { return content_.get(); }
  const BrushCache& GetBrushCache() const { return brushes_; }

  // Draws the content once per cell over the visible rectangle (pattern space) onto the target,
  // whose transform maps pattern space to its pixels.
  void DrawTiles(const std::shared_ptr<Graphics::RenderTarget>& target, const DrawContext& context,
                 const Math::Rectangle& visible);

 protected:
  // Raises "Error while loading pattern" for a missing, zero or infinite XStep or YStep, a BBox
  // without area, or Resources that name the pattern itself among their patterns.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // Drops the content and its resources.
  void DoUnload() override;

 private:
  bool UsesItself(const PDFObject* resources, IObjectSource* file) const;
  // The cell's content at offset (dx, dy), clipped to the BBox moved there.
  void DrawCell(const std::shared_ptr<Graphics::RenderTarget>& target, const DrawContext& context, float dx, float dy);
  std::shared_ptr<Graphics::Brush> MakeTileBrush(const DrawContext& context, const Math::Matrix& toDevice);
  std::shared_ptr<Graphics::Brush> MakeAreaBrush(const DrawContext& context, const Math::Matrix& toDevice,
                                                 const Math::Rectangle& device);

  std::int32_t paintType_ = 1;
  std::int32_t tilingType_ = 1;
  Math::Rectangle bbox_;
  float xStep_ = 0;
  float yStep_ = 0;
  std::unique_ptr<PageRepository> resources_;
  std::unique_ptr<PageElementSequence> content_;
  BrushCache brushes_;
  std::mutex drawLock_;
};

}  // namespace Core
