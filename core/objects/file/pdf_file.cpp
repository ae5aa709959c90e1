#include "core/objects/file/pdf_file.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/locker.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/filters/stream_decode_reader.h"
#include "core/objects/filters/stream_filter_to_file.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/token.h"
#include "platform/atomic_file.h"

namespace Core {

namespace {

constexpr const char* kLoad = "Core::PDFFile::Load";
constexpr const char* kLoadObjByRef = "Core::PDFFile::LoadObjByRef";
constexpr const char* kLoadIndirectObject = "Core::PDFFile::Load_Indirect_Object";
constexpr const char* kLoadCompressedObject = "Core::PDFFile::Load_Compressed_Object";
constexpr const char* kLoadSourceStream = "Core::PDFFile::Load_Source_Stream";
constexpr const char* kLoadDecryptStream = "Core::PDFFile::Load_Decrypt_Stream";

std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The numbers of the objects being read on this file's own lock, so a cycle is seen.
class LoadingMark {
 public:
  LoadingMark(std::set<std::int32_t>& loading, std::int32_t number) : loading_(loading), number_(number) {
    loading_.insert(number_);
  }
  ~LoadingMark() { loading_.erase(number_); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::set<std::int32_t>& loading_;
  std::int32_t number_;
};

PDFObject* ValueOf(const std::shared_ptr<PDFObjectIndirect>& object, std::uint16_t generation) {
  // A reference to another generation than the one stored names an object that is gone.
  if (!object || object->GetGeneration() != generation || !object->GetValue()) return PDFFile::GetNullObject();
  return object->GetValue().get();
}

// Replaces every stream inside `value` (a direct value in an array or dictionary) with null and
// answers how many there were: a stream read from an object stream has no data in the file (its
// data position would count inside the decoded object stream).
std::size_t DropNestedStreams(PDFObject& value) {
  std::size_t dropped = 0;
  std::vector<PDFObject*> pending{&value};
  while (!pending.empty()) {
    PDFObject* object = pending.back();
    pending.pop_back();
    if (object->GetType() == EPOT_Array) {
      auto& array = static_cast<PDFObjectArray&>(*object);
      for (std::size_t i = 0; i < array.Size(); ++i) {
        if (array.Get(i)->GetType() != EPOT_Stream) {
          pending.push_back(array.Get(i));
          continue;
        }
        array.Set(i, std::make_unique<PDFObjectNull>());
        ++dropped;
      }
    } else if (object->GetType() == EPOT_Dictionary) {
      auto& dictionary = static_cast<PDFObjectDictionary&>(*object);
      std::vector<std::string> streams;
      for (const auto& [key, entry] : dictionary) {
        if (entry->GetType() == EPOT_Stream) {
          streams.push_back(key);
        } else {
          pending.push_back(entry.get());
        }
      }
      for (const std::string& key : streams) dictionary.Detach(key);
      dropped += streams.size();
    }
  }
  return dropped;
}

std::int64_t IntegerEntry(const PDFObjectStream& stream, const char* key) {
  const PDFObject* value = stream.Get(key);
  return value && value->GetType() == EPOT_Int ? static_cast<const PDFObjectInt*>(value)->GetValue() : 0;
}

// Writes a new file at `path` through the atomic-write helper, so a failure (a false answer of
// `write` or anything it raises) leaves nothing half written.
bool WriteThroughTemporary(const std::filesystem::path& path, const std::function<bool(FileHandle&)>& write) {
  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return false;
  FileHandle out;
  if (!out.OpenDescriptor(file.Descriptor(), file.TemporaryPath()) || !write(out)) return false;
  out.Close();
  return file.Commit() == Platform::Error::Success;
}

}  // namespace

// The standard security handler unless another factory is given.
PDFFile::PDFFile(CriticalSection& documentLock)
    : securityFactory_(CryptSystemFactory()), parser_(this), documentLock_(documentLock) {
  parser_.SetRepairs(this);
}

PDFFile::~PDFFile() {
  objects_.reset();
  table_.reset();
  security_.reset();
  Close();
}

PDFObject* PDFFile::GetNullObject() {
  static PDFObjectNull null;
  return &null;
}

void PDFFile::Load(const std::filesystem::path& path) {
  if (!Open(path, true)) {
    // The system's reason goes with the message: a user needs to know why.
    const std::error_code reason = GetOpenError();
    KELO_CORE_THROW(CFile_Exception, FileError::BlockedForReading, kLoad,
                    reason ? "File is blocked for reading: " + reason.message() : "File is blocked for reading");
  }
  Load_Structure();
  CreateCryptSystem();
}

std::vector<std::int64_t> PDFFile::Get_Xref_Offsets() const { return sectionOffsets_; }

void PDFFile::CreateObjectTable() {
  // New numbers start above every number the table knows.
  std::int64_t next = table_ ? table_->GetSize() : 0;
  if (table_) next = std::max<std::int64_t>(next, static_cast<std::int64_t>(table_->GetLargestNumber()) + 1);
  objects_ = std::make_unique<IndirectObjectTable>(
      static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 1, std::numeric_limits<std::int32_t>::max())));
  objectStreams_.Clear();
}

// --- Objects ---

namespace {
thread_local PDFFile::ShortReads* shortReads = nullptr;
}  // namespace

PDFFile::ShortReads::ShortReads(PDFFile& file) : file_(file), outer_(shortReads) {
  file_.BeginAccess();
  joined_ = file_.OpenShortReads() != nullptr;
  if (!joined_) shortReads = this;
}

PDFFile::ShortReads::~ShortReads() {
  if (!joined_) {
    shortReads = outer_;
    std::vector<std::int32_t> numbers;
    numbers.reserve(held_.size());
    for (const auto& object : held_) numbers.push_back(object->GetNumber());
    held_.clear();
    heldNumbers_.clear();
    if (!numbers.empty() && file_.objects_) {
      // Under the own lock, as a read in progress on another thread may hold one through a plain
      // pointer while it parses.
      Locker lock(file_.ownLock_);
      for (const std::int32_t number : numbers) file_.objects_->ReleaseUnshared(number);
    }
  }
  file_.EndAccess();
}

PDFFile::ShortReads* PDFFile::OpenShortReads() const {
  for (ShortReads* scope = shortReads; scope; scope = scope->outer_) {
    if (&scope->file_ == this) return scope->joined_ ? nullptr : scope;
  }
  return nullptr;
}

PDFObject* PDFFile::LoadObjByRef(const PDFObjectReference& reference) {
  if (!objects_) return GetNullObject();
  AccessGuard access(*this);
  // A scope of short reads finds what it holds without keeping it; everybody else keeps it.
  const ShortReads* scope = OpenShortReads();
  const std::int32_t number = reference.GetNumber();
  const bool keep = !scope || scope->heldNumbers_.count(number) == 0;
  if (auto held = objects_->Find(number, keep)) return ValueOf(held, reference.GetGeneration());
  Locker lock(ownLock_);
  return LoadLocked(reference);
}

PDFObject* PDFFile::LoadLocked(const PDFObjectReference& reference) {
  const std::int32_t number = reference.GetNumber();
  // Another thread may have read it while this one waited for the lock.
  if (auto held = objects_->Find(number, writerReads_ == 0)) return ValueOf(held, reference.GetGeneration());
  // An object stream that lists itself, or a stream whose Length is the stream itself, comes
  // back here: the object counts as missing.
  if (loading_.count(number) != 0 || loading_.size() >= kMaxLoadNesting || !table_) return GetNullObject();
  if (unreadable_.count(number) != 0) return GetNullObject();
  LoadingMark mark(loading_, number);
  // Only a read that no other read encloses fails for reasons of the file alone (a nested one
  // may fail for the cycle or the depth of the reads around it), and only once the table is whole.
  const bool decisive = loading_.size() == 1 && !readingSections_ && !rebuilding_;

  XrefEntry entry;
  if (!table_->Find(number, entry)) return GetNullObject();
  const std::int64_t offset = entry.type == 1 ? entry.offset + headerOffset_ : -1;
  std::string reason;
  try {
    std::shared_ptr<PDFObjectIndirect> loaded = LoadEntry(number, entry);
    if (writerReads_ == 0) {
      if (ShortReads* scope = OpenShortReads()) {
        scope->held_.push_back(loaded);
        scope->heldNumbers_.insert(number);
      }
    }
    return ValueOf(loaded, reference.GetGeneration());
  } catch (const std::runtime_error& error) {
    // The core's reading errors, and the handler's over damaged data (a string that does not
    // decrypt): the object cannot be read. The handler's other errors pass.
    reason = CCore_Exception::ShortMessage(error.what());
  }
  if (entry.type != 1 || rebuildAttempted_ || readingSections_) {
    if (decisive) {
      MarkUnreadable(number, offset,
                     entry.type == 2 ? "in object stream " + std::to_string(entry.offset) + ": " + reason : reason);
    }
    return GetNullObject();
  }
  // Not where the table says: rebuild the table once by scanning and try again.
  try {
    Load_All_Xrefs_Manually("object " + std::to_string(number) + " cannot be read at offset " + std::to_string(offset) +
                            ": " + reason);
    if (!table_->Find(number, entry)) {
      if (decisive) MarkUnreadable(number, offset, reason);
      return GetNullObject();
    }
    std::shared_ptr<PDFObjectIndirect> loaded = LoadEntry(number, entry);
    if (entry.type == 1 && entry.offset + headerOffset_ != offset) {
      const std::int64_t found = entry.offset + headerOffset_;
      AddRepair(FileRepair::Kind::ObjectMoved, number, found,
                "object " + std::to_string(number) + ": offset off by " +
                    std::to_string(found > offset ? found - offset : offset - found) + ", found at " +
                    std::to_string(found));
    } else if (entry.type == 2) {
      AddRepair(FileRepair::Kind::ObjectMoved, number, -1,
                "object " + std::to_string(number) + ": not at offset " + std::to_string(offset) +
                    ", found in object stream " + std::to_string(entry.offset));
    }
    return ValueOf(loaded, reference.GetGeneration());
  } catch (const std::runtime_error& error) {
    if (decisive) MarkUnreadable(number, offset, CCore_Exception::ShortMessage(error.what()));
    return GetNullObject();
  }
}

void PDFFile::MarkUnreadable(std::int32_t number, std::int64_t offset, const std::string& reason) {
  if (!unreadable_.insert(number).second) return;
  std::string text = "object " + std::to_string(number);
  if (offset >= 0) text += " at offset " + std::to_string(offset);
  AddRepair(FileRepair::Kind::ObjectUnreadable, number, offset, text + " unreadable, read as null: " + reason);
}

bool PDFFile::IsUnreadable(std::int32_t number) {
  Locker lock(ownLock_);
  return unreadable_.count(number) != 0;
}

void PDFFile::AddRepair(FileRepair::Kind kind, std::int32_t number, std::int64_t offset, std::string text) {
  repairs_.Add(FileRepair{kind, number, offset, std::move(text)});
}

void PDFFile::OnParserSlip(IParserRepairs::Slip slip, std::int32_t number, std::int64_t offset,
                           const std::string& text) {
  {
    const std::lock_guard<std::mutex> lock(slipsMutex_);
    if (!slips_.emplace(number, offset, static_cast<int>(slip)).second) return;
  }
  const FileRepair::Kind kind =
      slip == IParserRepairs::Slip::StreamMeasured ? FileRepair::Kind::StreamMeasured : FileRepair::Kind::TokenSkipped;
  std::string where = number > 0 ? "object " + std::to_string(number) + ": " : std::string();
  AddRepair(kind, number, offset, where + text + " at offset " + std::to_string(offset));
}

std::shared_ptr<PDFObjectIndirect> PDFFile::LoadEntry(std::int32_t number, const XrefEntry& entry) {
  switch (entry.type) {
    case 1: return LoadFromOffset(number, entry);
    case 2:
      if (entry.offset < 0 || entry.offset > std::numeric_limits<std::int32_t>::max()) return nullptr;
      return Load_Compressed_Object(number, static_cast<std::int32_t>(entry.offset));
    default: return nullptr;
  }
}

std::shared_ptr<PDFObjectIndirect> PDFFile::LoadFromOffset(std::int32_t number, const XrefEntry& entry) {
  FileInputBuffer input(window_, entry.offset + headerOffset_);
  std::int32_t found = 0;
  if (!CToken::Load_Int(input, found) || found != number) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::NumberMismatch, kLoadObjByRef,
                    "Reference and object number mismatch");
  }
  return Load_Indirect_Object(input, number, entry.generation, entry.offset + headerOffset_);
}

std::shared_ptr<PDFObjectIndirect> PDFFile::Load_Indirect_Object(InputBuffer& input, std::int32_t number,
                                                                 std::uint16_t expectedGeneration, std::int64_t start) {
  std::int32_t generation = 0;
  if (!CToken::Load_Int(input, generation))
    KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadIndirectObject, "Load_Indirect_Object");
  // The table and the object header must agree, or the entry points at something else.
  if (generation != expectedGeneration) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::NumberMismatch, kLoadObjByRef,
                    "Reference and object number mismatch");
  }
  if (!CToken::Pass_Keyword(input, EKW_Obj)) {
    KELO_CORE_THROW(CToken_Exception, TokenError::WrongTokenInsteadOfObj, kLoadIndirectObject,
                    "Wrong token instead of obj");
  }
  const auto generation16 = static_cast<std::uint16_t>(generation);
  if (CToken::Peek_Token(input, ETT_Keyword, EKW_EndObj)) {
    // "n g obj endobj": an empty object, which other readers take as null too.
    std::string text = "object " + std::to_string(number);
    if (start >= 0) text += " at offset " + std::to_string(start);
    AddRepair(FileRepair::Kind::EmptyObject, number, start, text + ": empty object read as null");
    return objects_->InsertLoaded(
        std::make_shared<PDFObjectIndirect>(number, generation16, std::make_unique<PDFObjectNull>()), ReadingShort());
  }
  std::unique_ptr<PDFObject> value = parser_.Load_Object(input, number, generation16);
  if (!value) KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadIndirectObject, "Load_Indirect_Object");
  return objects_->InsertLoaded(std::make_shared<PDFObjectIndirect>(number, generation16, std::move(value)),
                                ReadingShort());
}

std::shared_ptr<const DecodedObjectStream> PDFFile::GetObjectStream(std::int32_t streamNumber) {
  if (auto cached = objectStreams_.Find(streamNumber)) return cached;
  PDFObject* object = LoadLocked(PDFObjectReference(streamNumber, 0));
  if (object->GetType() != EPOT_Stream) return nullptr;
  auto& stream = static_cast<PDFObjectStream&>(*object);

  auto decoded = std::make_shared<DecodedObjectStream>();
  if (stream.GetState() == StreamState::Decoded && stream.HasData()) {
    decoded->data = stream.GetBuffer();  // someone else holds it decoded: leave it to them
  } else {
    // A failed decoding leaves what it could decode; the objects are read from that.
    EnsureStreamLoaded(stream);
    decoded->data = stream.GetBuffer();
    stream.ReleaseData();
  }
  const std::int64_t count = Low32(IntegerEntry(stream, "N"));
  const std::int64_t first = Low32(IntegerEntry(stream, "First"));
  if (first >= 0) {
    // The pairs lie before First; reading ends at the first thing that is not a pair.
    const std::size_t headerEnd = std::min(decoded->data.size(), static_cast<std::size_t>(first));
    MemoryInputBuffer input(decoded->data.data(), headerEnd);
    try {
      for (std::int64_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        std::int32_t offset = 0;
        if (!CToken::Load_Int(input, number) || !CToken::Load_Int(input, offset)) break;
        decoded->order.push_back(number);
        if (offset < 0) continue;
        const std::size_t start = static_cast<std::size_t>(first) + static_cast<std::size_t>(offset);
        decoded->starts.emplace(number, start);
        decoded->boundaries.push_back(start);
      }
    } catch (const CCore_Exception&) {
      // The data ends inside the pairs: the pairs read so far stand.
    }
    std::sort(decoded->boundaries.begin(), decoded->boundaries.end());
  }
  objectStreams_.Put(streamNumber, decoded);
  return decoded;
}

std::shared_ptr<PDFObjectIndirect> PDFFile::Load_Compressed_Object(std::int32_t number, std::int32_t streamNumber) {
  const auto stream = GetObjectStream(streamNumber);
  std::size_t begin = 0;
  std::size_t end = 0;
  if (!stream)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, kLoadCompressedObject,
                    "The object stream cannot be read");
  if (!stream->FindObject(number, begin, end)) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, kLoadCompressedObject,
                    "The object stream does not hold the object");
  }
  MemoryInputBuffer input(stream->data.data() + begin, end - begin);
  // Strings inside an object stream are not decrypted on their own: the stream was, as a whole.
  std::unique_ptr<PDFObject> value = parser_.Load_Object(input, 0, 0);
  if (!value) KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, kLoadCompressedObject, "Empty object");
  // A stream cannot stand inside an object stream: its data would have no place in the file.
  if (value->GetType() == EPOT_Stream) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, kLoadCompressedObject,
                    "A stream inside an object stream");
  }
  if (const std::size_t dropped = DropNestedStreams(*value)) {
    AddRepair(FileRepair::Kind::ObjectUnreadable, number, -1,
              "object " + std::to_string(number) + " in object stream " + std::to_string(streamNumber) + ": " +
                  std::to_string(dropped) + " stream(s) inside it read as null");
  }
  return objects_->InsertLoaded(std::make_shared<PDFObjectIndirect>(number, 0, std::move(value)), ReadingShort());
}

bool PDFFile::HasObject(const PDFObjectReference& reference) {
  if (!objects_) return false;
  AccessGuard access(*this);
  if (objects_->Find(reference.GetNumber())) return true;
  Locker lock(ownLock_);
  return table_ && table_->Contains(reference.GetNumber());
}

std::shared_ptr<PDFObjectReference> PDFFile::AddIndirectObject(std::shared_ptr<PDFObject> object) {
  if (!objects_) CreateObjectTable();
  return std::make_shared<PDFObjectReference>(objects_->Add(std::move(object)), 0);
}

void PDFFile::SetIndirectObject(std::shared_ptr<PDFObject> object, std::int32_t number) {
  if (!objects_) CreateObjectTable();
  objects_->Set(number, std::move(object));
}

void PDFFile::MarkIndirectObjectChanged(std::int32_t number) {
  if (objects_) objects_->MarkChanged(number);
}

std::shared_ptr<PDFObject> PDFFile::LoadForWriting(const PDFObjectReference& reference) {
  if (!objects_) return nullptr;
  AccessGuard access(*this);
  const std::int32_t number = reference.GetNumber();
  std::shared_ptr<PDFObjectIndirect> held = objects_->Find(number, false);
  if (!held) {
    Locker lock(ownLock_);
    ++writerReads_;
    struct Done {
      int& depth;
      ~Done() { --depth; }
    } done{writerReads_};
    LoadLocked(reference);
    held = objects_->Find(number, false);
  }
  if (!held || held->GetGeneration() != reference.GetGeneration()) return nullptr;
  return held->GetValue();
}

std::size_t PDFFile::ReleaseWriterReads() {
  if (!objects_ || objects_->CountWriterReads() == 0) return 0;
  // Not while a read is in progress: it may hold one of them through a plain pointer.
  Locker lock(ownLock_);
  return objects_->ReleaseWriterReads();
}

bool PDFFile::ReleaseSetAsideObjects() {
  if (!objects_) return true;
  // An access that opens meanwhile only finds objects still in the table.
  std::lock_guard gate(gateMutex_);
  if (readers_ != 0) return false;
  objects_->ReleaseSetAside();
  return true;
}

void PDFFile::ReplaceXrefTable(std::unique_ptr<CPDF_Xref_Table> table, const std::vector<std::int64_t>& sections,
                               bool appendedToOwnBytes) {
  Locker lock(ownLock_);
  if (!appendedToOwnBytes) sectionOffsets_.clear();
  // Newest first, as the sections are read.
  sectionOffsets_.insert(sectionOffsets_.begin(), sections.rbegin(), sections.rend());
  table_ = std::move(table);
  lastSectionOffset_ = sections.empty() ? 0 : sections.back();
  // The written file has its header at its first byte; its table is whole, so a failed read may
  // rebuild it once as for any file.
  headerOffset_ = 0;
  rebuilt_ = false;
  rebuildAttempted_ = false;
  // What could not be read was written as null: the written file reads it as null.
  unreadable_.clear();
}

void PDFFile::ClearObjectCache() {
  Locker lock(ownLock_);
  if (objects_) objects_->Clear();
  objectStreams_.Clear();
  window_.Clear();
  unreadable_.clear();
}

// --- Stream data ---

bool PDFFile::ReadNearby(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  Locker lock(ownLock_);
  return window_.ReadAt(buffer, length, offset, count);
}

bool PDFFile::LoadStreamData(PDFObjectStream& stream) {
  if (stream.GetDataPosition() == 0) return false;
  AccessGuard access(*this);
  Locker lock(ownLock_);
  stream.ReleaseData();
  std::int64_t length = stream.GetLength();
  if (!stream.IsLengthKnown() && stream.GetEntries().lengthRef) {
    const PDFObject* value = LoadObjByRef(*stream.GetEntries().lengthRef);
    length = value->GetType() == EPOT_Int ? Low32(static_cast<const PDFObjectInt*>(value)->GetValue()) : 0;
  }
  if (length <= 0) return true;
  // The bytes must all be in the file; a length past its end is not even allocated.
  // The file itself says whether all the bytes are there (it may have been cut short since it
  // was opened); the window only saves the reading.
  const std::uint64_t position = stream.GetDataPosition();
  const std::uint64_t size = GetSize();
  window_.NoteSize(size);
  if (position > size || static_cast<std::uint64_t>(length) > size - position) return false;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t got = 0;
    if (!window_.ReadAt(data.data() + done, data.size() - done, position + done, got) || got == 0) return false;
    done += got;
  }
  stream.SetData(std::move(data));
  stream.SetState(StreamState::Raw);
  return true;
}

bool PDFFile::DecryptLocked(PDFObjectStream& stream) {
  if (security_ && stream.HasData()) security_->DecryptStream(stream);
  stream.SetState(StreamState::Decrypted);
  return true;
}

bool PDFFile::EnsureStreamLoaded(PDFObjectStream& stream) {
  AccessGuard access(*this);
  Locker lock(ownLock_);
  switch (stream.GetState()) {
    case StreamState::NotLoaded:
      if (!LoadStreamData(stream)) return false;
      [[fallthrough]];
    case StreamState::Raw: DecryptLocked(stream); [[fallthrough]];
    case StreamState::Decrypted: return DecodeStreamData(stream, this);
    case StreamState::Decoded: return true;
  }
  return false;
}

bool PDFFile::AppendDecodedData(PDFObjectStream& stream, std::string& out) {
  AccessGuard access(*this);
  Locker lock(ownLock_);
  if (!EnsureStreamLoaded(stream)) return false;
  if (!stream.HasData()) return true;
  const auto& data = stream.GetBuffer();
  out.append(reinterpret_cast<const char*>(data.data()), data.size());
  // Only data the file can give again is let go.
  if (stream.GetDataPosition() != 0) stream.ReleaseData();
  return true;
}

class PDFFile::StoredBytes : public IByteSource {
 public:
  StoredBytes(PDFFile& file, std::uint64_t position, std::uint64_t length)
      : file_(file), position_(position), left_(length) {}

  std::size_t Read(std::uint8_t* out, std::size_t count) override {
    if (left_ == 0 || count == 0) return 0;
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, left_));
    std::size_t got = 0;
    {
      AccessGuard access(file_);
      Locker lock(file_.ownLock_);
      if (!file_.window_.ReadAt(out, wanted, position_, got)) got = 0;
    }
    // A file cut short since it was opened ends the data where it ends.
    if (got == 0) left_ = 0;
    position_ += got;
    left_ -= std::min<std::uint64_t>(got, left_);
    return got;
  }

 private:
  PDFFile& file_;
  std::uint64_t position_;
  std::uint64_t left_;
};

std::unique_ptr<StreamDecodeReader> PDFFile::OpenDecodedReader(PDFObjectStream& stream) {
  AccessGuard access(*this);
  Locker lock(ownLock_);
  // Data held in memory (decoded, changed or made here) is read whole.
  if (stream.GetDataPosition() == 0 || stream.HasData() || stream.GetState() != StreamState::NotLoaded) return nullptr;
  // A file without an Encrypt dictionary has nothing to decrypt, whatever handler it was given.
  if (security_ && IsEncrypted()) {
    // Decrypted whole: the stored bytes are far fewer than the decoded ones.
    if (!LoadStreamData(stream)) return nullptr;
    DecryptLocked(stream);
    std::vector<std::uint8_t> stored = stream.GetBuffer();
    stream.ReleaseData();
    struct Owned : IByteSource {
      std::vector<std::uint8_t> data;
      MemoryByteSource source{std::span<const std::uint8_t>()};
      std::size_t Read(std::uint8_t* out, std::size_t count) override { return source.Read(out, count); }
    };
    auto owned = std::make_unique<Owned>();
    owned->data = std::move(stored);
    owned->source = MemoryByteSource(owned->data);
    return StreamDecodeReader::Open(stream, this, std::move(owned));
  }
  std::int64_t length = stream.GetLength();
  if (!stream.IsLengthKnown() && stream.GetEntries().lengthRef) {
    const PDFObject* value = LoadObjByRef(*stream.GetEntries().lengthRef);
    length = value->GetType() == EPOT_Int ? Low32(static_cast<const PDFObjectInt*>(value)->GetValue()) : 0;
  }
  if (length < 0) length = 0;
  // As LoadStreamData: a length past the end of the file gives no data at all.
  const std::uint64_t position = stream.GetDataPosition();
  const std::uint64_t size = GetSize();
  if (position > size || static_cast<std::uint64_t>(length) > size - position) return nullptr;
  return StreamDecodeReader::Open(stream, this,
                                  std::make_unique<StoredBytes>(*this, position, static_cast<std::uint64_t>(length)));
}

bool PDFFile::EnsureStreamDecrypted(PDFObjectStream& stream) {
  AccessGuard access(*this);
  Locker lock(ownLock_);
  switch (stream.GetState()) {
    case StreamState::NotLoaded:
    case StreamState::Decoded:
      // A decoded stream gets its stored bytes back.
      if (!LoadStreamData(stream)) return false;
      [[fallthrough]];
    case StreamState::Raw: return DecryptLocked(stream);
    case StreamState::Decrypted: return true;
  }
  return false;
}

PDFObjectStream* PDFFile::Load_Source_Stream(const PDFObjectReference& reference) {
  PDFObject* object = LoadObjByRef(reference);
  if (object->GetType() != EPOT_Stream)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::NotStream, kLoadSourceStream, "Reference");
  auto* stream = static_cast<PDFObjectStream*>(object);
  EnsureStreamLoaded(*stream);
  return stream;
}

PDFObjectStream* PDFFile::Load_Decrypt_Stream(const PDFObjectReference& reference) {
  PDFObject* object = LoadObjByRef(reference);
  if (object->GetType() != EPOT_Stream)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::NotStream, kLoadDecryptStream, "Reference");
  auto* stream = static_cast<PDFObjectStream*>(object);
  EnsureStreamDecrypted(*stream);
  return stream;
}

bool PDFFile::SaveStreamDataToFile(PDFObjectStream& stream, const std::filesystem::path& path) {
  AccessGuard access(*this);
  Locker lock(ownLock_);
  const StreamEntries& entries = stream.GetEntries();
  const bool filtered = entries.filterName || entries.filterArray;
  // Encrypted data, data held in memory, and Flate data with parameters (a predictor) are
  // decoded through the filter chain; the direct copy and inflation below would leave them
  // encrypted or undone.
  const bool parameters = entries.decodeParmsDict || entries.decodeParmsArray || entries.decodeParmsRef;
  if (IsEncrypted() || stream.GetDataPosition() == 0 || (filtered && parameters)) {
    if (!EnsureStreamLoaded(stream)) return false;
    const std::vector<std::uint8_t>& data = stream.GetBuffer();
    const bool ok = WriteThroughTemporary(
        path, [&](FileHandle& out) { return data.empty() || out.WriteExact(data.data(), data.size()); });
    stream.ReleaseData();
    return ok;
  }
  std::int64_t length = stream.GetLength();
  if (!stream.IsLengthKnown() && entries.lengthRef) {
    const PDFObject* value = LoadObjByRef(*entries.lengthRef);
    length = value->GetType() == EPOT_Int ? Low32(static_cast<const PDFObjectInt*>(value)->GetValue()) : 0;
  }
  if (length <= 0) return WriteThroughTemporary(path, [](FileHandle&) { return true; });
  if (filtered) return InflateStreamToFile(stream, GetFileName(), path);
  // Stored bytes copied as they are, in chunks; a file that ends early fails the copy.
  const std::uint64_t position = stream.GetDataPosition();
  return WriteThroughTemporary(path, [&](FileHandle& out) {
    std::vector<std::uint8_t> chunk(0xFFFF);
    std::uint64_t done = 0;
    while (done < static_cast<std::uint64_t>(length)) {
      const auto wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), static_cast<std::uint64_t>(length) - done));
      std::size_t got = 0;
      if (!ReadAt(chunk.data(), wanted, position + done, got) || got == 0) return false;
      if (!out.WriteExact(chunk.data(), got)) return false;
      done += got;
    }
    return true;
  });
}

// --- Security handler ---

void PDFFile::CreateCryptSystem() {
  std::shared_ptr<IFileSecurityHandler> handler;
  const PDFObject* encrypt = nullptr;
  // Held here: reading the objects they name may rebuild the table.
  const std::shared_ptr<const PDFObject> encryptValue = table_ ? table_->GetEncrypt() : nullptr;
  const std::shared_ptr<const PDFObject> idValue = table_ ? table_->GetID() : nullptr;
  if (encryptValue) encrypt = encryptValue->Resolve(this);
  const auto* dictionary =
      encrypt && encrypt->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(encrypt) : nullptr;
  // Every file gets a handler, one that encrypts nothing when the file is not encrypted. An
  // Encrypt entry that names no dictionary gets none: its data cannot be decrypted, and a save
  // must not pass it off as unprotected.
  if (securityFactory_ && (dictionary || !IsEncrypted())) {
    const PDFObjectArray* id = nullptr;
    if (idValue) {
      const PDFObject* resolved = idValue->Resolve(this);
      if (resolved && resolved->GetType() == EPOT_Array) id = static_cast<const PDFObjectArray*>(resolved);
    }
    handler = securityFactory_(dictionary, id, *this);
  }
  SetSecurityHandler(std::move(handler));
}

std::shared_ptr<CryptSystem> PDFFile::GetCryptSystem() const {
  return std::dynamic_pointer_cast<CryptSystem>(security_);
}

void PDFFile::SetSecurityHandler(std::shared_ptr<IFileSecurityHandler> handler) {
  security_ = std::move(handler);
  parser_.SetStringDecryptor(security_.get());
}

// --- Access and the document lock ---

void PDFFile::BeginAccess() {
  const auto self = std::this_thread::get_id();
  {
    std::lock_guard gate(gateMutex_);
    int& depth = accessDepth_[self];
    if (depth++ > 0) return;
    // The holder of the document passes without taking its lock again, which it would otherwise
    // do under the locks it takes while it saves.
    if (holdDepth_ > 0 && holder_ == self) {
      ++readers_;
      return;
    }
  }
  // The first access of this thread waits for a thread that holds the document.
  documentLock_.Lock();
  {
    std::lock_guard gate(gateMutex_);
    ++readers_;
  }
  documentLock_.Unlock();
}

void PDFFile::EndAccess() {
  const auto self = std::this_thread::get_id();
  std::lock_guard gate(gateMutex_);
  const auto found = accessDepth_.find(self);
  if (found == accessDepth_.end()) return;
  if (--found->second > 0) return;
  accessDepth_.erase(found);
  --readers_;
  gateChanged_.notify_all();
}

void PDFFile::LockDocument() {
  documentLock_.Lock();
  const auto self = std::this_thread::get_id();
  std::unique_lock gate(gateMutex_);
  // Wait until only this thread's own access (if any) is open.
  gateChanged_.wait(gate, [&] { return readers_ == (accessDepth_.count(self) != 0 ? 1 : 0); });
  if (holdDepth_++ == 0) holder_ = self;
}

void PDFFile::UnlockDocument() {
  {
    std::lock_guard gate(gateMutex_);
    if (holdDepth_ > 0 && --holdDepth_ == 0) holder_ = {};
  }
  documentLock_.Unlock();
}

}  // namespace Core
