#include "core/fonts/cmaps/font_cmap.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

#include "core/fonts/cmaps/cmap_tables.h"
#include "core/fonts/cmaps/cmap_tables_builder.h"
#include "core/fonts/cmaps/font_cmap_lexer.h"
#include "core/fonts/cmaps/font_cmap_parser.h"
#include "core/fonts/cmaps/predefined_cmaps.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

namespace {

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::string CodeBytes(int length, std::uint32_t value) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  for (int i = length; i-- > 0; value >>= 8) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
  return bytes;
}

const PDFObjectString* AsString(const PDFObject* object) {
  if (!object) return nullptr;
  const auto type = object->GetType();
  return type == EPOT_Literal || type == EPOT_HexString ? static_cast<const PDFObjectString*>(object) : nullptr;
}

const std::vector<CMapTables::CodespaceRange> kNoRanges;

}  // namespace

class FontCMap::EditScope {
 public:
  explicit EditScope(FontCMap& cmap) : cmap_(cmap) { ++cmap_.editDepth_; }
  ~EditScope() {
    if (--cmap_.editDepth_ > 0 || !cmap_.builder_) return;
    try {
      cmap_.tables_ = cmap_.builder_->Build();
    } catch (const std::bad_alloc&) {
      // The tables stay as they were before the edit.
    }
    cmap_.builder_.reset();
  }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  FontCMap& cmap_;
};

FontCMap::FontCMap() = default;
FontCMap::~FontCMap() = default;

FontCMap::FontCMap(const FontCMap& other)
    : identity_(other.identity_),
      identityVertical_(other.identityVertical_),
      name_(other.name_),
      registry_(other.registry_),
      ordering_(other.ordering_),
      supplement_(other.supplement_),
      wmode_(other.wmode_),
      tables_(other.tables_),
      repairs_(other.repairs_) {}

FontCMap& FontCMap::operator=(const FontCMap& other) {
  if (this != &other) {
    FontCMap copy(other);
    Reset();
    identity_ = copy.identity_;
    identityVertical_ = copy.identityVertical_;
    name_ = std::move(copy.name_);
    registry_ = std::move(copy.registry_);
    ordering_ = std::move(copy.ordering_);
    supplement_ = copy.supplement_;
    wmode_ = copy.wmode_;
    tables_ = std::move(copy.tables_);
    repairs_ = std::move(copy.repairs_);
  }
  return *this;
}

void FontCMap::Reset() {
  identity_ = false;
  identityVertical_ = false;
  name_.clear();
  registry_.clear();
  ordering_.clear();
  supplement_ = 0;
  wmode_ = 0;
  tables_.reset();
  builder_.reset();
  repairs_.clear();
}

CMapTablesBuilder& FontCMap::Builder() {
  if (!builder_) {
    builder_ = tables_ ? std::make_unique<CMapTablesBuilder>(*tables_) : std::make_unique<CMapTablesBuilder>();
  }
  return *builder_;
}

// ---- Loading ----

bool FontCMap::Load(PDFObject* object, IObjectSource* file, bool nested) {
  return LoadIn(object, file, nested, LoadContext{&PredefinedCMaps::Instance(), 0});
}

bool FontCMap::Parse(InputBuffer& input, IObjectSource* file, bool nested) {
  return ParseIn(&input, {}, file, nested, LoadContext{&PredefinedCMaps::Instance(), 0});
}

bool FontCMap::LoadIn(PDFObject* object, IObjectSource* file, bool nested, const LoadContext& context) {
  if (!object) return false;
  EditScope scope(*this);
  switch (object->GetType()) {
    case EPOT_Name: return LoadName(static_cast<PDFObjectName*>(object)->GetName(), nested, context);
    case EPOT_Stream: return LoadStream(*object, file, nested, context);
    default: return false;
  }
}

bool FontCMap::LoadName(const std::string& text, bool nested, const LoadContext& context) {
  if (!nested) name_ = text;
  if (text == "Identity-H" || text == "Identity-V") {
    identity_ = true;
    if (text == "Identity-V") {
      identityVertical_ = true;
      wmode_ = 1;
    }
    return true;
  }
  if (context.depth >= kMaxUseDepth) return false;
  const PredefinedCMaps::Entry entry = context.store->Find(text);
  if (!entry.cmap) return false;
  if (!nested) TakeHeader(*entry.cmap);
  // A CMap that a font names directly shares the parsed tables when it holds nothing yet.
  if (!nested && !builder_ && (!tables_ || tables_->IsEmpty())) {
    identity_ = identity_ || entry.cmap->identity_;
    tables_ = entry.cmap->tables_;
  } else {
    Use(*entry.cmap);
  }
  return entry.loaded;
}

void FontCMap::TakeHeader(const FontCMap& loaded) {
  name_ = loaded.name_;
  registry_ = loaded.registry_;
  ordering_ = loaded.ordering_;
  supplement_ = loaded.supplement_;
  wmode_ = loaded.wmode_;
  identityVertical_ = identityVertical_ || loaded.identityVertical_;
}

void FontCMap::Use(const FontCMap& used) {
  identity_ = identity_ || used.identity_;
  if (used.identityVertical_) {
    identityVertical_ = true;
    wmode_ = 1;
  }
  if (used.tables_ && !used.tables_->IsEmpty()) Builder().AddUsed(used.tables_);
}

bool FontCMap::LoadStream(PDFObject& object, IObjectSource* file, bool nested, const LoadContext& context) {
  auto& stream = static_cast<PDFObjectStream&>(object);
  if (!nested) {
    if (const PDFObject* name = stream.Get("CMapName")) {
      const PDFObject* resolved = name->Resolve(file);
      if (resolved && resolved->GetType() == EPOT_Name) name_ = static_cast<const PDFObjectName*>(resolved)->GetName();
    }
    if (const PDFObject* info = stream.Get("CIDSystemInfo")) ReadCIDSystemInfo(info, file);
    if (const PDFObject* wmode = stream.Get("WMode")) {
      if (const PDFObjectNumber* number = wmode->ToNumber(file)) wmode_ = ClampToInt32(number->AsInteger());
    }
  }
  // A used CMap stream is always indirect in a file, so the reference is followed; the depth
  // bound ends chains that lead back to a CMap being loaded.
  if (PDFObject* use = stream.Get("UseCMap"); use && context.depth < kMaxUseDepth) {
    PDFObject* used = use->Resolve(file);
    const LoadContext deeper{context.store, context.depth + 1};
    if (used && used->GetType() == EPOT_Name) {
      LoadName(static_cast<PDFObjectName*>(used)->GetName(), true, deeper);
    } else if (used && used->GetType() == EPOT_Stream) {
      FontCMap usedCMap;
      usedCMap.LoadIn(used, file, true, deeper);
      Use(usedCMap);
      repairs_.insert(repairs_.end(), usedCMap.repairs_.begin(), usedCMap.repairs_.end());
    }
  }
  const bool decoded = file                                          ? file->EnsureStreamLoaded(stream)
                       : stream.GetState() == StreamState::Decoded   ? true
                       : stream.GetState() == StreamState::NotLoaded ? false
                                                                     : DecodeStreamData(stream, nullptr);
  if (!decoded) return false;
  struct Release {
    PDFObjectStream& stream;
    ~Release() { stream.ReleaseData(); }
  } release{stream};
  const auto& data = stream.GetBuffer();
  return ParseIn(nullptr, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), file, nested,
                 context);
}

bool FontCMap::ParseIn(InputBuffer* input, std::string_view text, IObjectSource* file, bool nested,
                       const LoadContext& context) {
  EditScope scope(*this);
  std::optional<FontCMapLexer> lexer;
  if (input) {
    lexer.emplace(*input);
  } else {
    lexer.emplace(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  FontCMapParser parser(*lexer, *this, file, nested, context);
  try {
    parser.Parse();
    return true;
  } catch (const CToken_Exception&) {
    return false;
  }
}

void FontCMap::ReadCIDSystemInfo(const PDFObject* object, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& info = static_cast<const PDFObjectDictionary&>(*resolved);
  const auto entry = [&](std::string_view key) -> const PDFObject* {
    const PDFObject* value = info.Get(key);
    return value ? value->Resolve(file) : nullptr;
  };
  if (const PDFObjectString* registry = AsString(entry("Registry"))) registry_ = registry->GetBytes();
  if (const PDFObjectString* ordering = AsString(entry("Ordering"))) ordering_ = ordering->GetBytes();
  if (const PDFObject* supplement = info.Get("Supplement")) {
    if (const PDFObjectNumber* number = supplement->ToNumber(file)) supplement_ = ClampToInt32(number->AsInteger());
  }
}

// ---- Storing ----

void FontCMap::AddCodespaceRange(std::string_view low, std::string_view high) {
  EditScope scope(*this);
  Builder().AddCodespaceRange(low, high);
}

void FontCMap::AddCID(std::string_view code, std::int32_t cid) { AddCIDRange(code, code, cid); }

void FontCMap::AddCIDRange(std::string_view low, std::string_view high, std::int32_t firstCid) {
  EditScope scope(*this);
  Builder().AddCIDRange(low, high, static_cast<std::uint32_t>(firstCid));
}

void FontCMap::AddBfChar(std::string_view code, std::u16string_view text) { AddBfRange(code, code, text); }

void FontCMap::AddBfRange(std::string_view low, std::string_view high, std::u16string_view first) {
  EditScope scope(*this);
  Builder().AddBfRange(low, high, first);
}

void FontCMap::AddBfRangeArray(std::string_view low, std::string_view high, const PDFObjectArray& array) {
  if (array.Size() == 0) return;
  std::vector<std::optional<std::u16string>> items;
  items.reserve(array.Size());
  for (std::size_t i = 0; i < array.Size(); ++i) {
    if (const PDFObjectString* text = AsString(array.Get(i))) {
      items.emplace_back(DestinationString(text->GetBytes()));
    } else {
      items.emplace_back();  // not a string: that code stays unmapped
    }
  }
  EditScope scope(*this);
  Builder().AddBfRangeArray(low, high, items);
}

std::u16string FontCMap::DestinationString(std::string_view bytes) {
  std::u16string text;
  text.reserve((bytes.size() + 1) / 2);
  std::size_t i = 0;
  if (bytes.size() % 2 != 0) text.push_back(static_cast<unsigned char>(bytes[i++]));
  for (; i + 1 < bytes.size(); i += 2) {
    text.push_back(
        static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1])));
  }
  return text;
}

// ---- Lookups ----

std::uint32_t FontCMap::CodeValue(std::string_view code) {
  if (code.size() > 4) throw CFont_Exception(ObjectError::CannotLoad, "cid value too big");
  return CMapTablesBuilder::ValueOf(code);
}

std::vector<CMapCode> FontCMap::SplitCodes(std::string_view bytes) const {
  std::vector<CMapCode> codes;
  if (identity_) {
    codes.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto value = static_cast<std::int32_t>(CMapTablesBuilder::ValueOf(bytes.substr(i, 2)));
      codes.push_back(CMapCode{std::string(bytes.substr(i, 2)), value});
    }
    return codes;
  }
  const auto& ranges = tables_ ? tables_->GetCodespaceRanges() : kNoRanges;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // The candidates narrow byte by byte to a run of ranges that still accept the code.
    std::size_t first = 0;
    std::size_t last = ranges.size();
    std::size_t taken = 0;
    while (pos + taken < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[pos + taken]);
      const auto accepts = [&](const CMapTables::CodespaceRange& range) {
        return range.first.size() > taken && static_cast<unsigned char>(range.first[taken]) <= byte &&
               static_cast<unsigned char>(range.second[taken]) >= byte;
      };
      std::size_t k = first;
      while (k < last && !accepts(ranges[k])) ++k;
      if (k == last) break;
      std::size_t end = k + 1;
      while (end < last && accepts(ranges[end])) ++end;
      first = k;
      last = end;
      ++taken;
    }
    if (taken == 0) {
      codes.push_back(CMapCode{std::string(1, bytes[pos]), 0});
      ++pos;
      continue;
    }
    CMapCode code{std::string(bytes.substr(pos, taken)), 0};
    std::uint32_t cid = 0;
    if (tables_->FindCID(static_cast<int>(taken), CMapTablesBuilder::ValueOf(code.bytes), cid)) {
      code.cid = static_cast<std::int32_t>(cid);
    }
    codes.push_back(std::move(code));
    pos += taken;
  }
  return codes;
}

std::u16string FontCMap::GetUnicode(std::string_view code) const {
  if (identity_) {
    if (code.empty()) return {};
    const unsigned high = static_cast<unsigned char>(code[0]);
    const unsigned low = code.size() > 1 ? static_cast<unsigned char>(code[1]) : 0;
    return std::u16string(1, static_cast<char16_t>(high * 256 + low));
  }
  if (!tables_ || code.empty() || code.size() > 4) return {};
  const int length = static_cast<int>(code.size());
  const std::uint32_t value = CMapTablesBuilder::ValueOf(code);
  const CMapUnicodeRow* row = tables_->FindUnicodeRow(length, value);
  return row ? tables_->UnicodeOf(*row, value) : std::u16string();
}

char16_t FontCMap::GetUnicodeOfValue(std::uint32_t value) const {
  if (identity_) return static_cast<char16_t>(value & 0xFFFF);
  if (!tables_) return 0;
  // Codes of several lengths can share a value; the first in code order answers.
  const CMapUnicodeRow* best = nullptr;
  std::uint64_t bestOrder = 0;
  for (int length = 1; length <= CMapTables::kMaxCodeLength; ++length) {
    if (length < 4 && value >> (8 * length) != 0) continue;
    const CMapUnicodeRow* row = tables_->FindUnicodeRow(length, value);
    const std::uint64_t order = CMapTables::OrderKey(length, value);
    if (row && (!best || order < bestOrder)) {
      best = row;
      bestOrder = order;
    }
  }
  if (!best) return 0;
  const std::u16string text = tables_->UnicodeOf(*best, value);
  return text.empty() ? 0 : text.front();
}

std::string FontCMap::GetCodeOfCID(std::int32_t cid) const {
  if (identity_) return CodeBytes(2, static_cast<std::uint32_t>(cid) & 0xFFFF);
  int length = 0;
  std::uint32_t value = 0;
  if (!tables_ || !tables_->FindCodeOfCID(static_cast<std::uint32_t>(cid), length, value)) return {};
  return CodeBytes(length, value);
}

std::string FontCMap::GetFirstCode() const {
  if (identity_) return std::string(2, '\0');
  int length = 0;
  std::uint32_t value = 0;
  if (!tables_ || !tables_->FindFirstCIDCode(length, value)) return {};
  return CodeBytes(length, value);
}

std::string FontCMap::GetCodeOfUnicode(char32_t character) const {
  if (identity_) return character <= 0xFFFF ? CodeBytes(2, character) : std::string();
  int length = 0;
  std::uint32_t value = 0;
  if (!tables_ || !tables_->FindCodeOfCharacter(character, length, value)) return {};
  return CodeBytes(length, value);
}

std::uint32_t FontCMap::GetCodeValueOfUnicode(char16_t unit) const {
  if (identity_) return unit;
  return CodeValue(GetCodeOfUnicode(unit));
}

}  // namespace Core
