/*
 * Uses qpdf to write encrypted files and to read back their encryption entries and file key, so
 * tests can compare against an independent implementation. Each query is a qpdf run of its own,
 * and the helper turns a failed run into empty text.
 */
#include "testing/qpdf_encryption.h"

#include <regex>

#include "testing/qpdf_object_source.h"
#include "testing/tool_runner.h"

namespace KeloTest {

namespace {

// qpdf's standard output; "" when it fails.
std::string Qpdf(const std::vector<std::string>& arguments) {
  ToolResult result = RunTool("qpdf", arguments);
  return result.Succeeded() ? std::move(result.output) : std::string();
}

}  // namespace

std::optional<EncryptionEntries> ReadEncryption(const std::filesystem::path& pdf, const std::string& password) {
  const std::string pass = "--password=" + password;
  auto trailer = ParsePdfObject(Qpdf({pass, "--show-object=trailer", pdf.string()}));
  if (!trailer || trailer->GetType() != Core::EPOT_Dictionary) return std::nullopt;
  auto& dictionary = static_cast<Core::PDFObjectDictionary&>(*trailer);
  EncryptionEntries entries;
  // Detach takes the array out of the trailer, and release hands it on to the entries, so it
  // outlives the trailer. An ID of another type is dropped.
  if (auto id = dictionary.Detach("ID"); id && id->GetType() == Core::EPOT_Array) {
    entries.id.reset(static_cast<Core::PDFObjectArray*>(id.release()));
  }
  if (const Core::PDFObject* encrypt = dictionary.Get("Encrypt");
      encrypt && encrypt->GetType() == Core::EPOT_Reference) {
    // The trailer shows only the reference, so a second run fetches the object: "8 0 R" leads to
    // --show-object=8. Without a reference, entries are still returned, with encrypt not filled
    // in.
    const int number = static_cast<const Core::PDFObjectReference*>(encrypt)->GetNumber();
    auto object = ParsePdfObject(Qpdf({pass, "--show-object=" + std::to_string(number), pdf.string()}));
    if (!object || object->GetType() != Core::EPOT_Dictionary) return std::nullopt;
    entries.encrypt.reset(static_cast<Core::PDFObjectDictionary*>(object.release()));
  }
  return entries;
}

std::string QpdfFileKey(const std::filesystem::path& pdf, const std::string& password) {
  const std::string shown =
      Qpdf({"--show-encryption", "--show-encryption-key", "--password=" + password, pdf.string()});
  std::smatch match;
  // The match points into the shown text, which therefore has to be a named string that outlives
  // it.
  return std::regex_search(shown, match, std::regex("Encryption key = ([0-9a-f]+)")) ? match[1].str() : "";
}

// The options are qpdf's positional ones, user password, owner password and key length, followed
// by flags. The table is built once, so the returned reference stays valid.
const std::vector<EncryptionVariant>& EncryptionVariants() {
  static const std::vector<EncryptionVariant> variants = {
      {"RC4 40", {"user", "owner", "40"}},
      {"RC4 128", {"user", "owner", "128", "--use-aes=n"}},
      {"RC4 128 cleartext metadata", {"user", "owner", "128", "--use-aes=n", "--cleartext-metadata"}},
      {"RC4 128 V4", {"user", "owner", "128", "--force-V4", "--use-aes=n"}},
      {"RC4 128 V4 cleartext metadata", {"user", "owner", "128", "--force-V4", "--use-aes=n", "--cleartext-metadata"}},
      {"AES 128", {"user", "owner", "128", "--use-aes=y"}},
      {"AES 128 cleartext metadata", {"user", "owner", "128", "--use-aes=y", "--cleartext-metadata"}},
      {"AES 256 R5", {"user", "owner", "256", "--force-R5"}},
      {"AES 256 R5 cleartext metadata", {"user", "owner", "256", "--force-R5", "--cleartext-metadata"}},
  };
  return variants;
}

bool QpdfEncrypt(const std::filesystem::path& source, const std::vector<std::string>& options,
                 const std::filesystem::path& target, const std::vector<std::string>& extra) {
  // Newer qpdf versions refuse to write the RC4 variants without this option.
  std::vector<std::string> arguments{"--allow-weak-crypto"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back("--encrypt");
  arguments.insert(arguments.end(), options.begin(), options.end());
  // The "--" ends the encryption options; without it qpdf would read the source's name as one of
  // them.
  arguments.insert(arguments.end(), {"--", source.string(), target.string()});
  return RunTool("qpdf", arguments).QpdfSucceeded();
}

}  // namespace KeloTest
