#include "main/dialogs/message_buttons.h"

#include "common/localization/localization_manager.h"

namespace Message {

std::wstring StandardCaption(int id) {
  const auto& texts = Common::LocalizationManager::Instance();
  switch (id) {
    case Id::Ok: return texts.GetString(L"IDS_OK");
    case Id::Cancel: return texts.GetString(L"IDS_CANCEL");
    case Id::Yes: return texts.GetString(L"IDS_YES");
    case Id::No: return texts.GetStringById(303);
    case Id::Close: return texts.GetString(L"IDS_CLOSE");
    case Id::ChangeAll: return texts.GetString(L"IDS_CHANGE_ALL");
    default: return {};
  }
}

Buttons& MakeButtons(Buttons& buttons, int id) { return buttons.Add(StandardCaption(id), id); }

}  // namespace Message
