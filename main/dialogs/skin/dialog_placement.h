#pragma once
// The caption and the place of a skinned dialog, as rules apart from any window.

#include <optional>
#include <string>

#include "common/math/win_rect.h"

namespace Dialogs {

// The product name in front of a caption that does not name the product: "Kelo PDF 5 - " + text,
// unless the text holds "Kelo" (case-sensitive).
std::wstring MakeDialogCaption(const std::wstring& text);

// The window rectangle of a w x h dialog centred on `reference` (the main window, else the
// desktop), halves rounded towards minus infinity; at (100, 100) without a reference.
Math::RECT CenterDialog(const std::optional<Math::RECT>& reference, int w, int h);

}  // namespace Dialogs
