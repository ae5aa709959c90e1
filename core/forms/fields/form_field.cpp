#include "core/forms/fields/form_field.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_set>

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The entries every field writes from memory.
constexpr std::array<std::string_view, 5> kCommonKeys = {"T", "TU", "TM", "Ff", "DA"};

}  // namespace

FormField::FormField(FormField* parent, AcroForm& form)
    : parent_(parent), actions_(form.GetDocument().GetPDFFile(), form.GetDocument().GetRoot().get()), form_(form) {}

FormField::FormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form)
    : FormField(parent, form) {
  name_ = std::move(name);
  flags_ = flags;
}

FormField::~FormField() = default;

PDFFile& FormField::GetFile() const { return form_.GetPDFFile(); }

void FormField::SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) {
  (void)value;
  (void)source;
}

void FormField::StoreValue(const std::wstring& value) {
  for (const KidEntry& kid : kids_)
    if (kid.field) kid.field->StoreValue(value);
}

void FormField::Reset() {
  for (const KidEntry& kid : kids_)
    if (kid.field) kid.field->Reset();
  ResetOwnValue();
}

bool FormField::Load(const PDFObjectReference& reference, int depth) {
  reference_ = std::make_shared<PDFObjectReference>(reference);
  form_.Register(reference.GetNumber(), shared_from_this());
  PDFFile& file = GetFile();
  const PDFObject* object = file.LoadObjByRef(reference);
  if (!object || object->GetType() != EPOT_Dictionary) return false;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  LoadKids(dictionary, depth);
  if (auto name = FieldEntries::Text(dictionary, "T", &file)) name_ = std::move(*name);
  if (auto name = FieldEntries::Text(dictionary, "TU", &file)) alternateName_ = std::move(*name);
  if (auto name = FieldEntries::Bytes(dictionary, "TM", &file, false)) mappingName_ = std::move(*name);
  if (auto flags = FieldEntries::Integer(dictionary, "Ff", &file)) flags_ = static_cast<std::uint32_t>(*flags);
  actions_.Load(dictionary, &file);
  if (auto appearance = FieldEntries::Bytes(dictionary, "DA", &file, true)) defaultAppearance_ = std::move(*appearance);
  LoadEntries(dictionary);
  return true;
}

void FormField::LoadKids(const PDFObjectDictionary& dictionary, int depth) {
  PDFFile& file = GetFile();
  const PDFObject* list = FieldEntries::Resolved(dictionary, "Kids", &file);
  if (!list || list->GetType() != EPOT_Array) return;
  const auto& kids = static_cast<const PDFObjectArray&>(*list);
  for (std::size_t i = 0; i < kids.Size(); ++i) {
    const PDFObject* element = kids.Get(i);
    if (element->GetType() != EPOT_Reference) continue;
    const auto& reference = static_cast<const PDFObjectReference&>(*element);
    std::shared_ptr<FormField> kid;
    // An object already in the tree (the field itself, a cycle) and the levels past the bound
    // stay in Kids as they are.
    if (depth + 1 <= kMaxDepth && !form_.IsInTree(reference.GetNumber())) {
      const PDFObject* object = file.LoadObjByRef(reference);
      if (object && object->GetType() == EPOT_Dictionary)
        kid = CreateKid(static_cast<const PDFObjectDictionary&>(*object));
    }
    if (kid) {
      kids_.push_back(KidEntry{kid, nullptr});
      kid->Load(reference, depth + 1);
    } else {
      kids_.push_back(KidEntry{nullptr, std::make_shared<PDFObjectReference>(reference)});
      form_.RegisterKeptKid(reference.GetNumber(), shared_from_this());
    }
  }
}

std::shared_ptr<FormField> FormField::CreateKid(const PDFObjectDictionary& dictionary) {
  PDFFile& file = GetFile();
  const std::optional<std::string> type = FieldEntries::Name(dictionary, "FT", &file);
  return AcroForm::MakeField(type ? &*type : nullptr, dictionary.Get("Kids") != nullptr, this, form_);
}

bool FormField::IsFieldDictionary(const PDFObjectDictionary& dictionary) const {
  if (dictionary.Get("Kids") || dictionary.Get("T")) return true;
  // A widget that repeats its parent's type (as some writers do for radio buttons) is no field.
  const std::optional<std::string> subtype = FieldEntries::Name(dictionary, "Subtype", &GetFile());
  return dictionary.Get("FT") && subtype != "Widget";
}

std::vector<std::shared_ptr<PDFObjectReference>> FormField::GetKeptKids() const {
  std::vector<std::shared_ptr<PDFObjectReference>> kept;
  for (const KidEntry& kid : kids_)
    if (kid.kept) kept.push_back(kid.kept);
  return kept;
}

void FormField::SetName(const std::wstring& name) {
  if (name.empty()) return;
  name_ = name;
  SetModified(true);
}

void FormField::SetAlternateName(const std::wstring& name) {
  alternateName_ = name;
  SetModified(true);
}

std::wstring FormField::GetFullName() const {
  if (!parent_) return name_;
  return parent_->GetFullName() + L"." + name_;
}

void FormField::SetFlags(std::uint32_t flags) {
  flags_ = flags;
  SetModified(true);
}

void FormField::SetDefaultAppearance(const std::string& appearance) {
  defaultAppearance_ = appearance;
  SetModified(true);
}

std::shared_ptr<FormField> FormField::GetFirstKid() const {
  for (const KidEntry& kid : kids_)
    if (kid.field) return kid.field;
  return nullptr;
}

std::shared_ptr<FormField> FormField::GetNextKid(const std::shared_ptr<FormField>& kid) const {
  auto at = std::find_if(kids_.begin(), kids_.end(), [&](const KidEntry& entry) { return entry.field == kid; });
  if (!kid || at == kids_.end()) return nullptr;
  for (++at; at != kids_.end(); ++at)
    if (at->field) return at->field;
  return nullptr;
}

std::vector<std::shared_ptr<FormField>> FormField::GetKids() const {
  std::vector<std::shared_ptr<FormField>> kids;
  for (const KidEntry& kid : kids_)
    if (kid.field) kids.push_back(kid.field);
  return kids;
}

std::shared_ptr<FormField> FormField::FindKid(const std::wstring& name) const {
  for (const KidEntry& kid : kids_)
    if (kid.field && kid.field->GetName() == name) return kid.field;
  return nullptr;
}

std::shared_ptr<FormField> FormField::FindDescendantByReference(const PDFObjectReference& reference) const {
  for (const KidEntry& kid : kids_) {
    if (!kid.field) continue;
    const PDFObjectReference* own = kid.field->FindReference();
    if (own && own->GetNumber() == reference.GetNumber()) return kid.field;
    if (auto found = kid.field->FindDescendantByReference(reference)) return found;
  }
  return nullptr;
}

void FormField::AddKid(const std::shared_ptr<FormField>& kid) {
  if (!kid) return;
  kids_.push_back(KidEntry{kid, nullptr});
  SetModified(true);
}

std::vector<std::shared_ptr<WidgetAnnotation>> FormField::GetWidgets() const {
  std::lock_guard hold(widgetsLock_);
  return widgets_;
}

std::shared_ptr<WidgetAnnotation> FormField::GetFirstWidget() const {
  std::lock_guard hold(widgetsLock_);
  return widgets_.empty() ? nullptr : widgets_.front();
}

std::shared_ptr<WidgetAnnotation> FormField::GetNextWidget(const std::shared_ptr<WidgetAnnotation>& widget) const {
  std::lock_guard hold(widgetsLock_);
  auto at = std::find(widgets_.begin(), widgets_.end(), widget);
  if (!widget || at == widgets_.end() || ++at == widgets_.end()) return nullptr;
  return *at;
}

std::shared_ptr<WidgetAnnotation> FormField::FindWidgetByReference(const PDFObjectReference& reference) const {
  std::lock_guard hold(widgetsLock_);
  for (const auto& widget : widgets_) {
    const PDFObjectReference* own = widget->GetReference();
    if (own && own->GetNumber() == reference.GetNumber()) return widget;
  }
  return nullptr;
}

void FormField::AddWidget(const std::shared_ptr<WidgetAnnotation>& widget) {
  if (!widget) return;
  widget->SetField(std::static_pointer_cast<IWidgetFieldState>(shared_from_this()));
  AdoptWidget(*widget);
  {
    std::lock_guard hold(widgetsLock_);
    widgets_.push_back(widget);
  }
  SetModified(true);
}

void FormField::RemoveWidget(const std::shared_ptr<WidgetAnnotation>& widget) {
  {
    std::lock_guard hold(widgetsLock_);
    auto at = std::find(widgets_.begin(), widgets_.end(), widget);
    if (!widget || at == widgets_.end()) return;
    widgets_.erase(at);
  }
  widget->SetField({});
  // Its place in Kids goes with it.
  if (const PDFObjectReference* own = widget->GetReference()) {
    std::erase_if(kids_, [&](const KidEntry& kid) { return kid.kept && kid.kept->GetNumber() == own->GetNumber(); });
  }
  SetModified(true);
}

std::shared_ptr<WidgetAnnotation> FormField::FindWidget(std::int32_t objectNumber) {
  return FindWidgetByReference(PDFObjectReference(objectNumber, 0));
}

std::shared_ptr<WidgetAnnotation> FormField::NewWidget() {
  return std::make_shared<WidgetAnnotation>(form_.GetDocument().GetRepository().get());
}

std::shared_ptr<WidgetAnnotation> FormField::CreateWidget(const PDFObjectDictionary& dictionary,
                                                          const PDFObjectReference& reference) {
  std::shared_ptr<WidgetAnnotation> widget = NewWidget();
  widget->SetField(std::static_pointer_cast<IWidgetFieldState>(shared_from_this()));
  widget->Load(dictionary, &reference);
  std::lock_guard hold(widgetsLock_);
  widgets_.push_back(widget);
  return widget;
}

std::string FormField::GetTextAppearance() const {
  return defaultAppearance_.empty() ? form_.GetDefaultAppearance() : defaultAppearance_;
}

const PDFObject* FormField::GetDefaultResources() const { return form_.GetDefaultResources(); }

std::uint64_t FormField::GetDefaultResourcesVersion() const { return form_.GetDefaultResourcesVersion(); }

std::string FormField::AddDefaultFont(const std::shared_ptr<FontResource>& font) { return form_.AddDefaultFont(font); }

std::shared_ptr<PDFObjectReference> FormField::GetReference() {
  if (!reference_) {
    reference_ = GetFile().AddIndirectObject(std::make_shared<PDFObjectDictionary>());
    form_.Register(reference_->GetNumber(), shared_from_this());
    SetModified(true);
  }
  return std::make_shared<PDFObjectReference>(*reference_);
}

void FormField::SetModified(bool modified) {
  modified_ = modified;
  if (modified && parent_) parent_->SetModified(true);
}

std::shared_ptr<PDFObjectReference> FormField::GetPageReference() const {
  if (!reference_) return nullptr;
  PDFFile& file = GetFile();
  std::unordered_set<std::int32_t> visited;
  // Depth first through Kids, each object once and no deeper than a field tree is loaded.
  std::function<std::shared_ptr<PDFObjectReference>(const PDFObjectReference&, int)> find =
      [&](const PDFObjectReference& reference, int depth) -> std::shared_ptr<PDFObjectReference> {
    if (depth > kMaxDepth || !visited.insert(reference.GetNumber()).second) return nullptr;
    const PDFObject* object = file.LoadObjByRef(reference);
    if (!object || object->GetType() != EPOT_Dictionary) return nullptr;
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
    const PDFObject* page = dictionary.Get("P");
    if (page && page->GetType() == EPOT_Reference)
      return std::make_shared<PDFObjectReference>(static_cast<const PDFObjectReference&>(*page));
    const PDFObject* kids = FieldEntries::Resolved(dictionary, "Kids", &file);
    if (!kids || kids->GetType() != EPOT_Array) return nullptr;
    const auto& array = static_cast<const PDFObjectArray&>(*kids);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* kid = array.Get(i);
      if (kid->GetType() != EPOT_Reference) continue;
      if (auto found = find(static_cast<const PDFObjectReference&>(*kid), depth + 1)) return found;
    }
    return nullptr;
  };
  return find(*reference_, 0);
}

bool FormField::IsCompatibleWith(const FormField& other) const {
  if (kind_ == kPlain || kind_ == kSignature || other.kind_ != kind_) return false;
  if (kind_ == kButton) return (flags_ & (kRadio | kPushButton)) == (other.flags_ & (kRadio | kPushButton));
  return true;
}

std::shared_ptr<PDFObjectDictionary> FormField::StartDictionary() {
  if (reference_) {
    const PDFObject* object = GetFile().LoadObjByRef(*reference_);
    if (object && object->GetType() == EPOT_Dictionary)
      return std::make_shared<PDFObjectDictionary>(static_cast<const PDFObjectDictionary&>(*object));
  }
  return std::make_shared<PDFObjectDictionary>();
}

std::shared_ptr<PDFObjectArray> FormField::BuildKids() {
  auto kids = std::make_shared<PDFObjectArray>();
  std::unordered_set<std::int32_t> listed;
  for (const KidEntry& kid : kids_) {
    std::shared_ptr<PDFObjectReference> reference = kid.field ? kid.field->Save() : kid.kept;
    if (!reference) continue;
    listed.insert(reference->GetNumber());
    kids->Add(*reference);
  }
  // Widgets added since loading; a widget that is the field's own object is no kid.
  for (const auto& widget : GetWidgets()) {
    const PDFObjectReference* reference = widget->GetReference();
    if (!reference || (reference_ && reference->GetNumber() == reference_->GetNumber())) continue;
    if (listed.insert(reference->GetNumber()).second) kids->Add(*reference);
  }
  return kids;
}

std::shared_ptr<PDFObjectReference> FormField::Save() {
  if (!modified_) return reference_ ? std::make_shared<PDFObjectReference>(*reference_) : nullptr;
  PDFFile& file = GetFile();
  bool adopted = false;
  const auto widgets = GetWidgets();
  if (!reference_ && widgets.size() == 1 && widgets.front()->GetReference()) {
    // A new field with one written widget is merged with it: one dictionary for both.
    const PDFObjectReference& widget = *widgets.front()->GetReference();
    const PDFObject* object = file.LoadObjByRef(widget);
    if (object && object->GetType() == EPOT_Dictionary) {
      reference_ = std::make_shared<PDFObjectReference>(widget);
      form_.Register(widget.GetNumber(), shared_from_this());
      adopted = true;
    }
  }
  std::shared_ptr<PDFObjectDictionary> dictionary = StartDictionary();
  if (adopted) dictionary->Detach("Parent");
  for (const std::string_view key : kCommonKeys) dictionary->Detach(key);
  for (const std::string_view key : OwnedKeys()) dictionary->Detach(key);
  if (!name_.empty()) dictionary->Set("T", FieldEntries::TextString(name_));
  if (!alternateName_.empty()) dictionary->Set("TU", FieldEntries::TextString(alternateName_));
  if (!mappingName_.empty()) dictionary->Set("TM", std::make_unique<PDFObjectLiteral>(mappingName_));
  if (flags_ != 0) dictionary->Set("Ff", std::make_unique<PDFObjectInt>(flags_));
  actions_.Write(*dictionary, &file);
  if (!defaultAppearance_.empty()) dictionary->Set("DA", std::make_unique<PDFObjectLiteral>(defaultAppearance_));
  WriteEntries(*dictionary);
  if (parent_ && !dictionary->Get("Parent")) dictionary->Set("Parent", *parent_->GetReference());
  const std::shared_ptr<PDFObjectArray> kids = BuildKids();
  if (kids->Size() != 0) {
    dictionary->Set("Kids", *kids);
  } else {
    dictionary->Detach("Kids");
  }
  if (reference_) {
    file.SetIndirectObject(dictionary, reference_->GetNumber());
  } else {
    reference_ = file.AddIndirectObject(dictionary);
    form_.Register(reference_->GetNumber(), shared_from_this());
  }
  modified_ = false;
  AfterSave();
  return std::make_shared<PDFObjectReference>(*reference_);
}

std::wstring FormField::GetShownValue() const { return form_.FormatValue(const_cast<FormField&>(*this)); }

}  // namespace Core
