#pragma once
// Changes one entry of a PDF dictionary. Apply and revert are the same swap of the entry's value
// with the one held, so an absent key is held as null and a swap removes the key again.

#include <memory>
#include <string>

#include "core/document/history/rollable_action.h"

namespace Core {

class PDFObject;
class PDFObjectDictionary;

class ChangeDictionaryEntryAction : public RollableAction {
 public:
  // `value` null removes the key on apply. The dictionary must outlive the action.
  ChangeDictionaryEntryAction(PDFObjectDictionary& dictionary, std::string key, std::unique_ptr<PDFObject> value);
  ~ChangeDictionaryEntryAction() override;

  void Apply(Document*) override { Swap(); }
  void Revert(Document*) override { Swap(); }

 private:
  void Swap();

  PDFObjectDictionary& dictionary_;
  std::string key_;
  std::unique_ptr<PDFObject> value_;
};

}  // namespace Core
