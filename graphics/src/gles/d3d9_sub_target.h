#pragma once
// One drawing level of a hardware render target: the basic level of a paint over the surface's
// render texture, or an open transparency layer. It owns the drawing state, the saved states and
// the pending batch: consecutive fills with one state and one colour source are rasterised into
// one vertex buffer and drawn with one draw. A batch that fails to draw is dropped and drawing
// goes on.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <list>
#include <memory>
#include <vector>

#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_state.h"
#include "gles/d3d9_vertex_buffer.h"
#include "graphics/blend_mode.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/layer_parameters.h"
#include "graphics/matrix.h"
#include "graphics/point.h"
#include "graphics/rect.h"

namespace Graphics {

class Brush;
class D3D9Device;
class D3D9LayerSubTarget;
class Geometry;

class D3D9SubTarget {
 public:
  // A batch closes at this many strip primitives.
  static constexpr int kMaxBatchPrimitives = 0x4000;

  explicit D3D9SubTarget(std::shared_ptr<D3D9Device> device);
  virtual ~D3D9SubTarget();
  D3D9SubTarget(const D3D9SubTarget&) = delete;
  D3D9SubTarget& operator=(const D3D9SubTarget&) = delete;

  // A fresh default state and a resource-use level of the device.
  virtual void Begin();
  // Draws the pending batch, closes the resource-use level and drops the states.
  virtual void End();
  // Draws a finished layer into this level through this level's state.
  virtual void DrawLayer(D3D9LayerSubTarget& layer);

  void PushState();
  // Without a saved state nothing happens.
  void PopState();
  // Placement (offset, base matrix) x state transform.
  Matrix GetTransform() const;
  void SetTransform(const Matrix& transform);
  BlendMode::Enum GetBlendMode() const { return state_->blendMode; }
  void SetBlendMode(BlendMode::Enum mode) { state_->blendMode = mode; }
  void Clear(const Color& color);
  void SetOpacityMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
  void SetShapeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode);
  void FillGeometry(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Brush>& brush);
  // Draws the pending batch (a failure drops it) and renews the device's resource-use level.
  void DrawPending();
  // A layer over the pixels of the parameters' bounds under the current transform, or none when
  // they cover no pixel of this level. Raises Graphics::Exception when its textures cannot be made.
  std::shared_ptr<D3D9LayerSubTarget> CreateLayer(const LayerParameters& parameters);

  void SetColorTexture(std::shared_ptr<D3D9RenderTexture> texture) { colorTexture_ = std::move(texture); }
  const std::shared_ptr<D3D9RenderTexture>& GetColorTexture() const { return colorTexture_; }
  const Point<int>& GetOffset() const { return offset_; }

 protected:
  struct PendingBatch {
    BlendMode::Enum blendMode = BlendMode::Normal;
    std::shared_ptr<D3D9MaskSource> opacityMask;
    std::shared_ptr<D3D9MaskSource> shapeMask;
    std::shared_ptr<D3D9Clipping> clipping;
    std::shared_ptr<D3D9ColorSource> source;
    std::shared_ptr<D3D9MaskSource> extraMask;
    std::shared_ptr<D3D9MaskSource> clipMask;
    std::vector<Rect<float>> rects;
    Rect<float> united{0, 0, 0, 0};
  };

  virtual bool CanJoinBatch(const std::shared_ptr<D3D9ColorSource>& source, const Rect<float>& bounds) = 0;
  virtual void DrawBatch() = 0;
  // The vertex colour of a fill whose source has `color`.
  virtual Color GetFillColor(const Color& color) = 0;

  // Adds the fill to the pending batch, drawing and restarting the batch when it cannot join.
  void FillWithSource(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<D3D9ColorSource>& source,
                      const std::shared_ptr<D3D9MaskSource>& extraMask);
  // The common part of CanJoinBatch: room in the buffer, no extra mask, the same state.
  bool BatchAcceptsState() const;
  bool OverlapsBatch(const Rect<float>& bounds) const;
  // Sources that sample alike (colours left out), and sources that paint alike: a brush gives a
  // new source for every fill, so equal ones join a batch as one would.
  static bool SameSampling(const D3D9ColorSource& a, const D3D9ColorSource& b);
  static bool SameSource(const D3D9ColorSource& a, const D3D9ColorSource& b);
  // The batch's colour source, masks and blend mode into a draw, with `placement` from vertex
  // positions to target pixels. `coverage` (may be empty) is the batch's own shape mask.
  void ApplyBatch(D3D9DrawState& pass, const Matrix& placement, const D3D9MaskSource* coverage) const;
  // The batch's triangles as anti-aliased alpha in a new transparent w x h texture whose pixel
  // (0, 0) is pixel (left, top) of the colour texture.
  std::shared_ptr<D3D9RenderTexture> DrawCoverage(int left, int top, int w, int h);
  std::shared_ptr<D3D9RenderTexture> NewTexture(int w, int h, PixelFormat::Enum format) const;
  // Four white vertices over the integer rectangle, as one strip.
  std::shared_ptr<D3D9VertexBuffer> CreateQuad(int left, int top, int right, int bottom) const;
  // Base matrix x state transform.
  Matrix GetDrawingTransform() const;
  Rect<float> GetDrawableBounds() const;
  int GetPrimitiveCount() const;
  void SetPlacement(const Matrix& baseMatrix, const Point<int>& offset, const Rect<int>& bounds);

  std::shared_ptr<D3D9Device> device_;
  std::shared_ptr<D3D9ShaderCache> shaders_;
  std::shared_ptr<D3D9State> state_;
  std::list<std::shared_ptr<D3D9State>> saved_;
  std::shared_ptr<D3D9RenderTexture> colorTexture_;
  Matrix baseMatrix_;
  Point<int> offset_{0, 0};
  Rect<int> bounds_{-32768, -32768, 32767, 32767};
  PendingBatch batch_;
  std::shared_ptr<D3D9VertexBuffer> vertices_;

 private:
  void StartBatch(const std::shared_ptr<D3D9ColorSource>& source, const std::shared_ptr<D3D9MaskSource>& extraMask);
  std::shared_ptr<D3D9MaskSource> MaskOf(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
};

}  // namespace Graphics
