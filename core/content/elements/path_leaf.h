#pragma once
// The common base of the leaf path elements: a fixed number of coordinates, compared and cloned
// by value.
#include "core/content/elements/path_element.h"

namespace Core {

// Defines the common operations of a leaf of N coordinates.
template <class Derived, int N>
class CPath_Leaf : public CPath_Element {
 public:
  std::unique_ptr<CPath_Element> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool IsEqual(const CPath_Element& other) const override {
    const auto* same = dynamic_cast<const Derived*>(&other);
    if (!same) return false;
    for (int i = 0; i < N; ++i) {
      if (values_[i] != same->values_[i]) return false;
    }
    return true;
  }
  float Get(int index) const { return values_[index]; }

 protected:
  float values_[N > 0 ? N : 1] = {};
};

inline Graphics::Point<float> PathPoint(float x, float y) { return Graphics::Point<float>(x, y); }

// A segment needs an open figure; a path that continues after a close starts one where the
// close left the current point.
void EnsureOpenFigure(Graphics::GeometrySink& sink, PathCursor& cursor);

}  // namespace Core
