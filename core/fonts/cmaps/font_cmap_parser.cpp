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

bool StartsValue(int code) {
  return code == kCMapNumber || code == kCMapName || code == kCMapString || code == kCMapHexString ||
         code == kCMapArrayOpen || code == kCMapDictOpen;
}

}  // namespace

FontCMapParser::FontCMapParser(FontCMapLexer& lexer, FontCMap& target, IObjectSource* file, bool nested,
                               const FontCMap::LoadContext& context)
    : lexer_(lexer), target_(target), file_(file), nested_(nested), context_(context) {}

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

int FontCMapParser::Peek() {
  if (!hasLookahead_) {
    lookahead_.code = lexer_.Next();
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

void FontCMapParser::Expect(int code) {
  if (Peek() != code) Fail("parse error");
  hasLookahead_ = false;
}

void FontCMapParser::Parse() {
  Expect(kCMapBeginCMap);
  ParseBody();
}

void FontCMapParser::ParseBody() {
  for (;;) {
    const int code = Peek();
    if (code == kCMapEndCMap) {
      Take();
      return;
    }
    if (code == kCMapNumber) {
      Token number = Take();
      switch (const int next = Peek()) {
        case kCMapBeginCodespaceRange:
        case kCMapBeginCidRange:
        case kCMapBeginCidChar:
        case kCMapBeginNotdefRange:
        case kCMapBeginNotdefChar:
        case kCMapBeginBfRange:
        case kCMapBeginBfChar:
          Take();
          ParseSection(next);
          break;
        case kCMapUseFont:
        case kCMapDef: Take(); break;
        case kCMapDict:
          // "n dict dup begin ... end def": a dictionary defined under no name.
          Take();
          Expect(kCMapDup);
          Expect(kCMapBegin);
          ParseEntries(kCMapEnd, 1);
          Expect(kCMapDef);
          break;
        default: Fail("parse error");
      }
      continue;
    }
    if (code == kCMapName) {
      Token name = Take();
      const int next = Peek();
      if (next == kCMapUseCMap) {
        Take();
        // A used CMap that fails to load is ignored; what it stored stays.
        target_.LoadName(name.text, true, FontCMap::LoadContext{context_.store, context_.depth + 1});
      } else if (next == kCMapDef) {
        Take();
      } else if (StartsValue(next)) {
        const std::unique_ptr<PDFObject> value = ParseValue(0);
        Expect(kCMapDef);
        Define(name.text, *value);
      } else {
        Fail("parse error");
      }
      continue;
    }
    if (StartsValue(code)) {
      ParseValue(0);
      Expect(kCMapDef);
      continue;
    }
    Fail("parse error");
  }
}

void FontCMapParser::ParseSection(int begin) {
  const auto hex = [this] {
    if (Peek() != kCMapHexString) Fail("parse error");
    return HexToBytes(Take().text);
  };
  const auto number = [this] {
    if (Peek() != kCMapNumber) Fail("parse error");
    return Take().number;
  };
  int end = 0;
  switch (begin) {
    case kCMapBeginCodespaceRange:
      while (Peek() == kCMapHexString) {
        const std::string low = hex();
        const std::string high = hex();
        target_.AddCodespaceRange(low, high);
      }
      end = kCMapEndCodespaceRange;
      break;
    case kCMapBeginCidRange:
    case kCMapBeginNotdefRange:
      while (Peek() == kCMapHexString) {
        const std::string low = hex();
        const std::string high = hex();
        target_.AddCIDRange(low, high, number());
      }
      end = begin == kCMapBeginCidRange ? kCMapEndCidRange : kCMapEndNotdefRange;
      break;
    case kCMapBeginCidChar:
    case kCMapBeginNotdefChar:
      while (Peek() == kCMapHexString) {
        const std::string code = hex();
        target_.AddCID(code, number());
      }
      end = begin == kCMapBeginCidChar ? kCMapEndCidChar : kCMapEndNotdefChar;
      break;
    case kCMapBeginBfRange:
      while (Peek() == kCMapHexString) {
        const std::string low = hex();
        const std::string high = hex();
        if (Peek() == kCMapHexString) {
          target_.AddBfRange(low, high, FontCMap::DestinationString(hex()));
        } else if (Peek() == kCMapArrayOpen) {
          const std::unique_ptr<PDFObjectArray> array = ParseArray(0);
          target_.AddBfRangeArray(low, high, *array);
        } else {
          Fail("parse error");
        }
      }
      end = kCMapEndBfRange;
      break;
    case kCMapBeginBfChar:
      while (Peek() == kCMapHexString) {
        const std::string code = hex();
        if (Peek() == kCMapHexString) {
          target_.AddBfChar(code, FontCMap::DestinationString(hex()));
        } else if (Peek() == kCMapName) {
          Take();  // a glyph name: accepted, not stored
        } else {
          Fail("parse error");
        }
      }
      end = kCMapEndBfChar;
      break;
    default: Fail("parse error");
  }
  Expect(end);
}

std::unique_ptr<PDFObject> FontCMapParser::ParseValue(int depth) {
  switch (Peek()) {
    case kCMapNumber: {
      const Token number = Take();
      if (Peek() != kCMapDict) return std::make_unique<PDFObjectInt>(number.number);
      Take();
      Expect(kCMapDup);
      Expect(kCMapBegin);
      return ParseEntries(kCMapEnd, depth + 1);
    }
    case kCMapName: return std::make_unique<PDFObjectName>(std::move(Take().text));
    case kCMapString: return std::make_unique<PDFObjectLiteral>(std::move(Take().text));
    case kCMapHexString: return std::make_unique<PDFObjectHexString>(HexToBytes(Take().text));
    case kCMapArrayOpen: return ParseArray(depth);
    case kCMapDictOpen: Take(); return ParseEntries(kCMapDictClose, depth + 1);
    default: Fail("parse error");
  }
}

std::unique_ptr<PDFObjectArray> FontCMapParser::ParseArray(int depth) {
  Expect(kCMapArrayOpen);
  if (depth >= kMaxNesting) Fail("parser stack overflow");
  auto array = std::make_unique<PDFObjectArray>();
  while (Peek() != kCMapArrayClose) array->Add(ParseValue(depth + 1));
  Take();
  return array;
}

std::unique_ptr<PDFObjectDictionary> FontCMapParser::ParseEntries(int close, int depth) {
  if (depth > kMaxNesting) Fail("parser stack overflow");
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  while (Peek() == kCMapName) {
    const Token key = Take();
    std::unique_ptr<PDFObject> value = ParseValue(depth);
    if (Peek() == kCMapDef) Take();
    dictionary->Set(key.text, std::move(value));
  }
  Expect(close);
  return dictionary;
}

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
