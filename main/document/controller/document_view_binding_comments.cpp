// The view binding's comments: the annotation tools, markups, the pencil, stamps and links.

#include "main/document/controller/document_view_binding.h"

#include <optional>
#include <system_error>

#include "common/localization/localization_manager.h"
#include "common/process/session.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/markup/link_annotation.h"
#include "core/content/images/raster_image.h"
#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_import_data.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_reset_form.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/forms/exchange/form_data_import.h"
#include "core/forms/exchange/form_messages.h"
#include "core/forms/exchange/form_submission.h"
#include "core/forms/fields/acro_form.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/kinds/gui_stamp_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/annots/popup_notes/popup_note_store.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/controls/bookmarks_pane_port.h"
#include "main/controls/properties_pane_port.h"
#include "main/dialogs/actions/form_event_dialog.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/image_edits.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/rulers/core_view_rulers.h"
#include "platform/ui/note_window.h"
#include "platform/ui/screen.h"
#include "platform/wide_path.h"

namespace Documents {

// Carries the comment commands to the objects that do the work: the view hides comments and
// colours markups, the tools handle text markup, the pencil and links, and the annotation managers
// handle popups, deletion, stamps and shapes. Where a command names a comment family,
// CommentManager turns it into a manager, and its callers take a null manager as nothing to do.
// Tools and managers are tested before they are used, so a command that arrives without them
// changes nothing. Hiding comments joins two of these objects, since it can also remove the
// selection frame.
bool DocumentViewBinding::AreCommentsHidden() const { return view_->AreCommentsHidden(); }

// Missing tools give false through the short circuit, so the caller cannot tell them apart from a
// selection that was not marked up.
bool DocumentViewBinding::ApplyTextMarkup(int kind) { return tools_ && tools_->MarkupSelection(kind); }

void DocumentViewBinding::SetMarkupColor(std::uint32_t color, int kind) { view_->SetMarkupColor(color, kind); }

void DocumentViewBinding::FinishPencil() {
  if (tools_) tools_->PencilCommit();
}

void DocumentViewBinding::SetPencilColor(std::uint32_t color) {
  if (tools_) tools_->GetPencil().SetColor(color);
}

// The pointer is borrowed from annotations_, so a caller must neither delete it nor keep it longer
// than the managers live. Null stands for an unknown family as well as for absent managers, which
// lets callers cover both with one test.
Annots::GUIAnnotationsManager* DocumentViewBinding::CommentManager(int family) const {
  if (!annotations_) return nullptr;
  switch (family) {
    case kNotes: return annotations_->text.get();
    case kTextMarkups: return annotations_->textMarkup.get();
    case kLinks: return annotations_->link.get();
    case kStamps: return annotations_->stamp.get();
    case kInk: return annotations_->ink.get();
    case kShapes: return annotations_->shape.get();
    case kCarets: return annotations_->caret.get();
    default: return nullptr;
  }
}

// The manager acts on its own current comment, so the family passed must be the one the selected
// comment belongs to.
void DocumentViewBinding::ToggleSelectedCommentPopup(int family) {
  if (Annots::GUIAnnotationsManager* manager = CommentManager(family)) manager->ToggleCurrentPopup();
}

void DocumentViewBinding::DeleteSelectedComment(int family) {
  if (Annots::GUIAnnotationsManager* manager = CommentManager(family)) manager->DeleteCurrent();
}

std::optional<Command::ViewCommentsPort::SelectedStamp> DocumentViewBinding::GetSelectedStamp() const {
  Annots::GUIAnnotationsManager* manager = CommentManager(kStamps);
  // A dynamic_cast of null stays null, so this one expression covers no manager, no current
  // annotation and a current annotation of another class.
  const auto* stamp = manager ? dynamic_cast<const Annots::GUIStampAnnotation*>(manager->GetCurrent()) : nullptr;
  // The deleted flag is tested besides the pointer, so a stamp that is marked deleted but still
  // current counts as no selection.
  if (!stamp || stamp->IsDeleted()) return std::nullopt;
  return SelectedStamp{stamp->GetStampName(), stamp->IsDynamic(), stamp->GetAppearanceXObject(), stamp->GetDocument()};
}

void DocumentViewBinding::SetCommentsHidden(bool hidden) {
  view_->SetCommentsHidden(hidden);
  // A hidden comment stays selected nowhere; a form field's frame stays.
  constexpr unsigned kCommentKinds = 0x20 | 0x40 | 0x80 | 0x100 | 0x200;
  // The kinds are compared as bits: a transformer of kind 0x40 shares a bit with the mask and is
  // destroyed, while kind 0, the answer for no transformer, shares none. The test of tools_ has to
  // stand before GetTransformerKind, which dereferences tools_.
  if (hidden && tools_ && (GetTransformerKind() & kCommentKinds) != 0) tools_->DestroyTransformer();
}

// The two endings travel as one pair in the order given, so a caller that changes one of them must
// pass the present value of the other as well.
void DocumentViewBinding::SetLineEndings(const std::string& first, const std::string& second) {
  if (annotations_) annotations_->shape->SetLineEndings({first, second});
}

void DocumentViewBinding::SetShapeKind(const std::wstring& kind) {
  if (annotations_) annotations_->shape->SetShapeKind(kind);
}

bool DocumentViewBinding::CanLinkSelection() const { return tools_ && tools_->CanLinkSelection(); }

bool DocumentViewBinding::LinkSelection() { return tools_ && tools_->LinkOverSelection(); }

}  // namespace Documents
