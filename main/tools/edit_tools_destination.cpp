// The target of a "Go to a Page" action picked in a view: the destination tool, the program's one
// picker window that says how and lets the pick be given up, and the click that adds the action:
// a GoTo in the document the action belongs to, a GoToR when the click is in another document.

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/names/destination.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/dialogs/select_destination_dialog.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit_tools.h"
#include "main/view/document_view.h"
#include "main/view/page_manager.h"

namespace Tools {

void EditTools::StartDestinationPick(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool)> ended) {
  if (!view_ || !actions) {
    if (ended) ended(false);
    return;
  }
  SelectDestinationDialog::PickView pick;
  pick.id = this;
  pick.document = annotations_ ? annotations_->GetDocument() : nullptr;
  pick.beginTool = [this] {
    view_->SetTool(View::DocumentView::kPickDestination);
    view_->GetWindow().SetFocus();
  };
  pick.resetTool = [this] {
    if (view_->GetTool() == View::DocumentView::kPickDestination) view_->SetTool(View::DocumentView::kEdit);
  };
  SelectDestinationDialog& picker = SelectDestinationDialog::Instance();
  picker.Show(std::move(actions), std::move(pick), std::move(ended));
  picker.BeginPicking();
}

bool EditTools::IsPickingDestination() const {
  return SelectDestinationDialog::IsPickingActive() && SelectDestinationDialog::Instance().GetViewId() == this;
}

void EditTools::CancelDestinationPick() {
  if (IsPickingDestination()) SelectDestinationDialog::Instance().OnCancel();
}

void EditTools::ResumeDestinationPick() {
  if (view_ && SelectDestinationDialog::IsPickingActive() && view_->GetTool() != View::DocumentView::kPickDestination)
    view_->SetTool(View::DocumentView::kPickDestination);
}

int EditTools::PickDestination(const Math::Point& point, int page) {
  if (!SelectDestinationDialog::IsPickingActive()) return 0;
  SelectDestinationDialog& picker = SelectDestinationDialog::Instance();
  const std::shared_ptr<Core::PDFActionTree> actions = picker.GetActionTree();
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  Math::Point pagePoint;
  Core::IDocumentPage* target = document ? document->GetPage(page) : nullptr;
  if (picker.IsCancelled() || !actions || !target || !ToPage(page, point, pagePoint)) return 0;
  const float zoom = view_->GetZoom() / 100.0f;
  if (picker.GetDocument() == document) {
    const Core::PDFObjectReference& leaf = target->GetLeaf().GetOwnReference();
    // The target as the reader sees it: the page's width or the whole page, else the clicked point.
    if (view_->GetFitting() == View::PageManager::kFitWidth)
      actions->AddGoTo(Core::CPDF_Destination(leaf, Core::CPDF_Destination::kFitH));
    else if (view_->GetFitting() == View::PageManager::kFitPage)
      actions->AddGoTo(Core::CPDF_Destination(leaf, Core::CPDF_Destination::kFitV));
    else
      actions->AddGoTo(Core::CPDF_Destination(leaf, pagePoint.x, pagePoint.y, zoom));
  } else {
    // Another file is reached by its page number; a document never saved has no file to name.
    const std::filesystem::path file = document->GetFilePath();
    if (file.empty()) return 8;
    actions->AddGoToR(Core::CPDF_Destination(page, pagePoint.x, pagePoint.y, zoom), file.string());
  }
  picker.Finish(true);
  view_->SetTool(View::DocumentView::kEdit);
  return 0;
}

}  // namespace Tools
