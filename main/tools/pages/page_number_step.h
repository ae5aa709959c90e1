#pragma once
// One page's number inside the insert's undo step. While the page stays loaded the step is the
// insertion itself. A page that the insert loaded only to stamp it is written back into the file
// and unloaded at once (a long document would otherwise hold every page's parsed content until it
// is saved): the number then goes with the content it was appended to, so the step keeps only its
// place and what the page object said before and after (PageLeafState). Undo and redo on such a
// page, while it is not loaded and nothing else has written it, put the page object's earlier or
// later content back, reading nothing. A page loaded meanwhile has its number as an element: they
// move the element itself, which the step then holds while it is out. A page written since by
// something else is loaded again: undo takes out the number parsed there, redo builds one anew,
// and the page is given back again.

#include <functional>
#include <memory>
#include <optional>

#include "core/document/history/rollable_action.h"
#include "main/tools/pages/page_leaf_state.h"

namespace Core {
class BDCElement;
class InlaidPageElementAction;
class Page;
class PageElementSequence;
}  // namespace Core

namespace Tools {

class RecentPageResources;

class PageNumberStep : public Core::RollableAction {
 public:
  // Makes the page's number, as the insert made it.
  using Builder = std::function<std::unique_ptr<Core::BDCElement>(Core::Page& page)>;

  // `insert` appends the number to the page's top level; it is applied by Apply. `recent` keeps
  // the resources of the pages given back (shared with the other pages' steps; may be null).
  PageNumberStep(int page, std::unique_ptr<Core::InlaidPageElementAction> insert, Builder build,
                 std::shared_ptr<RecentPageResources> recent);
  ~PageNumberStep() override;

  void Apply(Core::Document* document) override;
  // Raises std::out_of_range when the page read anew holds no page number at the number's place.
  void Revert(Core::Document* document) override;

  // After the insert applied the step on a page loaded only for it (`without`, from LoadForStep):
  // gives the page back, and the number with it; the step keeps the page object's two states.
  void GiveBackInserted(Core::Page& page, PageLeafState without);

  // Loads the page for a change. When nobody had it loaded or asked for it, it is loaded without
  // its annotations, to be given back after the change (GiveBack), and the answer is what its page
  // object said before.
  static std::optional<PageLeafState> LoadForStep(Core::Page& page);
  // Writes a page loaded only for a change into the file, as a save would, and unloads it; it
  // still counts as changed since the save, with content and resources ready for the next one.
  // Its resources go to `recent` first, when there is one.
  static void GiveBack(Core::Page& page, RecentPageResources* recent);

  // Where the number stood in the page's top level: there, or else the last page number there.
  static Core::BDCElement* FindNumber(Core::PageElementSequence& content, long index);

 private:
  // Puts the held number in (`in`) or takes it out; false when the step holds none.
  bool MoveHeld(Core::Document* document, bool in);
  // Puts the page object's state with the number (`in`) or without it back on a page given back;
  // false when the page is loaded or its page object says anything else than the other state.
  bool PutBack(bool in, Core::Document* document);
  // The page was given back: `before` is what its page object said before the change.
  void NoteGivenBack(Core::Page& page, PageLeafState before, bool in);

  // Mode 1 while it is an insertion; mode 0 while it is a removal of a number found in content
  // read anew. Null while nothing is held: the number is in the page or out of it as the content
  // read from the file says.
  std::unique_ptr<Core::InlaidPageElementAction> move_;
  Builder build_;
  std::shared_ptr<RecentPageResources> recent_;
  long index_;
  // What the page object said without the number and with it, once the page was given back.
  std::optional<PageLeafState> without_;
  std::optional<PageLeafState> with_;
};

}  // namespace Tools
