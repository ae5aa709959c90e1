#include "main/view/flipper/zoomer.h"

#include <algorithm>
#include <cmath>

#include "graphics/render_target.h"
#include "main/view/layout/page_device_matrix.h"
#include "main/view/pages/view_page.h"
#include "main/view/window/base_document_view.h"

namespace View {

namespace {

// The renderings of the zoomed page reach the view (a repaint) and the navigator (its thumbnail).
class BothNotification : public PageRenderingNotification {
 public:
  BothNotification(std::shared_ptr<PageRenderingNotification> view, std::weak_ptr<Navigator> navigator)
      : view_(std::move(view)), navigator_(std::move(navigator)) {}
  void OnRenderStarted() override {
    if (view_) view_->OnRenderStarted();
  }
  void OnRenderFinished() override {
    if (view_) view_->OnRenderFinished();
    if (const auto navigator = navigator_.lock()) navigator->GetNotification()->OnRenderFinished();
  }

 private:
  std::shared_ptr<PageRenderingNotification> view_;
  std::weak_ptr<Navigator> navigator_;
};

}  // namespace

Zoomer::Zoomer(BaseDocumentView& view, BookPages pages, int page)
    : view_(view), pages_(std::move(pages)), page_(page) {}

Zoomer::~Zoomer() = default;

Math::Point Zoomer::PageSize() const { return BookPageSize(view_, page_); }

float Zoomer::GetFitZoom() const {
  const Math::Point size = PageSize(), client = view_.GetClientSize();
  if (!(size.x > 0) || !(size.y > 0)) return 100.0f;
  return 100.0f * std::max(client.x / size.x, client.y / size.y);
}

Math::Rectangle Zoomer::GetPageRect() const {
  const Math::Point size = PageSize();
  const float s = zoom_ / 100;
  return Math::Rectangle(pan_.x, pan_.y, pan_.x + size.x * s, pan_.y + size.y * s);
}

void Zoomer::Update() {
  zoom_ = std::clamp(zoom_, GetFitZoom(), std::max(GetFitZoom(), view_.GetMaxZoom()));
  const Math::Point size = PageSize(), client = view_.GetClientSize();
  const float width = size.x * zoom_ / 100, height = size.y * zoom_ / 100;
  // The page always covers the window: no gap at either side.
  if (pan_.x > 0)
    pan_.x = 0;
  else if (pan_.x + width < client.x)
    pan_.x = client.x - width;
  if (pan_.y > 0)
    pan_.y = 0;
  else if (pan_.y + height < client.y)
    pan_.y = client.y - height;
  if (!navigator_) {
    navigator_ = std::make_shared<Navigator>(view_, page_, Math::Point(client.x - 260, client.y - 260));
    notification_ = std::make_shared<BothNotification>(pages_.notification, navigator_);
  }
  view_.Invalidate();
}

void Zoomer::SetZoom(float zoom) {
  const float fit = GetFitZoom();
  const float next = std::clamp(zoom, fit, std::max(fit, view_.GetMaxZoom()));
  if (next != zoom_ && zoom_ > 0) {
    const float q = next / zoom_;
    const Math::Point cursor = view_.GetCursorPosition();
    pan_ = Math::Point(pan_.x * q + cursor.x * (1 - q), pan_.y * q + cursor.y * (1 - q));
  }
  zoom_ = next;
  Update();
}

bool Zoomer::Show(int index) {
  ViewDocument* document = view_.GetDocument();
  if (!document || !document->HasPage(index)) return false;
  page_ = index;
  // The next Update makes the navigator of the new page.
  navigator_.reset();
  Update();
  return true;
}

bool Zoomer::GoToPage(int page) { return Show(page - 1); }
bool Zoomer::PreviousPage() { return Show(page_ - 1); }
bool Zoomer::NextPage() { return Show(page_ + 1); }

void Zoomer::OnMouseMove(const Math::Point& p) {
  if (dragging_) {
    pan_ = Math::Point(pan_.x + p.x - last_.x, pan_.y + p.y - last_.y);
    last_ = p;
  } else if (navigator_) {
    navigator_->OnMouseMove(p);
    // The page follows the navigator's frame.
    const Math::Rectangle& rect = navigator_->GetViewRect();
    const float s = zoom_ / 100;
    if (std::abs(rect.left * s + pan_.x) >= 0.001f) pan_.x = -rect.left * s;
    if (std::abs(rect.top * s + pan_.y) >= 0.001f) pan_.y = -rect.top * s;
  }
  Update();
}

void Zoomer::OnLButtonDown(const Math::Point& p) {
  if (dragging_) return;
  if (navigator_ && navigator_->HitTestBox(p)) {
    if (navigator_->HitTestViewRect(p)) navigator_->BeginDrag(p);
    return;
  }
  dragging_ = true;
  last_ = p;
}

void Zoomer::OnLButtonUp(const Math::Point& p) {
  if (dragging_)
    dragging_ = false;
  else if (navigator_ && navigator_->IsDragging())
    navigator_->EndDrag(p);
}

void Zoomer::Draw(Graphics::RenderTarget& target) {
  target.Clear(0xFFFFFFFF);
  const auto page = pages_.source ? pages_.source->GetPage(page_) : nullptr;
  ViewDocument* document = view_.GetDocument();
  if (page && document && document->HasPage(page_)) {
    const Math::Point client = view_.GetClientSize();
    const float width = std::min(client.x, static_cast<float>(target.GetWidth()));
    const float height = std::min(client.y, static_cast<float>(target.GetHeight()));
    const float rotation = static_cast<float>(view_.GetRotation());
    // Only the part inside the window is asked for and drawn.
    const Math::Rectangle visible(-pan_.x, -pan_.y, width - pan_.x, height - pan_.y);
    page->RequestRender(target, zoom_, rotation, visible, notification_ ? notification_ : pages_.notification);
    const float s = zoom_ / 100;
    const Math::Rectangle shown(visible.left / s, visible.top / s, visible.right / s, visible.bottom / s);
    if (navigator_) navigator_->SetViewRect(shown);
    page->Render(target, zoom_, rotation, Math::Rectangle(0.0f, 0.0f, width, height), pan_);
    if (page->IsLoaded()) {
      Math::Matrix matrix =
          PageDeviceMatrix(document->GetCropBox(page_), view_.GetRotation() + document->GetPageRotate(page_),
                           zoom_ * document->GetPixelsPerUnit(page_));
      matrix.Translate(pan_.x, pan_.y, false);
      page->DrawScreenAnnotations(target, zoom_, rotation, matrix);
      page->DrawHighlightsAndColontitles(target, GetPageRect());
    }
  }
  if (navigator_) navigator_->Draw(target, pages_);
}

}  // namespace View
