// The target of a "Go to a Page" action picked in the view: the destination tool, a window that
// says how and lets the pick be given up, and the click that adds the action.

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/names/destination.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/dialogs/select_destination_dialog.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit_tools.h"
#include "main/view/document_view.h"

namespace Tools {

void EditTools::StartDestinationPick(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool)> ended) {
  if (!view_ || !actions) {
    if (ended) ended(false);
    return;
  }
  CancelDestinationPick();
  pickActions_ = std::move(actions);
  pickEnded_ = std::move(ended);
  if (!picker_) picker_ = std::make_unique<SelectDestinationDialog>([this] { CancelDestinationPick(); });
  picker_->Begin();
  view_->SetTool(View::DocumentView::kPickDestination);
  view_->GetWindow().SetFocus();
}

void EditTools::CancelDestinationPick() {
  if (!pickActions_) return;
  pickActions_.reset();
  std::function<void(bool)> ended = std::move(pickEnded_);
  pickEnded_ = nullptr;
  if (picker_) picker_->Finish();
  if (view_ && view_->GetTool() == View::DocumentView::kPickDestination) view_->SetTool(View::DocumentView::kEdit);
  if (ended) ended(false);
}

int EditTools::PickDestination(const Math::Point& point, int page) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  Math::Point pagePoint;
  Core::IDocumentPage* target = document ? document->GetPage(page) : nullptr;
  if (!pickActions_ || !target || !ToPage(page, point, pagePoint)) return 0;
  // The clicked position of the page, at the zoom the reader has.
  pickActions_->AddGoTo(Core::CPDF_Destination(target->GetLeaf().GetOwnReference(), pagePoint.x, pagePoint.y, 0));
  pickActions_.reset();
  std::function<void(bool)> ended = std::move(pickEnded_);
  pickEnded_ = nullptr;
  if (picker_) picker_->Finish();
  view_->SetTool(View::DocumentView::kEdit);
  if (ended) ended(true);
  return 0;
}

}  // namespace Tools
