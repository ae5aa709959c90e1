/*
 * Shows a controller's items as scrolling rows and turns window input into selection, expansion,
 * scrolling, dragging and in-place title editing. The controller owns the items and is held
 * weakly, so it is locked anew wherever it is needed. The view stores no row list: it remembers
 * the item of the first shown row in top_, and painting, hit testing and scrolling walk the
 * controller's visible order from there. Redraw marks the layout dirty, and painting, hit testing
 * and starting an edit settle it before they use top_ or the scroll positions. An edit has no item
 * of its own; it applies to selected_.
 */
#include "main/controls/trees/tree_view.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "graphics/device_pixels.h"
#include "graphics/render_target.h"
#include "graphics/smart_bitmap.h"
#include "graphics/solid_brush.h"
#include "graphics/window_render_target.h"
#include "main/controls/edits/paint_surface_window.h"
#include "main/controls/edits/rtf_tip_window.h"
#include "main/controls/trees/tree_markup.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor_table.h"
#include "platform/ui/leave_watch.h"

namespace Controls {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
using Platform::Ui::MouseButton;
using Platform::Ui::ScrollBar;
namespace ScrollCode = Platform::Ui::ScrollCode;
namespace VirtualKey = Platform::Ui::VirtualKey;
namespace Modifier = Platform::Ui::Modifier;

namespace {

constexpr std::uint32_t kGrey = 0xFF808080, kBlack = 0xFF000000;
// Blank pixels to the left of the rows. DrawRows shifts its origin by this amount and HitTest
// subtracts it again, so the two must stay in step.
constexpr int kLeftMargin = 3;
constexpr int kF2 = 0x71;

std::shared_ptr<Graphics::SolidBrush> Brush(std::uint32_t argb) { return std::make_shared<Graphics::SolidBrush>(argb); }

// The right and bottom edges are exclusive. An empty or reversed box paints nothing, so callers
// may pass a width that has shrunk to zero.
void FillBox(Graphics::RenderTarget& target, float left, float top, float right, float bottom, std::uint32_t argb) {
  if (right <= left || bottom <= top) return;
  target.FillRectangle(Graphics::Rect<float>(left, top, right, bottom), Brush(argb));
}

// A one-pixel horizontal or vertical line from (x0, y0) to (x1, y1), both ends included.
void Line(Graphics::RenderTarget& target, int x0, int y0, int x1, int y1, std::uint32_t argb) {
  // The ends may come in either order. The + 1 turns inclusive ends into exclusive edges: (3, 5)
  // to (7, 5) fills 3 to 8 by 5 to 6, five pixels wide and one high.
  FillBox(target, static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
          static_cast<float>(std::max(x0, x1) + 1), static_cast<float>(std::max(y0, y1) + 1), argb);
}

// The connector lines: every other pixel grey (a 50 % hatch on the background).
void DottedLine(Graphics::RenderTarget& target, int x0, int y0, int x1, int y1) {
  // A pixel is grey where x + y is even. Both directions use this one test, so lines that cross or
  // meet at a corner agree on the pixel they share.
  const auto grey = Brush(kGrey);
  if (y0 == y1) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
      if (((x + y0) & 1) == 0) target.FillRectangle(Graphics::Rect<float>(x, y0, x + 1, y0 + 1), grey);
  } else {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      if (((x0 + y) & 1) == 0) target.FillRectangle(Graphics::Rect<float>(x0, y, x0 + 1, y + 1), grey);
  }
}

// All four edges are inclusive, unlike those of FillBox, so a frame around a box of width w has
// its right edge at w - 1.
void DottedFrame(Graphics::RenderTarget& target, int left, int top, int right, int bottom) {
  DottedLine(target, left, top, right, top);
  DottedLine(target, left, bottom, right, bottom);
  DottedLine(target, left, top, left, bottom);
  DottedLine(target, right, top, right, bottom);
}

// Every UTF-16 unit as \uNNNN? so that any text survives the 8-bit RTF.
std::wstring EscapeRtf(const std::wstring& text) {
  std::wstring out;
  const auto unit = [&out](unsigned value) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"\\u%04u?", value);
    out += buffer;
  };
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    // Where wchar_t has 32 bits, a character above 0xFFFF must be split into two UTF-16 units. For
    // 0x1F600 the rest is 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
    if (code > 0xFFFF) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

// The text whose width counts in the layout. With markup on, the markers are taken out first so
// that they take up no room in the row.
std::wstring RowText(TreeViewController& controller, TreeItem item, bool markup) {
  const std::wstring text = controller.GetText(item);
  return markup ? TreeMarkup::Split(text).Plain() : text;
}

}  // namespace

// Sizes at 96 dpi scaled with integer division, which drops fractions: at 144 dpi the caption is
// 27, the indent 30, the text margin 3 and the drag distance 6.
TreeView::Metrics TreeView::SystemMetrics(int dpi) {
  Metrics metrics;
  const int caption = 18 * dpi / 96;
  // Kept even and at least 2; 27 becomes 26. DottedLine works in row coordinates, so an even
  // height lets its pattern run on unbroken from one row to the next. A zero height would break
  // the divisions by rowHeight.
  metrics.rowHeight = caption < 2 ? 2 : caption & ~1;
  metrics.indent = caption + 3;
  metrics.textMargin = 2 * dpi / 96;
  metrics.dragX = metrics.dragY = 4 * dpi / 96;
  return metrics;
}

// The order matters: the surface window wraps *window_, and UpdateFont reads the window's dpi, so
// both need the window to exist. A null painter is replaced by the program's own.
TreeView::TreeView(std::shared_ptr<TreeTextPainter> painter, Metrics metrics)
    : metrics_(metrics), painter_(painter ? std::move(painter) : TreeTextPainter::Program()) {
  Platform::Ui::CursorTable::Set(kNoDropCursor, Platform::Ui::CursorShape::Forbidden);
  tip_ = std::make_unique<RtfTipWindow>();
  window_ = std::make_unique<Platform::Ui::ScrollViewWindow>(*this);
  surfaceWindow_ = std::make_shared<View::PaintSurfaceWindow>(*window_);
  UpdateFont();
}

// Torn down from the user to the used: the render target holds the surface window, which in turn
// refers to *window_. Resetting window_ first would leave the surface window with a dangling
// reference.
TreeView::~TreeView() {
  renderTarget_.reset();
  if (surfaceWindow_) surfaceWindow_->Close();
  window_.reset();
}

void TreeView::SetController(const std::shared_ptr<TreeViewController>& controller) {
  controller_ = controller;
  // An edit in progress is dropped, not committed, because its text belongs to an item of the
  // previous controller.
  editing_ = dragging_ = pressed_ = false;
  dropTarget_ = moveTarget_ = nullptr;
  // The handles of another controller mean nothing to this one.
  selected_ = nullptr;
  top_ = controller ? controller->GetFirst() : nullptr;
  // selected_ is null by now, so the new controller receives null as the previous selection and
  // never a foreign handle. If it has no first item, SelectItem returns early and notifies nobody.
  SelectItem(top_);
  Redraw();
}

// For changes that can affect the rows, their widths or the scroll ranges. Invalidate alone
// repaints with the layout as it stands, which is enough for a new selection or a moved caret.
void TreeView::Redraw() {
  layoutDirty_ = true;
  Invalidate();
}

void TreeView::Invalidate() {
  if (window_) window_->Invalidate();
}

// The new item is stored before the callback, so a controller that looks at the view's selection
// from OnSelectionChanged finds the new one. Selecting the same item again does nothing, which
// also ends a repeated call from inside the callback.
void TreeView::SelectItem(TreeItem item) {
  if (item == selected_) return;
  const TreeItem previous = selected_;
  selected_ = item;
  if (const auto controller = controller_.lock()) controller->OnSelectionChanged(previous);
  Invalidate();
}

// The item isn't checked here. The next layout looks for it among the visible rows, goes back to
// the first row if it isn't there, and moves up if it would leave blank space at the end.
void TreeView::SetTopItem(TreeItem item) {
  top_ = item;
  Redraw();
}

void TreeView::ReloadImages() {
  if (const auto controller = controller_.lock()) controller->LoadImages();
}

void TreeView::UpdateFont(const std::wstring& face) {
  TreeFont font;
  font.face = face;
  // Twelve pixels at 96 dpi, scaled without rounding: 15 at 120 dpi, 18 at 144.
  font.size = static_cast<float>(12 * window_->Dpi()) / 96.0f;
  SetFont(font);
}

void TreeView::SetFont(const TreeFont& font) {
  font_ = std::make_shared<TreeFont>(font);
  Redraw();
}

// An open edit counts as focus, so the row keeps its highlight while its title is being changed.
bool TreeView::HasFocusForPaint() const { return editing_ || (window_ && window_->HasFocus()); }

int TreeView::ClientWidth() const { return window_->ClientRect().right; }
int TreeView::ClientHeight() const { return window_->ClientRect().bottom; }
// Counts only rows that fit whole, while DrawRows rounds up to include a cut-off last row: 100
// pixels at 18 a row give 5 here and 6 there.
int TreeView::GetPageRows() const { return ClientHeight() / metrics_.rowHeight; }
int TreeView::HorizontalPosition() const { return window_->GetScrollInfo(ScrollBar::Horizontal).position; }

// The number of indent cells to the left of the item. With showRootLines, level 0 has one cell for
// its line and button; without it there is none, and DrawRow stops after the item itself.
int TreeView::LevelsOf(TreeViewController& controller, TreeItem item) {
  return controller.GetLevel(item) + (showRootLines ? 1 : 0);
}

int TreeView::MeasureText(TreeItem item) {
  const auto controller = controller_.lock();
  if (!controller || !item) return 5;
  const auto font = controller->GetFont(item);
  const TreeTextSize size = painter_->Measure(font ? *font : *font_, RowText(*controller, item, markupText));
  // The floor of 5 pixels is the same as in DrawItem, so an item with an empty title still has a
  // label that can be hit and highlighted.
  return std::max(5, static_cast<int>(size.width));
}

TreeView::Extents TreeView::GetItemExtents(TreeViewController& controller, TreeItem item) {
  Extents extents;
  // With both lines and buttons off, the indent is left at its default. HitTest, DrawRow and
  // BeginEdit then take the label's position from LevelsOf instead.
  if (showLines || showButtons) extents.indent = LevelsOf(controller, item) * metrics_.indent;
  const Graphics::SmartBitmap* image = controller.GetImage(item);
  extents.image = image ? image->GetWidth() : 0;
  extents.text = MeasureText(item);
  return extents;
}

void TreeView::Layout() {
  // Cleared before the walk, so that a Redraw called by the controller meanwhile sets the flag
  // again and isn't lost.
  layoutDirty_ = false;
  const auto controller = controller_.lock();
  if (!controller) {
    top_ = nullptr;
    window_->SetScrollInfo(ScrollBar::Horizontal, {});
    window_->SetScrollInfo(ScrollBar::Vertical, {});
    return;
  }
  contentWidth_ = 0;
  int rows = 0;
  // Visits all visible rows, on screen or not, because the widest one sets the horizontal range.
  // Each costs a text measurement, so the time grows with the number of open rows.
  for (TreeItem item = controller->GetFirst(); item; item = controller->GetNextVisible(item)) {
    const Extents extents = GetItemExtents(*controller, item);
    contentWidth_ = std::max(contentWidth_, extents.indent + extents.image + extents.text);
    ++rows;
  }
  Platform::Ui::ScrollInfo horizontal = window_->GetScrollInfo(ScrollBar::Horizontal);
  horizontal.minimum = 0;
  horizontal.maximum = contentWidth_;
  horizontal.page = std::max(0, ClientWidth() - 6);
  window_->SetScrollInfo(ScrollBar::Horizontal, horizontal);
  SyncTopItem(*controller, rows);
}

// Makes top_ and the vertical scroll bar agree after rows have come or gone. The bar counts in
// rows, and its position is the index of top_ in the visible order.
void TreeView::SyncTopItem(TreeViewController& controller, int rows) {
  const int page = GetPageRows();
  Platform::Ui::ScrollInfo vertical{0, std::max(0, rows - 1), page, 0};
  // Rounded up, so that fewer rows than this are sure to fit whole, and the first row then belongs
  // at the top.
  const int fit = (ClientHeight() + metrics_.rowHeight - 1) / metrics_.rowHeight;
  if (rows == 0) {
    top_ = nullptr;
  } else if (rows < fit || !top_) {
    top_ = controller.GetFirst();
  } else {
    int index = 0;
    TreeItem item = controller.GetFirst();
    for (; item && item != top_; item = controller.GetNextVisible(item)) ++index;
    if (!item) {
      // The top row went away (its parent closed): start from the first row.
      top_ = controller.GetFirst();
      index = 0;
    }
    const int last = std::max(0, rows - page);
    // Pulls the top back until the last page is full. With 20 rows, a page of 5 and the top at
    // index 18, last is 15: top_ goes back three rows and rows 15 to 19 are shown.
    for (; index > last; --index) top_ = controller.GetPrevVisible(top_);
    vertical.position = index;
  }
  window_->SetScrollInfo(ScrollBar::Vertical, vertical);
}

// A positive delta moves the top towards the first row, a negative one towards the last, and the
// walk stops quietly at either end. The visible rows stay the same, so a repaint without a new
// layout is enough.
void TreeView::MoveTop(int delta) {
  const auto controller = controller_.lock();
  if (!controller || !top_) return;
  for (; delta > 0; --delta) {
    TreeItem prev = top_ == controller->GetFirst() ? nullptr : controller->GetPrevVisible(top_);
    if (!prev) break;
    top_ = prev;
  }
  for (; delta < 0; ++delta) {
    TreeItem next = controller->GetNextVisible(top_);
    if (!next) break;
    top_ = next;
  }
  Invalidate();
}

int TreeView::Scroll(ScrollBar bar, int code, int position) {
  Platform::Ui::ScrollInfo info = window_->GetScrollInfo(bar);
  const int old = info.position;
  switch (code) {
    case ScrollCode::LineUp: info.position -= 1; break;
    case ScrollCode::LineDown: info.position += 1; break;
    case ScrollCode::PageUp: info.position -= info.page; break;
    case ScrollCode::PageDown: info.position += info.page; break;
    case ScrollCode::Top: info.position = info.minimum; break;
    case ScrollCode::Bottom: info.position = info.maximum; break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: info.position = position; break;
    default: return 0;
  }
  window_->SetScrollInfo(bar, info);
  // Read back from the window rather than computed, so the result follows the position the window
  // settled on. One line down from 3 gives 3 - 4 = -1, which MoveTop takes as one row down.
  return old - window_->GetScrollInfo(bar).position;
}

void TreeView::OnScroll(ScrollBar bar, int code, int position) {
  // editRect_ is fixed in client coordinates and would stay behind when the rows move, so the edit
  // is committed before scrolling.
  if (editing_) EndEdit(false);
  const int delta = Scroll(bar, code, position);
  if (bar == ScrollBar::Vertical) {
    MoveTop(delta);
  } else if (delta != 0) {
    Invalidate();
  }
}

void TreeView::OnWheel(int notches) {
  tip_->Hide();
  if (editing_) EndEdit(false);
  Platform::Ui::ScrollInfo info = window_->GetScrollInfo(ScrollBar::Vertical);
  // A negative wheelLines means a page per notch. With 3 lines, one positive notch at position 10
  // goes to 7, and MoveTop gets 3, which is three rows up.
  const int lines = metrics_.wheelLines < 0 ? info.page : metrics_.wheelLines;
  const int old = info.position;
  info.position = old - lines * notches;
  window_->SetScrollInfo(ScrollBar::Vertical, info);
  MoveTop(old - window_->GetScrollInfo(ScrollBar::Vertical).position);
}

void TreeView::OnSize(int, int) { Redraw(); }

void TreeView::EnsureVisible(TreeItem item) {
  const auto controller = controller_.lock();
  if (!controller || !item) return;
  // An item below a closed ancestor isn't in the visible order, so the walks that follow couldn't
  // reach it until all its ancestors are open.
  for (TreeItem parent = controller->GetParent(item); parent; parent = controller->GetParent(parent))
    if (!controller->IsExpanded(parent)) controller->Expand(parent);
  // At least one row, even in a window lower than a row, so that the top row itself is still
  // checked.
  const int page = std::max(1, GetPageRows());
  TreeItem at = top_;
  int walked = 0;
  for (; walked < page && at; ++walked, at = controller->GetNextVisible(at))
    if (at == item) {
      Redraw();
      return;
    }
  bool below = false;
  // When the first walk ended early, the rows ran out, and the item can only lie above the top.
  // Otherwise the search goes on below the page to tell the two directions apart.
  if (walked == page)
    for (TreeItem rest = at; rest && !below; rest = controller->GetNextVisible(rest)) below = rest == item;
  if (below) {
    // Makes the item the last whole row. With a page of 5, the top at row 0 and the item at row 8,
    // top_ becomes row 4. The item lies at least a page below the old top, so stepping back can't
    // pass the first row.
    top_ = item;
    for (int i = 1; i < page; ++i) top_ = controller->GetPrevVisible(top_);
  } else {
    top_ = item;
  }
  Redraw();
}

// Vertical and horizontal results add up: a point above and to the left of the client area gets
// both flags. The item is cleared for points in the left margin or past the right edge.
TreeHitInfo TreeView::HitTest(Math::IntegerPoint point) {
  LayoutIfDirty();
  TreeHitInfo hit;
  const auto controller = controller_.lock();
  const int width = ClientWidth(), height = ClientHeight(), rowHeight = metrics_.rowHeight;
  if (point.y < 0) {
    hit.flags |= TreeHit::Above;
  } else if (point.y >= height) {
    hit.flags |= TreeHit::Below;
  } else {
    // Below the last item the walk runs out. The hit is then Nowhere, but its rect still has the
    // top and bottom of the empty row.
    const int row = point.y / rowHeight;
    TreeItem item = controller ? top_ : nullptr;
    for (int i = 0; i < row && item; ++i) item = controller->GetNextVisible(item);
    hit.item = item;
    hit.rect.top = row * rowHeight;
    hit.rect.bottom = hit.rect.top + rowHeight;
    if (!item) hit.flags |= TreeHit::Nowhere;
  }
  if (point.x < kLeftMargin) {
    hit.flags |= TreeHit::Left;
    hit.item = nullptr;
  } else if (point.x >= width) {
    hit.flags |= TreeHit::Right;
    hit.item = nullptr;
  } else if (hit.item) {
    const Extents extents = GetItemExtents(*controller, hit.item);
    const int x = point.x - kLeftMargin;
    const int left = (showLines || showButtons ? extents.indent : LevelsOf(*controller, hit.item) * metrics_.indent) -
                     HorizontalPosition();
    // With two cells of 21, a margin of 2, an image of 16 and a text of 60, left is 42 and right
    // is 122. x below 42 is button or indent, 42 to 61 is image, 62 to 122 is label. Both margins
    // thus count towards the image.
    const int right = left + 2 * metrics_.textMargin + extents.image + extents.text;
    if (x < left) {
      // The whole cell beside the label counts, not just the drawn box, and HasChildren isn't
      // asked. An item without a cell of its own has no button.
      const bool button = (showLines || showButtons) && extents.indent >= metrics_.indent && x > left - metrics_.indent;
      hit.flags |= button ? TreeHit::OnButton : TreeHit::OnIndent;
    } else if (x > right) {
      hit.flags |= TreeHit::RightOfLabel;
    } else if (x < right - extents.text) {
      hit.flags |= TreeHit::OnImage;
    } else {
      hit.flags |= TreeHit::OnLabel;
    }
    // Back to client coordinates, undoing the margin that was taken off x.
    hit.rect.left = left + kLeftMargin;
    hit.rect.right = right + kLeftMargin;
  }
  return hit;
}

void TreeView::HandleInput(const InputEvent& event) {
  // This lock keeps the controller alive until the event is handled, even if a callback makes its
  // owner let go of it.
  const auto controller = controller_.lock();
  if (!controller) return;
  switch (event.kind) {
    case InputKind::KeyDown: OnKeyDown(event); break;
    // Control characters are left out because EditKey handles Backspace and Return as key presses;
    // inserting them here would put them into the title as well. Control and Alt combinations
    // aren't typed text either.
    case InputKind::Char:
      if (editing_ && event.character >= 0x20 && event.character != 0x7F &&
          !(event.modifiers & (Modifier::Control | Modifier::Alt)))
        ReplaceEditSelection(std::wstring(1, static_cast<wchar_t>(event.character)));
      break;
    case InputKind::ButtonDown:
      if (event.button == MouseButton::Left) OnButtonDown(event.position);
      break;
    case InputKind::ButtonUp:
      if (event.button == MouseButton::Left) {
        OnButtonUp();
      } else if (event.button == MouseButton::Right) {
        if (editing_) EndEdit(false);
        controller->OnContextMenu(event.position);
      }
      break;
    case InputKind::DoubleClick:
      if (event.button == MouseButton::Left) controller->OnDoubleClick(HitTest(event.position));
      break;
    case InputKind::MouseMove: OnMouseMove(event.position); break;
    case InputKind::Wheel: OnWheel(event.wheelNotches); break;
    default: break;
  }
}

void TreeView::OnOK() {
  const auto controller = controller_.lock();
  if (controller && !controller->IsEmpty()) controller->Activate();
}

// The order decides who gets a key. PreTranslateKey may take it first; an open edit takes what is
// left, so arrows move the caret and not the selection; commands come next and navigation last.
void TreeView::OnKeyDown(const InputEvent& event) {
  if (PreTranslateKey(event)) return;
  if (editing_) {
    EditKey(event);
    return;
  }
  const auto controller = controller_.lock();
  if (!controller) return;
  switch (event.virtualKey) {
    case kF2:
      if (renameKey && selected_ && !dragging_ && controller->CanRename()) BeginEdit(selected_);
      return;
    case VirtualKey::Escape:
      if (dragging_) {
        CancelDrag();
      } else {
        OnCancel();
      }
      return;
    case VirtualKey::Return: OnOK(); return;
    default: break;
  }
  if (!top_) return;
  TreeItem selection = selected_;
  switch (event.virtualKey) {
    case VirtualKey::Left:
      // The first press closes an open item, the next goes to its parent. Right mirrors this by
      // opening first and then entering.
      if (selection && controller->HasChildren(selection) && controller->IsExpanded(selection)) {
        controller->Collapse(selection);
      } else if (TreeItem parent = selection ? controller->GetParent(selection) : nullptr) {
        SelectItem(parent);
      }
      EnsureVisible(selected_);
      break;
    case VirtualKey::Up:
      if (selection && selection != controller->GetFirst()) {
        SelectItem(controller->GetPrevVisible(selection));
        EnsureVisible(selected_);
      }
      break;
    case VirtualKey::Right:
      if (selection && controller->HasChildren(selection)) {
        if (controller->IsExpanded(selection)) {
          // The item is open and has children, so the next visible row is its first child.
          SelectItem(controller->GetNextVisible(selection));
        } else {
          controller->Expand(selection);
        }
      }
      EnsureVisible(selected_);
      break;
    case VirtualKey::Down:
      if (TreeItem next = selection ? controller->GetNextVisible(selection) : nullptr) {
        SelectItem(next);
        EnsureVisible(next);
      }
      break;
    default: break;
  }
}

void TreeView::OnButtonDown(Math::IntegerPoint point) {
  if (editing_) {
    // A press inside the edit box leaves the edit open. A press elsewhere commits it and then acts
    // as a normal press.
    if (point.x >= editRect_.left && point.x < editRect_.right && point.y >= editRect_.top &&
        point.y < editRect_.bottom)
      return;
    EndEdit(false);
  }
  pressPoint_ = point;
  const TreeHitInfo hit = HitTest(point);
  if (!hit.item) return;
  // Needs no null check: HitTest sets an item only while there is a controller.
  const auto controller = controller_.lock();
  if ((hit.flags & TreeHit::OnButton) && showButtons) {
    controller->Toggle(hit.item);
  } else if (hit.flags & TreeHit::OnItem) {
    SelectItem(hit.item);
    // Only a press on an item sets this; OnButtonUp ignores a release without it. Capture lets the
    // release arrive even outside the window.
    pressed_ = true;
    if (captureMouse) window_->SetCapture();
  }
  Redraw();
}

void TreeView::OnButtonUp() {
  if (!pressed_) return;
  pressed_ = false;
  if (captureMouse) window_->ReleaseCapture();
  if (dragging_) {
    // Cleared before Drop, so that a controller called from there, and any repaint it causes,
    // finds the drag finished.
    dragging_ = false;
    Drop();
  } else if (selected_) {
    EnsureVisible(selected_);
    if (const auto controller = controller_.lock()) controller->OnClick(selected_);
  }
  Redraw();
}

void TreeView::OnMouseMove(Math::IntegerPoint point) {
  tip_->Hide();
  // A dragMode of 0 turns dragging off. Otherwise the pointer has to go further than the drag
  // distance: with 4, a move of 4 pixels is still a click and 5 starts the drag. That move only
  // begins it; the next one looks for a target.
  if (pressed_ && dragMode != 0) {
    if (dragging_) {
      DragOver(HitTest(point), point);
    } else if (std::abs(point.x - pressPoint_.x) > metrics_.dragX ||
               std::abs(point.y - pressPoint_.y) > metrics_.dragY) {
      BeginDrag();
    }
    return;
  }
  Redraw();
  ShowTipIfTruncated(point);
}

void TreeView::ShowTipIfTruncated(Math::IntegerPoint point) {
  const TreeHitInfo hit = HitTest(point);
  // The rect's right edge is the end of the label in client coordinates, so a tip appears only for
  // a label that runs past the window's right edge.
  if (!(hit.flags & TreeHit::OnItem) || ClientWidth() >= hit.rect.right) return;
  const std::wstring rtf = BuildRtf(hit.item);
  if (rtf.empty()) return;
  const auto controller = controller_.lock();
  const Graphics::SmartBitmap* image = controller->GetImage(hit.item);
  const int imageWidth = image ? image->GetWidth() : 0;
  tip_->SetRtfText(rtf);
  // Placed to the right of the image, so that the full text lies over the label it completes.
  tip_->ShowAtPoint(Platform::Ui::ClientToScreen(*window_, {hit.rect.left + imageWidth, hit.rect.top}), kTipHideMs);
}

std::wstring TreeView::BuildRtf(TreeItem item) {
  const auto controller = controller_.lock();
  if (!controller || !item) return {};
  std::wstring rtf = L"{\\rtf1";
  const std::uint32_t color = controller->GetTextColor(item);
  rtf += L"{\\colortbl;\\red" + std::to_wstring((color >> 16) & 0xFF) + L"\\green" +
         std::to_wstring((color >> 8) & 0xFF) + L"\\blue" + std::to_wstring(color & 0xFF) + L";}\\cf1";
  const auto font = controller->GetFont(item);
  const bool bold = font && font->weight >= 600, italic = font && font->italic;
  // A bold or italic font opens a group here, which the brace near the end closes. Both depend on
  // the same two flags and must change together.
  rtf += bold && italic ? L"{\\b\\i " : bold ? L"{\\b " : italic ? L"{\\i " : L" ";
  rtf += L"\\f0";
  const std::wstring text = controller->GetText(item);
  if (markupText) {
    const TreeMarkup parts = TreeMarkup::Split(text);
    if (!parts.before.empty()) rtf += EscapeRtf(parts.before);
    rtf += L"{\\b ";
    if (!parts.bold.empty()) rtf += EscapeRtf(parts.bold);
    rtf += L"}";
    if (!parts.after.empty()) rtf += EscapeRtf(parts.after);
  } else {
    rtf += EscapeRtf(text);
  }
  if (bold || italic) rtf += L"}";
  return rtf + L"}";
}

void TreeView::BeginDrag() {
  dragging_ = true;
  dragPoint_ = pressPoint_;
  Redraw();
}

void TreeView::DragOver(const TreeHitInfo& hit, Math::IntegerPoint point) {
  const auto controller = controller_.lock();
  if (!controller) return;
  dragPoint_ = point;
  bool allowed = false;
  if (dragMode == 1) {
    // A refused row leaves no target, and Drop then does nothing.
    dropTarget_ = hit.item && controller->CanDropOn(hit.item, selected_) ? hit.item : nullptr;
    allowed = dropTarget_ != nullptr;
  } else if (dragMode == 2) {
    moveTarget_ = hit.item;
    // Over an open item with children, or beside the label, the half of the row decides: at 18
    // pixels a row, offsets 0 to 9 mean Before and 10 to 17 After. Elsewhere the item moves Into
    // the target.
    const bool parent = hit.item && controller->IsExpanded(hit.item) && controller->HasChildren(hit.item);
    if (!hit.item || parent || !(hit.flags & (TreeHit::OnItem | TreeHit::RightOfLabel))) {
      movePosition_ = point.y % metrics_.rowHeight > metrics_.rowHeight / 2 ? TreeMove::After : TreeMove::Before;
    } else {
      movePosition_ = TreeMove::Into;
    }
    allowed = moveTarget_ && controller->CanMoveTo(moveTarget_, selected_, movePosition_);
    // Clearing a refused target keeps both the marker and Drop from using it.
    if (!allowed) moveTarget_ = nullptr;
  }
  cursor_ = allowed ? kArrowCursor : kNoDropCursor;
  window_->SetCursor(cursor_);
  Redraw();
}

// The controller isn't asked for permission again: a target is still set only if the last DragOver
// was allowed.
void TreeView::Drop() {
  const auto controller = controller_.lock();
  if (controller && dragMode == 1 && dropTarget_) controller->DropOn(dropTarget_, selected_);
  if (controller && dragMode == 2 && moveTarget_) controller->MoveTo(moveTarget_, selected_, movePosition_);
  dropTarget_ = moveTarget_ = nullptr;
  cursor_ = kArrowCursor;
  window_->SetCursor(cursor_);
  Redraw();
}

void TreeView::CancelDrag() {
  if (captureMouse) window_->ReleaseCapture();
  dropTarget_ = moveTarget_ = nullptr;
  // With pressed_ cleared, the button release that follows is ignored and doesn't count as a
  // click.
  pressed_ = dragging_ = false;
  cursor_ = kArrowCursor;
  window_->SetCursor(cursor_);
  Invalidate();
}

// Finds the row at whose top edge the marker goes, or at whose bottom edge if bottom is set. After
// B in A, B, C it is the top of C, which is also right when B's open children lie in between;
// after C it is the bottom of C. Null means no marker.
TreeItem TreeView::GetMarkerRow(TreeViewController& controller, bool& bottom) {
  bottom = false;
  if (!dragging_ || dragMode != 2 || !moveTarget_) return nullptr;
  if (movePosition_ != TreeMove::Before) {
    TreeItem parent = controller.GetParent(moveTarget_);
    TreeItem next = controller.GetNextSibling(moveTarget_);
    if ((!parent || controller.IsExpanded(parent)) && next) return next;
    bottom = true;
  }
  return moveTarget_;
}

void TreeView::BeginEdit(TreeItem item) {
  const auto controller = controller_.lock();
  if (!controller || !item) return;
  if (editing_) EndEdit(false);
  // CommitEdit renames selected_, so the edited item has to be the selected one. An earlier edit
  // is ended before this, while its own item is still selected.
  SelectItem(item);
  EnsureVisible(item);
  // Settles top_ and the scroll position first, since the row count and the edit box are worked
  // out from them.
  LayoutIfDirty();
  int row = 0;
  for (TreeItem at = top_; at && at != item; at = controller->GetNextVisible(at)) ++row;
  const Extents extents = GetItemExtents(*controller, item);
  Platform::Ui::ScrollInfo horizontal = window_->GetScrollInfo(ScrollBar::Horizontal);
  editRect_.top = row * metrics_.rowHeight - 1;
  editRect_.bottom = row * metrics_.rowHeight + metrics_.rowHeight;
  editRect_.left = kLeftMargin + LevelsOf(*controller, item) * metrics_.indent + extents.image - horizontal.position;
  editRect_.right = editRect_.left + extents.text + 2 * metrics_.textMargin;
  const int width = ClientWidth();
  // Scrolls a label that is cut off on the right into view. In a window 200 wide, a box from 150
  // to 240 moves to 110 to 200 and the scroll position grows by 40.
  if (editRect_.right > width) {
    const int excess = editRect_.right - width;
    horizontal.position += excess;
    editRect_.left -= excess;
    editRect_.right -= excess;
  }
  // A box wider than the window shows its start instead. From 50 to 300 in a width of 200, the
  // step above gives -50 and a shift of 100; this takes 50 back, leaving the box at 0 and a shift
  // of 50.
  if (editRect_.left < 0) {
    horizontal.position -= -editRect_.left;
    editRect_.left = 0;
  }
  window_->SetScrollInfo(ScrollBar::Horizontal, horizontal);
  editing_ = true;
  editText_ = controller->GetText(item);
  // Selects the whole title, so the first character typed replaces it.
  editAnchor_ = 0;
  editCaret_ = editText_.size();
  window_->SetFocus();
  Redraw();
}

void TreeView::EndEdit(bool cancel) {
  if (!editing_) return;
  const auto controller = controller_.lock();
  // Cancelling puts the stored title back, so that CommitEdit finds no difference and leaves
  // OnRename alone.
  if (cancel && controller && selected_) editText_ = controller->GetText(selected_);
  CommitEdit();
}

void TreeView::CommitEdit() {
  // The edit is over before the controller is called, and its text is in a local copy. OnRename
  // may therefore start another edit, and an EndEdit from within it returns at once.
  editing_ = false;
  const std::wstring text = editText_;
  editText_.clear();
  const auto controller = controller_.lock();
  if (controller && selected_ && text != controller->GetText(selected_)) controller->OnRename(selected_, text);
  Redraw();
}

// Also serves to insert, when nothing is selected, and to delete, when the text is empty. In
// "abcd" with the anchor at 3 and the caret at 1, "X" gives "aXd" with both at 2.
void TreeView::ReplaceEditSelection(const std::wstring& text) {
  const std::size_t from = std::min(editAnchor_, editCaret_), to = std::max(editAnchor_, editCaret_);
  editText_.replace(from, to - from, text);
  editCaret_ = editAnchor_ = from + text.size();
  Invalidate();
}

bool TreeView::EditKey(const InputEvent& event) {
  const bool control = event.modifiers & Modifier::Control, shift = event.modifiers & Modifier::Shift;
  const std::size_t from = std::min(editAnchor_, editCaret_), to = std::max(editAnchor_, editCaret_);
  // Shift leaves the anchor in place, so the selection stretches to the new caret; without it the
  // anchor follows and the selection is gone.
  const auto move = [&](std::size_t caret) {
    editCaret_ = caret;
    if (!shift) editAnchor_ = caret;
    Invalidate();
  };
  switch (event.virtualKey) {
    case VirtualKey::Return: EndEdit(false); return true;
    case VirtualKey::Escape:
      if (dragging_) {
        CancelDrag();
      } else {
        EndEdit(true);
      }
      return true;
    case VirtualKey::Back:
      // With nothing selected, the character before the caret is selected and then removed like
      // any selection. At the start of the text there is none, and the replacement changes
      // nothing. Delete does the same with the character after the caret.
      if (from == to && from > 0) editAnchor_ = from - 1, editCaret_ = from;
      ReplaceEditSelection({});
      return true;
    case VirtualKey::Delete:
      if (from == to && to < editText_.size()) editAnchor_ = from, editCaret_ = to + 1;
      ReplaceEditSelection({});
      return true;
    case VirtualKey::Left: move(editCaret_ > 0 ? editCaret_ - 1 : 0); return true;
    case VirtualKey::Right: move(std::min(editText_.size(), editCaret_ + 1)); return true;
    case VirtualKey::Home: move(0); return true;
    case VirtualKey::End: move(editText_.size()); return true;
    default: break;
  }
  if (!control) return false;
  if (event.virtualKey == 'A') {
    editAnchor_ = 0;
    editCaret_ = editText_.size();
    Invalidate();
  } else if (event.virtualKey == 'C' || event.virtualKey == 'X') {
    // An empty selection leaves the clipboard as it was.
    if (to > from) {
      Platform::Ui::ClipboardContent content;
      content.text = editText_.substr(from, to - from);
      Platform::Ui::Clipboard::Set(content);
      if (event.virtualKey == 'X') ReplaceEditSelection({});
    }
  } else if (event.virtualKey == 'V') {
    std::wstring text = Platform::Ui::Clipboard::Text().value_or(std::wstring());
    // One line: a pasted line break ends the title there.
    text = text.substr(0, text.find_first_of(L"\r\n"));
    ReplaceEditSelection(text);
  }
  return true;
}

void TreeView::OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) {
  // Created at the first paint and kept for later ones.
  if (!renderTarget_)
    renderTarget_ = std::make_shared<Graphics::WindowRenderTarget>(surfaceWindow_, Graphics::RuntimeMode::Software);
  renderTarget_->BeginPaint();
  renderTarget_->SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, 0));
  Paint(*renderTarget_);
  renderTarget_->EndPaint();
}

void TreeView::Paint(Graphics::RenderTarget& target) {
  LayoutIfDirty();
  // Comes after the layout, which may have changed top_. A tree with rows thus doesn't stay
  // without a selection, but OnSelectionChanged can be called during a paint.
  if (!selected_ && top_) SelectItem(top_);
  target.Clear(metrics_.background);
  const auto controller = controller_.lock();
  if (!controller) return;
  const int width = ClientWidth(), height = ClientHeight();
  if (controller->IsEmpty()) {
    DrawEmpty(target, width, height);
  } else {
    DrawRows(target, *controller, width, height);
  }
}

void TreeView::DrawText(Graphics::RenderTarget& target, const TreeFont& font, float x, float y, std::uint32_t argb,
                        const std::wstring& text) {
  painter_->Draw(target, font, x, y, argb, text);
}

// Paints in layers: the rows, then the drop marker, the edit box and finally the dragged item,
// each over what came before. The row walk also notes where the marker and the edit belong; an
// index of -1 means that row isn't on screen.
void TreeView::DrawRows(Graphics::RenderTarget& target, TreeViewController& controller, int width, int height) {
  const int rowHeight = metrics_.rowHeight;
  const int rows = (height + rowHeight - 1) / rowHeight;
  const bool focused = HasFocusForPaint();
  bool markerBottom = false;
  const TreeItem markerRow = GetMarkerRow(controller, markerBottom);
  int markerIndex = -1, editIndex = -1;
  TreeItem item = top_;
  for (int i = 0; i < rows && item; ++i, item = controller.GetNextVisible(item)) {
    target.PushState();
    target.TranslateTransform(static_cast<float>(kLeftMargin), static_cast<float>(i * rowHeight));
    // The origin is already past the margin, so the clip starts at -kLeftMargin to take the margin
    // in. It keeps a row's lines and text out of its neighbours.
    target.ClipRectangle(Graphics::Rect<float>(-kLeftMargin, 0, width, rowHeight), Graphics::CombineMode::Intersect);
    DrawRow(target, controller, item, width, focused);
    target.PopState();
    if (item == markerRow) markerIndex = i;
    if (editing_ && item == selected_) editIndex = i;
  }
  if (markerIndex >= 0) {
    target.PushState();
    // Drawn outside the rows' clips, because the marker reaches across the border into the row
    // next to it.
    target.TranslateTransform(static_cast<float>(kLeftMargin), static_cast<float>(markerIndex * rowHeight));
    DrawDropMarker(target, controller, markerRow, markerBottom);
    target.PopState();
  }
  if (editIndex >= 0) {
    const auto font = controller.GetFont(selected_);
    const TreeFont& shown = font ? *font : *font_;
    const TreeTextSize size = painter_->Measure(shown, editText_);
    // Leaves room for three more characters and grows with the text, up to the window's edge. At
    // size 12, a text 50 wide in a box starting at 45 gives 45 + 50 + 36 = 131.
    const int charWidth = static_cast<int>(std::ceil(shown.size));
    const int right =
        std::min(width, editRect_.left + std::max(static_cast<int>(size.width) + 3 * charWidth, 2 * charWidth));
    FillBox(target, editRect_.left, editRect_.top, right, editRect_.bottom, 0xFFFFFFFF);
    Line(target, editRect_.left, editRect_.top, right - 1, editRect_.top, kBlack);
    Line(target, editRect_.left, editRect_.bottom - 1, right - 1, editRect_.bottom - 1, kBlack);
    Line(target, editRect_.left, editRect_.top, editRect_.left, editRect_.bottom - 1, kBlack);
    Line(target, right - 1, editRect_.top, right - 1, editRect_.bottom - 1, kBlack);
    const float y = editRect_.top + (editRect_.bottom - editRect_.top - size.height) / 2;
    const float x = editRect_.left + 2.0f;
    const std::size_t from = std::min(editAnchor_, editCaret_), to = std::max(editAnchor_, editCaret_);
    // The text is drawn in three pieces: before, inside and after the selection. Measuring
    // prefixes from the start gives the places where they join; with no selection both are equal
    // and mark the caret.
    const float selLeft = x + painter_->Measure(shown, editText_.substr(0, from)).width;
    const float selRight = x + painter_->Measure(shown, editText_.substr(0, to)).width;
    if (to > from) FillBox(target, selLeft, editRect_.top + 2, selRight, editRect_.bottom - 2, metrics_.selection);
    DrawText(target, shown, x, y, kBlack, editText_.substr(0, from));
    DrawText(target, shown, selLeft, y, to > from ? metrics_.selectedText : kBlack, editText_.substr(from, to - from));
    DrawText(target, shown, selRight, y, kBlack, editText_.substr(to));
    const float caret = editCaret_ == from ? selLeft : selRight;
    FillBox(target, std::floor(caret), editRect_.top + 2, std::floor(caret) + 1, editRect_.bottom - 2, kBlack);
  }
  if (dragging_ && selected_) {
    target.PushState();
    target.TranslateTransform(static_cast<float>(dragPoint_.x), static_cast<float>(dragPoint_.y));
    // Drawn at the pointer without frame or highlight, as a picture of the item being dragged.
    DrawItem(target, controller, selected_, false, false);
    target.PopState();
  }
}

void TreeView::DrawRow(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, int width,
                       bool focused) {
  const int levels = LevelsOf(controller, item);
  const int x0 = levels * metrics_.indent - HorizontalPosition();
  const Extents extents = GetItemExtents(controller, item);
  const int right = x0 + extents.image + extents.text;
  // Skips image and text when they lie wholly outside the window; the lines and button may still
  // need drawing.
  if (std::max(x0, 0) < std::min(right, width)) {
    target.PushState();
    target.TranslateTransform(static_cast<float>(x0), 0);
    // Several rows may be highlighted, as the controller decides, but only selected_ gets the
    // focus frame.
    const bool highlight = focused && controller.IsSelected(item);
    DrawItem(target, controller, item, focused && item == selected_, highlight);
    target.PopState();
  }
  if (!(showLines || showButtons) || levels <= 0) return;
  const int indent = metrics_.indent;
  // Works from right to left: the item's own cell next to the label, then one cell for each
  // ancestor. With three levels of 21 and no scrolling, the cells start at 42, 21 and 0.
  int x = x0 - indent;
  if (x + indent > -kLeftMargin && x < width) DrawCell(target, controller, item, static_cast<float>(x));
  const int c = (std::min(metrics_.rowHeight, indent) & ~1) / 2;
  TreeItem ancestor = controller.GetParent(item);
  for (int step = 1; step < levels && ancestor; ++step, ancestor = controller.GetParent(ancestor)) {
    x -= indent;
    if (x + indent <= -kLeftMargin) break;
    // An ancestor with a later sibling has its line running down through this row to reach that
    // sibling; after a last sibling the column stays blank.
    if (x < width && showLines && controller.GetNextSibling(ancestor)) DottedLine(target, x + c, 0, x + c, 2 * c);
  }
}

void TreeView::DrawCell(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, float x) {
  const int rowHeight = metrics_.rowHeight, indent = metrics_.indent;
  const int c = (std::min(rowHeight, indent) & ~1) / 2;
  const int left = static_cast<int>(x);
  if (showLines) {
    // The very first root has nothing above it, so its line starts at the middle. A last sibling's
    // line ends there, and any other runs on to the next row.
    const bool first = !controller.GetPrevSibling(item) && !controller.GetParent(item);
    const int bottom = controller.GetNextSibling(item) ? rowHeight - 1 : c;
    DottedLine(target, left + c, first ? c : 0, left + c, bottom);
    DottedLine(target, left + c, c, left + indent - 1, c);
  }
  if (showButtons && controller.HasChildren(item)) {
    // Painted after the lines and filled with the background, so that they don't show through the
    // box. The box covers c - 4 to c + 4, nine pixels; c + 5 is the exclusive edge.
    FillBox(target, left + c - 4, c - 4, left + c + 5, c + 5, metrics_.background);
    Line(target, left + c - 4, c - 4, left + c + 4, c - 4, kGrey);
    Line(target, left + c - 4, c + 4, left + c + 4, c + 4, kGrey);
    Line(target, left + c - 4, c - 4, left + c - 4, c + 4, kGrey);
    Line(target, left + c + 4, c - 4, left + c + 4, c + 4, kGrey);
    Line(target, left + c - 2, c, left + c + 2, c, kBlack);
    // The horizontal stroke is drawn for open and closed items alike; this second one turns the
    // minus into a plus.
    if (!controller.IsExpanded(item)) Line(target, left + c, c - 2, left + c, c + 2, kBlack);
  }
}

// Expects the origin at the left edge of the image and the top of the row. DrawRow uses it for a
// row in place, DrawRows for the item under the pointer.
void TreeView::DrawItem(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem item, bool focus,
                        bool highlight) {
  const Graphics::SmartBitmap* image = controller.GetImage(item);
  const int imageWidth = image && !image->IsEmpty() ? image->GetWidth() : 0;
  target.PushState();
  if (imageWidth > 0) {
    const_cast<Graphics::SmartBitmap*>(image)->Draw(target, 0, (metrics_.rowHeight - image->GetHeight()) / 2);
    target.TranslateTransform(static_cast<float>(imageWidth), 0);
  }
  const auto rowFont = controller.GetFont(item);
  const TreeFont& font = rowFont ? *rowFont : *font_;
  const std::wstring text = controller.GetText(item);
  // Without markup the whole title goes into the first part, so Plain() returns it unchanged and
  // the measuring below suits both cases.
  const TreeMarkup parts = markupText ? TreeMarkup::Split(text) : TreeMarkup{text, {}, {}, false};
  const TreeTextSize size = painter_->Measure(font, parts.Plain());
  const int textWidth = std::max(5, static_cast<int>(size.width));
  const float y = (static_cast<float>(metrics_.rowHeight) - std::floor(size.height)) / 2.0f;
  std::uint32_t color = controller.GetTextColor(item);
  const int margin = metrics_.textMargin;
  if (highlight) {
    FillBox(target, 0, 0, 2 * margin + textWidth, metrics_.rowHeight, metrics_.selection);
    color = metrics_.selectedText;
  }
  // The edit box shows the text of this row while it is being changed, so the old title isn't
  // painted beneath it.
  if (!(editing_ && item == selected_)) {
    if (markupText) {
      float x = static_cast<float>(margin);
      DrawText(target, font, x, y, color, parts.before);
      // Each width is rounded up, so the next piece starts on a whole pixel and doesn't overlap
      // the one before.
      x += std::ceil(painter_->Measure(font, parts.before).width);
      TreeFont bold = font;
      bold.weight = 700;
      DrawText(target, bold, x, y, color, parts.bold);
      x += std::ceil(painter_->Measure(bold, parts.bold).width);
      TreeFont regular = font;
      regular.weight = 400;
      DrawText(target, regular, x, y, color, parts.after);
    } else {
      DrawText(target, font, static_cast<float>(margin), y, color, text);
    }
  }
  // The frame's edges are inclusive, hence the - 1: with a margin of 2 and a text of 60, the
  // highlight fills 0 to 64 and the frame runs from 0 to 63.
  if (focus) DottedFrame(target, 0, 0, 2 * margin + textWidth - 1, metrics_.rowHeight - 1);
  target.PopState();
}

void TreeView::DrawDropMarker(Graphics::RenderTarget& target, TreeViewController& controller, TreeItem row,
                              bool bottom) {
  const int levels = LevelsOf(controller, row);
  const Extents extents = GetItemExtents(controller, row);
  // A move Into the target that is marked at its bottom edge is shown one indent deeper, at the
  // level of its children.
  int x = levels * metrics_.indent - HorizontalPosition() +
          (movePosition_ == TreeMove::Into && bottom ? metrics_.indent : 0);
  const int length = extents.image + extents.text;
  const int y = bottom ? metrics_.rowHeight : 0;
  const int b = x + length;
  const std::uint32_t colour = metrics_.selection;
  // The ends flare out around a bar two pixels thick: six pixels high at the tip, four one step
  // in, then the bar itself at y and y + 1.
  Line(target, x, y - 2, x, y + 3, colour);
  Line(target, x + 1, y - 1, x + 1, y + 2, colour);
  Line(target, b, y - 2, b, y + 3, colour);
  Line(target, b - 1, y - 1, b - 1, y + 2, colour);
  Line(target, x, y, b, y, colour);
  Line(target, x, y + 1, b, y + 1, colour);
}

}  // namespace Controls
