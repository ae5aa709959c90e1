#include "main/annots/kinds/gui_ink_annotation.h"

#include <algorithm>

#include "core/annots/shapes/ink_annotation.h"
#include "core/document/document/document.h"
#include "main/annots/kinds/ink_pen_port.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/controls/properties/property.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

constexpr float kMaxLineWidth = 10.0f;

}  // namespace

Core::InkAnnotation* GUIInkAnnotation::GetInk() const {
  return dynamic_cast<Core::InkAnnotation*>(GetCoreAnnotation().get());
}

std::shared_ptr<Controls::Properties> GUIInkAnnotation::GetProperties() {
  auto tree = BuildProperties();
  const auto page = tree->GetList(Controls::PropertyList::kProperties);
  if (!page) return tree;
  using Self = GUIInkAnnotation;
  if (const auto type = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_TYPE")))
    type->AddProperty(Controls::MakeReadOnlyProperty<std::wstring>(
        Text(L"IDS_FORM_PROPERTIES_TYPE"), ReadWeakly<Self>([](Self& self) { return self.GetTypeName(); })));
  if (const auto appearance = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_APPEARANCE")))
    appearance->AddProperty(Controls::MakeProperty<int>(
        Text(L"IDS_ANNOT_PROPERTIES_LINE_WIDTH"), ConnectWeakly<Self>(&Self::LineWidthChanged),
        ReadWeakly<Self>([](Self& self) { return self.GetLineWidth(); }),
        WriteWeakly<int, Self>([](Self& self, const int& value) { self.SetLineWidth(value); })));
  return tree;
}

void GUIInkAnnotation::SetColor(unsigned long color) {
  // The core redraws the strokes in the new colour.
  GUIMarkupAnnotation::SetColor(color);
  if (InkPenPort* pen = GetHost() ? GetHost()->GetInkPen() : nullptr) pen->SetColor(color & 0xFFFFFFu);
}

void GUIInkAnnotation::SetOpacity(int percent) {
  GUIMarkupAnnotation::SetOpacity(percent);
  if (InkPenPort* pen = GetHost() ? GetHost()->GetInkPen() : nullptr) pen->SetOpacity(percent);
}

int GUIInkAnnotation::GetLineWidth() const {
  const Core::InkAnnotation* ink = GetInk();
  return ink ? static_cast<int>(ink->GetLineWidth()) : 0;
}

void GUIInkAnnotation::SetLineWidth(int width) {
  Core::InkAnnotation* ink = GetInk();
  if (!ink) return;
  const float w = std::min(static_cast<float>(width), kMaxLineWidth);
  ink->SetLineWidth(w);
  if (InkPenPort* pen = GetHost() ? GetHost()->GetInkPen() : nullptr) pen->SetWidth(w);
  if (GetView()) {
    GetView()->SetSizeChanged(true);
    GetView()->Invalidate();
  }
  if (Core::Document* document = GetDocument()) document->OnModified();
  LineWidthChanged();
}

}  // namespace Annots
