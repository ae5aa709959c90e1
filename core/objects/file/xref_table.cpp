/*
 * Collects object positions and trailer values from classic sections and cross-reference streams
 * into one table. Both loaders hand in-use entries to AddIfNew, which keeps what is already there,
 * and free ones to MarkFree, which only queues them until Commit_Free_Entries. Callers therefore
 * load from newest to oldest and commit after each complete section. Merge_Trailer compares Size
 * with the entries present, so a classic section has to be loaded before its trailer is merged. A
 * throw from a loader does not undo what it already stored.
 */
#include "core/objects/file/xref_table.h"

#include <algorithm>
#include <limits>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/input_buffer.h"

namespace Core {

namespace {

constexpr const char* kLoadTableSection = "Core::CPDF_Xref_Table::Load_Table_Section";
constexpr const char* kLoadStreamSection = "Core::CPDF_Xref_Table::Load_Stream_Section";

// Keeps the low 32 bits, so a value out of range wraps instead of being clamped: 4294967301
// becomes 5.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

const PDFObjectInt* AsInt(const PDFObject* object) {
  return object && object->GetType() == EPOT_Int ? static_cast<const PDFObjectInt*>(object) : nullptr;
}

// An element that is not a direct integer becomes 0 rather than being dropped, so later elements
// keep their positions: [1 /X 2] gives {1, 0, 2}.
std::vector<std::int32_t> IntArray(const PDFObject* object) {
  std::vector<std::int32_t> values;
  if (!object || object->GetType() != EPOT_Array) return values;
  const auto& array = static_cast<const PDFObjectArray&>(*object);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObjectInt* value = AsInt(array.Get(i));
    values.push_back(value ? Low32(value->GetValue()) : 0);
  }
  return values;
}

bool IsDigits(const char* bytes, int count) {
  return std::all_of(bytes, bytes + count, [](char c) { return c >= '0' && c <= '9'; });
}

// Does not check the characters, so IsDigits must have passed first. Ten digits reach 9999999999,
// which needs the 64-bit result.
std::int64_t DecimalValue(const char* bytes, int count) {
  std::int64_t value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (bytes[i] - '0');
  return value;
}

bool IsLineSpace(std::uint8_t c) { return c == ' ' || c == '\r' || c == '\n'; }

// Root, Encrypt, Info and ID of one trailer, each taken while the table has none.
template <class Lookup>
void MergeValues(Lookup&& lookup, std::shared_ptr<const PDFObject>& root, std::shared_ptr<const PDFObject>& encrypt,
                 std::shared_ptr<const PDFObject>& info, std::shared_ptr<const PDFObject>& id) {
  auto take = [](std::shared_ptr<const PDFObject>& slot, const PDFObject* value) {
    if (!slot && value) slot = std::shared_ptr<const PDFObject>(value->Clone());
  };
  take(root, lookup("Root"));
  take(encrypt, lookup("Encrypt"));
  take(info, lookup("Info"));
  // An ID given by reference is not taken.
  const PDFObject* idValue = lookup("ID");
  if (idValue && idValue->GetType() == EPOT_Array) take(id, idValue);
}

}  // namespace

bool CPDF_Xref_Table::Find(std::int32_t number, XrefEntry& entry) const {
  const auto found = entries_.find(number);
  if (found == entries_.end()) return false;
  entry = found->second;
  return true;
}

std::size_t CPDF_Xref_Table::Count_Used() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& item) { return item.second.type != 0; }));
}

void CPDF_Xref_Table::Set_Root(const PDFObject& root) { root_ = std::shared_ptr<const PDFObject>(root.Clone()); }

void CPDF_Xref_Table::Set_Info(const PDFObject& info) { info_ = std::shared_ptr<const PDFObject>(info.Clone()); }

void CPDF_Xref_Table::AddIfNew(std::int32_t number, const XrefEntry& entry) {
  // Free numbers read from a section get no entry, so entries_ alone cannot show that a newer
  // section deleted the object; without this test an older section would bring it back.
  if (freed_.count(number) != 0) return;
  entries_.Insert(number, entry);
}

// Queues the number instead of hiding it at once, because the cross-reference stream of a hybrid
// section may still supply it: if the table marks 7 free and the stream then defines 7, AddIfNew
// accepts it.
void CPDF_Xref_Table::MarkFree(std::int32_t number) {
  if (!entries_.count(number)) pendingFree_.push_back(number);
}

void CPDF_Xref_Table::Commit_Free_Entries() {
  for (const std::int32_t number : pendingFree_) {
    // Tested again because an entry may have arrived since the number was queued, and such a
    // number must not count as freed.
    if (!entries_.count(number)) freed_.insert(number);
  }
  pendingFree_.clear();
}

void CPDF_Xref_Table::Merge_Trailer(const PDFObjectDictionary& trailer) {
  const PDFObjectInt* xrefStm = AsInt(trailer.Get("XrefStm"));
  if (!xrefStm) xrefStm = AsInt(trailer.Get("XRefStm"));
  if (xrefStm) xrefStm_ = xrefStm->GetValue();

  if (size_ == 0) {
    if (const PDFObjectInt* size = AsInt(trailer.Get("Size"))) {
      size_ = Low32(size->GetValue());
      // Without an XRefStm offset, Size is raised to cover the entries already loaded: Size 5 with
      // a largest number of 7 becomes 8.
      if (xrefStm_ == 0) {
        const std::int64_t needed = static_cast<std::int64_t>(GetLargestNumber()) + 1;
        if (needed > size_ && needed <= std::numeric_limits<std::int32_t>::max())
          size_ = static_cast<std::int32_t>(needed);
      }
    }
  }
  if (const PDFObjectInt* prev = AsInt(trailer.Get("Prev"))) prev_ = prev->GetValue();
  MergeValues([&](const char* key) { return trailer.Get(key); }, root_, encrypt_, info_, id_);
}

void CPDF_Xref_Table::Load_Table_Section(InputBuffer& input, std::int32_t first, std::int32_t count) {
  if (count <= 0 || input.IsEnd()) return;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t number = static_cast<std::int64_t>(first) + i;
    if (number > std::numeric_limits<std::int32_t>::max()) return;
    // Each entry is 20 bytes with a two-byte line end, which writers spell in several ways.
    while (!input.IsEnd() && IsLineSpace(input.PeekChar())) input.GetChar();
    // Ten offset digits, a space, five generation digits, a space and the letter make 18 bytes;
    // the line end is left for the skip above on the next round. "0000000017 00002 n" gives offset
    // 17, generation 2, type 1.
    char line[18];
    // A count that runs past the data ends the subsection there.
    if (input.Read(line, sizeof line) < sizeof line) return;
    const bool inUse = line[17] == 'n';
    if (!IsDigits(line, 10) || line[10] != ' ' || !IsDigits(line + 11, 5) || line[16] != ' ' ||
        (!inUse && line[17] != 'f')) {
      KELO_CORE_THROW(CToken_Exception, TokenError::BadCrossReference, kLoadTableSection,
                      "No find reference or trailer");
    }
    if (inUse) {
      AddIfNew(static_cast<std::int32_t>(number),
               XrefEntry{DecimalValue(line, 10), static_cast<std::uint16_t>(DecimalValue(line + 11, 5)), 1});
    } else {
      MarkFree(static_cast<std::int32_t>(number));
    }
  }
}

void CPDF_Xref_Table::Load_Stream_Section(PDFObjectStream& stream, IObjectSource& file) {
  index_.clear();
  w_.clear();
  std::int32_t streamSize = 0;
  if (const PDFObjectInt* size = AsInt(stream.Get("Size"))) streamSize = Low32(size->GetValue());
  if (const PDFObjectInt* prev = AsInt(stream.Get("Prev"))) prev_ = prev->GetValue();
  // Merged before W is checked, so these values stay in the table even when a check below throws.
  MergeValues([&](const char* key) { return stream.Get(key); }, root_, encrypt_, info_, id_);
  index_ = IntArray(stream.Get("Index"));
  w_ = IntArray(stream.Get("W"));
  if (size_ == 0) size_ = streamSize;
  // The default range depends on the key being absent: an Index that is not an array leaves index_
  // empty, and no entry is read.
  if (!stream.Get("Index")) index_ = {0, streamSize};

  // Fields wider than 8 bytes cannot be held, and entries of no bytes would never end.
  if (w_.size() < 3 || std::any_of(w_.begin(), w_.begin() + 3, [](std::int32_t w) { return w < 0 || w > 8; }) ||
      w_[0] + w_[1] + w_[2] == 0) {
    KELO_CORE_THROW(CPDF_File_Structure_Exception, TokenError::BadCrossReference, kLoadStreamSection,
                    "Bad W array of cross-reference stream");
  }
  if (!file.EnsureStreamLoaded(stream)) {
    KELO_CORE_THROW(CPDF_File_Structure_Exception, TokenError::BadCrossReference, kLoadStreamSection,
                    "Cross-reference stream cannot be decoded");
  }
  const std::vector<std::uint8_t>& data = stream.GetBuffer();
  std::size_t at = 0;
  // Reading beyond the data gives zero bytes.
  auto field = [&](std::int32_t width) {
    std::uint64_t value = 0;
    // Big-endian: bytes 01 02 give 258. The position also advances past the end of the data.
    for (std::int32_t i = 0; i < width; ++i, ++at) value = (value << 8) | (at < data.size() ? data[at] : 0u);
    return value;
  };
  for (std::size_t pair = 0; pair + 1 < index_.size(); pair += 2) {
    const std::int64_t first = index_[pair];
    const std::int64_t count = index_[pair + 1];
    // With W [1 2 1] an entry takes 4 bytes, so 10 data bytes yield entries at 0, 4 and 8, the
    // last filled up with zeros, and reading stops at 12.
    for (std::int64_t i = 0; i < count; ++i) {
      // An entry that begins beyond the data is not stored, so the data bounds the entries.
      if (at >= data.size()) {
        stream.ReleaseData();
        return;
      }
      const std::int64_t number = first + i;
      // A type field of width 0 means type 1. The three fields must be read in this order, since
      // they share one moving position.
      const std::uint64_t type = w_[0] == 0 ? 1 : field(w_[0]);
      const auto offset = static_cast<std::uint32_t>(field(w_[1]));
      const auto generation = static_cast<std::uint16_t>(field(w_[2]));
      // Skipped only after its fields were read, so that the next entry starts at the right byte.
      if (number < 0 || number > std::numeric_limits<std::int32_t>::max()) continue;
      if (type == 0) {
        MarkFree(static_cast<std::int32_t>(number));
      } else {
        // For type 2 the offset is the number of the containing object stream and the generation
        // is the index within it. The cap keeps a huge type from becoming negative or 0 in the
        // 32-bit cast.
        AddIfNew(static_cast<std::int32_t>(number),
                 XrefEntry{static_cast<std::int64_t>(offset), generation,
                           static_cast<std::int32_t>(std::min<std::uint64_t>(type, 0x7FFFFFFF))});
      }
    }
  }
  stream.ReleaseData();
}

}  // namespace Core
