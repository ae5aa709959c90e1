#pragma once
// What squares, circles and polylines share: the border style, interior colour and border
// effect they read and write, and a frame (the unit square mapped by the annotation matrix) that
// moving, resizing and turning change. The appearance is built into the unrotated frame and
// turned back by the form's /Matrix; the rectangle in memory then holds a margin of the line
// width, the rectangle written never does. It is computed from the frame at every save, so
// saving again and again keeps it.
//
// Appearances are built after edits (and once for a file that has none), never while drawing.
// A cloudy shape read with an appearance keeps it, since we draw no clouds.
//
// No lock of its own: the page's annotation lock serialises it, as for every annotation.

#include <memory>
#include <string>
#include <vector>

#include "core/annots/markup/markup_annotation.h"

namespace Core {

class BorderEffect;
class BorderStyle;
class GraphicsStateParams;
class VectorImage;

class ShapeAnnotation : public MarkupAnnotation {
 public:
  ShapeAnnotation(Repository* repository, std::int32_t kind);

  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) override;
  // `rect` is the frame, without the margin (what GetPlacementRect answers and the file's Rect
  // holds); the frame keeps its rotation.
  void SetRect(const Math::Rectangle& rect) override;
  Math::Rectangle GetPlacementRect() const override { return GetFrameRect(); }
  void SetColor(std::uint32_t packed) override;
  void UpdateAppearance() override;

  const std::shared_ptr<BorderStyle>& GetBorderStyle() const { return borderStyle_; }
  // Rebuilt at the next edit.
  void SetBorderStyle(std::shared_ptr<BorderStyle> style);
  const std::shared_ptr<Color>& GetInteriorColor() const { return interiorColor_; }
  const std::shared_ptr<BorderEffect>& GetBorderEffect() const { return borderEffect_; }
  void SetBorderEffect(std::shared_ptr<BorderEffect> effect);
  // The border style's width, 1 without one.
  float GetLineWidth() const;
  // The frame without rotation and margin: the Rect the file gets.
  Math::Rectangle GetFrameRect() const;

 protected:
  // Matrix from Rect and the appearance form's rotation; BS (else from Border), IC, BE.
  void LoadShapeEntries(const PDFObjectDictionary& dictionary);
  // Builds an appearance for a file that gave none, leaving date and modified mark as read.
  void BuildMissingAppearance();
  void WriteShapeEntries(PDFObjectDictionary& dictionary) const;
  void StoreInteriorColor(std::shared_ptr<Color> color) { interiorColor_ = std::move(color); }
  void StoreBorderStyle(std::shared_ptr<BorderStyle> style) { borderStyle_ = std::move(style); }
  // The path in page space on the unrotated frame `frame` (the unit square mapped by
  // `unrotated`). False: nothing to draw, the appearance is left as it is.
  virtual bool BuildPath(VectorImage& path, const Math::Matrix& unrotated) = 0;
  // Stroke, fill, width, dashes and opacity of the shape's path.
  GraphicsStateParams PathParams() const;
  // Sets the rectangle, keeping the matrix, the date and the modified mark.
  void SetRectQuietly(const Math::Rectangle& rect);

 private:
  void DeriveBorderStyleFromBorder();

  std::shared_ptr<BorderStyle> borderStyle_;
  std::shared_ptr<Color> interiorColor_;
  std::shared_ptr<BorderEffect> borderEffect_;
  // The rectangle holds the line-width margin (the appearance was built here).
  bool margin_ = false;
  // The appearance came from the file.
  bool stored_ = false;
};

}  // namespace Core
