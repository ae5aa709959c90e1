#pragma once
// A yes-or-no question in the program's message box with captions of the caller's choosing
// instead of the standard "Yes" and "No". Modal, GUI thread only.

#include <string>

namespace Message {

// `yesCaption` and `title` are numeric string ids of the translation tables; the title keeps only
// the part after its first line break. True exactly when the first button was pressed.
bool AskYesNo(int yesCaption, const std::wstring& noCaption, int title, const std::wstring& text);
// The same with the question text a numeric string id, shown whole (its line breaks kept).
bool AskYesNoById(int yesCaption, const std::wstring& noCaption, int title, int text);

}  // namespace Message
