#pragma once
// The indirect objects of a file held in memory: those read from the file (loaded set) and
// those created, replaced or marked changed in memory (changed set). A number is in at most one
// set; lookups try the changed set first.
//
// Lifetime. An object read for a caller (Find with `keep`, InsertLoaded without `forWriter`) is
// kept until it is replaced or cleared; then it is set aside, not freed, because callers hold
// plain pointers to values they resolved, and ReleaseSetAside frees what was set aside once the
// owner knows that nobody holds such a pointer. An object read only for the writer of a save
// (InsertLoaded with `forWriter`) is not handed out as a plain pointer: ReleaseWriterReads drops
// it as soon as no shared pointer other than the table's holds it or its value, so a whole
// rewrite does not keep the file in memory. Handing such an object to a caller (Find with
// `keep`, MarkChanged) keeps it from then on. Indirect objects in the table are never changed in
// place; a new value comes in a new indirect object.
//
// Every operation is safe from any thread: lookups take a shared lock, changes an exclusive one.
// The owner runs ReleaseWriterReads only while no read of the file is in progress (a read in
// progress may hold a writer's object through a plain pointer while it parses).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <unordered_set>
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

  // The object of that number, changed set first; null when neither set has it. With `keep`, an
  // object read for the writer is kept from now on (it is being handed out).
  std::shared_ptr<PDFObjectIndirect> Find(std::int32_t number, bool keep = true);
  // Puts a newly read object into the loaded set. When either set already holds its number
  // (another thread read it first), that object is kept and answered. `forWriter`: read only for
  // the writer of a save (see above).
  std::shared_ptr<PDFObjectIndirect> InsertLoaded(std::shared_ptr<PDFObjectIndirect> object, bool forWriter = false);
  // A new object, generation 0, under the next free number; answers the number.
  std::int32_t Add(std::shared_ptr<PDFObject> value);
  // The value of that number: a held object is replaced by one with the same generation in the
  // changed set; otherwise a new one with generation 0 enters it.
  void Set(std::int32_t number, std::shared_ptr<PDFObject> value);
  // Moves a loaded object to the changed set; nothing when it is not loaded.
  void MarkChanged(std::int32_t number);
  // Empties both sets (their objects are set aside, see above).
  void Clear();
  // Drops the objects read for the writer that nobody else holds; answers how many.
  std::size_t ReleaseWriterReads();
  // Drops the object of that number when it was read only for the writer (or a scope of short
  // reads, which reads the same way) and nobody else holds it; answers whether it went.
  bool ReleaseUnshared(std::int32_t number);
  // Frees the objects set aside by Set and Clear; answers how many.
  std::size_t ReleaseSetAside();
  std::size_t CountWriterReads() const;
  std::size_t CountSetAside() const;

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
  // Numbers in the loaded set read only for the writer; its size is read without the lock, so
  // that lookups pay nothing while no save runs.
  std::unordered_set<std::int32_t> forWriter_;
  std::atomic<std::size_t> forWriterCount_{0};
};

}  // namespace Core
