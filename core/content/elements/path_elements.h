/*
 * Stores each path operator's operands as a small float array and gives every leaf the same way to
 * copy, compare and index them. CPath_Leaf takes the concrete class as a template argument, which
 * lets Clone and IsEqual work on that class without an override in each leaf. The constructors
 * fill the array in operand order, and the drawing, writing and measuring code reads it by
 * position, so the order in a constructor must match all of them.
 */
#pragma once
// The leaf path elements, one per construction operator: m, l, re, c, v, y and h.
#include "core/content/elements/path_element.h"

namespace Core {

// Defines the common operations of a leaf of N coordinates.
template <class Derived, int N>
class CPath_Leaf : public CPath_Element {
 public:
  std::unique_ptr<CPath_Element> Clone() const override {
    // The cast is valid only while each leaf passes its own class as Derived.
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A different class gives false, even with the same numbers: a move to 1 2 is not equal to a
  // line to 1 2. The comparison has no tolerance, so a NaN coordinate makes an element unequal
  // even to itself.
  bool IsEqual(const CPath_Element& other) const override {
    const auto* same = dynamic_cast<const Derived*>(&other);
    if (!same) return false;
    for (int i = 0; i < N; ++i) {
      if (values_[i] != same->values_[i]) return false;
    }
    return true;
  }
  // The index is not checked and must lie from 0 to N - 1.
  float Get(int index) const { return values_[index]; }

 protected:
  // An array cannot have zero length, so a leaf without coordinates still holds one unused zero.
  float values_[N > 0 ? N : 1] = {};
};

// Holds the point at which a new figure starts.
class CPE_Move : public CPath_Leaf<CPE_Move, 2> {
 public:
  CPE_Move(float x, float y) { values_[0] = x, values_[1] = y; }
  float GetX() const { return values_[0]; }
  float GetY() const { return values_[1]; }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// Holds only the end point; the line starts at the cursor's current point.
class CPE_Line : public CPath_Leaf<CPE_Line, 2> {
 public:
  CPE_Line(float x, float y) { values_[0] = x, values_[1] = y; }
  float GetX() const { return values_[0]; }
  float GetY() const { return values_[1]; }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// Keeps origin and size as given, not corners, so Write puts out the same four operands.
class CPE_Rect : public CPath_Leaf<CPE_Rect, 4> {
 public:
  CPE_Rect(float x, float y, float width, float height) {
    values_[0] = x, values_[1] = y, values_[2] = width, values_[3] = height;
  }
  float GetX() const { return values_[0]; }
  float GetY() const { return values_[1]; }
  float GetWidth() const { return values_[2]; }
  float GetHeight() const { return values_[3]; }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  // All four corners, so that a rotated rectangle is measured whole.
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// Holds two control points and then the end point; the start comes from the cursor.
class CPE_C_Curve : public CPath_Leaf<CPE_C_Curve, 6> {
 public:
  CPE_C_Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    values_[0] = x1, values_[1] = y1, values_[2] = x2, values_[3] = y2, values_[4] = x3, values_[5] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// The curve whose first control point is the current point: x2 y2 x3 y3 v.
class CPE_V_Curve : public CPath_Leaf<CPE_V_Curve, 4> {
 public:
  // The parameters are numbered as in a full curve; the missing x1 y1 is taken from the cursor
  // when the geometry is built.
  CPE_V_Curve(float x2, float y2, float x3, float y3) {
    values_[0] = x2, values_[1] = y2, values_[2] = x3, values_[3] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// The curve whose second control point is its end point: x1 y1 x3 y3 y.
class CPE_Y_Curve : public CPath_Leaf<CPE_Y_Curve, 4> {
 public:
  // Here x2 y2 is the point left out, since it equals x3 y3.
  CPE_Y_Curve(float x1, float y1, float x3, float y3) {
    values_[0] = x1, values_[1] = y1, values_[2] = x3, values_[3] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

// Has no coordinates, so any two closers are equal and none adds points to a measurement.
class CPE_Closer : public CPath_Leaf<CPE_Closer, 0> {
 public:
  CPE_Closer() = default;
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>&) const override {}
};

}  // namespace Core
