/*
 * Reads the block of one CMap text from a lexer and stores what it defines in a target CMap. Parse
 * checks for "begincmap"; ParseBody then collects values as operands until an operator uses them,
 * and hands code sections to ParseSection, which stores entries straight into the target. Control
 * runs on one token of lookahead: Peek shows it, Take uses it up, and a token that does not fit is
 * often left for the caller. Faulty grammar inside the block does not stop the parse: Slip counts
 * it, and Parse turns the count into one repair line at the end.
 */
#include "core/fonts/cmaps/font_cmap_parser.h"

#include <utility>

#include "core/fonts/cmaps/font_cmap_lexer.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Must name just the tokens that ParseValue has a case for, since callers test this first and
// ParseValue throws on others.
bool StartsValue(int code) {
  return code == kCMapNumber || code == kCMapName || code == kCMapString || code == kCMapHexString ||
         code == kCMapArrayOpen || code == kCMapDictOpen;
}

bool BeginsSection(int code) {
  return code == kCMapBeginCodespaceRange || code == kCMapBeginCidRange || code == kCMapBeginCidChar ||
         code == kCMapBeginNotdefRange || code == kCMapBeginNotdefChar || code == kCMapBeginBfRange ||
         code == kCMapBeginBfChar;
}

bool EndsSection(int code) {
  return code == kCMapEndCodespaceRange || code == kCMapEndCidRange || code == kCMapEndCidChar ||
         code == kCMapEndNotdefRange || code == kCMapEndNotdefChar || code == kCMapEndBfRange || code == kCMapEndBfChar;
}

// A name as a repair line shows it: its first 40 bytes, those outside printable ASCII as "?".
std::string Shown(std::string_view name) {
  std::string shown(name.substr(0, 40));
  for (char& c : shown) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return shown;
}

const char* Keyword(int code) {
  switch (code) {
    case kCMapArrayOpen: return "[";
    case kCMapArrayClose: return "]";
    case kCMapDictOpen: return "<<";
    case kCMapDictClose: return ">>";
    case kCMapBeginCMap: return "begincmap";
    case kCMapEndCMap: return "endcmap";
    case kCMapBeginCodespaceRange: return "begincodespacerange";
    case kCMapEndCodespaceRange: return "endcodespacerange";
    case kCMapBeginCidRange: return "begincidrange";
    case kCMapEndCidRange: return "endcidrange";
    case kCMapBeginCidChar: return "begincidchar";
    case kCMapEndCidChar: return "endcidchar";
    case kCMapBeginNotdefRange: return "beginnotdefrange";
    case kCMapEndNotdefRange: return "endnotdefrange";
    case kCMapBeginNotdefChar: return "beginnotdefchar";
    case kCMapEndNotdefChar: return "endnotdefchar";
    case kCMapBeginBfRange: return "beginbfrange";
    case kCMapEndBfRange: return "endbfrange";
    case kCMapBeginBfChar: return "beginbfchar";
    case kCMapEndBfChar: return "endbfchar";
    case kCMapUseCMap: return "usecmap";
    case kCMapUseFont: return "usefont";
    case kCMapDef: return "def";
    case kCMapBegin: return "begin";
    case kCMapEnd: return "end";
    case kCMapDict: return "dict";
    case kCMapDup: return "dup";
    default: return "?";
  }
}

}  // namespace

FontCMapParser::FontCMapParser(FontCMapLexer& lexer, FontCMap& target, IObjectSource* file, bool nested,
                               const FontCMap::LoadContext& context)
    : lexer_(lexer), target_(target), file_(file), nested_(nested), context_(context) {}

// Pairs the digits, so "0041" gives the bytes 0x00 and 0x41. The lexer has already made the count
// even; a last single digit would be dropped.
std::string FontCMapParser::HexToBytes(std::string_view digits) {
  std::string bytes(digits.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(DigitValue(digits[2 * i]) * 16 + DigitValue(digits[2 * i + 1]));
  }
  return bytes;
}

void FontCMapParser::Fail(const char* message) {
  KELO_CORE_THROW(CToken_Exception, TokenError::Unrecognised, "FontCMapParser::Fail", message);
}

void FontCMapParser::Slip(const std::string& what) {
  if (slips_++ == 0) firstSlip_ = what;
}

// For a name this reads lookahead_, so it must be called while the name is still unread;
// ParseSection calls it before ParseValue takes the token.
std::string FontCMapParser::Describe(int code) const {
  switch (code) {
    case kCMapEof: return "the end of the text";
    case kCMapNumber: return "a stray number";
    case kCMapName: return "a stray name /" + Shown(lookahead_.text);
    case kCMapString: return "a stray string";
    case kCMapHexString: return "a stray hex string";
    default: return std::string("a stray \"") + Keyword(code) + "\"";
  }
}

// Fetches a token only when none is held, so repeated calls see the same one. Once the lexer has
// thrown CToken_Exception it is not asked again, and each further token is the end of the text;
// the loops that stop at that code therefore finish.
int FontCMapParser::Peek() {
  if (!hasLookahead_) {
    lookahead_.code = kCMapEof;
    if (!lexerStopped_) {
      try {
        lookahead_.code = lexer_.Next();
      } catch (const CToken_Exception& error) {
        // What was read stays; the unreadable rest counts as the end of the text.
        lexerStopped_ = true;
        Slip("unreadable text (" + error.GetShortMessage() + ")");
      }
    }
    if (lookahead_.code == kCMapNumber) {
      lookahead_.number = lexer_.GetNumber();
    } else if (lookahead_.code == kCMapName || lookahead_.code == kCMapString || lookahead_.code == kCMapHexString) {
      lookahead_.text = std::move(lexer_.GetText());
    }
    hasLookahead_ = true;
  }
  return lookahead_.code;
}

FontCMapParser::Token FontCMapParser::Take() {
  Peek();
  hasLookahead_ = false;
  return std::move(lookahead_);
}

void FontCMapParser::Parse() {
  // Outside a block the lexer gives nothing but "begincmap" or the end, so this throws when no
  // block is found. Unlike a slip, it ends the parse.
  if (Peek() != kCMapBeginCMap) Fail("parse error");
  Take();
  ParseBody();
  if (slips_ == 0) return;
  std::string line = std::to_string(slips_) + (slips_ == 1 ? " slip" : " slips") +
                     " in the CMap's text passed over, the first: " + firstSlip_;
  target_.repairs_.push_back(std::move(line));
}

// Works like a small operand stack: in "/WMode 1 def" the name and the number wait in `operands`
// until "def" takes both. Sections, "def", "usecmap" and "usefont" settle what is left through
// Leftovers, so operands do not reach past the operator that follows them.
void FontCMapParser::ParseBody() {
  Operands operands;
  for (;;) {
    const int code = Peek();
    if (StartsValue(code)) {
      // Dropping the oldest value bounds the memory and keeps those nearest to the coming
      // operator, the ones it reads.
      if (operands.size() == kMaxOperands) {
        Slip("a stray value");
        operands.erase(operands.begin());
      }
      operands.push_back(ParseValue(0));
      continue;
    }
    if (code == kCMapEof || code == kCMapEndCMap) {
      if (code == kCMapEof) Slip("the end of the text before \"endcmap\"");
      Take();
      Leftovers(operands);
      return;
    }
    if (BeginsSection(code)) {
      Take();
      // The count before the keyword is not compared with the entries.
      if (!operands.empty() && operands.back()->GetType() == EPOT_Int) {
        operands.pop_back();
      } else {
        Slip(std::string("\"") + Keyword(code) + "\" without its count");
      }
      Leftovers(operands);
      ParseSection(code);
      continue;
    }
    Take();
    if (code == kCMapDef && !operands.empty()) {
      // "value def" and "/Name def" define nothing.
      if (operands.size() >= 2 && operands[operands.size() - 2]->GetType() == EPOT_Name) {
        Define(static_cast<const PDFObjectName&>(*operands[operands.size() - 2]).GetName(), *operands.back());
        operands.pop_back();
      }
      operands.pop_back();
    } else if (code == kCMapUseCMap && !operands.empty() && operands.back()->GetType() == EPOT_Name) {
      // A used CMap that fails to load is ignored; what it stored stays.
      const std::string name = static_cast<const PDFObjectName&>(*operands.back()).GetName();
      operands.pop_back();
      target_.LoadName(name, true, FontCMap::LoadContext{context_.store, context_.depth + 1});
    } else if (code == kCMapUseFont && !operands.empty() && operands.back()->GetType() == EPOT_Int) {
      operands.pop_back();
    } else {
      Slip(Describe(code));
      // The operands stay, so a stray word between a value and its "def" does not lose them:
      // "/WMode 1 dup def" still reaches Define.
      continue;
    }
    Leftovers(operands);
  }
}

void FontCMapParser::Leftovers(Operands& operands) {
  if (operands.empty()) return;
  if (operands.size() >= 2 && operands.front()->GetType() == EPOT_Name) {
    Slip("/" + Shown(static_cast<const PDFObjectName&>(*operands.front()).GetName()) + " and " +
         std::to_string(operands.size() - 1) + (operands.size() == 2 ? " value" : " values") + " without \"def\"");
  } else {
    Slip("a stray value");
  }
  // Pairs each name with the value after it, as if "def" had been there, so a bare "/WMode 1"
  // still reaches Define. The extra step keeps a value that is itself a name from being taken as
  // the next key.
  for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
    if (operands[i]->GetType() != EPOT_Name) continue;
    Define(static_cast<const PDFObjectName&>(*operands[i]).GetName(), *operands[i + 1]);
    ++i;
  }
  operands.clear();
}

// Stores the entries of one section until its end keyword. `begin` must be a code that
// BeginsSection accepts, because the default cases treat the rest as "beginbfchar".
void FontCMapParser::ParseSection(int begin) {
  int end = 0;
  switch (begin) {
    case kCMapBeginCodespaceRange: end = kCMapEndCodespaceRange; break;
    case kCMapBeginCidRange: end = kCMapEndCidRange; break;
    case kCMapBeginCidChar: end = kCMapEndCidChar; break;
    case kCMapBeginNotdefRange: end = kCMapEndNotdefRange; break;
    case kCMapBeginNotdefChar: end = kCMapEndNotdefChar; break;
    case kCMapBeginBfRange: end = kCMapEndBfRange; break;
    default: end = kCMapEndBfChar; break;
  }
  // The parts of one entry; an entry cut short by a token of another kind is dropped.
  const auto hex = [this](std::string& bytes) {
    if (Peek() != kCMapHexString) return false;
    bytes = HexToBytes(Take().text);
    return true;
  };
  const auto number = [this](std::int32_t& value) {
    if (Peek() != kCMapNumber) return false;
    value = Take().number;
    return true;
  };
  const std::string incomplete = std::string("an incomplete entry after \"") + Keyword(begin) + "\"";
  for (;;) {
    const int code = Peek();
    if (code == end) {
      Take();
      return;
    }
    if (EndsSection(code)) {
      Slip(std::string("\"") + Keyword(begin) + "\" closed by \"" + Keyword(code) + "\"");
      Take();
      return;
    }
    if (code != kCMapHexString) {
      if (!StartsValue(code)) {
        // Another operator or the end of the text: the section was left open.
        Slip(std::string("\"") + Keyword(begin) + "\" without \"" + Keyword(end) + "\"");
        // The token is left for ParseBody, which may begin the next section with it.
        return;
      }
      Slip(Describe(code));
      // Parsed only to be passed over as a whole: a stray array goes with its elements, not just
      // its bracket.
      ParseValue(0);
      continue;
    }
    std::string low, high;
    std::int32_t value = 0;
    hex(low);
    // In this switch `continue` means the entry was stored or accepted, while `break` leads to the
    // slip below. A new case must keep to that.
    switch (begin) {
      case kCMapBeginCodespaceRange:
        if (!hex(high)) break;
        target_.AddCodespaceRange(low, high);
        continue;
      case kCMapBeginCidRange:
      case kCMapBeginNotdefRange:
        if (!hex(high) || !number(value)) break;
        target_.AddCIDRange(low, high, value);
        continue;
      case kCMapBeginCidChar:
      case kCMapBeginNotdefChar:
        if (!number(value)) break;
        target_.AddCID(low, value);
        continue;
      case kCMapBeginBfRange:
        if (!hex(high)) break;
        // The destination is either one string for the first code or an array with a string per
        // code, as in "<01> <03> [<0041> <0042> <0043>]".
        if (Peek() == kCMapHexString) {
          target_.AddBfRange(low, high, FontCMap::DestinationString(HexToBytes(Take().text)));
          continue;
        }
        if (Peek() == kCMapArrayOpen) {
          const std::unique_ptr<PDFObjectArray> array = ParseArray(0);
          target_.AddBfRangeArray(low, high, *array);
          continue;
        }
        break;
      default:
        if (Peek() == kCMapHexString) {
          target_.AddBfChar(low, FontCMap::DestinationString(HexToBytes(Take().text)));
          continue;
        }
        if (Peek() == kCMapName) {
          Take();  // a glyph name: accepted, not stored
          continue;
        }
        break;
    }
    Slip(incomplete);
  }
}

// A number needs a look at the next token: alone it is an integer, but in "3 dict dup begin
// /Supplement 0 def end" it opens a dictionary, and the 3 is not used. Callers must have checked
// StartsValue.
std::unique_ptr<PDFObject> FontCMapParser::ParseValue(int depth) {
  switch (Peek()) {
    case kCMapNumber: {
      const Token number = Take();
      if (Peek() != kCMapDict) return std::make_unique<PDFObjectInt>(number.number);
      Take();
      if (Peek() == kCMapDup) {
        Take();
      } else {
        Slip("\"dict\" without \"dup\"");
      }
      if (Peek() != kCMapBegin) {
        Slip("\"dict\" without \"begin\"");
        return std::make_unique<PDFObjectDictionary>();
      }
      Take();
      return ParseEntries(kCMapEnd, depth + 1);
    }
    case kCMapName: return std::make_unique<PDFObjectName>(std::move(Take().text));
    case kCMapString: return std::make_unique<PDFObjectLiteral>(std::move(Take().text));
    case kCMapHexString: return std::make_unique<PDFObjectHexString>(HexToBytes(Take().text));
    case kCMapArrayOpen: return ParseArray(depth);
    case kCMapDictOpen: Take(); return ParseEntries(kCMapDictClose, depth + 1);
    default: Fail("parse error");  // callers ask only where a value starts
  }
}

std::unique_ptr<PDFObjectArray> FontCMapParser::ParseArray(int depth) {
  Take();  // "["
  auto array = std::make_unique<PDFObjectArray>();
  // Here `depth` counts the containers around this one, while ParseEntries gets it with itself
  // included; hence ">=" here and ">" there for the same limit.
  if (depth >= kMaxNesting) {
    Slip("containers nested too deep");
    SkipContainer();
    return array;
  }
  for (;;) {
    const int code = Peek();
    if (code == kCMapArrayClose) {
      Take();
      return array;
    }
    if (!StartsValue(code)) {
      Slip("an array without \"]\"");
      return array;
    }
    array->Add(ParseValue(depth + 1));
  }
}

std::unique_ptr<PDFObjectDictionary> FontCMapParser::ParseEntries(int close, int depth) {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  if (depth > kMaxNesting) {
    Slip("containers nested too deep");
    if (close == kCMapDictClose) {
      SkipContainer();
    } else {
      while (Peek() != kCMapEof && Take().code != kCMapEnd) {}
    }
    return dictionary;
  }
  // Either closing word ends the dictionary, so one opened with "<<" but closed with "end" does
  // not swallow the text after it.
  const int otherClose = close == kCMapEnd ? kCMapDictClose : kCMapEnd;
  for (;;) {
    const int code = Peek();
    if (code == close || code == otherClose) {
      if (code == otherClose) Slip(std::string("a dictionary closed by \"") + Keyword(code) + "\"");
      Take();
      return dictionary;
    }
    if (code == kCMapName) {
      const Token key = Take();
      if (!StartsValue(Peek())) {
        Slip("a dictionary key without a value");
        // In "/Ordering def" the "def" belongs to the failed key; left unread, it would end the
        // whole dictionary as a foreign operator.
        if (Peek() == kCMapDef) Take();
        continue;
      }
      std::unique_ptr<PDFObject> value = ParseValue(depth);
      if (Peek() == kCMapDef) Take();
      dictionary->Set(key.text, std::move(value));
      continue;
    }
    if (StartsValue(code)) {
      Slip("a dictionary value without a key");
      ParseValue(depth);
      continue;
    }
    Slip(std::string("a dictionary without \"") + Keyword(close) + "\"");
    return dictionary;
  }
}

// Expects the opening bracket to be taken already, hence the starting count of 1. Both kinds of
// bracket share one count, so a mismatched pair still balances.
void FontCMapParser::SkipContainer() {
  // Counted, not followed: a hostile depth costs no stack.
  for (std::size_t open = 1; open > 0;) {
    switch (Take().code) {
      case kCMapEof: return;
      case kCMapArrayOpen:
      case kCMapDictOpen: ++open; break;
      case kCMapArrayClose:
      case kCMapDictClose: --open; break;
      default: break;
    }
  }
}

// Keys other than the three below are ignored, as is a name or writing mode of the wrong type,
// which leaves the earlier value. A later CMapName or WMode replaces an earlier one.
void FontCMapParser::Define(const std::string& key, const PDFObject& value) {
  // A used CMap keeps the name, CIDSystemInfo and writing mode of the CMap that uses it.
  if (nested_) return;
  if (key == "CMapName") {
    if (value.GetType() == EPOT_Name) target_.name_ = static_cast<const PDFObjectName&>(value).GetName();
  } else if (key == "WMode") {
    if (value.GetType() == EPOT_Int)
      target_.wmode_ = static_cast<std::int32_t>(static_cast<const PDFObjectInt&>(value).GetValue());
  } else if (key == "CIDSystemInfo") {
    target_.ReadCIDSystemInfo(&value, file_);
  }
}

}  // namespace Core
