// The rebuild of a damaged file's cross-reference table: one pass over the whole file finds
// every "n g obj" header and every trailer. Each object found is parsed, so stream data is
// passed over (nothing inside a stream counts as a header or a trailer); object streams are then
// opened to index the objects they hold, cross-reference streams serve as trailers, and when no
// trailer names the catalog, the last object of type Catalog does.
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/locker.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/token.h"

namespace Core {

namespace {

constexpr const char* kRebuild = "Core::PDFFile::Load_All_Xrefs_Manually";

bool IsScanWhite(std::uint8_t c) { return c == 0x00 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsDelimiter(std::uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// Reads a run of at most 10 digits; false when none starts here.
bool ReadDigits(InputBuffer& input, std::int64_t& value) {
  value = 0;
  int count = 0;
  while (!input.IsEnd() && IsDigit(input.PeekChar())) {
    if (++count > 10) return false;
    value = value * 10 + (input.GetChar() - '0');
  }
  return count > 0;
}

int SkipWhite(InputBuffer& input) {
  int count = 0;
  while (!input.IsEnd() && IsScanWhite(input.PeekChar())) {
    input.GetChar();
    ++count;
  }
  return count;
}

// Consumes `word` when it stands here as a whole word.
bool MatchWord(InputBuffer& input, std::string_view word) {
  input.PushPosition();
  for (const char c : word) {
    if (input.IsEnd() || input.GetChar() != static_cast<std::uint8_t>(c)) {
      input.PopPosition();
      return false;
    }
  }
  if (!input.IsEnd() && !IsScanWhite(input.PeekChar()) && !IsDelimiter(input.PeekChar())) {
    input.PopPosition();
    return false;
  }
  input.DropPosition();
  return true;
}

bool IsNamed(const PDFObject* value, const char* name) {
  return value && value->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(value)->GetName() == name;
}

bool IsCatalog(const PDFObject& object) {
  return object.GetType() == EPOT_Dictionary &&
         IsNamed(static_cast<const PDFObjectDictionary&>(object).Get("Type"), "Catalog");
}

}  // namespace

struct PDFFile::ScanResult {
  struct Found {
    XrefEntry entry;
    std::int64_t position = 0;  // where the definition stands in the file: the last one wins
  };
  std::map<std::int32_t, Found> objects;
  // Object streams by number (their own definitions are among `objects`).
  std::vector<std::int32_t> objectStreams;
  std::int32_t catalog = 0;
  std::uint16_t catalogGeneration = 0;
  std::int64_t catalogPosition = -1;

  void NoteCatalog(std::int32_t number, std::uint16_t generation, std::int64_t position) {
    if (position < catalogPosition) return;
    catalog = number;
    catalogGeneration = generation;
    catalogPosition = position;
  }
};

void PDFFile::Load_All_Xrefs_Manually(std::string_view reason) {
  // Streams read while rebuilding open an access; opened here, before the file's own lock, it
  // keeps the order every reader and a save take them in.
  AccessGuard access(*this);
  Locker lock(ownLock_);
  if (rebuilt_ || rebuilding_) return;
  rebuilding_ = true;
  rebuildAttempted_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{rebuilding_};

  if (!table_) table_ = std::make_unique<CPDF_Xref_Table>();
  // Positions found by the scan are absolute; entries kept from the chain become so too.
  if (headerOffset_ != 0) {
    for (const auto& [number, entry] : table_->GetEntries()) {
      if (entry.type != 1) continue;
      XrefEntry moved = entry;
      moved.offset += headerOffset_;
      table_->Set_Entry(number, moved);
    }
    headerOffset_ = 0;
  }

  ScanResult result;
  ScanFile(result);
  ApplyScan(result);
  if (!objects_) CreateObjectTable();
  IndexObjectStreams(result);

  if (table_->GetEntries().empty())
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kRebuild, "File structure is illegal.");
  // No trailer survived to name the catalog (or the one it names is nowhere): take the catalog
  // found in the file. A catalog made in memory (the one a save commits) has no entry in the
  // file but is known all the same, and is never replaced.
  const std::shared_ptr<const PDFObject> root = table_->GetRoot();
  const auto known = [this](std::int32_t number) { return table_->Contains(number) || objects_->Find(number, false); };
  const bool rootKnown =
      root && (root->GetType() != EPOT_Reference || known(static_cast<const PDFObjectReference&>(*root).GetNumber()));
  if (!rootKnown && result.catalogPosition >= 0) {
    table_->Set_Root(PDFObjectReference(result.catalog, result.catalogGeneration));
  }
  objects_->RaiseNextNumber(table_->GetLargestNumber() < std::numeric_limits<std::int32_t>::max()
                                ? table_->GetLargestNumber() + 1
                                : table_->GetLargestNumber());
  rebuilt_ = true;
  AddRepair(FileRepair::Kind::TableRebuilt, 0, -1,
            "cross-reference table rebuilt" + (reason.empty() ? std::string() : ": " + std::string(reason)));
}

void PDFFile::ScanFile(ScanResult& result) {
  // Stream lengths are not resolved while scanning: a stream's end is found by its Length when
  // given directly, otherwise by searching for endstream.
  ObjectParser parser(nullptr, nullptr);
  auto input = std::make_unique<FileInputBuffer>(this, 0);

  while (!input->IsEnd()) {
    const std::uint8_t c = input->PeekChar();
    if (IsScanWhite(c)) {
      input->GetChar();
      continue;
    }
    const std::int64_t position = input->GetPosition();

    if (IsDigit(c)) {
      std::int64_t number = 0;
      std::int64_t generation = 0;
      input->PushPosition();
      const bool header = ReadDigits(*input, number) && SkipWhite(*input) > 0 && ReadDigits(*input, generation) &&
                          SkipWhite(*input) > 0 && MatchWord(*input, "obj");
      if (!header || number <= 0 || number > std::numeric_limits<std::int32_t>::max()) {
        // Not a header: go on after this run of digits.
        input->PopPosition();
        while (!input->IsEnd() && IsDigit(input->PeekChar())) input->GetChar();
        continue;
      }
      input->DropPosition();
      const std::int64_t afterHeader = input->GetPosition();
      const auto objectNumber = static_cast<std::int32_t>(number);
      const auto objectGeneration = static_cast<std::uint16_t>(generation);
      std::unique_ptr<PDFObject> value;
      try {
        value = parser.Load_Object(*input, objectNumber, objectGeneration);
      } catch (const CCore_Exception&) {
        value.reset();
      }
      if (!value) {
        // Unreadable (a cut object, a stream without its end): scan on from its header.
        input = std::make_unique<FileInputBuffer>(this, afterHeader);
        continue;
      }
      SkipWhite(*input);
      MatchWord(*input, "endobj");

      result.objects[objectNumber] = ScanResult::Found{XrefEntry{position, objectGeneration, 1}, position};
      if (value->GetType() == EPOT_Stream) {
        const auto& stream = static_cast<const PDFObjectStream&>(*value);
        if (IsNamed(stream.Get("Type"), "ObjStm")) {
          result.objectStreams.push_back(objectNumber);
        } else if (IsNamed(stream.Get("Type"), "XRef")) {
          // A cross-reference stream's dictionary holds the trailer values.
          PDFObjectDictionary trailer;
          for (const auto& [key, entry] : stream.GetOtherEntries()) trailer.Set(key, *entry);
          table_->Merge_Trailer(trailer);
        }
      } else if (IsCatalog(*value)) {
        result.NoteCatalog(objectNumber, objectGeneration, position);
      }
      continue;
    }

    if (c == 't' && MatchWord(*input, "trailer")) {
      const std::int64_t afterKeyword = input->GetPosition();
      std::unique_ptr<PDFObjectDictionary> trailer;
      try {
        if (CToken::Pass_Token(*input, ETT_Dictionary_Begin)) trailer = parser.Load_Dictionary(*input, 0, 0);
      } catch (const CCore_Exception&) {
        trailer.reset();
      }
      if (trailer) {
        table_->Merge_Trailer(*trailer);
      } else {
        // A damaged trailer is passed over; the catalog is then found by its type.
        input = std::make_unique<FileInputBuffer>(this, afterKeyword);
      }
      continue;
    }
    input->GetChar();
  }
}

void PDFFile::ApplyScan(const ScanResult& result) {
  for (const auto& [number, found] : result.objects) {
    XrefEntry existing;
    // An object that a section put into an object stream stays there; a number that the chain
    // freed stays free.
    if (table_->Find(number, existing) && existing.type == 2) continue;
    if (table_->Is_Freed(number)) continue;
    table_->Set_Entry(number, found.entry);
  }
}

void PDFFile::IndexObjectStreams(ScanResult& result) {
  // The data of an encrypted file's object streams cannot be read before its handler exists.
  if (IsEncrypted() && !security_) return;
  std::map<std::int32_t, std::int64_t> placed;  // number to the position of the stream that holds it
  for (const std::int32_t streamNumber : result.objectStreams) {
    XrefEntry own;
    if (!table_->Find(streamNumber, own) || own.type != 1) continue;
    const std::int64_t position = own.offset;
    std::shared_ptr<const DecodedObjectStream> stream;
    try {
      stream = GetObjectStream(streamNumber);
    } catch (const CCore_Exception&) {
      stream.reset();
    }
    if (!stream) continue;
    ObjectParser parser(nullptr, nullptr);
    for (std::size_t index = 0; index < stream->order.size(); ++index) {
      const std::int32_t number = stream->order[index];
      if (number <= 0 || number == streamNumber) continue;
      // A plain definition later in the file, or in a later object stream, is newer.
      if (const auto plain = result.objects.find(number);
          plain != result.objects.end() && plain->second.position > position) {
        continue;
      }
      if (const auto earlier = placed.find(number); earlier != placed.end() && earlier->second > position) continue;
      XrefEntry existing;
      if (table_->Find(number, existing) && existing.type == 2 && placed.count(number) == 0) continue;
      if (table_->Is_Freed(number)) continue;
      table_->Set_Entry(number, XrefEntry{streamNumber, static_cast<std::uint16_t>(index), 2});
      placed[number] = position;

      std::size_t begin = 0;
      std::size_t end = 0;
      if (!stream->FindObject(number, begin, end)) continue;
      try {
        MemoryInputBuffer input(stream->data.data() + begin, end - begin);
        const std::unique_ptr<PDFObject> value = parser.Load_Object(input, 0, 0);
        if (value && IsCatalog(*value)) result.NoteCatalog(number, 0, position);
      } catch (const CCore_Exception&) {}
    }
  }
}

}  // namespace Core
