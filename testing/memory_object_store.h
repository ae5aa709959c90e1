#pragma once
// Test helper: an object store in memory, optionally over another source (objects it does not
// hold are read from there), that can write what it holds as a small complete PDF file.

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace KeloTest {

class MemoryObjectStore : public Core::IObjectStore {
 public:
  explicit MemoryObjectStore(Core::IObjectSource* base = nullptr, int firstNewNumber = 1)
      : base_(base), next_(firstNewNumber) {}

  // Stores the object under the number (generation 0) and answers its reference.
  Core::PDFObjectReference Put(int number, std::unique_ptr<Core::PDFObject> object);
  Core::PDFObject* Get(int number) const;
  int GetLoadCount() const { return loads_; }
  int GetAddedCount() const { return added_; }

  // The object held under the reference's number and generation, else the base source's; the
  // shared null object when neither has it.
  Core::PDFObject* LoadObjByRef(const Core::PDFObjectReference& reference) override;
  bool EnsureStreamLoaded(Core::PDFObjectStream& stream) override;
  std::shared_ptr<Core::PDFObjectReference> AddIndirectObject(std::shared_ptr<Core::PDFObject> object) override;

  // A PDF 1.7 file with a classic cross-reference table holding every object reachable from the
  // trailer's Root, each under its own number: the objects the store holds itself, and those of
  // the base source numbered `baseFrom` or above. References to other objects dangle.
  std::string WritePdf(const Core::PDFObjectReference& root, int baseFrom = std::numeric_limits<int>::max());
  // A new one-page document whose catalog holds `names` (when given) as its Names entry, written
  // as WritePdf does.
  std::string WriteNamesDocument(const Core::PDFObjectReference* names, int baseFrom = std::numeric_limits<int>::max());

 private:
  Core::IObjectSource* base_;
  int next_;
  int loads_ = 0;
  int added_ = 0;
  std::map<int, std::shared_ptr<Core::PDFObject>> objects_;
  Core::PDFObjectNull null_;
};

}  // namespace KeloTest
