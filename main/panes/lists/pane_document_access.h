#pragma once
// How a document's panes reach it through the controller's weak reference: the loaded document
// (none while a save writes it) and the document's first view with its on-screen annotations.
// Once the controller is gone each answers null. GUI thread only.

#include <memory>

#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"

namespace Core {
class Document;
}

namespace Panes {

class PaneDocumentAccess {
 public:
  explicit PaneDocumentAccess(std::weak_ptr<Documents::DocumentController> controller)
      : controller_(std::move(controller)) {}

  Core::Document* Document() const {
    const auto controller = controller_.lock();
    return controller && controller->IsLoaded() && !controller->IsBusy() ? controller->GetDocument() : nullptr;
  }
  Documents::DocumentViewBinding* View() const {
    const auto controller = controller_.lock();
    return controller ? dynamic_cast<Documents::DocumentViewBinding*>(controller->GetFirstView()) : nullptr;
  }
  Annots::ViewAnnotationManagers* Managers() const {
    Documents::DocumentViewBinding* view = View();
    return view ? &view->GetAnnotationManagers() : nullptr;
  }

 private:
  std::weak_ptr<Documents::DocumentController> controller_;
};

}  // namespace Panes
