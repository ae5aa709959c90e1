#pragma once
// The on-page editing tool the view puts over one selected object so that the user can move,
// resize or rotate it with the mouse and the arrow keys. It owns the object's handles (anchors).
// Every point handed in is in the page space of the transformer's page; the view matrix maps that
// page to view pixels and serves only the pixel tolerances and the drawing. GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "main/tools/transform/anchor.h"

namespace Graphics {
class RenderTarget;
}

namespace Tools {

class Transformer {
 public:
  // Bit flags, so that the view can test groups of kinds with one mask.
  enum Kind : unsigned {
    kTextBlock = 0x1,
    kImage = 0x2,
    kClipping = 0x4,
    kMultiSelection = 0x8,
    kCrop = 0x10,
    kTextAnnotation = 0x20,
    kLinkAnnotation = 0x40,
    kStampAnnotation = 0x80,
    kInkAnnotation = 0x100,
    kShapeAnnotation = 0x200,
    kWidgetAnnotation = 0x400,
    kOtherAnnotation = 0x800,
    // The annotation transformers that the hidden-comments mode leaves alone.
    kAnnotationMask = 0x3E0
  };
  // Arrow keys as the view numbers them.
  enum Direction : int { kRightKey = 0, kDownKey = 1, kLeftKey = 2, kUpKey = 3 };

  explicit Transformer(int pageIndex) : pageIndex_(pageIndex) {}
  virtual ~Transformer() = default;
  Transformer(const Transformer&) = delete;
  Transformer& operator=(const Transformer&) = delete;

  virtual unsigned GetKind() const = 0;
  // A cursor id for the point, -1 when neither the object nor a handle lies under it.
  virtual int HitTest(const Math::Point& point) const = 0;
  virtual void BeginDrag(const Math::Point& point, bool pickAnchor);
  virtual void Drag(const Math::Point&) {}
  // `limits`: the rectangle the dropped object must not leave entirely.
  virtual void EndDrag(const Math::Point& point, const Math::Rectangle& limits);
  // One page unit in the key's direction on screen, committed like a drag.
  virtual void Nudge(int direction, const Math::Rectangle& limits);
  virtual void Paint(Graphics::RenderTarget& target) = 0;
  virtual Math::Point GetCenter() const = 0;
  virtual Math::Rectangle GetBound() const = 0;
  virtual int GetPageIndex() const { return pageIndex_; }
  virtual void SetActive(bool active) { active_ = active; }
  virtual bool IsRotating() const;
  virtual void RebuildAnchors() {}
  virtual std::uint32_t GetAnchorColor() const { return 0; }
  // Follows a change of the object made elsewhere (an undo, the properties pane); not while dragging.
  virtual void Refresh() {}

  void SetViewMatrix(const Math::Matrix& matrix) { viewMatrix_ = matrix; }
  const Math::Matrix& GetViewMatrix() const { return viewMatrix_; }
  // False for a view matrix that cannot be inverted: then nothing is hit and nothing dragged.
  bool HasUsableView() const;
  bool IsActive() const { return active_; }
  bool IsDragging() const { return dragging_; }
  int HitTestAnchors(const Math::Point& point, float angle) const;
  int PressAnchor(const Math::Point& point, float angle);
  void ReleaseAnchor();
  // The view's rotation of the page: 0, 90, 180 or 270.
  int GetPageRotation() const;
  void UpdateAnchorOffsets(const Math::Tetragon& outline);
  void PaintAnchors(Graphics::RenderTarget& target, float angle, const Math::Tetragon& outline);
  const std::vector<std::shared_ptr<Anchor>>& GetAnchors() const { return anchors_; }
  Anchor* GetActiveAnchor() const;

 protected:
  void SetDragging(bool dragging) { dragging_ = dragging; }
  const Math::Point& GetDragStart() const { return dragStart_; }
  void AddAnchor(std::shared_ptr<Anchor> anchor) { anchors_.push_back(std::move(anchor)); }
  void ClearAnchors() {
    anchors_.clear();
    activeAnchor_ = -1;
  }

 private:
  bool dragging_ = false;
  Math::Matrix viewMatrix_;
  int pageIndex_;
  bool active_ = false;
  Math::Point dragStart_;
  int activeAnchor_ = -1;
  std::vector<std::shared_ptr<Anchor>> anchors_;
};

// The unit square (0,0), (0,1), (1,1), (1,0) mapped by `matrix`.
Math::Tetragon MapUnitSquare(const Math::Matrix& matrix);

}  // namespace Tools
