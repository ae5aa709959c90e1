#pragma once
// Writes a whole PDF file as a new, complete file: the header, every indirect object that the
// trailer's Root and Info reach (once each, depth first, under its own number and generation),
// the Encrypt dictionary of an encrypted save, one classic cross-reference table and the trailer.
// Objects that nothing reaches are dropped; nothing is renumbered; there is no object or
// cross-reference stream in the output.
//
// Append writes an incremental update instead, for files whose signatures must keep their signed
// bytes: the source's bytes unchanged, then only the objects changed or made in memory (and what
// they reach that the source does not hold), then a section in the form of the source's last one
// (a classic table, or a cross-reference stream after one) with Prev at that section, and the
// trailer with the source's Encrypt reference and ID. Objects are encrypted as the source is.
// AppendAfter writes one more update after an earlier write of the same save (a further new
// signature, which must not change the bytes the one before it covers): the objects changed in
// memory since that write.
//
// Stream data that the source file stores is copied from the source in blocks of kCopyBlock
// bytes, never held whole, unless it has to be decrypted or encrypted anew; data held in memory
// (decoded data is compressed with Flate first) is written from memory. Strings and streams are
// encrypted through the security seam as they are written; the objects in memory are untouched.
//
// The save reports its steps and progress to the save context and tests its cancel flag before
// every object. Every failure raises: a failed write, a failed read of the source, a cancel. The
// file's own cross-reference table is left as it is; the table of the written file is handed to
// whoever puts the written file in place of the source.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/file/pdf_file_object_table.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

class FileHandle;
class IFileSecurityHandler;
class IFileWriterSecurity;
class OutputBuffer;
class PDFFile;
class SaveContext;

class FileWriter {
 public:
  // Capacity of the output buffer over the target.
  static constexpr std::int32_t kOutputCapacity = 65536;
  // Stream data is copied from the source in blocks of this size; the output buffer hands the
  // whole output blocks' worth of each to the target in one write. Blocks of 1 MiB saved no time
  // that could be told from the machine's noise on a rewrite of 90 MB of images, and held more.
  static constexpr std::size_t kCopyBlock = std::size_t{256} << 10;
  // The largest offset a classic cross-reference entry holds (ten decimal digits).
  static constexpr std::uint64_t kMaxXrefOffset = 9999999999ull;

  // `security` encrypts the save; null takes the writer side of the file's own security handler.
  // A file read encrypted is never written without one (the save raises), so that it neither
  // loses its protection unasked nor is written with strings it could not decrypt.
  explicit FileWriter(PDFFile& file, IFileWriterSecurity* security = nullptr);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Writes the file into `target`, an open, empty file. Answers true; raises every failure:
  // CCore_Exception "Abort save thread" (code 0) when cancelled, CBuffer_Exception (code 5) when
  // the target does not take the bytes, CFile_Exception when the source cannot give a stream's
  // stored bytes or the file cannot be written, and the errors of the object writers and the
  // security seam. The bytes are all handed to the target when it answers; flushing them to the
  // disk is the caller's.
  bool Save(FileHandle& target, SaveContext& context);

  // Whether Append can write the save: the file is written with the security it was read with.
  bool CanAppend() const;
  // Whether the save keeps the security the file was read with.
  bool KeepsSecurity() const;
  // Writes a copy of the source's bytes and, after it, the update (see above) into `target`, an
  // open, empty file. Raises as Save does, and CFile_Exception when the save changes the file's
  // security (an update cannot re-encrypt what it does not rewrite). The written table holds the
  // source's entries with the update's over them.
  bool Append(FileHandle& target, SaveContext& context);

  // An earlier write of the same save that the target holds, nothing after it: its table (every
  // entry of the written bytes, the trailer values written), the offset of its section and
  // whether that is a cross-reference stream, and the changed objects as it wrote them.
  struct Earlier {
    const CPDF_Xref_Table* table = nullptr;
    std::int64_t sectionOffset = 0;
    bool streamSection = false;
    IndirectObjectTable::Objects objects;
  };
  // Writes an update after `earlier` at the end of `target`: the objects changed in memory since
  // (a number given a new value, or new), a section in the earlier one's form with Prev at it.
  // The written table holds the earlier entries with the update's over them. Raises as Append.
  bool AppendAfter(FileHandle& target, SaveContext& context, const Earlier& earlier);

  // Writes the file into a new temporary file in the folder of `path`, flushes it to the disk and
  // renames it over `path`. An existing target keeps its permissions; a target that may not be
  // written is refused. On any failure the temporary file is deleted, `path` is left as it was,
  // and the error passes on (CBuffer_Exception code 5 for a target that cannot be created or
  // replaced).
  void SaveTo(const std::filesystem::path& path, SaveContext& context);

  // After a successful save: the table of the written file (entries counted from its first byte,
  // the trailer values written) and the offset of its cross-reference section. The file's own
  // table is not replaced: the owner installs this one once the written file has become the
  // file it reads from.
  std::unique_ptr<CPDF_Xref_Table> TakeWrittenTable() { return std::move(written_); }
  std::int64_t GetWrittenSectionOffset() const { return sectionOffset_; }
  // Whether the written section is a cross-reference stream.
  bool WroteStreamSection() const { return streamSection_; }
  // The changed objects as the save began: what an update after it compares against.
  IndirectObjectTable::Objects TakeWrittenObjects() { return std::move(writtenObjects_); }

  // --- Parts of the save ---
  // The ID the save writes: the file's when it has one with a first element, else a new array
  // of two different 16-byte strings (the security seam then follows the new identifier).
  void EnsureDocumentId();
  const PDFObjectArray* GetDocumentId() const { return id_.get(); }
  // Writes every object reachable from `start` that is not written yet.
  void SaveIndirects(const PDFObjectReference& start, OutputBuffer& out, SaveContext& context);
  // Writes one indirect object.
  void Save_Indirect(const std::shared_ptr<PDFObject>& object, const PDFObjectReference& reference, OutputBuffer& out);
  // Encrypts the strings of a value for writing under `reference` and puts the references it
  // holds on the work list, in the order met.
  void Prepare_For_Writing(PDFObject& value, const PDFObjectReference& reference);
  // Compresses a stream's data with Flate and makes it the stream's only filter.
  static void Recompress_Stream(PDFObjectStream& stream);
  // Takes the content of a stream's external data file, compressed with Flate, as its data.
  // False without a path, or when the file cannot be opened (reported with code 6) or compressed.
  static bool LoadExternalStreamData(PDFObjectStream& stream);
  // The cross-reference section of `table` and, after it, "trailer\n" and `trailer`. A section
  // of an update lists only the table's entries (no free entry stands in for unwritten numbers).
  static void Save_Xref_Table(const CPDF_Xref_Table& table, PDFObjectDictionary& trailer, OutputBuffer& out,
                              bool update = false);

 private:
  void WriteHeader(OutputBuffer& out);
  void SaveStream(const PDFObjectStream& stream, const PDFObjectReference& reference, OutputBuffer& out);
  // Whether the stream's stored bytes are written as they are.
  bool CopiesStoredBytes(const PDFObjectStream& stream, const PDFObjectReference& reference) const;
  void CopyStoredBytes(std::uint64_t position, std::uint64_t length, OutputBuffer& out);
  void PrepareStreamEntries(PDFObjectStream& stream, const PDFObjectReference& reference, bool recompressed);
  void PushReference(const PDFObjectReference& reference);
  // Puts the references a value holds on the work list, as Prepare_For_Writing does, changing
  // nothing.
  void PushReferences(const PDFObject& value);
  // Writes the object as null in place of what it could not write, and records the repair.
  void WriteNull(const PDFObjectReference& reference, OutputBuffer& out, std::string repair);
  // What a value inside the object `reference` is written as when it cannot be written as it
  // stands (a direct stream: a reference to a new indirect object; a bare keyword: null), the
  // repair recorded; null when it is written as it is. `key` names its dictionary entry, if any.
  std::unique_ptr<PDFObject> Replacement(const PDFObject& element, const PDFObjectReference& reference,
                                         std::string_view key);
  void ReplaceEntries(const PDFObjectDictionary::Entries& entries,
                      const std::function<void(const std::string&, std::unique_ptr<PDFObject>)>& set,
                      const PDFObjectReference& reference);
  void WriteEncryption(OutputBuffer& out);
  std::unique_ptr<PDFObjectDictionary> MakeTrailer();
  bool WriteUpdate(FileHandle& target, SaveContext& context, const Earlier* earlier);
  // Whether SaveIndirects writes the number: every number in a full save; in an update, those
  // changed in memory and those the bytes it follows do not hold.
  bool Writes(std::int32_t number) const;
  // Whether the source's last section is a cross-reference stream.
  bool SourceEndsWithXrefStream();
  // The update's cross-reference stream (entries of `written_` and its own), from `trailer`.
  void WriteXrefStream(PDFObjectDictionary& trailer, OutputBuffer& out);

  PDFFile& file_;
  // The file's handler, held for the writer's life when its writer side is the one used.
  std::shared_ptr<IFileSecurityHandler> handler_;
  IFileWriterSecurity* security_;
  // The trailer's Root and Info as the save began, held for the whole save: reading an object may
  // rebuild the file's table, which then holds values of its own.
  std::shared_ptr<const PDFObject> root_;
  std::shared_ptr<const PDFObject> info_;
  std::unique_ptr<CPDF_Xref_Table> written_;
  std::vector<PDFObjectReference> work_;
  std::unique_ptr<PDFObjectArray> id_;
  std::shared_ptr<PDFObjectReference> encrypt_;
  std::int32_t largestWritten_ = 0;
  // The source's size as the save began: stored data must lie within it.
  std::uint64_t sourceSize_ = 0;
  // The block stored data is copied through, kept for the whole save.
  std::unique_ptr<std::uint8_t[]> copyBlock_;
  std::size_t copyBlockSize_ = 0;
  std::int64_t sectionOffset_ = 0;
  // Set while Append runs: the numbers changed in memory as the save began.
  bool appending_ = false;
  std::set<std::int32_t> changed_;
  // While an update is written: the table of the bytes it follows.
  const CPDF_Xref_Table* baseTable_ = nullptr;
  bool streamSection_ = false;
  IndirectObjectTable::Objects writtenObjects_;
};

}  // namespace Core
