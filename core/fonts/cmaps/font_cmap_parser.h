#pragma once
// Reads the tokens of one CMap block into a FontCMap: the sections (codespace, CID and notdef
// ranges and characters, bf ranges and characters), usecmap and usefont, and the PostScript
// definitions of its header (a name and a value followed by "def"; dictionaries in both the
// "<< >>" and the "n dict dup begin ... end" forms; arrays, numbers, names and strings).
//
// Definitions are stored as they are read; the first token that the grammar does not admit,
// the end of the input before "endcmap" included, raises CToken_Exception "parse error" and
// what was stored stays. Containers nest up to a bound ("parser stack overflow" past it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/fonts/cmaps/font_cmap.h"

namespace Core {

class FontCMapLexer;
class PDFObjectArray;
class PDFObjectDictionary;

class FontCMapParser {
 public:
  static constexpr int kMaxNesting = 1000;

  FontCMapParser(FontCMapLexer& lexer, FontCMap& target, IObjectSource* file, bool nested,
                 const FontCMap::LoadContext& context);

  // From "begincmap" to its "endcmap"; raises CToken_Exception on the first error.
  void Parse();

  // Two digits per byte, first digit high; a character that is no digit counts as 0.
  static std::string HexToBytes(std::string_view digits);

 private:
  struct Token {
    int code = 0;
    std::int32_t number = 0;
    std::string text;
  };

  int Peek();
  Token Take();
  void Expect(int code);
  [[noreturn]] void Fail(const char* message);

  void ParseBody();
  void ParseSection(int begin);
  // A value starting at the next token; `depth` counts the containers around it.
  std::unique_ptr<PDFObject> ParseValue(int depth);
  std::unique_ptr<PDFObjectArray> ParseArray(int depth);
  std::unique_ptr<PDFObjectDictionary> ParseEntries(int close, int depth);
  void Define(const std::string& key, const PDFObject& value);

  FontCMapLexer& lexer_;
  FontCMap& target_;
  IObjectSource* file_;
  bool nested_;
  FontCMap::LoadContext context_;
  Token lookahead_;
  bool hasLookahead_ = false;
};

}  // namespace Core
