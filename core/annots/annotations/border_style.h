#pragma once
// The border-style dictionary of an annotation (its BS entry) as a value: a width, a style code
// (0 solid /S, 1 dashed /D, 2 beveled /B, 3 inset /I, 4 underline /U) and a dash array, with the
// fixed table of dash patterns that the property panes and tools offer. The table is built
// before any annotation code runs and is read-only afterwards, so any thread may read it.

#include <map>
#include <memory>
#include <vector>

namespace Core {

class PDFObjectDictionary;
class IObjectSource;

class BorderStyle {
 public:
  enum Style : int { kSolid = 0, kDashed = 1, kBeveled = 2, kInset = 3, kUnderline = 4 };
  using DashPatternTable = std::map<int, std::vector<float>>;

  // Keys 0 (solid, no dashes) to 6.
  static const DashPatternTable DashPatterns;

  BorderStyle() = default;
  explicit BorderStyle(float width) : width_(width) {}

  // Reads W, S and (for a dashed style only) D; entries that are missing or of the wrong kind
  // keep the current values. `file` resolves references (may be null). Always true.
  bool Load(const PDFObjectDictionary& dictionary, IObjectSource* file = nullptr);
  // W (real, always), S (for codes 0 to 4) and D (reals, always, also for other styles).
  std::unique_ptr<PDFObjectDictionary> Save() const;

  // Key 0: width 1, solid, [3]; any other key: width 1, dashed with a copy of that pattern.
  static std::shared_ptr<BorderStyle> CreateForDashPattern(int key);
  // Empty for a key not in the table.
  static std::vector<float> GetDashPattern(int key);
  // The first key whose pattern equals the dash array; 0 when none does. The style code is not
  // looked at.
  int GetDashPatternId() const;

  float GetWidth() const { return width_; }
  // A negative width is ignored.
  void SetWidth(float width) {
    if (width >= 0.0f) width_ = width;
  }
  int GetStyle() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  const std::vector<float>& GetDashArray() const { return dashArray_; }
  void SetDashArray(std::vector<float> dashes) { dashArray_ = std::move(dashes); }

 private:
  float width_ = 1.0f;
  int style_ = kSolid;
  std::vector<float> dashArray_{3.0f};
};

}  // namespace Core
