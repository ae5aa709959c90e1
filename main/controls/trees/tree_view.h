#pragma once
// The program's own tree control, drawn entirely by the program through the imaging library on a
// scroll view's surface. It owns no data: every row it shows and every change it makes goes
// through a TreeViewController, held weakly (without one the tree shows its background and ignores
// input). It keeps only view state: top row, selection, drag and edit state, scroll positions.
//
// Layout and painting walk the rows one after another from the first or the top row, never by
// recursion, so ten thousand siblings or the deepest outline cost no stack. The keys of the tree
// (the arrows, F2, and Enter, Esc and Ctrl+C/V/X while renaming) reach it only while it has the
// focus: they are never taken from the rest of the desktop. Renaming is in place, in an editor of
// the tree's own (control id 1000) over the row. GUI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "main/controls/trees/tree_text_painter.h"
#include "main/controls/trees/tree_view_controller.h"
#include "platform/ui/scroll_view_window.h"

namespace View {
class PaintSurfaceWindow;
}

namespace Graphics {
class RenderTarget;
class WindowRenderTarget;
}  // namespace Graphics

namespace Controls {

class RtfTipWindow;

class TreeView : public Platform::Ui::ScrollViewHandler {
 public:
  static constexpr int kEditId = 1000;
  // The cursor table's place of the no-drop cursor.
  static constexpr int kNoDropCursor = 32, kArrowCursor = 0;
  // How long a row's tip stays.
  static constexpr unsigned kTipHideMs = 5000;

  struct Metrics {
    int indent = 20;  // one level and the button column
    int rowHeight = 16;
    int textMargin = 2;
    int dragX = 4, dragY = 4;  // a move further than these starts a drag
    int wheelLines = 3;  // rows per wheel notch; -1 a page
    std::uint32_t background = 0xFFFFFFFF, text = 0xFF000000, selectedText = 0xFFFFFFFF, selection = 0xFF3399FF;
  };
  // The metrics of a screen of `dpi` dots per inch.
  static Metrics SystemMetrics(int dpi = 96);

  // Without a painter, the program's (installed faces).
  explicit TreeView(std::shared_ptr<TreeTextPainter> painter = nullptr, Metrics metrics = SystemMetrics());
  ~TreeView() override;
  TreeView(const TreeView&) = delete;
  TreeView& operator=(const TreeView&) = delete;

  Platform::Ui::ScrollViewWindow& GetWindow() { return *window_; }

  // Shows from the controller's first row and selects it.
  void SetController(const std::shared_ptr<TreeViewController>& controller);
  std::shared_ptr<TreeViewController> GetController() const { return controller_.lock(); }
  // Lays out again at the next paint and repaints.
  void Redraw();
  void SelectItem(TreeItem item);
  TreeItem GetSelectedItem() const { return selected_; }
  TreeItem GetTopItem() const { return top_; }
  void SetTopItem(TreeItem item);
  // Expands the item's ancestors and scrolls it into the whole rows shown.
  void EnsureVisible(TreeItem item);
  TreeHitInfo HitTest(Math::IntegerPoint client);
  void BeginEdit(TreeItem item);
  // Ends renaming: with `cancel` the typed text is dropped; otherwise a changed text reaches the
  // controller's OnRename.
  void EndEdit(bool cancel);
  bool IsEditing() const { return editing_; }
  const std::wstring& GetEditText() const { return editText_; }
  void ReloadImages();
  // The default font of the rows: the interface face at the screen's size.
  void UpdateFont(const std::wstring& face = TreeTextPainter::kDefaultFace);
  void SetFont(const TreeFont& font);
  std::shared_ptr<const TreeFont> GetFont() const { return font_; }
  void SetSelectedTextColor(std::uint32_t argb) { metrics_.selectedText = argb; }
  std::uint32_t GetTextColor() const { return metrics_.text; }
  void SetCaptureMouse(bool capture) { captureMouse = capture; }
  const Metrics& GetMetrics() const { return metrics_; }
  TreeTextPainter& GetPainter() { return *painter_; }

  bool IsDragging() const { return dragging_; }
  TreeItem GetDropTarget() const { return dropTarget_; }
  TreeItem GetMoveTarget() const { return moveTarget_; }
  int GetMovePosition() const { return movePosition_; }
  // The cursor shown over the tree now (kArrowCursor or kNoDropCursor).
  int GetCursor() const { return cursor_; }
  // Whole rows that fit the client area.
  int GetPageRows() const;
  // The width a row's text takes (markers removed), at least 5 pixels.
  int MeasureText(TreeItem item);
  RtfTipWindow& Tip() { return *tip_; }
  // The tip of a row cut off at the right; empty when there is nothing to show.
  std::wstring BuildRtf(TreeItem item);

  // Input as the window delivers it; also how tests drive the tree.
  void HandleInput(const Platform::Ui::InputEvent& event);
  // The tree's rows painted on a target of the client's size.
  void Paint(Graphics::RenderTarget& target);

  bool showRootLines = true;
  bool showButtons = true;
  bool showLines = true;
  bool markupText = false;
  int dragMode = 0;  // 0 none, 1 drop on, 2 move before, after or into
  bool renameKey = true;
  bool captureMouse = true;

 protected:
  // Enter: activates the selection.
  virtual void OnOK();
  virtual void OnCancel() {}
  // Paints the client area of a controller without rows.
  virtual void DrawEmpty(Graphics::RenderTarget& /*target*/, int /*width*/, int /*height*/) {}
  // A key before the tree looks at it; true when the owner handled it.
  virtual bool PreTranslateKey(const Platform::Ui::InputEvent& /*event*/) { return false; }
  // Whether the tree draws its highlight and focus frame (it has the keyboard focus).
  virtual bool HasFocusForPaint() const;

  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnInput(const Platform::Ui::InputEvent& event) override { HandleInput(event); }
  void OnScroll(Platform::Ui::ScrollBar bar, int code, int position) override;
  void OnSize(int width, int height) override;

 private:
  struct Extents {
    int indent = 0;  // the level's indentation, 0 without lines and buttons
    int image = 0;
    int text = 0;
  };

  int ClientWidth() const;
  int ClientHeight() const;
  int HorizontalPosition() const;
  Extents GetItemExtents(TreeViewController& controller, TreeItem item);
  int LevelsOf(TreeViewController& controller, TreeItem item);
  void Layout();
  void LayoutIfDirty() {
    if (layoutDirty_) Layout();
  }
  void SyncTopItem(TreeViewController& controller, int rows);
  void MoveTop(int delta);
  int Scroll(Platform::Ui::ScrollBar bar, int code, int position);
  void Invalidate();

  void OnKeyDown(const Platform::Ui::InputEvent& event);
  void OnButtonDown(Math::IntegerPoint point);
  void OnButtonUp();
  void OnMouseMove(Math::IntegerPoint point);
  void OnWheel(int notches);
  void ShowTipIfTruncated(Math::IntegerPoint point);

  void BeginDrag();
  void DragOver(const TreeHitInfo& hit, Math::IntegerPoint point);
  void Drop();
  void CancelDrag();
  // The row the move marker is painted on, and whether at its bottom edge.
  TreeItem GetMarkerRow(TreeViewController& controller, bool& bottom);

  bool EditKey(const Platform::Ui::InputEvent& event);
  void CommitEdit();
  void ReplaceEditSelection(const std::wstring& text);

  void DrawRows(Graphics::RenderTarget& target, TreeViewController& controller, int width, int height);
  void DrawRow(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, int width, bool focused);
  void DrawCell(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, float x);
  void DrawItem(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, bool focus,
                bool highlight);
  void DrawDropMarker(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem row, bool bottom);
  void DrawText(Graphics::RenderTarget& target, const TreeFont& font, float x, float y, std::uint32_t argb,
                const std::wstring& text);

  std::weak_ptr<TreeViewController> controller_;
  Metrics metrics_;
  std::shared_ptr<TreeTextPainter> painter_;
  bool layoutDirty_ = true;
  int contentWidth_ = 0;
  Math::IntegerPoint pressPoint_;
  bool pressed_ = false;
  std::shared_ptr<const TreeFont> font_;

  TreeItem top_ = nullptr;
  TreeItem selected_ = nullptr;
  TreeItem dropTarget_ = nullptr;
  TreeItem moveTarget_ = nullptr;
  int movePosition_ = 0;
  bool dragging_ = false;
  Math::IntegerPoint dragPoint_;
  int cursor_ = kArrowCursor;

  bool editing_ = false;
  std::wstring editText_;
  std::size_t editCaret_ = 0;
  std::size_t editAnchor_ = 0;
  Math::RECT editRect_{};

  std::unique_ptr<RtfTipWindow> tip_;
  std::unique_ptr<Platform::Ui::ScrollViewWindow> window_;
  std::shared_ptr<View::PaintSurfaceWindow> surfaceWindow_;
  std::shared_ptr<Graphics::WindowRenderTarget> renderTarget_;
};

}  // namespace Controls
