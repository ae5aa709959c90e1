#pragma once
// Reads the tokens of one CMap block into a FontCMap: the sections (codespace, CID and notdef
// ranges and characters, bf ranges and characters), usecmap and usefont, and the PostScript
// definitions of its header (a name and a value followed by "def"; dictionaries in both the
// "<< >>" and the "n dict dup begin ... end" forms; arrays, numbers, names and strings).
//
// Definitions are stored as they are read. Producers slip on the grammar (a path written as the
// CMap's name, a definition without "def", a stray operator, an entry cut short, text that ends
// before "endcmap"): what cannot be read is passed over and every mapping around it is kept. The
// slips are counted, and one line naming the count and the first goes to the CMap's repairs.
// Only a text without "begincmap" fails, with CToken_Exception "parse error". Containers nested
// deeper than a bound are passed over whole.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/cmaps/font_cmap.h"

namespace Core {

class FontCMapLexer;
class PDFObjectArray;
class PDFObjectDictionary;

class FontCMapParser {
 public:
  static constexpr int kMaxNesting = 1000;
  // Values waiting for an operator; older ones are dropped past this.
  static constexpr std::size_t kMaxOperands = 64;

  FontCMapParser(FontCMapLexer& lexer, FontCMap& target, IObjectSource* file, bool nested,
                 const FontCMap::LoadContext& context);

  // From "begincmap" to its "endcmap" or the end of the text; raises CToken_Exception when the text
  // has no "begincmap".
  void Parse();
  // The slips passed over so far.
  int GetSlipCount() const { return slips_; }

  // Two digits per byte, first digit high; a character that is no digit counts as 0.
  static std::string HexToBytes(std::string_view digits);

 private:
  struct Token {
    int code = 0;
    std::int32_t number = 0;
    std::string text;
  };
  using Operands = std::vector<std::unique_ptr<PDFObject>>;

  int Peek();
  Token Take();
  [[noreturn]] void Fail(const char* message);
  // Counts a slip; the first one's description goes into the repair line.
  void Slip(const std::string& what);
  std::string Describe(int code) const;

  void ParseBody();
  // Values left without the operator that would use them: name-value pairs are taken as
  // definitions that lack their "def", anything else is dropped.
  void Leftovers(Operands& operands);
  void ParseSection(int begin);
  // A value starting at the next token; `depth` counts the containers around it.
  std::unique_ptr<PDFObject> ParseValue(int depth);
  std::unique_ptr<PDFObjectArray> ParseArray(int depth);
  std::unique_ptr<PDFObjectDictionary> ParseEntries(int close, int depth);
  // Passes over a container whose opening token was taken, with everything inside it.
  void SkipContainer();
  void Define(const std::string& key, const PDFObject& value);

  FontCMapLexer& lexer_;
  FontCMap& target_;
  IObjectSource* file_;
  bool nested_;
  FontCMap::LoadContext context_;
  Token lookahead_;
  bool hasLookahead_ = false;
  // The lexer stopped (a lexeme too long, an input error): the text ends there.
  bool lexerStopped_ = false;
  int slips_ = 0;
  std::string firstSlip_;
};

}  // namespace Core
