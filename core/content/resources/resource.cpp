#include "core/content/resources/resource.h"

#include <stdexcept>

#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

Resource::~Resource() = default;

void Resource::SetReference(const PDFObjectReference* reference) {
  reference_ = reference ? CloneAs(*reference) : nullptr;
}

std::unique_ptr<PDFObjectReference> Resource::CloneReference() const { return CloneAs(reference_); }

void Resource::Load(const PDFObject* object, Repository* repository) {
  if (loaded_ || !object) return;
  if (object->GetType() == EPOT_Reference) {
    // Copy first: the object may be the resource's own reference.
    auto reference = CloneAs(static_cast<const PDFObjectReference&>(*object));
    reference_ = std::move(reference);
    PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
    if (!file) throw std::runtime_error("Resource has no file to load from");
    const PDFObject* resolved = file->LoadObjByRef(*reference_);
    if (!resolved) throw CResources_Exception(ObjectError::CannotLoad, "Resource object cannot be read");
    DoLoad(*resolved, repository);
  } else {
    direct_ = object->Clone();
    DoLoad(*direct_, repository);
  }
  loaded_ = true;
}

void Resource::Reload(Repository& repository) {
  if (loaded_ || !reference_ || reloadFailed_) return;
  try {
    const auto reference = CloneReference();
    Load(reference.get(), &repository);
  } catch (const std::runtime_error&) {
    reloadFailed_ = true;
  }
}

void Resource::Release() {
  if (!loaded_ || !reference_) return;
  DoUnload();
  loaded_ = false;
}

std::unique_ptr<PDFObject> Resource::Save(Repository* repository) {
  const auto save = [&]() -> std::unique_ptr<PDFObject> {
    // The file still holds the object an unloaded resource came from; its data is not at hand.
    if (!loaded_ && reference_) return CloneReference();
    std::unique_ptr<PDFObject> result = DoSave(repository);
    if (!result && direct_) result = direct_->Clone();
    if (result && result->GetType() == EPOT_Reference)
      SetReference(static_cast<const PDFObjectReference*>(result.get()));
    return result;
  };
  // Under the repository's lock, as a load is: a page loaded meanwhile never meets the resource
  // half saved, and a resource that takes its own lock while saving (and asks the repository for
  // its file or registers its masks) keeps the order of a load, repository first.
  return repository ? repository->WithLock(save) : save();
}

}  // namespace Core
