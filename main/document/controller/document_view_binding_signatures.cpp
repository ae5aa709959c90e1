// The view binding's signature fields: the selected one checked again, its signed revision viewed
// or written for a comparison, its deletion and its properties.

#include "main/document/controller/document_view_binding.h"

#include <exception>
#include <system_error>

#include "common/text_conversion.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/objects/base/pdf_core.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/file_open_port.h"
#include "main/controls/properties_pane_port.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/files/pdf_document.h"
#include "main/tools/edit/edit_tools.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

constexpr char kPdfExtension[] = "pdf";
// The save-failed message shows without an icon.
constexpr unsigned kNoIcon = 0;

}  // namespace

// Null covers three cases at once: no annotations, a current annotation of another kind (or none),
// and a signature field already deleted. The signature commands below can therefore rely on one
// null check. They ask again on each call instead of keeping the raw pointer, which a deletion
// would leave dangling.
Annots::GUISignatureWidgetAnnotation* DocumentViewBinding::SelectedSignatureField() const {
  if (!annotations_) return nullptr;
  auto* field = dynamic_cast<Annots::GUISignatureWidgetAnnotation*>(annotations_->widget->GetCurrent());
  return field && !field->IsDeleted() ? field : nullptr;
}

void DocumentViewBinding::ValidateSelectedSignature() {
  Annots::GUISignatureWidgetAnnotation* field = SelectedSignatureField();
  if (!field) return;
  field->Validate();
  // The check must come first: the redraw, the signatures view and an open properties pane are
  // refreshed to pick up its result.
  view_->InvalidateAnnotations(false);
  view_->Relayout();
  if (const auto controller = controller_.lock()) {
    controller->RefreshSignaturesView();
    if (const auto pane = controller->GetPropertiesView()) pane->Refresh();
  }
}

// On success the temporary file stays on disk and its path goes to the caller with two titles, one
// naming the revision and one the document. A failed write returns nothing, just as a missing or
// unsigned field does, but has shown a message by then.
std::optional<Command::ViewSignaturesPort::SignedVersion> DocumentViewBinding::WriteSignedVersion() {
  Annots::GUISignatureWidgetAnnotation* field = SelectedSignatureField();
  // An unsigned field has no signed revision to write.
  if (!field || field->IsUnsigned()) return std::nullopt;
  const auto controller = controller_.lock();
  const std::filesystem::path file = Core::PDFCore::MakeTempFileName(kPdfExtension);
  if (!field->SaveSignedVersion(Platform::FromPath(file))) {
    // A write that failed halfway may have left a partial file. The error-code form of remove does
    // not throw when there is nothing to delete, so the message below is still shown.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (controller)
      controller->Ui().ShowMessage(Dialogs::DialogText(L"IDS_SAVE_FAILED", L"Document Save Error."), kNoIcon);
    return std::nullopt;
  }
  const std::wstring title = GetDocumentTitle();
  return SignedVersion{file, Annots::FormatSignatureRevision(field->GetFormField(), title), title};
}

void DocumentViewBinding::ViewSignedVersion() {
  // Exceptions from writing or opening the revision end here as a message and do not reach the
  // command's caller.
  try {
    const std::optional<SignedVersion> version = WriteSignedVersion();
    Command::FileOpenPort* files = Command::GetFileOpenManager();
    // An empty version needs no message here, because WriteSignedVersion has already reported a
    // failed write.
    if (version && files) files->OpenAs(version->file, version->revisionTitle);
  } catch (const std::exception& error) {
    if (const auto controller = controller_.lock())
      controller->Ui().ShowMessage(Common::Utf8ToWide(error.what()), kNoIcon);
  }
}

void DocumentViewBinding::DeleteSelectedSignature() {
  Annots::GUISignatureWidgetAnnotation* field = SelectedSignatureField();
  if (!field) return;
  // The frame over it goes with it.
  if (tools_) tools_->DestroyTransformer();
  // The field pointer must not be used after this call. The signatures view and the properties
  // pane are updated afterwards, so that neither goes on showing the deleted field.
  annotations_->widget->DeleteWidget(field);
  if (const auto controller = controller_.lock()) {
    controller->RefreshSignaturesView();
    controller->ClearPropertiesView();
  }
  view_->Invalidate();
}

void DocumentViewBinding::ShowSignatureProperties() {
  Annots::GUISignatureWidgetAnnotation* field = SelectedSignatureField();
  const auto controller = controller_.lock();
  if (!field || !controller) return;
  // The pane gets a shared pointer made from the field itself, so it shares ownership instead of
  // holding the raw pointer.
  if (const auto pane = controller->GetPropertiesView())
    pane->ShowObject(std::dynamic_pointer_cast<Controls::Propertiable>(field->shared_from_this()));
}

void DocumentViewBinding::SetSignatureImagePath(const std::filesystem::path& pdf) {
  if (annotations_) annotations_->widget->SetStoredSignature(pdf);
}

std::shared_ptr<Core::FormField> DocumentViewBinding::GetSelectedSignatureFormField() const {
  Annots::GUISignatureWidgetAnnotation* field = SelectedSignatureField();
  return field ? field->GetFormField() : nullptr;
}

// Three answers: nothing when no form widget is framed, true for a locked signature field, and
// false for an unlocked one or a widget of another kind. It starts from the frame of the current
// transformer, not from the current annotation that SelectedSignatureField uses.
std::optional<bool> DocumentViewBinding::IsFramedFieldLocked() const {
  const auto* framed =
      tools_ ? dynamic_cast<const Annots::WidgetAnnotationsTransformer*>(tools_->GetTransformer()) : nullptr;
  const auto* widget =
      framed ? dynamic_cast<const Annots::GUIWidgetAnnotation*>(framed->GetAnnotation().get()) : nullptr;
  if (!widget) return std::nullopt;
  const auto* signature = dynamic_cast<const Annots::GUISignatureWidgetAnnotation*>(widget);
  return signature && signature->IsLocked();
}

}  // namespace Documents
