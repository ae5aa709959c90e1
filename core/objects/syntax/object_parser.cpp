#include "core/objects/syntax/object_parser.h"

#include <algorithm>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/security_signature_contents.h"

namespace Core {

namespace {

constexpr const char* kGetObjFromToken = "Core::ObjectParser::Get_Obj_From_Token";
constexpr const char* kLoadDictionary = "Core::ObjectParser::Load_Dictionary";
constexpr const char* kLoadArray = "Core::ObjectParser::Load_Array";
constexpr const char* kLoadStreamDescription = "Core::ObjectParser::Load_Stream_Description";

// Object numbers and generations keep the low bits of the integers read.
inline std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Skip takes 32-bit counts.
void SkipBytes(InputBuffer& input, std::int64_t count) {
  while (count > 0) {
    const auto step = static_cast<std::uint32_t>(std::min<std::int64_t>(count, 0x40000000));
    input.Skip(step);
    count -= step;
  }
}

void ToScanned(const CToken& token, ScannedToken& out) {
  out.type = token.GetType();
  switch (out.type) {
    case ETT_Bool: out.boolValue = static_cast<const CToken_Bool&>(token).GetValue(); break;
    case ETT_Int: out.intValue = static_cast<const CToken_Int&>(token).GetValue(); break;
    case ETT_Real:
      out.realValue = static_cast<const CToken_Real&>(token).GetValue();
      out.realAsRead.reset();
      break;
    case ETT_Literal_String: out.bytes = static_cast<const CToken_Literal_String&>(token).GetBytes(); break;
    case ETT_Hex_String: out.bytes = static_cast<const CToken_Hex_String&>(token).GetBytes(); break;
    case ETT_Name: out.bytes = static_cast<const CToken_Name&>(token).GetBytes(); break;
    case ETT_Keyword: out.keyword = static_cast<const CToken_Keyword&>(token).GetCode(); break;
    default: break;
  }
}

}  // namespace

std::unique_ptr<PDFObject> ObjectParser::Get_Obj_From_Token(InputBuffer& input, const CToken& token,
                                                            std::int32_t number, std::uint16_t generation,
                                                            std::string_view key) {
  ScannedToken scanned;
  ToScanned(token, scanned);
  return MakeObject(input, scanned, number, generation, key, 0);
}

std::unique_ptr<PDFObject> ObjectParser::Load_Object(InputBuffer& input, std::int32_t number,
                                                     std::uint16_t generation) {
  ScannedToken token;
  if (!Tokenizer::Next(input, ETT_Any, token, true)) return nullptr;
  return MakeObject(input, token, number, generation, {}, 0);
}

std::unique_ptr<PDFObjectDictionary> ObjectParser::Load_Dictionary(InputBuffer& input, std::int32_t number,
                                                                   std::uint16_t generation) {
  ScannedToken token;
  return ReadDictionary(input, token, number, generation, 1);
}

std::unique_ptr<PDFObjectArray> ObjectParser::Load_Array(InputBuffer& input, std::int32_t number,
                                                         std::uint16_t generation) {
  ScannedToken token;
  return ReadArray(input, token, number, generation, 1);
}

std::unique_ptr<PDFObject> ObjectParser::MakeObject(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                                    std::uint16_t generation, std::string_view key, int depth) {
  switch (token.type) {
    case ETT_Bool: return std::make_unique<PDFObjectBool>(token.boolValue);
    case ETT_Int: return std::make_unique<PDFObjectInt>(token.intValue);
    case ETT_Real:
      return token.realAsRead ? std::make_unique<PDFObjectReal>(token.realValue, *token.realAsRead)
                              : std::make_unique<PDFObjectReal>(token.realValue);
    case ETT_Name: return std::make_unique<PDFObjectName>(std::string_view(token.bytes));
    case ETT_Null: return std::make_unique<PDFObjectNull>();
    case ETT_Keyword: return std::make_unique<PDFObjectKeyword>(token.keyword);
    case ETT_Literal_String: {
      auto string = std::make_unique<PDFObjectLiteral>(std::string_view(token.bytes));
      if (decryptor_) decryptor_->Decrypt(*string, number, generation);
      return string;
    }
    case ETT_Hex_String: {
      auto string = std::make_unique<PDFObjectHexString>(std::string_view(token.bytes));
      // A Contents string waits for the end of its dictionary: only a signature's stays as stored.
      if (decryptor_ && key != "Contents") decryptor_->Decrypt(*string, number, generation);
      return string;
    }
    case ETT_Array_Begin: return ReadArray(input, token, number, generation, depth + 1);
    case ETT_Dictionary_Begin: {
      auto dictionary = ReadDictionary(input, token, number, generation, depth + 1);
      if (!Tokenizer::Peek(input, ETT_Keyword, EKW_Stream)) return dictionary;
      auto stream = Load_Stream_Description(input, std::move(*dictionary));
      stream->SetObjectId(number, generation);
      return stream;
    }
    case ETT_Comment: return nullptr;
    default:
      KELO_CORE_THROW(CToken_Exception, TokenError::CannotMakeObject, kGetObjFromToken,
                      "Cannot make object from token");
  }
}

std::unique_ptr<PDFObjectDictionary> ObjectParser::ReadDictionary(InputBuffer& input, ScannedToken& token,
                                                                  std::int32_t number, std::uint16_t generation,
                                                                  int depth) {
  if (depth > kMaxNesting)
    KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadDictionary, "Nesting too deep");
  // Collected in reading order and sorted once at the end: inserting each key in its place would
  // cost quadratic time on a long dictionary written in reverse.
  PDFObjectDictionary::Entries::Storage entries;
  entries.reserve(8);  // most dictionaries fit; the entries are trimmed to size at the end
  std::string key;
  for (;;) {
    if (Tokenizer::IsExhausted(input))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary,
                      "Unexpected end of token dictionary");
    if (!Tokenizer::Next(input, ETT_Any, token, true))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Dictionary end not found");
    if (token.type == ETT_Dictionary_End) {
      auto dictionary =
          std::make_unique<PDFObjectDictionary>(PDFObjectDictionary::Entries::FromUnsorted(std::move(entries)));
      SettleContentsString(*dictionary, decryptor_, number, generation);
      return dictionary;
    }
    if (token.type != ETT_Name)
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Dictionary Name no found");
    key.swap(token.bytes);  // both buffers stay allocated for the next key and value

    if (!Tokenizer::Next(input, ETT_Any, token, true))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Cannot load token");
    std::unique_ptr<PDFObject> value;
    if (token.type == ETT_Int && Tokenizer::Peek(input, ETT_Int, EKW_Any)) {
      const std::int64_t objectNumber = token.intValue;
      std::int32_t objectGeneration = 0;
      if (!CToken::Load_Int(input, objectGeneration) || !CToken::Pass_Token(input, ETT_R)) {
        KELO_CORE_THROW(CToken_Exception, TokenError::WrongType, kLoadDictionary, "Type other than Reference");
      }
      value = std::make_unique<PDFObjectReference>(Low32(objectNumber), static_cast<std::uint16_t>(objectGeneration));
    } else {
      value = MakeObject(input, token, number, generation, key, depth);
    }
    // The last occurrence of a repeated key wins (FromUnsorted keeps it).
    if (value) entries.emplace_back(std::move(key), std::move(value));
  }
}

std::unique_ptr<PDFObjectArray> ObjectParser::ReadArray(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                                        std::uint16_t generation, int depth) {
  if (depth > kMaxNesting) KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadArray, "Nesting too deep");
  auto array = std::make_unique<PDFObjectArray>();
  // After an integer the next token is read ahead; when it does not complete a reference it is
  // the next element, already read (reading it again would give the same token).
  bool readAhead = false;
  for (;;) {
    if (!readAhead) {
      if (Tokenizer::IsExhausted(input))
        KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadArray, "Unfinished array token");
      if (!Tokenizer::Next(input, ETT_Any, token, true))
        KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadArray, "Load Token");
    }
    readAhead = false;
    if (token.type == ETT_Array_End) return array;

    if (token.type == ETT_Int && !Tokenizer::IsExhausted(input)) {
      const std::int64_t first = token.intValue;
      input.PushPosition();
      bool next = false;
      try {
        next = Tokenizer::Next(input, ETT_Any, token, true);
      } catch (const CCore_Exception&) {
        // Raised again when this token is read as the next element.
      }
      if (!next) {
        input.PopPosition();
        array->Add(std::make_unique<PDFObjectInt>(first));
        continue;
      }
      input.DropPosition();
      if (token.type == ETT_Int && Tokenizer::Peek(input, ETT_R, EKW_Any)) {
        // "n g R".
        const std::int64_t second = token.intValue;
        if (!Tokenizer::Next(input, ETT_Any, token, false))
          KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadArray, "Load Token");
        array->Add(std::make_unique<PDFObjectReference>(Low32(first), static_cast<std::uint16_t>(Low32(second))));
        continue;
      }
      array->Add(std::make_unique<PDFObjectInt>(first));
      readAhead = true;
      continue;
    }
    if (auto element = MakeObject(input, token, number, generation, {}, depth)) array->Add(std::move(element));
  }
}

std::unique_ptr<PDFObjectStream> ObjectParser::Load_Stream_Description(InputBuffer& input,
                                                                       PDFObjectDictionary&& dictionary) {
  if (!Tokenizer::PassKeyword(input, EKW_Stream)) {
    KELO_CORE_THROW(CToken_Exception, TokenError::WrongTokenInsteadOfObj, kLoadStreamDescription,
                    "Wrong token instead of obj");
  }
  auto stream = std::make_unique<PDFObjectStream>(std::move(dictionary));

  std::int64_t length = stream->GetLength();
  if (const auto& lengthRef = stream->GetEntries().lengthRef) {
    length = 0;
    const PDFObject* target = source_ ? source_->LoadObjByRef(*lengthRef) : nullptr;
    if (target && target->GetType() == EPOT_Indirect) {
      target = static_cast<const PDFObjectIndirect*>(target)->GetValue().get();
    }
    if (target && target->GetType() == EPOT_Int) {
      length = Low32(static_cast<const PDFObjectInt*>(target)->GetValue());
    }
  }

  input.SkipEOL();
  if (Tokenizer::IsExhausted(input))
    KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadStreamDescription,
                    "Unexpected end of token stream");
  input.PushPosition();
  const std::int64_t dataPosition = input.GetPosition();
  stream->SetDataPosition(static_cast<std::uint64_t>(dataPosition));

  // A negative length is as wrong as any other: the search decides.
  SkipBytes(input, std::max<std::int64_t>(length, 0));
  input.SkipEOL();
  if (length >= 0 && Tokenizer::PassKeyword(input, EKW_EndStream)) {
    input.DropPosition();
  } else {
    // The Length is wrong: one forward pass over the data finds where endstream is the next
    // token (white space and comments before it are not data).
    input.PopPosition();
    input.PushPosition();
    const std::int64_t found = Tokenizer::FindStreamEnd(input);
    input.PopPosition();
    if (found < 0)
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadStreamDescription,
                      "Unexpected end of token stream");
    SkipBytes(input, found);
    length = found;
  }
  stream->SetLength(length);
  stream->SetState(StreamState::NotLoaded);
  return stream;
}

}  // namespace Core
