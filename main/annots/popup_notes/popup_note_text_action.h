#pragma once
// The undoable change of a comment's text made in its note window: one editing session, from the
// edit taking the focus to it losing it. Apply and revert set the thread root's contents, author
// and modification date as they were after and before, mark the page changed and tell the
// comments list.

#include <memory>
#include <string>

#include "core/document/history/rollable_action.h"
#include "core/objects/model/pdf_date.h"

namespace Core {
class MarkupAnnotation;
}

namespace Annots {

class PopupNoteTextAction : public Core::RollableAction {
 public:
  struct State {
    std::wstring contents;
    std::wstring author;
    Core::PDFDate date;
  };

  // Built after the change was made: `after` is the annotation's state now.
  PopupNoteTextAction(int page, std::shared_ptr<Core::MarkupAnnotation> root, State before, State after);

  void Apply(Core::Document* document) override;
  void Revert(Core::Document* document) override;

 private:
  void Set(Core::Document* document, const State& state);

  // Shared: the step outlives a page unload that drops the page's annotation objects.
  std::shared_ptr<Core::MarkupAnnotation> root_;
  State before_;
  State after_;
};

}  // namespace Annots
