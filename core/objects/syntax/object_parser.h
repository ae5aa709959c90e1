#pragma once
// Builds PDF objects from the tokens of an input buffer: direct values, arrays, dictionaries
// (with the "n g R" look-ahead) and stream descriptions (a checked Length, and a search for
// endstream when it is wrong). The file reader owns one parser per file; the parser keeps no
// state between calls, so one parser may serve several readers.
//
// Number and generation passed to every operation are those of the enclosing indirect object:
// they serve only string decryption and are handed down unchanged into nested values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/object_parser_decryptor.h"
#include "core/objects/syntax/token.h"
#include "core/objects/syntax/tokenizer.h"

namespace Core {

// Told of each slip in the syntax that the parser reads past, so its owner can list the repair.
class IParserRepairs {
 public:
  enum class Slip {
    // A token that cannot stand where it stood (a word that is no keyword, a value where a key
    // belongs, a value nested too deep) was passed over; the rest of its dictionary or array is
    // kept.
    TokenSkipped,
    // A stream whose Length is not a number, or does not end at endstream, was measured from its
    // data to endstream.
    StreamMeasured,
  };
  // `number` is the enclosing object's (0 when none), `offset` where the slip was found.
  virtual void OnParserSlip(Slip slip, std::int32_t number, std::int64_t offset, const std::string& text) = 0;

 protected:
  ~IParserRepairs() = default;
};

class ObjectParser {
 public:
  // Arrays and dictionaries nested deeper than this are passed over whole (a slip), without
  // going deeper on the stack.
  static constexpr int kMaxNesting = 512;

  // `source` resolves indirect stream lengths; `decryptor` decrypts strings (null: none).
  explicit ObjectParser(IObjectSource* source = nullptr, IStringDecryptor* decryptor = nullptr)
      : source_(source), decryptor_(decryptor) {}

  void SetObjectSource(IObjectSource* source) { source_ = source; }
  // The security handler installs itself here once the file's encryption is known.
  void SetStringDecryptor(IStringDecryptor* decryptor) { decryptor_ = decryptor; }
  IStringDecryptor* GetStringDecryptor() const { return decryptor_; }
  // The file reader listens here for the slips it lists as repairs (null: none told).
  void SetRepairs(IParserRepairs* repairs) { repairs_ = repairs; }

  // The object that begins with an already read token; null for a comment. `key` is the
  // dictionary key the value stands under (empty elsewhere): a hexadecimal string under
  // "Contents" is left for its dictionary to settle once complete (SettleContentsString: kept
  // as stored in a signature dictionary, decrypted elsewhere). A dictionary followed by the
  // keyword stream becomes a stream.
  std::unique_ptr<PDFObject> Get_Obj_From_Token(InputBuffer& input, const CToken& token, std::int32_t number,
                                                std::uint16_t generation, std::string_view key);
  // After "<<".
  std::unique_ptr<PDFObjectDictionary> Load_Dictionary(InputBuffer& input, std::int32_t number,
                                                       std::uint16_t generation);
  // After "[".
  std::unique_ptr<PDFObjectArray> Load_Array(InputBuffer& input, std::int32_t number, std::uint16_t generation);
  // With the input just before the keyword stream: a stream that takes the dictionary's entries
  // and records where its data lies; the data stays in the file. `number` (the enclosing object's)
  // names the stream in the slip told when its Length is wrong.
  std::unique_ptr<PDFObjectStream> Load_Stream_Description(InputBuffer& input, PDFObjectDictionary&& dictionary,
                                                           std::int32_t number = 0);

  // Reads the next token and makes the object that begins with it, as Get_Obj_From_Token does,
  // without making a token object. Null when only white space is left.
  std::unique_ptr<PDFObject> Load_Object(InputBuffer& input, std::int32_t number, std::uint16_t generation);

 private:
  std::unique_ptr<PDFObject> MakeObject(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                        std::uint16_t generation, std::string_view key, int depth);
  std::unique_ptr<PDFObjectDictionary> ReadDictionary(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                                      std::uint16_t generation, int depth);
  std::unique_ptr<PDFObjectArray> ReadArray(InputBuffer& input, ScannedToken& token, std::int32_t number,
                                            std::uint16_t generation, int depth);

  void Slip(IParserRepairs::Slip slip, std::int32_t number, std::int64_t offset, const std::string& text) const {
    if (repairs_) repairs_->OnParserSlip(slip, number, offset, text);
  }
  // Reads on to the end of a dictionary or array whose opening token was just read, counting
  // brackets instead of building values.
  void SkipNested(InputBuffer& input, ScannedToken& token);

  IObjectSource* source_;
  IStringDecryptor* decryptor_;
  IParserRepairs* repairs_ = nullptr;
};

}  // namespace Core
