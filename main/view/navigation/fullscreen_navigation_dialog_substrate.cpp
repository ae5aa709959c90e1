#include "main/view/navigation/fullscreen_navigation_dialog_substrate.h"

#include <string>

#include "main/dialogs/skin/layered_dialog.h"
#include "platform/ui/paint_surface.h"

namespace View {

namespace {

Platform::Ui::DialogTemplate Layout() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  // Only the sizes of the labels and boxes count: the layout places every control in pixels.
  layout.width = 332;
  layout.height = 36;
  for (const auto& row : FullscreenNavigationDialogSubstrate::kButtons)
    layout.controls.push_back({row.control, ControlKind::PushButton, L"", 0, 0, 20, 14});
  using S = FullscreenNavigationDialogSubstrate;
  layout.controls.push_back({S::kRightLabel, ControlKind::Static, L"/XXXXX", 0, 0, 22, 8});
  layout.controls.push_back({S::kLeftLabel, ControlKind::Static, L"/XXXXX", 0, 0, 22, 8});
  layout.controls.push_back({S::kRightBox, ControlKind::Edit, L"", 0, 0, 18, 12});
  layout.controls.push_back({S::kLeftBox, ControlKind::Edit, L"", 0, 0, 18, 12});
  return layout;
}

int Width(const Math::RECT& r) { return r.right - r.left; }
int Height(const Math::RECT& r) { return r.bottom - r.top; }

}  // namespace

FullscreenNavigationDialogSubstrate::FullscreenNavigationDialogSubstrate(const PictureLoader& loader)
    : Dialogs::SkinDialog(Layout()), loader_(loader) {
  if (!loader_ || !loader_(kPictureId, picture_)) picture_.Release();
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    buttons_[i] = std::make_unique<Controls::UnborderButton>(kButtons[i].command);
}

FullscreenNavigationDialogSubstrate::~FullscreenNavigationDialogSubstrate() = default;

void FullscreenNavigationDialogSubstrate::Create() {
  if (created_) return;
  created_ = true;
  OnInitDialog();
}

void FullscreenNavigationDialogSubstrate::OnInitDialog() {
  // No background of its own: the bar's picture shows through wherever a control does not paint.
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const ButtonRow& row = kButtons[i];
    Controls::UnborderButton& button = *buttons_[i];
    button.SetXButtonStyle(ButtonStyle::Flat, true);
    button.Bind(*this, row.control);
    if (!loader_) continue;
    std::array<Platform::Ui::PaintSurface, 4> surfaces;
    std::array<Platform::Ui::PaintSurface*, 4> pictures{};
    for (std::size_t state = 0; state < surfaces.size(); ++state) {
      Graphics::SmartBitmap image;
      if (!loader_(row.firstImage + static_cast<int>(state), image) || image.IsEmpty()) continue;
      surfaces[state].Resize(image.GetWidth(), image.GetHeight());
      Dialogs::LayeredDialog::CopyPicture(image, surfaces[state]);
      pictures[state] = &surfaces[state];
    }
    SetItemPictures(row.control, pictures);
  }
  left_.Bind(*this, kLeftBox);
  right_.Bind(*this, kRightBox);
  SetItemRightAligned(kLeftBox);
  SetItemRightAligned(kRightBox);
  UpdateDialogFont();
  LayoutControls();
  ClipToItems();
}

void FullscreenNavigationDialogSubstrate::LayoutControls() {
  SetClientSize(kWidth, kHeight);
  const int w = kWidth, h = kHeight;
  auto place = [this](int id, int x, int y, int width, int height) { MoveItem(id, {x, y, x + width, y + height}); };
  auto size = [this](int id) { return ItemRect(id); };
  for (const ButtonRow& row : kButtons) place(row.control, 0, 0, row.width, row.height);
  // Vertically centred, some one pixel lower; the previous and next buttons meet in the middle.
  const int previous = w / 2 - 53;
  place(kPrevious, previous, (h - 43) / 2, 53, 43);
  const int first = previous - 72 - 4;
  place(kFirst, first, (h - 31) / 2, 72, 31);
  const int fullScreen = first - 30;
  place(kFullScreen, fullScreen, (h - 30) / 2 + 1, 30, 30);
  int x = fullScreen;
  if (HasItem(kLeftLabel)) {
    const Math::RECT label = size(kLeftLabel);
    // The label's empty right end overlaps the full-screen button by 4 pixels.
    x = fullScreen - Width(label) + 4;
    place(kLeftLabel, x, (h - Height(label)) / 2, Width(label), Height(label));
  }
  const Math::RECT leftBox = size(kLeftBox);
  place(kLeftBox, x - Width(leftBox), (h - Height(leftBox)) / 2 + 1, Width(leftBox), Height(leftBox));
  const int next = w / 2;
  place(kNext, next, (h - 43) / 2, 53, 43);
  place(kLast, next + 53 + 4, (h - 31) / 2, 72, 31);
  x = w;
  if (HasItem(kRightLabel)) {
    const Math::RECT label = size(kRightLabel);
    x = w - Width(label) - 12;
    place(kRightLabel, x, (h - Height(label)) / 2, Width(label), Height(label));
  }
  const Math::RECT rightBox = size(kRightBox);
  place(kRightBox, x - Width(rightBox) - 1, (h - Height(rightBox)) / 2 + 1, Width(rightBox), Height(rightBox));
}

void FullscreenNavigationDialogSubstrate::PaintInto(Graphics::SmartBitmap& picture) const {
  picture.CopyFrom(picture_);
}

std::array<boost::signals2::connection, 2> FullscreenNavigationDialogSubstrate::ConnectPageEntered(
    const std::function<void(int)>& handler) {
  return {left_.ConnectPageEntered(handler), right_.ConnectPageEntered(handler)};
}

void FullscreenNavigationDialogSubstrate::SetPageNumber(int box, int label, int page, int count) {
  const bool shown = page > 0 && count >= page;
  SetItemText(box, shown ? std::to_wstring(page) : std::wstring());
  SetItemText(label, shown ? L"/" + std::to_wstring(count) : std::wstring());
}

void FullscreenNavigationDialogSubstrate::SetLeftPageNumber(int page, int count) {
  SetPageNumber(kLeftBox, kLeftLabel, page, count);
}

void FullscreenNavigationDialogSubstrate::SetRightPageNumber(int page, int count) {
  SetPageNumber(kRightBox, kRightLabel, page, count);
}

Controls::UnborderButton* FullscreenNavigationDialogSubstrate::GetButton(int control) {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i].control == control) return buttons_[i].get();
  return nullptr;
}

bool FullscreenNavigationDialogSubstrate::OnCommand(int id) {
  if (Controls::UnborderButton* button = GetButton(id)) button->OnButtonUp(true);
  return true;
}

}  // namespace View
