#pragma once
// Draws one glyph of a font without a program into the shapes a cairo user font keeps: each
// fill becomes its geometry in the glyph's own space, through the clips then in force, and a fill
// through an image's alpha (an image mask) keeps that image as its mask. Colours are not kept,
// since the glyph is shown in the text's fill. A drawing that is more than shapes (an image in
// colour, an opacity mask or another kind of shape mask, a layer, a clear, a clip that is not an
// intersection) marks the glyph as not kept.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cairo_print/gdi_drawn_glyphs.h"
#include "graphics/render_target_base.h"

namespace Graphics {

class GlyphDrawings;

class GdiGlyphRecorder : public RenderTargetBase {
 public:
  GdiGlyphRecorder();
  // What was drawn so far; the recorder is left empty.
  GdiDrawnGlyph TakeGlyph() { return std::move(glyph_); }

  PixelFormat::Enum GetPixelFormat() override { return PixelFormat::RGB32; }
  // Glyph space has no edge; the size only bounds what a caller works out in pixels.
  Size<int> GetSize() override;
  float GetDpiX() override { return 72.0f; }
  float GetDpiY() override { return 72.0f; }
  Matrix GetTransform() override { return states_.back().transform; }
  void SetTransform(const Matrix& transform) override { states_.back().transform = transform; }
  BlendMode::Enum GetBlendMode() override { return states_.back().blendMode; }
  void SetBlendMode(BlendMode::Enum mode) override { states_.back().blendMode = mode; }
  InterpolationMode::Enum GetInterpolationMode() override { return states_.back().interpolationMode; }
  void SetInterpolationMode(InterpolationMode::Enum mode) override { states_.back().interpolationMode = mode; }
  void BeginPaint() override {}
  bool EndPaint() override { return true; }
  void Flush() override {}
  void PushState() override;
  void PopState() override;
  void BeginLayer(const LayerParameters& parameters) override;
  void EndLayer() override;
  void Clear(const Color& color) override;
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) override;
  void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) override;

 private:
  struct State {
    Matrix transform;
    BlendMode::Enum blendMode = BlendMode::Normal;
    InterpolationMode::Enum interpolationMode = InterpolationMode::NearestNeighbor;
    std::vector<GdiGlyphShape::Clip> clips;
    CairoPattern shapeMask;  // in glyph space
    bool masked = false;  // a mask is set that is no image's alpha
  };

  GdiDrawnGlyph glyph_;
  std::vector<State> states_;
  std::vector<std::size_t> layers_;  // the state count at each BeginLayer
};

// The glyph's shapes, drawn by `drawings` once.
GdiDrawnGlyph RecordGlyph(std::uint32_t index, GlyphDrawings& drawings);

}  // namespace Graphics
