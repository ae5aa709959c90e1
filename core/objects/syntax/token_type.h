#pragma once
// Token type codes and file-structure keyword codes shared by the tokenizer and its callers.

#include <cstdint>

namespace Core {

// A token's type code. ETT_Any stands for "any type" wherever an expected type is passed;
// ETT_Comment exists only for that check (a comment never becomes a token).
enum TokenType : std::int32_t {
  ETT_Any = 0,
  ETT_Bool = 1,
  ETT_Int = 2,
  ETT_Real = 3,
  ETT_Literal_String = 4,
  ETT_Hex_String = 5,
  ETT_Name = 6,
  ETT_Null = 7,
  ETT_Array_Begin = 8,
  ETT_Array_End = 9,
  ETT_Dictionary_Begin = 10,
  ETT_Dictionary_End = 11,
  ETT_R = 12,
  ETT_Keyword = 13,
  ETT_Comment = 14,
  ETT_EOF = 15,
};

// The seven file-structure keywords. 0 stands for "any keyword" where a code is passed.
enum KeywordCode : std::int32_t {
  EKW_Any = 0,
  EKW_EndObj = 1,
  EKW_EndStream = 2,
  EKW_Obj = 3,
  EKW_StartXRef = 4,
  EKW_Stream = 5,
  EKW_Trailer = 6,
  EKW_XRef = 7,
};

}  // namespace Core
