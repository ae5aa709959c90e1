#pragma once
// Test helper: a PDF file's objects as qpdf shows them. Objects are parsed from qpdf's
// text; streams carry their raw (still encoded) data and are decoded by DecodeStreamData
// when the decoder asks for them, as the file reader will do.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_objects.h"

namespace KeloTest {

// One PDF object from its text in PDF syntax; null when the text is not understood.
std::unique_ptr<Core::PDFObject> ParsePdfObject(std::string_view text);

class QpdfObjectSource : public Core::IObjectSource {
 public:
  explicit QpdfObjectSource(std::filesystem::path pdf) : path_(std::move(pdf)) {}

  // The object with that number (a stream with its raw data), loaded once; null on failure.
  Core::PDFObject* Load(int number);
  Core::PDFObjectStream* LoadStream(int number);

  Core::PDFObject* LoadObjByRef(const Core::PDFObjectReference& reference) override {
    return Load(reference.GetNumber());
  }
  bool EnsureStreamLoaded(Core::PDFObjectStream& stream) override;

 private:
  std::filesystem::path path_;
  std::map<int, std::unique_ptr<Core::PDFObject>> objects_;
};

}  // namespace KeloTest
