#include "main/view/window/base_document_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/settings/zoom_steps.h"
#include "main/view/layout/page_device_matrix.h"
#include "main/view/window/view_timer.h"

namespace View {

namespace {

// A whole decimal number, or nothing.
bool ParseInteger(const std::wstring& text, long long& number) {
  std::string narrow;
  for (wchar_t c : text) {
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const char* end = narrow.data() + narrow.size();
  const auto result = std::from_chars(narrow.data(), end, number);
  return result.ec == std::errc() && result.ptr == end && !narrow.empty();
}

}  // namespace

BaseDocumentView::BaseDocumentView(std::weak_ptr<ViewDocumentController> controller, int fitting, int layout)
    : layout_(layout), fitting_(fitting), pageManager_(this), controller_(std::move(controller)) {}

BaseDocumentView::~BaseDocumentView() = default;

ViewDocument* BaseDocumentView::GetDocument() {
  const auto controller = controller_.lock();
  return controller ? controller->GetViewDocument() : nullptr;
}

std::unique_ptr<ViewTimer> BaseDocumentView::CreateTimer(PageManager&) { return nullptr; }

void BaseDocumentView::NotifyCommandGroup(int group) { Command::ActionRegistry::Notify(group); }

void BaseDocumentView::RefreshCommand(int id) { Command::ActionRegistry::Refresh(id); }

void BaseDocumentView::SetLayout(int layout) {
  if (layout == layout_) return;
  int page = -1;
  Math::Point anchor;
  layout_ = layout;
  if (pageManager_.GetPlacedPageCount() > 1) GetLayoutAnchor(page, anchor);
  pageManager_.ChangeLayout(layout, page, anchor);
  Relayout();
  NotifyCommandGroup(CommandId::kPageLayoutGroup);
  NotifyCommandGroup(CommandId::kCommentsGroup);
  RefreshCommand(CommandId::kPageLayoutMenu);
}

void BaseDocumentView::SetZoom(float zoom) {
  if (std::isnan(zoom)) return;
  if (zoom < GetMinZoom()) zoom = GetMinZoom();
  if (zoom > GetMaxZoom()) zoom = GetMaxZoom();
  float oldZoom = zoom_;
  const int page = pageManager_.OnZoomChanged(zoom, oldZoom);
  zoom_ = zoom;
  if (page > 0) currentPage_ = page;
  fitting_ = zoom == 100.0f ? PageManager::kActualSize : PageManager::kNone;
  Relayout();
}

void BaseDocumentView::SetRotation(std::uint16_t angle) {
  const int a = angle % 360;
  const int r = a % 90;
  int rotation = a - r;
  if (r > 45 && rotation < 270) rotation += 90;
  const std::uint16_t old = rotation_;
  rotation_ = static_cast<std::uint16_t>(rotation);
  pageManager_.OnRotationChanged(old, rotation_);
  Relayout();
}

void BaseDocumentView::Relayout() {
  ViewDocument* document = GetDocument();
  if (!document || !document->IsLoaded()) return;
  pageManager_.Relayout();
  ReleaseHiddenPages();
}

void BaseDocumentView::ReleaseHiddenPages() {
  ViewDocument* document = GetDocument();
  if (!document) return;
  const int count = document->GetPageCount();
  for (int i = 0; i < std::min(currentPage_ - 1, count); ++i) document->ReleasePage(i);
  if (pageManager_.IsEmpty()) return;
  const auto last = pageManager_.LastVisiblePage();
  for (int i = last->GetPageIndex() + 1; i < count; ++i) document->ReleasePage(i);
}

int BaseDocumentView::FindCurrentPage() {
  const Math::Point client = GetClientSize();
  const Math::Point centre(static_cast<float>(static_cast<int>(client.x) / 2),
                           static_cast<float>(static_cast<int>(client.y) / 2));
  std::shared_ptr<PageInfo> nearest;
  float best = std::numeric_limits<float>::max();
  for (auto page = pageManager_.FirstVisiblePage(); page; page = pageManager_.NextVisiblePage()) {
    if (page->GetRect().Contains(centre)) return page->GetPageIndex() + 1;
    const Math::Rectangle rect = page->GetPageRect();
    const float dx = std::max({rect.left - centre.x, 0.0f, centre.x - rect.right});
    const float dy = std::max({rect.top - centre.y, 0.0f, centre.y - rect.bottom});
    const float distance = std::hypot(dx, dy);
    if (distance < best) {
      best = distance;
      nearest = page;
    }
  }
  return nearest ? nearest->GetPageIndex() + 1 : currentPage_;
}

void BaseDocumentView::GoToPageLabel(const std::wstring& label) {
  ViewDocument* document = GetDocument();
  if (!document) return;
  const int count = document->GetPageCount();
  long long number = 0;
  if (document->HasPageLabels()) {
    for (int i = 0; i < count && number == 0; ++i)
      if (document->GetPageLabel(i) == label) number = i + 1;
  }
  if (number == 0 && !ParseInteger(label, number)) return;
  if (number < 0 || number > count) return;
  GoToPage(static_cast<int>(number));
}

void BaseDocumentView::GoToDestination(const Core::CPDF_Destination& destination) {
  ViewDocument* document = GetDocument();
  if (!document) return;
  int index = -1;
  if (destination.IsByIndex()) {
    index = destination.GetPageIndex();
    if (index == -1) return;
  } else if (const Core::PDFObjectReference* page = destination.GetPageObject()) {
    const int number = document->FindPageByObject(*page);
    if (number < 1) return;
    index = number - 1;
  } else {
    return;
  }
  switch (destination.GetKind()) {
    case Core::CPDF_Destination::kXYZ:
      if (destination.GetZoom() > 0) SetZoom(destination.GetZoom() * 100.0f);
      ShowPagePoint(index, Math::Point(destination.GetLeft(), destination.GetTop()), false);
      break;
    case Core::CPDF_Destination::kFit:
      SetFitting(PageManager::kFitPage, false);
      GoToPage(index + 1);
      break;
    case Core::CPDF_Destination::kFitH:
      SetFitting(PageManager::kFitWidth, false);
      GoToPage(index + 1);
      break;
    default: GoToPage(index + 1); break;
  }
}

void BaseDocumentView::ShowPagePoint(int index, const Math::Point& point, bool centre) {
  ViewDocument* document = GetDocument();
  if (!document || !document->HasPage(index)) return;
  const Math::Rectangle crop = document->GetCropBox(index);
  const Math::Matrix matrix =
      PageDeviceMatrix(crop, document->GetPageRotate(index) + rotation_, zoom_ * document->GetPixelsPerUnit(index));
  Math::Point shown = point;
  if (!crop.Contains(point)) shown = Math::Point(std::min(crop.left, crop.right), std::max(crop.top, crop.bottom));
  matrix.TransformPoint(shown);
  pageManager_.ScrollToPosition(index + 1, shown, centre);
  Relayout();
}

void BaseDocumentView::SetFitting(int fitting, bool relayout) {
  if (fitting == fitting_) return;
  if (fitting != PageManager::kActualSize && fitting != PageManager::kFitWidth && fitting != PageManager::kFitPage) {
    fitting_ = PageManager::kNone;
    return;
  }
  fitting_ = fitting;
  if (relayout) Relayout();
  NotifyCommandGroup(CommandId::kFittingGroup);
  RefreshCommand(CommandId::kFittingMenu);
}

void BaseDocumentView::SetPrintFitting(int flags, const Math::Point& paper) {
  if (flags == fitting_) return;
  if ((flags & PageManager::kFitPaper) == 0) {
    fitting_ = PageManager::kNone;
    return;
  }
  fitting_ = flags;
  referenceSize_ = paper;
  Relayout();
}

void BaseDocumentView::SetReferenceSize(const Math::Point& size) {
  if (size == referenceSize_) {
    Invalidate();
    return;
  }
  referenceSize_ = size;
  Relayout();
}

void BaseDocumentView::SetLayoutAndFitting(int fitting, int layout) {
  if (fitting != PageManager::kActualSize && fitting != PageManager::kFitWidth && fitting != PageManager::kFitPage)
    return;
  fitting_ = fitting;
  layout_ = layout;
  pageManager_.ChangeLayout(layout, -1, Math::Point());
  Relayout();
}

void BaseDocumentView::ZoomIn() { SetZoom(Command::ZoomSteps::In(zoom_)); }

void BaseDocumentView::ZoomOut() { SetZoom(Command::ZoomSteps::Out(zoom_)); }

Math::Point BaseDocumentView::GetPageSizeInView(const Math::Point& size) const {
  Math::Matrix matrix;
  matrix.Rotate(rotation_, true);
  matrix.Scale(zoom_, true);
  Math::Point result = size;
  matrix.TransformSize(result);
  return result;
}

float BaseDocumentView::GetEffectiveZoom() {
  if (fitting_ == PageManager::kNone || fitting_ == PageManager::kActualSize || layout_ == PageManager::kContinuous ||
      layout_ == PageManager::kFacingContinuous)
    return zoom_;
  float zoom = 100.0f;
  std::uint16_t rotation = 0;
  pageManager_.ComputeFitZoom(zoom, rotation);
  return zoom;
}

int BaseDocumentView::GetPageCount() {
  ViewDocument* document = GetDocument();
  return document ? document->GetPageCount() : 0;
}

std::wstring BaseDocumentView::GetPageLabel(int index) {
  ViewDocument* document = GetDocument();
  if (!document || !document->HasPageLabels()) return {};
  return document->GetPageLabel(index);
}

int BaseDocumentView::GetPageListEntry(int position) const {
  if (position < 1 || position > GetPageListCount()) return -1;
  return pageList_[static_cast<std::size_t>(position - 1)];
}

void BaseDocumentView::SetPageList(std::vector<int> pages) {
  if (layout_ != PageManager::kSimplestSingle) return;
  pageList_ = std::move(pages);
  if (GetPageListCount() < currentPage_) currentPage_ = 1;
}

std::shared_ptr<PageInfo> BaseDocumentView::FindPlacedPage(int index) {
  for (auto page = pageManager_.FirstVisiblePage(); page; page = pageManager_.NextVisiblePage())
    if (page->GetPageIndex() == index) return page;
  return nullptr;
}

bool BaseDocumentView::PageToViewMatrix(const PageInfo& page, bool withPageRotate, Math::Matrix& matrix) {
  ViewDocument* document = GetDocument();
  const int index = page.GetPageIndex();
  if (!document || !document->HasPage(index)) return false;
  const int turn = rotation_ + (withPageRotate ? document->GetPageRotate(index) : 0);
  matrix = PageDeviceMatrix(document->GetCropBox(index), turn, zoom_ * document->GetPixelsPerUnit(index));
  const Math::Rectangle rect = page.GetPageRect();
  matrix.Translate(rect.left, rect.top, false);
  return true;
}

Math::Point BaseDocumentView::PageToView(const PageInfo& page, const Math::Point& point, bool withPageRotate) {
  Math::Matrix matrix;
  if (!PageToViewMatrix(page, withPageRotate, matrix)) return {};
  Math::Point result = point;
  return matrix.TransformPoint(result);
}

Math::Point BaseDocumentView::ViewToPage(const PageInfo& page, const Math::Point& point, bool withPageRotate) {
  Math::Matrix matrix;
  if (!PageToViewMatrix(page, withPageRotate, matrix)) return {};
  Math::Point result = point;
  return matrix.GetInverse().TransformPoint(result);
}

Math::Rectangle BaseDocumentView::PageRectToView(const PageInfo& page, const Math::Rectangle& rect,
                                                 bool withPageRotate) {
  Math::Matrix matrix;
  if (!PageToViewMatrix(page, withPageRotate, matrix)) return {};
  Math::Rectangle result = rect;
  matrix.TransformRectangle(result);
  std::swap(result.top, result.bottom);
  return result;
}

Math::Rectangle BaseDocumentView::ViewRectToPage(const PageInfo& page, const Math::Rectangle& rect,
                                                 bool withPageRotate) {
  Math::Matrix matrix;
  if (!PageToViewMatrix(page, withPageRotate, matrix)) return {};
  Math::Rectangle result = rect;
  matrix.GetInverse().TransformRectangle(result);
  std::swap(result.top, result.bottom);
  return result;
}

Math::Point BaseDocumentView::PageToView(int index, const Math::Point& point, bool withPageRotate) {
  const auto page = FindPlacedPage(index);
  return page ? PageToView(*page, point, withPageRotate) : Math::Point();
}

Math::Point BaseDocumentView::ViewToPage(int index, const Math::Point& point, bool withPageRotate) {
  const auto page = FindPlacedPage(index);
  return page ? ViewToPage(*page, point, withPageRotate) : Math::Point();
}

Math::Rectangle BaseDocumentView::PageRectToView(int index, const Math::Rectangle& rect, bool withPageRotate) {
  const auto page = FindPlacedPage(index);
  return page ? PageRectToView(*page, rect, withPageRotate) : Math::Rectangle();
}

Math::Rectangle BaseDocumentView::ViewRectToPage(int index, const Math::Rectangle& rect, bool withPageRotate) {
  const auto page = FindPlacedPage(index);
  return page ? ViewRectToPage(*page, rect, withPageRotate) : Math::Rectangle();
}

}  // namespace View
