/*
 * Calls land in one ordered text log, and those with arguments worth checking also append them to
 * a typed list, so the log gives the order and the lists give the details. Setters for the
 * transform and the modes store the value and log the call, while getters answer from the stored
 * value and leave no trace. A test keeps its own pointer to the recorder, drives the front end
 * built over it, then reads the public lists.
 */
#pragma once
// A render-target back end for the tests: it keeps the transform and modes like a real back end
// and writes down every other call, with what it was given, so the tests can check what the front
// end sends.

#include <memory>
#include <string>
#include <vector>

#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/render_target_base.h"

namespace GraphicsTest {

// Geometry and brush are shared with the caller, so later changes to those objects show here; the
// transform and blend mode are copies.
struct FillCall {
  std::shared_ptr<Graphics::Geometry> geometry;
  std::shared_ptr<Graphics::Brush> brush;
  Graphics::Matrix transform;  // the back end's transform at the time of the call
  Graphics::BlendMode::Enum blendMode;
};

struct ClipCall {
  std::shared_ptr<Graphics::Geometry> geometry;
  Graphics::CombineMode::Enum mode;
};

class RecordingTarget : public Graphics::RenderTargetBase {
 public:
  explicit RecordingTarget(Graphics::Size<int> size = Graphics::Size<int>(200, 100)) : size_(size) {}

  Graphics::PixelFormat::Enum GetPixelFormat() override { return Graphics::PixelFormat::PARGB32; }
  Graphics::Size<int> GetSize() override { return size_; }
  float GetDpiX() override { return 96.0f; }
  // Differs from the horizontal value, so code that mixes up the axes gives a different result.
  float GetDpiY() override { return 72.0f; }
  Graphics::Matrix GetTransform() override { return transform; }
  void SetTransform(const Graphics::Matrix& m) override {
    transform = m;
    calls.push_back("SetTransform");
  }
  Graphics::BlendMode::Enum GetBlendMode() override { return blendMode; }
  void SetBlendMode(Graphics::BlendMode::Enum mode) override {
    blendMode = mode;
    // The mode is logged as its enumerator's number, so expected strings change if the enumerators
    // are renumbered.
    calls.push_back("SetBlendMode " + std::to_string(mode));
  }
  Graphics::InterpolationMode::Enum GetInterpolationMode() override { return interpolationMode; }
  void SetInterpolationMode(Graphics::InterpolationMode::Enum mode) override {
    interpolationMode = mode;
    calls.push_back("SetInterpolationMode " + std::to_string(mode));
  }
  void BeginPaint() override { calls.push_back("BeginPaint"); }
  bool EndPaint() override {
    calls.push_back("EndPaint");
    return endPaintResult;
  }
  void Flush() override { calls.push_back("Flush"); }
  void PushState() override { calls.push_back("PushState"); }
  // Only logged: the transform and modes keep their current values across a push and pop.
  void PopState() override { calls.push_back("PopState"); }
  void BeginLayer(const Graphics::LayerParameters& parameters) override {
    layers.push_back(parameters);
    calls.push_back("BeginLayer");
  }
  void EndLayer() override { calls.push_back("EndLayer"); }
  void Clear(const Graphics::Color& color) override {
    clears.push_back(color);
    calls.push_back("Clear");
  }
  void SetOpacityMask(std::shared_ptr<Graphics::Brush> brush, Graphics::SoftMaskType::Enum type) override {
    masks.push_back(brush);
    calls.push_back("SetOpacityMask " + std::to_string(type));
  }
  void SetShapeMask(std::shared_ptr<Graphics::Brush> brush, Graphics::SoftMaskType::Enum type) override {
    // Shares one list with the opacity masks, in call order; an opacity mask followed by a shape
    // mask gives two entries, told apart only by the log.
    masks.push_back(brush);
    calls.push_back("SetShapeMask " + std::to_string(type));
  }
  void ClipGeometry(std::shared_ptr<Graphics::Geometry> geometry, Graphics::CombineMode::Enum mode) override {
    clips.push_back({geometry, mode});
    calls.push_back("ClipGeometry " + std::to_string(mode));
  }
  void FillGeometry(std::shared_ptr<Graphics::Geometry> geometry, std::shared_ptr<Graphics::Brush> brush) override {
    // Captures the state now, so a later SetTransform leaves earlier entries unchanged.
    fills.push_back({geometry, brush, transform, blendMode});
    calls.push_back("FillGeometry");
  }

  Graphics::Matrix transform;
  Graphics::BlendMode::Enum blendMode = Graphics::BlendMode::Normal;
  Graphics::InterpolationMode::Enum interpolationMode = Graphics::InterpolationMode::NearestNeighbor;
  // Set to false to make EndPaint report failure; the call is logged either way.
  bool endPaintResult = true;

  // The nth "FillGeometry" here belongs to the nth entry of fills; clips, clears and layers pair
  // up likewise.
  std::vector<std::string> calls;
  std::vector<FillCall> fills;
  std::vector<ClipCall> clips;
  std::vector<Graphics::Color> clears;
  std::vector<Graphics::LayerParameters> layers;
  std::vector<std::shared_ptr<Graphics::Brush>> masks;

 private:
  Graphics::Size<int> size_;
};

// The front end over a recording back end (the front's constructor is for derived targets).
class TestRenderTarget : public Graphics::RenderTarget {
 public:
  explicit TestRenderTarget(std::shared_ptr<RecordingTarget> backEnd) : Graphics::RenderTarget(backEnd) {}
};

}  // namespace GraphicsTest
