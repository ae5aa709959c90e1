#pragma once
// The handles of a text-block transformer. Each works in the block's own frame (y up, the origin
// at the top-left) and tells the transformer what its drag implies: a percent (scale or width),
// the block's new rectangle and the preview outline in page space. The transformer reads the block
// and the margin; the anchors keep the press.

#include "main/tools/transform/anchor.h"

namespace Tools {

class TextBlockTransformer;

class TextBlockAnchor : public Anchor {
 public:
  TextBlockAnchor(int kind, TextBlockTransformer& owner) : Anchor(kind), owner_(owner) {}

  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  int Press(const Math::Point& point, const Math::Matrix& view, float angle) override;
  void Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle) override;

  // The position on the handles' outline.
  virtual void Place(const Math::Tetragon& outline) = 0;
  virtual float GetScalePercent() const { return 100; }
  // The block's new rectangle in its frame, the margin added left and right; empty in the base.
  virtual Math::Rectangle GetNewRect(float /*percent*/) { return {}; }
  // The frame the drag shows, in page space.
  virtual Math::Tetragon GetOffset() = 0;

 protected:
  TextBlockTransformer& Owner() const { return owner_; }
  const Math::Point& GetPressPoint() const { return press_; }
  // Into and out of the block's frame.
  Math::Point ToFrame(const Math::Point& page) const;
  Math::Point ToPage(const Math::Point& frame) const;
  // The block's rectangle in its frame, without the margin.
  Math::Rectangle BlockRect() const;
  // `rect` widened by the margin on the left and the right.
  Math::Rectangle Widened(Math::Rectangle rect) const;
  // A rectangle of the frame in page space.
  Math::Tetragon Mapped(const Math::Rectangle& rect) const;

 private:
  TextBlockTransformer& owner_;
  Math::Point press_;
};

// The band along the frame: moves the block.
class MoveTextBlockAnchor : public TextBlockAnchor {
 public:
  explicit MoveTextBlockAnchor(TextBlockTransformer& owner) : TextBlockAnchor(kMoveHandle, owner) {}
  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  void Drag(const Math::Point& point) override;
  void Paint(Graphics::RenderTarget&, std::uint32_t, const Math::Matrix&, float) override {}
  int GetCursor() const override { return kNoHit; }
  void Place(const Math::Tetragon&) override {}
  Math::Tetragon GetOffset() override;

 private:
  Math::Point offset_;
};

// The corners: scale proportionally, or turn the block from their outer zone.
class ScaleRotateTextBlockAnchor : public TextBlockAnchor {
 public:
  using TextBlockAnchor::TextBlockAnchor;
  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  int Press(const Math::Point& point, const Math::Matrix& view, float angle) override;
  void Drag(const Math::Point& point) override;
  void Release() override;
  bool IsRotating() const override { return rotating_; }
  void Place(const Math::Tetragon& outline) override;
  float GetScalePercent() const override;
  Math::Rectangle GetNewRect(float percent) override;
  Math::Tetragon GetOffset() override;
  // Degrees, while turning.
  float GetRotationDelta() const { return delta_; }

 private:
  bool rotating_ = false;
  float delta_ = 0;
};

// The left and right middles: the block's width, so that its text flows again.
class StretchTextBlockAnchor : public TextBlockAnchor {
 public:
  using TextBlockAnchor::TextBlockAnchor;
  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  void Drag(const Math::Point& point) override;
  int GetCursor() const override { return GetKind() == kRight ? kResizeEast : kResizeWest; }
  void Place(const Math::Tetragon& outline) override;
  float GetScalePercent() const override;
  Math::Rectangle GetNewRect(float percent) override;
  Math::Tetragon GetOffset() override { return Mapped(GetNewRect(GetScalePercent())); }
};

// The top and bottom middles: scale the block proportionally about its horizontal centre, the
// opposite edge kept.
class StretchVerticalTextBlockAnchor : public TextBlockAnchor {
 public:
  using TextBlockAnchor::TextBlockAnchor;
  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  void Drag(const Math::Point& point) override;
  int GetCursor() const override;
  void Place(const Math::Tetragon& outline) override;
  float GetScalePercent() const override;
  Math::Rectangle GetNewRect(float percent) override;
  Math::Tetragon GetOffset() override;
};

}  // namespace Tools
