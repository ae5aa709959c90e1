#pragma once
// The page-flip book: which pages lie open, the leaf being turned and where its dragged corner
// is, and the fold that the corner makes.
//
// Book coordinates are page units (points of the largest page at the view's rotation) with the
// origin at the middle of the spine: x from -W (the left page's outer edge) to +W, y from -H/2
// (top) to +H/2 (bottom). Spreads pair 0-based page indexes as (2k - 1, 2k): the first page
// stands alone on the right.

#include <memory>
#include <set>

#include "common/math/point.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class BaseDocumentView;
class PageRenderingNotification;
class ViewDocument;
class ViewPageSource;

// A page's size at the view's rotation (view pixels at 100 %); (0, 0) outside the pages.
Math::Point BookPageSize(BaseDocumentView& view, int index);

// What the book draws with: the document's pages and the notification its renderings report to.
struct BookPages {
  ViewPageSource* source = nullptr;
  std::shared_ptr<PageRenderingNotification> notification;
};

class Flipper {
 public:
  // Where the fold runs and how the leaf lies, in book coordinates. The band line runs parallel
  // to the fold, kRounding units towards the dragged corner; the fold's ends are rounded on it.
  struct Fold {
    float angle = 0;  // radians in [0, 2pi), from F->S to F->K; 0 for a vertical fold
    Math::Point fb, ft;  // fold ends on the bottom and top edges (or on the outer edge)
    Math::Point cb, ct;  // where the outer corners lie after folding
    Math::Point eb, ab, bb, gb;
    Math::Point gt, bt, at, et;
  };
  static constexpr float kRounding = 75.0f;

  explicit Flipper(BaseDocumentView& view);

  // W and H: the largest page width and height at the view's rotation; 0 without pages.
  void MeasurePages();
  // The fit zoom (per cent) and the view position of the book's top-left corner for a client
  // area; a book without pages keeps zoom 100 at the origin.
  void FitInto(float clientWidth, float clientHeight);
  Math::Point ViewToBook(const Math::Point& point) const;

  bool IsPageValid(int index) const;
  // Starts turning the leaf at `corner` forward (right side) or backward (left side) by `step`
  // spreads; nothing when that side has no page to turn to.
  void BeginTurn(const Math::Point& corner, int step);
  void MoveCorner(const Math::Point& point);
  // Ends the turn: committed when forced or when the corner has crossed the spine, else undone.
  void EndTurn(bool force);
  // Opens the spread holding a 0-based page at once; false for an invalid index.
  bool ShowPage(int index);
  // Spreads from the open one to the one holding a 0-based page; positive forwards.
  int GetSpreadDistance(int index) const;
  // The outer fifth of each page, from which a turn can start.
  bool InLeftHotZone(const Math::Point& point) const;
  bool InRightHotZone(const Math::Point& point) const;
  // Keeps a dragged corner within reach of the leaf's corner around both spine ends.
  Math::Point ClampCorner(const Math::Point& point) const;
  void ComputeFold();
  // The view's page manager goes to the first shown page (1-based); false when none is shown.
  bool PublishCurrentPage();

  // Draws the open book, its page stacks and the turning leaf; the target's transform is the
  // view's. Pages outside the kept window are released first.
  void Draw(Graphics::RenderTarget& target, const BookPages& pages);
  // One page centred in its W x H slot, whose top-left corner is the current origin.
  void DrawPage(int index, Graphics::RenderTarget& target, const BookPages& pages);
  // Asks for a page's picture at the book's zoom without drawing it.
  void RequestPage(int index, Graphics::RenderTarget& target, const BookPages& pages);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  int GetLeftPage() const { return left_; }
  int GetRightPage() const { return right_; }
  int GetLeafRightFace() const { return leafRight_; }
  int GetLeafLeftFace() const { return leafLeft_; }
  int GetDirection() const { return direction_; }
  int GetStep() const { return step_; }
  const Math::Point& GetStartCorner() const { return start_; }
  const Math::Point& GetCorner() const { return corner_; }
  const Fold& GetFold() const { return fold_; }
  float GetLeftStack() const { return leftStack_; }
  float GetRightStack() const { return rightStack_; }
  float GetZoom() const { return zoom_; }
  Math::Point GetOffset() const { return Math::Point(offsetX_, offsetY_); }

  // The pages whose pictures the book asked for; TrimKeptPages releases and unloads those that
  // lie outside left - 4 .. right + 4.
  void KeepPage(int index) { kept_.insert(index); }
  const std::set<int>& GetKeptPages() const { return kept_; }
  void TrimKeptPages();

 private:
  ViewDocument* Document() const;
  void UpdateStacks();
  void DrawSide(Graphics::RenderTarget& target, const BookPages& pages, bool left);
  void DrawLeaf(Graphics::RenderTarget& target, const BookPages& pages);
  Math::Point PageSize(int index) const { return BookPageSize(view_, index); }

  BaseDocumentView& view_;
  float width_ = 0;
  float height_ = 0;
  int left_ = -1;
  int right_ = 0;
  int leafRight_ = -1;
  int leafLeft_ = -1;
  int direction_ = 0;
  Math::Point start_;
  Math::Point corner_;
  Fold fold_;
  float leftStack_ = 0;
  float rightStack_ = 0;
  int step_ = 0;
  float zoom_ = 100.0f;
  float offsetX_ = 0;
  float offsetY_ = 0;
  std::set<int> kept_;
};

}  // namespace View
