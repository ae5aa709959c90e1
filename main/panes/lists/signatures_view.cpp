/*
 * Fills a one-column report from the document's form and turns a click on a row back into a page
 * and a widget. Relayout walks the field tree and builds the report's rows and fields_ side by
 * side, so a row number is also an index into fields_, and the click handler relies on that. The
 * document, the view and the texts are reached through the Services callbacks, asked again at each
 * use; Program supplies the ones bound to a document controller.
 */
#include "main/panes/lists/signatures_view.h"

#include <cstdint>
#include <utility>

#include "common/localization/localization_manager.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/page/page/page.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/panes/lists/pane_document_access.h"

namespace Panes {

namespace {

// Every signature field of the tree under `fields`, depth first in the form's order.
void CollectSignatures(const Core::AcroForm::FieldList& fields,
                       std::vector<std::shared_ptr<Core::SignatureFormField>>& found) {
  for (const auto& field : fields) {
    if (!field) continue;
    // The walk goes on through `field`, not the moved-from `signature`, so the kids of a signature
    // field are visited too and come after it.
    if (auto signature = std::dynamic_pointer_cast<Core::SignatureFormField>(field))
      found.push_back(std::move(signature));
    CollectSignatures(field->GetKids(), found);
  }
}

// The first widget alone decides; a field without one counts as not live.
bool HasLiveWidget(const Core::SignatureFormField& field) {
  const auto widget = field.GetFirstWidget();
  return widget && !widget->IsDeleted();
}

}  // namespace

// The report takes its texts from services_, since the parameter is already moved from; this needs
// services_ declared before report_.
SignaturesView::SignaturesView(Services services)
    : services_(std::move(services)), report_(std::make_unique<Controls::ReportControl>(services_.text)) {
  Platform::Ui::ReportColumn column;
  column.width = 200;
  column.sortable = false;
  report_->AddColumn(column);
  report_->editFilter = {};
  report_->SetEditingAllowed(false);
  report_->SetAutoSize(true);
  // A click that hits no column arrives with a negative column and is ignored.
  report_->onClick = [this](int row, int column) {
    if (column >= 0) OnItemClick(row);
  };
  if (services_.connectLanguageChanged) language_ = services_.connectLanguageChanged([this] { OnLanguageChanged(); });
  // Also does the first fill, so the services must be ready to answer while the view is being
  // constructed.
  OnLanguageChanged();
}

SignaturesView::~SignaturesView() {
  // The listener captures this, so it is cut off before the state it would rebuild is let go.
  language_.disconnect();
  fields_.clear();
}

std::shared_ptr<SignaturesView> SignaturesView::Program(const std::weak_ptr<Documents::DocumentController>& weak) {
  // Each callback below keeps its own copy of this access object and asks it at every call, so no
  // document or view pointer is stored in the pane.
  const PaneDocumentAccess access(weak);
  Services services;
  services.document = [access] { return access.Document(); };
  services.managers = [access] { return access.Managers(); };
  services.goToPage = [access](int page) {
    if (Documents::DocumentViewBinding* view = access.View()) view->GetView().GoToPage(page);
  };
  services.select = [access](const std::shared_ptr<Annots::GUISignatureWidgetAnnotation>& widget, int page) {
    if (Documents::DocumentViewBinding* view = access.View()) view->SelectWidget(widget, page);
  };
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  return std::make_shared<SignaturesView>(std::move(services));
}

std::wstring SignaturesView::Text(const std::wstring& key) const { return services_.text ? services_.text(key) : key; }

Core::Document* SignaturesView::GetDocument() const { return services_.document ? services_.document() : nullptr; }

void SignaturesView::OnLanguageChanged() {
  report_->SetEmptyText(Text(L"IDS_REPORT_CONTROL_NO_ITEM"));
  // The rows hold finished translated strings, so a new language needs them built again.
  Relayout();
}

void SignaturesView::Relayout() {
  // Both are emptied before the document is looked at: without a document or form the list ends up
  // empty, not stale.
  report_->RemoveAllRows();
  fields_.clear();
  Core::Document* document = GetDocument();
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  std::vector<std::shared_ptr<Core::SignatureFormField>> signatures;
  CollectSignatures(form->GetFields(), signatures);
  std::vector<std::vector<Platform::Ui::ReportItem>> rows;
  for (auto& field : signatures) {
    // A skipped field enters neither list, which keeps them aligned: of A, B and C with B's widget
    // deleted, row 1 is C and fields_[1] is C.
    if (!HasLiveWidget(*field)) continue;
    rows.push_back({Controls::ReportControl::TextItem(GetRowText(field), IconOf(*field))});
    // The move empties `field`, so it has to follow the text and icon lookups above.
    fields_.push_back(std::move(field));
  }
  report_->AddRows(rows);
}

int SignaturesView::IconOf(const Core::SignatureFormField& field) {
  const std::int32_t status = field.GetStatus();
  constexpr auto count = static_cast<std::int32_t>(std::size(kStatusIcons));
  // Status 2 gives 5969; -1 and 6 fall outside the table and give 0.
  return status >= 0 && status < count ? kStatusIcons[status] : 0;
}

std::wstring SignaturesView::GetRowText(const std::shared_ptr<Core::SignatureFormField>& field) const {
  // A null field reads as unsigned, and this test comes before the status is looked at.
  if (!field || field->IsUnsigned()) return Text(L"IDS_UNSIGNED_SIGNAUTRE");
  if (field->GetStatus() == Core::SignatureFormField::kInvalid) return Text(L"IDS_INVALID_SIGNATURE");
  std::wstring text;
  std::int32_t revision = 0;
  std::int32_t count = 0;
  // The prefix appears only when a revision is reported. No spaces are added around IDS_OF, so the
  // translated string has to bring its own.
  if (field->GetRevision(revision, count))
    text = Text(L"IDS_STATIC_DOCUMENT_REVISION") + L" " + std::to_wstring(revision) + Text(L"IDS_OF") +
           std::to_wstring(count) + L": ";
  text += Text(L"IDS_STATIC_SIGNED_BY");
  // Without a certificate the row ends after the "signed by" text.
  if (const auto identity = field->GetCertificate()) text += identity->GetName();
  return text;
}

std::vector<std::wstring> SignaturesView::ShownTexts() const {
  std::vector<std::wstring> texts;
  for (int row : report_->ShownRows()) texts.push_back(report_->GetItem(row, 0).text);
  return texts;
}

int SignaturesView::FindFieldPage(const std::shared_ptr<Core::SignatureFormField>& field) const {
  Core::Document* document = GetDocument();
  if (!document || !field) return -1;
  const int pages = document->GetPageCount();
  // Pages are matched by object number alone; a reference that matches no page falls through to
  // the search below.
  if (const auto named = field->GetPageReference())
    for (int i = 0; i < pages; ++i)
      if (const Core::IDocumentPage* page = document->GetPage(i);
          page && page->GetLeaf().GetOwnReference().GetNumber() == named->GetNumber())
        return i + 1;
  // Without /P the pages are searched; those read only for the search are let go again.
  for (int i = 0; i < pages; ++i) {
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(i));
    if (!page) continue;
    // Noted before the annotations are loaded, as that may load the page itself.
    const bool wasLoaded = page->IsLoaded();
    page->LoadAnnotations();
    const auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations());
    if (annotations) {
      const auto widgets = annotations->GetWidgets();
      for (const auto& annotation : widgets) {
        const auto widget = std::dynamic_pointer_cast<Core::WidgetAnnotation>(annotation);
        // Compares object identity, so the widget must point to the very field object held by the
        // form.
        if (widget && dynamic_cast<const Core::FormField*>(widget->GetField().get()) == field.get()) return i + 1;
      }
    }
    // A match has returned before this point, so the page that holds the widget stays loaded.
    if (!wasLoaded && !page->IsModified()) page->Unload();
  }
  return -1;
}

std::shared_ptr<Annots::GUISignatureWidgetAnnotation> SignaturesView::FindSignatureWidget(
    const std::shared_ptr<Core::SignatureFormField>& field) const {
  Annots::ViewAnnotationManagers* managers = services_.managers ? services_.managers() : nullptr;
  if (!managers || !managers->widget || !field) return nullptr;
  const auto objects = managers->widget->GetObjects();
  for (const auto& object : objects)
    if (auto widget = std::dynamic_pointer_cast<Annots::GUISignatureWidgetAnnotation>(object);
        widget && widget->GetFormField() == field)
      return widget;
  return nullptr;
}

void SignaturesView::OnItemClick(int row) {
  if (row < 0 || row >= static_cast<int>(fields_.size())) return;
  // A copy of the pointer keeps the field alive even if a callback below rebuilds the list and
  // clears fields_.
  const auto field = fields_[row];
  const int page = FindFieldPage(field);
  if (page < 0) return;
  if (services_.goToPage) services_.goToPage(page);
  // A field whose page was not shown before has no on-screen widget yet: only the page is shown.
  const auto widget = FindSignatureWidget(field);
  // goToPage counts from 1 and select from 0: page 3 is shown with 3 and its widget selected with
  // 2.
  if (widget && field->GetFirstWidget() && services_.select) services_.select(widget, page - 1);
}

}  // namespace Panes
