#pragma once
// The document's file seen as an object store: what the wrappers and name trees need when they
// turn a direct value into a new indirect object of the file.

#include <memory>

#include "core/objects/object_store.h"
#include "core/objects/pdf_file.h"

namespace Core {

class DocumentObjectStore : public IObjectStore {
 public:
  explicit DocumentObjectStore(PDFFile& file) : file_(file) {}

  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override { return file_.LoadObjByRef(reference); }
  bool EnsureStreamLoaded(PDFObjectStream& stream) override { return file_.EnsureStreamLoaded(stream); }
  std::shared_ptr<PDFObjectReference> AddIndirectObject(std::shared_ptr<PDFObject> object) override {
    return file_.AddIndirectObject(std::move(object));
  }

 private:
  PDFFile& file_;
};

}  // namespace Core
