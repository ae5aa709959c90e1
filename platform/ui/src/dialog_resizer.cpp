#include "platform/ui/dialog_resizer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/dialog.h"

namespace Platform::Ui {

void DialogResizer::Init(Dialog& dialog) {
  dialog_ = &dialog;
  const Math::RECT client = dialog.ClientRect();
  baseWidth_ = client.right - client.left;
  baseHeight_ = client.bottom - client.top;
  dialog.SetResizable();
  dialog.SetMinimumClientSize(baseWidth_, baseHeight_);
}

void DialogResizer::SetResize(int id, float left, float top, float right, float bottom) {
  if (!dialog_) return;
  rules_[id] = {dialog_->ItemRect(id), left, top, right, bottom};
}

void DialogResizer::OnSize(int width, int height) {
  if (!dialog_) return;
  const int dx = std::max(0, width - baseWidth_);
  const int dy = std::max(0, height - baseHeight_);
  const auto by = [](int delta, float part) { return static_cast<int>(std::lround(delta * part)); };
  for (const auto& [id, rule] : rules_) {
    dialog_->MoveItem(id, {rule.base.left + by(dx, rule.left), rule.base.top + by(dy, rule.top),
                           rule.base.right + by(dx, rule.right), rule.base.bottom + by(dy, rule.bottom)});
  }
}

DialogResizer::Placement DialogResizer::GetPlacement() const {
  if (!dialog_) return {};
  const Math::RECT frame = dialog_->WindowRect();
  const Math::RECT client = dialog_->ClientRect();
  return {frame.left, frame.top, client.right - client.left, client.bottom - client.top};
}

void DialogResizer::SetPlacement(const Placement& placement) {
  if (!dialog_) return;
  dialog_->SetClientSize(std::max(placement.width, baseWidth_), std::max(placement.height, baseHeight_));
  dialog_->MoveTo(placement.left, placement.top);
}

}  // namespace Platform::Ui
