#pragma once
// The on-page tools the view routes its input to by tool id, and the selection state they keep
// (transformer, rubber band, text being edited, pencil, clipping, crop, tab order). The tools
// come later; until then this base is a tool set with nothing selected that takes nothing: mouse
// handlers answer -1 (cursor unchanged) and key handlers false.

#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class ViewTools {
 public:
  virtual ~ViewTools() = default;

  // The modifier keys (Platform::Ui::Modifier bits) held at the button press that follows.
  virtual void SetPressModifiers(unsigned /*modifiers*/) {}
  // Button down: the edit tool's click and the markup tools' click (5 to 7).
  virtual int EditClick(const Math::Point&) { return -1; }
  virtual int TextMarkupClick(int /*tool*/, const Math::Point&) { return -1; }
  // The edit tools' button-up, move and right click (also the fallback of the form tools).
  virtual int EditButtonUp(int /*tool*/, const Math::Point&) { return -1; }
  virtual int EditMouseMove(int /*tool*/, const Math::Point&, bool /*leftDown*/) { return -1; }
  virtual int EditRightClick(int /*tool*/, const Math::Point&) { return -1; }
  // Button-up of the form-field tools (12 to 21), markup, stamp and shape tools, link tool.
  virtual int FormFieldUp(int /*tool*/, const Math::Point&) { return -1; }
  virtual int MarkupUp(int /*tool*/, const Math::Point&) { return -1; }
  virtual int LinkUp(const Math::Point&) { return -1; }
  // Note, rectangle, circle and line tools; type text; snapshot release.
  virtual int NoteClick(const Math::Point&) { return -1; }
  virtual int ShapeDown(int /*tool*/, const Math::Point&) { return -1; }
  virtual int ShapeUp(int /*tool*/, const Math::Point&) { return -1; }
  virtual int TypeTextClick(const Math::Point&) { return -1; }
  virtual int SnapshotUp(const Math::Point&) { return -1; }
  // Pencil, clipping, crop, tab order, destination picking.
  virtual void PencilDown(const Math::Point&, int /*page*/) {}
  // The release; a press between pages commits the pending strokes at once.
  virtual void PencilFinish() {}
  virtual void PencilCommit() {}
  virtual void PencilDraw(const Math::Point&) {}
  virtual int ClippingDown(const Math::Point&) { return -1; }
  virtual int ClippingUp(const Math::Point&) { return -1; }
  virtual int ClippingMove(const Math::Point&, bool /*leftDown*/) { return -1; }
  virtual int CropDown(const Math::Point&) { return -1; }
  virtual int CropUp(const Math::Point&) { return -1; }
  virtual int CropMove(const Math::Point&, bool /*leftDown*/) { return -1; }
  virtual void TabOrderClick(const Math::Point&, int /*page*/) {}
  virtual int PickDestination(const Math::Point&, int /*page*/) { return 0; }
  // The select-text tool's drag.
  virtual int TextSelectionDown(const Math::Point&) { return 0; }
  virtual int TextSelectionMove(const Math::Point&, bool /*leftDown*/) { return -1; }
  virtual int TextSelectionUp(const Math::Point&) { return 0; }
  // Page text lies under the point: there the hand tool selects instead of dragging the page.
  virtual bool IsOverText(const Math::Point&) { return false; }
  // The page text selection goes (the caret stays).
  virtual void DeselectText() {}
  // The selected page text, drawn over the pages.
  virtual void DrawTextSelection(Graphics::RenderTarget&) {}
  // A context menu at the point for the tool.
  virtual void ContextMenu(int /*tool*/, const Math::Point&) {}
  // A double click over a placed page: opens an annotation, selects a word or starts a text block.
  virtual void DoubleClick(int /*tool*/, const Math::Point&, int /*page*/) {}

  // The rubber band of the tool in use (snapshot, link, stamp, form and line tools).
  virtual void StartSelection(int /*tool*/, const Math::Point&, int /*page*/) {}
  // Follows the mouse; true when the view must redraw.
  virtual bool TrackSelection(const Math::Point&, const Math::Point& /*client*/) { return false; }
  virtual bool HasSelection() const { return false; }
  virtual void DrawSelection(Graphics::RenderTarget&) {}
  virtual void DeleteSelection() {}

  // The transformer of the selected object.
  virtual bool HasTransformer() const { return false; }
  virtual int GetTransformerPage() const { return -1; }
  virtual bool IsTransformerAnchorActive() const { return false; }
  virtual void DeactivateTransformer() {}
  virtual void DestroyTransformer() {}
  virtual void RefreshTransformer() {}
  virtual void DrawTransformer(Graphics::RenderTarget&) {}
  // Moves the selected object one step (0 right, 1 down, 2 left, 3 up); false when none moved.
  virtual bool NudgeTransformer(int /*direction*/) { return false; }
  virtual void DrawClipping(Graphics::RenderTarget&, int /*page*/) {}
  // The header or footer being edited, over its page (nothing while the header/footer tool idles).
  virtual void DrawHeaderFooterEdit(Graphics::RenderTarget&, int /*page*/) {}
  virtual void DrawTabOrder(Graphics::RenderTarget&) {}

  // Text editing at the caret.
  virtual bool IsTextEditing() const { return false; }
  // The caret's line in view coordinates; false when no caret is placed.
  virtual bool GetCaretLine(Math::Point& /*top*/, Math::Point& /*bottom*/) { return false; }
  virtual void DeleteBackward() {}
  virtual void DeleteForward() {}
  virtual void MoveCaretByPage(bool /*up*/) {}
  // The caret's keys, then the selected object's keys (Delete on a selected object).
  virtual bool CaretKey(int /*key*/, unsigned /*modifiers*/) { return false; }
  virtual bool SelectedObjectKey(int /*key*/) { return false; }
  virtual void ClearShiftAnchor() {}
  virtual bool GetCaretPoint(Math::Point& /*viewPoint*/) { return false; }
  virtual void Char(char32_t) {}

  // The view leaves `oldTool` for `newTool` (before the new tool's own set-up).
  virtual void ToolChanged(int /*oldTool*/, int /*newTool*/) {}

  // The view's selections are cleared (text, transformer, links).
  virtual void ClearSelection() {}
  // A web or e-mail address written in the page text under the point, with "mailto:" for mail.
  virtual bool FindTextLink(const Math::Point&, std::wstring& /*address*/) { return false; }
};

}  // namespace View
