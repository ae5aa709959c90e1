#include "core/objects/write/file_writer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <system_error>

#include "core/codecs/ascii/hex_codec.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/file_output_buffer.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/crypt/file_writer_security.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/syntax/security_signature_contents.h"
#include "core/objects/write/save_context.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace fs = std::filesystem;

namespace Core {
namespace {

constexpr const char* kSave = "Core::FileWriter::Save";
constexpr const char* kAppend = "Core::FileWriter::Append";
constexpr const char* kSaveIndirects = "Core::FileWriter::SaveIndirects";
constexpr const char* kSaveStream = "Core::FileWriter::SaveStream";
constexpr const char* kSaveTo = "Core::FileWriter::SaveTo";
constexpr const char* kSaveXref = "Core::FileWriter::Save_Xref_Table";

// The fixed start of every written cross-reference section: object 0, head of the free list.
constexpr char kXrefStart[] = "xref\r\n0 1\r\n0000000000 65535 f\r\n";

// Reads a file handle from its current position on, for the Flate encoder.
class FileHandleSource : public IByteSource {
 public:
  explicit FileHandleSource(FileHandle& file) : file_(file) {}
  std::size_t Read(std::uint8_t* out, std::size_t count) override {
    std::size_t got = 0;
    if (!file_.Read(out, count, got)) {
      failed_ = true;
      return 0;
    }
    return got;
  }
  bool Failed() const { return failed_; }

 private:
  FileHandle& file_;
  bool failed_ = false;
};

// Whether the last of `size` bytes of `file` ends a line (an update starts on a line of its own).
template <typename File>
bool EndsWithLineBreak(File& file, std::uint64_t size) {
  std::uint8_t last = 0;
  std::size_t got = 0;
  return size != 0 && file.ReadAt(&last, 1, size - 1, got) && got == 1 && (last == '\n' || last == '\r');
}

// Writes `value` as exactly `digits` decimal digits with leading zeros.
void WritePadded(OutputBuffer& out, std::uint64_t value, int digits) {
  char text[24];
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.Write(text, static_cast<std::size_t>(digits));
}

// The value of an indirect object as the file answers it (the value itself, or an indirect
// object holding it).
std::shared_ptr<PDFObject> ValueOf(const std::shared_ptr<PDFObject>& object) {
  if (object && object->GetType() == EPOT_Indirect) return static_cast<const PDFObjectIndirect&>(*object).GetValue();
  return object;
}

// Whether the value is written exactly as it stands: it holds no string the save encrypts, no
// signature dictionary (whose byte range records where it is written) and nothing that must be
// replaced (a direct stream, a bare keyword).
bool WritesAsItStands(const PDFObject& value, bool encrypts) {
  switch (value.GetType()) {
    case EPOT_Literal:
    case EPOT_HexString: return !encrypts;
    case EPOT_Stream:
    case EPOT_Keyword: return false;
    case EPOT_Array: {
      const auto& array = static_cast<const PDFObjectArray&>(value);
      for (std::size_t i = 0; i < array.Size(); ++i) {
        if (!WritesAsItStands(*array.Get(i), encrypts)) return false;
      }
      return true;
    }
    case EPOT_Dictionary: {
      const auto& dictionary = static_cast<const PDFObjectDictionary&>(value);
      if (dictionary.Get("ByteRange")) return false;
      for (const auto& [key, entry] : dictionary) {
        if (!WritesAsItStands(*entry, encrypts)) return false;
      }
      return true;
    }
    default: return true;
  }
}

// Sixteen bytes from a new GUID, for one element of a new file identifier.
std::string NewIdentifierBytes() {
  const std::string digits = PDFCore::NewUniqueName();
  const CodecResult decoded =
      HexDecode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()));
  if (!decoded.ok || decoded.data.size() != 16) {
    KELO_CORE_THROW(CFile_Exception, FileError::SystemResourceMissing, "Core::FileWriter::EnsureDocumentId",
                    "Cannot make a file identifier");
  }
  return std::string(decoded.data.begin(), decoded.data.end());
}

}  // namespace

FileWriter::FileWriter(PDFFile& file, IFileWriterSecurity* security) : file_(file), security_(security) {
  if (!security_) {
    handler_ = file_.GetSecurityHandler();
    security_ = dynamic_cast<IFileWriterSecurity*>(handler_.get());
  }
}

bool FileWriter::Save(FileHandle& target, SaveContext& context) {
  const CPDF_Xref_Table* table = file_.GetXrefTable();
  if (!table) KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kSave, "The file has no structure to write");
  root_ = table->GetRoot();
  info_ = table->GetInfo();
  const PDFObject* root = root_.get();
  if (!root || root->GetType() != EPOT_Reference) {
    KELO_CORE_THROW(CRoot_Exception, RootError::RootMissing, kSave, "Document Catalog root entry not found");
  }
  if (file_.IsEncrypted() && !security_) {
    // Its strings may still be encrypted in memory, and dropping the protection is the user's call.
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kSave,
                    "The file is encrypted and no security handler can write it");
  }

  // Offsets count from the target's first byte, so it must start empty.
  if (!target.IsOpen() || target.GetSize() != 0) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kSave,
                    "Flush buffer. The target file is not open and empty");
  }

  PDFFile::AccessGuard access(file_);
  CFile_Output_Buffer out(&target, kOutputCapacity);
  written_ = std::make_unique<CPDF_Xref_Table>();
  work_.clear();
  largestWritten_ = 0;
  encrypt_.reset();
  sourceSize_ = file_.GetSize();
  streamSection_ = false;
  writtenObjects_.clear();
  if (IndirectObjectTable* objects = file_.GetObjectTable()) writtenObjects_ = objects->GetChanged();

  context.BeginHeader();
  WriteHeader(out);
  context.SetComplete();

  EnsureDocumentId();

  context.BeginObjects(static_cast<std::uint32_t>(std::min<std::size_t>(table->Count_Used(), UINT32_MAX)));
  SaveIndirects(static_cast<const PDFObjectReference&>(*root), out, context);
  if (!written_->Contains(static_cast<const PDFObjectReference&>(*root).GetNumber())) {
    // A file without its catalog would not open anywhere.
    KELO_CORE_THROW(CRoot_Exception, RootError::RootMissing, kSave, "Document Catalog root entry not found");
  }
  if (const PDFObject* info = info_.get(); info && info->GetType() == EPOT_Reference) {
    SaveIndirects(static_cast<const PDFObjectReference&>(*info), out, context);
  }
  WriteEncryption(out);
  context.SetComplete();

  context.BeginXrefTable();
  std::unique_ptr<PDFObjectDictionary> trailer = MakeTrailer();
  sectionOffset_ = static_cast<std::int64_t>(out.GetPosition());
  Save_Xref_Table(*written_, *trailer, out);
  out.Write("\nstartxref\n", 11);
  out.WriteUnsigned(static_cast<std::uint64_t>(sectionOffset_));
  out.Write("\n%%EOF", 6);
  written_->Merge_Trailer(*trailer);

  context.SetComplete();
  out.FlushBlock();
  return true;
}

bool FileWriter::CanAppend() const {
  // An update's offsets count from the file's first byte: a file whose header comes later, or
  // whose table was rebuilt from a scan, is written anew.
  return file_.GetHeaderOffset() == 0 && !file_.IsRebuilt() && KeepsSecurity();
}

bool FileWriter::KeepsSecurity() const {
  if (!security_) return !file_.IsEncrypted();
  return security_->KeepsSourceEncryption();
}

bool FileWriter::Append(FileHandle& target, SaveContext& context) { return WriteUpdate(target, context, nullptr); }

bool FileWriter::AppendAfter(FileHandle& target, SaveContext& context, const Earlier& earlier) {
  return WriteUpdate(target, context, &earlier);
}

bool FileWriter::WriteUpdate(FileHandle& target, SaveContext& context, const Earlier* earlier) {
  const CPDF_Xref_Table* table = file_.GetXrefTable();
  if (!table) KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kAppend, "The file has no structure to write");
  root_ = table->GetRoot();
  info_ = table->GetInfo();
  const PDFObject* root = root_.get();
  if (!root || root->GetType() != EPOT_Reference) {
    KELO_CORE_THROW(CRoot_Exception, RootError::RootMissing, kAppend, "Document Catalog root entry not found");
  }
  if (file_.IsEncrypted() && !security_) {
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kAppend,
                    "The file is encrypted and no security handler can write it");
  }
  if (!earlier && !CanAppend()) {
    // The objects left in the source keep the old encryption: only a full save can change it.
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kAppend,
                    "The save changes the file's security and cannot be appended");
  }
  // An update follows the bytes it extends: the source's, copied first, or the earlier write's,
  // which the target holds.
  if (!target.IsOpen() || (earlier ? target.GetSize() == 0 : target.GetSize() != 0)) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kAppend,
                    earlier ? "Flush buffer. The target file does not hold the earlier write"
                            : "Flush buffer. The target file is not open and empty");
  }
  const CPDF_Xref_Table& base = earlier ? *earlier->table : *table;

  PDFFile::AccessGuard access(file_);
  CFile_Output_Buffer out(&target, kOutputCapacity);
  written_ = std::make_unique<CPDF_Xref_Table>();
  work_.clear();
  largestWritten_ = 0;
  encrypt_.reset();
  sourceSize_ = file_.GetSize();
  appending_ = true;
  struct Done {
    FileWriter& writer;
    ~Done() { writer.appending_ = false; }
  } done{*this};
  changed_.clear();
  baseTable_ = &base;
  writtenObjects_.clear();
  std::vector<PDFObjectReference> changed;
  if (IndirectObjectTable* objects = file_.GetObjectTable()) writtenObjects_ = objects->GetChanged();
  for (const auto& [number, object] : writtenObjects_) {
    // After an earlier write of the same save, only what changed since.
    if (earlier) {
      const auto before = earlier->objects.find(number);
      if (before != earlier->objects.end() && before->second == object) continue;
    }
    changed_.insert(number);
    changed.emplace_back(number, object ? object->GetGeneration() : 0);
  }

  context.BeginHeader();
  if (!earlier) {
    CopyStoredBytes(0, sourceSize_, out);
    if (!EndsWithLineBreak(file_, sourceSize_)) out.PutChar('\n');
  } else if (!EndsWithLineBreak(target, target.GetSize())) {
    out.PutChar('\n');
  }
  context.SetComplete();

  // The identifier stays as it is; a file without one gets none, as its key may depend on it.
  if (const std::shared_ptr<const PDFObject> id = base.GetID(); id && id->GetType() == EPOT_Array) {
    id_ = CloneAs(static_cast<const PDFObjectArray&>(*id));
  } else {
    id_.reset();
  }

  context.BeginObjects(static_cast<std::uint32_t>(std::min<std::size_t>(changed.size(), UINT32_MAX)));
  for (const PDFObjectReference& reference : changed) SaveIndirects(reference, out, context);
  context.SetComplete();

  context.BeginXrefTable();
  std::unique_ptr<PDFObjectDictionary> trailer = MakeTrailer();
  if (const std::shared_ptr<const PDFObject> encrypt = base.GetEncrypt()) trailer->Set("Encrypt", *encrypt);
  const std::int64_t previous = earlier ? earlier->sectionOffset : file_.GetLastSectionOffset();
  if (previous > 0) trailer->Set("Prev", std::make_unique<PDFObjectInt>(previous));
  streamSection_ = earlier ? earlier->streamSection : SourceEndsWithXrefStream();
  if (streamSection_) {
    WriteXrefStream(*trailer, out);
  } else {
    sectionOffset_ = static_cast<std::int64_t>(out.GetPosition());
    Save_Xref_Table(*written_, *trailer, out, true);
  }
  out.Write("\nstartxref\n", 11);
  out.WriteUnsigned(static_cast<std::uint64_t>(sectionOffset_));
  out.Write("\n%%EOF\n", 7);

  // The earlier entries with the update's over them.
  auto merged = std::make_unique<CPDF_Xref_Table>();
  for (const auto& [number, entry] : base.GetEntries()) merged->Set_Entry(number, entry);
  for (const auto& [number, entry] : written_->GetEntries()) merged->Set_Entry(number, entry);
  merged->Merge_Trailer(*trailer);
  written_ = std::move(merged);
  baseTable_ = nullptr;

  context.SetComplete();
  out.FlushBlock();
  return true;
}

bool FileWriter::Writes(std::int32_t number) const {
  if (!appending_) return true;
  return changed_.count(number) != 0 || !baseTable_ || !baseTable_->Contains(number);
}

bool FileWriter::SourceEndsWithXrefStream() {
  const std::int64_t offset = file_.GetLastSectionOffset();
  if (offset <= 0 || file_.IsRebuilt()) return false;
  static constexpr char kKeyword[] = "xref";
  char head[sizeof kKeyword - 1] = {};
  std::size_t got = 0;
  if (!file_.ReadAt(head, sizeof head, static_cast<std::uint64_t>(offset), got) || got != sizeof head) return false;
  return std::memcmp(head, kKeyword, sizeof head) != 0;
}

void FileWriter::WriteXrefStream(PDFObjectDictionary& trailer, OutputBuffer& out) {
  // The stream's own entry is part of the section it holds.
  const std::shared_ptr<PDFObjectReference> self = file_.AddIndirectObject(std::make_shared<PDFObjectNull>());
  const std::int32_t number = self->GetNumber();
  sectionOffset_ = static_cast<std::int64_t>(out.GetPosition());
  written_->Set_Entry(number, XrefEntry{sectionOffset_, 0, 1});
  largestWritten_ = std::max(largestWritten_, number);
  if (const PDFObject* size = trailer.Get("Size");
      !size || size->GetType() != EPOT_Int || static_cast<const PDFObjectInt*>(size)->GetValue() <= number) {
    trailer.Set("Size", std::make_unique<PDFObjectInt>(std::int64_t{number} + 1));
  }

  // Type (1 byte), offset (as many bytes as the largest needs), generation (2 bytes).
  constexpr int kTypeWidth = 1;
  constexpr int kGenerationWidth = 2;
  int offsetWidth = 1;
  while (offsetWidth < 8 && (static_cast<std::uint64_t>(sectionOffset_) >> (8 * offsetWidth)) != 0) ++offsetWidth;
  std::vector<std::uint8_t> data;
  auto index = std::make_unique<PDFObjectArray>();
  const CPDF_Xref_Table::Entries& entries = written_->GetEntries();
  for (auto run = entries.begin(); run != entries.end();) {
    auto end = std::next(run);
    std::int64_t count = 1;
    while (end != entries.end() && end->first == run->first + count) {
      ++end;
      ++count;
    }
    index->Add(std::make_unique<PDFObjectInt>(run->first));
    index->Add(std::make_unique<PDFObjectInt>(count));
    for (; run != end; ++run) {
      const XrefEntry& entry = run->second;
      data.push_back(static_cast<std::uint8_t>(entry.type));
      for (int i = offsetWidth - 1; i >= 0; --i) {
        data.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(entry.offset) >> (8 * i)));
      }
      data.push_back(static_cast<std::uint8_t>(entry.generation >> 8));
      data.push_back(static_cast<std::uint8_t>(entry.generation));
    }
  }
  auto widths = std::make_unique<PDFObjectArray>();
  for (const int width : {kTypeWidth, offsetWidth, kGenerationWidth})
    widths->Add(std::make_unique<PDFObjectInt>(width));

  std::vector<std::uint8_t> compressed = CompressForWriting(data);
  const auto length = static_cast<std::int64_t>(compressed.size());
  auto stream = std::make_shared<PDFObjectStream>(std::move(compressed), 0);
  stream->GetEntries().filterName = std::make_unique<PDFObjectName>("FlateDecode");
  stream->SetLength(length);
  stream->Set("Type", std::make_unique<PDFObjectName>("XRef"));
  for (const auto& [key, value] : trailer) stream->Set(key, *value);
  stream->Set("W", std::move(widths));
  stream->Set("Index", std::move(index));
  // Never encrypted: a reader needs it to find the Encrypt dictionary.
  PDFObjectIndirect(number, 0, std::move(stream)).Save(out);
}

void FileWriter::SaveTo(const fs::path& path, SaveContext& context) {
  std::error_code error;
  // A link is followed: the file it names is replaced, the link stays.
  fs::path destination = fs::weakly_canonical(path, error);
  if (error) destination = path;
  const fs::file_status status = fs::status(destination, error);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kSaveTo, "Flush buffer. Cannot open file.");
  }
  if (exists && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    // A read-only target stays read-only: replacing it is the user's decision.
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kSaveTo, "Flush buffer. Cannot open file.");
  }

  // The atomic-write helper: the temporary file takes the existing target's mode, or the user's
  // file-creation mask; a failure or an exception of any kind leaves the target as it was and
  // removes the temporary file.
  Platform::AtomicFile file;
  FileHandle out;
  if (file.Create(destination) != Platform::Error::Success ||
      !out.OpenDescriptor(file.Descriptor(), file.TemporaryPath())) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kSaveTo, "Flush buffer. Cannot open file.");
  }
  Save(out, context);
  out.Close();
  // Flushed to the disk, then renamed over the target.
  if (file.Commit() != Platform::Error::Success) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, kSaveTo, "Cannot replace the target file");
  }
}

void FileWriter::WriteHeader(OutputBuffer& out) {
  // The version bytes are written as signed bytes, as they are kept.
  out.Write("%PDF-", 5);
  out.WriteInteger(static_cast<std::int8_t>(file_.GetMajorVersion()));
  out.PutChar('.');
  out.WriteInteger(static_cast<std::int8_t>(file_.GetMinorVersion()));
  // The second line tells transfer programs that the file is binary.
  static constexpr std::uint8_t kBinaryLine[] = {'\n', '%', 0xE2, 0xE3, 0xCF, 0xD3, '\n'};
  out.Write(kBinaryLine, sizeof kBinaryLine);
}

void FileWriter::EnsureDocumentId() {
  const std::shared_ptr<const PDFObject> held = file_.GetXrefTable() ? file_.GetXrefTable()->GetID() : nullptr;
  const PDFObject* id = held.get();
  if (id && id->GetType() == EPOT_Array && static_cast<const PDFObjectArray*>(id)->Size() > 0 &&
      static_cast<const PDFObjectArray*>(id)->Get(0)) {
    // An existing identifier is written back unchanged.
    id_ = CloneAs(static_cast<const PDFObjectArray&>(*id));
    return;
  }
  // Two elements from two different GUIDs.
  const std::string first = NewIdentifierBytes();
  std::string second = NewIdentifierBytes();
  while (second == first) second = NewIdentifierBytes();
  id_ = std::make_unique<PDFObjectArray>();
  id_->Add(std::make_unique<PDFObjectHexString>(first));
  id_->Add(std::make_unique<PDFObjectHexString>(second));
  if (security_) security_->SetDocumentIdentifier(first);
}

void FileWriter::SaveIndirects(const PDFObjectReference& start, OutputBuffer& out, SaveContext& context) {
  if (!written_) written_ = std::make_unique<CPDF_Xref_Table>();
  work_.push_back(start);
  // Whether an object was read since the last release: most numbers taken off the list are
  // written already and read nothing.
  bool read = false;
  while (!work_.empty()) {
    if (read) file_.ReleaseWriterReads();
    read = false;
    context.ThrowIfCancelled(kSaveIndirects);
    const PDFObjectReference reference = work_.back();
    work_.pop_back();
    const std::int32_t number = reference.GetNumber();
    // Only numbers that an indirect object can be written under; each number once.
    if (!PDFObjectReference::IsWritableNumber(number) || written_->Contains(number) || !Writes(number)) continue;
    // Held while it is written; what was read only for this save is let go before the next one.
    const std::shared_ptr<PDFObject> held = ValueOf(file_.LoadForWriting(reference));
    read = true;
    const PDFObject* object = held ? held.get() : PDFFile::GetNullObject();
    const bool isNull = !object || object->GetType() == EPOT_Null;
    // A missing object is the null object: nothing is written and nothing refers to an entry. One
    // that the file has but cannot read is written as null, so the save still completes.
    const bool unreadable = isNull && file_.IsUnreadable(number);
    if (isNull && !unreadable) continue;
    written_->Set_Entry(number, XrefEntry{static_cast<std::int64_t>(out.GetPosition()), reference.GetGeneration(), 1});
    largestWritten_ = std::max(largestWritten_, number);
    if (unreadable) {
      WriteNull(reference, out, "object " + std::to_string(number) + " unreadable, written as null");
    } else if (object->GetType() == EPOT_Keyword) {
      // A bare keyword is no value: the object it stood for was malformed.
      WriteNull(reference, out, "object " + std::to_string(number) + ": a keyword, written as null");
    } else {
      Save_Indirect(held, reference, out);
    }
    context.ObjectSaved();
  }
  file_.ReleaseWriterReads();
}

void FileWriter::Save_Indirect(const std::shared_ptr<PDFObject>& object, const PDFObjectReference& reference,
                               OutputBuffer& out) {
  if (object->GetType() == EPOT_Stream) {
    SaveStream(static_cast<const PDFObjectStream&>(*object), reference, out);
    return;
  }
  if (WritesAsItStands(*object, security_ && security_->EncryptsSave())) {
    // Most objects need nothing changed: written as they are, without a copy of each.
    PushReferences(*object);
    PDFObjectIndirect(reference.GetNumber(), reference.GetGeneration(), object).Save(out);
    return;
  }
  // A copy is prepared and written; the object in memory keeps its plain strings.
  std::shared_ptr<PDFObject> copy = object->Clone();
  Prepare_For_Writing(*copy, reference);
  PDFObjectIndirect(reference.GetNumber(), reference.GetGeneration(), std::move(copy)).Save(out);
}

void FileWriter::WriteNull(const PDFObjectReference& reference, OutputBuffer& out, std::string repair) {
  PDFObjectIndirect(reference.GetNumber(), reference.GetGeneration(), std::make_shared<PDFObjectNull>()).Save(out);
  file_.AddRepair(FileRepair::Kind::WrittenAsNull, reference.GetNumber(), -1, std::move(repair));
}

std::unique_ptr<PDFObject> FileWriter::Replacement(const PDFObject& element, const PDFObjectReference& reference,
                                                   std::string_view key) {
  if (element.GetType() != EPOT_Stream && element.GetType() != EPOT_Keyword) return nullptr;
  const std::string where = "object " + std::to_string(reference.GetNumber()) +
                            (key.empty() ? std::string() : " under /" + std::string(key)) + ": ";
  if (element.GetType() == EPOT_Stream) {
    // A stream may only stand as an indirect object (some producers write appearance streams
    // inline): it becomes a new object of the file, written in turn.
    const std::shared_ptr<PDFObjectReference> added = file_.AddIndirectObject(element.Clone());
    file_.AddRepair(FileRepair::Kind::StreamMadeIndirect, reference.GetNumber(), -1,
                    where + "direct stream written as object " + std::to_string(added->GetNumber()));
    return std::make_unique<PDFObjectReference>(*added);
  }
  if (element.GetType() == EPOT_Keyword) {
    file_.AddRepair(FileRepair::Kind::WrittenAsNull, reference.GetNumber(), -1, where + "a keyword, written as null");
    return std::make_unique<PDFObjectNull>();
  }
  return nullptr;
}

void FileWriter::ReplaceEntries(const PDFObjectDictionary::Entries& entries,
                                const std::function<void(const std::string&, std::unique_ptr<PDFObject>)>& set,
                                const PDFObjectReference& reference) {
  // Replaced after the walk: the walk must not change the map it goes through.
  std::vector<std::pair<std::string, std::unique_ptr<PDFObject>>> replaced;
  for (const auto& [key, entry] : entries) {
    if (auto replacement = Replacement(*entry, reference, key)) replaced.emplace_back(key, std::move(replacement));
  }
  for (auto& [key, replacement] : replaced) set(key, std::move(replacement));
}

void FileWriter::Prepare_For_Writing(PDFObject& value, const PDFObjectReference& reference) {
  switch (value.GetType()) {
    case EPOT_Literal:
    case EPOT_HexString:
      if (security_) security_->Encrypt(value, reference.GetNumber(), reference.GetGeneration());
      break;
    case EPOT_Array: {
      auto& array = static_cast<PDFObjectArray&>(value);
      // A signature's byte range holds no strings and no references.
      for (std::size_t i = 0; i < array.Size(); ++i) {
        if (auto replacement = Replacement(*array.Get(i), reference, {})) array.Set(i, std::move(replacement));
        Prepare_For_Writing(*array.Get(i), reference);
      }
      break;
    }
    case EPOT_Dictionary: {
      auto& dictionary = static_cast<PDFObjectDictionary&>(value);
      ReplaceEntries(
          dictionary.GetEntries(),
          [&](const std::string& key, std::unique_ptr<PDFObject> replacement) {
            dictionary.Set(key, std::move(replacement));
          },
          reference);
      const bool signature = IsSignatureDictionary(dictionary);
      for (const auto& [key, entry] : dictionary) {
        // A signature's Contents holds the signature bytes as they are signed: never encrypted.
        if (signature && key == "Contents" && entry->GetType() == EPOT_HexString) continue;
        Prepare_For_Writing(*entry, reference);
      }
      break;
    }
    case EPOT_Reference: PushReference(static_cast<const PDFObjectReference&>(value)); break;
    default: break;
  }
}

void FileWriter::PushReferences(const PDFObject& value) {
  // In the order Prepare_For_Writing meets them.
  switch (value.GetType()) {
    case EPOT_Array: {
      const auto& array = static_cast<const PDFObjectArray&>(value);
      for (std::size_t i = 0; i < array.Size(); ++i) PushReferences(*array.Get(i));
      break;
    }
    case EPOT_Dictionary:
      for (const auto& [key, entry] : static_cast<const PDFObjectDictionary&>(value)) PushReferences(*entry);
      break;
    case EPOT_Reference: PushReference(static_cast<const PDFObjectReference&>(value)); break;
    default: break;
  }
}

void FileWriter::PushReference(const PDFObjectReference& reference) {
  // Numbers written already are skipped when taken off the list; skipping them here keeps the
  // list short on files whose objects all point at a few shared ones.
  if (written_ && written_->Contains(reference.GetNumber())) return;
  work_.emplace_back(reference.GetNumber(), reference.GetGeneration());
}

bool FileWriter::CopiesStoredBytes(const PDFObjectStream& stream, const PDFObjectReference& reference) const {
  if (stream.GetDataPosition() == 0) return false;  // made in memory: nothing stored
  // A file read unencrypted and written unencrypted.
  if (!security_) return true;
  // The same key as the source, under the number and generation the data was stored under.
  return stream.GetObjectNumber() == reference.GetNumber() && stream.GetGeneration() == reference.GetGeneration() &&
         security_->KeepsSourceEncryption();
}

void FileWriter::SaveStream(const PDFObjectStream& stream, const PDFObjectReference& reference, OutputBuffer& out) {
  std::unique_ptr<PDFObjectStream> copy = CloneAs(stream);

  if (CopiesStoredBytes(*copy, reference)) {
    // Whatever the stream holds in memory, its stored bytes are what is written.
    copy->SetReleasable(true);
    copy->ReleaseData();
    const std::int64_t length = std::max<std::int64_t>(copy->GetLength(), 0);
    const std::uint64_t position = copy->GetDataPosition();
    if (position > sourceSize_ || static_cast<std::uint64_t>(length) > sourceSize_ - position) {
      // Nothing of the object is written yet: the save goes on without it.
      WriteNull(reference, out,
                "object " + std::to_string(reference.GetNumber()) +
                    ": stream data lies outside the source file, written as null");
      return;
    }
    PrepareStreamEntries(*copy, reference, false);
    out.WriteInteger(reference.GetNumber());
    out.PutChar(' ');
    out.WriteUnsigned(reference.GetGeneration());
    out.Write(" obj\r\n", 6);
    copy->SaveHead(out, length);
    CopyStoredBytes(position, static_cast<std::uint64_t>(length), out);
    out.Write("\r\nendstream\r\nendobj\r\n", 21);
    return;
  }

  if (copy->GetDataPosition() != 0) {
    // Stored in the source: read again and decrypted under the number and generation it was
    // stored under, whatever was decoded from it in memory.
    copy->SetReleasable(true);
    copy->ReleaseData();
    if (!file_.EnsureStreamDecrypted(*copy)) {
      WriteNull(reference, out,
                "object " + std::to_string(reference.GetNumber()) +
                    ": stream data cannot be read from the source file, written as null");
      return;
    }
  } else if (!copy->HasData() && !copy->GetExternalPath().empty()) {
    // Taken from its own file; the data is plain, never decrypted (LoadExternalStreamData
    // reports a file that cannot be read, and the stream is written with what it has).
    LoadExternalStreamData(*copy);
  }
  // Data made in memory is plain whatever its state says: it is encrypted, never decrypted.

  const bool recompressed = copy->GetState() == StreamState::Decoded;
  if (recompressed) Recompress_Stream(*copy);
  PrepareStreamEntries(*copy, reference, recompressed);

  copy->SetObjectId(reference.GetNumber(), reference.GetGeneration());
  if (security_) security_->Encrypt(*copy, reference.GetNumber(), reference.GetGeneration());
  PDFObjectIndirect(reference.GetNumber(), reference.GetGeneration(), std::shared_ptr<PDFObject>(std::move(copy)))
      .Save(out);
}

void FileWriter::CopyStoredBytes(std::uint64_t position, std::uint64_t length, OutputBuffer& out) {
  if (length == 0) return;
  // One block for the whole save, as large as the longest copy needs (at most kCopyBlock).
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, length));
  if (copyBlockSize_ < size) {
    copyBlock_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    copyBlockSize_ = size;
  }
  std::uint64_t done = 0;
  while (done < length) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(copyBlockSize_, length - done));
    std::size_t got = 0;
    // Short data mostly lies in the part of the file that its dictionary was just read from.
    if (!file_.ReadNearby(copyBlock_.get(), wanted, position + done, got) || got == 0) {
      KELO_CORE_THROW(CFile_Exception, FileError::BlockedForReading, kSaveStream,
                      "Cannot read stream data from the source file");
    }
    out.Write(copyBlock_.get(), got);
    done += got;
  }
}

void FileWriter::PrepareStreamEntries(PDFObjectStream& stream, const PDFObjectReference& reference, bool recompressed) {
  ReplaceEntries(
      stream.GetOtherEntries(),
      [&](const std::string& key, std::unique_ptr<PDFObject> replacement) { stream.Set(key, std::move(replacement)); },
      reference);
  for (const auto& [key, entry] : stream.GetOtherEntries()) Prepare_For_Writing(*entry, reference);
  StreamEntries& entries = stream.GetEntries();
  if (entries.fileSpec) PushReference(*entries.fileSpec);
  // The stream writer gives the length directly, so an indirect Length object is not needed.
  if (recompressed) return;
  for (PDFObject* value : std::initializer_list<PDFObject*>{
           entries.filterArray.get(), entries.decodeParmsDict.get(), entries.decodeParmsArray.get(),
           entries.fFilterArray.get(), entries.fDecodeParmsDict.get(), entries.fDecodeParmsArray.get()}) {
    if (value) Prepare_For_Writing(*value, reference);
  }
  if (entries.filterRef) PushReference(*entries.filterRef);
  if (entries.decodeParmsRef) PushReference(*entries.decodeParmsRef);
}

void FileWriter::Recompress_Stream(PDFObjectStream& stream) {
  std::vector<std::uint8_t> compressed = CompressForWriting(stream.GetBuffer());
  stream.SetData(std::move(compressed));
  StreamEntries& entries = stream.GetEntries();
  entries.lengthRef.reset();
  entries.filterArray.reset();
  entries.filterRef.reset();
  entries.decodeParmsDict.reset();
  entries.decodeParmsArray.reset();
  entries.decodeParmsRef.reset();
  entries.fFilterName.reset();
  entries.fFilterArray.reset();
  entries.fDecodeParmsDict.reset();
  entries.fDecodeParmsArray.reset();
  entries.filterName = std::make_unique<PDFObjectName>("FlateDecode");
  stream.SetLength(static_cast<std::int64_t>(stream.GetBuffer().size()));
  stream.SetState(StreamState::Decrypted);
}

bool FileWriter::LoadExternalStreamData(PDFObjectStream& stream) {
  if (stream.GetExternalPath().empty()) return false;
  FileHandle file;
  if (!file.Open(Platform::ToPath(stream.GetExternalPath()), true)) {
    PDFCore::Notify(6);
    return false;
  }
  FileHandleSource source(file);
  CMemory_Output_Buffer compressed(4096);
  if (!DeflateBuffer(source, compressed) || source.Failed()) return false;
  const StreamState state = stream.GetState();
  stream.SetData(compressed.GetData());
  stream.SetState(state);
  return true;
}

void FileWriter::WriteEncryption(OutputBuffer& out) {
  if (!security_) return;
  std::unique_ptr<PDFObjectDictionary> dictionary = security_->MakeEncryptDictionary();
  if (!dictionary) return;  // the save removes the protection
  // A new object at every save; the file counts it, so Size covers it. Written as it stands:
  // the Encrypt dictionary is never encrypted.
  std::shared_ptr<PDFObject> value(std::move(dictionary));
  encrypt_ = file_.AddIndirectObject(value);
  const std::int32_t number = encrypt_->GetNumber();
  written_->Set_Entry(number, XrefEntry{static_cast<std::int64_t>(out.GetPosition()), encrypt_->GetGeneration(), 1});
  largestWritten_ = std::max(largestWritten_, number);
  PDFObjectIndirect(number, encrypt_->GetGeneration(), value).Save(out);
}

std::unique_ptr<PDFObjectDictionary> FileWriter::MakeTrailer() {
  auto trailer = std::make_unique<PDFObjectDictionary>();
  // Size is one past the largest number in use, also when the source's own count was too small.
  std::int64_t size = file_.GetObjectTable() ? file_.GetObjectTable()->GetNextNumber() : 0;
  size = std::max<std::int64_t>(size, std::int64_t{largestWritten_} + 1);
  trailer->Set("Size", std::make_unique<PDFObjectInt>(size));
  // The catalog the save began with and wrote, whatever the table says now.
  if (root_) trailer->Set("Root", *root_);
  if (encrypt_) trailer->Set("Encrypt", *encrypt_);
  if (const PDFObject* info = info_.get();
      info && info->GetType() == EPOT_Reference &&
      (written_->Contains(static_cast<const PDFObjectReference*>(info)->GetNumber()) ||
       !Writes(static_cast<const PDFObjectReference*>(info)->GetNumber()))) {
    trailer->Set("Info", *info);
  }
  if (id_) trailer->Set("ID", *id_);
  return trailer;
}

void FileWriter::Save_Xref_Table(const CPDF_Xref_Table& table, PDFObjectDictionary& trailer, OutputBuffer& out,
                                 bool update) {
  out.Write(kXrefStart, sizeof kXrefStart - 1);
  const CPDF_Xref_Table::Entries& entries = table.GetEntries();
  const auto writeEntry = [&out](const XrefEntry& entry) {
    // Offsets are written in full; one that ten digits cannot hold has no classic entry.
    if (entry.offset < 0 || static_cast<std::uint64_t>(entry.offset) > kMaxXrefOffset) {
      KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kSaveXref,
                      "The file is too large for a cross-reference table");
    }
    WritePadded(out, static_cast<std::uint64_t>(entry.offset), 10);
    out.PutChar(' ');
    WritePadded(out, entry.generation, 5);
    out.Write(entry.type == 0 ? " f\r\n" : " n\r\n", 4);
  };
  const auto writeSubsection = [&out](std::int64_t first, std::int64_t count) {
    out.WriteInteger(first);
    out.PutChar(' ');
    out.WriteInteger(count);
    out.Write("\r\n", 2);
  };
  // A whole file's only section lists every number below Size: readers (poppler) take a number
  // the section leaves out for a damaged table and rebuild it. Numbers nothing reached are free
  // entries. An update lists only what it holds; the rest stays as the earlier sections say.
  // Object 1 never continues the line of object 0.
  std::int64_t last = entries.Largest();
  if (const PDFObject* size = update ? nullptr : trailer.Get("Size"); size && size->GetType() == EPOT_Int) {
    last = std::max(last, static_cast<const PDFObjectInt*>(size)->GetValue() - 1);
  }
  // A hostile source's huge object numbers would make the free entries outweigh the file: then
  // only the runs are listed (readers rebuild such a table, as they must for the source itself).
  const auto written = static_cast<std::int64_t>(entries.size());
  const bool listsEveryNumber = !update && last - written <= std::max<std::int64_t>(written * 64, 1 << 16);
  if (listsEveryNumber) {
    if (last > 0) {
      writeSubsection(1, last);
      auto next = entries.upper_bound(0);
      for (std::int64_t number = 1; number <= last; ++number) {
        if (next != entries.end() && next->first == number) {
          writeEntry(next->second);
          ++next;
        } else {
          out.Write("0000000000 00000 f\r\n", 20);
        }
      }
    }
  } else {
    for (auto run = entries.begin(); run != entries.end();) {
      auto end = std::next(run);
      std::int64_t count = 1;
      while (end != entries.end() && end->first == run->first + count) {
        ++end;
        ++count;
      }
      writeSubsection(run->first, count);
      for (; run != end; ++run) writeEntry(run->second);
    }
    // Size stays one past the highest number in the table.
    if (!update && last > 0 && (entries.empty() || last > entries.Largest())) {
      writeSubsection(last, 1);
      out.Write("0000000000 00000 f\r\n", 20);
    }
  }
  out.Write("trailer\n", 8);
  trailer.Save(out);
}

}  // namespace Core
