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
      if (!dictionary) return nullptr;
      if (!Tokenizer::Peek(input, ETT_Keyword, EKW_Stream)) return dictionary;
      auto stream = Load_Stream_Description(input, std::move(*dictionary), number);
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
  if (depth > kMaxNesting) {
    const std::int64_t at = input.GetPosition();
    SkipNested(input, token);
    Slip(IParserRepairs::Slip::TokenSkipped, number, at, "dictionary nested too deep passed over");
    return nullptr;
  }
  // Collected in reading order and sorted once at the end: inserting each key in its place would
  // cost quadratic time on a long dictionary written in reverse.
  PDFObjectDictionary::Entries::Storage entries;
  entries.reserve(8);  // most dictionaries fit; the entries are trimmed to size at the end
  std::string key;
  // One bad token costs only itself (or the entry it stands in), as other readers have it: the
  // rest of the dictionary is kept. Only the end of the data ends the dictionary unfinished.
  const auto skipped = [&](std::int64_t at, const std::string& what) {
    Slip(IParserRepairs::Slip::TokenSkipped, number, at, what);
    if (input.GetPosition() <= at) input.Skip(1);
  };
  for (;;) {
    if (Tokenizer::IsExhausted(input))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary,
                      "Unexpected end of token dictionary");
    const std::int64_t keyAt = input.GetPosition();
    bool read = false;
    try {
      read = Tokenizer::Next(input, ETT_Any, token, true);
    } catch (const CToken_Exception& error) {
      skipped(keyAt, "token passed over in a dictionary (" + error.GetShortMessage() + ")");
      continue;
    }
    if (!read)
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Dictionary end not found");
    if (token.type == ETT_Dictionary_End) {
      auto dictionary =
          std::make_unique<PDFObjectDictionary>(PDFObjectDictionary::Entries::FromUnsorted(std::move(entries)));
      SettleContentsString(*dictionary, decryptor_, number, generation);
      return dictionary;
    }
    // A keyword of the file's structure (endobj, stream, xref ...) ends an unfinished dictionary:
    // reading on would take the next objects into it.
    if (token.type == ETT_Keyword)
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Dictionary Name no found");
    if (token.type != ETT_Name) {
      // A value where a key belongs: passed over whole, so that its own brackets do not end the
      // dictionary.
      if (token.type == ETT_Dictionary_Begin || token.type == ETT_Array_Begin) SkipNested(input, token);
      skipped(keyAt, "value without a key passed over in a dictionary");
      continue;
    }
    key.swap(token.bytes);  // both buffers stay allocated for the next key and value

    const std::int64_t valueAt = input.GetPosition();
    try {
      if (!Tokenizer::Next(input, ETT_Any, token, true))
        KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Cannot load token");
    } catch (const CToken_Exception& error) {
      if (Tokenizer::IsExhausted(input)) throw;
      skipped(valueAt, "value of /" + key + " passed over (" + error.GetShortMessage() + ")");
      continue;
    }
    if (token.type == ETT_Dictionary_End) {
      // A key without a value closes the dictionary.
      Slip(IParserRepairs::Slip::TokenSkipped, number, keyAt, "key /" + key + " without a value passed over");
      auto dictionary =
          std::make_unique<PDFObjectDictionary>(PDFObjectDictionary::Entries::FromUnsorted(std::move(entries)));
      SettleContentsString(*dictionary, decryptor_, number, generation);
      return dictionary;
    }
    std::unique_ptr<PDFObject> value;
    try {
      if (token.type == ETT_Int && Tokenizer::Peek(input, ETT_Int, EKW_Any)) {
        const std::int64_t objectNumber = token.intValue;
        std::int32_t objectGeneration = 0;
        input.PushPosition();
        bool reference = false;
        try {
          reference = CToken::Load_Int(input, objectGeneration) && CToken::Pass_Token(input, ETT_R);
        } catch (const CToken_Exception&) {
          // Not a reference: the number is the value, and what follows it is read again.
        }
        if (reference) {
          input.DropPosition();
          value =
              std::make_unique<PDFObjectReference>(Low32(objectNumber), static_cast<std::uint16_t>(objectGeneration));
        } else {
          input.PopPosition();
          value = std::make_unique<PDFObjectInt>(objectNumber);
        }
      } else {
        value = MakeObject(input, token, number, generation, key, depth);
      }
    } catch (const CToken_Exception& error) {
      if (Tokenizer::IsExhausted(input)) throw;
      skipped(valueAt, "value of /" + key + " passed over (" + error.GetShortMessage() + ")");
      continue;
    }
    // The last occurrence of a repeated key wins (FromUnsorted keeps it).
    if (value) entries.emplace_back(std::move(key), std::move(value));
  }
}

void ObjectParser::SkipNested(InputBuffer& input, ScannedToken& token) {
  std::int64_t open = 1;
  while (open > 0) {
    if (Tokenizer::IsExhausted(input))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Unexpected end of nested value");
    const std::int64_t at = input.GetPosition();
    try {
      if (!Tokenizer::Next(input, ETT_Any, token, false)) continue;
    } catch (const CToken_Exception&) {
      if (input.GetPosition() <= at) input.Skip(1);
      continue;
    }
    if (token.type == ETT_Keyword)
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadDictionary, "Unexpected end of nested value");
    if (token.type == ETT_Dictionary_Begin || token.type == ETT_Array_Begin) ++open;
    if (token.type == ETT_Dictionary_End || token.type == ETT_Array_End) --open;
  }
}

std::unique_ptr<PDFObjectArray> ObjectParser::ReadArray(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                                        std::uint16_t generation, int depth) {
  if (depth > kMaxNesting) {
    const std::int64_t at = input.GetPosition();
    SkipNested(input, token);
    Slip(IParserRepairs::Slip::TokenSkipped, number, at, "array nested too deep passed over");
    return nullptr;
  }
  auto array = std::make_unique<PDFObjectArray>();
  // After an integer the next token is read ahead; when it does not complete a reference it is
  // the next element, already read (reading it again would give the same token).
  bool readAhead = false;
  for (;;) {
    if (!readAhead) {
      if (Tokenizer::IsExhausted(input))
        KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadArray, "Unfinished array token");
      const std::int64_t at = input.GetPosition();
      bool read = false;
      try {
        read = Tokenizer::Next(input, ETT_Any, token, true);
      } catch (const CToken_Exception& error) {
        // A word that is no keyword costs only itself; the other elements are kept.
        Slip(IParserRepairs::Slip::TokenSkipped, number, at,
             "token passed over in an array (" + error.GetShortMessage() + ")");
        if (input.GetPosition() <= at) input.Skip(1);
        continue;
      }
      if (!read) KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadArray, "Load Token");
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
    if (token.type == ETT_Dictionary_End) {
      Slip(IParserRepairs::Slip::TokenSkipped, number, input.GetPosition(), "stray >> passed over in an array");
      continue;
    }
    if (auto element = MakeObject(input, token, number, generation, {}, depth)) array->Add(std::move(element));
  }
}

std::unique_ptr<PDFObjectStream> ObjectParser::Load_Stream_Description(InputBuffer& input,
                                                                       PDFObjectDictionary&& dictionary,
                                                                       std::int32_t number) {
  if (!Tokenizer::PassKeyword(input, EKW_Stream)) {
    KELO_CORE_THROW(CToken_Exception, TokenError::WrongTokenInsteadOfObj, kLoadStreamDescription,
                    "Wrong token instead of obj");
  }
  // A Length that is neither a number nor a reference says nothing: the data is measured.
  bool measure = false;
  bool unusable = false;
  if (const PDFObject* declared = dictionary.Get("Length")) {
    if (declared->GetType() != EPOT_Int && declared->GetType() != EPOT_Reference) {
      dictionary.Detach("Length");
      measure = unusable = true;
    }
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
    } else {
      measure = unusable = true;
    }
  }

  input.SkipEOL();
  if (Tokenizer::IsExhausted(input))
    KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadStreamDescription,
                    "Unexpected end of token stream");
  input.PushPosition();
  const std::int64_t dataPosition = input.GetPosition();
  stream->SetDataPosition(static_cast<std::uint64_t>(dataPosition));

  // A negative length is as wrong as any other, and so is one past the end of the data: the
  // search decides, without stepping over what is not there.
  const std::int64_t end = input.GetEnd();
  if (length < 0 || (end >= 0 && length > end - dataPosition)) measure = true;
  bool ended = false;
  if (!measure) {
    SkipBytes(input, length);
    input.SkipEOL();
    try {
      ended = Tokenizer::PassKeyword(input, EKW_EndStream);
    } catch (const CToken_Exception&) {
      // A word that is no keyword stands where endstream should: the Length is wrong.
    }
  }
  if (ended) {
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
    Slip(IParserRepairs::Slip::StreamMeasured, number, dataPosition,
         (unusable ? std::string("stream Length not a number")
                   : "stream Length " + std::to_string(length) + " does not end at endstream") +
             "; " + std::to_string(found) + " bytes measured to endstream");
    SkipBytes(input, found);
    length = found;
  }
  stream->SetLength(length);
  stream->SetState(StreamState::NotLoaded);
  return stream;
}

}  // namespace Core
