#include "main/dialogs/messages/message_buttons.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Message {

std::wstring StandardCaption(int id) {
  switch (id) {
    case Id::Ok: return DialogText(L"IDS_OK", L"OK");
    case Id::Cancel: return DialogText(L"IDS_CANCEL", L"Cancel");
    case Id::Yes: return DialogText(L"IDS_YES", L"Yes");
    case Id::No: return DialogTextById(303, L"No");
    case Id::Close: return DialogText(L"IDS_CLOSE", L"Close");
    case Id::ChangeAll: return DialogText(L"IDS_CHANGE_ALL", L"Change All");
    default: return {};
  }
}

Buttons& MakeButtons(Buttons& buttons, int id) { return buttons.Add(StandardCaption(id), id); }

}  // namespace Message
