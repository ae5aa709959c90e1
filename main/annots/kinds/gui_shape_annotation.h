#pragma once
// What the on-screen lines, polylines, squares and circles share: the Border Style and Border
// Width rows (a new style takes the dashes and style code and keeps the width; widths above 10
// are stored as 10; a shape without a style shows width 1 and gets the default style with its
// first width), and for the closed shapes the Fill Interior and Interior Color rows. A setter
// whose rebuild of the appearance fails puts the old style or colour back and passes the error
// on, so the comment and its row stay as they were.

#include <memory>

#include "main/annots/kinds/gui_markup_annotation.h"

namespace Core {
class BorderStyle;
class Color;
}  // namespace Core

namespace Annots {

// 0x00BBGGRR from a core colour; `none` without one.
unsigned long ToWindowsColor(const std::shared_ptr<Core::Color>& color, unsigned long none);
// A DeviceRGB colour from 0x00BBGGRR, each channel divided by 255 in double precision.
std::shared_ptr<Core::Color> FromWindowsColor(unsigned long color);

class GUIShapeAnnotation : public GUIMarkupAnnotation {
 public:
  using GUIMarkupAnnotation::GUIMarkupAnnotation;

  std::shared_ptr<Core::BorderStyle> GetBorderStyle() const;
  void SetBorderStyle(const std::shared_ptr<Core::BorderStyle>& style);
  int GetBorderWidth() const;
  void SetBorderWidth(int width);
  // The Type row's text.
  virtual std::wstring GetTypeName() const = 0;

  Signal BorderStyleChanged;
  Signal BorderWidthChanged;

 protected:
  virtual std::shared_ptr<Core::BorderStyle> CoreBorderStyle() const = 0;
  virtual void StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) = 0;
  // The core annotation builds its appearance anew.
  virtual void Rebuild() = 0;
  // Invalidates the view and marks the document modified.
  void AfterEdit();
  // Appends the two border rows to the group.
  void AddBorderRows(Controls::PropertyGroup& group);
  // Page 0 with the type row added, null when the markup tree has no page 0.
  std::shared_ptr<Controls::PropertyList> BuildShapeProperties(std::shared_ptr<Controls::Properties>& tree);

 private:
  // Stores `style`, rebuilds; on failure the old style comes back and the error goes on.
  void ReplaceBorderStyle(std::shared_ptr<Core::BorderStyle> style);
};

// Squares, circles and polylines: the fill flag read from the core annotation when made.
class GUIFilledShapeAnnotation : public GUIShapeAnnotation {
 public:
  GUIFilledShapeAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                           std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                           std::shared_ptr<GUIAnnotationHost> host, bool filled);

  // Strictly inside the unit square mapped by the placement matrix.
  bool HitTest(const Math::Point& point) const override;

  bool GetFillInterior() const { return fillInterior_; }
  bool IsUnfilled() const { return !fillInterior_; }
  // On: the default shape colour; off: no interior colour.
  void SetFillInterior(bool fill);
  unsigned long GetInteriorColor() const;
  void SetInteriorColor(unsigned long color);

  Signal InteriorColorChanged;
  Signal FillInteriorChanged;

 protected:
  virtual std::shared_ptr<Core::Color> CoreInteriorColor() const = 0;
  // Stores the colour (null removes it) and rebuilds the appearance.
  virtual void StoreInteriorColor(std::shared_ptr<Core::Color> color) = 0;
  // What Interior Color shows for a shape without one.
  virtual unsigned long NoInteriorColor() const = 0;
  void AddFillRow(Controls::PropertyGroup& group);
  void AddInteriorColorRow(Controls::PropertyGroup& group);

 private:
  void ReplaceInteriorColor(std::shared_ptr<Core::Color> color);

  bool fillInterior_;
};

}  // namespace Annots
