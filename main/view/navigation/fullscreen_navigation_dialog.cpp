#include "main/view/navigation/fullscreen_navigation_dialog.h"

#include <utility>

#include "platform/ui/leave_watch.h"

namespace View {

FullscreenNavigationDialog::FullscreenNavigationDialog(View& view, PictureLoader loader)
    : Dialogs::LayeredDialog(&view.GetViewWindow(), Form::Overlay),
      view_(&view),
      loader_(std::move(loader)),
      fader_(std::make_unique<Dialogs::Fadener>(*this)) {}

// The fader and the controls go before the window they lie on.
FullscreenNavigationDialog::~FullscreenNavigationDialog() {
  fader_.reset();
  for (auto& connection : pageEntered_) connection.disconnect();
  if (Platform::Ui::LayeredWindow* window = GetWindow()) window->onPointerEntered = nullptr;
}

void FullscreenNavigationDialog::CreateSubstrate() {
  if (substrate_ || !view_) return;
  substrate_ = std::make_shared<FullscreenNavigationDialogSubstrate>(loader_);
  substrate_->Create();
  substrate_->PaintInto(Picture());
}

bool FullscreenNavigationDialog::OnInitDialog() {
  if (!Dialogs::LayeredDialog::OnInitDialog()) return false;
  Platform::Ui::LayeredWindow* window = GetWindow();
  window->onPointerEntered = [this] {
    if (fader_) fader_->OnPointerEntered();
  };
  if (substrate_) {
    window->Embed(*substrate_, 0, 0);
    substrate_->RouteKeys(&view_->GetViewWindow(), {FullscreenNavigationDialogSubstrate::kLeftBox,
                                                    FullscreenNavigationDialogSubstrate::kRightBox});
    const auto connections = substrate_->ConnectPageEntered([this](int page) { OnPageEntered(page); });
    for (std::size_t i = 0; i < connections.size(); ++i) pageEntered_[i] = connections[i];
  }
  return true;
}

void FullscreenNavigationDialog::Place(int x, int y) {
  Platform::Ui::LayeredWindow* window = GetWindow();
  if (!window || !view_) return;
  // The overlay lies in the view's frame, whose client area may start a little inside it.
  const Math::RECT rect = window->Rect();
  const Math::RECT screen = window->ScreenRect();
  const Math::IntegerPoint at = Platform::Ui::ClientToScreen(view_->GetViewWindow(), {x, y});
  window->MoveTo(at.x - (screen.left - rect.left), at.y - (screen.top - rect.top));
  placed_ = true;
  placedAt_ = {window->Rect().left, window->Rect().top};
}

bool FullscreenNavigationDialog::WasDragged() const {
  const Platform::Ui::LayeredWindow* window = GetWindow();
  return window && placed_ && (window->Rect().left != placedAt_.x || window->Rect().top != placedAt_.y);
}

void FullscreenNavigationDialog::UpdatePageNumbers(int left, int right) {
  if (!view_ || !substrate_) return;
  const int count = view_->GetPageCount();
  substrate_->SetLeftPageNumber(left, count);
  substrate_->SetRightPageNumber(right, count);
}

void FullscreenNavigationDialog::OnPageEntered(int page) {
  if (!view_) return;
  view_->GoToPage(page);
  view_->FocusView();
  view_->RefreshFullscreenNavigation();
}

void FullscreenNavigationDialog::Close() {
  fader_.reset();
  for (auto& connection : pageEntered_) connection.disconnect();
  if (substrate_) substrate_->RouteKeys(nullptr, {});
  Hide();
  view_ = nullptr;
}

}  // namespace View
