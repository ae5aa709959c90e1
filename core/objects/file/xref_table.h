#pragma once
// The cross-reference table of one file: where each object lies (at an offset, or inside an
// object stream) and the trailer values merged from every section. Sections are read from the
// newest to the oldest, so the first entry stored for a number wins, and a number that a newer
// section marks free gets no entry from an older one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/objects/file/xref_entries.h"

namespace Core {

class InputBuffer;
class IObjectSource;
class PDFObject;
class PDFObjectDictionary;
class PDFObjectStream;

class CPDF_Xref_Table {
 public:
  using Entries = XrefEntries;

  CPDF_Xref_Table() = default;
  virtual ~CPDF_Xref_Table() = default;
  CPDF_Xref_Table(const CPDF_Xref_Table&) = delete;
  CPDF_Xref_Table& operator=(const CPDF_Xref_Table&) = delete;

  bool Find(std::int32_t number, XrefEntry& entry) const;
  bool Contains(std::int32_t number) const { return entries_.count(number) != 0; }
  // Stores the entry, replacing any entry of the number.
  void Set_Entry(std::int32_t number, const XrefEntry& entry) { entries_.Assign(number, entry); }
  // Entries whose type is not 0.
  std::size_t Count_Used() const;
  const Entries& GetEntries() const { return entries_; }
  // The largest object number with an entry; 0 without entries.
  std::int32_t GetLargestNumber() const { return entries_.Largest(); }

  // Merges one trailer (or a cross-reference stream's dictionary read as one): XRefStm and
  // Prev follow the last dictionary that has them; Size, Root, Encrypt, Info and ID are taken
  // only while the table has none (an ID only when it is a direct array).
  void Merge_Trailer(const PDFObjectDictionary& trailer);
  // Reads `count` entries of a classic section, numbered from `first`, as 20-byte lines. Ends at
  // the end of the data. Raises CToken_Exception (code 10) for a line that is not an entry.
  void Load_Table_Section(InputBuffer& input, std::int32_t first, std::int32_t count);
  // Reads the entries of a cross-reference stream (its data is decoded through `file`) and
  // merges its dictionary as a trailer. Raises CPDF_File_Structure_Exception (code 10) when the
  // stream cannot be decoded or its W array cannot describe entries.
  void Load_Stream_Section(PDFObjectStream& stream, IObjectSource& file);
  // The free entries of the section just read start to hide older entries of their numbers.
  // Called once the section is complete (for a hybrid section, after its cross-reference stream).
  void Commit_Free_Entries();
  // Whether a section read so far marked the number free.
  bool Is_Freed(std::int32_t number) const { return freed_.count(number) != 0; }

  std::int32_t GetSize() const { return size_; }
  void SetSize(std::int32_t size) { size_ = size; }
  std::int64_t GetPrev() const { return prev_; }
  void SetPrev(std::int64_t prev) { prev_ = prev; }
  std::int64_t GetXRefStm() const { return xrefStm_; }
  void SetXRefStm(std::int64_t offset) { xrefStm_ = offset; }
  const std::vector<std::int32_t>& GetIndex() const { return index_; }
  const std::vector<std::int32_t>& GetW() const { return w_; }

  // Owned copies of the trailer values; null when absent. The pointers stay valid for whoever
  // holds them when a value is replaced.
  std::shared_ptr<const PDFObject> GetRoot() const { return root_; }
  std::shared_ptr<const PDFObject> GetEncrypt() const { return encrypt_; }
  std::shared_ptr<const PDFObject> GetInfo() const { return info_; }
  std::shared_ptr<const PDFObject> GetID() const { return id_; }
  // Replaces the Root with a copy of `root`.
  void Set_Root(const PDFObject& root);
  // Replaces the Info with a copy of `info`.
  void Set_Info(const PDFObject& info);

 private:
  // Stores an in-use entry unless the number already has one or a newer section freed it.
  void AddIfNew(std::int32_t number, const XrefEntry& entry);
  void MarkFree(std::int32_t number);

  std::int32_t size_ = 0;
  std::int64_t prev_ = 0;
  std::shared_ptr<const PDFObject> encrypt_;
  std::shared_ptr<const PDFObject> info_;
  std::shared_ptr<const PDFObject> id_;
  std::vector<std::int32_t> index_;
  std::vector<std::int32_t> w_;
  std::int64_t xrefStm_ = 0;
  std::shared_ptr<const PDFObject> root_;
  Entries entries_;
  std::set<std::int32_t> freed_;
  std::vector<std::int32_t> pendingFree_;
};

}  // namespace Core
