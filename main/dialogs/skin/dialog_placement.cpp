#include "main/dialogs/skin/dialog_placement.h"
#include "common/product_name.h"

namespace Dialogs {

namespace {

int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

std::wstring MakeDialogCaption(const std::wstring& text) {
  if (text.find(L"Kelo") != std::wstring::npos) return text;
  return Common::kProductCaptionPrefixW.text + text;
}

Math::RECT CenterDialog(const std::optional<Math::RECT>& reference, int w, int h) {
  if (!reference) return {100, 100, 100 + w, 100 + h};
  const int left = reference->left + FloorHalf(reference->right - reference->left - w);
  const int top = reference->top + FloorHalf(reference->bottom - reference->top - h);
  return {left, top, left + w, top + h};
}

}  // namespace Dialogs
