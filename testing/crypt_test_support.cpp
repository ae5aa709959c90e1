/*
 * Runs the qpdf tool to encrypt PDF files and to show their encryption entries and file key, and
 * reads files with the engine's object parser, so that tests can set one reading against the
 * other. RunQpdf and QpdfEncrypt produce files, while ReadEncryption and QpdfFileKey take their
 * answers from qpdf's printed text. ReadStoredObjects instead walks the bytes of the file, and its
 * object map and trailer can be passed to StoredEncryption to get the same kind of entries.
 * Difference compares two parsed objects and names the first place where they part.
 */
#include "testing/crypt_test_support.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "testing/oracle_tools.h"
#include "testing/qpdf_object_source.h"

namespace KeloTest {

// Takes the digits in pairs, so "4a6f" gives the bytes 0x4a and 0x6f. A last digit without a
// partner is left out, and an empty string gives no bytes.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// High half first, in lower case: 0x4a becomes "4a". Leading zeros stay, so the text is always
// twice as long as the input.
std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

std::string ToHex(std::string_view bytes) {
  return ToHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string StringOf(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

namespace {

// An absent tool result turns into an empty string here, so callers see no difference between a
// failed run and one that printed nothing.
std::string Text(const std::optional<Bytes>& bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : ""; }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Asks qpdf twice: first for the trailer, then for the object its /Encrypt refers to. Without such
// a reference the answer is still a value, with `encrypt` left null; nullopt means that the
// trailer or the referenced object did not parse as a dictionary.
std::optional<EncryptionEntries> ReadEncryption(const std::string& pdf, const std::string& password) {
  const std::string pass = " --password=" + Quote(password) + " ";
  const std::string trailerText = Text(RunTool("qpdf" + pass + "--show-object=trailer " + Quote(pdf)));
  auto trailer = ParsePdfObject(trailerText);
  if (!trailer || trailer->GetType() != Core::EPOT_Dictionary) return std::nullopt;
  auto& dictionary = static_cast<Core::PDFObjectDictionary&>(*trailer);
  EncryptionEntries entries;
  // Detach hands over ownership, and the type is checked before release, so an /ID of another kind
  // is simply freed at the end of the statement.
  if (auto id = dictionary.Detach("ID"); id && id->GetType() == Core::EPOT_Array) {
    entries.id.reset(static_cast<Core::PDFObjectArray*>(id.release()));
  }
  if (const Core::PDFObject* encrypt = dictionary.Get("Encrypt");
      encrypt && encrypt->GetType() == Core::EPOT_Reference) {
    const int number = static_cast<const Core::PDFObjectReference*>(encrypt)->GetNumber();
    auto object =
        ParsePdfObject(Text(RunTool("qpdf" + pass + "--show-object=" + std::to_string(number) + " " + Quote(pdf))));
    if (!object || object->GetType() != Core::EPOT_Dictionary) return std::nullopt;
    entries.encrypt.reset(static_cast<Core::PDFObjectDictionary*>(object.release()));
  }
  return entries;
}

// The key comes back as the lower-case hex digits qpdf prints, or as an empty string when its
// output has no key line, for instance after a wrong password.
std::string QpdfFileKey(const std::string& pdf, const std::string& password) {
  const std::string shown =
      Text(RunTool("qpdf --show-encryption --show-encryption-key --password=" + Quote(password) + " " + Quote(pdf)));
  std::smatch match;
  return std::regex_search(shown, match, std::regex("Encryption key = ([0-9a-f]+)")) ? match[1].str() : "";
}

// system() gives a wait status, which has to be taken apart before the exit code can be read. Code
// 3 is qpdf's way of saying that it finished with warnings, so the output file was still written.
bool RunQpdf(const std::string& arguments) {
  const int status = std::system(("qpdf " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
}

// Each options text is in the order qpdf expects after --encrypt: user password, owner password,
// key length, then the flags belonging to that length. The list is static, so references to its
// entries stay valid for the whole run.
const std::vector<EncryptionVariant>& EncryptionVariants() {
  static const std::vector<EncryptionVariant> variants = {
      {"RC4 40", "user owner 40"},
      {"RC4 128", "user owner 128 --use-aes=n"},
      {"RC4 128 cleartext metadata", "user owner 128 --use-aes=n --cleartext-metadata"},
      {"RC4 128 V4", "user owner 128 --force-V4 --use-aes=n"},
      {"RC4 128 V4 cleartext metadata", "user owner 128 --force-V4 --use-aes=n --cleartext-metadata"},
      {"AES 128", "user owner 128 --use-aes=y"},
      {"AES 128 cleartext metadata", "user owner 128 --use-aes=y --cleartext-metadata"},
      {"AES 256 R5", "user owner 256 --force-R5"},
      {"AES 256 R5 cleartext metadata", "user owner 256 --force-R5 --cleartext-metadata"},
  };
  return variants;
}

// qpdf wants --allow-weak-crypto before it writes RC4 files. The lone "--" ends the encryption
// options, so `extra` has to hold general options only, and they go in front.
bool QpdfEncrypt(const std::string& source, const std::string& options, const std::string& target,
                 const std::string& extra) {
  return RunQpdf("--allow-weak-crypto " + extra + " --encrypt " + options + " -- " + Quote(source) + " " +
                 Quote(target));
}

// Reads just the cross-reference table that the last startxref points to, without following /Prev.
// Any entry that does not lead to a readable object makes the whole result empty. `trailer` is
// filled before the objects are read, so it can be set even then.
std::map<int, StoredObject> ReadStoredObjects(const std::string& pdf, Core::IStringDecryptor* decryptor,
                                              std::unique_ptr<Core::PDFObjectDictionary>* trailer) {
  const std::string file = ReadWholeFile(pdf);
  std::map<int, StoredObject> objects;
  const std::size_t startxref = file.rfind("startxref");
  if (startxref == std::string::npos) return {};
  // The 9 skips the word "startxref"; strtoull passes over the line break before the number.
  const std::size_t at = std::strtoull(file.c_str() + startxref + 9, nullptr, 10);
  // A cross-reference stream begins with an object header instead of this word, so such a file
  // gives an empty map.
  if (file.compare(at, 4, "xref") != 0) return {};
  std::istringstream table(file.substr(at + 4));
  std::map<int, std::size_t> offsets;
  std::string first;
  // Each round reads one subsection: after "5 2" come the entries of objects 5 and 6. Free entries
  // are consumed but not kept, and the word "trailer" ends the loop.
  while (table >> first && first != "trailer") {
    int count = 0;
    table >> count;
    for (int i = 0; i < count; ++i) {
      std::string offset, generation, kind;
      table >> offset >> generation >> kind;
      if (kind == "n") offsets[std::stoi(first) + i] = std::stoull(offset);
    }
  }
  Core::ObjectParser parser(nullptr, decryptor);
  if (trailer) {
    // Searching from the table onwards skips the trailers of sections that stand earlier in the
    // file.
    const std::size_t start = file.find("trailer", at) + 7;
    Core::MemoryInputBuffer input(file.data() + start, file.size() - start);
    auto object = parser.Load_Object(input, 0, 0);
    if (object && object->GetType() == Core::EPOT_Dictionary) {
      trailer->reset(static_cast<Core::PDFObjectDictionary*>(object.release()));
    }
  }
  for (const auto& [number, offset] : offsets) {
    std::istringstream head(file.substr(offset, 40));
    int n = 0, generation = 0;
    std::string keyword;
    head >> n >> generation >> keyword;
    // The header at the offset must carry the number the table gave, which catches an offset that
    // leads to another object.
    if (n != number || keyword != "obj") return {};
    const std::size_t start = file.find("obj", offset) + 3;
    Core::MemoryInputBuffer input(file.data() + start, file.size() - start);
    // Number and generation go along because the standard's RC4 and 128-bit AES schemes derive the
    // key of a string from them.
    auto object = parser.Load_Object(input, number, static_cast<std::uint16_t>(generation));
    if (!object) return {};
    if (object->GetType() == Core::EPOT_Stream) {
      auto& stream = static_cast<Core::PDFObjectStream&>(*object);
      // The data position counts from the start of `input`, so `start` is added to get a position
      // in the file.
      const std::size_t data = start + stream.GetDataPosition();
      const auto size = static_cast<std::size_t>(stream.GetLength());
      stream.SetData(std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(data),
                                               file.begin() + static_cast<std::ptrdiff_t>(data + size)));
      // The bytes were copied just as they stand in the file, with filters and encryption still on
      // them, and the state has to say so.
      stream.SetState(Core::StreamState::Raw);
    }
    objects[number] = StoredObject{static_cast<std::uint16_t>(generation), std::move(object)};
  }
  return objects;
}

namespace {

bool IsString(const Core::PDFObject& object) {
  return object.GetType() == Core::EPOT_Literal || object.GetType() == Core::EPOT_HexString;
}

// Two absent values count as equal; only when both are present does the comparison go deeper.
template <class T>
std::string SlotDifference(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b, const std::string& where) {
  if (!a || !b) return (!a) == (!b) ? "" : where + ": present on one side only";
  return Difference(*a, *b, where);
}

}  // namespace

// Goes depth first and extends `where` on the way down, so a result may start with
// "trailer/ID[0]". An empty answer means equal. Strings are handled before the kinds are compared,
// so a literal and a hex string with the same bytes match.
std::string Difference(const Core::PDFObject& a, const Core::PDFObject& b, const std::string& where) {
  if (IsString(a) && IsString(b)) {
    const auto& x = static_cast<const Core::PDFObjectString&>(a).GetBytes();
    const auto& y = static_cast<const Core::PDFObjectString&>(b).GetBytes();
    return x == y ? "" : where + ": string <" + ToHex(x) + "> against <" + ToHex(y) + ">";
  }
  if (a.GetType() != b.GetType()) return where + ": different kinds";
  switch (a.GetType()) {
    case Core::EPOT_Array: {
      const auto& x = static_cast<const Core::PDFObjectArray&>(a);
      const auto& y = static_cast<const Core::PDFObjectArray&>(b);
      if (x.Size() != y.Size()) return where + ": array sizes differ";
      for (std::size_t i = 0; i < x.Size(); ++i) {
        if (auto d = Difference(*x.Get(i), *y.Get(i), where + "[" + std::to_string(i) + "]"); !d.empty()) return d;
      }
      return "";
    }
    case Core::EPOT_Dictionary: {
      const auto& x = static_cast<const Core::PDFObjectDictionary&>(a);
      const auto& y = static_cast<const Core::PDFObjectDictionary&>(b);
      // With equal sizes, finding every key of `x` in `y` proves that the key sets are the same,
      // so no second pass is needed.
      if (x.Size() != y.Size()) return where + ": dictionary sizes differ";
      for (const auto& [key, value] : x) {
        const Core::PDFObject* other = y.Get(key);
        if (!other) return where + "/" + key + ": missing";
        if (auto d = Difference(*value, *other, where + "/" + key); !d.empty()) return d;
      }
      return "";
    }
    case Core::EPOT_Stream: {
      const auto& x = static_cast<const Core::PDFObjectStream&>(a);
      const auto& y = static_cast<const Core::PDFObjectStream&>(b);
      const auto& p = x.GetEntries();
      const auto& q = y.GetEntries();
      // A single filter and an array of filters sit in separate slots, so /Filter given as a name
      // differs from the same name inside an array.
      for (const auto& d : {SlotDifference(p.filterName, q.filterName, where + "/Filter"),
                            SlotDifference(p.filterArray, q.filterArray, where + "/Filter"),
                            SlotDifference(p.decodeParmsDict, q.decodeParmsDict, where + "/DecodeParms"),
                            SlotDifference(p.decodeParmsArray, q.decodeParmsArray, where + "/DecodeParms")}) {
        if (!d.empty()) return d;
      }
      if (x.GetOtherEntries().size() != y.GetOtherEntries().size()) return where + ": stream entries differ";
      for (const auto& [key, value] : x.GetOtherEntries()) {
        const auto found = y.GetOtherEntries().find(key);
        if (found == y.GetOtherEntries().end()) return where + "/" + key + ": missing";
        if (auto d = Difference(*value, *found->second, where + "/" + key); !d.empty()) return d;
      }
      // Buffers are compared as they are held, without decoding, so both streams should be in the
      // same state.
      if (x.GetBuffer() != y.GetBuffer()) {
        return where + ": stream data differ (" + std::to_string(x.GetBuffer().size()) + " against " +
               std::to_string(y.GetBuffer().size()) + " bytes)";
      }
      return "";
    }
    case Core::EPOT_Int:
    case Core::EPOT_Real:
    case Core::EPOT_Bool:
    case Core::EPOT_Name:
    case Core::EPOT_Null:
    // References are compared but not followed, so a page and its parent pointing at each other
    // cause no endless descent.
    case Core::EPOT_Reference: return a.IsEqual(&b) ? "" : where + ": values differ";
    // An unknown kind is reported as a difference, so it cannot pass unnoticed as equal.
    default: return where + ": kind not compared";
  }
}

// Unlike ReadEncryption, this answers nullopt when the trailer has no /Encrypt reference. The
// entries are clones, so they outlive the map and the trailer.
std::optional<EncryptionEntries> StoredEncryption(const std::map<int, StoredObject>& objects,
                                                  const Core::PDFObjectDictionary& trailer) {
  EncryptionEntries entries;
  if (const Core::PDFObject* id = trailer.Get("ID"); id && id->GetType() == Core::EPOT_Array) {
    entries.id = Core::CloneAs(static_cast<const Core::PDFObjectArray&>(*id));
  }
  const Core::PDFObject* encrypt = trailer.Get("Encrypt");
  if (!encrypt || encrypt->GetType() != Core::EPOT_Reference) return std::nullopt;
  const auto found = objects.find(static_cast<const Core::PDFObjectReference*>(encrypt)->GetNumber());
  if (found == objects.end() || found->second.object->GetType() != Core::EPOT_Dictionary) return std::nullopt;
  entries.encrypt = Core::CloneAs(static_cast<const Core::PDFObjectDictionary&>(*found->second.object));
  return entries;
}

}  // namespace KeloTest
