/*
 * Carries an edit from a row of the properties pane to the core shape and back. A setter prepares
 * a new style or colour, a Replace method stores it through the subclass hooks and rolls back on
 * failure, then AfterEdit refreshes the view and marks the document, and a signal tells the rows
 * to read again. An error leaves the setter before AfterEdit and the signals, so a failed edit
 * announces nothing.
 */
#include "main/annots/kinds/gui_shape_annotation.h"

#include <algorithm>

#include "common/math/tetragon.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/border_style.h"
#include "core/content/color/color.h"
#include "core/document/document/document.h"
#include "core/objects/base/caught_exception.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/controls/properties/property.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

constexpr int kMaxBorderWidth = 10;

}  // namespace

// Swaps the red and blue bytes: 0x4D82B8 from the core becomes 0x00B8824D. Bits above the low 24
// are dropped.
unsigned long ToWindowsColor(const std::shared_ptr<Core::Color>& color, unsigned long none) {
  if (!color) return none;
  const std::uint32_t rgb = color->GetRGB(0);
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

std::shared_ptr<Core::Color> FromWindowsColor(unsigned long color) {
  const auto channel = [color](int shift) { return static_cast<float>(((color >> shift) & 0xFFu) / 255.0); };
  return Core::Color::CreateRGB(channel(0), channel(8), channel(16));
}

void GUIShapeAnnotation::AfterEdit() {
  if (GetView()) GetView()->Invalidate();
  if (Core::Document* document = GetDocument()) document->OnModified();
}

std::shared_ptr<Core::BorderStyle> GUIShapeAnnotation::GetBorderStyle() const { return CoreBorderStyle(); }

// The fraction is cut off, not rounded: a stored width of 1.5 shows as 1.
int GUIShapeAnnotation::GetBorderWidth() const {
  const auto style = CoreBorderStyle();
  return style ? static_cast<int>(style->GetWidth()) : 1;
}

// The old style is read before the new one is stored, since the hook overwrites it. Callers must
// pass a separate object and not the current style changed in place, or there would be nothing
// different to go back to.
void GUIShapeAnnotation::ReplaceBorderStyle(std::shared_ptr<Core::BorderStyle> style) {
  const auto old = CoreBorderStyle();
  StoreBorderStyle(std::move(style));
  try {
    Rebuild();
  } catch (...) {
    StoreBorderStyle(old);
    // A second failure is logged and ends here, so that the rethrow below passes on the first
    // error, the one that explains why the edit failed.
    try {
      Rebuild();
    } catch (...) {
      Core::LogCaught("main/annots", "a shape was not rebuilt with its old border style");
    }
    throw;
  }
}

void GUIShapeAnnotation::SetBorderStyle(const std::shared_ptr<Core::BorderStyle>& style) {
  if (!GetCoreAnnotation()) return;
  // Without a current style the given object itself is stored, width included. A null style goes
  // on as null in either case.
  std::shared_ptr<Core::BorderStyle> next = style;
  // A shape that has a style keeps its width and takes the dashes and style code.
  if (const auto current = CoreBorderStyle(); current && style) {
    // Works on a copy so that the current style stays intact for the rollback. With a current
    // width of 3 and a dashed style of width 1, the result is dashed with width 3.
    next = std::make_shared<Core::BorderStyle>(*current);
    next->SetStyle(style->GetStyle());
    next->SetDashArray(style->GetDashArray());
  }
  ReplaceBorderStyle(std::move(next));
  AfterEdit();
  Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  BorderStyleChanged();
}

void GUIShapeAnnotation::SetBorderWidth(int width) {
  if (!GetCoreAnnotation()) return;
  const int n = std::min(width, kMaxBorderWidth);
  const auto current = CoreBorderStyle();
  // Copying keeps the dashes and style code, as only the width changes here.
  auto next = current ? std::make_shared<Core::BorderStyle>(*current) : std::make_shared<Core::BorderStyle>();
  next->SetWidth(static_cast<float>(n));
  ReplaceBorderStyle(std::move(next));
  AfterEdit();
  BorderWidthChanged();
}

void GUIShapeAnnotation::AddBorderRows(Controls::PropertyGroup& group) {
  using Self = GUIShapeAnnotation;
  using Style = std::shared_ptr<Core::BorderStyle>;
  group.AddProperty(Controls::MakeProperty<Style>(
      Text(L"IDS_PROPERTIES_PANE_BORDER_STYLE"), ConnectWeakly<Self>(&Self::BorderStyleChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetBorderStyle(); }),
      WriteWeakly<Style, Self>([](Self& self, const Style& value) { self.SetBorderStyle(value); })));
  group.AddProperty(Controls::MakeProperty<int>(
      Text(L"IDS_FORM_PROPERTIES_BORDER_WIDTH"), ConnectWeakly<Self>(&Self::BorderWidthChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetBorderWidth(); }),
      WriteWeakly<int, Self>([](Self& self, const int& value) { self.SetBorderWidth(value); })));
}

// The tree comes back through the parameter and the page as the result, so a caller can still
// return the tree when there is no page. A missing type group only leaves out the Type row.
std::shared_ptr<Controls::PropertyList> GUIShapeAnnotation::BuildShapeProperties(
    std::shared_ptr<Controls::Properties>& tree) {
  tree = BuildProperties();
  const auto page = tree->GetList(Controls::PropertyList::kProperties);
  if (!page) return nullptr;
  using Self = GUIShapeAnnotation;
  if (const auto type = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_TYPE")))
    type->AddProperty(Controls::MakeReadOnlyProperty<std::wstring>(
        Text(L"IDS_FORM_PROPERTIES_TYPE"), ReadWeakly<Self>([](Self& self) { return self.GetTypeName(); })));
  return page;
}

// The subclass passes the fill state in because CoreInteriorColor is pure virtual and cannot be
// called while this base is being constructed.
GUIFilledShapeAnnotation::GUIFilledShapeAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                                   std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                                   std::shared_ptr<GUIAnnotationHost> host, bool filled)
    : GUIShapeAnnotation(std::move(annotation), page, std::move(info), view, std::move(host)), fillInterior_(filled) {}

// The point must be in the space the placement matrix maps to. The whole frame counts, filled or
// not: in a circle's frame from 0 to 100 on both axes, (2, 2) is a hit although it lies outside
// the curve.
bool GUIFilledShapeAnnotation::HitTest(const Math::Point& point) const {
  if (!GetCoreAnnotation()) return false;
  Math::Tetragon square(1.0f, 1.0f);
  GetPlacementMatrix().TransformTetragon(square);
  return square.Contains(point);
}

// The store is inside the try, unlike the border path, because this hook also rebuilds the
// appearance. Storing the old colour again therefore restores both.
void GUIFilledShapeAnnotation::ReplaceInteriorColor(std::shared_ptr<Core::Color> color) {
  const auto old = CoreInteriorColor();
  try {
    StoreInteriorColor(std::move(color));
  } catch (...) {
    try {
      StoreInteriorColor(old);
    } catch (...) {
      Core::LogCaught("main/annots", "a shape's old interior colour was not put back");
    }
    throw;
  }
}

void GUIFilledShapeAnnotation::SetFillInterior(bool fill) {
  if (!GetCoreAnnotation()) return;
  ReplaceInteriorColor(fill ? Core::Annotation::MakeDefaultShapeColor() : nullptr);
  // Set only after the store succeeded, so a thrown error leaves the flag as it was.
  fillInterior_ = fill;
  AfterEdit();
  FillInteriorChanged();
  // The colour row depends on both the colour and the fill flag, so it has to be told as well.
  InteriorColorChanged();
}

unsigned long GUIFilledShapeAnnotation::GetInteriorColor() const {
  return ToWindowsColor(CoreInteriorColor(), NoInteriorColor());
}

void GUIFilledShapeAnnotation::SetInteriorColor(unsigned long color) {
  if (!GetCoreAnnotation()) return;
  ReplaceInteriorColor(FromWindowsColor(color));
  AfterEdit();
  InteriorColorChanged();
}

void GUIFilledShapeAnnotation::AddFillRow(Controls::PropertyGroup& group) {
  using Self = GUIFilledShapeAnnotation;
  group.AddProperty(Controls::MakeProperty<bool>(
      Text(L"IDS_PROPERTIES_PANE_FILL_INTERIROR"), ConnectWeakly<Self>(&Self::FillInteriorChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetFillInterior(); }),
      WriteWeakly<bool, Self>([](Self& self, const bool& value) { self.SetFillInterior(value); })));
}

void GUIFilledShapeAnnotation::AddInteriorColorRow(Controls::PropertyGroup& group) {
  using Self = GUIFilledShapeAnnotation;
  group.AddProperty(Controls::MakeConditionalProperty<unsigned long>(
      Text(L"IDS_PROPERTIES_PANE_INTERIROR_COLOR"), ConnectWeakly<Self>(&Self::InteriorColorChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetInteriorColor(); }),
      WriteWeakly<unsigned long, Self>([](Self& self, const unsigned long& value) { self.SetInteriorColor(value); }),
      TestWeakly<Self>(&Self::IsUnfilled, true)));
}

}  // namespace Annots
