// The view binding's images role: the selected object's transformer, the image commands, cropping
// and the order of the selected objects.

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
#include "main/tools/edit/image_placement.h"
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

// Serves the image commands through the edit tools, where the transformer, the frame round the
// selection, tells what a command applies to. Having none is an ordinary state: its kind is then 0
// and the queries about it answer no or null. Commands that change an image or delete an element
// lay the view out again once the change is made. Cropping spans two calls, StartCrop and
// FinishCrop, with the crop tool active between them. Allowed is the permission check that the
// clipboard commands make before they use the tools.
unsigned DocumentViewBinding::GetTransformerKind() const {
  const Tools::Transformer* transformer = tools_->GetTransformer();
  return transformer ? transformer->GetKind() : 0;
}

int DocumentViewBinding::GetTransformerPage() const { return tools_->GetTransformerPage(); }

// A transformer can exist without being active, so its presence alone does not count as a
// selection.
bool DocumentViewBinding::IsTransformerSelected() const {
  const Tools::Transformer* transformer = tools_->GetTransformer();
  return transformer && transformer->IsActive();
}

// Goes by the transformer's class and not by its kind; with no transformer the cast gives null and
// the answer is false.
bool DocumentViewBinding::IsVectorImageSelected() const {
  return dynamic_cast<const Tools::VectorImageTransformer*>(tools_->GetTransformer()) != nullptr;
}

std::optional<float> DocumentViewBinding::GetSelectedImageResolution() const {
  return Tools::ImageEdits::SelectedResolution(*tools_);
}

const Core::RasterImage* DocumentViewBinding::GetSelectedRasterImage() const {
  const Tools::Transformer* transformer = tools_->GetTransformer();
  if (!transformer || transformer->GetKind() != Tools::Transformer::kImage) return nullptr;
  // The class is tested besides the kind, so a vector image gives null even where its transformer
  // reports the image kind.
  if (dynamic_cast<const Tools::VectorImageTransformer*>(transformer)) return nullptr;
  // The last cast gives null for an element that is not a raster image, so a caller has one null
  // test for all the cases.
  return dynamic_cast<const Core::RasterImage*>(tools_->GetSelectedElement());
}

bool DocumentViewBinding::ChangeImageResolution(float dpi) {
  const bool changed = Tools::ImageEdits::ChangeResolution(*tools_, GetCoreDocument(), dpi);
  // The layout is redone only after a real change; a refused resolution leaves the view as it was.
  if (changed) Relayout();
  return changed;
}

bool DocumentViewBinding::StartCrop() {
  // The tool changes first, because a change of tool can drop the transformer and would take the
  // new crop frame with it.
  view_->SetTool(Command::Tool::kCrop);
  const bool started = tools_->StartCrop();
  // Repaints whether or not the crop started, since the tool has changed in both cases.
  view_->Invalidate();
  return started;
}

void DocumentViewBinding::FinishCrop() {
  // An output of the tools' FinishCrop: the page of the cropped image, used below only when an
  // image comes back.
  int page = -1;
  // Must run while the crop tool is still active, because the transformer it finishes is gone
  // after the change of tool.
  Core::GraphicsObject* cropped = tools_->FinishCrop(page);
  // Leaving the crop tool drops its transformer; the cropped image is selected afterwards.
  view_->SetTool(View::DocumentView::kEdit);
  if (cropped) tools_->SelectElement(page, *cropped);
  // Runs even when no image came back, since the crop frame has gone from the view.
  Relayout();
}

void DocumentViewBinding::DeleteSelectedElement() {
  if (Tools::ImageEdits::DeleteSelectedElement(*tools_, GetCoreDocument())) Relayout();
}

bool DocumentViewBinding::CopySelectedImage() { return Tools::ImageEdits::CopySelectedImage(*tools_); }

void DocumentViewBinding::InsertImageFile(const std::filesystem::path& path) {
  Core::Document* document = GetCoreDocument();
  // An exception, not a return value, reports the missing document, so the caller has to be ready
  // to catch it and show its text.
  if (!document || !document->IsLoaded()) throw std::runtime_error("No document is open.");
  // The old selection goes before the new image is placed, so that its frame does not stay round
  // another object.
  tools_->DestroyTransformer();
  Tools::ImagePlacement(*view_, *document).InsertFile(path);
  Relayout();
}

bool DocumentViewBinding::Allowed(unsigned kind) const {
  const auto controller = controller_.lock();
  // A controller that is gone counts as not allowed, so the clipboard commands then stop before
  // they reach the tools.
  return controller && controller->GetPermissions().IsAllowed(kind, true);
}

// The flag is the direction that Reorder takes: true belongs to BringToFront and false to
// SendToBack. An object that is already in front may still be sent back, so the two are asked
// separately.
bool DocumentViewBinding::CanReorder(bool front) const { return tools_->CanReorder(front); }

void DocumentViewBinding::BringToFront() { tools_->Reorder(true); }

void DocumentViewBinding::SendToBack() { tools_->Reorder(false); }

bool DocumentViewBinding::IsMultiSelectionEmpty() const { return tools_->IsMultiSelectionEmpty(); }

}  // namespace Documents
