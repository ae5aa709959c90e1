#pragma once
// PDF strings: literal "(...)" and hexadecimal "<...>" forms over the same byte content,
// and the hexadecimal signature placeholder that records where it was written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/model/pdf_object.h"
#include "core/objects/model/signature_position.h"

namespace Core {

class PDFObjectString : public PDFObject {
 public:
  const std::string& GetBytes() const { return bytes_; }
  std::vector<std::uint8_t> CopyBytes() const { return {bytes_.begin(), bytes_.end()}; }
  // A null pointer or a length of 0 empties the string.
  void SetBytes(const void* data, std::size_t length);
  void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }
  void SetBytes(const std::vector<std::uint8_t>& bytes) { bytes_.assign(bytes.begin(), bytes.end()); }

  // The bytes read as a text string, and text written as the bytes (see text_string.h).
  std::wstring GetUnicodeText() const;
  void SetUnicodeText(std::wstring_view text);

  // Both string kinds compare by bytes; a literal compared with a hexadecimal string raises.
  bool IsEqual(const PDFObject* other) const override;

 protected:
  PDFObjectString(PDFObjectType type, std::string bytes) : PDFObject(type), bytes_(std::move(bytes)) {}

  std::string bytes_;
};

class PDFObjectLiteral : public PDFObjectString {
 public:
  explicit PDFObjectLiteral(std::string bytes) : PDFObjectString(EPOT_Literal, std::move(bytes)) {}
  explicit PDFObjectLiteral(std::string_view bytes) : PDFObjectString(EPOT_Literal, std::string(bytes)) {}
  explicit PDFObjectLiteral(const char* bytes) : PDFObjectString(EPOT_Literal, std::string(bytes ? bytes : "")) {}
  explicit PDFObjectLiteral(const std::vector<std::uint8_t>& bytes)
      : PDFObjectString(EPOT_Literal, std::string(bytes.begin(), bytes.end())) {}
  // A text string: the text's bytes as text_string.h writes them.
  explicit PDFObjectLiteral(std::wstring_view text);

  // "(" + bytes with \n, \r, \(, \) and \\ escaped + ")".
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectLiteral>(bytes_); }
};

class PDFObjectHexString : public PDFObjectString {
 public:
  explicit PDFObjectHexString(std::string bytes) : PDFObjectString(EPOT_HexString, std::move(bytes)) {}
  explicit PDFObjectHexString(std::string_view bytes) : PDFObjectString(EPOT_HexString, std::string(bytes)) {}
  explicit PDFObjectHexString(const char* bytes) : PDFObjectString(EPOT_HexString, std::string(bytes ? bytes : "")) {}
  // A null pointer or a length of 0 gives an empty string.
  PDFObjectHexString(const void* data, std::size_t length);

  // "<" + two lowercase hexadecimal digits per byte + ">".
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectHexString>(bytes_); }
};

// The Contents placeholder of a signature dictionary: a hexadecimal string that records
// the output offset of its "<" each time it is written. Clones share the record.
class PDFObjectHexSignature : public PDFObjectHexString {
 public:
  explicit PDFObjectHexSignature(std::string bytes)
      : PDFObjectHexString(std::move(bytes)), position_(std::make_shared<SignaturePosition>()) {}

  std::uint64_t GetOffset() const { return position_->offset; }
  const std::shared_ptr<SignaturePosition>& GetPositionRecord() const { return position_; }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override;

 private:
  PDFObjectHexSignature(std::string bytes, std::shared_ptr<SignaturePosition> position)
      : PDFObjectHexString(std::move(bytes)), position_(std::move(position)) {}

  std::shared_ptr<SignaturePosition> position_;
};

}  // namespace Core
