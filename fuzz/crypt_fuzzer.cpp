// The standard security handler on a hostile Encrypt dictionary. Input: a password line, then
// the Encrypt dictionary, the ID array and a stream dictionary in PDF syntax, then one byte of
// object number and the data, split in half between a string and a stream. The handler is built,
// the password tried as user and owner password, and both are decrypted (also without a
// password, as the reader parses strings before one is given); once a password opened the file,
// what the handler encrypts must decrypt to what it was.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/text_conversion.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace Core;

std::wstring Password(std::string_view bytes) {
  try {
    return Common::Utf8ToWide(bytes);
  } catch (const std::exception&) {
    return std::wstring(bytes.begin(), bytes.end());  // not UTF-8: one character per byte
  }
}

template <class T>
std::unique_ptr<T> As(std::unique_ptr<PDFObject> object, PDFObjectType type) {
  if (!object || object->GetType() != type) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

void Run(KeloFuzz::FuzzInput& in) {
  const std::wstring password = Password(in.Until('\n'));
  const auto syntax = in.Rest();
  MemoryInputBuffer input(syntax.data(), syntax.size());
  ObjectParser parser;
  auto encrypt = As<PDFObjectDictionary>(parser.Load_Object(input, 0, 0), EPOT_Dictionary);
  auto id = As<PDFObjectArray>(parser.Load_Object(input, 0, 0), EPOT_Array);
  auto streamDictionary = As<PDFObjectDictionary>(parser.Load_Object(input, 0, 0), EPOT_Dictionary);
  const std::size_t used = static_cast<std::size_t>(
      std::min<std::int64_t>(std::max<std::int64_t>(input.GetPosition(), 0), static_cast<std::int64_t>(syntax.size())));
  KeloFuzz::FuzzInput rest(syntax.data() + used, syntax.size() - used);
  const std::int32_t number = 1 + rest.Byte();
  const auto data = rest.Rest();
  const std::size_t half = data.size() / 2;
  const std::string stringBytes(reinterpret_cast<const char*>(data.data()), half);

  CryptSystem handler(encrypt.get(), id.get());
  const bool opened = handler.AuthenticateUser(password) || handler.AuthenticateOwner(password);

  PDFObjectLiteral string(stringBytes);
  handler.Decrypt(string, number, 0);
  auto stream = streamDictionary ? std::make_unique<PDFObjectStream>(std::move(*streamDictionary))
                                 : std::make_unique<PDFObjectStream>();
  stream->SetObjectId(number, 0);
  stream->SetData(std::vector<std::uint8_t>(data.begin() + static_cast<std::ptrdiff_t>(half), data.end()));
  stream->SetState(StreamState::Raw);
  handler.DecryptStream(*stream);
  handler.GetSettings();

  if (!opened || !handler.IsEncrypted()) return;
  PDFObjectLiteral again(string.GetBytes());
  handler.Encrypt(again, number, 0);
  handler.Decrypt(again, number, 0);
  if (again.GetBytes() != string.GetBytes()) {
    std::fprintf(stderr, "a string encrypted and decrypted again differs from what it was\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  try {
    Run(in);
  } catch (const std::length_error&) {
    throw;  // a size nobody bounded
  } catch (const std::out_of_range&) {
    throw;  // an index nobody checked
  } catch (const std::exception&) {
    // Refused: the handler's errors (logic_error for the dictionary, runtime_error for data) and
    // the parser's.
  }
  return 0;
}
