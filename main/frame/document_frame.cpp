#include "main/frame/document_frame.h"

#include "main/document/document_controller.h"
#include "main/document/pdf_document.h"
#include "main/frame/main_frame.h"

DocumentFrame::DocumentFrame(MainFrame& frame, const std::shared_ptr<DocumentController>& controller)
    : frame_(frame), controller_(controller) {
  child_ = std::make_unique<CChildFrame>(frame_, *this);
}

DocumentFrame::~DocumentFrame() = default;

void DocumentFrame::Activate() { frame_.Window().Documents().Activate(&child_->Window()); }

void DocumentFrame::RefreshTitle() { child_->OnUpdateFrameTitle(true); }

std::wstring DocumentFrame::Title() const {
  const auto controller = controller_.lock();
  return controller && controller->GetDocument() ? controller->GetDocument()->GetTitle() : std::wstring();
}

bool DocumentFrame::IsLoaded() const {
  const auto controller = controller_.lock();
  return controller && controller->IsLoaded();
}

bool DocumentFrame::IsSecured() const {
  const auto controller = controller_.lock();
  return controller && controller->IsLoaded() && controller->GetDocument()->IsEncrypted();
}

bool DocumentFrame::QueryClose() {
  const auto controller = controller_.lock();
  return !controller || controller->SaveModified();
}
