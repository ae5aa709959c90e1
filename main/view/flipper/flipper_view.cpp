#include "main/view/flipper/flipper_view.h"

#include <cmath>

#include "common/timers/timer.h"
#include "graphics/render_target.h"
#include "graphics/smart_bitmap.h"
#include "main/view/window/base_document_view.h"

namespace View {

namespace {

float Length(const Math::Point& p) { return std::hypot(p.x, p.y); }

}  // namespace

FlipperView::FlipperView(BaseDocumentView& view, Services services)
    : view_(view), services_(std::move(services)), book_(std::make_shared<Flipper>(view)) {
  for (int i = 0; i < 3; ++i) {
    previous_.images[static_cast<std::size_t>(i)] = std::make_shared<Graphics::SmartBitmap>();
    next_.images[static_cast<std::size_t>(i)] = std::make_shared<Graphics::SmartBitmap>();
    if (!services_.loadImage) continue;
    services_.loadImage(kPreviousImages + i, *previous_.images[static_cast<std::size_t>(i)]);
    services_.loadImage(kNextImages + i, *next_.images[static_cast<std::size_t>(i)]);
  }
  const Math::Point client = view_.GetClientSize();
  OnSize(client.x, client.y);
  UpdateButtons();
  StartHint();
}

FlipperView::~FlipperView() = default;

void FlipperView::Draw(Graphics::RenderTarget& target) {
  if (zoomer_) {
    zoomer_->Draw(target);
    return;
  }
  book_->Draw(target, services_.pages);
  DrawButtons(target);
}

void FlipperView::OnSize(float width, float height) {
  if (zoomer_) zoomer_->Update();
  book_->MeasurePages();
  book_->FitInto(width, height);
  if (!zoomer_) zoom_ = book_->GetZoom();
  UpdateButtons();
}

void FlipperView::Relayout() {
  book_->MeasurePages();
  UpdateButtons();
}

void FlipperView::SetZoom(float zoom) {
  const float book = book_->GetZoom();
  if (zoomer_) {
    if (book >= zoom || (zoom < zoomer_->GetFitZoom() && zoom <= zoom_)) {
      LeaveZoom();
      zoom_ = book;
    } else {
      zoomer_->SetZoom(zoom);
      zoom_ = zoom;
    }
  } else if (zoom > book && zoom >= zoom_) {
    EnterZoom(zoom);
  } else {
    zoom_ = zoom;
  }
}

float FlipperView::GetZoom() const { return zoomer_ ? zoomer_->GetZoom() : book_->GetZoom(); }

void FlipperView::EnterZoom(float zoom) {
  const Math::Point cursor = view_.GetCursorPosition();
  Math::Point p = book_->ViewToBook(cursor);
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  if (std::abs(p.x) > w || std::abs(p.y) > h) p = Math::Point();
  StopAnimation();
  int page = OnLeftHalf(p) ? GetLeftPage() : GetRightPage();
  if (!book_->IsPageValid(page)) page = OnLeftHalf(p) ? GetRightPage() : GetLeftPage();
  if (!book_->IsPageValid(page)) return;
  zoomer_ = std::make_shared<Zoomer>(view_, services_.pages, page);
  zoomer_->SetZoom(zoom);
  // The page point under the mouse comes to the middle of the window, as far as the page allows.
  const Math::Point inPage(page == book_->GetLeftPage() ? w + p.x : p.x, h + p.y);
  const Math::Point client = view_.GetClientSize();
  const float s = zoomer_->GetZoom() / 100;
  zoomer_->SetPan(Math::Point(client.x / 2 - inPage.x * s, client.y / 2 - inPage.y * s));
  zoomer_->Update();
  zoom_ = zoomer_->GetFitZoom();
  NotifyShownPages();
}

void FlipperView::LeaveZoom() {
  if (!zoomer_) return;
  const int page = zoomer_->GetPage();
  zoomer_.reset();
  book_->ShowPage(page);
  NotifyShownPages();
  UpdateButtons();
  view_.Invalidate();
  if (book_->GetRightPage() == 0) StartHint();
}

bool FlipperView::OnLeftHalf(const Math::Point& p) const {
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  return p.y >= -h && p.y <= h && p.x >= -w && p.x <= 0;
}

bool FlipperView::OnRightHalf(const Math::Point& p) const {
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  return p.y >= -h && p.y <= h && p.x >= 0 && p.x <= w;
}

bool FlipperView::LeftTurnable() const {
  const Flipper& b = *book_;
  return (b.IsPageValid(b.GetLeftPage()) && b.IsPageValid(b.GetLeftPage() - 1)) || b.IsPageValid(b.GetLeafLeftFace());
}

bool FlipperView::RightTurnable() const {
  const Flipper& b = *book_;
  return (b.IsPageValid(b.GetRightPage()) && b.IsPageValid(b.GetRightPage() + 1)) ||
         b.IsPageValid(b.GetLeafRightFace());
}

void FlipperView::StartAnimation(const Math::Point& from, const Math::Point& to, int mode, int step) {
  StopAnimation();
  book_->BeginTurn(from, step);
  target_ = book_->ClampCorner(to);
  mode_ = mode;
  UpdateButtons();
  timer_ = std::make_unique<Common::Timer>(this);
  timer_->Start(kTickMs);
}

void FlipperView::StopAnimation() {
  if (mode_ == kIdle) return;
  // A turn by button, key or page number that is cut short always completes.
  book_->EndTurn(mode_ == kTurn);
  if (pageSync_) {
    book_->PublishCurrentPage();
    NotifyShownPages();
  }
  mode_ = kIdle;
  timer_.reset();
  pageSync_ = true;
  view_.Relayout();
  UpdateButtons();
}

void FlipperView::Release() {
  if (mode_ == kIdle || mode_ == kFinish) return;
  const Math::Point start = book_->GetStartCorner();
  if (start.x != 0) {
    const bool sameSide = (target_.x < 0) == (start.x < 0);
    target_ = Math::Point(sameSide ? start.x : -start.x, start.y);
  }
  mode_ = kFinish;
}

void FlipperView::StartHint() {
  StopAnimation();
  pageSync_ = false;
  hintTicks_ = 0;
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  StartAnimation(Math::Point(w, h), Math::Point(0.9f * w, h - 0.1f * w), kHint, 1);
}

void FlipperView::OnTimer(Common::Timer&) {
  if (mode_ == kIdle) return;
  const Math::Point corner = book_->GetCorner();
  Math::Point v(target_.x - corner.x, target_.y - corner.y);
  const float d = Length(v);
  const bool arrived = d <= 1;
  auto scale = [&v](float f) { v = Math::Point(v.x * f, v.y * f); };
  switch (mode_) {
    case kHint:
      if (++hintTicks_ < 6) return;
      if (arrived)
        Release();
      else
        scale(0.33f);
      break;
    case kTurn:
      if (std::abs(corner.x) > 300) {
        if (d > 0) scale(300 / d);
      } else {
        Release();
      }
      break;
    case kFinish:
      if (arrived) {
        StopAnimation();
        if (book_->GetRightPage() == 0) StartHint();
        return;
      }
      scale(0.75f);
      break;
    default:  // a drag or a peel follows the mouse half way per tick
      if (arrived) return;
      scale(0.5f);
      break;
  }
  book_->MoveCorner(Math::Point(corner.x + v.x, corner.y + v.y));
}

int FlipperView::TrackButtons(float x, float y) {
  int result = kToTool;
  if (previous_.Contains(x, y)) {
    if (previous_.state != FlipButton::kHover) view_.Invalidate();
    if (previous_.state == FlipButton::kNormal) previous_.state = FlipButton::kHover;
    result = kOpenHand;
  } else if (previous_.state == FlipButton::kHover) {
    previous_.state = FlipButton::kNormal;
    view_.Invalidate();
  }
  if (next_.Contains(x, y)) {
    if (next_.state != FlipButton::kHover) view_.Invalidate();
    if (next_.state == FlipButton::kNormal) next_.state = FlipButton::kHover;
    result = kOpenHand;
  } else if (next_.state == FlipButton::kHover) {
    next_.state = FlipButton::kNormal;
    view_.Invalidate();
    result = kToTool;
  }
  return result;
}

int FlipperView::OnMouseMove(float x, float y, bool buttonsOnly) {
  if (zoomer_ && !buttonsOnly) {
    zoomer_->OnMouseMove(Math::Point(x, y));
    const Navigator* navigator = zoomer_->GetNavigator();
    return zoomer_->IsDragging() || (navigator && navigator->IsDragging()) ? kGrab : kOpenHand;
  }
  const int buttons = TrackButtons(x, y);
  if (buttonsOnly) return buttons;
  const Math::Point p = book_->ViewToBook(Math::Point(x, y));
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2, corner = 0.2f * w;
  switch (mode_) {
    case kIdle:
    case kHint: {
      // A peel starts only in the corner squares of the outer fifth.
      const bool right = book_->InRightHotZone(p), left = book_->InLeftHotZone(p);
      const float side = right ? w : left ? -w : 0;
      if (side != 0 && p.y > h - corner)
        StartAnimation(Math::Point(side, h), p, kPeel, 1);
      else if (side != 0 && p.y < corner - h)
        StartAnimation(Math::Point(side, -h), p, kPeel, 1);
      break;
    }
    case kDrag: target_ = book_->ClampCorner(p); return kGrab;
    case kPeel:
      if (std::abs(p.y) <= h && std::abs(p.x) <= w && std::abs(p.x) >= w - corner &&
          (p.y >= h - corner || p.y <= corner - h)) {
        target_ = book_->ClampCorner(p);
      } else {
        Release();
        return kOpenHand;
      }
      break;
    default: break;
  }
  return book_->InLeftHotZone(p) || book_->InRightHotZone(p) ? kPointingHand : kOpenHand;
}

int FlipperView::OnLButtonDown(float x, float y, bool buttonsOnly) {
  if (zoomer_ && !buttonsOnly) {
    zoomer_->OnLButtonDown(Math::Point(x, y));
    return kGrab;
  }
  if (previous_.state == FlipButton::kHover || next_.state == FlipButton::kHover) {
    (previous_.state == FlipButton::kHover ? previous_ : next_).state = FlipButton::kPressed;
    view_.Invalidate();
    return kPointingHand;
  }
  if (buttonsOnly) return kToTool;
  // A click during the finishing flight ends that turn where the corner is.
  if (mode_ == kFinish) StopAnimation();
  const Math::Point p = book_->ViewToBook(Math::Point(x, y));
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  if (mode_ == kIdle || mode_ == kHint) {
    if (std::abs(p.x) > w || std::abs(p.y) > h) return kOpenHand;
    Math::Point start(p.x > 0 ? w : -w, p.y > 0 ? h : -h);
    if (book_->InLeftHotZone(p))
      start = Math::Point(-w, p.y);
    else if (book_->InRightHotZone(p))
      start = Math::Point(w, p.y);
    // Without a page behind the leaf the drag runs with nothing to turn.
    StartAnimation(start, p, kDrag, 1);
    return kGrab;
  }
  if (mode_ == kPeel) {
    mode_ = kDrag;
    UpdateButtons();
    return kGrab;
  }
  return kOpenHand;
}

int FlipperView::OnLButtonUp(float x, float y, bool buttonsOnly) {
  if (zoomer_ && !buttonsOnly) {
    zoomer_->OnLButtonUp(Math::Point(x, y));
    return kOpenHand;
  }
  if (previous_.state == FlipButton::kPressed) {
    previous_.state = FlipButton::kHover;
    PreviousPage();
    return kOpenHand;
  }
  if (next_.state == FlipButton::kPressed) {
    next_.state = FlipButton::kHover;
    NextPage();
    return kOpenHand;
  }
  if (buttonsOnly) return kToTool;
  if (mode_ == kDrag) Release();
  const Math::Point p = book_->ViewToBook(Math::Point(x, y));
  return book_->InLeftHotZone(p) || book_->InRightHotZone(p) ? kPointingHand : kOpenHand;
}

bool FlipperView::PreviousPage() {
  if (zoomer_) return zoomer_->PreviousPage();
  StopAnimation();
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  if (!book_->InLeftHotZone(Math::Point(-w, h))) return false;
  StartAnimation(Math::Point(-w, h), Math::Point(1, h - 100), kTurn, 1);
  return true;
}

bool FlipperView::NextPage() {
  if (zoomer_) return zoomer_->NextPage();
  StopAnimation();
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  if (!book_->InRightHotZone(Math::Point(w, h))) return false;
  StartAnimation(Math::Point(w, h), Math::Point(-1, h - 100), kTurn, 1);
  return true;
}

bool FlipperView::GoToPage(int page) {
  if (zoomer_) return zoomer_->GoToPage(page);
  StopAnimation();
  // A page the document lacks would start a turn with nothing to show.
  if (!book_->IsPageValid(page - 1)) return false;
  const int distance = book_->GetSpreadDistance(page - 1);
  const float w = book_->GetWidth(), h = book_->GetHeight() / 2;
  if (distance > 0 && book_->InRightHotZone(Math::Point(w, h))) {
    StartAnimation(Math::Point(w, h), Math::Point(-1, h - 100), kTurn, distance);
    return true;
  }
  if (distance < 0 && book_->InLeftHotZone(Math::Point(-w, h))) {
    StartAnimation(Math::Point(-w, h), Math::Point(1, h - 100), kTurn, -distance);
    return true;
  }
  return false;
}

bool FlipperView::ShowPage(int page) {
  StopAnimation();
  const bool shown = book_->ShowPage(page - 1);
  if (shown) NotifyShownPages();
  UpdateButtons();
  if (book_->GetRightPage() == 0) StartHint();
  return shown;
}

int FlipperView::GetLeftPage() const {
  if (zoomer_) return zoomer_->GetPage();
  const bool lifted = mode_ == kPeel || mode_ == kHint || mode_ == kFinish;
  if (lifted && OnLeftHalf(book_->GetCorner()) && LeftTurnable() && book_->IsPageValid(book_->GetLeafLeftFace()))
    return book_->GetLeafLeftFace();
  return book_->GetLeftPage();
}

int FlipperView::GetRightPage() const {
  if (zoomer_) return zoomer_->GetPage();
  const bool lifted = mode_ == kPeel || mode_ == kHint || mode_ == kFinish;
  if (lifted && OnRightHalf(book_->GetCorner()) && RightTurnable() && book_->IsPageValid(book_->GetLeafRightFace()))
    return book_->GetLeafRightFace();
  return book_->GetRightPage();
}

int FlipperView::GetCurrentPage() const {
  const int left = GetLeftPage();
  return left == -1 ? GetRightPage() : left;
}

void FlipperView::UpdateButtons() {
  const Flipper& b = *book_;
  const bool still = mode_ == kIdle || mode_ == kPeel || mode_ == kHint;
  const bool turning = b.GetDirection() != 0;
  const Math::Point& start = b.GetStartCorner();
  const bool leftPair = b.IsPageValid(b.GetLeftPage()) && b.IsPageValid(b.GetLeftPage() - 1);
  const bool rightPair = b.IsPageValid(b.GetRightPage()) && b.IsPageValid(b.GetRightPage() + 1);
  previous_.enabled =
      still && (leftPair || (turning && OnLeftHalf(start) && (leftPair || b.IsPageValid(b.GetLeafLeftFace()))));
  next_.enabled =
      still && (rightPair || (turning && OnRightHalf(start) && (rightPair || b.IsPageValid(b.GetLeafRightFace()))));
  const float s = zoom_ * 0.01f;
  const Math::Point offset = b.GetOffset();
  const int y = static_cast<int>(b.GetHeight() * s + offset.y - FlipButton::kHeight);
  previous_.x = static_cast<int>(offset.x - FlipButton::kWidth);
  next_.x = static_cast<int>(2 * b.GetWidth() * s + offset.x);
  previous_.y = next_.y = y;
}

void FlipperView::DrawButtons(Graphics::RenderTarget& target) {
  for (const FlipButton* button : {&previous_, &next_}) {
    if (!button->enabled) continue;
    const auto& image = button->images[static_cast<std::size_t>(button->state)];
    if (image) image->Draw(target, button->x, button->y);
  }
}

void FlipperView::NotifyShownPages() {
  if (services_.shownPages) services_.shownPages(GetLeftPage(), GetRightPage());
}

}  // namespace View
