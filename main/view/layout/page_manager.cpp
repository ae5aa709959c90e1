#include "main/view/layout/page_manager.h"

#include <algorithm>
#include <cstdint>

#include "main/view/window/base_document_view.h"
#include "main/view/window/view_timer.h"

namespace View {

namespace {

// Extents and paper sizes divide; a zero becomes 1.
float NonZero(float value) { return value == 0 ? 1.0f : value; }

}  // namespace

PageManager::PageManager(BaseDocumentView* view)
    : state_(LayoutState::Create(view->GetLayout(), view, &placed_)), view_(view) {}

PageManager::~PageManager() {
  timer_.reset();
  rendered_.clear();
  placed_.clear();
}

void PageManager::Relayout() {
  inRelayout_ = true;
  SetPagesInView(false);
  std::vector<int> before;
  before.reserve(placed_.size());
  for (const auto& page : placed_) before.push_back(page->GetPageIndex());
  placed_.clear();
  iteration_ = renderCursor_ = 0;

  float zoom = 100.0f;
  std::uint16_t rotation = 0;
  ComputeFitZoom(zoom, rotation);
  view_->StoreZoom(zoom);
  view_->StoreRotation(rotation);

  Math::Matrix matrix;
  matrix.Scale(zoom, true);
  matrix.Rotate(rotation, true);
  state_->ComputeExtent(matrix);
  state_->UpdateScrollBars();
  state_->PlacePages(matrix);
  ClipAndMarkVisiblePages();
  iteration_ = renderCursor_ = 0;
  WithdrawLeavingPages(before);

  view_->OnLayoutChanged();
  view_->Invalidate();
  inRelayout_ = false;
}

void PageManager::WithdrawLeavingPages(const std::vector<int>& before) {
  ViewDocument* document = view_->GetDocument();
  if (!document) return;
  std::vector<int> now;
  now.reserve(placed_.size());
  for (const auto& page : placed_) now.push_back(page->GetPageIndex());
  std::sort(now.begin(), now.end());
  // A page that is no longer placed must not keep a worker busy, whatever the layout.
  for (int index : before)
    if (!std::binary_search(now.begin(), now.end(), index) && document->HasPage(index))
      document->WithdrawRendering(index);
}

void PageManager::ClipAndMarkVisiblePages() {
  ViewDocument* document = view_->GetDocument();
  const Math::Rectangle client = view_->GetClientRect();
  for (const auto& page : placed_) {
    if (document && document->HasPage(page->GetPageIndex())) document->SetPageInView(page->GetPageIndex(), true);
    Math::Rectangle visible = page->GetPageRect();
    if (!visible.Intersect(client)) visible = Math::Rectangle();
    page->SetRect(visible);
  }
}

void PageManager::ComputeFitZoom(float& zoom, std::uint16_t& rotation) {
  ViewDocument* document = view_->GetDocument();
  if (!document) {
    zoom = 100.0f;
    rotation = 0;
    return;
  }
  zoom = view_->GetZoom();
  rotation = view_->GetRotation();
  float oldZoom = zoom;

  const Math::Point client = view_->GetClientSize();
  float w = client.x;
  const float h = client.y;
  const Math::Point reference = view_->GetReferenceSize();
  const float rw = NonZero(reference.x);
  const float rh = NonZero(reference.y);
  const ScrollBarState bars = view_->CheckScrollBars();
  // Room for a vertical bar that the fitted layout may need.
  if (!bars.vertical) w -= static_cast<float>(bars.horizontalHeight);

  const int fitting = view_->GetFitting();
  Math::Matrix turned;
  turned.Rotate(rotation, true);
  Math::Point extent;
  int mx = 0;
  int my = 0;
  // A free or actual-size zoom needs no extent; the walk over every page is spared.
  if (fitting != kNone && fitting != kActualSize) state_->GetFitExtent(turned, document, extent, mx, my);
  const float ew = NonZero(extent.x);
  const float eh = NonZero(extent.y);

  const float fitWidth = (w - static_cast<float>(mx)) / ew;
  auto paperFit = [&](int marginX, int marginY) {
    return h / rh > w / rw ? (w - static_cast<float>(marginX)) / rw : (h - static_cast<float>(marginY)) / rh;
  };
  // The page's own size, unrotated, for the paper fittings.
  auto pageSize = [&](int& marginX, int& marginY) {
    Math::Point size;
    marginX = marginY = 0;
    state_->GetFitExtent(Math::Matrix(), document, size, marginX, marginY);
    return Math::Point(NonZero(size.x), NonZero(size.y));
  };

  switch (fitting) {
    case kActualSize: zoom = 100.0f; break;
    case kFitWidth: zoom = fitWidth * 100.0f; break;
    case kFitPage: zoom = h / eh > w / ew ? fitWidth * 100.0f : (h - static_cast<float>(my)) / eh * 100.0f; break;
    case kFitPaper:
      rotation = 0;
      zoom = paperFit(mx, my) * 100.0f;
      break;
    case kFitPaperAutoRotate: {
      int px = 0;
      int py = 0;
      const Math::Point page = pageSize(px, py);
      const float rotated = std::min(rw, page.y) * std::min(rh, page.x);
      const float straight = std::min(page.x, rw) * std::min(page.y, rh);
      rotation = rotated - 0.001f > straight ? 90 : 0;
      zoom = paperFit(px, py) * 100.0f;
      break;
    }
    case kFitPageToPaper: {
      int px = 0;
      int py = 0;
      const Math::Point page = pageSize(px, py);
      rotation = 0;
      zoom = paperFit(px, py) * 100.0f * std::min(rw / page.x, rh / page.y);
      break;
    }
    case kFitPageToPaperAutoRotate: {
      int px = 0;
      int py = 0;
      const Math::Point page = pageSize(px, py);
      const bool paperUpright = rh > rw;
      const bool pageUpright = page.y > page.x;
      rotation = paperUpright == pageUpright ? 0 : 90;
      const Math::Point turnedPage = rotation == 90 ? Math::Point(page.y, page.x) : page;
      zoom = paperFit(px, py) * 100.0f * std::min(rw / turnedPage.x, rh / turnedPage.y);
      break;
    }
    default: break;
  }
  if (view_->GetLayout() != kSimplestSingle) zoom = std::clamp(zoom, view_->GetMinZoom(), view_->GetMaxZoom());
  state_->OnZoomChanged(zoom, oldZoom);
}

void PageManager::ChangeLayout(int layout, int page, const Math::Point& anchor) {
  std::shared_ptr<LayoutState> next;
  switch (layout) {
    case kSingle: next = state_->SwitchToSingle(page, anchor.x, anchor.y); break;
    case kContinuous: next = state_->SwitchToContinuous(page, anchor.x, anchor.y); break;
    case kFacing: next = state_->SwitchToFacing(page, anchor.x, anchor.y); break;
    case kFacingContinuous: next = state_->SwitchToFacingContinuous(page, anchor.x, anchor.y); break;
    case kFlipper: next = state_->SwitchToFlipper(page, anchor.x, anchor.y); break;
    default:
      // The preview and thumbnail layouts are fixed when their view is made.
      return;
  }
  if (next && next != state_) state_ = std::move(next);
}

std::shared_ptr<PageInfo> PageManager::FirstVisiblePage() {
  if (placed_.empty()) return nullptr;
  iteration_ = 1;
  return placed_.front();
}

std::shared_ptr<PageInfo> PageManager::NextVisiblePage() {
  if (iteration_ >= placed_.size()) return nullptr;
  return placed_[iteration_++];
}

std::shared_ptr<PageInfo> PageManager::LastVisiblePage() {
  iteration_ = placed_.size();
  return placed_.empty() ? nullptr : placed_.back();
}

std::shared_ptr<PageInfo> PageManager::GetVisiblePage(int index) const {
  for (const auto& page : placed_)
    if (page->GetPageIndex() == index) return page;
  return nullptr;
}

std::shared_ptr<PageInfo> PageManager::FindVisiblePage(const Math::Point& point) {
  for (auto page = FirstVisiblePage(); page; page = NextVisiblePage())
    if (page->GetRect().Contains(point)) return page;
  return nullptr;
}

bool PageManager::PageContainsPoint(int index, const Math::Point& point) const {
  const auto page = GetVisiblePage(index);
  return page && page->GetRect().Contains(point);
}

std::vector<int> PageManager::GetVisiblePageIndices() const {
  std::vector<int> indices;
  indices.reserve(placed_.size());
  for (const auto& page : placed_) indices.push_back(page->GetPageIndex());
  return indices;
}

void PageManager::GetVisiblePageRects(std::map<int, Math::Rectangle>& rects) const {
  for (const auto& page : placed_) rects[page->GetPageIndex()] = page->GetPageRect();
}

bool PageManager::IsFirstPageTopVisible() const {
  return placed_.empty() || placed_.front()->GetRect().top == placed_.front()->GetPageRect().top;
}

bool PageManager::NextPage() {
  ViewDocument* document = view_->GetDocument();
  if (!document) return false;
  if (view_->GetCurrentPage() >= document->GetPageCount()) return false;
  if (!state_->NextPage()) return false;
  ScrollToCurrentPage();
  return true;
}

bool PageManager::PreviousPage() {
  const bool topVisible = IsFirstPageTopVisible();
  if (!state_->PreviousPage(topVisible)) return false;
  state_->ScrollToPage(view_->GetCurrentPage());
  view_->StoreZoom(view_->GetEffectiveZoom());
  view_->Relayout();
  return true;
}

bool PageManager::GoToPage(int page) {
  ViewDocument* document = view_->GetDocument();
  if (!document || page <= 0 || page > document->GetPageCount()) return false;
  if (!state_->SetCurrentPage(page, IsFirstPageTopVisible())) return false;
  ScrollToCurrentPage();
  return true;
}

void PageManager::ScrollToCurrentPage() {
  state_->ScrollToPage(view_->GetCurrentPage());
  view_->StoreZoom(view_->GetEffectiveZoom());
  view_->Relayout();
}

void PageManager::BeginDrag(const Math::Point& point) {
  state_->BeginDrag(static_cast<int>(point.x), static_cast<int>(point.y));
  dragging_ = true;
}

void PageManager::DragTo(const Math::Point& point) {
  if (dragging_) state_->DragTo(static_cast<int>(point.x), static_cast<int>(point.y));
}

void PageManager::SetPagesInView(bool inView) {
  ViewDocument* document = view_->GetDocument();
  if (!document) return;
  for (const auto& page : placed_)
    if (document->HasPage(page->GetPageIndex())) document->SetPageInView(page->GetPageIndex(), inView);
}

std::shared_ptr<PageInfo> PageManager::GetRenderCursorPage() const {
  return renderCursor_ < placed_.size() ? placed_[renderCursor_] : nullptr;
}

void PageManager::AdvanceRenderCursor() {
  if (!renderPending_) return;
  if (renderCursor_ < placed_.size()) {
    AccountRendering(placed_[renderCursor_]);
    ++renderCursor_;
  }
  renderPending_ = false;
}

void PageManager::AccountRendering(const std::shared_ptr<PageInfo>& page) {
  ViewDocument* document = view_->GetDocument();
  if (!document || !page || !page->HasPageRect() || !document->HasPage(page->GetPageIndex())) return;
  const int index = page->GetPageIndex();
  const std::uint32_t pixels = document->GetRenderedPixelCount(index);
  // Summed wide, so that a huge rendering cannot wrap the total past the budget.
  if (rendered_.size() >= kMostAccountedPages || static_cast<std::uint64_t>(pixelTotal_) + pixels > pixelBudget_)
    EvictRenderings();
  const auto found = rendered_.find(index);
  if (found != rendered_.end()) {
    pixelTotal_ -= found->second;
    found->second = pixels;
  } else {
    rendered_.emplace(index, pixels);
  }
  pixelTotal_ += pixels;
}

void PageManager::EvictRenderings() {
  ViewDocument* document = view_->GetDocument();
  if (!document) return;
  std::map<int, std::uint32_t> kept;
  for (const auto& [index, pixels] : rendered_) {
    if (IsPageVisible(index)) {
      kept.emplace(index, pixels);
      continue;
    }
    // A modified page keeps its content: only its count leaves the total.
    if (document->HasPage(index) && !document->IsPageModified(index)) {
      document->ReleaseRenderings(index);
      document->UnloadPage(index);
    }
    pixelTotal_ -= pixels;
  }
  rendered_ = std::move(kept);
}

bool PageManager::UpdateAutoScroll(const Math::Point& point) {
  const Math::Point client = view_->GetClientSize();
  directionX_ = point.x < 0 ? -1 : (point.x > client.x ? 1 : 0);
  directionY_ = point.y < 0 ? -1 : (point.y > client.y ? 1 : 0);
  if (directionX_ == 0 && directionY_ == 0) {
    StopAutoScroll();
    return false;
  }
  if (!autoScrolling_) {
    if (!timer_) timer_ = view_->CreateTimer(*this);
    if (timer_) timer_->SetInterval(kAutoScrollInterval);
    autoScrolling_ = true;
  }
  return true;
}

void PageManager::StopAutoScroll() {
  if (timer_) timer_->SetInterval(0);
  autoScrolling_ = false;
}

void PageManager::OnTimer() {
  if (!autoScrolling_) return;
  if (state_->AutoScrollStep(directionX_, directionY_)) view_->Relayout();
}

}  // namespace View
