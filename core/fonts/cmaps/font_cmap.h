#pragma once
// One loaded CMap: how the bytes of a shown string fall apart into codes (codespace ranges), and
// what each code maps to (a CID, a Unicode string), with the CMap's name, CIDSystemInfo and
// writing mode. It serves as a Type 0 font's Encoding CMap, as a ToUnicode CMap and as the UCS2
// fallback of a CID font.
//
// "Identity-H" and "Identity-V" are built in: lookups then work arithmetically on two-byte codes.
// Other names load the predefined CMap of that name (PredefinedCMaps), parsed once per process and
// shared. A CMap is filled by one Load and only read afterwards, so lookups need no lock.
//
// Codes are byte strings, first byte first. Mappings are kept for codes of one to four bytes;
// definitions of longer codes are ignored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

class CMapTables;
class CMapTablesBuilder;
class FontCMapParser;
class IObjectSource;
class InputBuffer;
class PDFObject;
class PDFObjectArray;
class PredefinedCMaps;

// One code of a split string and its CID (0 when it has none).
struct CMapCode {
  std::string bytes;
  std::int32_t cid = 0;

  bool operator==(const CMapCode&) const = default;
};

class FontCMap {
 public:
  FontCMap();
  ~FontCMap();
  // Copies share the frozen tables.
  FontCMap(const FontCMap& other);
  FontCMap& operator=(const FontCMap& other);

  // Back to the empty state of a new CMap.
  void Reset();

  // Loads from a name (built-in or predefined) or a CMap stream; anything else gives false. A CMap
  // reached through UseCMap or usecmap is nested: it keeps this CMap's name, CIDSystemInfo and
  // WMode, and its mappings fill only codes that this CMap's own leave unmapped. False when the
  // name is refused or not installed, the stream cannot be decoded or its text holds no CMap
  // block; what was stored before the failure stays.
  bool Load(PDFObject* object, IObjectSource* file, bool nested);
  // Parses CMap text into this CMap; true when the text holds a CMap block ("begincmap"). Slips
  // in the grammar are passed over (FontCMapParser) and listed in GetRepairs.
  bool Parse(InputBuffer& input, IObjectSource* file, bool nested);
  // Registry, Ordering and Supplement from a CIDSystemInfo dictionary (references resolved).
  void ReadCIDSystemInfo(const PDFObject* object, IObjectSource* file);

  // Storing. A code keeps the first mapping stored for it.
  void AddCodespaceRange(std::string_view low, std::string_view high);
  void AddCID(std::string_view code, std::int32_t cid);
  void AddCIDRange(std::string_view low, std::string_view high, std::int32_t firstCid);
  void AddBfChar(std::string_view code, std::u16string_view text);
  void AddBfRange(std::string_view low, std::string_view high, std::u16string_view first);
  // Each string element of the array for the next code; codes past the array get the last one.
  void AddBfRangeArray(std::string_view low, std::string_view high, const PDFObjectArray& array);

  // Lookups.
  std::vector<CMapCode> SplitCodes(std::string_view bytes) const;
  std::u16string GetUnicode(std::string_view code) const;
  char16_t GetUnicodeOfValue(std::uint32_t value) const;
  std::string GetCodeOfCID(std::int32_t cid) const;
  // The lowest code with a CID; empty when there is none.
  std::string GetFirstCode() const;
  // The code whose text is the one character (a surrogate pair beyond U+FFFF); empty when none is.
  std::string GetCodeOfUnicode(char32_t character) const;
  std::uint32_t GetCodeValueOfUnicode(char16_t unit) const;
  // The bytes read big-endian; std::runtime_error "cid value too big" past four bytes.
  static std::uint32_t CodeValue(std::string_view code);
  // Destination bytes as UTF-16: an odd first byte is a unit of its own, then pairs, high first.
  static std::u16string DestinationString(std::string_view bytes);

  bool IsIdentity() const { return identity_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetRegistry() const { return registry_; }
  const std::string& GetOrdering() const { return ordering_; }
  std::int32_t GetSupplement() const { return supplement_; }
  std::int32_t GetWMode() const { return wmode_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetWMode(std::int32_t wmode) { wmode_ = wmode; }
  // The frozen tables (null while nothing was stored); shared by every CMap loaded from them.
  const std::shared_ptr<const CMapTables>& GetTables() const { return tables_; }
  // One line per parse (of this CMap's text or of a used CMap stream) that passed over slips in
  // the grammar, saying how many and the first; empty for a clean text.
  const std::vector<std::string>& GetRepairs() const { return repairs_; }

 private:
  friend class FontCMapParser;
  friend class PredefinedCMaps;

  // Where a load runs: the store that answers names, and how deep in used CMaps it is.
  struct LoadContext {
    PredefinedCMaps* store;
    int depth;
  };
  // Stores made between Begin and End go to one builder, frozen at the outermost End.
  class EditScope;
  static constexpr int kMaxUseDepth = 8;

  bool LoadIn(PDFObject* object, IObjectSource* file, bool nested, const LoadContext& context);
  bool LoadName(const std::string& text, bool nested, const LoadContext& context);
  bool LoadStream(PDFObject& stream, IObjectSource* file, bool nested, const LoadContext& context);
  bool ParseIn(InputBuffer* input, std::string_view text, IObjectSource* file, bool nested, const LoadContext& context);
  // Takes what a used CMap defines: its mappings below this CMap's own, and the identity flag.
  void Use(const FontCMap& used);
  void TakeHeader(const FontCMap& loaded);
  CMapTablesBuilder& Builder();

  bool identity_ = false;
  // Identity-V was reached (also through a used CMap): vertical whatever the text says.
  bool identityVertical_ = false;
  std::string name_;
  std::string registry_;
  std::string ordering_;
  std::int32_t supplement_ = 0;
  std::int32_t wmode_ = 0;
  std::shared_ptr<const CMapTables> tables_;
  std::unique_ptr<CMapTablesBuilder> builder_;
  int editDepth_ = 0;
  std::vector<std::string> repairs_;
};

}  // namespace Core
