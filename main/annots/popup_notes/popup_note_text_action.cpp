#include "main/annots/popup_notes/popup_note_text_action.h"

#include <utility>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"

namespace Annots {

PopupNoteTextAction::PopupNoteTextAction(int page, std::shared_ptr<Core::MarkupAnnotation> root, State before,
                                         State after)
    : RollableAction(1, page), root_(std::move(root)), before_(std::move(before)), after_(std::move(after)) {}

void PopupNoteTextAction::Apply(Core::Document* document) { Set(document, after_); }

void PopupNoteTextAction::Revert(Core::Document* document) { Set(document, before_); }

void PopupNoteTextAction::Set(Core::Document* document, const State& state) {
  if (!root_) return;
  root_->SetContents(state.contents);
  root_->SetAuthor(state.author);
  // Last: the two setters above stamp the time now.
  root_->SetModificationDate(state.date);
  if (!document) return;
  document->OnModified();
  auto* page = page_ >= 0 ? dynamic_cast<Core::Page*>(document->GetPage(page_)) : nullptr;
  if (!page) return;
  page->SetModified(true);
  if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations()))
    annotations->NotifyMarkupsChanged();
}

}  // namespace Annots
