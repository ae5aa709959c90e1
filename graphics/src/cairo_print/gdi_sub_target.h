#pragma once
// One paint pass of the print back end: the cairo context of the pass, the device area and the
// stack of drawing states (the newest at the back, the initial one never popped). A layer is a
// cairo group, composited at EndLayer over its bound through the state current at BeginLayer: its
// blend mode, clip and masks. Drawing inside a layer starts a state of its own (normal blend mode,
// no masks), and the states left at EndLayer end with it. A non-isolated layer starts with a copy
// of its backdrop and its picture then takes the backdrop's place in proportion to its opacity and
// masks, which is what compositing the group without its backdrop would give. Until something
// inside it blends under a mode other than normal, a non-isolated group gives what an isolated
// one gives: it is drawn as one and takes its backdrop only when that first happens, so the
// backdrops of a page's many translucent groups never hold one another. The backdrop of the
// page itself is read from an image target, or from a recording of what the page holds when the
// target cannot be read (PDF, PostScript). Cairo walks nested groups recursively when it writes a
// page, so a picture closed deeper than a few groups is rasterised at the device's resolution:
// the groups cairo is handed never nest deeper than that, whatever the page nests.

#include <deque>
#include <memory>
#include <vector>

#include "cairo_print/gdi_drawing_state.h"
#include "cairo_print/gdi_font_faces.h"
#include "cairo_print/gdi_pipe_line.h"
#include "cairo_print/gdi_surface.h"
#include "cairo_print/gdi_surface_cache.h"
#include "graphics/color.h"
#include "graphics/glyph_run.h"
#include "graphics/layer_parameters.h"

namespace Graphics {

class GdiSubTarget {
 public:
  GdiSubTarget(const Size<int>& size, CairoContext context);
  ~GdiSubTarget();
  GdiSubTarget(const GdiSubTarget&) = delete;
  GdiSubTarget& operator=(const GdiSubTarget&) = delete;

  Size<int> GetSize() const { return Size<int>(area_.right, area_.bottom); }
  GdiDrawingState& Newest() { return states_.back(); }
  // The copy shares the masks and starts a clip record of its own over the same geometry, so a
  // clip change in the new state does not reach the old one.
  void PushState();
  // Ignored when only the initial state is left.
  void PopState();
  void BeginLayer(const LayerParameters& parameters);
  // Ignored without an open layer.
  void EndLayer();
  // The whole surface (or open layer), whatever the clip.
  void Clear(const Color& color);
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type);
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type);
  void ClipGeometry(const std::shared_ptr<Geometry>& geometry, CombineMode::Enum mode);
  void FillGeometry(std::shared_ptr<Geometry> geometry, const std::shared_ptr<Brush>& brush);
  // The glyphs in their font; under a soft mask, in a knockout group or without a font face, the
  // run's outline.
  void FillGlyphRun(const GlyphRun& run, const std::shared_ptr<Brush>& brush);
  // See GlyphRunTarget::CanShowDrawnGlyph.
  bool CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index);
  // Where the fonts of glyph runs come from; none: runs are filled as outlines.
  void SetFontFaces(GdiFontFaces* faces) { fontFaces_ = faces; }
  // Composites every layer still open, so that nothing drawn is lost at the end of a pass.
  void CloseLayers();

 private:
  struct OpenLayer {
    std::shared_ptr<Geometry> bound;  // user space
    Matrix transform;  // the transform at BeginLayer
    float opacity = 1.0f;
    bool knockout = false;
    std::size_t depth = 0;  // the size of the state stack at BeginLayer
    // A non-isolated layer composited as it is (opaque, normal blend mode, no mask) is drawn
    // straight onto its backdrop inside its bound: that is what compositing it would give.
    bool grouped = true;
    bool interpolated = false;  // started with its backdrop: see GdiPipeLine::interpolate
    // Non-isolated, drawn as isolated so far: everything in it was composited under normal.
    bool awaitsBackdrop = false;
    CairoPattern backdrop;  // what it started with; empty when transparent
  };

  // The picture of a layer closed at `depth` groups, rasterised over its device bounds when cairo
  // would otherwise hold too many groups inside one another.
  CairoPattern Bounded(CairoPattern picture, const OpenLayer& layer, int depth) const;
  // Gives the innermost group, and the groups awaiting their backdrops that it needs, their
  // backdrops: before drawing under a mode other than normal, or before a knockout group begins.
  void TakeBackdrops();
  // Runs the pipeline on the target, and on the page's recording while no group is open.
  void Draw(const GdiPipeLine& pipeline);
  // What the innermost group (or the page) holds now, for a layer to start with.
  CairoPattern Backdrop();

  // Fills inside a knockout layer replace what the layer holds under their shape.
  bool InKnockoutLayer() const { return !layers_.empty() && layers_.back().knockout; }

  Rect<int> area_;
  bool hasArea_;
  CairoContext context_;
  std::deque<GdiDrawingState> states_;
  std::vector<OpenLayer> layers_;
  int groups_ = 0;  // cairo groups open
  // Every drawing of the page while no group is open, when the target cannot be read back.
  CairoContext recording_;
  GdiSurfaceCache surfaces_;
  GdiFontFaces* fontFaces_ = nullptr;
};

}  // namespace Graphics
