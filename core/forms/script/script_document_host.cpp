/*
 * Answers a script's questions about the open document, its information entries, layers, form
 * fields and pages, straight from the document object. Each method starts again from GetDocument
 * and keeps nothing between calls, so a document, form or layer that has gone shows up as an empty
 * answer, or as a change that does nothing. Layers travel as object number and generation, and are
 * looked up afresh on each call. Changes to information entries, fields and pages mark the
 * document modified here, while layer changes are reported through LayersChanged.
 */
#include "core/forms/script/script_document_host.h"

#include <algorithm>
#include <exception>
#include <unordered_set>
#include <vector>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/form_script_field.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/page/render/insert_page_context.h"
#include "platform/wide_path.h"

namespace JavaScript {

int ScriptDocumentHost::GetPageCount() {
  Core::Document* document = GetDocument();
  return document ? document->GetPageCount() : 0;
}

std::optional<std::wstring> ScriptDocumentHost::GetInfoText(InfoEntry entry) {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return std::nullopt;
  switch (entry) {
    case InfoEntry::kAuthor: return file->GetAuthor();
    case InfoEntry::kCreator: return file->GetCreator();
    case InfoEntry::kSubject: return file->GetSubject();
    case InfoEntry::kTitle: return file->GetTitle();
    case InfoEntry::kCreationDate: return file->GetCreationDate();
  }
  // Reached only for a value outside the enumeration.
  return std::nullopt;
}

void ScriptDocumentHost::SetInfoText(InfoEntry entry, const std::wstring& text) {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return;
  switch (entry) {
    case InfoEntry::kAuthor: file->SetAuthor(text); break;
    case InfoEntry::kSubject: file->SetSubject(text); break;
    case InfoEntry::kTitle: file->SetTitle(text); break;
    // The creator and the creation date end here, before OnModified, so an attempt to set them
    // leaves the document unmodified.
    default: return;
  }
  document->OnModified();
}

std::optional<std::wstring> ScriptDocumentHost::GetDocumentFileName() {
  Core::Document* document = GetDocument();
  if (!document) return std::nullopt;
  return Platform::FromPath(document->GetFilePath().filename());
}

std::optional<double> ScriptDocumentHost::GetFileSize() {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return std::nullopt;
  // A double holds whole byte counts exactly up to 2^53.
  return static_cast<double>(file->GetFileSize());
}

namespace {

std::shared_ptr<Core::OCProperties> LayersOf(ScriptDocumentHost& host) {
  Core::Document* document = host.GetDocument();
  // The cast also gives null when the document has no layer properties, so callers test one
  // pointer for both cases.
  return document ? std::dynamic_pointer_cast<Core::OCProperties>(document->GetOCProperties()) : nullptr;
}

std::shared_ptr<Core::OCG> FindLayer(const std::shared_ptr<Core::OCProperties>& properties,
                                     ScriptDocumentHost::Layer layer) {
  return properties ? properties->FindOCG(Core::PDFObjectReference(layer.number, layer.generation)) : nullptr;
}

}  // namespace

std::vector<ScriptDocumentHost::Layer> ScriptDocumentHost::GetLayers() {
  std::vector<Layer> layers;
  const auto properties = LayersOf(*this);
  if (!properties) return layers;
  // A group without a reference is left out: FindLayer could not find it again, since it searches
  // by number and generation.
  for (const auto& group : properties->GetGroupsInFileOrder())
    if (group && group->GetReference())
      layers.push_back(Layer{group->GetReference()->GetNumber(), group->GetReference()->GetGeneration()});
  return layers;
}

std::optional<std::wstring> ScriptDocumentHost::GetLayerName(Layer layer) {
  const auto group = FindLayer(LayersOf(*this), layer);
  if (!group) return std::nullopt;
  return group->GetName();
}

void ScriptDocumentHost::SetLayerName(Layer layer, const std::wstring& name) {
  const auto group = FindLayer(LayersOf(*this), layer);
  if (!group) return;
  group->SetName(name);
  LayersChanged(false);
}

std::optional<bool> ScriptDocumentHost::GetLayerState(Layer layer) {
  const auto properties = LayersOf(*this);
  const auto group = FindLayer(properties, layer);
  // A found group implies non-null properties, and a missing group leaves config null, so the one
  // test below covers a missing document, layer and configuration.
  const auto config = group ? properties->GetDefaultConfig() : nullptr;
  if (!config) return std::nullopt;
  return config->GetState(group.get());
}

void ScriptDocumentHost::SetLayerState(Layer layer, bool on) {
  const auto properties = LayersOf(*this);
  const auto group = FindLayer(properties, layer);
  const auto config = group ? properties->GetDefaultConfig() : nullptr;
  if (!config) return;
  config->SetState(group.get(), on);
  LayersChanged(true);
}

namespace {

Core::AcroForm* FormOfScriptHost(ScriptDocumentHost& host) {
  Core::Document* document = host.GetDocument();
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

// The length of the text in a script: characters past U+FFFF take two units.
std::size_t UnitsInScript(const std::wstring& text) {
  // Where wchar_t has 32 bits, the letter a followed by U+1F600 has size 2 and one character past
  // U+FFFF, which makes 3 units. Where it has 16 bits nothing exceeds U+FFFF, and the size is
  // already the answer.
  return text.size() + static_cast<std::size_t>(std::count_if(
                           text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) > 0xFFFF; }));
}

// The full names of the form's fields in the order of the form: each top-level field, then its
// kids, depth first.
std::vector<std::wstring> FieldNamesInOrder(const Core::AcroForm& form) {
  std::vector<std::wstring> names;
  // The vector serves as a stack, so fields go in backwards to come out forwards. With top-level A
  // (kids A.x, A.y) and B it starts as B, A; taking A adds A.y, A.x on top, and the names come out
  // as A, A.x, A.y, B.
  std::vector<std::shared_ptr<Core::FormField>> waiting(form.GetFields().rbegin(), form.GetFields().rend());
  while (!waiting.empty()) {
    // A copy, not a reference: pop_back destroys the stack's own pointer, and the field is still
    // needed for its name and kids.
    const auto field = waiting.back();
    waiting.pop_back();
    if (!field) continue;
    names.push_back(field->GetFullName());
    const auto& kids = field->GetKids();
    waiting.insert(waiting.end(), kids.rbegin(), kids.rend());
  }
  return names;
}

// The full names of the form's fields, kids included.
std::unordered_set<std::wstring> FullNames(const Core::AcroForm& form) {
  const std::vector<std::wstring> names = FieldNamesInOrder(form);
  return {names.begin(), names.end()};
}

// How many fields FieldNamesInOrder names, without making the names. Scripts ask it on every
// turn of a loop over the fields: a field without kids costs no copy of a list.
std::size_t CountFields(const Core::AcroForm& form) {
  // Fields are counted when met, not when taken off the stack, so the visiting order differs from
  // FieldNamesInOrder but the total must agree: null entries are skipped in both. Keep the two in
  // step, since GetFieldCount gives the range of n that GetFieldName accepts.
  std::size_t count = 0;
  std::vector<std::shared_ptr<Core::FormField>> waiting;
  for (const auto& top : form.GetFields()) {
    if (!top) continue;
    ++count;
    // Only fields with kids are stacked; a leaf has already been counted and needs no visit.
    if (top->GetFirstKid()) waiting.push_back(top);
    while (!waiting.empty()) {
      const auto field = waiting.back();
      waiting.pop_back();
      for (const auto& kid : field->GetKids()) {
        if (!kid) continue;
        ++count;
        if (kid->GetFirstKid()) waiting.push_back(kid);
      }
    }
  }
  return count;
}

}  // namespace

std::optional<std::shared_ptr<ScriptField>> ScriptDocumentHost::FindField(const std::wstring& name) {
  Core::AcroForm* form = FormOfScriptHost(*this);
  if (!form) return std::nullopt;
  // The two kinds of absence stay apart: an empty optional means there is no form, while a null
  // pointer inside it means the form has no such field.
  return FormScriptField::Make(form->FindField(name), this);
}

std::size_t ScriptDocumentHost::GetLongestFieldName() {
  Core::AcroForm* form = FormOfScriptHost(*this);
  std::size_t longest = 0;
  if (form)
    for (const std::wstring& name : FieldNamesInOrder(*form)) longest = std::max(longest, UnitsInScript(name));
  return longest;
}

std::optional<std::size_t> ScriptDocumentHost::GetFieldCount() {
  Core::AcroForm* form = FormOfScriptHost(*this);
  if (!form) return std::nullopt;
  return CountFields(*form);
}

std::optional<std::wstring> ScriptDocumentHost::GetFieldName(std::uint64_t n) {
  Core::AcroForm* form = FormOfScriptHost(*this);
  if (!form) return std::nullopt;
  // The names are gathered anew on each call, so n refers to the form as it is now and may name
  // another field after fields were added or removed.
  const std::vector<std::wstring> names = FieldNamesInOrder(*form);
  if (n >= names.size()) return std::nullopt;
  return names[static_cast<std::size_t>(n)];
}

void ScriptDocumentHost::ResetForm(const std::vector<std::wstring>& names, bool named) {
  Core::AcroForm* form = FormOfScriptHost(*this);
  if (!form) return;
  // Only the names of fields are kept: a name that matches no field changes nothing.
  const std::unordered_set<std::wstring> fields = FullNames(*form);
  std::vector<Core::FieldReference> kept;
  for (const std::wstring& name : names)
    if (fields.contains(name)) kept.push_back(Core::FieldReference{nullptr, name, true});
  // The flag goes along because kept may be empty although names were given. Without it, a request
  // naming only unknown fields would look like a request to reset the whole form.
  form->ResetFields(kept, named);
  GetDocument()->OnModified();
}

void ScriptDocumentHost::NewPage(std::optional<int> n) {
  Core::Document* document = GetDocument();
  if (!document) return;
  const int count = document->GetPageCount();
  // Page n counted from 1 has index n - 1, and the page after it has index n. With 5 pages, n = 2
  // inserts after index 1 and shows index 2; n = 0, n = 9 or no n gives 5, the end.
  const int after = n && *n > 0 && *n <= count ? *n : count;
  const auto blank = LoadEmptyTemplate();
  if (!blank || blank->GetPageCount() < 1) return;
  Core::InsertPageContext progress(-1);
  bool inserted = false;
  // A thrown exception counts as a refused insertion: the document is not marked modified, the
  // view is not told, and the exception does not reach the calling script.
  try {
    inserted = document->InsertPages(*blank, after - 1, {0}, progress);
  } catch (const std::exception&) {
    inserted = false;
  }
  if (!inserted) return;
  document->OnModified();
  ShowInsertedPage(after);
}

}  // namespace JavaScript
