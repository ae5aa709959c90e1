#include "main/commands/zoom/image_resolution_dlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/product_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Commands {

namespace {

Platform::Ui::DialogTemplate ResolutionTemplate() {
  using Platform::Ui::ControlKind;
  namespace Result = Platform::Ui::DialogResult;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Image Resolution";
  layout.width = 203;
  layout.height = 81;
  layout.controls = {
      {ImageResolutionDlg::kCurrent, ControlKind::Static, L"", 7, 7, 189, 18},
      {ImageResolutionDlg::kDownsample, ControlKind::Static, L"Downsample Image to:", 7, 33, 90, 10},
      {ImageResolutionDlg::kResolution, ControlKind::Edit, L"", 100, 31, 56, 14},
      {Result::Ok, ControlKind::DefaultPushButton, L"OK", 92, 60, 50, 14},
      {Result::Cancel, ControlKind::PushButton, L"Cancel", 146, 60, 50, 14},
  };
  return layout;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The whole decimal number the edit holds; none for an empty text or one with other characters.
// Numbers past a billion stand for themselves only as "too high".
std::optional<long long> WholeNumber(const std::wstring& text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = std::min<long long>(value * 10 + (c - L'0'), 1'000'000'000LL);
  }
  return value;
}

}  // namespace

ImageResolutionDlg::ImageResolutionDlg(Command::ViewImagesPort& view, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(ResolutionTemplate(), parent), view_(view) {}

std::optional<int> ImageResolutionDlg::PresentResolution(const Command::ViewImagesPort& view) {
  const std::optional<float> dpi = view.GetSelectedImageResolution();
  if (!dpi || !(*dpi > 0) || !std::isfinite(*dpi)) return std::nullopt;
  return static_cast<int>(std::round(*dpi));  // std::round takes halves away from zero
}

void ImageResolutionDlg::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  Platform::Ui::EditFilter digits;
  digits.onChar = [](char32_t c, const Platform::Ui::EditState&) {
    return c == 8 || c == 13 || (c >= '0' && c <= '9');
  };
  SetItemFilter(kResolution, digits);
  const std::optional<int> present = PresentResolution(view_);
  // Without image data the dialog keeps the texts of its layout.
  if (!present) return;
  present_ = *present;
  const std::wstring value = std::to_wstring(present_);
  SetCaption(Dialogs::DialogText(L"IDD_IMAGERESOLUTION_DIALOG", L"Image Resolution"));
  SetItemText(kCurrent, ReplaceAll(Dialogs::DialogText(L"IDC_IMAGERESOLUTION_CURRENT",
                                                       L"Current image resolution is %1%x%1% dots (pixels) per inch."),
                                   L"%1%", value));
  SetItemText(kDownsample, Dialogs::DialogText(L"IDC_IMAGERESOLUTION_DOWNSAMPLE", L"Downsample Image to:"));
  SetItemText(Platform::Ui::DialogResult::Ok, Dialogs::DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));
  // The spin's range is 16-bit, the check on OK takes the whole value.
  SetItemSpinRange(kResolution, 1, std::min(present_, 65535));
  SetItemText(kResolution, value);
  UpdateDialogFont();
  FocusItem(kResolution);
}

bool ImageResolutionDlg::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return Dialogs::SkinDialog::OnCommand(id);
  const std::optional<long long> typed = WholeNumber(ItemText(kResolution));
  if (typed && *typed >= 1 && *typed <= present_) {
    if (*typed < present_) view_.ChangeImageResolution(static_cast<float>(*typed));
    return Dialogs::SkinDialog::OnCommand(id);
  }
  Message::Show(Common::kProductNameW,
                Dialogs::DialogText(L"IDS_INVALID_IMAGE_RESOLUTION", L"Invalid image resolution"), Message::Id::Ok,
                Message::Icon::Warning, this);
  SetItemText(kResolution, std::to_wstring(present_));
  return true;
}

}  // namespace Commands
