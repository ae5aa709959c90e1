#include "core/annots/optional_content/oc_properties.h"

#include <algorithm>
#include <stdexcept>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/ocg.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"

namespace Core {
namespace {

const PDFObject* Resolved(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* value = dictionary.Get(key);
  return value ? value->Resolve(file) : nullptr;
}

}  // namespace

OCProperties::OCProperties(PDFFile& file, const PDFObject& object) : file_(file) {
  const PDFObject* resolved = object.Resolve(&file_);
  if (!resolved || resolved->GetType() != EPOT_Dictionary)
    throw CDocument_Exception(ObjectError::WrongKind, "Bad object type");
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);

  const PDFObject* groups = Resolved(dictionary, "OCGs", &file_);
  if (!groups || groups->GetType() != EPOT_Array)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCProperties::OCProperties",
                    "OCProperties: OCGs array can't load");
  const auto& array = static_cast<const PDFObjectArray&>(*groups);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* entry = array.Get(i);
    // A group is known by the reference that names it; a direct dictionary cannot be.
    if (!entry || entry->GetType() != EPOT_Reference) continue;
    const auto& reference = static_cast<const PDFObjectReference&>(*entry);
    std::shared_ptr<OCG> group;
    try {
      group = std::make_shared<OCG>(file_, reference);
    } catch (const std::exception&) {
      continue;  // one bad group does not cost the document its layers
    }
    auto [it, added] = groups_.insert_or_assign(reference, group);
    if (added) {
      fileOrder_.push_back(group);
    } else {
      std::replace_if(
          fileOrder_.begin(), fileOrder_.end(),
          [&](const std::shared_ptr<OCG>& old) { return old->GetReference()->IsEqual(&reference); }, group);
    }
  }

  const PDFObject* defaultConfig = dictionary.Get("D");
  if (!defaultConfig || !defaultConfig->Resolve(&file_) || defaultConfig->Resolve(&file_)->GetType() == EPOT_Null)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCProperties::OCProperties",
                    "OCProperties: D dictionary can't load");
  defaultConfig_ = std::make_shared<OCConfig>(file_, *defaultConfig, this);

  if (const PDFObject* configs = Resolved(dictionary, "Configs", &file_); configs && configs->GetType() == EPOT_Array) {
    const auto& list = static_cast<const PDFObjectArray&>(*configs);
    for (std::size_t i = 0; i < list.Size(); ++i)
      configs_.push_back(std::make_shared<OCConfig>(file_, *list.Get(i), this));
  }
}

OCProperties::~OCProperties() = default;

std::shared_ptr<PDFObjectReference> OCProperties::Save() {
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  auto groups = std::make_unique<PDFObjectArray>();
  for (const auto& [reference, group] : groups_) groups->Add(group->Save());
  dictionary->Set("OCGs", std::move(groups));
  if (defaultConfig_) dictionary->Set("D", defaultConfig_->Save());
  if (!configs_.empty()) {
    auto configs = std::make_unique<PDFObjectArray>();
    for (const auto& config : configs_) configs->Add(config->Save());
    dictionary->Set("Configs", std::move(configs));
  }
  return file_.AddIndirectObject(std::move(dictionary));
}

std::shared_ptr<OCG> OCProperties::FindOCG(const PDFObjectReference& reference) const {
  const auto it = groups_.find(reference);
  return it == groups_.end() ? nullptr : it->second;
}

OCG* OCProperties::GetFirstOCG() const { return groups_.empty() ? nullptr : groups_.begin()->second.get(); }

OCG* OCProperties::GetNextOCG(const OCG* group) const {
  if (!group || !group->GetReference()) return nullptr;
  auto it = groups_.find(*group->GetReference());
  if (it == groups_.end() || ++it == groups_.end()) return nullptr;
  return it->second.get();
}

std::shared_ptr<OCProperties> OCProperties::Of(const Repository* repository) {
  Document* document = repository ? repository->GetDocument() : nullptr;
  return document ? std::dynamic_pointer_cast<OCProperties>(document->GetOCProperties()) : nullptr;
}

std::function<std::shared_ptr<IDocumentOptionalContent>(Document&, const PDFObject&)> OCProperties::Factory() {
  return [](Document& document, const PDFObject& object) -> std::shared_ptr<IDocumentOptionalContent> {
    return std::make_shared<OCProperties>(document.GetPDFFile(), object);
  };
}

}  // namespace Core
