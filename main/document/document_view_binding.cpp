#include "main/document/document_view_binding.h"

#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_reset_form.h"
#include "core/forms/fields/acro_form.h"
#include "main/document/document_controller.h"
#include "main/document/pdf_document.h"
#include "main/view/core_document_pages.h"
#include "main/view/core_view_rulers.h"

// What the view asks its controller for: the document's pages once it is loaded.
class DocumentViewBinding::Source : public View::ViewDocumentController {
 public:
  explicit Source(std::shared_ptr<View::CoreDocumentPages> pages) : pages_(std::move(pages)) {}
  View::ViewDocument* GetViewDocument() override { return pages_ && pages_->IsLoaded() ? pages_.get() : nullptr; }

 private:
  std::shared_ptr<View::CoreDocumentPages> pages_;
};

DocumentViewBinding::DocumentViewBinding(const std::shared_ptr<DocumentController>& controller,
                                         std::shared_ptr<View::ViewHost> host)
    : controller_(controller) {
  if (PDFDocument* document = controller->GetDocument()) {
    std::weak_ptr<DocumentController> weak = controller;
    pages_ = std::make_shared<View::CoreDocumentPages>(*document, [weak] {
      const auto owner = weak.lock();
      return owner && owner->IsBusy();
    });
  }
  source_ = std::make_shared<Source>(pages_);
  View::DocumentViewParts parts;
  parts.pages = pages_;
  parts.rulers = std::make_shared<View::CoreViewRulers>(host);
  parts.host = std::move(host);
  view_ = std::make_unique<View::DocumentView>(source_, std::move(parts));
  view_->OnCreate(nullptr);
  view_->OnInitialUpdate();
  controller->AddView(this);
}

DocumentViewBinding::~DocumentViewBinding() {
  if (const auto controller = controller_.lock()) controller->RemoveView(this);
  // The view draws from the pages: it goes first, then the pages stop the renderer.
  view_.reset();
  source_.reset();
  pages_.reset();
}

void DocumentViewBinding::Relayout() {
  view_->Relayout();
  view_->Invalidate();
}

void DocumentViewBinding::RunActions(const std::vector<std::shared_ptr<Core::PDFAction>>& actions) {
  for (const auto& action : actions) {
    if (const auto* goTo = dynamic_cast<const Core::PDFActionGoTo*>(action.get())) {
      view_->GoToDestination(goTo->GetDestination());
    } else if (const auto* reset = dynamic_cast<const Core::PDFActionResetForm*>(action.get())) {
      RunResetForm(*reset);
    }
  }
}

void DocumentViewBinding::RunResetForm(const Core::PDFActionResetForm& action) {
  Core::Document* document = GetCoreDocument();
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  // Not an undoable step: a reset is a form action, as filling a field is.
  form->ResetFields(action.GetFields(), (action.GetFlags() & Core::PDFActionFormFields::kExclude) == 0);
  document->OnModified();
  view_->InvalidateAnnotations(false);
}

std::shared_ptr<View::ViewDocumentController> DocumentViewBinding::GetViewSource() const { return source_; }

Core::Document* DocumentViewBinding::GetCoreDocument() const {
  const auto controller = controller_.lock();
  return controller ? controller->GetDocument() : nullptr;
}

DocumentPort* DocumentViewBinding::GetDocument() { return controller_.lock().get(); }

DocumentControllerPort* DocumentViewBinding::GetDocumentController() { return controller_.lock().get(); }

bool DocumentViewBinding::IsAtFirstPage() const { return view_->GetPageManager().IsAtFirstPage(); }

bool DocumentViewBinding::IsAtLastPage() const { return view_->GetPageManager().IsAtLastPage(); }

int DocumentViewBinding::GetCentralPage() const { return view_->FindCurrentPage(); }

std::vector<int> DocumentViewBinding::GetShownPages() const {
  // Only the flipper shows its pages as one spread; the other layouts name the central page.
  std::vector<int> pages;
  if (view_->GetLayout() != View::PageManager::kFlipper) return pages;
  for (const int index : view_->GetPageManager().GetVisiblePageIndices()) pages.push_back(index + 1);
  return pages;
}

void DocumentViewBinding::GoToPage(int page) {
  if (page < 1 || page > view_->GetPageCount()) return;
  view_->GoToPage(page);
}

void DocumentViewBinding::SetZoomFactor(float zoom) {
  view_->SetFitting(0, false);
  view_->SetZoom(zoom);
}

void DocumentViewBinding::SetFullScreen(bool on) {
  if (on != view_->IsFullscreen()) view_->ToggleFullScreen();
}
