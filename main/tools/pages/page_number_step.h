#pragma once
// One page's number inside the insert's undo step. While the page stays loaded the step is the
// insertion itself. A page that the insert loaded only to stamp it is written back into the file
// and unloaded at once (a long document would otherwise hold every page's parsed content until it
// is saved): the number then goes with the content it was appended to, so the step keeps only its
// place, and undo loads the page again and takes out the number parsed there. Redo puts that same
// element back.

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {
class BDCElement;
class InlaidPageElementAction;
class PageElementSequence;
}  // namespace Core

namespace Tools {

class PageNumberStep : public Core::RollableAction {
 public:
  // `insert` appends the number to the page's top level; it is applied by Apply.
  PageNumberStep(int page, std::unique_ptr<Core::InlaidPageElementAction> insert);
  ~PageNumberStep() override;

  void Apply(Core::Document* document) override;
  // Raises std::out_of_range when the page reloaded holds no page number at the number's place.
  void Revert(Core::Document* document) override;

  // The page's content is about to be dropped with the number in it: the element is no longer the
  // step's to move. Only while the number is in the page.
  void ForgetElement();

  // Where the number stood in the page's top level: there, or else the last page number there.
  static Core::BDCElement* FindNumber(Core::PageElementSequence& content, long index);

 private:
  // Mode 1 while it is the insertion; mode 0 once the number was found again in reloaded content.
  std::unique_ptr<Core::InlaidPageElementAction> move_;
  long index_;
};

}  // namespace Tools
