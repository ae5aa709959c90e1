#pragma once
// Tokens of PDF file syntax as objects, and the token-level reading operations that the file
// reader, the cross-reference loader and the object parser call. The object parser itself reads
// through Tokenizer and makes no token objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/syntax/token_type.h"
#include "core/objects/syntax/tokenizer.h"

namespace Core {

class CToken_Hex_String;

class CToken {
 public:
  virtual ~CToken() = default;
  CToken(const CToken&) = delete;
  CToken& operator=(const CToken&) = delete;

  std::int32_t GetType() const { return type_; }

  // Reads one token after white space and comments. With `create` the token is returned;
  // without it nothing is made and its type is stored in `typeOut`. Nothing is returned (and
  // `typeOut` is left alone) when only white space is left. A token of another type than
  // `expected` (unless ETT_Any), and a comment when a type is expected, raise CToken_Exception.
  static std::unique_ptr<CToken> Try_Load_Token(InputBuffer& input, const std::int32_t& expected, bool create,
                                                std::int32_t& typeOut);
  // Try_Load_Token with `create` set.
  static std::unique_ptr<CToken> Load_Token(InputBuffer& input, const std::int32_t& expected);
  // Reads one token without making it; false only at the end of the data (another type raises).
  static bool Pass_Token(InputBuffer& input, std::int32_t expected);
  // Reads one token, errors counting as "no"; whether it was the keyword `keywordCode`.
  static bool Pass_Keyword(InputBuffer& input, std::int32_t keywordCode);
  // Whether the next token is of `type` (for ETT_Keyword: the keyword `keywordCode`, any for 0);
  // nothing is consumed.
  static bool Peek_Token(InputBuffer& input, std::int32_t type, std::int32_t keywordCode);
  // A plain decimal integer read straight from the bytes; false when none begins here or a "."
  // ends it. The byte after the digits is consumed.
  static bool Load_Token_Int(InputBuffer& input, std::int64_t& value);
  // Load_Token_Int keeping the low 32 bits.
  static bool Load_Int(InputBuffer& input, std::int32_t& value);
  // Decodes collected hexadecimal digits (a last single digit padded with 0).
  static std::unique_ptr<CToken_Hex_String> Load_Hex_String(std::string_view digits);

  // The token object for scanned values (the bytes are moved out of `token`).
  static std::unique_ptr<CToken> Make(ScannedToken& token);

 protected:
  explicit CToken(std::int32_t type) : type_(type) {}

 private:
  std::int32_t type_;
};

class CToken_Bool : public CToken {
 public:
  explicit CToken_Bool(bool value) : CToken(ETT_Bool), value_(value) {}
  bool GetValue() const { return value_; }

 private:
  bool value_;
};

class CToken_Int : public CToken {
 public:
  explicit CToken_Int(std::int64_t value) : CToken(ETT_Int), value_(value) {}
  std::int64_t GetValue() const { return value_; }

 private:
  std::int64_t value_;
};

class CToken_Real : public CToken {
 public:
  explicit CToken_Real(float value) : CToken(ETT_Real), value_(value) {}
  float GetValue() const { return value_; }

 private:
  float value_;
};

// Escapes already resolved.
class CToken_Literal_String : public CToken {
 public:
  explicit CToken_Literal_String(std::string bytes) : CToken(ETT_Literal_String), bytes_(std::move(bytes)) {}
  const std::string& GetBytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Already decoded.
class CToken_Hex_String : public CToken {
 public:
  explicit CToken_Hex_String(std::string bytes) : CToken(ETT_Hex_String), bytes_(std::move(bytes)) {}
  const std::string& GetBytes() const { return bytes_; }
  std::size_t GetLength() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// Without the solidus, "#xx" already resolved.
class CToken_Name : public CToken {
 public:
  explicit CToken_Name(std::string bytes) : CToken(ETT_Name), bytes_(std::move(bytes)) {}
  const std::string& GetBytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class CToken_Keyword : public CToken {
 public:
  // Looks the text up in the keyword table; raises "Unknown Keyword" when it is not there.
  explicit CToken_Keyword(std::string_view text);
  std::int32_t GetCode() const { return code_; }

 private:
  friend class CToken;
  struct FromCode {};
  CToken_Keyword(FromCode, std::int32_t code) : CToken(ETT_Keyword), code_(code) {}

  std::int32_t code_;
};

// The tokens without payload.
template <std::int32_t Type>
class CToken_Plain : public CToken {
 public:
  CToken_Plain() : CToken(Type) {}
};

using CToken_Null = CToken_Plain<ETT_Null>;
using CToken_Array_Begin = CToken_Plain<ETT_Array_Begin>;
using CToken_Array_End = CToken_Plain<ETT_Array_End>;
using CToken_Dictionary_Begin = CToken_Plain<ETT_Dictionary_Begin>;
using CToken_Dictionary_End = CToken_Plain<ETT_Dictionary_End>;
using CToken_R = CToken_Plain<ETT_R>;
using CToken_EOF = CToken_Plain<ETT_EOF>;

}  // namespace Core
