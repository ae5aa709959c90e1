// The view binding's zoom role: the zoom factor and fitting, full screen and rotation (the layout
// is DocumentViewLink's, in the binding's header).

#include "main/document/controller/document_view_binding.h"

namespace Documents {

float DocumentViewBinding::GetZoom() const { return view_->GetZoom(); }

float DocumentViewBinding::GetMinZoom() const { return view_->GetMinZoom(); }

float DocumentViewBinding::GetMaxZoom() const { return view_->GetMaxZoom(); }

void DocumentViewBinding::SetZoomFactor(float zoom) {
  view_->SetFitting(0, false);
  view_->SetZoom(zoom);
}

void DocumentViewBinding::ZoomIn() { view_->ZoomIn(); }

void DocumentViewBinding::ZoomOut() { view_->ZoomOut(); }

int DocumentViewBinding::GetFitting() const { return view_->GetFitting(); }

void DocumentViewBinding::SetFitting(int fitting) { view_->SetFitting(fitting, true); }

bool DocumentViewBinding::IsFullScreen() const { return view_->IsFullscreen(); }

void DocumentViewBinding::SetFullScreen(bool on) {
  if (on != view_->IsFullscreen()) view_->ToggleFullScreen();
}

void DocumentViewBinding::RotateLeft() { view_->RotateLeft(); }

void DocumentViewBinding::RotateRight() { view_->RotateRight(); }

}  // namespace Documents
