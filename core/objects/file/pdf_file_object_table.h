#pragma once
// The indirect objects of a file held in memory: those read from the file (loaded set) and
// those created, replaced or marked changed in memory (changed set). A number is in at most one
// set; lookups try the changed set first.
//
// Values handed out stay valid for the life of the table: an object that is replaced or cleared
// is kept aside (never freed while the table lives), because callers hold plain pointers to
// values they resolved. Indirect objects in the table are never changed in place; a new value
// comes in a new indirect object.
//
// Every operation is safe from any thread: lookups take a shared lock, changes an exclusive one.

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "core/objects/model/pdf_object_indirect.h"

namespace Core {

class IndirectObjectTable {
 public:
  using Objects = std::map<std::int32_t, std::shared_ptr<PDFObjectIndirect>>;

  // `nextNumber` is the number the next new object takes.
  explicit IndirectObjectTable(std::int32_t nextNumber) : next_(nextNumber) {}
  IndirectObjectTable(const IndirectObjectTable&) = delete;
  IndirectObjectTable& operator=(const IndirectObjectTable&) = delete;

  // The object of that number, changed set first; null when neither set has it.
  std::shared_ptr<PDFObjectIndirect> Find(std::int32_t number) const;
  // Puts a newly read object into the loaded set. When either set already holds its number
  // (another thread read it first), that object is kept and answered.
  std::shared_ptr<PDFObjectIndirect> InsertLoaded(std::shared_ptr<PDFObjectIndirect> object);
  // A new object, generation 0, under the next free number; answers the number.
  std::int32_t Add(std::shared_ptr<PDFObject> value);
  // The value of that number: a held object is replaced by one with the same generation in the
  // changed set; otherwise a new one with generation 0 enters it.
  void Set(std::int32_t number, std::shared_ptr<PDFObject> value);
  // Moves a loaded object to the changed set; nothing when it is not loaded.
  void MarkChanged(std::int32_t number);
  // Empties both sets (their objects stay alive, see above).
  void Clear();

  std::int32_t GetNextNumber() const;
  // Keeps new numbers clear of numbers found in the file.
  void RaiseNextNumber(std::int32_t atLeast);

  // Copies of the sets, for writers and tests.
  Objects GetLoaded() const;
  Objects GetChanged() const;

 private:
  void Retire(std::shared_ptr<PDFObjectIndirect> object);

  mutable std::shared_mutex mutex_;
  Objects loaded_;
  Objects changed_;
  std::int32_t next_;
  std::vector<std::shared_ptr<PDFObjectIndirect>> retired_;
};

}  // namespace Core
