#include "main/view/flipper/flipper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "main/view/flipper/book_line.h"
#include "main/view/window/base_document_view.h"

namespace View {

namespace {

Math::Point Add(const Math::Point& p, const Math::Point& q) { return Math::Point(p.x + q.x, p.y + q.y); }
Math::Point Sub(const Math::Point& p, const Math::Point& q) { return Math::Point(p.x - q.x, p.y - q.y); }
Math::Point Scale(const Math::Point& p, float f) { return Math::Point(p.x * f, p.y * f); }
Math::Point Mid(const Math::Point& p, const Math::Point& q) {
  return Math::Point((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f);
}
float Length(const Math::Point& p) { return std::hypot(p.x, p.y); }

}  // namespace

Math::Point BookPageSize(BaseDocumentView& view, int index) {
  ViewDocument* document = view.GetDocument();
  if (!document || !document->HasPage(index)) return {};
  Math::Point size = document->GetPageSize(index);
  if (view.GetRotation() % 180 == 90) std::swap(size.x, size.y);
  return size;
}

Flipper::Flipper(BaseDocumentView& view) : view_(view) { MeasurePages(); }

ViewDocument* Flipper::Document() const { return view_.GetDocument(); }

void Flipper::MeasurePages() {
  width_ = height_ = 0;
  ViewDocument* document = Document();
  if (!document) return;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    const Math::Point size = PageSize(i);
    width_ = std::max(width_, size.x);
    height_ = std::max(height_, size.y);
  }
}

void Flipper::FitInto(float clientWidth, float clientHeight) {
  // An empty book has no size to fit.
  if (!(width_ > 0) || !(height_ > 0)) {
    zoom_ = 100.0f;
    offsetX_ = offsetY_ = 0;
    return;
  }
  const float byHeight = clientHeight / height_;
  const float byWidth = clientWidth / (2 * width_);
  if (byHeight > byWidth) {
    zoom_ = 100.0f * byWidth;
    offsetX_ = 0;
    offsetY_ = clientHeight / 2 - height_ / 2 * byWidth;
  } else {
    zoom_ = 100.0f * byHeight;
    offsetX_ = clientWidth / 2 - width_ * byHeight;
    offsetY_ = 0;
  }
}

Math::Point Flipper::ViewToBook(const Math::Point& point) const {
  const float s = zoom_ / 100.0f;
  return Math::Point((point.x - offsetX_) / s - width_, (point.y - offsetY_) / s - height_ / 2);
}

bool Flipper::IsPageValid(int index) const {
  ViewDocument* document = Document();
  return document && index >= 0 && index < document->GetPageCount();
}

void Flipper::UpdateStacks() {
  ViewDocument* document = Document();
  const int n = document ? document->GetPageCount() : 0;
  const int l = left_ >= 0 && left_ <= n ? left_ : 0;
  const int r = n - right_ >= 0 && n - right_ <= n ? n - right_ : 0;
  // One unit of thickness per 26 pages.
  leftStack_ = static_cast<float>(l / 2) / 13.0f;
  rightStack_ = static_cast<float>(r / 2) / 13.0f;
}

void Flipper::BeginTurn(const Math::Point& corner, int step) {
  step_ = step;
  start_ = corner_ = corner;
  const int a = 2 * step - 1;
  if (corner.x < 0 && IsPageValid(left_ - a)) {
    direction_ = -1;
    leafLeft_ = left_;
    leafRight_ = left_ - a;
    left_ = left_ - a - 1;
  } else if (corner.x > 0 && IsPageValid(right_ + a)) {
    direction_ = 1;
    leafRight_ = right_;
    leafLeft_ = right_ + a;
    right_ = right_ + a + 1;
  } else {
    return;
  }
  ComputeFold();
}

Math::Point Flipper::ClampCorner(const Math::Point& point) const {
  Math::Point p = point;
  const float h = height_ / 2;
  for (const Math::Point end : {Math::Point(0, -h), Math::Point(0, h)}) {
    const float reach = Length(Sub(start_, end));
    const float distance = Length(Sub(p, end));
    if (distance > reach) p = Add(end, Scale(Sub(p, end), reach / distance));
  }
  return p;
}

void Flipper::MoveCorner(const Math::Point& point) {
  if (direction_ == 0) return;
  corner_ = ClampCorner(point);
  ComputeFold();
}

void Flipper::EndTurn(bool force) {
  if (direction_ == 1) {
    if (force || corner_.x < 0)
      left_ = leafLeft_;
    else
      right_ = leafRight_;
  } else if (direction_ == -1) {
    if (force || corner_.x > 0)
      right_ = leafRight_;
    else
      left_ = leafLeft_;
  }
  step_ = 0;
  direction_ = 0;
  leafLeft_ = leafRight_ = -1;
  ComputeFold();
}

bool Flipper::ShowPage(int index) {
  if (!IsPageValid(index)) return false;
  if (direction_ != 0) EndTurn(false);
  if (index % 2 == 0) {
    left_ = index - 1;
    right_ = index;
  } else {
    left_ = index;
    right_ = index + 1;
  }
  leafLeft_ = leafRight_ = -1;
  ComputeFold();
  return true;
}

int Flipper::GetSpreadDistance(int index) const {
  const int current = IsPageValid(left_) ? left_ : right_ - 1;
  const int target = index % 2 == 0 ? index - 1 : index;
  return (target - current) / 2;
}

bool Flipper::InLeftHotZone(const Math::Point& p) const {
  const float h = height_ / 2;
  if (p.y < -h || p.y > h || p.x < -width_ || p.x > 0.2f * width_ - width_) return false;
  return (IsPageValid(left_) && IsPageValid(left_ - 1)) || IsPageValid(leafLeft_);
}

bool Flipper::InRightHotZone(const Math::Point& p) const {
  const float h = height_ / 2;
  if (p.y < -h || p.y > h || p.x < width_ - 0.2f * width_ || p.x > width_) return false;
  return (IsPageValid(right_) && IsPageValid(right_ + 1)) || IsPageValid(leafRight_);
}

void Flipper::ComputeFold() {
  const float h = height_ / 2;
  const float w = width_;
  Fold& f = fold_;
  if (direction_ == 0) {
    f.fb = Math::Point(0, h);
    f.ft = Math::Point(0, -h);
  } else {
    const bool forward = direction_ == 1;
    const Math::Point s = start_;
    const Math::Point k = corner_;
    const Math::Point m = Mid(s, k);
    const Math::Point toStart = Sub(s, k);
    const float length = Length(toStart);
    // At the start of a turn the corner has not moved yet: no direction, no band.
    const Math::Point u = length > 0 ? Scale(toStart, 1.0f / length) : Math::Point();
    const Math::Point bandPoint = Sub(m, Scale(u, kRounding));
    if (std::abs(s.y - k.y) < BookLine::kParallel) {
      f.angle = 0;
      f.cb = Math::Point(k.x, h);
      f.ct = Math::Point(k.x, -h);
      f.fb = Math::Point(m.x, h);
      f.ft = Math::Point(m.x, -h);
      // The band never crosses the spine nor reaches further than the folded part is wide.
      float bx = bandPoint.x;
      if (forward) {
        bx = std::max(bx, 0.0f);
        if (w - m.x > 0 && m.x - bx > w - m.x) bx = 2 * m.x - w;
      } else {
        bx = std::min(bx, 0.0f);
        if (w + m.x > 0 && bx - m.x > w + m.x) bx = 2 * m.x + w;
      }
      f.eb = f.gb = Math::Point(bx, h);
      f.et = f.gt = Math::Point(bx, -h);
    } else {
      const float outer = forward ? w : -w;
      const BookLine fold = BookLine::ByNormal(toStart, m);
      const BookLine bottom{0, -1, h};
      const BookLine top{0, -1, -h};
      const BookLine outerEdge{1, 0, -outer};
      const BookLine band = BookLine::ByNormal(toStart, bandPoint);
      const Math::Point fbCross = fold.Cross(bottom);
      const Math::Point ftCross = fold.Cross(top);
      const Math::Point fo = fold.Cross(outerEdge);

      float angle = std::atan2(k.y - fo.y, k.x - fo.x) - std::atan2(s.y - fo.y, s.x - fo.x);
      constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
      if (angle < 0) angle += kTwoPi;
      if (angle > kTwoPi) angle -= kTwoPi;
      f.angle = angle;

      const BookLine foldedOuter = BookLine::Through(k, fo);
      const BookLine foldedBottom = BookLine::ByNormal(Sub(fo, k), fbCross);
      const BookLine foldedTop = BookLine::ByNormal(Sub(fo, k), ftCross);
      f.cb = foldedOuter.Cross(foldedBottom);
      f.ct = foldedOuter.Cross(foldedTop);
      const bool bottomInside = -w < fbCross.x && fbCross.x < w;
      const bool topInside = -w < ftCross.x && ftCross.x < w;
      f.fb = bottomInside ? fbCross : fo;
      f.ft = topInside ? ftCross : fo;

      Math::Point rb = band.Cross(bottom);
      Math::Point rt = band.Cross(top);
      Math::Point ro = band.Cross(outerEdge);
      auto clampEdge = [&](Math::Point& r, const Math::Point& cross, float y) {
        if (forward) {
          if (r.x < 0) r = Math::Point(0, y);
          if (w - cross.x > 0 && cross.x - r.x > w - cross.x) r = Math::Point(cross.x - (w - cross.x), y);
        } else {
          if (r.x > 0) r = Math::Point(0, y);
          if (w + cross.x > 0 && r.x - cross.x > w + cross.x) r = Math::Point(2 * cross.x + w, y);
        }
      };
      clampEdge(rb, fbCross, h);
      clampEdge(rt, ftCross, -h);
      if (fo.y > 0) {
        if (h - fo.y > 0 && fo.y - ro.y > h - fo.y) ro = Math::Point(fo.x, 2 * fo.y - h);
        ro.y = std::min(ro.y, h);
      } else {
        if (fo.y + h > 0 && ro.y - fo.y > fo.y + h) ro = Math::Point(fo.x, 2 * fo.y + h);
        ro.y = std::max(ro.y, -h);
      }
      f.eb = bottomInside ? rb : ro;
      f.et = topInside ? rt : ro;

      const BookLine bandEnds = BookLine::Through(f.eb, f.et);
      auto onFolded = [&](const BookLine& edge) {
        const Math::Point g = bandEnds.Cross(edge);
        return -w < g.x && g.x < w ? g : bandEnds.Cross(foldedOuter);
      };
      f.gb = onFolded(foldedBottom);
      f.gt = onFolded(foldedTop);
    }
    f.ab = Mid(f.eb, f.fb);
    f.at = Mid(f.ft, f.et);
    f.bb = Mid(f.gb, f.fb);
    f.bt = Mid(f.ft, f.gt);
  }
  UpdateStacks();
  view_.Invalidate();
}

bool Flipper::PublishCurrentPage() {
  const int page = IsPageValid(left_) ? left_ + 1 : IsPageValid(right_) ? right_ + 1 : 0;
  if (page == 0) return false;
  view_.GetPageManager().GoToPage(page);
  return true;
}

void Flipper::TrimKeptPages() {
  ViewDocument* document = Document();
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (*it >= left_ - 4 && *it <= right_ + 4) {
      ++it;
      continue;
    }
    if (document && document->HasPage(*it)) {
      document->ReleaseRenderings(*it);
      document->UnloadPage(*it);
    }
    it = kept_.erase(it);
  }
}

}  // namespace View
