// The security handler: reading the Encrypt dictionary, what is and is not decrypted and
// encrypted, the settings and save flow, and files it protects as qpdf reads them.
#include "core/objects/crypt/crypt_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/crypt/crypt_algorithm_aes256.h"
#include "testing/object_difference.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_encryption.h"
#include "testing/scratch_folder.h"
#include "testing/stored_objects.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace crypt_system_test {
namespace {

using namespace Core;

// WriteProtectedFile spells the same sixteen bytes in hex in its trailer. The two must agree,
// because the keys of revisions 2 to 4 hash the identifier and a reader takes it from the file.
const std::string kIdentifier("\x01\x23\x45\x67\x89\xab\xcd\xef\xfe\xdc\xba\x98\x76\x54\x32\x10", 16);

// Both halves of the ID are equal, as in a file that was never updated after it was created. A
// test that needs a different key passes another string.
std::unique_ptr<PDFObjectArray> IdArray(const std::string& first = kIdentifier) {
  auto id = std::make_unique<PDFObjectArray>();
  id->Add(std::make_unique<PDFObjectHexString>(first));
  id->Add(std::make_unique<PDFObjectHexString>(first));
  return id;
}

// Kinds 0 to 3 select revisions 2 to 5. The passwords are only stored here; keys come into being
// when a CryptSystem is given the settings.
CryptSettings Protection(int kind, std::wstring_view user, std::wstring_view owner) {
  CryptSettings settings;
  settings.SetRevisionForKind(kind);
  settings.SetUserPassword(user);
  settings.SetOwnerPassword(owner);
  return settings;
}

// The Encrypt dictionary a save with these settings writes.
std::unique_ptr<PDFObjectDictionary> Protect(const CryptSettings& settings, const std::string& id = kIdentifier) {
  // There is no source dictionary, so this handler stands for a document that was not encrypted
  // before. The identifier array is a temporary that is gone after this statement, so the handler
  // has to take what it needs from it in the constructor.
  CryptSystem writer(nullptr, IdArray(id).get());
  writer.SetSettings(settings);
  return writer.MakeEncryptDictionary();
}

// The cast is not checked. Callers must know that the object is one of the string types.
std::string StringBytes(const PDFObject& object) { return static_cast<const PDFObjectString&>(object).GetBytes(); }

// A missing entry throws with its key instead of handing out null, so the test fails with a
// readable message and the unchecked casts in the helpers below never see a null object.
const PDFObject& Entry(const PDFObjectDictionary& dictionary, std::string_view key) {
  const PDFObject* value = dictionary.Get(key);
  if (!value) throw std::runtime_error("no entry " + std::string(key));
  return *value;
}

std::int64_t IntOf(const PDFObjectDictionary& dictionary, std::string_view key) {
  return static_cast<const PDFObjectInt&>(Entry(dictionary, key)).GetValue();
}

std::string NameOf(const PDFObjectDictionary& dictionary, std::string_view key) {
  return static_cast<const PDFObjectName&>(Entry(dictionary, key)).GetName();
}

// --- Reading the Encrypt dictionary ---

std::unique_ptr<PDFObjectDictionary> ValidDictionary(int revision) {
  // Filler bytes are enough for tests that only read the dictionary: sizes and types are checked
  // when it is read, while no password could be expected to match such U and O values.
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set("Filter", std::make_unique<PDFObjectName>("Standard"));
  dictionary->Set("R", std::make_unique<PDFObjectInt>(revision));
  dictionary->Set("P", std::make_unique<PDFObjectInt>(-4));
  // Revision 5 stores a 32-byte hash followed by two 8-byte salts, 48 bytes in all. The earlier
  // revisions use 32 bytes.
  const std::size_t size = revision == 5 ? 48 : 32;
  dictionary->Set("U", std::make_unique<PDFObjectLiteral>(std::string(size, 'u')));
  dictionary->Set("O", std::make_unique<PDFObjectLiteral>(std::string(size, 'o')));
  if (revision == 5) {
    dictionary->Set("UE", std::make_unique<PDFObjectLiteral>(std::string(32, 'e')));
    dictionary->Set("OE", std::make_unique<PDFObjectLiteral>(std::string(32, 'f')));
    dictionary->Set("Perms", std::make_unique<PDFObjectLiteral>(std::string(16, 'p')));
  }
  return dictionary;
}

// Builds the nested CF entry with one filter in it. The name is a parameter because only a filter
// called StdCF is taken into account, which the tests check with another name.
std::unique_ptr<PDFObjectDictionary> CryptFilters(const char* name, const char* method) {
  auto filter = std::make_unique<PDFObjectDictionary>();
  filter->Set("CFM", std::make_unique<PDFObjectName>(method));
  auto filters = std::make_unique<PDFObjectDictionary>();
  filters->Set(name, std::move(filter));
  return filters;
}

// Each case starts from a dictionary that is complete for its revision and spoils a single entry,
// so the error can be traced to that entry. Length 136, for example, is 17 bytes, one more than
// these revisions allow.
TEST(CryptSystemDictionary, RefusesDictionariesItCannotUse) {
  const struct {
    const char* name;
    int revision;
    const char* key;
    std::unique_ptr<PDFObject> value;  // null removes the entry
    const char* message;
  } cases[] = {
      {"U of 31 bytes", 3, "U", std::make_unique<PDFObjectLiteral>(std::string(31, 'u')),
       "Wrong encryption dictionary structure"},
      {"no U", 3, "U", nullptr, "Wrong encryption dictionary structure"},
      {"U by reference", 3, "U", std::make_unique<PDFObjectReference>(9, 0), "Wrong encryption dictionary structure"},
      {"O a name", 3, "O", std::make_unique<PDFObjectName>("O"), "Wrong encryption dictionary structure"},
      {"no R", 3, "R", nullptr, "Wrong encryption dictionary structure"},
      {"R a real", 3, "R", std::make_unique<PDFObjectReal>(3.0f), "Wrong encryption dictionary structure"},
      {"no P", 3, "P", nullptr, "Wrong encryption dictionary structure"},
      {"key over 16 bytes", 3, "Length", std::make_unique<PDFObjectInt>(136), "Wrong encryption dictionary structure"},
      {"negative key", 2, "Length", std::make_unique<PDFObjectInt>(-40), "Wrong encryption dictionary structure"},
      {"R5 U of 32 bytes", 5, "U", std::make_unique<PDFObjectLiteral>(std::string(32, 'u')),
       "Wrong encryption dictionary structure"},
      {"R5 no UE", 5, "UE", nullptr, "Wrong encryption dictionary structure"},
      {"R5 Perms of 15 bytes", 5, "Perms", std::make_unique<PDFObjectLiteral>(std::string(15, 'p')),
       "Wrong encryption dictionary structure"},
  };
  for (const auto& c : cases) {
    auto dictionary = ValidDictionary(c.revision);
    if (c.value) {
      // The table is const, so the object cannot be moved out of it and is passed by reference
      // instead.
      dictionary->Set(c.key, *c.value);
    } else {
      dictionary->Detach(c.key);
    }
    try {
      CryptSystem handler(dictionary.get(), IdArray().get());
      // This is reached only if the constructor returns. An exception of a type not caught here
      // leaves the test body, which GoogleTest reports as a failure too.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
  }
  // A revision outside 2 to 5 is refused as an encryption this version cannot open, not as a
  // damaged dictionary.
  const struct {
    const char* name;
    int dictionary;
    int revision;
  } unsupported[] = {{"revision 6", 6, 6}, {"revision 1", 3, 1}, {"revision 7", 6, 7}};
  for (const auto& c : unsupported) {
    // The base revision supplies the entries and R is then overwritten. Revision 1 thus gets the
    // layout of revision 3, so that nothing but the number is unusual about it.
    auto dictionary = ValidDictionary(c.dictionary);
    dictionary->Set("R", std::make_unique<PDFObjectInt>(c.revision));
    try {
      CryptSystem handler(dictionary.get(), IdArray().get());
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const CEncryption_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), static_cast<std::int32_t>(EncryptionError::UnsupportedHandler)) << c.name;
      EXPECT_EQ(error.GetShortMessage(), "Unsupported CryptAlgorithm type") << c.name;
    }
  }
  // Another handler's dictionary has no O and U; its Filter is not looked at.
  PDFObjectDictionary publicKey;
  publicKey.Set("Filter", std::make_unique<PDFObjectName>("Adobe.PubSec"));
  publicKey.Set("R", std::make_unique<PDFObjectInt>(3));
  publicKey.Set("P", std::make_unique<PDFObjectInt>(-4));
  // The Filter name is not what raises this error. The missing U and O do, just as they would
  // under the Standard name.
  EXPECT_THROW(CryptSystem(&publicKey, nullptr), std::logic_error);
}

// Lengths in the dictionary are in bits and the key length in the settings is in bytes, so 56
// becomes 7. Without a Length entry revision 2 uses 5 bytes and revision 4 uses 16. In revision 4
// only the method V2 under StdCF selects RC4; any other method, or none, ends up as AES-128.
TEST(CryptSystemDictionary, ChoosesTheAlgorithmFromRevisionAndStdCF) {
  const struct {
    const char* name;
    int revision;
    std::unique_ptr<PDFObjectDictionary> filters;
    std::int64_t length;  // 0: no Length entry
    int kind;
    std::int32_t keyLength;
    const char* method;
  } cases[] = {
      {"revision 2", 2, nullptr, 0, CryptSettings::kRC4Bits40, 5, ""},
      {"revision 2, Length 40", 2, nullptr, 40, CryptSettings::kRC4Bits40, 5, ""},
      {"revision 3, 56 bits", 3, nullptr, 56, CryptSettings::kRC4Bits128, 7, ""},
      {"revision 4, V2", 4, CryptFilters("StdCF", "V2"), 128, CryptSettings::kRC4Bits128, 16, "V2"},
      {"revision 4, AESV2", 4, CryptFilters("StdCF", "AESV2"), 128, CryptSettings::kAes128, 16, "AESV2"},
      {"revision 4, other method", 4, CryptFilters("StdCF", "None"), 128, CryptSettings::kAes128, 16, "None"},
      {"revision 4, filter under another name", 4, CryptFilters("MyCF", "V2"), 128, CryptSettings::kAes128, 16, ""},
      {"revision 4, no crypt filters", 4, nullptr, 0, CryptSettings::kAes128, 16, ""},
      {"revision 5", 5, CryptFilters("StdCF", "AESV3"), 256, CryptSettings::kAes256, 32, "AESV3"},
  };
  for (const auto& c : cases) {
    auto dictionary = ValidDictionary(c.revision);
    if (c.filters) dictionary->Set("CF", *c.filters);
    // Zero stands for an absent entry, which leaves the handler to its default length.
    if (c.length) dictionary->Set("Length", std::make_unique<PDFObjectInt>(c.length));
    CryptSystem handler(dictionary.get(), IdArray().get());
    EXPECT_TRUE(handler.IsEncrypted()) << c.name;
    const CryptSettings settings = handler.GetSettings();
    EXPECT_EQ(settings.GetAlgorithmKind(), c.kind) << c.name;
    EXPECT_EQ(settings.GetKeyLength(), c.keyLength) << c.name;
    // The method is reported as it was read, even when it is not a known one such as None. A
    // filter under another name is not reported.
    EXPECT_EQ(settings.GetCryptFilterMethod(), c.method) << c.name;
    EXPECT_EQ(settings.GetPermissions(), -4) << c.name;
    EXPECT_TRUE(settings.GetEncryptMetadata()) << c.name;
    EXPECT_EQ(handler.GetDocumentIdentifier(), kIdentifier);
  }
}

// EFF names the filter for embedded files. When it is set and neither StmF nor StrF names a real
// filter, the document counts as unencrypted.
TEST(CryptSystemDictionary, EmbeddedFileOnlyProtectionAndIdentifiers) {
  auto dictionary = ValidDictionary(4);
  dictionary->Set("EFF", std::make_unique<PDFObjectName>("StdCF"));
  EXPECT_FALSE(CryptSystem(dictionary.get(), nullptr).IsEncrypted());
  // Naming Identity outright must have the same result as leaving StmF out, as in the check
  // before.
  dictionary->Set("StmF", std::make_unique<PDFObjectName>("Identity"));
  EXPECT_FALSE(CryptSystem(dictionary.get(), nullptr).IsEncrypted());
  // The document's own streams are protected as well: EFF does not switch that off.
  dictionary->Set("StrF", std::make_unique<PDFObjectName>("StdCF"));
  EXPECT_TRUE(CryptSystem(dictionary.get(), nullptr).IsEncrypted());

  EXPECT_FALSE(CryptSystem(nullptr, nullptr).IsEncrypted());
  EXPECT_EQ(CryptSystem(nullptr, nullptr).GetDocumentIdentifier(), "");
  PDFObjectArray numbers;
  numbers.Add(std::make_unique<PDFObjectInt>(1));
  // The first element is a number and not a string, so the identifier is empty and the constructor
  // does not fail.
  EXPECT_EQ(CryptSystem(nullptr, &numbers).GetDocumentIdentifier(), "");
  EXPECT_EQ(CryptSystem(nullptr, IdArray("abc").get()).GetDocumentIdentifier(), "abc");

  // An unencrypted document's settings are the defaults.
  const CryptSettings settings = CryptSystem(nullptr, nullptr).GetSettings();
  EXPECT_EQ(settings.GetPermissions(), -1028);
  EXPECT_EQ(settings.GetRevision(), 4);
  EXPECT_TRUE(settings.GetEncryptMetadata());
  EXPECT_FALSE(settings.HasPasswords());
}

// The revision is the kind plus 2, and the loop checks the mapping in both directions.
TEST(CryptSettings, KindsAndRevisions) {
  CryptSettings settings;
  for (const auto& [kind, revision] : {std::pair{0, 2}, {1, 3}, {2, 4}, {3, 5}}) {
    settings.SetRevisionForKind(kind);
    EXPECT_EQ(settings.GetRevision(), revision);
    EXPECT_EQ(settings.GetAlgorithmKind(), kind);
  }
  // An unknown kind does not lead to revision 9. The revision is still 5, which is also where the
  // loop left it.
  settings.SetRevisionForKind(7);
  EXPECT_EQ(settings.GetRevision(), 5);
  // A document read with RC4 crypt filters that the user switches to AES-128 gets AES.
  settings.SetRevision(4);
  settings.SetCryptFilterMethod("V2");
  // The odd key length is there to show below that switching the kind clears it along with the
  // method. A leftover V2 would turn the new AES-128 choice back into RC4.
  settings.SetKeyLength(5);
  EXPECT_EQ(settings.GetAlgorithmKind(), CryptSettings::kRC4Bits128);
  settings.SetRevisionForKind(CryptSettings::kAes128);
  EXPECT_EQ(settings.GetAlgorithmKind(), CryptSettings::kAes128);
  EXPECT_EQ(settings.GetKeyLength(), 0);
  // The setter takes any revision. The error comes only when the kind is asked for, so callers of
  // GetAlgorithmKind must be ready for it.
  settings.SetRevision(6);
  EXPECT_THROW(settings.GetAlgorithmKind(), std::logic_error);
  EXPECT_FALSE(settings.HasPasswords());
  // The owner password alone is enough for the settings to count as protected.
  settings.SetOwnerPassword(L"o");
  EXPECT_TRUE(settings.HasPasswords());
}

// --- Decryption and encryption of objects ---

// A handler that has read a file protected with the settings and opened it with `password`.
std::unique_ptr<CryptSystem> Opened(const CryptSettings& settings, const std::wstring& password = L"user") {
  // The dictionary is made by one handler and read by a second one, so the key has to be recovered
  // from the password and is not simply left over from writing.
  const auto dictionary = Protect(settings);
  auto handler = std::make_unique<CryptSystem>(dictionary.get(), IdArray().get());
  // ASSERT_TRUE needs a function that returns void, so a refused password is only recorded here
  // and the handler is returned all the same.
  EXPECT_TRUE(handler->AuthenticateUser(password));
  return handler;
}

// The object number is set on the stream itself because the handler derives stream keys from that
// number and not from the arguments of Encrypt or Decrypt.
std::unique_ptr<PDFObjectStream> StreamOf(std::string_view data, std::int32_t number, const char* type = nullptr) {
  auto stream = std::make_unique<PDFObjectStream>(data);
  stream->SetObjectId(number, 0);
  if (type) stream->Set("Type", std::make_unique<PDFObjectName>(type));
  return stream;
}

std::string DataOf(const PDFObjectStream& stream) { return KeloTest::StringOf(stream.GetBuffer()); }

TEST(CryptSystemObjects, WhatDecryptLeavesAloneAndWhatItRefuses) {
  CryptSystem plain(nullptr, nullptr);
  PDFObjectLiteral text("as is");
  plain.Decrypt(text, 5, 0);
  EXPECT_EQ(text.GetBytes(), "as is");
  auto stream = StreamOf("data", 5);
  // Even without encryption the state moves on to Decrypted, so later code can treat streams alike
  // whether or not the file was protected.
  plain.Decrypt(*stream, 0, 0);
  EXPECT_EQ(stream->GetState(), StreamState::Decrypted);
  EXPECT_EQ(DataOf(*stream), "data");

  auto handler = Opened(Protection(CryptSettings::kAes128, L"user", L"owner"));
  // Number 0: the trailer and objects inside object streams.
  handler->Decrypt(text, 0, 0);
  EXPECT_EQ(text.GetBytes(), "as is");
  PDFObjectDictionary dictionary;
  // Number 0 returns before the type is looked at, so a dictionary passes here, while the same
  // object with number 3 is refused below.
  handler->Decrypt(dictionary, 0, 0);
  try {
    handler->Decrypt(dictionary, 3, 0);
    ADD_FAILURE() << "dictionary accepted";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "CryptSystem::Decrypt wrong object type");
  }
  PDFObjectLiteral empty("");
  // An empty string is let through although it has no room for the initialization vector AES data
  // starts with. It must not be taken for damaged data.
  handler->Decrypt(empty, 3, 0);
  EXPECT_EQ(empty.GetBytes(), "");

  // Damaged AES data: a string raises, a stream reads as empty.
  PDFObjectHexString damaged(std::string(20, 'x'));
  // Sixteen of the 20 bytes are the initialization vector. The remaining 4 are not a whole block,
  // so there is nothing that can be decrypted.
  EXPECT_THROW(handler->Decrypt(damaged, 3, 0), std::runtime_error);
  auto damagedStream = StreamOf(std::string(20, 'x'), 3);
  // The zeros do not exempt a stream as they do a string: it is decrypted under its own number, 3,
  // and comes out empty.
  EXPECT_NO_THROW(handler->Decrypt(*damagedStream, 0, 0));
  EXPECT_EQ(damagedStream->GetState(), StreamState::Decrypted);
  EXPECT_TRUE(damagedStream->GetBuffer().empty());
}

TEST(CryptSystemObjects, StreamsUseTheirOwnNumbersAndStringsTheGivenOnes) {
  for (const int kind : {0, 1, 2, 3}) {
    CryptSystem writer(nullptr, IdArray().get());
    // The writer can encrypt as soon as it has settings. The Encrypt dictionary made further down
    // must describe the same key, so the settings are not set again in between.
    writer.SetSettings(Protection(kind, L"user", L"owner"));
    PDFObjectLiteral text("Some text");
    writer.Encrypt(text, 12, 0);
    EXPECT_NE(text.GetBytes(), "Some text");
    auto stream = StreamOf("BT /F1 12 Tf (Hello) Tj ET", 13);
    writer.Encrypt(*stream, 99, 9);  // the numbers given are not used for streams
    EXPECT_EQ(stream->GetState(), StreamState::Raw);

    const auto dictionary = writer.MakeEncryptDictionary();
    ASSERT_TRUE(dictionary);
    // AuthenticateUser accepts the owner password as well, and either password has to lead to the
    // same file key.
    for (const wchar_t* password : {L"user", L"owner"}) {
      CryptSystem reader(dictionary.get(), IdArray().get());
      ASSERT_TRUE(reader.AuthenticateUser(password)) << kind;
      // Decrypt changes the object in place, so each password gets a new copy of the encrypted
      // bytes.
      PDFObjectLiteral copy(text.GetBytes());
      reader.Decrypt(copy, 12, 0);
      EXPECT_EQ(copy.GetBytes(), "Some text") << kind;
      auto streamCopy = StreamOf(DataOf(*stream), 13);
      // The numbers 42 and 1 differ from those given to Encrypt as well, so decryption can succeed
      // only through the stream's own number, 13.
      reader.Decrypt(*streamCopy, 42, 1);
      EXPECT_EQ(DataOf(*streamCopy), "BT /F1 12 Tf (Hello) Tj ET") << kind;
      // AES-256 encrypts with the file key itself, so a wrong object number would make no
      // difference there.
      if (kind != 3) {
        // The per-object keys differ with the number.
        PDFObjectLiteral wrongNumber(text.GetBytes());
        // With the wrong key RC4 yields other bytes without complaint, while AES-128 may raise on
        // bad padding. Both outcomes are accepted, as long as the text does not appear.
        try {
          reader.Decrypt(wrongNumber, 11, 0);
        } catch (const std::runtime_error&) {}
        EXPECT_NE(wrongNumber.GetBytes(), "Some text") << kind;
      }
    }
  }
}

TEST(CryptSystemObjects, SignaturePlaceholdersAndOtherObjectsOnSave) {
  CryptSystem writer(nullptr, IdArray().get());
  writer.SetSettings(Protection(CryptSettings::kRC4Bits128, L"user", L"owner"));
  PDFObjectHexSignature contents(std::string(8, '\0'));
  writer.Encrypt(contents, 4, 0);
  // Signature contents stay as they are, because PDF leaves them out of encryption. An encrypted
  // placeholder would no longer be the zero bytes that were put in.
  EXPECT_EQ(contents.GetBytes(), std::string(8, '\0'));
  PDFObjectArraySignature byteRange;
  // The byte range is accepted and left alone, unlike the plain integer below, so a walk over a
  // signature's entries may pass it in.
  EXPECT_NO_THROW(writer.Encrypt(byteRange, 4, 0));
  PDFObjectInt number(3);
  try {
    writer.Encrypt(number, 4, 0);
    ADD_FAILURE() << "integer accepted";
  } catch (const std::runtime_error& error) {
    // Encrypt raises a runtime_error for a wrong type where Decrypt raises a logic_error. A caller
    // that catches one does not catch the other.
    EXPECT_STREQ(error.what(), "Wrong object for encrypt");
  }
  auto empty = StreamOf("", 5);
  writer.Encrypt(*empty, 0, 0);
  EXPECT_TRUE(empty->GetBuffer().empty());
  // Nothing to encrypt with: everything stays.
  CryptSystem plain(nullptr, nullptr);
  PDFObjectLiteral text("clear");
  plain.Encrypt(text, 4, 0);
  EXPECT_EQ(text.GetBytes(), "clear");
  // A null result means that no Encrypt entry is to be written. It is how a save learns that the
  // file is to be unprotected.
  EXPECT_FALSE(plain.MakeEncryptDictionary());
}

// Two ways out of encryption are covered: the EncryptMetadata flag for metadata streams, and a
// Crypt filter that resolves to Identity for a single stream.
TEST(CryptSystemObjects, MetadataAndIdentityCryptFilterStayInTheClear) {
  for (const bool encryptMetadata : {true, false}) {
    CryptSettings settings = Protection(CryptSettings::kAes128, L"user", L"owner");
    settings.SetEncryptMetadata(encryptMetadata);
    CryptSystem writer(nullptr, IdArray().get());
    writer.SetSettings(settings);
    auto metadata = StreamOf("<x:xmpmeta/>", 8, "Metadata");
    writer.Encrypt(*metadata, 0, 0);
    // Both sides are bools: the data must be unchanged exactly when the flag is off.
    EXPECT_EQ(DataOf(*metadata) == "<x:xmpmeta/>", !encryptMetadata);
    // The same bytes under another Type are encrypted in both rounds, so the exemption depends on
    // the stream's Type and not on its content.
    auto other = StreamOf("<x:xmpmeta/>", 9, "XObject");
    writer.Encrypt(*other, 0, 0);
    EXPECT_NE(DataOf(*other), "<x:xmpmeta/>");

    const auto dictionary = writer.MakeEncryptDictionary();
    EXPECT_EQ(static_cast<const PDFObjectBool&>(Entry(*dictionary, "EncryptMetadata")).GetValue(), encryptMetadata);
    // The reader has nothing but the dictionary to learn the flag from. With the flag off it must
    // leave the metadata alone, since decrypting clear text would destroy it.
    CryptSystem reader(dictionary.get(), IdArray().get());
    ASSERT_TRUE(reader.AuthenticateUser(L"user"));
    reader.Decrypt(*metadata, 0, 0);
    reader.Decrypt(*other, 0, 0);
    EXPECT_EQ(DataOf(*metadata), "<x:xmpmeta/>");
    EXPECT_EQ(DataOf(*other), "<x:xmpmeta/>");
  }

  // RC4 suits this table because it turns any input into other bytes of the same length. The
  // streams are never encrypted first: text that comes back changed shows that Decrypt worked on
  // it, and unchanged text shows that it was skipped.
  auto handler = Opened(Protection(CryptSettings::kRC4Bits128, L"user", L""));
  const struct {
    const char* name;
    const char* filter;
    const char* cryptName;  // null: no DecodeParms
    bool clear;
  } cases[] = {
      {"Identity by default", "Crypt", nullptr, true},
      {"Identity by name", "Crypt", "Identity", true},
      {"the standard filter", "Crypt", "StdCF", false},
      {"no crypt filter", "FlateDecode", nullptr, false},
  };
  for (const auto& c : cases) {
    auto stream = StreamOf("stored bytes", 10);
    stream->GetEntries().filterName = std::make_unique<PDFObjectName>(c.filter);
    // Without DecodeParms the Crypt filter falls back to Identity, so the first case has to stay
    // in the clear just like the second, which names it.
    if (c.cryptName) {
      stream->GetEntries().decodeParmsDict = std::make_unique<PDFObjectDictionary>();
      stream->GetEntries().decodeParmsDict->Set("Name", std::make_unique<PDFObjectName>(c.cryptName));
    }
    handler->Decrypt(*stream, 0, 0);
    EXPECT_EQ(DataOf(*stream) == "stored bytes", c.clear) << c.name;
  }
  // In a filter array the crypt filter comes first.
  auto chained = StreamOf("stored bytes", 11);
  chained->GetEntries().filterArray = std::make_unique<PDFObjectArray>();
  chained->GetEntries().filterArray->Add(std::make_unique<PDFObjectName>("Crypt"));
  chained->GetEntries().filterArray->Add(std::make_unique<PDFObjectName>("FlateDecode"));
  // No DecodeParms are set, so the leading Crypt filter means Identity here too, and the
  // FlateDecode after it does not bring decryption back.
  handler->Decrypt(*chained, 0, 0);
  EXPECT_EQ(DataOf(*chained), "stored bytes");
}

// --- Passwords, settings and saving ---

TEST(CryptSystemSettings, PasswordAttemptsInOrder) {
  auto dictionary = Protect(Protection(CryptSettings::kRC4Bits128, L"user", L"owner"));
  CryptSystem handler(dictionary.get(), IdArray().get());
  // This snapshot from before any attempt is what the failed attempts below are compared with.
  const CryptSettings before = handler.GetSettings();
  // A wrong password changes nothing and says so.
  EXPECT_FALSE(handler.AuthenticateUser(L"guess"));
  EXPECT_FALSE(handler.AuthenticateOwner(L"guess"));
  // The user password does not pass as the owner's while a separate owner password exists. The
  // case near the end of the test, with an empty owner password, is the exception.
  EXPECT_FALSE(handler.AuthenticateOwner(L"user"));
  // HasPasswords also turns true once a document is open and its key is carried in the settings,
  // so false here shows that no key was kept from a wrong guess.
  EXPECT_FALSE(handler.GetSettings().HasPasswords());
  EXPECT_EQ(handler.GetSettings().GetU(), before.GetU());
  EXPECT_TRUE(handler.IsEncrypted());

  EXPECT_TRUE(handler.AuthenticateUser(L"user"));
  // Once open, the document stays open; the owner test still needs the owner password.
  EXPECT_TRUE(handler.AuthenticateUser(L""));
  EXPECT_FALSE(handler.AuthenticateOwner(L""));
  EXPECT_TRUE(handler.AuthenticateOwner(L"owner"));
  // The permission test after that: every operation is allowed.
  EXPECT_TRUE(handler.AuthenticateOwner(L""));
  // No password is kept where a dialog could read it.
  EXPECT_EQ(handler.GetSettings().GetUserPassword(), L"");
  EXPECT_EQ(handler.GetSettings().GetOwnerPassword(), L"");

  // With the RC4 kinds and an empty owner password, the user password is the owner's.
  auto shared = Protect(Protection(CryptSettings::kRC4Bits40, L"user", L""));
  CryptSystem sharedHandler(shared.get(), IdArray().get());
  EXPECT_TRUE(sharedHandler.AuthenticateOwner(L"user"));
  // A new handler is needed to start from the locked state. Here opening with the user password
  // already gives owner rights, so the empty owner test passes at once, whereas above it failed
  // until the owner password was given.
  CryptSystem openedFirst(shared.get(), IdArray().get());
  EXPECT_TRUE(openedFirst.AuthenticateUser(L"user"));
  EXPECT_TRUE(openedFirst.AuthenticateOwner(L""));
}

// The Length at the top of the dictionary is in bits and the one inside StdCF is in bytes, so
// AES-128 writes 128 and 16. RC4 with 128 bits gets a crypt filter too, although its version is 2.
TEST(CryptSystemSettings, EncryptDictionaryOfEachKind) {
  const struct {
    int kind;
    std::int64_t length, version, revision, filterLength;
    const char* method;  // null: no crypt filters
  } cases[] = {
      {CryptSettings::kRC4Bits40, 40, 1, 2, 0, nullptr},
      {CryptSettings::kRC4Bits128, 128, 2, 3, 16, "V2"},
      {CryptSettings::kAes128, 128, 4, 4, 16, "AESV2"},
      {CryptSettings::kAes256, 256, 5, 5, 32, "AESV3"},
  };
  for (const auto& c : cases) {
    CryptSettings settings = Protection(c.kind, L"user", L"owner");
    // The value differs from the default, so finding it in P shows that the permissions of the
    // settings are written and not a constant.
    settings.SetPermissions(-3392);
    const auto dictionary = Protect(settings);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(NameOf(*dictionary, "Filter"), "Standard");
    EXPECT_EQ(IntOf(*dictionary, "Length"), c.length);
    EXPECT_EQ(IntOf(*dictionary, "V"), c.version);
    EXPECT_EQ(IntOf(*dictionary, "R"), c.revision);
    EXPECT_EQ(IntOf(*dictionary, "P"), -3392);
    EXPECT_EQ(Entry(*dictionary, "U").GetType(), EPOT_Literal);
    // The wrapped file keys and the encrypted permissions belong to AES-256 alone. The other kinds
    // derive the file key from the password directly.
    EXPECT_EQ(dictionary->Get("UE") != nullptr, c.kind == CryptSettings::kAes256);
    EXPECT_EQ(dictionary->Get("Perms") != nullptr, c.kind == CryptSettings::kAes256);
    // The 40-bit kind has no crypt filters, so there is nothing further to check for it.
    if (!c.method) {
      EXPECT_FALSE(dictionary->Get("CF"));
      continue;
    }
    const auto& filter = static_cast<const PDFObjectDictionary&>(
        Entry(static_cast<const PDFObjectDictionary&>(Entry(*dictionary, "CF")), "StdCF"));
    EXPECT_EQ(NameOf(filter, "CFM"), c.method);
    EXPECT_EQ(IntOf(filter, "Length"), c.filterLength);
    EXPECT_EQ(NameOf(filter, "AuthEvent"), "DocOpen");
    EXPECT_EQ(NameOf(*dictionary, "StmF"), "StdCF");
    EXPECT_EQ(NameOf(*dictionary, "StrF"), "StdCF");
  }
  // A version read from the file is written back for RC4 crypt filters.
  CryptSettings v4 = Protection(CryptSettings::kAes128, L"user", L"");
  // The protection was set up as AES-128, revision 4. The method V2 makes it RC4 without touching
  // the revision, which is the state a revision 4 file with RC4 filters is read into.
  v4.SetCryptFilterMethod("V2");
  v4.SetVersion(4);
  EXPECT_EQ(IntOf(*Protect(v4), "V"), 4);
}

TEST(CryptSystemSettings, RemovingTheProtection) {
  auto handler = Opened(Protection(CryptSettings::kAes256, L"user", L"owner"));
  // The settings of an opened handler carry its key, so they count as protected even though both
  // passwords read as empty. Setting the passwords, even to empty strings, gives that key up, and
  // only then does the save write an unprotected file.
  CryptSettings none = handler->GetSettings();
  none.SetUserPassword(L"");
  none.SetOwnerPassword(L"");
  handler->SetSettings(none);
  EXPECT_FALSE(handler->MakeEncryptDictionary());
  PDFObjectLiteral text("stays");
  // Encrypt follows the new settings at once, while IsEncrypted below still speaks for the file as
  // it was read. Between SetSettings and CommitSettings the handler holds both states, so objects
  // can still be read under the old key and written under the new rule.
  handler->Encrypt(text, 3, 0);
  EXPECT_EQ(text.GetBytes(), "stays");
  // Reading still uses the protection the file has until the save is committed.
  EXPECT_TRUE(handler->IsEncrypted());
  handler->CommitSettings();
  EXPECT_FALSE(handler->IsEncrypted());
  EXPECT_FALSE(handler->GetSettings().HasPasswords());
}

// Saving a file opened with only the user password must not need the owner password, and must not
// give the user more rights. The handler manages this by carrying the file key and the original
// entries instead of deriving them again.
TEST(CryptSystemSettings, UserPasswordAloneKeepsTheProtectionAsItWas) {
  for (const int kind : {0, 1, 2, 3}) {
    SCOPED_TRACE(kind);
    CryptSettings protection = Protection(kind, L"user", L"owner");
    protection.SetPermissions(-3904 | 4);  // printing only
    const auto original = Protect(protection);
    CryptSystem handler(original.get(), IdArray().get());
    ASSERT_TRUE(handler.AuthenticateUser(L"user"));
    // The settings dialog hands back what it was given: no password, the carried key.
    const CryptSettings settings = handler.GetSettings();
    EXPECT_EQ(settings.GetUserPassword(), L"");
    // The password reads as empty and yet the settings count as protected. Code that tests the
    // password strings instead of HasPasswords would drop the protection.
    EXPECT_TRUE(settings.HasPasswords());
    handler.SetSettings(settings);
    const auto rewritten = handler.MakeEncryptDictionary();
    ASSERT_TRUE(rewritten);
    // The entries must match byte for byte. Deriving them again would need the owner password, and
    // for AES-256 it would also draw new random salts. UE, OE and Perms are skipped for the kinds
    // that do not have them.
    for (const char* key : {"O", "U", "UE", "OE", "Perms"}) {
      if (!original->Get(key)) continue;
      EXPECT_EQ(StringBytes(Entry(*rewritten, key)), StringBytes(Entry(*original, key))) << key;
    }
    EXPECT_EQ(IntOf(*rewritten, "P"), IntOf(*original, "P"));

    // Saved data opens with the old passwords, and the user password gives no owner rights.
    PDFObjectLiteral text("kept");
    handler.Encrypt(text, 7, 0);
    CryptSystem reader(rewritten.get(), IdArray().get());
    // This is asked before the reader has been opened, so the answer depends on the password
    // alone.
    EXPECT_FALSE(reader.AuthenticateOwner(L"user"));
    EXPECT_TRUE(reader.AuthenticateOwner(L"owner"));
    ASSERT_TRUE(reader.AuthenticateUser(L"user"));
    reader.Decrypt(text, 7, 0);
    EXPECT_EQ(text.GetBytes(), "kept");

    // What the kept key cannot do needs the passwords.
    CryptSettings widened = settings;
    // Permissions are hashed into the key of revisions 2 to 4, and widening them is an owner's
    // right, so a carried key alone is not enough for this change in any kind.
    widened.SetPermissions(-4);
    EXPECT_THROW(handler.SetSettings(widened), std::logic_error);
    CryptSettings otherKind = settings;
    // Kind 3 switches to 2 and the others switch to 3, so the new kind differs from the current
    // one in each round.
    otherKind.SetRevisionForKind(kind == 3 ? 2 : 3);
    EXPECT_THROW(handler.SetSettings(otherKind), std::logic_error);
  }
}

// The two halves show opposite outcomes: new protection that still has its passwords can follow a
// new identifier, while a key recovered from an opened file cannot in revisions 2 to 4.
TEST(CryptSystemSettings, NewIdentifierOnSave) {
  // A new protection rebuilt for a new identifier (the writer's step for a file without an ID)
  // derives its keys again from the carried passwords.
  for (const int kind : {0, 1, 2, 3}) {
    // Without an identifier the keys are first derived for an empty one.
    CryptSystem handler(nullptr, nullptr);
    handler.SetSettings(Protection(kind, L"user", L"owner"));
    const CryptSettings kept = handler.GetSettings();
    // The getters hide the passwords, yet the settings still carry them. Otherwise the rebuilt
    // handler could not derive keys that both passwords open.
    EXPECT_EQ(kept.GetUserPassword(), L"");
    EXPECT_EQ(kept.GetOwnerPassword(), L"");
    CryptSystem rebuilt(nullptr, IdArray().get());
    rebuilt.SetSettings(kept);
    PDFObjectLiteral text("new id");
    rebuilt.Encrypt(text, 2, 0);
    const auto dictionary = rebuilt.MakeEncryptDictionary();
    ASSERT_TRUE(dictionary);
    CryptSystem reader(dictionary.get(), IdArray().get());
    ASSERT_TRUE(reader.AuthenticateUser(L"user")) << kind;
    EXPECT_TRUE(reader.AuthenticateOwner(L"owner")) << kind;
    reader.Decrypt(text, 2, 0);
    EXPECT_EQ(text.GetBytes(), "new id");
  }
  // An opened file's key hashes its identifier (revisions 2 to 4): it cannot move to another.
  const auto dictionary = Protect(Protection(CryptSettings::kAes128, L"user", L"owner"));
  CryptSystem opened(dictionary.get(), IdArray().get());
  ASSERT_TRUE(opened.AuthenticateUser(L"user"));
  // This handler reads the same dictionary under another identifier and is not opened itself. The
  // carried key was made with the first identifier, and a file written with it could not be opened
  // by its password.
  CryptSystem moved(dictionary.get(), IdArray("another identifier").get());
  EXPECT_THROW(moved.SetSettings(opened.GetSettings()), std::logic_error);
}

TEST(CryptSystemSettings, WriterSeamNewIdentifierAndSourceEncryption) {
  // A new protection follows the identifier the save gives the file.
  CryptSystem fresh(nullptr, nullptr);
  // Unencrypted as read and as written: stored data is copied as it stands.
  EXPECT_TRUE(fresh.KeepsSourceEncryption());
  // The settings come before the identifier, so SetDocumentIdentifier has to derive the keys
  // again. Nothing may be encrypted before that call, or it would be under a key the file no
  // longer has.
  fresh.SetSettings(Protection(CryptSettings::kRC4Bits128, L"user", L"owner"));
  fresh.SetDocumentIdentifier(kIdentifier);
  PDFObjectLiteral text("under the new identifier");
  fresh.Encrypt(text, 3, 0);
  const auto dictionary = fresh.MakeEncryptDictionary();
  CryptSystem reader(dictionary.get(), IdArray().get());
  ASSERT_TRUE(reader.AuthenticateUser(L"user"));
  reader.Decrypt(text, 3, 0);
  EXPECT_EQ(text.GetBytes(), "under the new identifier");

  // An opened file keeps its source encryption until its settings change.
  EXPECT_TRUE(reader.KeepsSourceEncryption());
  // Handing back the same settings counts as a change too, although the key stays the same. Until
  // the commit, stored data may therefore not be copied as it stands.
  reader.SetSettings(reader.GetSettings());
  EXPECT_FALSE(reader.KeepsSourceEncryption());
  // The commit makes the pending protection the source protection, so from here on both sides
  // agree again.
  reader.CommitSettings();
  EXPECT_TRUE(reader.KeepsSourceEncryption());
  // Its key hashes the identifier: another one needs the passwords.
  EXPECT_THROW(reader.SetDocumentIdentifier("another"), std::logic_error);

  // AES-256 keys do not depend on the identifier.
  const auto aes = Protect(Protection(CryptSettings::kAes256, L"user", L"owner"));
  // A revision 5 file opens without any identifier.
  CryptSystem aesReader(aes.get(), nullptr);
  EXPECT_THROW(aesReader.SetDocumentIdentifier(kIdentifier), std::logic_error);  // not opened yet
  ASSERT_TRUE(aesReader.AuthenticateUser(L"user"));
  // The same call failed before the document was opened, because there was no file key to carry
  // over yet.
  aesReader.SetDocumentIdentifier(kIdentifier);
  EXPECT_EQ(aesReader.GetDocumentIdentifier(), kIdentifier);
  const auto moved = aesReader.MakeEncryptDictionary();
  // An unchanged UE shows that the file key and the user password that unwraps it are still the
  // same after the move.
  EXPECT_EQ(StringBytes(Entry(*moved, "UE")), StringBytes(Entry(*aes, "UE")));
}

TEST(CryptSystemSettings, CommittedProtectionIsTheCurrentOne) {
  auto handler = Opened(Protection(CryptSettings::kRC4Bits128, L"user", L"owner"));
  // Opening as a user and then setting new passwords of another kind needs nothing from the old
  // key, unlike the changes refused for carried settings.
  handler->SetSettings(Protection(CryptSettings::kAes256, L"new user", L"new owner"));
  // Until the commit, reading keeps the old protection.
  EXPECT_EQ(handler->GetSettings().GetRevision(), 5);
  handler->CommitSettings();
  EXPECT_TRUE(handler->IsEncrypted());
  EXPECT_TRUE(handler->AuthenticateOwner(L""));  // the user just set the owner password
  PDFObjectLiteral text("after commit");
  handler->Encrypt(text, 3, 0);
  // The next save keeps the committed protection without the passwords.
  handler->SetSettings(handler->GetSettings());
  // The text was encrypted before the settings were handed back, and this dictionary is made after
  // that. It decrypts below only if the round trip kept the file key.
  const auto dictionary = handler->MakeEncryptDictionary();
  CryptSystem reader(dictionary.get(), IdArray().get());
  ASSERT_TRUE(reader.AuthenticateUser(L"new user"));
  reader.Decrypt(text, 3, 0);
  EXPECT_EQ(text.GetBytes(), "after commit");
}

// Several threads may decrypt through one opened handler, for example while pages load side by
// side. What they share is the reader; each thread decrypts strings of its own.
TEST(CryptSystemSettings, ConcurrentDecryption) {
  CryptSystem writer(nullptr, IdArray().get());
  writer.SetSettings(Protection(CryptSettings::kAes128, L"user", L""));
  std::vector<std::string> encrypted;
  for (int i = 0; i < 8; ++i) {
    PDFObjectLiteral text("text " + std::to_string(i));
    // Each string gets its own object number, from 1 to 8, and so its own AES-128 key. If threads
    // mixed up keys in shared state, the texts would come out wrong.
    writer.Encrypt(text, i + 1, 0);
    encrypted.push_back(text.GetBytes());
  }
  const auto dictionary = writer.MakeEncryptDictionary();
  CryptSystem reader(dictionary.get(), IdArray().get());
  // Opening sets the key the threads read, so it has to be finished before the first thread
  // starts.
  ASSERT_TRUE(reader.AuthenticateUser(L"user"));
  std::vector<std::thread> threads;
  // The threads only count mismatches, and one check after the joins reports them. That covers 4
  // times 200 times 8, or 6400 decryptions.
  std::atomic<int> wrong = 0;
  for (int t = 0; t < 4; ++t) {
    // The lambda captures everything by reference, so the threads must be joined before these
    // locals go out of scope.
    threads.emplace_back([&] {
      for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 8; ++i) {
          PDFObjectHexString text(encrypted[static_cast<std::size_t>(i)]);
          reader.Decrypt(text, i + 1, 0);
          if (text.GetBytes() != "text " + std::to_string(i)) ++wrong;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

// --- Files we protect, as qpdf reads them ---

struct WrittenFile {
  std::string path;
  std::string signatureBytes;
};

// A one-page document with an annotation, document information, a metadata stream and a
// signature dictionary, written with the handler's protection.
void WriteProtectedFile(CryptSystem& handler, const std::string& path, const std::string& signatureBytes) {
  // The index is the object number. Slot 0 stays empty, since number 0 belongs to the head of the
  // free list in the cross-reference table.
  std::vector<std::unique_ptr<PDFObject>> objects(10);
  // The elements of an initializer list are const, so unique_ptr could not be moved out of it.
  // Entries come in as raw pointers instead, and the dictionary takes ownership of them.
  auto dictionary = [](std::initializer_list<std::pair<const char*, PDFObject*>> entries) {
    auto d = std::make_unique<PDFObjectDictionary>();
    for (const auto& [key, value] : entries) d->Set(key, std::unique_ptr<PDFObject>(value));
    return d;
  };
  // The array is released as a raw pointer so that it can stand inside an entry list. Whoever
  // receives it must take ownership.
  auto array = [](std::initializer_list<PDFObject*> items) {
    auto a = std::make_unique<PDFObjectArray>();
    for (PDFObject* item : items) a->Add(std::unique_ptr<PDFObject>(item));
    return a.release();
  };
  auto ref = [](int n) { return new PDFObjectReference(n, 0); };
  auto name = [](const char* n) { return new PDFObjectName(n); };
  objects[1] = dictionary({{"Type", name("Catalog")}, {"Pages", ref(2)}, {"Metadata", ref(7)}});
  objects[2] = dictionary({{"Type", name("Pages")}, {"Kids", array({ref(3)})}, {"Count", new PDFObjectInt(1)}});
  objects[3] = dictionary(
      {{"Type", name("Page")},
       {"Parent", ref(2)},
       {"MediaBox", array({new PDFObjectInt(0), new PDFObjectInt(0), new PDFObjectInt(200), new PDFObjectInt(200)})},
       {"Contents", ref(4)},
       {"Annots", array({ref(5)})}});
  // The number given to the stream must match its slot, because that number goes into the key and
  // a reader takes it from the object header.
  objects[4] = StreamOf("0 0 m 150 150 l S", 4);
  objects[5] = dictionary(
      {{"Type", name("Annot")},
       {"Subtype", name("Text")},
       {"Rect", array({new PDFObjectInt(10), new PDFObjectInt(10), new PDFObjectInt(30), new PDFObjectInt(30)})},
       {"Contents", new PDFObjectHexString("A note")},
       {"T", new PDFObjectLiteral("Author")}});
  objects[6] =
      dictionary({{"Title", new PDFObjectLiteral("Protected title")}, {"Producer", new PDFObjectLiteral("Kelo")}});
  objects[7] = StreamOf("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>", 7, "Metadata");
  auto signatureRange = std::make_unique<PDFObjectArraySignature>();
  for (int value : {0, 10, 20, 30}) signatureRange->Add(std::make_unique<PDFObjectInt>(value));
  objects[8] = dictionary({{"Type", name("Sig")},
                           {"Filter", name("Adobe.PPKLite")},
                           {"ByteRange", signatureRange.release()},
                           {"Contents", new PDFObjectHexSignature(signatureBytes)}});
  // The loop ends at 8. Object 9 is the Encrypt dictionary, which must stay in the clear, as a
  // reader needs its O and U before it has a key.
  for (int number = 1; number <= 8; ++number) {
    PDFObject& object = *objects[static_cast<std::size_t>(number)];
    if (object.GetType() == EPOT_Stream) {
      handler.Encrypt(object, 0, 0);
    } else {
      // Strings inside nested arrays and dictionaries use the number of the enclosing indirect
      // object. The walk also meets the signature's contents, which Encrypt leaves as they are.
      KeloTest::ForEachString(object, [&](PDFObjectString& string, const std::string&, PDFObjectDictionary*) {
        handler.Encrypt(string, number, 0);
      });
    }
  }
  objects[9] = handler.MakeEncryptDictionary();

  CMemory_Output_Buffer out;
  out.WriteString("%PDF-1.7\r\n");
  std::vector<std::uint64_t> offsets(10, 0);
  for (int number = 1; number <= 9; ++number) {
    // The position is taken before the object is saved, since the cross-reference entry must point
    // at the start of its header.
    offsets[static_cast<std::size_t>(number)] = out.GetPosition();
    PDFObjectIndirect(number, 0, std::shared_ptr<PDFObject>(std::move(objects[static_cast<std::size_t>(number)])))
        .Save(out);
  }
  const std::uint64_t xref = out.GetPosition();
  // The table covers numbers 0 to 9, and its first line is the free entry for number 0. An entry
  // must be exactly 20 bytes long, line end included.
  out.WriteString("xref\r\n0 10\r\n0000000000 65535 f\r\n");
  for (int number = 1; number <= 9; ++number) {
    char line[32];
    // Ten digits, a space, five digits, a space, the letter n and a two-byte line end make 20
    // bytes, which fits the buffer with its closing zero.
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n",
                  static_cast<unsigned long long>(offsets[static_cast<std::size_t>(number)]));
    out.WriteString(line);
  }
  // Size is the highest object number plus one. The ID is kIdentifier in hex, so the handler
  // passed in must have been built with that identifier.
  out.WriteString(
      "trailer\r\n<</Size 10/Root 1 0 R/Info 6 0 R/Encrypt 9 0 R/ID[<0123456789abcdeffedcba9876543210>"
      "<0123456789abcdeffedcba9876543210>]>>\r\nstartxref\r\n");
  out.WriteUnsigned(xref);
  out.WriteString("\r\n%%EOF\r\n");
  KeloTest::WriteFile(path, out.GetData());
}

// What qpdf shows of the file with the arguments.
std::string Shown(std::vector<std::string> arguments, const std::string& path) {
  arguments.push_back(path);
  const auto shown = KeloTest::RunTool("qpdf", arguments);
  // The marker contains none of the fragments the test searches for and equals none of the
  // expected stream data, so a failed run cannot pass for a match.
  return shown.Succeeded() ? shown.output : "(qpdf failed)";
}

TEST(CryptSystemFilesOracleTest, QpdfReadsWhatWeProtect) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  // The length is given because the bytes include a zero, which would otherwise end the string
  // after three bytes. Four bytes and the nine letters make 13.
  const std::string signatureBytes("\x30\x82\x01\x00signature", 13);
  for (const int kind : {0, 1, 2, 3}) {
    for (const bool encryptMetadata : {true, false}) {
      // The flag has an effect from revision 4 on, so the two RC4 kinds run only once.
      if (!encryptMetadata && kind < CryptSettings::kAes128) continue;
      SCOPED_TRACE(std::to_string(kind) + (encryptMetadata ? "" : ", metadata in the clear"));
      CryptSettings settings = Protection(kind, L"user", L"owner");
      settings.SetEncryptMetadata(encryptMetadata);
      settings.SetPermissions(-3904 | 4);
      CryptSystem handler(nullptr, IdArray().get());
      handler.SetSettings(settings);
      // Each round writes over the same path, so everything that needs the file has to happen
      // before the next round.
      const std::string path = (folder / "protected.pdf").string();
      WriteProtectedFile(handler, path, signatureBytes);

      EXPECT_TRUE(KeloTest::QpdfCheck(path, {"--password=user"}));
      EXPECT_NE(Shown({"--show-encryption", "--password=owner"}, path).find("Supplied password is owner password"),
                std::string::npos);
      EXPECT_NE(Shown({"--show-encryption", "--password=user"}, path).find("Supplied password is user password"),
                std::string::npos);
      EXPECT_NE(Shown({"--show-encryption", "--password=wrong"}, path).find("Incorrect password supplied"),
                std::string::npos);
      EXPECT_NE(Shown({"--show-encryption", "--password=user"}, path).find("modify anything: not allowed"),
                std::string::npos);
      EXPECT_NE(Shown({"--show-object=6", "--password=user"}, path).find("(Protected title)"), std::string::npos);
      EXPECT_NE(Shown({"--show-object=5", "--password=owner"}, path).find("/Contents (A note)"), std::string::npos);
      // The comparison is exact, so padding or an initialization vector left in the decrypted
      // content would show up here.
      EXPECT_EQ(Shown({"--show-object=4", "--filtered-stream-data", "--password=user"}, path), "0 0 m 150 150 l S");
      EXPECT_EQ(Shown({"--show-object=7", "--filtered-stream-data", "--password=user"}, path),
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
      // The signature's contents are written as they are.
      EXPECT_NE(Shown({"--show-object=8", "--password=user"}, path)
                    .find("/Contents <" + KeloTest::ToHex(signatureBytes) + ">"),
                std::string::npos);
      // The raw file is searched without decrypting, which tells clear metadata from encrypted
      // metadata. The checks through qpdf cannot do this, as they show the same text in both
      // cases.
      const std::string stored = KeloTest::ReadFile(path);
      EXPECT_EQ(stored.find("xmlns:x") != std::string::npos, !encryptMetadata);
      EXPECT_EQ(stored.find("Protected title"), std::string::npos);

      // Read back through the parser: the annotation's contents decrypted, the signature's as stored.
      const auto entries = KeloTest::ReadEncryption(path, "user");
      ASSERT_TRUE(entries && entries->encrypt);
      // This handler is built from the dictionary and identifier parsed out of the file, so it
      // shares no keys with the one that wrote it.
      CryptSystem reader(entries->encrypt.get(), entries->id.get());
      ASSERT_TRUE(reader.AuthenticateUser(L"owner"));
      const auto objects = KeloTest::ReadStoredObjects(path, &reader);
      // The eight content objects and the Encrypt dictionary make nine.
      ASSERT_EQ(objects.size(), 9u);
      EXPECT_EQ(StringBytes(Entry(static_cast<const PDFObjectDictionary&>(*objects.at(5).object), "Contents")),
                "A note");
      const PDFObject& signature = Entry(static_cast<const PDFObjectDictionary&>(*objects.at(8).object), "Contents");
      EXPECT_EQ(StringBytes(signature), signatureBytes);
      // The type must survive the parse as well as the bytes. On the next save it is what makes
      // Encrypt leave the contents alone, where an ordinary hex string would be encrypted.
      EXPECT_TRUE(dynamic_cast<const PDFObjectHexSignature*>(&signature));
    }
  }
}

}  // namespace
}  // namespace crypt_system_test
