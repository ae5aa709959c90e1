#pragma once
// The recent documents pane: thumbnails of the documents opened since the start (upper band) and
// of those recently closed (lower band), at most six each, every one with its file name under it.
// Pointing at one shades it and shows the pointing hand; a click opens it. The thumbnails are the
// files the documents write into the thumbnails folder, named by the path's thumbnail key; a
// document without one is not listed. The lists' lock makes each list step atomic; the window's
// handling is the GUI thread's.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"
#include "platform/ui/scroll_view_window.h"

namespace Graphics {
class BitmapSource;
class RenderTarget;
class WindowRenderTarget;
}  // namespace Graphics
namespace View {
class PaintSurfaceWindow;
}
namespace Platform::Ui {
class LeaveWatch;
}
namespace Controls {
class TreeTextPainter;
}

namespace Panes {

struct RecentDocumentItem {
  std::wstring path;
  Math::RECT rect{};
  bool hovered = false;
  std::shared_ptr<Graphics::BitmapSource> thumbnail;
};

class RecentDocumentsView : public Platform::Ui::ScrollViewHandler {
 public:
  static constexpr std::size_t kListSize = 6;
  static constexpr int kCellWidth = 210, kCellHeight = 150, kGap = 30, kColumns = 3, kMargin = 10, kBandGap = 60;
  static constexpr std::uint32_t kBackground = 0xFFFAFAFA, kSeparator = 0xFFFFFFFF, kSheet = 0xFFFFFFFF,
                                 kInk = 0xFF000000, kHoverShade = 0x808080FF;
  static constexpr float kTextSize = 10.0f;
  // The view's cursors (View::Cursor's indexes).
  static constexpr int kArrow = 0, kGrabbingHand = 6, kPointingHand = 7;

  // A ring of at most six items in insertion order.
  using List = std::vector<RecentDocumentItem>;
  enum class Which { Open, Recent };

  struct Services {
    // The recent-file list, newest first.
    std::function<std::vector<std::wstring>()> recentFiles;
    std::filesystem::path thumbnailsFolder;
    // Opens a path as the Open command does; it reports its own failures.
    std::function<void(const std::wstring&)> loadDocument;
    std::function<void(int shape)> setCursor;
    std::function<std::wstring()> faceName;
    // Null: the program's painter of installed faces.
    std::shared_ptr<Controls::TreeTextPainter> painter;
  };

  explicit RecentDocumentsView(Services services);
  ~RecentDocumentsView() override;
  RecentDocumentsView(const RecentDocumentsView&) = delete;
  RecentDocumentsView& operator=(const RecentDocumentsView&) = delete;

  // The pane's window, made on the first call; the recent list is filled then.
  Platform::Ui::ScrollViewWindow& Window();

  // After a document opened (and after Save As, for the new path).
  void AddOpenDocument(const std::wstring& path);
  // After a document closed (and after Save As, for the old path when it changed).
  void AddRecentDocument(const std::wstring& path);

  // Copies of the lists, for tests and painting.
  List Items(Which which) const;
  // The thumbnail file of a path.
  std::filesystem::path ThumbnailFile(const std::wstring& path) const;

  // Lays the items out in `band` as the grid that fits; the bottom of the last cell, 0 (and nothing
  // changed) for no items or a band without area.
  static int LayoutList(const Math::RECT& band, List& list);
  // Both bands in a client area of `width` x `height`.
  void OnSize(int width, int height) override;

  // ScrollViewHandler
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnInput(const Platform::Ui::InputEvent& event) override;
  void OnMouseMove(Math::IntegerPoint point);
  void OnMouseLeave();
  void OnLButtonDown(Math::IntegerPoint point);
  void OnLButtonUp(Math::IntegerPoint point);
  // The cursor shape last set.
  int CursorShape() const { return cursor_; }

 private:
  List& ListOf(Which which) { return which == Which::Open ? open_ : recent_; }
  // Raises the loader's error for a thumbnail that cannot be decoded; the list is unchanged then.
  void AddItem(Which which, const std::wstring& path);
  bool MoveItem(Which from, Which to, const std::wstring& path);
  void UpdateLayout();
  void PaintList(Graphics::RenderTarget& target, const List& list);
  bool UpdateHover(Which which, Math::IntegerPoint point, std::vector<Math::RECT>& region, bool& anyHovered);
  void ClearHover(Which which, std::vector<Math::RECT>& region);
  bool HitTest(Which which, Math::IntegerPoint point) const;
  std::wstring PathAt(Which which, Math::IntegerPoint point) const;
  void SetCursor(int shape);

  Services services_;
  mutable std::mutex lock_;
  List open_;
  List recent_;
  int width_ = 0, height_ = 0;
  int cursor_ = kArrow;
  std::shared_ptr<Controls::TreeTextPainter> painter_;
  std::unique_ptr<Platform::Ui::ScrollViewWindow> window_;
  std::shared_ptr<View::PaintSurfaceWindow> surfaceWindow_;
  std::shared_ptr<Graphics::WindowRenderTarget> renderTarget_;
  std::unique_ptr<Platform::Ui::LeaveWatch> leaveWatch_;
};

}  // namespace Panes
