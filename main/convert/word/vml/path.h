#pragma once
// The commands of a vector drawing's outline: each holds its own points, is mapped into page
// space once (by the element matrix, then the page transform) and writes itself into a VML path.
// A rectangle keeps its four corners only after it was mapped, so it is written after that.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Converter::WordConverter {

class VmlPathBuilder;

class Path {
 public:
  enum Type { kBegin = 0, kClose = 1, kLine = 2, kRect = 3, kCCurve = 4, kVCurve = 5, kYCurve = 6 };

  Path() = default;
  Path(const Path&) = default;
  Path& operator=(const Path&) = default;
  virtual ~Path() = default;

  // Appends the command, then marks the builder not empty.
  virtual void Write(VmlPathBuilder& builder) const = 0;
  virtual void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) = 0;
  virtual int GetType() const = 0;
  // How many points the command holds: what makes a drawing too large for readers.
  virtual int GetPointCount() const = 0;
};

class PathBegin : public Path {
 public:
  explicit PathBegin(const Math::Point& p) : p_(p) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kBegin; }
  int GetPointCount() const override { return 1; }
  const Math::Point& GetPoint() const { return p_; }

 private:
  Math::Point p_;
};

class PathClose : public Path {
 public:
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix&, const Math::Matrix&) override {}
  int GetType() const override { return kClose; }
  int GetPointCount() const override { return 0; }
};

class PathLine : public Path {
 public:
  PathLine(const Math::Point& from, const Math::Point& to) : from_(from), to_(to) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kLine; }
  int GetPointCount() const override { return 2; }
  const Math::Point& GetFrom() const { return from_; }
  const Math::Point& GetTo() const { return to_; }

 private:
  Math::Point from_;
  Math::Point to_;
};

class PathRect : public Path {
 public:
  PathRect(float x, float y, float width, float height) : rect_(x, y, x + width, y + height) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kRect; }
  int GetPointCount() const override { return 4; }
  const Math::Rectangle& GetRect() const { return rect_; }

 private:
  Math::Rectangle rect_;
  Math::Tetragon corners_;
  bool mapped_ = false;
};

class PathCCurve : public Path {
 public:
  PathCCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& c2, const Math::Point& to)
      : from_(from), c1_(c1), c2_(c2), to_(to) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kCCurve; }
  int GetPointCount() const override { return 4; }

 private:
  Math::Point from_;
  Math::Point c1_;
  Math::Point c2_;
  Math::Point to_;
};

// The first control point is the current point.
class PathVCurve : public Path {
 public:
  PathVCurve(const Math::Point& from, const Math::Point& c2, const Math::Point& to) : from_(from), c2_(c2), to_(to) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kVCurve; }
  int GetPointCount() const override { return 3; }

 private:
  Math::Point from_;
  Math::Point c2_;
  Math::Point to_;
};

// The second control point is the end point.
class PathYCurve : public Path {
 public:
  PathYCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& to) : from_(from), c1_(c1), to_(to) {}
  void Write(VmlPathBuilder& builder) const override;
  void Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) override;
  int GetType() const override { return kYCurve; }
  int GetPointCount() const override { return 3; }

 private:
  Math::Point from_;
  Math::Point c1_;
  Math::Point to_;
};

}  // namespace Converter::WordConverter
