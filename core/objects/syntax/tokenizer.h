#pragma once
// The scanning engine behind the token interface: reads one token of PDF file syntax from an
// input buffer into a caller-owned value record, so that the parser makes no token objects and
// reuses one byte buffer for every string and name it reads.

#include <cstdint>
#include <optional>
#include <string>

#include "core/objects/syntax/input_buffer.h"
#include "core/objects/syntax/token_type.h"

namespace Core {

// One token as values. Only the member of its type is meaningful; `bytes` holds the bytes of
// a literal string, hex string (decoded) or name (escapes resolved) when they were kept.
struct ScannedToken {
  std::int32_t type = ETT_Any;
  bool boolValue = false;
  std::int64_t intValue = 0;
  float realValue = 0.0f;
  // The value of a real's text in double precision, which the object's save writes back.
  std::optional<double> realAsRead;
  std::int32_t keyword = 0;
  std::string bytes;
};

class Tokenizer {
 public:
  // Reads one token, skipping white space and comments first. False when only white space is
  // left. A token of another type than `expected` (unless ETT_Any) raises CToken_Exception, as
  // does a comment when a type is expected. Without `keepBytes` strings and names are checked
  // and skipped but their bytes are not collected.
  static bool Next(InputBuffer& input, std::int32_t expected, ScannedToken& token, bool keepBytes);

  // Answers whether the next token has type `type` (for ETT_Keyword: the keyword `keyword`, any
  // keyword for 0), consuming nothing. Errors while reading count as "no".
  static bool Peek(InputBuffer& input, std::int32_t type, std::int32_t keyword);

  // Reads one token, errors counting as "no", and answers whether it was the keyword `keyword`.
  static bool PassKeyword(InputBuffer& input, std::int32_t keyword);

  // A plain decimal integer read straight from the bytes (at most 15 characters), after white
  // space and comments. The byte that ends the digits is consumed. False when no integer begins
  // here or a "." ends it.
  static bool ReadInteger(InputBuffer& input, std::int64_t& value);

  // From the current position, the distance to the first position from which "endstream" is
  // the next token, as a single forward pass over the bytes; -1 when the data ends first. The
  // input's position afterwards is not defined.
  static std::int64_t FindStreamEnd(InputBuffer& input);

  // Whether the buffer has run out of data: its block holds no bytes. (A cursor that has only
  // reached the end of a full block is not yet exhausted.)
  static bool IsExhausted(const InputBuffer& input) { return input.IsExhausted(); }
};

}  // namespace Core
