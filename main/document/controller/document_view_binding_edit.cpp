// The view binding's edit role: the clipboard and pasting from it, undo and redo, and the context
// menu's additions at the last right click.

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
#include "main/document/edits/content/content_edits.h"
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

namespace {

// Whether the form field being edited copies (and cuts) or pastes instead of the tools: it does
// with another tool than the edit tool.
bool FieldTakesClipboard(View::DocumentView& view, const Annots::ViewAnnotationManagers& managers, bool paste) {
  // Under the edit tool the clipboard serves the selected page content, so the field is not asked
  // at all.
  if (view.GetTool() == View::DocumentView::kEdit || !managers.widget) return false;
  // Copying and cutting share one answer: CanCut passes false just as CanCopy does, and so reads
  // the field's CanCopy.
  return paste ? managers.widget->CanPaste() : managers.widget->CanCopy();
}

}  // namespace

// The field is asked before the tools, in the same order as Copy tries them, so the command is
// available when either of the two can serve it.
bool DocumentViewBinding::CanCopy() const {
  return FieldTakesClipboard(*view_, *annotations_, false) || tools_->CanCopy();
}

bool DocumentViewBinding::CanCut() const {
  return FieldTakesClipboard(*view_, *annotations_, false) || tools_->CanCut();
}

bool DocumentViewBinding::CanPaste() const {
  return FieldTakesClipboard(*view_, *annotations_, true) || tools_->CanPaste();
}

int DocumentViewBinding::GetClipboardKind() const { return Tools::GetClipboardContentKind(); }

// The field gets the first try and the tools the second. The copy permission is asked on the
// second path, after the field has declined.
void DocumentViewBinding::Copy() {
  // With another tool than the edit tool, a field being edited copies its own selection.
  View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  // fields.Copy() acts and reports in one call, so the tool has to be tested before it. True means
  // the field has filled the clipboard; going on would let the tools' selection replace what it
  // put there.
  if (view_->GetTool() != View::DocumentView::kEdit && fields.Copy()) return;
  if (Allowed(Command::Permission::kCopy)) tools_->Copy();
}

// True tells the caller that a field took the command; on false nothing was selected here and the
// caller may select something else.
bool DocumentViewBinding::SelectFieldText() {
  View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  // The condition itself performs the selection. Because || stops at the first true side,
  // SelectAll does not run under the edit tool.
  if (view_->GetTool() == View::DocumentView::kEdit || !fields.SelectAll()) return false;
  view_->Invalidate();
  return true;
}

void DocumentViewBinding::Cut() {
  View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  if (view_->GetTool() != View::DocumentView::kEdit && fields.Cut()) {
    // A cut alters the field's content, so the view is laid out again, which the field's copy does
    // not need.
    Relayout();
    return;
  }
  if (Allowed(Command::Permission::kCut)) tools_->Cut();
}

// The flag picks both the target and the place. From the context menu the field is passed over and
// the tools paste at the last right click; otherwise an edited field is tried first, and the tools
// then get no point and place the content themselves.
void DocumentViewBinding::Paste(bool atPopupPoint) {
  View::GUIAnnotationsManager& fields = view_->GetAnnotationManager(View::GUIAnnotationsManager::kWidget);
  if (!atPopupPoint && view_->GetTool() != View::DocumentView::kEdit && fields.Paste()) return;
  if (!Allowed(Command::Permission::kPaste)) return;
  const Math::IntegerPoint at = view_->GetLastRightClickPoint();
  const Math::Point point(static_cast<float>(at.x), static_cast<float>(at.y));
  // The pointer refers to a local variable, so it is valid only during this call. Null says that
  // no place was named, which differs from a click at (0, 0).
  tools_->Paste(atPopupPoint ? &point : nullptr);
}

// The argument is the direction, true for undo and false for redo, and it must match the one that
// StepHistory is given.
bool DocumentViewBinding::CanUndo() const { return tools_->CanStepHistory(true); }

bool DocumentViewBinding::CanRedo() const { return tools_->CanStepHistory(false); }

void DocumentViewBinding::Undo() { StepHistory(true); }

void DocumentViewBinding::Redo() { StepHistory(false); }

void DocumentViewBinding::StepHistory(bool undo) {
  // The lock is taken before the step, so the controller and its document stay alive through the
  // step and the updates after it.
  const auto controller = controller_.lock();
  const int stepped = tools_->StepHistory(undo);
  // The step has already been made at this point. Without a controller just the follow-up is left
  // out, since there is no document or list of views to update.
  if (stepped == Tools::EditTools::kNothingStepped || !controller) return;
  // Only a step in the document's own history touches the modified flag; another kind of step goes
  // straight on to the layout.
  if (stepped == Tools::EditTools::kDocumentStepped) {
    // The history is read after the step, so it describes the state arrived at. With two steps
    // made, the first undo leaves CanUndo true and the document modified; the second makes it
    // false and clears the flag. After a redo, having steps at all is enough to set it.
    const Edits::ContentEdits edits(*controller->GetDocument());
    // Back at the state of the last save only when nothing is left to undo.
    controller->GetDocument()->SetModifiedFlag(undo ? edits.HasSteps() && edits.CanUndo() : edits.HasSteps());
    // The refresh has to follow the change of the flag, so that the save command is judged by the
    // new value.
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  }
  // The step may have changed what other windows of the same document show, so each view is laid
  // out again. The caret is then updated in this view alone, after the layout that it is placed
  // by.
  controller->ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  view_->UpdateCaret();
}

void DocumentViewBinding::CopyTextAsTable() {
  if (Allowed(Command::Permission::kCopy)) tools_->CopyTextAsTable();
}

void DocumentViewBinding::AddNoteAtLastRightClick() {
  // The view remembers the click, because by the time the menu command runs the mouse has moved
  // away to the menu item.
  const Math::IntegerPoint at = view_->GetLastRightClickPoint();
  tools_->AddNoteAtPoint(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
}

void DocumentViewBinding::AddTextAtLastRightClick() {
  const Math::IntegerPoint at = view_->GetLastRightClickPoint();
  tools_->AddTextAtPoint(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
}

void DocumentViewBinding::AddBookmarkAtLastRightClick() {
  const auto controller = controller_.lock();
  // One null test below covers a controller that is gone, a document that is not loaded and a
  // missing pane.
  const auto pane = controller && controller->IsLoaded() ? controller->GetBookmarksPaneView() : nullptr;
  if (!pane) return;
  const Math::IntegerPoint at = view_->GetLastRightClickPoint();
  const Math::Point client(static_cast<float>(at.x), static_cast<float>(at.y));
  // Stays empty when the click met no visible page; the pane is still asked for a bookmark, but
  // without a target.
  std::optional<Controls::BookmarksPanePort::Target> target;
  // The click is in view coordinates and the target in those of the page found, so that the
  // bookmark does not depend on the scroll position. The zoom changes from percent to a factor:
  // 150 becomes 1.5.
  if (const auto info = view_->GetPageManager().FindVisiblePage(client))
    target = Controls::BookmarksPanePort::Target{info->GetPageIndex(), view_->ViewToPage(*info, client, true),
                                                 view_->GetZoom() / 100.0f};
  pane->AddBookmarkAt(target);
}

void DocumentViewBinding::PasteFromClipboard() {
  if (!LoadedCaret()) return;
  // The kind is read when the command runs, as another program may have changed the clipboard
  // since the menu was drawn. Content that is neither text nor a bitmap is ignored.
  switch (Tools::GetClipboardContentKind()) {
    case Tools::kClipboardText: tools_->ImportClipboardText(Tools::GetClipboardText()); break;
    case Tools::kClipboardBitmap: tools_->FillFromClipboardBitmap(); break;
    default: break;
  }
}

bool DocumentViewBinding::AddLinkAtLastRightClick() {
  const Math::IntegerPoint at = view_->GetLastRightClickPoint();
  return tools_ && tools_->AddLinkAtPoint(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
}

}  // namespace Documents
