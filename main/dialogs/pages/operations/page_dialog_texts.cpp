/*
 * Thin helpers over the shared text, number-list and message code: a command's id, written in
 * decimal, is the key for its short text, and a selection is copied into a number list to be
 * tested.
 */
#include "main/dialogs/pages/operations/page_dialog_texts.h"

#include "common/page_number_list.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

std::wstring CommandShortText(int command, const wchar_t* english) {
  return DialogShortText(std::to_wstring(command), english);
}

bool IsValidSelection(const std::vector<unsigned>& pages, bool duplicates) {
  return Common::IsValidNumberList(Common::NumberList(pages.begin(), pages.end()), duplicates);
}

void ShowPageWarning(const std::wstring& title, const std::wstring& key, const wchar_t* english,
                     Platform::Ui::Window* parent) {
  Message::Show(title, DialogText(key, english), Message::Id::Ok, Message::Icon::Warning, parent);
}

}  // namespace Dialogs
