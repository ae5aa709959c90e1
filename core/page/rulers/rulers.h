#pragma once
// The ruler pair of a document view: a horizontal ruler along the top, a vertical one along the
// left, the 23 x 23 corner box where they meet (a click in it switches the rulers) and the guides
// the user pulls out of the rulers, moves, drops back onto them to remove, and snaps dragged
// objects to. The print preview uses the pair in mode 1: the rulers show the page's dimension,
// without guides or corner box. All coordinates are view pixels. GUI thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/page/rulers/guide.h"
#include "core/page/rulers/horizontal_ruler.h"
#include "core/page/rulers/vertical_ruler.h"

namespace Graphics {
class RenderTarget;
struct Matrix;
}  // namespace Graphics

namespace Core {

class FreeTypeFace;
class RulerUnits;

class Rulers {
 public:
  // The installed face closest to a name; empty when there is none.
  using FaceLookup = std::function<std::shared_ptr<FreeTypeFace>(const std::wstring& name)>;
  static constexpr int kThickness = Ruler::kThickness;
  static constexpr float kSnapDistance = 5.0f;

  // `dpi` is the display's pixels per inch, read once by the caller; without a lookup, faces come
  // from the interface face provider, and a name it finds nothing near gets DejaVu Sans.
  Rulers(std::shared_ptr<const RulerUnits> units, float dpi, FaceLookup lookup = {});
  Rulers(const Rulers&) = delete;
  Rulers& operator=(const Rulers&) = delete;

  void SetVisible(bool shown);
  bool IsVisible() const { return shown_; }
  bool IsChanged() const { return changed_; }
  // The corner box's and rulers' fill and the label face by name. The face is looked up here,
  // once per name, and kept for every later paint.
  void SetAppearance(std::uint32_t argb, const std::wstring& faceName);
  void SetMode(int mode);
  int GetMode() const { return mode_; }

  // Lays both rulers out for a page: `page` is its rectangle in the view, `origin` where the
  // scale's 0 and end lie, `zoom` in percent. Guides get the view's width or height as length.
  void Layout(float width, float height, const Math::Rectangle& page, const Math::Rectangle& origin, float zoom);
  // Guides under the rulers, the rulers under the corner box, all under `matrix`; the target's
  // transform is kept.
  void Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Matrix& matrix);

  // Whether the point is on the corner box, a guide or (while shown) a ruler strip; `kind` is the
  // orientation of the guide under it, else 2.
  bool HitTest(const Math::Point& point, int& kind) const;
  // The mouse: a press on a guide takes it, a press on a strip pulls out a new guide; moves drag
  // it (answering its orientation, or the hit kind when nothing is dragged); the release places
  // it off the strip or removes it on the strip, and a press and release in the corner box switch
  // the rulers. Leaving the view drops the guide being dragged.
  void ButtonDown(const Math::Point& point);
  int TrackGuide(const Math::Point& point);
  void ButtonUp(const Math::Point& point);
  void MouseLeave();

  Guide& AddGuide(int orientation);
  const std::list<Guide>& GetGuides() const { return guides_; }
  bool IsDragging() const { return current_ != guides_.end(); }

  // The shift that puts an edge of `rect` on a guide within 5 pixels: per axis the first such
  // guide in the list, its top (left) edge before its bottom (right) edge. False when none is in
  // reach or the rulers are off.
  bool Snap(const Math::Rectangle& rect, Math::Point& offset) const;

  HorizontalRuler& GetHorizontalRuler() { return horizontal_; }
  VerticalRuler& GetVerticalRuler() { return vertical_; }

 private:
  // The first guide whose 3-pixel-wide line holds the point.
  std::list<Guide>::iterator FindGuide(const Math::Point& point);
  std::list<Guide>::const_iterator FindGuide(const Math::Point& point) const;
  Math::Rectangle GuideBox(const Guide& guide) const;
  int GuidePixel(const Guide& guide) const;
  // Moves the guide being dragged; true when the point is past the ruler strip.
  bool MoveCurrent(const Math::Point& point);
  Math::Rectangle HorizontalStrip() const;
  Math::Rectangle VerticalStrip() const;
  void DrawCorner(Graphics::RenderTarget& target);

  std::shared_ptr<const RulerUnits> units_;
  FaceLookup lookup_;
  bool shown_ = true;
  bool changed_ = false;
  int mode_ = 0;
  HorizontalRuler horizontal_;
  VerticalRuler vertical_;
  std::uint32_t backgroundColor_ = 0;
  std::wstring faceName_;
  bool faceLookedUp_ = false;
  std::list<Guide> guides_;
  std::list<Guide>::iterator current_;
  bool pressedInCorner_ = false;
};

}  // namespace Core
