#pragma once
// A PDF name: its bytes without the leading slash, escapes already resolved.

#include <string>
#include <string_view>

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectName : public PDFObject {
 public:
  explicit PDFObjectName(std::string bytes) : PDFObject(EPOT_Name), bytes_(std::move(bytes)) {}
  explicit PDFObjectName(std::string_view bytes) : PDFObject(EPOT_Name), bytes_(bytes) {}
  explicit PDFObjectName(const char* bytes) : PDFObject(EPOT_Name), bytes_(bytes) {}

  const std::string& GetName() const { return bytes_; }
  bool Is(std::string_view bytes) const { return bytes_ == bytes; }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectName>(bytes_); }
  bool IsEqual(const PDFObject* other) const override;

  // Writes "/" and the name with #xx escapes; an empty name writes "/" and one space.
  static void WriteName(OutputBuffer& out, std::string_view bytes);

 private:
  std::string bytes_;
};

}  // namespace Core
