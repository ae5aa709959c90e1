#pragma once
// Base of the object wrappers: a catalog, page or action entry that may be given either directly
// or as a reference, resolved through the file only when it is used.

#include <memory>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class PDFObjectWrapper {
 public:
  virtual ~PDFObjectWrapper() = default;

  // The held reference, or null when the wrapper holds a direct object or nothing.
  const PDFObjectReference* GetReference() const { return reference_.get(); }

 protected:
  PDFObjectWrapper() = default;
  explicit PDFObjectWrapper(std::unique_ptr<PDFObjectReference> reference) : reference_(std::move(reference)) {}
  PDFObjectWrapper(const PDFObjectWrapper& other) : reference_(CloneAs(other.reference_)) {}
  PDFObjectWrapper& operator=(const PDFObjectWrapper& other) {
    if (this != &other) reference_ = CloneAs(other.reference_);
    return *this;
  }

  std::unique_ptr<PDFObjectReference> reference_;
};

}  // namespace Core
