#include "main/view/window/tool_tip.h"

#include <algorithm>
#include <vector>

#include "platform/ui/tip_window.h"

namespace View {

std::wstring WrapTipText(const std::wstring& text, std::size_t length) {
  if (length == 0 || text.size() < length) return text;
  std::wstring wrapped = text;
  const std::size_t before = length * 5 / 100;
  const std::size_t after = length * 3 / 100;
  std::size_t place = length;
  while (place < wrapped.size()) {
    std::size_t cut = std::wstring::npos;
    for (std::size_t back = 0; back <= before && back <= place; ++back)
      if (wrapped[place - back] == L' ') {
        cut = place - back;
        break;
      }
    if (cut == std::wstring::npos)
      for (std::size_t ahead = 1; ahead <= after && place + ahead < wrapped.size(); ++ahead)
        if (wrapped[place + ahead] == L' ') {
          cut = place + ahead;
          break;
        }
    if (cut != std::wstring::npos) {
      wrapped[cut] = L'\n';
    } else {
      wrapped.insert(place, 1, L'\n');
      cut = place;
    }
    place = cut + length;
  }
  return wrapped;
}

Math::Rectangle ClampTipRect(const Math::Rectangle& rect) {
  const float left = std::min(rect.left, rect.right);
  const float top = std::min(rect.top, rect.bottom);
  const float width = std::min(std::max(rect.left, rect.right) - left, ToolTip::kMaxHoverWidth);
  const float height = std::min(std::max(rect.top, rect.bottom) - top, ToolTip::kMaxHoverHeight);
  return Math::Rectangle(left, top, left + width, top + height);
}

ToolTip::ToolTip(std::function<Math::Point()> cursor, std::function<Math::IntegerPoint(const Math::Point&)> toScreen)
    : cursor_(std::move(cursor)),
      toScreen_(std::move(toScreen)),
      window_(std::make_unique<Platform::Ui::TipWindow>()),
      showTimer_(this),
      hideTimer_(this) {
  window_->Hide();
}

ToolTip::~ToolTip() = default;

void ToolTip::SetTexts(const std::wstring& title, const std::wstring& text) {
  title_ = title;
  text_ = WrapTipText(text, kLineLength);
}

bool ToolTip::InHover(const Math::Point& point) const {
  if (hover_ == Math::Rectangle()) return true;
  return point.x >= std::min(hover_.left, hover_.right) && point.x <= std::max(hover_.left, hover_.right) &&
         point.y >= std::min(hover_.top, hover_.bottom) && point.y <= std::max(hover_.top, hover_.bottom);
}

bool ToolTip::Show(const Math::Rectangle& hover, const Math::Point& point, unsigned delay, unsigned hideAfter) {
  if (title_.empty() && text_.empty()) return false;
  if (pending_ || IsVisible()) return false;
  hover_ = hover;
  point_ = point;
  if (delay == 0) {
    ShowNow();
  } else {
    pending_ = true;
    showTimer_.Start(delay);
  }
  if (hideAfter != 0) hideTimer_.Start(delay + hideAfter);
  return true;
}

void ToolTip::ShowNow() {
  pending_ = false;
  showTimer_.Start(0);
  std::vector<Platform::Ui::TipTextRun> runs;
  if (!title_.empty()) runs.push_back({title_ + (text_.empty() ? L"" : L"\n"), true});
  if (!text_.empty()) runs.push_back({text_});
  window_->ShowRichAt(runs, toScreen_ ? toScreen_(point_) : Math::IntegerPoint{});
}

void ToolTip::Hide() {
  showTimer_.Start(0);
  hideTimer_.Start(0);
  pending_ = false;
  window_->Hide();
  hover_ = Math::Rectangle();
}

bool ToolTip::IsVisible() const { return window_->IsVisible(); }

void ToolTip::OnPointerMove(const Math::Point& point) {
  if ((pending_ || IsVisible()) && !InHover(point)) Hide();
}

void ToolTip::OnTimer(Common::Timer& timer) {
  if (&timer == &hideTimer_) {
    Hide();
    return;
  }
  showTimer_.Start(0);
  if (!pending_) return;
  // The pointer has left the place the tip is about: it is never shown.
  if (cursor_ && !InHover(cursor_())) {
    pending_ = false;
    return;
  }
  ShowNow();
}

}  // namespace View
