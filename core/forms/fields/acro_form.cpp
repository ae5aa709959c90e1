/*
 * Builds the form's field tree from the AcroForm dictionary, answers lookups by name, object
 * number and widget, and writes the form back as a new dictionary. Loading fills two lists that
 * must stay in step: entries_ holds what Save lists in Fields, including references kept without a
 * field, while fields_ holds just the loaded fields, in the same relative order. Object numbers
 * lead to fields through weak pointers, so the lists and the tree own the fields, not the index.
 * New fields go from a Create method through MakeName to AddNew. RemoveField and RestoreField undo
 * one another by a place in entries_ or in the parent's kids.
 */
#include "core/forms/fields/acro_form.h"

#include <algorithm>
#include <unordered_set>

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/fonts/base/font_resource.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/choice_form_field.h"
#include "core/forms/fields/field_entries.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/fields/text_form_field.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_array.h"

namespace Core {

namespace {

// SigFlags bit: the document holds at least one signature field.
constexpr std::int32_t kSignaturesExist = 1;

// Steps up a widget's Parent chain before the search gives up (a chain that long is no form).
constexpr int kMaxParentSteps = 4 * FormField::kMaxDepth;

// Depth first: a field's own widgets come before those of its kids, so the result follows tree
// order.
void CollectWidgets(const FormField& field, std::vector<std::shared_ptr<Annotation>>& widgets) {
  for (const auto& widget : field.GetWidgets()) widgets.push_back(widget);
  for (const auto& kid : field.GetKids()) CollectWidgets(*kid, widgets);
}

// Compares object numbers alone. A widget without a reference has no object yet and cannot match,
// so it is passed over.
std::shared_ptr<Annotation> FindWidgetIn(const FormField& field, std::int32_t number) {
  for (const auto& widget : field.GetWidgets()) {
    const PDFObjectReference* reference = widget->GetReference();
    if (reference && reference->GetNumber() == number) return widget;
  }
  for (const auto& kid : field.GetKids())
    if (auto found = FindWidgetIn(*kid, number)) return found;
  return nullptr;
}

}  // namespace

// The fields loaded here receive *this while the constructor is still running. That works because
// every member, index_ included, is initialised before the body starts.
AcroForm::AcroForm(Document& document, const PDFObjectDictionary* dictionary) : document_(document) {
  if (dictionary) Load(*dictionary);
}

// Defined here because destroying resources_ needs the full PDFObject type, which the header only
// declares forward.
AcroForm::~AcroForm() = default;

std::function<std::unique_ptr<IDocumentForm>(Document&, const PDFObjectDictionary*)> AcroForm::Factory() {
  return [](Document& document, const PDFObjectDictionary* dictionary) -> std::unique_ptr<IDocumentForm> {
    return std::make_unique<AcroForm>(document, dictionary);
  };
}

PDFFile& AcroForm::GetPDFFile() const { return document_.GetPDFFile(); }

// The order of the steps matters: CO and the page scan both look fields up in the index, which
// loading Fields has to fill first.
void AcroForm::Load(const PDFObjectDictionary& dictionary) {
  PDFFile& file = GetPDFFile();
  // The resolved object only proves that DR leads to a dictionary. What is cloned is the entry
  // itself, so a DR given by reference is still written as a reference until AddDefaultFont
  // replaces it.
  if (const PDFObject* resources = dictionary.Get("DR")) {
    const PDFObject* resolved = resources->Resolve(&file);
    if (resolved && resolved->GetType() == EPOT_Dictionary) resources_ = resources->Clone();
  }
  if (const PDFObject* list = FieldEntries::Resolved(dictionary, "Fields", &file);
      list && list->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*list);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* element = array.Get(i);
      // Only a reference has an object number to index the field under. A direct element gets no
      // entry, so Save does not list it.
      if (element->GetType() != EPOT_Reference) continue;
      const auto& reference = static_cast<const PDFObjectReference&>(*element);
      if (std::shared_ptr<FormField> field = CreateFieldFromReference(reference)) {
        // The entry copies the pointer before the next line moves it away; swapped, the entry
        // would hold null and Save would have nothing to write for it.
        entries_.push_back(Entry{field, nullptr});
        fields_.push_back(std::move(field));
      } else {
        // Not a field we model (an unknown FT, an object listed twice): it keeps its place.
        entries_.push_back(Entry{nullptr, std::make_shared<PDFObjectReference>(reference)});
      }
    }
  }
  if (const PDFObject* need = FieldEntries::Resolved(dictionary, "NeedAppearances", &file);
      need && need->GetType() == EPOT_Bool)
    needAppearances_ = static_cast<const PDFObjectBool&>(*need).GetValue();
  // Must be read before the page scan at the end, which depends on its lowest bit: a value of 3
  // lets the scan run, a value of 2 or a missing entry (0) ends loading before it.
  if (auto flags = FieldEntries::Integer(dictionary, "SigFlags", &file))
    signatureFlags_ = static_cast<std::int32_t>(*flags);
  // An element that leads to no loaded field is dropped, so the next save writes a CO without it.
  // The order among the remaining fields is kept.
  if (const PDFObject* order = FieldEntries::Resolved(dictionary, "CO", &file);
      order && order->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*order);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* element = array.Get(i);
      if (element->GetType() != EPOT_Reference) continue;
      if (auto field = FieldOfNumber(static_cast<const PDFObjectReference&>(*element).GetNumber()))
        calculationOrder_.push_back(std::move(field));
    }
  }
  if (auto appearance = FieldEntries::Bytes(dictionary, "DA", &file, false))
    defaultAppearance_ = std::move(*appearance);
  if (auto quadding = FieldEntries::Integer(dictionary, "Q", &file)) quadding_ = static_cast<std::int32_t>(*quadding);
  // Some signers add their signature field to a page but not to Fields (a Fields array kept in
  // an object stream is not written again): with SigFlags saying signatures exist, such a field,
  // a signature widget without a parent, becomes a top-level field after the listed ones. Nothing
  // is marked changed; a save lists it in Fields.
  if (!(signatureFlags_ & kSignaturesExist)) return;
  // Goes through every page of the document, which is why it is tied to the signature bit.
  for (int index = 0; index < document_.GetPageCount(); ++index) {
    const IDocumentPage* page = document_.GetPage(index);
    CPDF_Array* annotations = page ? page->GetLeaf().GetAnnots() : nullptr;
    if (!annotations || annotations->IsEmpty()) continue;
    const PDFObjectArray* array = nullptr;
    // The exception is caught per page, so one malformed Annots array costs only that page's
    // widgets and not the loading of the form.
    try {
      array = annotations->Get_Array(&file);
    } catch (const std::exception&) {
      continue;  // A page whose Annots is no array shows no widgets either.
    }
    if (!array) continue;
    for (std::size_t i = 0; i < array->Size(); ++i) {
      const PDFObject* element = array->Get(i);
      if (element->GetType() != EPOT_Reference) continue;
      const auto& reference = static_cast<const PDFObjectReference&>(*element);
      // Skips signature fields already loaded from Fields, as well as a widget that an earlier
      // page listed. Without it they would go through loading for nothing, since
      // CreateFieldFromReference refuses them too.
      if (IsInTree(reference.GetNumber())) continue;
      const PDFObject* object = file.LoadObjByRef(reference);
      if (!object || object->GetType() != EPOT_Dictionary) continue;
      const auto& widget = static_cast<const PDFObjectDictionary&>(*object);
      // A missing Subtype or FT compares unequal to the name and so rules the object out. A widget
      // with a Parent belongs to a field further up and must not become a top-level field itself.
      if (widget.Get("Parent") || FieldEntries::Name(widget, "Subtype", &file) != "Widget" ||
          FieldEntries::Name(widget, "FT", &file) != "Sig")
        continue;
      if (std::shared_ptr<FormField> field = CreateFieldFromReference(reference)) {
        entries_.push_back(Entry{field, nullptr});
        fields_.push_back(std::move(field));
      }
    }
  }
}

// Two cases give null: an FT outside the four names, and no FT on an object without kids. Callers
// have to expect it and decide what becomes of the object.
std::shared_ptr<FormField> AcroForm::MakeField(const std::string* type, bool hasKids, FormField* parent,
                                               AcroForm& form) {
  if (!type) return hasKids ? std::make_shared<FormField>(parent, form) : nullptr;
  if (*type == "Btn") return std::make_shared<ButtonFormField>(parent, form);
  if (*type == "Tx") return std::make_shared<TextFormField>(parent, form);
  if (*type == "Ch") return std::make_shared<ChoiceFormField>(parent, form);
  if (*type == "Sig") return std::make_shared<SignatureFormField>(parent, form);
  return nullptr;
}

// The check comes before the object is loaded, so a second reference to the same object yields
// null instead of a second field sharing one number.
std::shared_ptr<FormField> AcroForm::CreateFieldFromReference(const PDFObjectReference& reference) {
  if (IsInTree(reference.GetNumber())) return nullptr;
  PDFFile& file = GetPDFFile();
  const PDFObject* object = file.LoadObjByRef(reference);
  if (!object || object->GetType() != EPOT_Dictionary) return nullptr;
  const std::optional<std::string> type =
      FieldEntries::Name(static_cast<const PDFObjectDictionary&>(*object), "FT", &file);
  // The kids flag is passed as true without looking, so a top-level dictionary without FT becomes
  // a plain FormField even if it has no Kids. Only an unknown FT gives null here.
  std::shared_ptr<FormField> field = MakeField(type ? &*type : nullptr, true, nullptr, *this);
  if (field) field->Load(reference, 0);
  return field;
}

// The three steps belong in this order: the later signatures must be held back before the fields
// are saved, and marked modified again only afterwards, or they would miss the next update.
std::shared_ptr<PDFObjectReference> AcroForm::Write(IObjectStore&) {
  HoldBackLaterSignatures();
  std::shared_ptr<PDFObjectReference> written = Save();
  KeepHeldBackSignaturesModified();
  return written;
}

std::shared_ptr<PDFObjectReference> AcroForm::Save() {
  if (entries_.empty()) return nullptr;
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  if (resources_) dictionary->Set("DR", *resources_);
  auto fields = std::make_unique<PDFObjectArray>();
  // Walks entries_ rather than fields_, so that kept references return to Fields at their old
  // position. An entry whose save yields no reference is left out.
  for (const Entry& entry : entries_) {
    std::shared_ptr<PDFObjectReference> reference = entry.field ? entry.field->Save() : entry.kept;
    if (reference) fields->Add(*reference);
  }
  dictionary->Set("Fields", std::move(fields));
  // This and the settings below are written only when they differ from the member's default; a
  // missing entry loads back as that same default, so nothing is lost.
  if (needAppearances_) dictionary->Set("NeedAppearances", std::make_unique<PDFObjectBool>(true));
  if (signatureFlags_ != 0) dictionary->Set("SigFlags", std::make_unique<PDFObjectInt>(signatureFlags_));
  // Comes after the loop over entries_, so fields saved there already have an object when CO
  // refers to them.
  if (!calculationOrder_.empty()) {
    auto order = std::make_unique<PDFObjectArray>();
    for (const auto& field : calculationOrder_) {
      // A field first given an object here is written at the next save; it is empty until then.
      const bool unwritten = field->FindReference() == nullptr;
      // Whether the field had an object is noted before this call, because GetReference may give
      // it one and the two cases would then look alike.
      order->Add(*field->GetReference());
      if (unwritten) field->Save();
    }
    dictionary->Set("CO", std::move(order));
  }
  if (!defaultAppearance_.empty()) dictionary->Set("DA", std::make_unique<PDFObjectLiteral>(defaultAppearance_));
  if (quadding_ != 0) dictionary->Set("Q", std::make_unique<PDFObjectInt>(quadding_));
  // Each save adds a fresh dictionary object, and the caller has to store the returned reference
  // for the new form to be reached.
  return GetPDFFile().AddIndirectObject(dictionary);
}

// Looks for the font under an existing name first, then saves it under a free one. The result is
// empty if there is no font or if saving it yields no object.
std::string AcroForm::AddDefaultFont(const std::shared_ptr<FontResource>& font) {
  if (!font) return {};
  PDFFile& file = GetPDFFile();
  const PDFObject* read = resources_ ? resources_->Resolve(&file) : nullptr;
  const auto* dictionary =
      read && read->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(read) : nullptr;
  const PDFObject* fontsEntry = dictionary ? FieldEntries::Resolved(*dictionary, "Font", &file) : nullptr;
  const auto* fonts = fontsEntry && fontsEntry->GetType() == EPOT_Dictionary
                          ? static_cast<const PDFObjectDictionary*>(fontsEntry)
                          : nullptr;
  // A font without an object of its own cannot be listed in DR yet, so the search is skipped and
  // it is added.
  const PDFObjectReference* own = font->GetReference();
  if (fonts && own) {
    for (const auto& [name, entry] : *fonts) {
      if (entry->GetType() == EPOT_Reference &&
          static_cast<const PDFObjectReference&>(*entry).GetNumber() == own->GetNumber())
        return name;
    }
  }
  std::unique_ptr<PDFObject> saved = font->Save(document_.GetRepository().get());
  if (!saved) return {};
  // The empty name forces the first pass, which tries F0. With F0 and F1 taken, the loop goes on
  // to F2; without a Font dictionary it stops at F0.
  std::string name;
  for (std::size_t number = 0; name.empty() || (fonts && fonts->Get(name)); ++number)
    name = "F" + std::to_string(number);
  // DR becomes the form's own dictionary: one DR object shared with other forms stays as it is.
  auto written = dictionary ? CloneAs(*dictionary) : std::make_unique<PDFObjectDictionary>();
  // Copies the fonts already listed, since the new Font entry replaces the old one whole and text
  // that uses the earlier names must still find them.
  auto fontMap = fonts ? CloneAs(*fonts) : std::make_unique<PDFObjectDictionary>();
  fontMap->Set(name, std::move(saved));
  written->Set("Font", std::move(fontMap));
  // Has to come last: dictionary and fonts may point into the old resources_, which this
  // assignment destroys.
  resources_ = std::move(written);
  // Lets a holder of the earlier version number notice that DR has changed. Finding a font already
  // listed leaves the number alone.
  ++resourcesVersion_;
  return name;
}

std::shared_ptr<FormField> AcroForm::GetFirstField() const { return fields_.empty() ? nullptr : fields_.front(); }

std::shared_ptr<FormField> AcroForm::GetNextField(const std::shared_ptr<FormField>& field) const {
  auto at = std::find(fields_.begin(), fields_.end(), field);
  // The tests run left to right, so the iterator is advanced only once it is known not to be the
  // end. If the last field was found, the advance reaches the end and gives null.
  if (!field || at == fields_.end() || ++at == fields_.end()) return nullptr;
  return *at;
}

std::wstring AcroForm::FormatValue(FormField& field) const {
  if (formatter_)
    if (std::optional<std::wstring> shown = formatter_(field)) return *shown;
  return field.GetValue();
}

std::shared_ptr<FormField> AcroForm::FindField(const std::wstring& fullName) const {
  // Scans the whole list instead of stopping at a match, so that among top-level fields of equal
  // name the last one wins.
  const auto top = [this](const std::wstring& name) {
    std::shared_ptr<FormField> found;
    for (const auto& field : fields_)
      if (field->GetName() == name) found = field;
    return found;
  };
  return FindBelow(fullName, top);
}

std::shared_ptr<FormField> AcroForm::FindBelow(
    std::wstring_view name, const std::function<std::shared_ptr<FormField>(const std::wstring&)>& child) {
  // A partial name may hold dots of its own ("Name.First", "0.0"): the whole rest is tried first,
  // then ever shorter partial names, each followed down.
  std::vector<std::size_t> ends{name.size()};
  for (std::size_t dot = name.rfind(L'.'); dot != std::wstring_view::npos;
       dot = dot ? name.rfind(L'.', dot - 1) : dot) {
    ends.push_back(dot);
    // A dot at position 0 stands for an empty first part and has nothing before it to search.
    // Without the break the loop step would hand back 0 again and never end.
    if (dot == 0) break;
  }
  for (const std::size_t end : ends) {
    const std::shared_ptr<FormField> field = child(std::wstring(name.substr(0, end)));
    if (!field) continue;
    if (end == name.size()) return field;
    const auto kid = [&field](const std::wstring& partial) { return field->FindKid(partial); };
    // A field that matches but leads nowhere does not end the search; the next shorter partial
    // name is tried. The rest is always shorter than the name, so the recursion ends.
    if (auto found = FindBelow(name.substr(end + 1), kid)) return found;
  }
  return nullptr;
}

std::shared_ptr<FormField> AcroForm::FindFieldByReference(const PDFObjectReference& reference) const {
  if (auto field = FieldOfNumber(reference.GetNumber())) return field;
  {
    // Covers Kids elements that are no fields themselves, which lead straight to their owner. If
    // that owner is gone, the search goes on through the Parent chain.
    auto kept = keptKids_.find(reference.GetNumber());
    if (kept != keptKids_.end())
      if (auto owner = kept->second.lock()) return owner;
  }
  // Up the object's Parent chain to the nearest field, each object once.
  PDFFile& file = GetPDFFile();
  std::unordered_set<std::int32_t> visited{reference.GetNumber()};
  const PDFObject* object = file.LoadObjByRef(reference);
  for (int step = 0; step < kMaxParentSteps && object && object->GetType() == EPOT_Dictionary; ++step) {
    const PDFObject* parent = static_cast<const PDFObjectDictionary&>(*object).Get("Parent");
    if (!parent || parent->GetType() != EPOT_Reference) return nullptr;
    const auto& up = static_cast<const PDFObjectReference&>(*parent);
    // Stops at a cycle: if 5 has parent 6 and 6 has parent 5, the second step meets 5 again and
    // returns null.
    if (!visited.insert(up.GetNumber()).second) return nullptr;
    if (auto field = FieldOfNumber(up.GetNumber())) return field;
    object = file.LoadObjByRef(up);
  }
  return nullptr;
}

std::shared_ptr<IWidgetField> AcroForm::FindFieldOfWidget(const PDFObjectReference& widget) {
  return FindFieldByReference(widget);
}

std::vector<std::shared_ptr<Annotation>> AcroForm::FindWidgetsOfField(const std::wstring& fullName) {
  std::vector<std::shared_ptr<Annotation>> widgets;
  if (const auto field = FindField(fullName)) CollectWidgets(*field, widgets);
  return widgets;
}

std::shared_ptr<Annotation> AcroForm::FindAnnotation(const PDFObjectReference& reference) {
  // Searches the whole tree for each call, as widgets have no index of their own.
  for (const auto& field : fields_)
    if (auto found = FindWidgetIn(*field, reference.GetNumber())) return found;
  return nullptr;
}

std::shared_ptr<FormField> AcroForm::FindInCalculationOrder(const std::wstring& fullName) const {
  for (const auto& field : calculationOrder_)
    if (field->GetFullName() == fullName) return field;
  return nullptr;
}

// A field already in the order is appended again, as no check for duplicates is made. Null is
// ignored.
void AcroForm::AddToCalculationOrder(const std::shared_ptr<FormField>& field) {
  if (field && field->GetActions().Get(FormFieldActions::kCalculate).GetRootAction())
    calculationOrder_.push_back(field);
}

void AcroForm::RemoveFromCalculationOrder(const std::shared_ptr<FormField>& field) {
  auto at = std::find(calculationOrder_.begin(), calculationOrder_.end(), field);
  if (at != calculationOrder_.end()) calculationOrder_.erase(at);
}

// Tests the full name under the parent but returns only the partial one. With the text counter at
// 2 and "Text3" taken under that parent, the result is "Text4" and the counter stands at 4.
std::wstring AcroForm::MakeName(Counter counter, const wchar_t* base, const std::shared_ptr<FormField>& parent) {
  const std::wstring prefix = parent ? parent->GetFullName() + L"." : std::wstring();
  while (true) {
    // The counter is shared by all parents and rises before use, so numbering starts at 1. It does
    // not fall when a field is removed, which keeps a later generated name from clashing with a
    // restored field's.
    const std::wstring candidate = base + std::to_wstring(++counters_[counter]);
    if (!FindField(prefix + candidate)) return candidate;
  }
}

std::wstring AcroForm::MakeSignatureName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kSignature, L"Signature", parent);
}
std::wstring AcroForm::MakeTextName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kText, L"Text", parent);
}
std::wstring AcroForm::MakeChoiceName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kChoice, L"Choice", parent);
}
std::wstring AcroForm::MakeButtonName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kButton, L"Button", parent);
}
std::wstring AcroForm::MakePrintButtonName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kPrint, L"Print", parent);
}
std::wstring AcroForm::MakeSubmitButtonName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kSubmit, L"Submit", parent);
}
std::wstring AcroForm::MakeEmailButtonName(const std::shared_ptr<FormField>& parent) {
  return MakeName(kEmail, L"E-mail", parent);
}

// A top-level field must enter both lists: entries_ gets it written, fields_ gets it found. A kid
// is reached through its parent and belongs in neither.
std::shared_ptr<FormField> AcroForm::AddNew(std::shared_ptr<FormField> field,
                                            const std::shared_ptr<FormField>& parent) {
  if (parent) {
    parent->AddKid(field);
  } else {
    entries_.push_back(Entry{field, nullptr});
    fields_.push_back(field);
  }
  field->SetModified(true);
  return field;
}

std::optional<std::size_t> AcroForm::RemoveField(const std::shared_ptr<FormField>& field) {
  // Also guards the search through entries_ below, where null would match the first kept
  // reference.
  if (!field) return std::nullopt;
  if (FormField* parent = field->GetParent()) {
    auto& kids = parent->kids_;
    const auto at =
        std::find_if(kids.begin(), kids.end(), [&](const FormField::KidEntry& kid) { return kid.field == field; });
    if (at == kids.end()) return std::nullopt;
    const auto place = static_cast<std::size_t>(at - kids.begin());
    kids.erase(at);
    // Kids is written with the parent's object, so the parent has to be saved again. Top-level
    // removal needs no such mark, because Save builds Fields anew each time.
    parent->SetModified(true);
    return place;
  }
  const auto at =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.field == field; });
  if (at == entries_.end()) return std::nullopt;
  // The place counts kept references too, so it is an index into entries_ and may differ from the
  // field's index in fields_.
  const auto place = static_cast<std::size_t>(at - entries_.begin());
  entries_.erase(at);
  std::erase(fields_, field);
  std::erase(calculationOrder_, field);
  return place;
}

void AcroForm::RestoreField(const std::shared_ptr<FormField>& field, std::size_t place) {
  if (!field) return;
  // A removed kid still knows its parent, and that alone decides which list it returns to.
  if (FormField* parent = field->GetParent()) {
    auto& kids = parent->kids_;
    // The place is capped because the list may have become shorter since the removal.
    kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(std::min(place, kids.size())),
                FormField::KidEntry{field, nullptr});
    parent->SetModified(true);
  } else {
    place = std::min(place, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), Entry{field, nullptr});
    // Fields keeps the order of the entries that are fields.
    const auto before =
        static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(place),
                                               [](const Entry& entry) { return entry.field != nullptr; }));
    // Example: entries_ was A, a kept reference, B. Removing B gave place 2; one field stands
    // before that place, so B returns to index 1 of fields_.
    fields_.insert(fields_.begin() + static_cast<std::ptrdiff_t>(before), field);
  }
  field->SetModified(true);
}

std::shared_ptr<FormField> AcroForm::CreateSignatureField(const std::shared_ptr<FormField>& parent) {
  // The name is made before the field joins the tree, so the field cannot collide with itself.
  return AddNew(std::make_shared<SignatureFormField>(parent.get(), MakeSignatureName(parent), *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreateTextField(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  return AddNew(std::make_shared<TextFormField>(parent.get(), MakeTextName(parent), flags, *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreateChoiceField(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  return AddNew(std::make_shared<ChoiceFormField>(parent.get(), MakeChoiceName(parent), flags, *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreateButtonField(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  return AddNew(std::make_shared<ButtonFormField>(parent.get(), MakeButtonName(parent), flags, *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreatePrintButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  // The print, submit and e-mail buttons are of the same class as a plain button. Only the base
  // name and its counter differ; no action is attached here.
  return AddNew(std::make_shared<ButtonFormField>(parent.get(), MakePrintButtonName(parent), flags, *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreateSubmitButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  return AddNew(std::make_shared<ButtonFormField>(parent.get(), MakeSubmitButtonName(parent), flags, *this), parent);
}

std::shared_ptr<FormField> AcroForm::CreateEmailButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags) {
  return AddNew(std::make_shared<ButtonFormField>(parent.get(), MakeEmailButtonName(parent), flags, *this), parent);
}

bool AcroForm::Matches(const FormField& field, const FieldReference& entry) {
  if (entry.byName) return field.GetFullName() == entry.fullName;
  // FindReference is used so that a mere comparison gives the field no object. A new field without
  // one can therefore be matched only by name.
  const PDFObjectReference* own = field.FindReference();
  return entry.reference && own && own->GetNumber() == entry.reference->GetNumber();
}

// Example: a has kids b and c, and the list names "a.b". With include, only b is reset; without
// it, a's own value and c are reset and b is left alone. An empty list resets nothing with include
// and everything without.
void AcroForm::ResetFields(const std::vector<FieldReference>& fields, bool include) {
  const auto named = [&](const FormField& field) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const FieldReference& entry) { return Matches(field, entry); });
  };
  // A named field goes with its whole subtree: reset with it, or left out with it.
  const std::function<void(FormField&)> walk = [&](FormField& field) {
    if (named(field)) {
      if (include) field.Reset();
      return;
    }
    // Resets this field's value alone, because its kids are decided one by one below and a named
    // one among them must keep its value.
    if (!include) field.ResetOwnValue();
    for (const auto& kid : field.GetKids()) walk(*kid);
  };
  for (const auto& field : fields_) walk(*field);
}

// A later registration under the same number replaces the earlier one.
void AcroForm::Register(std::int32_t number, const std::shared_ptr<FormField>& field) { index_[number] = field; }

// An entry whose field has been destroyed counts as absent, so the object may be loaded again. A
// removed field that something still holds counts as present.
bool AcroForm::IsInTree(std::int32_t number) const {
  auto at = index_.find(number);
  return at != index_.end() && !at->second.expired();
}

void AcroForm::RegisterKeptKid(std::int32_t number, const std::shared_ptr<FormField>& owner) {
  // Unlike Register, emplace keeps the first owner when the number is already known.
  keptKids_.emplace(number, owner);
}

std::shared_ptr<FormField> AcroForm::FieldOfNumber(std::int32_t number) const {
  auto at = index_.find(number);
  return at == index_.end() ? nullptr : at->second.lock();
}

void AcroForm::ReplaceCalculationOrder(const IFormCalculationOrder::List& order) {
  FieldList fields;
  for (const auto& entry : order) {
    // An entry that is null or no FormField is left out, and the rest keep their order.
    if (auto field = std::dynamic_pointer_cast<FormField>(entry)) fields.push_back(std::move(field));
  }
  SetCalculationOrder(std::move(fields));
}

}  // namespace Core
