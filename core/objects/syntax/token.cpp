/*
 * Turns scanned values into token objects and offers token-level reads that forward to Tokenizer,
 * which does the scanning. Load_Token goes through Try_Load_Token to Make, while the passing,
 * peeking and integer reads build no object. The input's position is the only state carried from
 * one call to the next. A null token means the data ended, whereas malformed input raises.
 */
#include "core/objects/syntax/token.h"

#include "core/codecs/ascii/hex_codec.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/token_keywords.h"

namespace Core {

std::unique_ptr<CToken> CToken::Make(ScannedToken& token) {
  switch (token.type) {
    case ETT_Bool: return std::make_unique<CToken_Bool>(token.boolValue);
    case ETT_Int: return std::make_unique<CToken_Int>(token.intValue);
    case ETT_Real: return std::make_unique<CToken_Real>(token.realValue);
    case ETT_Literal_String: return std::make_unique<CToken_Literal_String>(std::move(token.bytes));
    case ETT_Hex_String: return std::make_unique<CToken_Hex_String>(std::move(token.bytes));
    case ETT_Name: return std::make_unique<CToken_Name>(std::move(token.bytes));
    case ETT_Null: return std::make_unique<CToken_Null>();
    case ETT_Array_Begin: return std::make_unique<CToken_Array_Begin>();
    case ETT_Array_End: return std::make_unique<CToken_Array_End>();
    case ETT_Dictionary_Begin: return std::make_unique<CToken_Dictionary_Begin>();
    case ETT_Dictionary_End: return std::make_unique<CToken_Dictionary_End>();
    case ETT_R: return std::make_unique<CToken_R>();
    // The constructor taking a code is private, so make_unique cannot reach it; the scanner has
    // already looked the word up.
    case ETT_Keyword: return std::unique_ptr<CToken>(new CToken_Keyword(CToken_Keyword::FromCode{}, token.keyword));
    case ETT_EOF: return std::make_unique<CToken_EOF>();
    default: return nullptr;
  }
}

std::unique_ptr<CToken> CToken::Try_Load_Token(InputBuffer& input, const std::int32_t& expected, bool create,
                                               std::int32_t& typeOut) {
  ScannedToken token;
  // `create` doubles as the keep-bytes flag, so string and name bytes are collected only when an
  // object will own them.
  if (!Tokenizer::Next(input, expected, token, create)) return nullptr;
  if (create) return Make(token);
  typeOut = token.type;
  return nullptr;
}

std::unique_ptr<CToken> CToken::Load_Token(InputBuffer& input, const std::int32_t& expected) {
  std::int32_t unused = ETT_Any;
  return Try_Load_Token(input, expected, true, unused);
}

bool CToken::Pass_Token(InputBuffer& input, std::int32_t expected) {
  ScannedToken token;
  if (!Tokenizer::Next(input, expected, token, false)) return false;
  // Next has already raised on a mismatch, so this fails only for ETT_Any, a type no scanned token
  // carries.
  return token.type == expected;
}

bool CToken::Pass_Keyword(InputBuffer& input, std::int32_t keywordCode) {
  return Tokenizer::PassKeyword(input, keywordCode);
}

bool CToken::Peek_Token(InputBuffer& input, std::int32_t type, std::int32_t keywordCode) {
  return Tokenizer::Peek(input, type, keywordCode);
}

bool CToken::Load_Token_Int(InputBuffer& input, std::int64_t& value) { return Tokenizer::ReadInteger(input, value); }

bool CToken::Load_Int(InputBuffer& input, std::int32_t& value) {
  std::int64_t wide = 0;
  if (!Tokenizer::ReadInteger(input, wide)) return false;
  // Wraps instead of saturating: 4294967301 (2^32 + 5) becomes 5. On failure above, `value` stays
  // untouched.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
  return true;
}

std::unique_ptr<CToken_Hex_String> CToken::Load_Hex_String(std::string_view digits) {
  if (digits.empty()) return std::make_unique<CToken_Hex_String>(std::string());
  // The size covers a padded last digit: three digits "ABC" give 3 / 2 + 1 = 2, for the bytes AB
  // and C0.
  const CodecResult decoded =
      HexDecode({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}, digits.size() / 2 + 1);
  if (!decoded.ok)
    KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, "Core::CToken::Load_Hex_String", "Load_Hex_String");
  return std::make_unique<CToken_Hex_String>(std::string(decoded.data.begin(), decoded.data.end()));
}

CToken_Keyword::CToken_Keyword(std::string_view text) : CToken(ETT_Keyword), code_(FindKeyword(text)) {
  // Real codes start at 1, so 0 can only mean not found.
  if (code_ == 0) {
    KELO_CORE_THROW(CToken_Exception, TokenError::UnknownKeyword, "Core::CToken_Keyword::CToken_Keyword",
                    "Unknown Keyword");
  }
}

}  // namespace Core
