#include "main/dialogs/messages/message_buttons.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Message {

std::wstring StandardCaption(int id) {
  switch (id) {
    case Id::Ok: return Dialogs::DialogText(L"IDS_OK", L"OK");
    case Id::Cancel: return Dialogs::DialogText(L"IDS_CANCEL", L"Cancel");
    case Id::Yes: return Dialogs::DialogText(L"IDS_YES", L"Yes");
    case Id::No: return Dialogs::DialogTextById(303, L"No");
    case Id::Close: return Dialogs::DialogText(L"IDS_CLOSE", L"Close");
    case Id::ChangeAll: return Dialogs::DialogText(L"IDS_CHANGE_ALL", L"Change All");
    default: return {};
  }
}

Buttons& MakeButtons(Buttons& buttons, int id) { return buttons.Add(StandardCaption(id), id); }

}  // namespace Message
