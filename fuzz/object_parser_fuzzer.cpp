// The object parser over arbitrary bytes: every object in turn, as the file reader reads them
// (streams with direct or referenced lengths, strings decrypted as they are parsed). Each object
// is written back; an object other than a stream must read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace Core;

// Resolves "n 0 R" to the integer n (stream lengths), every other reference to null.
class NumberSource : public IObjectSource {
 public:
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    if (reference.GetGeneration() != 0) return &null_;
    auto& value = values_[reference.GetNumber()];
    if (!value) value = std::make_unique<PDFObjectInt>(reference.GetNumber());
    return value.get();
  }
  bool EnsureStreamLoaded(PDFObjectStream&) override { return false; }

 private:
  PDFObjectNull null_;
  std::map<std::int32_t, std::unique_ptr<PDFObjectInt>> values_;
};

// Stands in for a security handler: changes every byte, so a string is visibly "decrypted".
class FlippingDecryptor : public IStringDecryptor {
 public:
  void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t) override {
    if (number == 0) return;
    std::string bytes = string.GetBytes();
    for (char& c : bytes) c = static_cast<char>(c ^ 0x5A);
    string.SetBytes(bytes);
  }
};

std::string Written(PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Save(out);
  return out.GetString();
}

void CheckReadsBack(const std::string& text) {
  ObjectParser parser;
  MemoryInputBuffer input(text.data(), text.size());
  std::unique_ptr<PDFObject> again;
  try {
    again = parser.Load_Object(input, 1, 0);
  } catch (const CCore_Exception& ex) {
    std::fprintf(stderr, "written object does not read back: %s\n%s\n", ex.what(), text.c_str());
    std::abort();
  }
  const std::string second = again ? Written(*again) : std::string("(nothing)");
  if (second != text) {
    std::fprintf(stderr, "written object reads back differently:\n%s\n%s\n", text.c_str(), second.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const bool decrypting = in.Bool();
  const auto text = in.Rest();
  NumberSource source;
  FlippingDecryptor decryptor;
  ObjectParser parser(&source, decrypting ? &decryptor : nullptr);
  MemoryInputBuffer input(text.data(), text.size());
  for (std::size_t reads = 0; reads <= text.size(); ++reads) {
    const std::int64_t before = input.GetPosition();
    std::unique_ptr<PDFObject> object;
    try {
      object = parser.Load_Object(input, 7, 0);
    } catch (const CCore_Exception&) {
      // Refused; a repairing reader goes on after the bad bytes.
      if (input.GetPosition() <= before) input.Skip(1);
      if (Tokenizer::IsExhausted(input) || input.GetPosition() >= static_cast<std::int64_t>(text.size())) break;
      continue;
    }
    if (!object) {
      if (Tokenizer::IsExhausted(input) || input.GetPosition() >= static_cast<std::int64_t>(text.size())) break;
      continue;  // a comment
    }
    std::string written;
    try {
      written = Written(*object);
    } catch (const CCore_Exception&) {
      written.clear();  // a value the writer refuses (a bare keyword)
    }
    if (!written.empty() && !decrypting && object->GetType() != EPOT_Stream) CheckReadsBack(written);
    // A memory buffer at its end no longer knows its position.
    if (Tokenizer::IsExhausted(input)) break;
    if (input.GetPosition() <= before) {
      std::fprintf(stderr, "ObjectParser::Load_Object read an object without moving forward\n");
      std::abort();
    }
  }
  return 0;
}
