// The target of a "Go to a Page" action picked in a view: the destination tool, the program's one
// picker window that says how and lets the pick be given up, and the click that adds the action:
// a GoTo in the document the action belongs to, a GoToR when the click is in another document; a
// document that was never saved is saved first.

#include "common/product_name.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/names/destination.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/dialogs/files/select_destination_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

void EditTools::StartDestinationPick(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool)> ended) {
  if (!view_ || !actions) {
    if (ended) ended(false);
    return;
  }
  Dialogs::SelectDestinationDialog::PickView pick;
  pick.id = this;
  pick.document = annotations_ ? annotations_->GetDocument() : nullptr;
  pick.beginTool = [this] {
    view_->SetTool(View::DocumentView::kPickDestination);
    view_->GetWindow().SetFocus();
  };
  pick.resetTool = [this] {
    if (view_->GetTool() == View::DocumentView::kPickDestination) view_->SetTool(View::DocumentView::kEdit);
  };
  Dialogs::SelectDestinationDialog& picker = Dialogs::SelectDestinationDialog::Instance();
  picker.Show(std::move(actions), std::move(pick), std::move(ended));
  picker.BeginPicking();
}

bool EditTools::IsPickingDestination() const {
  return Dialogs::SelectDestinationDialog::IsPickingActive() &&
         Dialogs::SelectDestinationDialog::Instance().GetViewId() == this;
}

void EditTools::CancelDestinationPick() {
  if (IsPickingDestination()) Dialogs::SelectDestinationDialog::Instance().OnCancel();
}

void EditTools::ResumeDestinationPick() {
  if (view_ && Dialogs::SelectDestinationDialog::IsPickingActive() &&
      view_->GetTool() != View::DocumentView::kPickDestination)
    view_->SetTool(View::DocumentView::kPickDestination);
}

int EditTools::PickDestination(const Math::Point& point, int page) {
  if (!Dialogs::SelectDestinationDialog::IsPickingActive()) return 0;
  Dialogs::SelectDestinationDialog& picker = Dialogs::SelectDestinationDialog::Instance();
  if (picker.IsBusy()) return 8;
  std::shared_ptr<Core::PDFActionTree> actions = picker.GetActionTree();
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  Math::Point pagePoint;
  if (picker.IsCancelled() || !actions || !document || !document->GetPage(page) || !ToPage(page, point, pagePoint))
    return 0;
  // A target is named by the file it lies in: a document without a file of its own is saved
  // first. Declined or failed, nothing is added and the pick goes on.
  if (saving_.hasOwnFile && !saving_.hasOwnFile()) {
    struct BusyPicker {
      Dialogs::SelectDestinationDialog& picker;
      explicit BusyPicker(Dialogs::SelectDestinationDialog& p) : picker(p) { picker.SetBusy(true); }
      ~BusyPicker() { picker.SetBusy(false); }
    } busy(picker);
    Message::Buttons buttons;
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
    const std::wstring question = Dialogs::DialogText(L"IDS_CHECK_EXIST_DOCUMENT_QUESTION",
                                                      L"This document needs to be saved. Do you want to save it?");
    if (Message::ShowButtons(Common::kProductNameW, question, buttons, Message::Icon::Question, &picker) !=
        Message::Id::Yes)
      return 8;
    if (!saving_.save || !saving_.save()) return 8;
    // The save ran its own dialogs: the pick may have been given up meanwhile, and the page is
    // looked up again.
    if (!Dialogs::SelectDestinationDialog::IsPickingActive() || picker.IsCancelled() ||
        picker.GetActionTree() != actions || !view_)
      return 0;
    document = annotations_ ? annotations_->GetDocument() : nullptr;
    if (!document || !document->GetPage(page) || !ToPage(page, point, pagePoint)) return 0;
  }
  Core::IDocumentPage* target = document->GetPage(page);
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
    // Another file is reached by its page number.
    const std::filesystem::path file = document->GetFilePath();
    if (file.empty()) return 8;
    actions->AddGoToR(Core::CPDF_Destination(page, pagePoint.x, pagePoint.y, zoom), file.string());
  }
  picker.Finish(true);
  view_->SetTool(View::DocumentView::kEdit);
  return 0;
}

}  // namespace Tools
