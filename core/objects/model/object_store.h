#pragma once
// A file that objects can be added to as well as read from: what the wrappers, name trees and
// other document structures need when they write themselves as new indirect objects.

#include <memory>

#include "core/objects/model/object_source.h"

namespace Core {

class PDFObject;
class PDFObjectReference;

class IObjectStore : public IObjectSource {
 public:
  // Makes the object a new indirect object (next free number, generation 0) and answers a copy of
  // its reference. The file takes the object over.
  virtual std::shared_ptr<PDFObjectReference> AddIndirectObject(std::shared_ptr<PDFObject> object) = 0;

 protected:
  IObjectStore() = default;
  IObjectStore(const IObjectStore&) = default;
  IObjectStore& operator=(const IObjectStore&) = default;
};

}  // namespace Core
