#pragma once
// Squares and circles (subtypes Square and Circle): a rectangle or an ellipse inscribed in the
// frame, stroked in the annotation colour and filled with the interior colour when there is one.
// RD is kept as read and written back; it does not change the appearance.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/annots/shapes/shape_annotation.h"

namespace Core {

class SquareAnnotation : public ShapeAnnotation {
 public:
  // All members empty: for loading. `kind` kSquare or kCircle, as the subtype names it.
  explicit SquareAnnotation(Repository* repository, std::int32_t kind = kSquare);
  static std::shared_ptr<SquareAnnotation> CreateEmptySquare(Repository* repository);
  // CreateSquare made a circle (kind 11) from the start.
  static std::shared_ptr<SquareAnnotation> CreateCircle(Repository* repository);
  // For the square tool: default border effect and style, the shape colour, subject "Rectangle".
  static std::shared_ptr<SquareAnnotation> CreateSquare(Repository* repository);
  // The circle tool's square becomes a circle, subject "Oval". GetKind keeps the kind the square
  // was made with; IsCircle tells.
  void MakeCircle();
  bool IsCircle() const { return circle_; }
  static Math::Rectangle GetDefaultShapeBox() { return Math::Rectangle(0.0f, 100.0f, 100.0f, 0.0f); }

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  std::wstring GetDisplayName() const override;

  void SetInteriorColor(std::shared_ptr<Color> color);
  const std::optional<Math::Rectangle>& GetRectDifferences() const { return differences_; }

  // k of the four Bezier quarters of an ellipse.
  static constexpr float kCircleK = 0.5522847771644592f;
  // The ellipse inscribed in `box` as four curves from its top, clockwise, closed.
  static void AddEllipse(VectorImage& path, const Math::Rectangle& box);

 protected:
  bool BuildPath(VectorImage& path, const Math::Matrix& unrotated) override;
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "BS", "IC", "BE", "RD"}; }

 private:
  static std::shared_ptr<SquareAnnotation> MakeForTool(std::shared_ptr<SquareAnnotation> square);

  std::optional<Math::Rectangle> differences_;
  bool circle_ = false;
};

}  // namespace Core
