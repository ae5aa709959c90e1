#pragma once
// One PDF file as the whole program sees it: the open source file, its cross-reference table,
// the objects read from it or made in memory, the security handler, and the locking that keeps
// a save away from reading. Every reference of a document resolves through LoadObjByRef.
//
// Ownership. LoadObjByRef answers a plain pointer into the object table. Replacing a value
// (SetIndirectObject) or emptying the cache (ClearObjectCache, after a save) sets the old objects
// aside rather than freeing them, and a rebuild of the table frees nothing, so a pointer stays
// valid while its holder has an access open (AccessGuard) and, without one, until
// ReleaseSetAsideObjects, which the owner calls at a safe point (after a save, when no thread has
// an access open). The writer of a save reads through LoadForWriting instead: it gets shared
// ownership, and what was read only for it is let go by ReleaseWriterReads once written, so a
// whole rewrite does not keep every object in memory.
//
// Short reads. While a ShortReads scope is open on a thread, the objects that thread reads from
// the file are held by the scope instead of kept by the file; when it closes, those that no other
// caller has asked for meanwhile (through LoadObjByRef on another thread or outside a scope) are
// let go, and are read again when asked for. A reader opens one around work that takes what it
// needs from the objects and keeps no pointer into them (a page's annotations, which a hundred
// thousand small dictionaries may describe). Scopes nest: an inner one joins the outer.
//
// Threads. Any thread may resolve references and read stream data at any time after Load.
// Lookups in the object table take a shared lock; reading from the source file, inserting into
// the table, changing a stream's data state, the object-stream cache and the rebuild by scanning
// run under the file's own recursive lock, so one object is read once and every thread gets the
// same object for a number. Lock order: the document lock, then the own lock, then the table's
// shared lock.
//
// The document lock. While any thread has an access open (every operation that reads the file
// opens one), a save cannot hold the document: LockDocument takes the document lock and then
// waits until the accesses of other threads have ended; an access opened by another thread
// meanwhile waits for UnlockDocument. Accesses of the thread that holds the document pass, so
// the save reads objects freely. A thread must not call LockDocument while other threads that
// hold accesses wait for the document lock through other means. Other locks come after the
// access: a thread opens its first access before it takes a lock that a save also takes.
//
// Security seam. The file's handler (IFileSecurityHandler, see pdf_file_security.h) is built by
// CreateCryptSystem at the end of Load through the factory given with SetSecurityHandlerFactory
// (the standard security handler, CryptSystem, by default; for an unencrypted file one that
// encrypts nothing until new settings are saved), or installed directly with SetSecurityHandler.
// Once installed, the object parser decrypts strings through it as objects are read, and stream
// data is decrypted through it when first read (EnsureStreamLoaded, EnsureStreamDecrypted).
// Without a handler (no factory) nothing is decrypted; IsEncrypted tells whether the trailer
// names an Encrypt dictionary.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/objects/base/critical_section.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/crypt/pdf_file_security.h"
#include "core/objects/file/file_repair_list.h"
#include "core/objects/file/pdf_file_object_streams.h"
#include "core/objects/file/pdf_file_object_table.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/object_store.h"
#include "core/objects/syntax/file_read_window.h"
#include "core/objects/syntax/object_parser.h"

namespace Core {

class CryptSystem;
class InputBuffer;

class StreamDecodeReader;
class PDFFile : public FileHandle, public IObjectStore, private IParserRepairs {
 public:
  // An unopened file; `documentLock` is the owning document's lock, borrowed.
  explicit PDFFile(CriticalSection& documentLock);
  ~PDFFile() override;
  PDFFile(const PDFFile&) = delete;
  PDFFile& operator=(const PDFFile&) = delete;

  // Opens the file read-only, loads its structure and creates the security handler. Raises
  // CFile_Exception "File is blocked for reading" (code 7) when the file cannot be opened, the
  // errors of the rebuild when the structure cannot be read at all, and the handler's errors.
  void Load(const std::filesystem::path& path);

  // --- Cross-reference loading ---
  // Header, the chain of sections and trailers, the object table; on any file-level error the
  // rebuild by scanning.
  void Load_Structure();
  // Finds "%PDF-" and sets the version and the header offset. Raises CFile_Exception
  // "PDF header id missing" (code 8).
  void Load_PDF_File_Header();
  // Reads the section at `offset` (absolute) with its trailer. Afterwards `offset` holds the next
  // older section's offset; the answer says whether there is one.
  bool Load_One_Xref(std::int64_t& offset);
  // Reads "trailer" and the dictionary after it and merges it into the table.
  void Load_Trailer(InputBuffer& input);
  // Rebuilds the table by scanning the whole file for objects and trailers. Runs at most once
  // per loaded file; later calls return at once. Raises CFile_Exception
  // "File structure is illegal." (code 8) when the scan finds no object. `reason` (why the table
  // could not be used) goes into the repair recorded.
  void Load_All_Xrefs_Manually(std::string_view reason = {});
  // Makes the table of a written file this file's table, once that file has become the one read.
  // The written file starts with its header and has not been rebuilt. `sections` are the ones the
  // save wrote, oldest first (one update per new signature); appended to the file's own bytes,
  // they go before the sections read, so every revision keeps its number.
  void ReplaceXrefTable(std::unique_ptr<CPDF_Xref_Table> table, const std::vector<std::int64_t>& sections,
                        bool appendedToOwnBytes);
  // The offsets of the sections read, in the order read.
  std::vector<std::int64_t> Get_Xref_Offsets() const;

  std::uint8_t GetMajorVersion() const { return majorVersion_; }
  std::uint8_t GetMinorVersion() const { return minorVersion_; }
  void SetVersion(std::uint8_t major, std::uint8_t minor) {
    majorVersion_ = major;
    minorVersion_ = minor;
  }
  // Offsets in the table count from here (0 after a rebuild).
  std::int32_t GetHeaderOffset() const { return headerOffset_; }
  std::int64_t GetLastSectionOffset() const { return lastSectionOffset_; }
  void SetLastSectionOffset(std::int64_t offset) { lastSectionOffset_ = offset; }
  bool IsRebuilt() const { return rebuilt_; }
  // The table changes only while the file loads and when a rebuild runs (under the own lock,
  // possibly on a reading thread); HasObject asks it safely from any thread.
  CPDF_Xref_Table* GetXrefTable() { return table_.get(); }
  const CPDF_Xref_Table* GetXrefTable() const { return table_.get(); }
  IndirectObjectTable* GetObjectTable() { return objects_.get(); }
  ObjectParser& GetParser() { return parser_; }

  // --- Objects ---
  // The value of the indirect object that the reference names; the shared null object when the
  // number has no entry, its generation differs from the reference's, or it cannot be read.
  // Never raises the core's reading errors, nor the handler's runtime errors over damaged data;
  // the handler's other errors (a logic error: no password given) pass.
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override;
  // The value as LoadObjByRef finds it (null where that answers the null object), held shared
  // for the writer of a save. An object read by this call, and what reading it needed (object
  // streams, Length values), is read only for the writer: see ReleaseWriterReads.
  std::shared_ptr<PDFObject> LoadForWriting(const PDFObjectReference& reference);
  // Lets go of the objects read only for the writer that nothing holds any more (the writer
  // calls it after each object it wrote); answers how many.
  std::size_t ReleaseWriterReads();
  // Frees the objects set aside by SetIndirectObject and ClearObjectCache, when no thread has an
  // access open; answers whether it could.
  bool ReleaseSetAsideObjects();
  // Whether the number is in the object table or has an entry in the cross-reference table.
  bool HasObject(const PDFObjectReference& reference);
  // Makes the value a new indirect object (next number, generation 0); answers its reference.
  std::shared_ptr<PDFObjectReference> AddIndirectObject(std::shared_ptr<PDFObject> object) override;
  // Makes the value the object of that number (in the changed set).
  void SetIndirectObject(std::shared_ptr<PDFObject> object, std::int32_t number);
  // Moves a loaded object to the changed set; nothing when it is not loaded.
  void MarkIndirectObjectChanged(std::int32_t number);
  // Forgets every object in memory and every decoded object stream; objects are read again
  // from the file. Objects handed out before stay valid (see above).
  void ClearObjectCache();
  // The object that stands for everything that cannot be found.
  static PDFObject* GetNullObject();

  // --- Repairs ---
  // What was mended to get through a damaged file since Load, in the order done (see
  // FileRepairList for its bounds); the writer records what it mends while saving the file.
  std::vector<FileRepair> GetRepairs() const { return repairs_.Get(); }
  std::size_t CountRepairs(FileRepair::Kind kind) const { return repairs_.Count(kind); }
  std::size_t CountUnlistedRepairs() const { return repairs_.Unlisted(); }
  void AddRepair(FileRepair::Kind kind, std::int32_t number, std::int64_t offset, std::string text);
  // Whether the object has an entry but could not be read (so it reads as null), as opposed to
  // an object that is null or missing.
  bool IsUnreadable(std::int32_t number);

  // --- Stream data ---
  // As ReadAt, through the read window under the file's own lock: bytes that lie beside the
  // objects just read cost no further read of the file (a long read goes to the file).
  bool ReadNearby(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count);
  // Reads the stored bytes (state Raw). False for a stream without a data position, or when the
  // file cannot give all of its bytes.
  bool LoadStreamData(PDFObjectStream& stream);
  // Brings the data to the decrypted state.
  bool EnsureStreamDecrypted(PDFObjectStream& stream);
  // Brings the data to the decoded state.
  bool EnsureStreamLoaded(PDFObjectStream& stream) override;
  // Appends the stream's decoded bytes to `out` and lets the data go again when the file can give
  // it back, all under the file's lock: threads reading one shared stream (a form or content
  // stream used by several pages) never copy data another has just released. False when the data
  // cannot be loaded.
  bool AppendDecodedData(PDFObjectStream& stream, std::string& out);
  // A reader of the stream's decoded bytes that holds a bounded part of them at a time: the stored
  // bytes are read from the file a block at a time under the file's lock (decrypted whole first
  // in an encrypted file) and inflated as they are read. Null when the stream's data cannot be
  // read so (another filter than FlateDecode, an image, data only in memory, a length past the
  // end of the file): AppendDecodedData then decodes it whole.
  std::unique_ptr<StreamDecodeReader> OpenDecodedReader(PDFObjectStream& stream);
  // The stream the reference names, brought as far as it goes towards decoded (or decrypted)
  // data. Raises CObjects_Exception "Reference" (code 20) when it is not a stream.
  PDFObjectStream* Load_Source_Stream(const PDFObjectReference& reference);
  PDFObjectStream* Load_Decrypt_Stream(const PDFObjectReference& reference);
  // Writes the stream's decoded content to a new file at `path` (through a temporary file
  // beside it, so a failure leaves nothing half written).
  bool SaveStreamDataToFile(PDFObjectStream& stream, const std::filesystem::path& path);

  // --- Security handler ---
  void SetSecurityHandlerFactory(SecurityHandlerFactory factory) { securityFactory_ = std::move(factory); }
  // Builds a new handler from the table's Encrypt (or none) and ID through the factory and
  // installs it. Without a factory, or when the Encrypt entry names no dictionary, the file has
  // no handler.
  void CreateCryptSystem();
  // Installs the handler (null removes it): the parser's string decryption and the stream
  // loader use it from now on. Install before other threads read the file.
  void SetSecurityHandler(std::shared_ptr<IFileSecurityHandler> handler);
  std::shared_ptr<IFileSecurityHandler> GetSecurityHandler() const { return security_; }
  // The handler when it is the standard security handler; null otherwise.
  std::shared_ptr<CryptSystem> GetCryptSystem() const;
  // Whether the trailer names an Encrypt dictionary.
  bool IsEncrypted() const { return table_ && table_->GetEncrypt() != nullptr; }

  // See "Short reads" above. Holds an access to the file while open.
  class ShortReads {
   public:
    explicit ShortReads(PDFFile& file);
    ~ShortReads();
    ShortReads(const ShortReads&) = delete;
    ShortReads& operator=(const ShortReads&) = delete;

   private:
    friend class PDFFile;
    PDFFile& file_;
    // The scope already open on this thread when this one opened (restored at its end).
    ShortReads* outer_;
    bool joined_;
    std::vector<std::shared_ptr<PDFObjectIndirect>> held_;
    // The numbers held, asked on every read inside the scope: a walk over thousands of objects
    // must not search the list for each.
    std::unordered_set<std::int32_t> heldNumbers_;
  };

  // --- Access and the document lock ---
  void BeginAccess();
  void EndAccess();
  class AccessGuard {
   public:
    explicit AccessGuard(PDFFile& file) : file_(file) { file_.BeginAccess(); }
    ~AccessGuard() { file_.EndAccess(); }
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;

   private:
    PDFFile& file_;
  };
  // Holds the document against every other thread's reading (see above); recursive.
  void LockDocument();
  void UnlockDocument();

 private:
  // The stored bytes of a stream read from the file as they are asked for.
  class StoredBytes;
  // Bounds the nesting of object reads (object streams, Length references) in hostile files.
  static constexpr std::size_t kMaxLoadNesting = 64;

  PDFObject* LoadLocked(const PDFObjectReference& reference);
  // The scope of short reads open on this thread for this file; null when none is.
  ShortReads* OpenShortReads() const;
  // Whether what is read now is not kept: read for the writer, or inside a scope of short reads.
  bool ReadingShort() const { return writerReads_ > 0 || OpenShortReads() != nullptr; }
  std::shared_ptr<PDFObjectIndirect> LoadEntry(std::int32_t number, const XrefEntry& entry);
  std::shared_ptr<PDFObjectIndirect> LoadFromOffset(std::int32_t number, const XrefEntry& entry);
  // `start` is the absolute offset of the object's header, for the repairs it records.
  std::shared_ptr<PDFObjectIndirect> Load_Indirect_Object(InputBuffer& input, std::int32_t number,
                                                          std::uint16_t expectedGeneration, std::int64_t start = -1);
  // Lists a slip the parser read past, once for each place in the file (an object read again
  // after it was let go slips again at the same place).
  void OnParserSlip(IParserRepairs::Slip slip, std::int32_t number, std::int64_t offset,
                    const std::string& text) override;
  // Notes the object as unreadable (once) with the reason.
  void MarkUnreadable(std::int32_t number, std::int64_t offset, const std::string& reason);
  std::shared_ptr<PDFObjectIndirect> Load_Compressed_Object(std::int32_t number, std::int32_t streamNumber);
  std::shared_ptr<const DecodedObjectStream> GetObjectStream(std::int32_t streamNumber);
  void CreateObjectTable();
  std::int64_t FindLastStartxref() const;
  bool LoadSection(std::int64_t& offset, bool classicAllowed);
  bool DecryptLocked(PDFObjectStream& stream);

  // The rebuild's parts (reconstruct_xref.cpp).
  struct ScanResult;
  void ScanFile(ScanResult& result);
  void IndexObjectStreams(ScanResult& result);
  void ApplyScan(const ScanResult& result);

  std::uint8_t majorVersion_ = 0;
  std::uint8_t minorVersion_ = 0;
  std::unique_ptr<CPDF_Xref_Table> table_;
  bool rebuilt_ = false;
  bool rebuildAttempted_ = false;
  bool rebuilding_ = false;
  // While the chain of sections is read, an object that cannot be read does not start a rebuild.
  bool readingSections_ = false;
  std::int64_t lastSectionOffset_ = 0;
  std::unique_ptr<IndirectObjectTable> objects_;
  std::int32_t headerOffset_ = 0;
  std::vector<std::int64_t> sectionOffsets_;
  std::shared_ptr<IFileSecurityHandler> security_;
  SecurityHandlerFactory securityFactory_;
  ObjectParser parser_;

  CriticalSection& documentLock_;
  CriticalSection ownLock_;
  // Under the own lock: the bytes around the last object or stream data read, so that reading
  // objects that lie together costs one read of the file for many.
  FileReadWindow window_{*this};
  // Under the own lock: the numbers being read now (a cycle answers null) and decoded streams.
  std::set<std::int32_t> loading_;
  ObjectStreamCache objectStreams_;
  // Under the own lock: above 0 while LoadForWriting reads, so what is read is the writer's only.
  int writerReads_ = 0;
  // Under the own lock: objects found unreadable, answered null without reading them again.
  std::set<std::int32_t> unreadable_;
  FileRepairList repairs_;
  // The places of the parser's slips listed so far, with their own lock (slips are told from any
  // reading thread).
  std::mutex slipsMutex_;
  std::set<std::tuple<std::int32_t, std::int64_t, int>> slips_;

  // The access gate over the document lock.
  std::mutex gateMutex_;
  std::condition_variable gateChanged_;
  std::unordered_map<std::thread::id, int> accessDepth_;
  int readers_ = 0;  // threads with an access open
  std::thread::id holder_;  // the thread in LockDocument, holdDepth_ deep
  int holdDepth_ = 0;
};

}  // namespace Core
