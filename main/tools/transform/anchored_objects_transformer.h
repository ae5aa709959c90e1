#pragma once
// A matrix transformer with the eight resize handles and the frame: it edits its own working copy
// of the object's matrix, and the subclasses commit that copy to the document as one undo step.

#include <cstdint>
#include <vector>

#include "main/tools/transform/matrix_transformer.h"

namespace Core {
class Document;
}

namespace Tools {

class AnchoredObjectsTransformer : public MatrixTransformer {
 public:
  // `owner` (may be null) is where the subclasses record their undo steps.
  AnchoredObjectsTransformer(Core::Document* owner, int pageIndex, const Math::Matrix& matrix);

  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  void RebuildAnchors() override;
  std::uint32_t GetAnchorColor() const override { return 0xFFFF0000u; }

  const Math::Matrix& GetObjectMatrix() const { return object_; }
  // The object's rotation in degrees.
  float GetAngle() const;
  // The outline through the object matrix, grown to at least 7 pixels each way in its own frame.
  Math::Tetragon GetFrameTetragon() const;

 protected:
  Core::Document* GetOwner() const { return owner_; }
  Math::Matrix& ObjectMatrix() { return object_; }
  void SetObjectMatrix(const Math::Matrix& matrix) { object_ = matrix; }
  void SetFrameColor(std::uint32_t rgb) { frameColor_ = rgb; }
  // The eight handles of `AnchorType` in the order 0, 4, 2, 6, 1, 5, 3, 7, then placed.
  template <typename AnchorType>
  void CreateAnchors(const std::vector<int>& kinds = {0, 4, 2, 6, 1, 5, 3, 7}) {
    ClearAnchors();
    for (int kind : kinds) AddAnchor(std::make_shared<AnchorType>(kind, &object_));
    RebuildAnchors();
  }
  void PaintFrame(Graphics::RenderTarget& target, const Math::Matrix& matrix);
  // The handles first, then the object: 1 (move) inside the unit square under `matrix`.
  int HitHandlesOrUnitSquare(const Math::Point& point, const Math::Matrix& matrix) const;

 private:
  Core::Document* owner_;
  Math::Matrix object_;
  std::uint32_t frameColor_ = 0;
};

}  // namespace Tools
