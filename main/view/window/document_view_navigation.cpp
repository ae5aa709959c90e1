// The navigation bar of the full-screen book: made, placed, written and released by the view.

#include "main/view/flipper/flipper_view.h"
#include "main/view/navigation/fullscreen_navigation_dialog.h"
#include "main/view/window/document_view.h"
#include "platform/ui/gui_thread.h"

namespace View {

namespace {
constexpr int kFlipLayout = 4;
// The bar's lower edge above the view's.
constexpr int kBottomMargin = 40;
}  // namespace

class DocumentView::NavigationLink : public FullscreenNavigationDialog::View {
 public:
  explicit NavigationLink(DocumentView& view) : view_(view) {}
  Platform::Ui::Window& GetViewWindow() override { return *view_.window_; }
  int GetPageCount() override { return view_.GetPageCount(); }
  void GoToPage(int page) override { view_.GoToPage(page); }
  void FocusView() override { view_.window_->SetFocus(); }
  void RefreshFullscreenNavigation() override { view_.RefreshFullscreenNavigation(); }

 private:
  DocumentView& view_;
};

void DocumentView::UpdateFullscreenNavigation() {
  const bool wanted = IsFullscreen() && GetLayout() == kFlipLayout && flipper_ && !flipper_->IsTurning();
  if (!wanted) {
    ReleaseFullscreenNavigation();
    return;
  }
  if (navigation_) return;
  if (!navigationLink_) navigationLink_ = std::make_shared<NavigationLink>(*this);
  navigation_ = std::make_unique<FullscreenNavigationDialog>(
      *navigationLink_,
      [host = parts_.host](int id, Graphics::SmartBitmap& picture) { return host->LoadPicture(id, picture); });
  navigation_->CreateSubstrate();
  navigation_->Show();
  PlaceFullscreenNavigation();
  RefreshFullscreenNavigation();
}

void DocumentView::PlaceFullscreenNavigation() {
  if (!navigation_ || navigation_->WasDragged()) return;
  const Math::RECT client = window_->ClientRect();
  navigation_->Place(client.left + (client.right - navigation_->Width() - client.left) / 2,
                     client.bottom - navigation_->Height() - kBottomMargin);
}

void DocumentView::RefreshFullscreenNavigation() {
  if (navigation_ && flipper_)
    navigation_->UpdatePageNumbers(flipper_->GetLeftPage() + 1, flipper_->GetRightPage() + 1);
}

void DocumentView::ReleaseFullscreenNavigation() {
  if (!navigation_) return;
  navigation_->Close();
  // Deleted on the next turn of the event loop: the click of the bar's own full-screen button may be
  // what closes it, and that button is still at work.
  closedNavigation_.push_back(std::move(navigation_));
  if (closedNavigation_.size() > 1) return;
  Platform::Ui::GuiThread::Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.lock()) closedNavigation_.clear();
  });
}

}  // namespace View
