/*
 * Keeps two short lists of document thumbnails, shows them as two bands in one scroll window and
 * turns pointer input into hover shading, cursor changes and opening of documents. Opening or
 * closing a document moves its item from one list to the other, or builds it from its thumbnail
 * file, and then lays out both bands. Painting and hit tests rely on the cell rectangles stored by
 * that layout. One non-recursive mutex guards both lists, so no method that locks may be called
 * while it is held.
 */
#include "main/panes/lists/recent_documents_view.h"

#include <algorithm>
#include <system_error>

#include "common/math/rectangle.h"
#include "graphics/bitmap.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/window_render_target.h"
#include "main/controls/edits/paint_surface_window.h"
#include "main/controls/trees/tree_text_painter.h"
#include "main/document/controller/thumbnail_key.h"
#include "platform/ui/leave_watch.h"
#include "platform/wide_path.h"

namespace Panes {

namespace {

std::shared_ptr<Graphics::SolidBrush> Brush(std::uint32_t argb) { return std::make_shared<Graphics::SolidBrush>(argb); }

// The error-code overload keeps this from throwing. A path whose state cannot be read counts as
// missing, so AddItem drops or refuses its document.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !error;
}

bool Contains(const Math::RECT& rect, Math::IntegerPoint point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

RecentDocumentsView::List::iterator Find(RecentDocumentsView::List& list, const std::wstring& path) {
  return std::find_if(list.begin(), list.end(), [&](const RecentDocumentItem& item) { return item.path == path; });
}

// The front item was added longest ago, so a seventh document pushes that one out. Erasing before
// inserting keeps the list within the six places reserved in the constructor.
void Append(RecentDocumentsView::List& list, RecentDocumentItem item) {
  if (list.size() >= RecentDocumentsView::kListSize) list.erase(list.begin());
  list.push_back(std::move(item));
}

}  // namespace

RecentDocumentsView::RecentDocumentsView(Services services)
    : services_(std::move(services)),
      painter_(services_.painter ? services_.painter : Controls::TreeTextPainter::Program()) {
  open_.reserve(kListSize);
  recent_.reserve(kListSize);
}

RecentDocumentsView::~RecentDocumentsView() {
  // The leave watch was made on the scroll window and calls back into this view, and the render
  // target was given the surface window. Both go before the windows they were made on.
  leaveWatch_.reset();
  renderTarget_.reset();
  if (surfaceWindow_) surfaceWindow_->Close();
  window_.reset();
}

Platform::Ui::ScrollViewWindow& RecentDocumentsView::Window() {
  if (window_) return *window_;
  window_ = std::make_unique<Platform::Ui::ScrollViewWindow>(*this);
  surfaceWindow_ = std::make_shared<View::PaintSurfaceWindow>(*window_);
  leaveWatch_ = std::make_unique<Platform::Ui::LeaveWatch>(*window_, [this] { OnMouseLeave(); });
  // The recent list from the recent-file list, most recent first; files gone or without a
  // thumbnail are left out.
  const std::vector<std::wstring> entries =
      services_.recentFiles ? services_.recentFiles() : std::vector<std::wstring>{};
  for (const std::wstring& path : entries) {
    try {
      AddItem(Which::Recent, path);
    } catch (const std::exception&) {
      // An undecodable thumbnail leaves its document out.
    }
  }
  if (!entries.empty()) UpdateLayout();
  return *window_;
}

std::filesystem::path RecentDocumentsView::ThumbnailFile(const std::wstring& path) const {
  return services_.thumbnailsFolder / std::to_string(Documents::ThumbnailKey(path));
}

// Takes the lock twice, with the decoding in between. The first pass drops a listed document whose
// file is gone and saves decoding one that is already listed. The second repeats the duplicate
// checks, because the lists may have changed meanwhile and one path could then appear twice.
void RecentDocumentsView::AddItem(Which which, const std::wstring& path) {
  if (path.empty()) return;
  const bool present = Exists(Platform::ToPath(path));
  {
    std::lock_guard guard(lock_);
    List& list = ListOf(which);
    const auto found = Find(list, path);
    if (!present) {
      if (found != list.end()) list.erase(found);
      return;
    }
    if (found != list.end()) return;
    // A document opened before the pane's window was made is in the recent-file list too: it
    // shows once, in the upper band.
    if (which == Which::Recent && Find(open_, path) != open_.end()) return;
  }
  const std::filesystem::path thumbnail = ThumbnailFile(path);
  if (!Exists(thumbnail)) return;
  // Decoded outside the lock; a file that cannot be decoded raises the loader's error.
  std::shared_ptr<Graphics::BitmapSource> bitmap = Graphics::Bitmap::LoadFromFile(Platform::FromPath(thumbnail));
  if (!bitmap) return;
  std::lock_guard guard(lock_);
  List& list = ListOf(which);
  if (Find(list, path) != list.end()) return;
  if (which == Which::Recent && Find(open_, path) != open_.end()) return;
  Append(list, {path, {}, false, std::move(bitmap)});
}

bool RecentDocumentsView::MoveItem(Which from, Which to, const std::wstring& path) {
  std::lock_guard guard(lock_);
  List& source = ListOf(from);
  const auto found = Find(source, path);
  if (found == source.end()) return false;
  // Copied before the erase, which invalidates the iterator. The item keeps its decoded thumbnail,
  // so a move reads no file; its old rectangle stays until the next layout.
  RecentDocumentItem item = *found;
  source.erase(found);
  item.hovered = false;
  Append(ListOf(to), std::move(item));
  return true;
}

void RecentDocumentsView::AddOpenDocument(const std::wstring& path) {
  if (!MoveItem(Which::Recent, Which::Open, path)) AddItem(Which::Open, path);
  if (window_) UpdateLayout();
}

void RecentDocumentsView::AddRecentDocument(const std::wstring& path) {
  if (!MoveItem(Which::Open, Which::Recent, path)) AddItem(Which::Recent, path);
  if (window_) UpdateLayout();
}

RecentDocumentsView::List RecentDocumentsView::Items(Which which) const {
  std::lock_guard guard(lock_);
  return which == Which::Open ? open_ : recent_;
}

// Shrinks the cell until the grid fits with space to spare both ways. Every row costs its height
// plus one gap, the last one too, which leaves room for the name below it. For 4 items in a band
// 700 x 300, cells of 210 x 150 and 188 x 134 are too high and 169 x 120 leaves exactly 0, which
// does not count as fitting. At 152 x 107, 3 columns leave 184 and 26, so the cells start at 92,
// 274 and 456 and the fourth wraps to 92.
int RecentDocumentsView::LayoutList(const Math::RECT& band, List& list) {
  const int n = static_cast<int>(list.size());
  const int W = band.right - band.left, H = band.bottom - band.top;
  if (n == 0 || W <= 0 || H <= 0) return 0;
  int w = kCellWidth, h = kCellHeight;
  int columns = 1, freeWidth = W, freeHeight = H;
  while (w > 0 && h > 0) {
    bool taken = false;
    // Fewer columns leave more free width, so once one count is taken no smaller one passes the
    // freeWidth test: the largest column count that fits wins.
    for (int c = std::min(n, kColumns); c >= 1; --c) {
      const int rows = (n + c - 1) / c;
      const int x = W - c * w - (c - 1) * kGap;
      const int y = H - rows * (h + kGap);
      if (x > 0 && y > 0 && x < freeWidth && y < freeHeight) {
        columns = c;
        freeWidth = x;
        freeHeight = y;
        taken = true;
      }
    }
    if (taken) break;
    // The single-precision factor (0.8999999761...) times the size in double, truncated:
    // 210 x 150, 188 x 134, 169 x 120, 152 x 107, ...
    constexpr double kShrink = 0.9f;
    w = static_cast<int>(kShrink * w);
    h = static_cast<int>(kShrink * h);
  }
  // A side is 0 here when nothing fitted, as in a band 30 high, where the gap alone uses up the
  // height. The items then stand in one column starting at the middle of the band.
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  const int x0 = band.left + (freeWidth >> 1);
  int x = x0, y = band.top, bottom = 0;
  for (int i = 0; i < n; ++i) {
    list[static_cast<std::size_t>(i)].rect = {x, y, x + w, y + h};
    bottom = y + h;
    if ((i + 1) % columns == 0) {
      x = x0;
      y += h + kGap;
    } else {
      x += w + kGap;
    }
  }
  return bottom;
}

// The lower band starts 60 below the last cell placed, not below the upper band's limit. In a
// client of 750 x 860, three open documents take 10 to 160 of a band ending at 400, so the recent
// ones start at 220. Without open documents LayoutList returns 0 and they start at 60.
void RecentDocumentsView::OnSize(int width, int height) {
  width_ = width;
  height_ = height;
  {
    std::lock_guard guard(lock_);
    const int bottom = LayoutList({0, kMargin, width, (height - kBandGap) / 2}, open_);
    LayoutList({0, bottom + kBandGap, width, height - kMargin}, recent_);
  }
  if (window_) window_->Invalidate();
}

void RecentDocumentsView::UpdateLayout() {
  if (!window_) return;
  const Math::RECT client = window_->ClientRect();
  OnSize(client.right - client.left, client.bottom - client.top);
}

void RecentDocumentsView::OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) {
  if (!surfaceWindow_) return;
  if (!renderTarget_)
    renderTarget_ = std::make_shared<Graphics::WindowRenderTarget>(surfaceWindow_, Graphics::RuntimeMode::Software);
  Graphics::RenderTarget& target = *renderTarget_;
  target.BeginPaint();
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, 0));
  target.Clear(kBackground);
  // Painting works on copies, so the lock is not held while drawing; the shared pointers keep the
  // bitmaps alive.
  const List open = Items(Which::Open);
  const List recent = Items(Which::Recent);
  PaintList(target, open);
  PaintList(target, recent);
  if (!open.empty() && !recent.empty()) {
    const float y = static_cast<float>(open.back().rect.bottom + kGap);
    Graphics::StrokeParameters line;
    target.StrokeLine({static_cast<float>(kGap), y}, {static_cast<float>(target.GetWidth() - kGap), y},
                      Brush(kSeparator), 1.0f, line);
  }
  target.EndPaint();
}

void RecentDocumentsView::PaintList(Graphics::RenderTarget& target, const List& list) {
  Controls::TreeFont font;
  font.face = services_.faceName ? services_.faceName() : std::wstring(Controls::TreeTextPainter::kDefaultFace);
  font.size = kTextSize;
  Graphics::StrokeParameters frame;
  for (const RecentDocumentItem& item : list) {
    const Math::Rectangle cell(static_cast<float>(item.rect.left), static_cast<float>(item.rect.top),
                               static_cast<float>(item.rect.right), static_cast<float>(item.rect.bottom));
    const float width = static_cast<float>(item.thumbnail->GetWidth());
    const float height = static_cast<float>(item.thumbnail->GetHeight());
    Math::Rectangle image(width, height);
    cell.FitCentered(image);
    const Graphics::Rect<float> box(image.left, image.top, image.right, image.bottom);
    target.FillRectangle(box, Brush(kSheet));
    target.StrokeRectangle({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, Brush(kInk), 1.0f, frame);
    // An empty bitmap would make the scale divide by zero. The bitmap is drawn at its own size and
    // the transform fits it to the box: 420 x 300 in a box of 210 x 150 scales by 0.5. PopState
    // puts the shade and the name back into window coordinates.
    if (width > 0 && height > 0) {
      target.PushState();
      target.TranslateTransform(box.left, box.top);
      target.ScaleTransform((box.right - box.left) / width, (box.bottom - box.top) / height);
      target.SetInterpolationMode(Graphics::InterpolationMode::Linear);
      target.DrawBitmap(item.thumbnail, 1.0f);
      target.PopState();
    }
    if (item.hovered) target.FillRectangle(box, Brush(kHoverShade));
    const std::wstring name = Platform::FromPath(Platform::ToPath(item.path).filename());
    const Controls::TreeTextSize size = painter_->Measure(font, name);
    // A name wider than the cell sticks out equally on both sides: 250 in a cell of 210 starts 20
    // to its left.
    const float x = cell.left + (cell.right - cell.left - size.width) / 2;
    painter_->Draw(target, font, x, cell.bottom + 2, kInk, name);
  }
}

// Reports only the items whose state flips, so a move within one cell repaints nothing. The flag
// anyHovered is never cleared here, which lets one variable collect the result of both lists.
bool RecentDocumentsView::UpdateHover(Which which, Math::IntegerPoint point, std::vector<Math::RECT>& region,
                                      bool& anyHovered) {
  std::lock_guard guard(lock_);
  bool changed = false;
  for (RecentDocumentItem& item : ListOf(which)) {
    const bool inside = Contains(item.rect, point);
    anyHovered = anyHovered || inside;
    if (inside == item.hovered) continue;
    item.hovered = inside;
    region.push_back(item.rect);
    changed = true;
  }
  return changed;
}

void RecentDocumentsView::ClearHover(Which which, std::vector<Math::RECT>& region) {
  std::lock_guard guard(lock_);
  for (RecentDocumentItem& item : ListOf(which)) {
    if (!item.hovered) continue;
    item.hovered = false;
    region.push_back(item.rect);
  }
}

bool RecentDocumentsView::HitTest(Which which, Math::IntegerPoint point) const { return !PathAt(which, point).empty(); }

// An empty string means no hit, which is unambiguous because AddItem refuses empty paths.
std::wstring RecentDocumentsView::PathAt(Which which, Math::IntegerPoint point) const {
  std::lock_guard guard(lock_);
  for (const RecentDocumentItem& item : which == Which::Open ? open_ : recent_)
    if (Contains(item.rect, point)) return item.path;
  return {};
}

void RecentDocumentsView::SetCursor(int shape) {
  cursor_ = shape;
  if (services_.setCursor) services_.setCursor(shape);
}

void RecentDocumentsView::OnMouseMove(Math::IntegerPoint point) {
  std::vector<Math::RECT> region;
  bool anyHovered = false;
  // Both lists every time: a move from one band straight into the other clears and sets at once.
  const bool openChanged = UpdateHover(Which::Open, point, region, anyHovered);
  const bool recentChanged = UpdateHover(Which::Recent, point, region, anyHovered);
  if ((openChanged || recentChanged) && window_)
    for (const Math::RECT& rect : region) window_->Invalidate(rect);
  SetCursor(anyHovered ? kPointingHand : kArrow);
}

void RecentDocumentsView::OnMouseLeave() {
  std::vector<Math::RECT> region;
  ClearHover(Which::Open, region);
  ClearHover(Which::Recent, region);
  SetCursor(kArrow);
  if (window_)
    for (const Math::RECT& rect : region) window_->Invalidate(rect);
}

void RecentDocumentsView::OnLButtonDown(Math::IntegerPoint point) {
  SetCursor(HitTest(Which::Open, point) || HitTest(Which::Recent, point) ? kGrabbingHand : kArrow);
}

// The release decides what opens; the press only sets the cursor. The lock is free when
// loadDocument runs, so an opening that leads back to AddOpenDocument can take it.
void RecentDocumentsView::OnLButtonUp(Math::IntegerPoint point) {
  std::wstring path = PathAt(Which::Open, point);
  if (path.empty()) path = PathAt(Which::Recent, point);
  if (path.empty()) {
    SetCursor(kArrow);
    return;
  }
  if (services_.loadDocument) services_.loadDocument(path);
  SetCursor(kGrabbingHand);
}

void RecentDocumentsView::OnInput(const Platform::Ui::InputEvent& event) {
  using Platform::Ui::InputKind;
  switch (event.kind) {
    case InputKind::MouseMove: OnMouseMove(event.position); break;
    case InputKind::ButtonDown:
      if (event.button == Platform::Ui::MouseButton::Left) OnLButtonDown(event.position);
      break;
    case InputKind::ButtonUp:
      if (event.button == Platform::Ui::MouseButton::Left) OnLButtonUp(event.position);
      break;
    default: break;
  }
}

}  // namespace Panes
