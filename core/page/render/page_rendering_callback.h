#pragma once
// What the page renderer tells the one who asked for a page: just before a worker draws it and
// just after (also when the drawing failed). Both run on the worker thread; an implementation
// guards its own state.
//
// A caller that only takes the page's pixels as they come (writing them out, or discarding them)
// asks for bands: the worker then draws the page a band of rows at a time and hands each band to
// BandDrawn before drawing the next one, so it holds about one band instead of the whole page's
// bitmap; the page keeps no rendering afterwards (Page::RenderQueuedInBands).

#include <cstddef>
#include <memory>

namespace Graphics {
class BitmapRenderTarget;
}

namespace Core {

class IPageRenderingCallback {
 public:
  virtual ~IPageRenderingCallback() = default;
  virtual void BeginRendering() = 0;
  virtual void EndRendering() = 0;
  // The pixel bytes of one band; 0 (the default) keeps the whole rendering as the page's.
  virtual std::size_t GetBandBytes() const { return 0; }
  // The pixel bytes of one band of a page whose content is stored in few bytes, so that one
  // worker draws it alone, walking its few elements again per band for little: at most
  // GetBandBytes, which it is by default (0 there too).
  virtual std::size_t GetLightPageBandBytes() const { return GetBandBytes(); }
  // Whether the bands may be drawn by several workers at once, reading the page's content parsed
  // once: BandDrawn is then told on the worker that drew the band, still one band at a time and in
  // order from the top. Only without annotations over the bands.
  virtual bool SharesBands() const { return false; }
  // Whether the page's annotations are drawn over each band (as Page::DrawPage draws them alone).
  virtual bool WantsAnnotationsOverBands() const { return false; }
  // Whether those annotations include the notes that carry their own appearance (DrawPage's
  // `notes`).
  virtual bool WantsNotesOverBands() const { return false; }
  // Rows [top, bottom) of the rendering are drawn, in the target's bitmap from its first row on
  // (its rows past `bottom - top` are transparent black); the target writes only those rows (more
  // may be drawn over them here). The bitmap is cleared and reused once this returns.
  virtual void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& /*target*/, int /*top*/, int /*bottom*/) {
  }
  // The drawing passed its work budget (DrawingWorkBudget) and stopped: the rendering shows what
  // was drawn before. Just before EndRendering.
  virtual void DrawingStopped() {}
};

}  // namespace Core
