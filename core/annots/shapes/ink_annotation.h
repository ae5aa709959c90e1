#pragma once
// Free-hand ink (subtype Ink): strokes of points in page coordinates, drawn as stroked polylines.
// The points move with the rectangle. A loaded appearance is kept; one is built only when the
// file gives none, or after an edit.
//
// No lock of its own: the page's annotation lock serialises it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/point.h"
#include "core/annots/markup/markup_annotation.h"

namespace Core {

class BorderStyle;

class InkAnnotation : public MarkupAnnotation {
 public:
  using Stroke = std::vector<Math::Point>;
  using Strokes = std::vector<std::shared_ptr<Stroke>>;

  explicit InkAnnotation(Repository* repository);
  // For the pencil tool: the strokes, a pop-up, subject "Pencil", now as creation date, and the
  // appearance.
  InkAnnotation(Repository* repository, const Strokes& strokes, const std::wstring& author, std::uint32_t color,
                float lineWidth, float opacity);

  // False without an InkList array, for a stroke that is no array or a non-number x, and when no
  // appearance was read or can be built.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // Moves and scales the points from the old rectangle onto the new one.
  void SetRect(const Math::Rectangle& rect) override;
  void SetColor(std::uint32_t packed) override;
  // The stored appearance's cache is dropped; the annotation is marked modified.
  void UpdateAppearance() override { RefreshNormalAppearance(); }

  // The box of every point grown by 12; nothing without points. Points stay.
  void RecalculateRect();
  // A new border style of that width (solid).
  void SetLineWidth(float width);
  float GetLineWidth() const;
  const std::shared_ptr<BorderStyle>& GetBorderStyle() const { return borderStyle_; }
  const Strokes& GetStrokes() const { return strokes_; }
  // False (nothing changes) without strokes.
  bool GenerateAppearance();

  static constexpr float kRectMargin = 12.0f;

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "InkList", "BS"}; }

 private:
  std::shared_ptr<BorderStyle> borderStyle_;
  Strokes strokes_;
};

}  // namespace Core
