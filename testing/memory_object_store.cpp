/*
 * Keeps numbered objects in a map, falls back to the base source for others, and writes the graph
 * reachable from a root as a PDF file. WritePdf first gathers object numbers by following what
 * CollectReferences finds, then saves the objects in ascending order and notes their offsets for
 * the cross-reference table. WriteNamesDocument adds a page tree and a catalog to the store and
 * passes the catalog to WritePdf. Both passes read through LoadObjByRef, so writing also raises
 * the load count.
 */
#include "testing/memory_object_store.h"

#include <cstdio>
#include <set>
#include <vector>

#include "core/objects/base/memory_output_buffer.h"

namespace KeloTest {

namespace {

void CollectReferences(const Core::PDFObject* object, std::vector<int>& found);

void CollectEntries(const Core::PDFObjectDictionary::Entries& entries, std::vector<int>& found) {
  for (const auto& [key, value] : entries) CollectReferences(value.get(), found);
}

// Appends the numbers of the references inside one object without following them, so the recursion
// stays within directly nested values and objects that refer to each other cannot trap it. A
// number may be appended more than once; WritePdf drops the repeats.
void CollectReferences(const Core::PDFObject* object, std::vector<int>& found) {
  if (!object) return;
  switch (object->GetType()) {
    case Core::EPOT_Reference:
      found.push_back(static_cast<const Core::PDFObjectReference&>(*object).GetNumber());
      break;
    case Core::EPOT_Array: {
      const auto& array = static_cast<const Core::PDFObjectArray&>(*object);
      for (std::size_t i = 0; i < array.Size(); ++i) CollectReferences(array.Get(i), found);
      break;
    }
    case Core::EPOT_Dictionary:
      CollectEntries(static_cast<const Core::PDFObjectDictionary&>(*object).GetEntries(), found);
      break;
    case Core::EPOT_Stream: {
      const auto& stream = static_cast<const Core::PDFObjectStream&>(*object);
      CollectEntries(stream.GetOtherEntries(), found);
      // The stream holds these entries apart from GetOtherEntries(), so an indirect DecodeParms or
      // Filter would be missed without visiting them here.
      const Core::StreamEntries& entries = stream.GetEntries();
      CollectReferences(entries.decodeParmsDict.get(), found);
      CollectReferences(entries.decodeParmsArray.get(), found);
      CollectReferences(entries.decodeParmsRef.get(), found);
      CollectReferences(entries.filterRef.get(), found);
      CollectReferences(entries.fileSpec.get(), found);
      break;
    }
    default: break;
  }
}

}  // namespace

// Replaces any object already held under the number. The next free number stays above those put:
// after Put(7) it is at least 8, and a later Put(3) leaves it there, so AddIndirectObject cannot
// overwrite either.
Core::PDFObjectReference MemoryObjectStore::Put(int number, std::unique_ptr<Core::PDFObject> object) {
  objects_[number] = std::move(object);
  if (number >= next_) next_ = number + 1;
  return Core::PDFObjectReference(number, 0);
}

Core::PDFObject* MemoryObjectStore::Get(int number) const {
  const auto it = objects_.find(number);
  return it == objects_.end() ? nullptr : it->second.get();
}

Core::PDFObject* MemoryObjectStore::LoadObjByRef(const Core::PDFObjectReference& reference) {
  // Counts each call, including those that end at the base source or at the null object.
  ++loads_;
  // Objects held here have generation 0, so a reference with another generation goes straight to
  // the base.
  if (reference.GetGeneration() == 0) {
    if (Core::PDFObject* object = Get(reference.GetNumber())) return object;
  }
  if (base_) {
    if (Core::PDFObject* object = base_->LoadObjByRef(reference)) return object;
  }
  // Callers such as WritePdf use the result without a null check, so a miss must still give an
  // object.
  return &null_;
}

bool MemoryObjectStore::EnsureStreamLoaded(Core::PDFObjectStream& stream) {
  // Without a base there is nowhere to load data from, so only a stream that is already decoded
  // counts as loaded.
  return base_ ? base_->EnsureStreamLoaded(stream) : stream.GetState() == Core::StreamState::Decoded;
}

std::shared_ptr<Core::PDFObjectReference> MemoryObjectStore::AddIndirectObject(
    std::shared_ptr<Core::PDFObject> object) {
  // The store shares the object with the caller, so later changes to it show in the written file;
  // WriteNamesDocument relies on this for the page's Parent.
  const int number = next_++;
  objects_[number] = std::move(object);
  ++added_;
  return std::make_shared<Core::PDFObjectReference>(number, 0);
}

std::string MemoryObjectStore::WritePdf(const Core::PDFObjectReference& root, int baseFrom) {
  std::set<int> numbers;
  std::vector<int> pending{root.GetNumber()};
  while (!pending.empty()) {
    const int number = pending.back();
    pending.pop_back();
    // With `baseFrom` 10, number 4 is skipped unless the store itself holds it, while 12 is looked
    // up in the base too.
    if (number < baseFrom && !Get(number)) continue;
    // Each number is expanded once, which ends cycles such as a page and its Parent.
    if (!numbers.insert(number).second) continue;
    CollectReferences(LoadObjByRef(Core::PDFObjectReference(number, 0)), pending);
  }
  Core::CMemory_Output_Buffer out;
  out.WriteString("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
  std::map<int, std::uint64_t> offsets;
  for (const int number : numbers) {
    Core::PDFObject* object = LoadObjByRef(Core::PDFObjectReference(number, 0));
    // A number that resolves to null gets no offset and is listed as free below.
    if (object->GetType() == Core::EPOT_Null) continue;
    offsets[number] = out.GetPosition();
    out.WriteInteger(number);
    out.WriteString(" 0 obj\n");
    object->Save(out);
    out.WriteString("\nendobj\n");
  }
  // One more than the highest number written: objects 1, 2 and 5 give 6, with free entries for 3
  // and 4. With no objects, only entry 0 remains.
  const int size = offsets.empty() ? 1 : offsets.rbegin()->first + 1;
  const std::uint64_t xref = out.GetPosition();
  out.WriteString("xref\n0 ");
  out.WriteInteger(size);
  out.WriteString("\n0000000000 65535 f \n");
  for (int number = 1; number < size; ++number) {
    const auto it = offsets.find(number);
    if (it == offsets.end()) {
      out.WriteString("0000000000 65535 f \n");
      continue;
    }
    char line[32];
    // Each entry must be exactly 20 bytes, the blank before the newline included, because readers
    // find an entry by multiplying its number.
    std::snprintf(line, sizeof line, "%010llu 00000 n \n", static_cast<unsigned long long>(it->second));
    out.WriteString(line);
  }
  out.WriteString("trailer\n<</Size ");
  out.WriteInteger(size);
  out.WriteString("/Root ");
  root.Clone()->Save(out);
  out.WriteString(">>\nstartxref\n");
  out.WriteUnsigned(xref);
  out.WriteString("\n%%EOF\n");
  return out.GetString();
}

std::string MemoryObjectStore::WriteNamesDocument(const Core::PDFObjectReference* names, int baseFrom) {
  using namespace Core;
  auto page = std::make_shared<PDFObjectDictionary>();
  page->Set("Type", PDFObjectName("Page"));
  page->Set("MediaBox", PDFObjectArray(Math::Rectangle(0, 200, 200, 0)));
  const auto pageReference = AddIndirectObject(page);
  auto pages = std::make_shared<PDFObjectDictionary>();
  pages->Set("Type", PDFObjectName("Pages"));
  auto kids = std::make_unique<PDFObjectArray>();
  kids->Add(*pageReference);
  pages->Set("Kids", std::move(kids));
  pages->Set("Count", PDFObjectInt(1));
  const auto pagesReference = AddIndirectObject(pages);
  // Page and page tree refer to each other, so one must be stored before its reference to the
  // other can be set.
  page->Set("Parent", *pagesReference);
  auto catalog = std::make_shared<PDFObjectDictionary>();
  catalog->Set("Type", PDFObjectName("Catalog"));
  catalog->Set("Pages", *pagesReference);
  if (names) catalog->Set("Names", *names);
  return WritePdf(*AddIndirectObject(catalog), baseFrom);
}

}  // namespace KeloTest
