#include "main/annots/kinds/gui_stamp_annotation.h"

#include <algorithm>
#include <stdexcept>

#include "common/text_conversion.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/text/caret.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/controls/properties/property.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

constexpr int kMaxFontSize = 1638;

}  // namespace

GUIStampAnnotation::GUIStampAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                       std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                       std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotation(std::move(annotation), page, std::move(info), view, std::move(host)) {}

Core::StampAnnotation* GUIStampAnnotation::GetStamp() const {
  return dynamic_cast<Core::StampAnnotation*>(GetCoreAnnotation().get());
}

std::map<int, std::shared_ptr<Controls::StampInfoCustom>> GUIStampAnnotation::CustomStamps() const {
  const auto source = GetHost() ? GetHost()->GetCustomStamps() : nullptr;
  return source ? source->GetCustomStampMap() : std::map<int, std::shared_ptr<Controls::StampInfoCustom>>();
}

Core::FontLookup* GUIStampAnnotation::GetFontLookup() const {
  Core::Document* document = GetDocument();
  if (!document || !document->IsLoaded()) return nullptr;
  auto* caret = dynamic_cast<Core::CCaret*>(&document->GetCaret());
  return caret ? &caret->GetFontLookup() : nullptr;
}

void GUIStampAnnotation::AfterEdit() {
  if (GetView()) GetView()->Invalidate();
  if (Core::Document* document = GetDocument()) document->OnModified();
}

bool GUIStampAnnotation::IsDynamic() const {
  const Core::StampAnnotation* stamp = GetStamp();
  return stamp && stamp->GetStampKind() == Core::StampAnnotation::kDynamic;
}

std::wstring GUIStampAnnotation::GetCaption() const {
  const Core::StampAnnotation* stamp = GetStamp();
  return stamp ? stamp->GetText() : std::wstring();
}

std::wstring GUIStampAnnotation::GetStampName() const {
  const Core::StampAnnotation* stamp = GetStamp();
  if (!stamp) return {};
  if (stamp->GetStampKind() == Core::StampAnnotation::kDynamic && !stamp->GetText().empty()) return stamp->GetText();
  return stamp->GetSubject();
}

std::shared_ptr<Core::XObjectForm> GUIStampAnnotation::GetAppearanceXObject() const {
  const auto appearance = GetCoreAnnotation() ? GetCoreAnnotation()->GetAppearance() : nullptr;
  return appearance ? std::dynamic_pointer_cast<Core::XObjectForm>(appearance->GetXObject()) : nullptr;
}

bool GUIStampAnnotation::ApplyCustomStamp(Controls::StampInfoCustom& custom) {
  Core::StampAnnotation* stamp = GetStamp();
  Core::Document* document = GetDocument();
  if (!stamp || !document) return false;
  const std::lock_guard guard(custom.lock);
  const auto source = custom.GetDocument();
  if (!source) return false;
  const auto form = document->CreateFormXObjectFromPage(*source, 0);
  if (!form) return false;
  stamp->SetCustomAppearance(form, false);
  return true;
}

Controls::EnumList GUIStampAnnotation::GetGroup() const {
  const Core::StampAnnotation* stamp = GetStamp();
  Controls::EnumList list;
  list.value = stamp ? stamp->GetStampKind() : -1;
  list.items = {{Core::StampAnnotation::kStandard, Text(L"IDS_STAMP_GROUP_BUSINESS")},
                {Core::StampAnnotation::kCustom, Text(L"IDS_STAMP_GROUP_CUSTOM_STAMPS")},
                {Core::StampAnnotation::kDynamic, Text(L"IDS_STAMP_GROUP_DYNAMIC_STAMPS")}};
  return list;
}

void GUIStampAnnotation::SetGroup(const Controls::EnumList& group) {
  Core::StampAnnotation* stamp = GetStamp();
  if (!stamp) return;
  const std::int32_t old = stamp->GetStampKind();
  stamp->SetStampKind(group.value);
  try {
    switch (group.value) {
      case Core::StampAnnotation::kStandard: stamp->SetStandardStamp(0); break;
      case Core::StampAnnotation::kCustom: {
        // The stored stamp with the smallest id; without any the stamp keeps its appearance.
        const auto stamps = CustomStamps();
        if (!stamps.empty() && stamps.begin()->second) ApplyCustomStamp(*stamps.begin()->second);
        break;
      }
      case Core::StampAnnotation::kDynamic: stamp->MakeDynamic(); break;
      default: break;
    }
  } catch (...) {
    stamp->SetStampKind(old);
    throw;
  }
  // Every row depends on the kind.
  SubtypeChanged();
  CaptionChanged();
  FontChanged();
  FontSizeChanged();
  FontModifierChanged();
  OpacityChanged();
  AuthorChanged();
  SubjectChanged();
  ShowAuthorAndDateChanged();
  AfterEdit();
  GroupChanged();
}

Controls::EnumList GUIStampAnnotation::GetSubtype() const {
  const Core::StampAnnotation* stamp = GetStamp();
  Controls::EnumList list;
  if (!stamp) return list;
  if (stamp->GetStampKind() == Core::StampAnnotation::kStandard) {
    for (int index = 0; index < Controls::kStandardStampCount; ++index)
      list.items[index] = Controls::StandardStampName(index);
    list.value = stamp->GetStandardIndex();
  } else if (stamp->GetStampKind() == Core::StampAnnotation::kCustom) {
    const auto stamps = CustomStamps();
    for (const auto& [id, custom] : stamps) list.items[id] = custom ? custom->name : std::wstring();
    if (!stamps.empty()) list.value = selectedCustomStampId_ != -1 ? selectedCustomStampId_ : stamps.begin()->first;
  }
  return list;
}

void GUIStampAnnotation::SetSubtype(const Controls::EnumList& subtype) {
  Core::StampAnnotation* stamp = GetStamp();
  if (!stamp || stamp->GetStampKind() == Core::StampAnnotation::kDynamic) return;
  if (stamp->GetStampKind() == Core::StampAnnotation::kStandard) {
    if (subtype.value < 0 || subtype.value >= Controls::kStandardStampCount) return;
    stamp->SetStandardStamp(subtype.value);
  } else if (stamp->GetStampKind() == Core::StampAnnotation::kCustom) {
    const auto stamps = CustomStamps();
    const auto found = stamps.find(subtype.value);
    if (found != stamps.end() && found->second && ApplyCustomStamp(*found->second))
      selectedCustomStampId_ = subtype.value;
  }
  AfterEdit();
  SubtypeChanged();
}

void GUIStampAnnotation::SetCaption(const std::wstring& caption) {
  Core::StampAnnotation* stamp = GetStamp();
  if (!stamp) return;
  stamp->SetText(caption);
  AfterEdit();
  CaptionChanged();
}

bool GUIStampAnnotation::GetShowAuthorAndDate() const {
  const Core::StampAnnotation* stamp = GetStamp();
  return stamp && stamp->GetShowAuthorAndDate();
}

void GUIStampAnnotation::SetShowAuthorAndDate(bool show) {
  Core::StampAnnotation* stamp = GetStamp();
  if (!stamp) return;
  const bool old = stamp->GetShowAuthorAndDate();
  stamp->SetShowAuthorAndDate(show);
  try {
    stamp->RegenerateDynamicAppearance();
  } catch (...) {
    stamp->SetShowAuthorAndDate(old);
    throw;
  }
  AfterEdit();
}

Controls::FontList GUIStampAnnotation::GetFontList() const {
  Controls::FontList list;
  Core::StampAnnotation* stamp = GetStamp();
  Core::FontLookup* lookup = GetFontLookup();
  if (lookup)
    for (const auto& [key, styles] : lookup->GetFontFamilies(true))
      list.fonts.emplace_back(Common::Utf8ToWide(key.name), key.kind);
  if (const auto font = stamp ? stamp->GetStampFont() : nullptr) {
    const Core::FontFamily family = font->GetFamily();
    list.name = Common::Utf8ToWide(family.name);
    list.id = family.programKind;
  }
  return list;
}

void GUIStampAnnotation::SetFontList(const Controls::FontList& fonts) {
  Core::StampAnnotation* stamp = GetStamp();
  Core::FontLookup* lookup = GetFontLookup();
  if (!stamp || !lookup) return;
  // The name stays whole: a family named outside any narrow encoding is still found.
  const Core::FontFamilyKey key{Common::WideToUtf8(fonts.name), fonts.id};
  const auto font = stamp->GetStampFont();
  const int style = font ? font->GetStyle() : 0;
  Core::FontFamilyStyles styles;
  if (!lookup->FindFontFamily(key, styles)) return;
  if (style < 0 || style > 3) throw std::logic_error("Wrong FontFamily style");
  int chosen = style;
  if (!styles.styles[static_cast<std::size_t>(style)]) {
    chosen = -1;
    for (int face = 0; face < 4 && chosen < 0; ++face)
      if (styles.styles[static_cast<std::size_t>(face)]) chosen = face;
    if (chosen < 0) throw std::logic_error("Bad FontFamily");
  }
  SetFont(key, chosen);
}

void GUIStampAnnotation::SetFont(const Core::FontFamilyKey& family, int style) {
  Core::StampAnnotation* stamp = GetStamp();
  Core::FontLookup* lookup = GetFontLookup();
  if (!stamp || !lookup) return;
  const auto font = lookup->GetFont(family, style);
  if (!font) return;
  stamp->SetFont(font);
  AfterEdit();
  FontChanged();
  FontModifierChanged();
}

Controls::NumberWithAuto GUIStampAnnotation::GetFontSize() const {
  const Core::StampAnnotation* stamp = GetStamp();
  return Controls::NumberWithAuto{stamp ? static_cast<int>(stamp->GetFontSize()) : 0};
}

void GUIStampAnnotation::SetFontSize(const Controls::NumberWithAuto& size) {
  Core::StampAnnotation* stamp = GetStamp();
  if (!stamp) return;
  stamp->SetFontSize(static_cast<float>(std::min(size.value, kMaxFontSize)));
  AfterEdit();
  FontSizeChanged();
}

Controls::EnumList GUIStampAnnotation::GetFontModifier() const {
  Controls::EnumList list;
  Core::StampAnnotation* stamp = GetStamp();
  const auto font = stamp ? stamp->GetStampFont() : nullptr;
  if (!font) return list;
  list.value = font->GetStyle();
  Core::FontLookup* lookup = GetFontLookup();
  const Core::FontFamily family = font->GetFamily();
  Core::FontFamilyStyles styles;
  if (!lookup || !lookup->FindFontFamily({family.name, family.programKind}, styles)) return list;
  const wchar_t* keys[] = {L"IDS_FORM_PROPERTIES_REGULAR", L"IDS_BOLD", L"IDS_ITALIC",
                           L"IDS_FORM_PROPERTIES_BOLD_ITALIC"};
  for (int face = 0; face < 4; ++face)
    if (styles.styles[static_cast<std::size_t>(face)]) list.items[face] = Text(keys[face]);
  return list;
}

void GUIStampAnnotation::SetFontModifier(const Controls::EnumList& style) {
  Core::StampAnnotation* stamp = GetStamp();
  const auto font = stamp ? stamp->GetStampFont() : nullptr;
  if (!font || style.value < 0 || style.value > 3) return;
  const Core::FontFamily family = font->GetFamily();
  SetFont({family.name, family.programKind}, style.value);
}

std::shared_ptr<Controls::Properties> GUIStampAnnotation::GetProperties() {
  auto tree = BuildProperties();
  const auto page = tree->GetList(Controls::PropertyList::kProperties);
  if (!page) return tree;
  using Self = GUIStampAnnotation;
  const auto dynamic = TestWeakly<Self>(&Self::IsDynamic, false);
  const auto notDynamic = TestWeakly<Self>(&Self::IsNotDynamic, true);
  if (const auto type = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_TYPE"))) {
    type->AddProperty(Controls::MakeReadOnlyProperty<std::wstring>(
        Text(L"IDS_FORM_PROPERTIES_TYPE"), ReadWeakly<Self>([](Self& self) { return self.GetTypeName(); })));
    type->AddProperty(Controls::MakeProperty<Controls::EnumList>(
        Text(L"IDS_FORM_PROPERTIES_GROUP"), ConnectWeakly<Self>(&Self::GroupChanged),
        ReadWeakly<Self>([](Self& self) { return self.GetGroup(); }),
        WriteWeakly<Controls::EnumList, Self>(
            [](Self& self, const Controls::EnumList& value) { self.SetGroup(value); })));
    type->AddProperty(Controls::MakeConditionalProperty<Controls::EnumList>(
        Text(L"IDS_ANNOT_PROPERTIES_SUBTYPE"), ConnectWeakly<Self>(&Self::SubtypeChanged),
        ReadWeakly<Self>([](Self& self) { return self.GetSubtype(); }),
        WriteWeakly<Controls::EnumList, Self>(
            [](Self& self, const Controls::EnumList& value) { self.SetSubtype(value); }),
        dynamic));
  }
  if (const auto appearance = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_APPEARANCE"))) {
    appearance->AddProperty(Controls::MakeConditionalProperty<std::wstring>(
        Text(L"IDS_FORM_PROPERTIES_CAPTION"), ConnectWeakly<Self>(&Self::CaptionChanged),
        ReadWeakly<Self>([](Self& self) { return self.GetCaption(); }),
        WriteWeakly<std::wstring, Self>([](Self& self, const std::wstring& value) { self.SetCaption(value); }),
        notDynamic));
    appearance->AddProperty(Controls::MakeConditionalProperty<bool>(
        Text(L"Show Author and Date"), ConnectWeakly<Self>(&Self::ShowAuthorAndDateChanged),
        ReadWeakly<Self>([](Self& self) { return self.GetShowAuthorAndDate(); }),
        WriteWeakly<bool, Self>([](Self& self, const bool& value) { self.SetShowAuthorAndDate(value); }), notDynamic));
  }
  auto font = std::make_shared<Controls::PropertyGroup>();
  font->name = Text(L"IDS_FORM_PROPERTIES_FONT_GROUP");
  font->AddProperty(Controls::MakeConditionalProperty<Controls::FontList>(
      Text(L"IDS_FORM_PROPERTIES_FONT"), ConnectWeakly<Self>(&Self::FontChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetFontList(); }),
      WriteWeakly<Controls::FontList, Self>(
          [](Self& self, const Controls::FontList& value) { self.SetFontList(value); }),
      notDynamic));
  font->AddProperty(Controls::MakeConditionalProperty<Controls::NumberWithAuto>(
      Text(L"IDS_FORM_PROPERTIES_FONT_SIZE"), ConnectWeakly<Self>(&Self::FontSizeChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetFontSize(); }),
      WriteWeakly<Controls::NumberWithAuto, Self>(
          [](Self& self, const Controls::NumberWithAuto& value) { self.SetFontSize(value); }),
      notDynamic));
  font->AddProperty(Controls::MakeConditionalProperty<Controls::EnumList>(
      Text(L"IDS_FORM_PROPERTIES_FONT_MODIFIER"), ConnectWeakly<Self>(&Self::FontModifierChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetFontModifier(); }),
      WriteWeakly<Controls::EnumList, Self>(
          [](Self& self, const Controls::EnumList& value) { self.SetFontModifier(value); }),
      notDynamic));
  page->groups.push_back(font);
  return tree;
}

}  // namespace Annots
