#pragma once
// What the page dialogs share: the short text of a command (caption and OK button), the
// selection test of their OK handlers, and the warning they show when they refuse an input.

#include <string>
#include <vector>

namespace Platform::Ui {
class Window;
}

namespace Dialogs {

// The part of a command's text after its line break, `english` when the texts are not loaded.
std::wstring CommandShortText(int command, const wchar_t* english);
// Not empty, and without a page twice unless `duplicates`.
bool IsValidSelection(const std::vector<unsigned>& pages, bool duplicates);
// The text of `key` under `title` with one OK button and the warning icon, over `parent`.
void ShowPageWarning(const std::wstring& title, const std::wstring& key, const wchar_t* english,
                     Platform::Ui::Window* parent);

}  // namespace Dialogs
