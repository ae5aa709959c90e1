#pragma once
// The line (subtype Line): a straight line between two points in page space with an ending at
// each end; an end whose ending is OpenArrow gets two arms of the leader length at ±15 degrees,
// every other ending draws nothing. The leader length (LL) also serves as the margin between the
// points and the rectangle: rectangle = the points' box grown by LL + line width on every side.
//
// The appearance is built from the points when the line is made, edited or moved, and when its
// file gives none; drawing only draws it. LLE, LLO, Cap, Measure and the other entries the line
// does not read are kept from the loaded dictionary when it is rewritten.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/annots/markup/markup_annotation.h"

namespace Core {

class BorderStyle;

class LineAnnotation : public MarkupAnnotation {
 public:
  using Endings = std::pair<std::string, std::string>;

  // `endings` null gives None at both ends. Points (0, 0) and (20, 20), leader length 10.
  LineAnnotation(Repository* repository, const Endings* endings);
  // A new line for the line tool: its colour, subject "Line", a default border style, the shape
  // interior colour and its appearance.
  static std::shared_ptr<LineAnnotation> CreateLineAnnotation(Repository* repository, const Endings* endings);

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // Moves the points with the rectangle's centre and builds the appearance anew.
  void SetRect(const Math::Rectangle& rect) override;
  void SetColor(std::uint32_t packed) override;
  // From the points, onto the rectangle they give; marks the line modified.
  void UpdateAppearance() override;

  // Stores the points, sets the rectangle from them and builds the appearance.
  void SetPoints(float x1, float y1, float x2, float y2);
  void SetLine(float x1, float y1, float x2, float y2) { SetPoints(x1, y1, x2, y2); }
  Math::Point GetStart() const { return {x1_, y1_}; }
  Math::Point GetEnd() const { return {x2_, y2_}; }
  const Endings& GetEndings() const { return endings_; }
  void SetEndings(Endings endings);
  std::int32_t GetMargin() const { return leaderLength_; }
  std::int32_t GetLeaderLength() const { return leaderLength_; }
  void SetLeaderLength(std::int32_t length);
  std::shared_ptr<BorderStyle> GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(std::shared_ptr<BorderStyle> style);
  const std::shared_ptr<Color>& GetInteriorColor() const { return interiorColor_; }
  // The border style's width, 1 without one.
  float GetLineWidth() const;
  // The points' box grown by leader length + line width.
  Math::Rectangle ComputeRect() const;

  static constexpr float kArrowDegrees = 15.0f;

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "BS", "IC", "L", "LE", "LL"}; }

 private:
  // `follow`: the points first move with the rectangle (after the GUI moved it).
  void BuildAppearance(bool follow);
  void DeriveBorderStyleFromBorder();

  float x1_ = 0.0f;
  float y1_ = 0.0f;
  float x2_ = 20.0f;
  float y2_ = 20.0f;
  Endings endings_{"None", "None"};
  std::int32_t leaderLength_ = 10;
  std::shared_ptr<BorderStyle> borderStyle_;
  std::shared_ptr<Color> interiorColor_;
};

}  // namespace Core
