#pragma once
// A guide: a straight line across the view that the user pulls out of a ruler. Horizontal
// guides (orientation 0) come from the top ruler and lie at a height; vertical ones (1) come from
// the left ruler. The position is measured from the perpendicular ruler's origin in view pixels
// at 100 % zoom, so a guide keeps its place on the page when the view scrolls or zooms.

#include <cstdint>

namespace Graphics {
class RenderTarget;
struct Matrix;
}  // namespace Graphics

namespace Core {

class Guide {
 public:
  enum Orientation : int { kHorizontal = 0, kVertical = 1 };
  static constexpr std::uint32_t kColor = 0xFF4D82B8;

  explicit Guide(int orientation) : orientation_(orientation) {}
  // A copy keeps orientation, position and length; it is neither placed nor changed.
  Guide(const Guide& other) : orientation_(other.orientation_), position_(other.position_), length_(other.length_) {}
  Guide& operator=(const Guide& other) {
    placed_ = changed_ = false;
    orientation_ = other.orientation_;
    position_ = other.position_;
    length_ = other.length_;
    return *this;
  }

  // Dropped outside the ruler strip; the first placing marks the guide changed.
  void Place() {
    if (!placed_) changed_ = true;
    placed_ = true;
  }
  void SetLength(std::uint32_t length) {
    if (length != length_) changed_ = true;
    length_ = length;
  }
  // Moves the guide without marking it changed.
  void SetPosition(float position) { position_ = position; }

  // One hairline along the guide, under `matrix`: dashed while the guide is still being pulled
  // out, solid once placed. Clears changed; the target's transform is kept.
  void Draw(Graphics::RenderTarget& target, const Graphics::Matrix& matrix);

  bool IsPlaced() const { return placed_; }
  bool IsChanged() const { return changed_; }
  int GetOrientation() const { return orientation_; }
  float GetPosition() const { return position_; }
  std::uint32_t GetLength() const { return length_; }

 private:
  bool placed_ = false;
  bool changed_ = false;
  int orientation_;
  float position_ = 0.0f;
  std::uint32_t length_ = 0;
};

}  // namespace Core
