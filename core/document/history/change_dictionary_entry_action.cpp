#include "core/document/history/change_dictionary_entry_action.h"

#include "core/objects/model/pdf_object_dictionary.h"

namespace Core {

ChangeDictionaryEntryAction::ChangeDictionaryEntryAction(PDFObjectDictionary& dictionary, std::string key,
                                                         std::unique_ptr<PDFObject> value)
    : RollableAction(1, -1), dictionary_(dictionary), key_(std::move(key)), value_(std::move(value)) {}

ChangeDictionaryEntryAction::~ChangeDictionaryEntryAction() = default;

void ChangeDictionaryEntryAction::Swap() {
  std::unique_ptr<PDFObject> current = dictionary_.Detach(key_);
  if (value_) dictionary_.Set(key_, std::move(value_));
  value_ = std::move(current);
}

}  // namespace Core
