#pragma once
// Takes a phrase out of a text object and puts it back at the same index (the text editor and the
// header and footer text). Built with mode 0 (remove on apply) and no page; the builder sets the
// page, whose content lock the work then takes. The action owns the phrase while it is out.

#include <cstddef>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class CPhrase;
class TextObject;

class PhraseAction : public RollableAction {
 public:
  // The text object must outlive the action.
  PhraseAction(TextObject& textObject, std::size_t index);
  ~PhraseAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  // A page past the end of the list: nothing is done. A negative page (the header and footer
  // codes, or not yet set) has no page to lock: the work is done without one.
  template <class Work>
  void UnderContentLock(Document* document, Work work);
  void Insert();
  // Raises std::out_of_range when the text object has no phrase at the index.
  void Remove();

  TextObject& textObject_;
  std::size_t index_;
  std::unique_ptr<CPhrase> held_;
};

}  // namespace Core
