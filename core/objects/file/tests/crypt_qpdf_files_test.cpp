// Real documents encrypted by qpdf in every supported way: read through the object parser with
// the security handler as string decryptor, and with stream data decrypted as the file reader
// does on first read, every object equals what `qpdf --decrypt` writes for it.
#include <gtest/gtest.h>

#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/filters/stream_filters.h"
#include "testing/object_difference.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/stored_objects.h"
#include "testing/tool_runner.h"

namespace crypt_qpdf_files_test {
namespace {

using Core::CryptSystem;
// Annotations with hexadecimal Contents; a form with a metadata stream.
constexpr const char* kDocuments[] = {"text-notes-pdftex.pdf", "form-text-js-incremental.pdf"};

// Every string stands in its own object, encrypted under that object's number.
bool Encrypt(const std::string& source, const std::vector<std::string>& options, const std::string& target) {
  return KeloTest::QpdfEncrypt(source, options, target, {"--object-streams=disable"});
}

// The file decrypted by qpdf, with the password when one is given.
bool Decrypt(const std::string& source, const std::string& target, const std::string& password = "user") {
  std::vector<std::string> arguments{"--decrypt", "--object-streams=disable", "--stream-data=preserve", source, target};
  if (!password.empty()) arguments.insert(arguments.begin() + 1, "--password=" + password);
  return KeloTest::RunTool("qpdf", arguments).QpdfSucceeded();
}

struct Counts {
  int strings = 0;
  int streams = 0;
  int changed = 0;  // objects that decryption changed
};

// One encrypted file with qpdf's decrypted copy, both as stored.
struct Pair {
  KeloTest::EncryptionEntries entries;
  std::map<int, KeloTest::StoredObject> asStored;
  std::map<int, KeloTest::StoredObject> expected;
};

Pair ReadPair(const std::string& encrypted, const std::string& plain) {
  Pair pair;
  std::unique_ptr<Core::PDFObjectDictionary> trailer;
  pair.asStored = KeloTest::ReadStoredObjects(encrypted, nullptr, &trailer);
  if (trailer) {
    if (auto entries = KeloTest::StoredEncryption(pair.asStored, *trailer)) pair.entries = std::move(*entries);
  }
  pair.expected = KeloTest::ReadStoredObjects(plain, nullptr);
  return pair;
}

// Opens the encrypted file with the password and compares every object with qpdf's copy.
Counts ExpectSameAsQpdf(const std::string& encrypted, const Pair& pair, const std::wstring& password) {
  Counts counts;
  EXPECT_TRUE(pair.entries.encrypt && pair.entries.id);
  if (!pair.entries.encrypt) return counts;
  CryptSystem handler(pair.entries.encrypt.get(), pair.entries.id.get());
  EXPECT_TRUE(handler.IsEncrypted());
  // A wrong password first: it is refused and changes nothing.
  EXPECT_FALSE(handler.AuthenticateUser(L"wrong"));
  EXPECT_TRUE(handler.AuthenticateUser(password));

  auto stored = KeloTest::ReadStoredObjects(encrypted, &handler);
  EXPECT_FALSE(stored.empty());
  // The Encrypt dictionary is the one object the plain file lacks.
  EXPECT_EQ(stored.size(), pair.expected.size() + 1);
  for (auto& [number, object] : stored) {
    const auto found = pair.expected.find(number);
    if (found == pair.expected.end()) continue;
    Core::PDFObject& ours = *object.object;
    const Core::PDFObject& raw = *pair.asStored.at(number).object;
    if (ours.GetType() == Core::EPOT_Stream) {
      auto& stream = static_cast<Core::PDFObjectStream&>(ours);
      handler.Decrypt(stream, 0, 0);
      EXPECT_EQ(stream.GetState(), Core::StreamState::Decrypted);
      ++counts.streams;
      const auto& theirs = static_cast<const Core::PDFObjectStream&>(*found->second.object);
      if (stream.GetEntries().filterName && !theirs.GetEntries().filterName && !theirs.GetEntries().filterArray) {
        // qpdf writes the metadata of an unencrypted file uncompressed.
        EXPECT_TRUE(Core::DecodeStreamData(stream, nullptr)) << number;
        EXPECT_EQ(stream.GetBuffer(), theirs.GetBuffer()) << number;
        continue;
      }
    }
    KeloTest::ForEachString(
        ours, [&](Core::PDFObjectString&, const std::string&, Core::PDFObjectDictionary*) { ++counts.strings; });
    if (!KeloTest::Difference(ours, raw).empty()) ++counts.changed;
    EXPECT_EQ(KeloTest::Difference(ours, *found->second.object, "object " + std::to_string(number)), "");
  }
  return counts;
}

TEST(CryptQpdfFilesOracleTest, EveryStringAndStreamDecryptsAsQpdfDoes) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  for (const char* document : kDocuments) {
    const std::string source = KeloTest::SamplePath(document);
    KELO_REQUIRE_FILE(source);
    for (const auto& variant : KeloTest::EncryptionVariants()) {
      SCOPED_TRACE(std::string(document) + ", " + variant.name);
      const std::string encrypted = (folder / "encrypted.pdf").string();
      const std::string plain = (folder / "plain.pdf").string();
      ASSERT_TRUE(Encrypt(source, variant.options, encrypted));
      ASSERT_TRUE(Decrypt(encrypted, plain));
      const Pair pair = ReadPair(encrypted, plain);
      for (const wchar_t* password : {L"user", L"owner"}) {
        const Counts counts = ExpectSameAsQpdf(encrypted, pair, password);
        EXPECT_GT(counts.streams, 5);
        EXPECT_GT(counts.strings, 5);
        // Not a vacuous comparison: decryption changed what it saw.
        EXPECT_GE(counts.changed, counts.streams);
      }
    }
  }
}

TEST(CryptQpdfFilesOracleTest, EmptyUserPasswordOpensWithoutAsking) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::string source = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(source);
  KeloTest::ScratchFolder folder;
  const std::vector<std::vector<std::string>> protections = {
      {"", "owner", "128", "--use-aes=y"}, {"", "owner", "256", "--force-R5"}, {"", "owner", "40"}};
  for (const auto& options : protections) {
    SCOPED_TRACE(options[2]);
    const std::string encrypted = (folder / "encrypted.pdf").string();
    const std::string plain = (folder / "plain.pdf").string();
    ASSERT_TRUE(Encrypt(source, options, encrypted));
    ASSERT_TRUE(Decrypt(encrypted, plain, ""));
    auto entries = KeloTest::ReadEncryption(encrypted, "");
    ASSERT_TRUE(entries && entries->encrypt);
    CryptSystem handler(entries->encrypt.get(), entries->id.get());
    // The document's first request, with the empty password, opens it; later ones too.
    EXPECT_TRUE(handler.AuthenticateUser(L""));
    EXPECT_TRUE(handler.AuthenticateUser(L"anything"));
    // Full access still needs the owner password.
    EXPECT_FALSE(handler.AuthenticateOwner(L""));
    EXPECT_FALSE(handler.AuthenticateOwner(L"user"));
    EXPECT_TRUE(handler.AuthenticateOwner(L"owner"));
    EXPECT_TRUE(handler.AuthenticateOwner(L""));

    auto stored = KeloTest::ReadStoredObjects(encrypted, &handler);
    const auto expected = KeloTest::ReadStoredObjects(plain, nullptr);
    ASSERT_FALSE(expected.empty());
    for (auto& [number, object] : stored) {
      const auto found = expected.find(number);
      if (found == expected.end()) continue;
      if (object.object->GetType() == Core::EPOT_Stream) handler.Decrypt(*object.object, 0, 0);
      EXPECT_EQ(KeloTest::Difference(*object.object, *found->second.object, std::to_string(number)), "");
    }
  }
}

TEST(CryptQpdfFilesOracleTest, Revision6IsRefusedWithTheHandlersMessage) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::string source = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(source);
  KeloTest::ScratchFolder folder;
  const std::string encrypted = (folder / "r6.pdf").string();
  ASSERT_TRUE(Encrypt(source, {"user", "owner", "256"}, encrypted));
  for (const std::string& file : {encrypted, KeloTest::SamplePath("enc-aes-256-r6.pdf").string()}) {
    KELO_REQUIRE_FILE(file);
    auto entries = KeloTest::ReadEncryption(file, "user");
    ASSERT_TRUE(entries && entries->encrypt);
    try {
      CryptSystem handler(entries->encrypt.get(), entries->id.get());
      ADD_FAILURE() << "revision 6 accepted";
    } catch (const Core::CEncryption_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), static_cast<std::int32_t>(Core::EncryptionError::UnsupportedHandler));
      EXPECT_EQ(error.GetShortMessage(), "Unsupported CryptAlgorithm type");
    }
  }
}

}  // namespace
}  // namespace crypt_qpdf_files_test
