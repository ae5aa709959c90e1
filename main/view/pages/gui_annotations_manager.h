#pragma once
// One of the eight on-screen annotation managers of a view (notes, markup, links, form fields,
// stamps, ink, shapes, carets) as the view drives it: reset, rebuild, draw, and the mouse, wheel
// and key events the view hands to it. The managers come later; until then this base answers as a
// manager with nothing on screen.

#include "common/math/point.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class BaseDocumentView;
class PageManager;

class GUIAnnotationsManager {
 public:
  enum Kind : int { kLink, kText, kTextMarkup, kWidget, kStamp, kInk, kShape, kCaret, kCount };

  virtual ~GUIAnnotationsManager() = default;
  // Drops its on-screen objects (`drop`) or marks them for rebuilding.
  virtual void Reset(bool /*drop*/) {}
  // Rebuilds its on-screen objects for the placed pages, then refreshes them.
  virtual void Rebuild(BaseDocumentView&) {}
  virtual void Draw(Graphics::RenderTarget&, BaseDocumentView&) {}
  virtual void ClearTransformMarks() {}
  // Mouse handling in page space; each answers a cursor index, -1 when not taken.
  virtual int OnButtonDown(const Math::Point& /*pagePoint*/, int /*page*/) { return -1; }
  virtual int OnButtonUp(const Math::Point& /*pagePoint*/, int /*page*/) { return -1; }
  virtual int OnMouseMove(const Math::Point& /*pagePoint*/, int /*page*/, bool /*leftDown*/) { return -1; }
  virtual int HoverCursor(const Math::Point& /*pagePoint*/, int /*page*/) { return -1; }
  // Link manager: a link is pressed and waits for the release.
  virtual bool HasPressedLink() const { return false; }
  virtual void ClearPressedLink() {}
  // Form fields: the wheel (in notches) and keys when a field takes them.
  virtual bool OnWheel(float /*notches*/, const Math::Point& /*pagePoint*/, int /*page*/) { return false; }
  // `modifiers` are Platform::Ui::Modifier bits.
  virtual bool OnKeyDown(int /*key*/, unsigned /*modifiers*/ = 0) { return false; }
  virtual bool OnKeyUp(int /*key*/) { return false; }
  // Form fields: a typed character for the field being edited; `missingFont` is set when the
  // field refused it because no installed font shows it (then it is not taken).
  virtual bool OnChar(char32_t /*character*/, bool& /*missingFont*/) { return false; }
  // Form fields: the clipboard and undo of the field being edited; false when it has none.
  virtual bool Copy() { return false; }
  virtual bool SelectAll() { return false; }
  virtual bool Cut() { return false; }
  virtual bool Paste() { return false; }
  virtual bool Undo() { return false; }
  virtual bool Redo() { return false; }
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  // Form fields: no field is active any more.
  virtual void ReleaseActiveWidget() {}
};

}  // namespace View
