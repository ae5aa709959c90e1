// The view binding's text: the selection's font attributes, the caret's block, quick find and the
// search pane's hits.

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

bool DocumentViewBinding::HasTextSelection() const {
  const Core::CCaret* caret = LoadedCaret();
  return caret && caret->HasSelection();
}

std::vector<Core::CCaret::Range> DocumentViewBinding::SelectedTextBlocks() const {
  // The cast gives null both when there is no transformer and when the transformer is of another
  // kind, so a single frame yields an empty list just as no frame does.
  const auto* several = dynamic_cast<const Tools::MultiSelectionTransformer*>(tools_->GetTransformer());
  return several ? several->GetTextRanges(true) : std::vector<Core::CCaret::Range>{};
}

bool DocumentViewBinding::HasMultiSelection() const {
  const auto* several = dynamic_cast<const Tools::MultiSelectionTransformer*>(tools_->GetTransformer());
  return several && several->GetCount() > 0;
}

void DocumentViewBinding::ApplyTextProperties(const Core::FontAttributes& attributes) {
  Core::CCaret* caret = LoadedCaret();
  // Attributes that keep everything would change nothing, so they are dropped before an edit is
  // started.
  if (!caret || attributes.IsAllKeep()) return;
  Core::Document& document = *GetCoreDocument();
  const Edits::ContentEdits edits(document);
  // The mark is taken before the edit and compared after it. That comparison, not the call itself,
  // decides whether the document counts as modified.
  const Edits::ContentEdits::Mark before = edits.GetMark();
  // Without selected text, the text blocks of a multi-selection take the attributes.
  const std::vector<Core::CCaret::Range> blocks =
      caret->HasSelection() ? std::vector<Core::CCaret::Range>{} : SelectedTextBlocks();
  tools_->EditCaretText([&] {
    // An empty list means that either text is selected or no multi-selection has text blocks. In
    // both cases the caret applies the attributes by itself, and front() below is reached just
    // when a block exists.
    if (blocks.empty())
      caret->ApplyTextProperties(attributes);
    else
      caret->ApplyTextPropertiesToRanges(attributes, *blocks.front().first.GetContainer(), blocks);
  });
  // Without a selection only the typing attributes change: the document is not modified.
  if (edits.ChangedSince(before)) document.OnModified();
  if (!blocks.empty()) tools_->RefreshTransformer();
  view_->Relayout();
  view_->UpdateCaret();
}

// The four flags keep the order in which the caret fills them. Selected text is asked first, then
// the blocks of a multi-selection. With neither there is no answer, which differs from four false
// flags.
std::optional<std::array<bool, 4>> DocumentViewBinding::GetSelectionFontStyles() const {
  Core::CCaret* caret = LoadedCaret();
  if (!caret) return std::nullopt;
  std::array<bool, 4> has{};
  if (caret->HasSelection()) {
    caret->GetAvailableFontStyles(has[0], has[1], has[2], has[3]);
    return has;
  }
  const std::vector<Core::CCaret::Range> blocks = SelectedTextBlocks();
  if (blocks.empty()) return std::nullopt;
  caret->GetRangesFontStyles(blocks, has[0], has[1], has[2], has[3]);
  return has;
}

// Here the blocks of a multi-selection win over selected text, the reverse of ApplyTextProperties.
// The steps around the edit are the same: mark, edit, compare with the mark, then refresh the
// frame over the blocks.
void DocumentViewBinding::ChangeFontSize(bool grow) {
  Core::CCaret* caret = LoadedCaret();
  if (!caret) return;
  Core::Document& document = *GetCoreDocument();
  const Edits::ContentEdits edits(document);
  const Edits::ContentEdits::Mark before = edits.GetMark();
  // A multi-selection's text blocks step together; otherwise the caret's selection.
  const std::vector<Core::CCaret::Range> blocks = SelectedTextBlocks();
  tools_->EditCaretText([&] {
    if (blocks.empty())
      caret->StepSelectionFontSize(grow);
    else
      caret->StepFontSizeInRanges(blocks, *blocks.front().first.GetContainer(), grow);
  });
  if (edits.ChangedSince(before)) document.OnModified();
  if (!blocks.empty()) tools_->RefreshTransformer();
  // The new size can move text in each view that shows the document, so all of the controller's
  // views are laid out again, not just this one.
  if (const auto controller = controller_.lock())
    controller->ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  view_->UpdateCaret();
}

// A loaded caret is not enough: the tools must also be in text editing.
bool DocumentViewBinding::IsCaretPlaced() const { return LoadedCaret() && tools_->IsTextEditing(); }

void DocumentViewBinding::SelectCaretBlockText() {
  if (LoadedCaret()) tools_->SelectCaretBlockText();
}

// False without a loaded caret, in which case the tools are not asked and nothing is reported.
bool DocumentViewBinding::SelectText(int first, int last, bool report) {
  return LoadedCaret() && tools_->SelectTextOfPages(first, last, report);
}

void DocumentViewBinding::DeselectText() {
  if (LoadedCaret()) tools_->DeselectText();
}

void DocumentViewBinding::QuickFind(const std::wstring& text, bool backwards) {
  if (LoadedCaret()) tools_->QuickFind(Core::QuickFindInfo{text, backwards});
}

void DocumentViewBinding::SetQuickFindNewSearch(bool newSearch) { tools_->SetQuickFindNewSearch(newSearch); }

bool DocumentViewBinding::CanMergeTextBlocks() const {
  const Core::CCaret* caret = LoadedCaret();
  // The caret has to be bound to a container before it is asked about merging. The same order
  // holds for splitting below.
  return caret && caret->GetBoundContainer() && caret->CanMergeTextBlocks();
}

bool DocumentViewBinding::CanSplitTextBlock() const {
  const Core::CCaret* caret = LoadedCaret();
  return caret && caret->GetBoundContainer() && caret->CanSplitTextBlock();
}

void DocumentViewBinding::MergeTextBlocks() {
  // The condition is checked again here, so a command that arrives when merging is not possible
  // changes nothing and does not mark the document modified.
  if (!CanMergeTextBlocks()) return;
  tools_->EditCaretText([this] { LoadedCaret()->MergeTextBlocks(); });
  AfterBlockCommand();
}

void DocumentViewBinding::SplitTextBlock() {
  if (!CanSplitTextBlock()) return;
  tools_->EditCaretText([this] { LoadedCaret()->SplitTextBlock(); });
  AfterBlockCommand();
}

// Shared ending of a merge and a split. It marks the document modified without comparing marks, so
// it may be called just after a block command that really ran.
void DocumentViewBinding::AfterBlockCommand() {
  GetCoreDocument()->OnModified();
  tools_->ShowFoundText(true);
  if (const auto controller = controller_.lock())
    controller->ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  view_->UpdateCaret();
}

// The order matters: leave the hand tool, select the hit in the caret, let the tools show it, then
// redraw. Without a loaded caret or a result the current tool stays as it is.
void DocumentViewBinding::ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) {
  Core::CCaret* caret = LoadedCaret();
  if (!caret || !result) return;
  const auto refreshTools = [] {
    for (const int id : {CommandId::kHandMode, CommandId::kCopyMode, CommandId::kEditMode})
      Command::ActionRegistry::Refresh(id);
  };
  // The hand tool gives way to text selection before the hit is selected, and the three mode
  // commands are refreshed so that they show the new tool.
  if (view_->GetTool() == View::DocumentView::kHand) {
    view_->SetTool(View::DocumentView::kSelectText);
    refreshTools();
  }
  caret->SelectSearchResult(result);
  // The tool is read after the possible switch above. A view that was in hand mode is now in text
  // selection, so this is true just for a view that was already editing.
  const bool edit = view_->GetTool() == View::DocumentView::kEdit;
  tools_->ShowFoundText(edit);
  view_->InvalidateAnnotations(false);
  view_->Relayout();
  if (edit) refreshTools();
  view_->Invalidate();
}

std::optional<std::array<bool, 4>> DocumentViewBinding::GetFontFamilyStyles(const Core::FontFamily& family) const {
  Core::CCaret* caret = LoadedCaret();
  Core::FontFamilyStyles styles;
  // The lookup fills styles and returns whether the family was found. An unknown family gives no
  // answer, while a known one gives four flags that may be false.
  if (!caret || !caret->GetFontLookup().FindFontFamily({family.name, family.programKind}, styles)) return std::nullopt;
  std::array<bool, 4> has{};
  // A style counts as present when its slot holds a font. With slots 0 and 2 filled and the others
  // null, the result is true, false, true, false.
  for (std::size_t style = 0; style < has.size(); ++style) has[style] = styles.styles[style] != nullptr;
  return has;
}

Core::CCaret* DocumentViewBinding::GetLoadedCaret() { return LoadedCaret(); }

}  // namespace Documents
