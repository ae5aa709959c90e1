// The algorithm kinds: keys and password checks against qpdf's encrypted samples, and the
// cases the algorithms must get right on their own.
#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/md5.h"
#include "core/objects/crypt/crypt_algorithm_aes128.h"
#include "core/objects/crypt/crypt_algorithm_aes256.h"
#include "core/objects/crypt/crypt_algorithm_rc4_128.h"
#include "core/objects/crypt/crypt_algorithm_rc4_40.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/crypt/rc4.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace crypt_algorithm_test {
namespace {

using namespace Core;
using Bytes = std::vector<std::uint8_t>;
using KeloTest::FromHex;
using KeloTest::ToHex;

// One encrypted sample: the algorithm kind its Encrypt dictionary must be read as, and the length
// of its file key in bytes. Two samples share a 16-byte key, so the length alone does not tell the
// kinds apart.
struct Sample {
  const char* file;
  int kind;
  std::size_t keyBytes;
};

constexpr Sample kSamples[] = {
    {"enc-rc4-40.pdf", CryptSettings::kRC4Bits40, 5},
    {"enc-rc4-128.pdf", CryptSettings::kRC4Bits128, 16},
    {"enc-aes-128.pdf", CryptSettings::kAes128, 16},
    {"enc-aes-256-r5.pdf", CryptSettings::kAes256, 32},
};

// The settings and identifier the handler reads from a sample's Encrypt dictionary.
struct SampleSettings {
  CryptSettings settings;
  // Kept beside the settings because the keys of revisions 2 to 4 are derived from it.
  std::string identifier;
};

// Lets a CryptSystem parse the entries and returns copies of what it found, so the result outlives
// both. Gives nothing when the entries cannot be read or the file has no Encrypt dictionary.
std::optional<SampleSettings> ReadSample(const std::string& path) {
  auto entries = KeloTest::ReadEncryption(path, "user");
  if (!entries || !entries->encrypt) return std::nullopt;
  CryptSystem crypt(entries->encrypt.get(), entries->id.get());
  return SampleSettings{crypt.GetSettings(), crypt.GetDocumentIdentifier()};
}

// Converts the whole text, whatever its length: "a string to protect" gives 19 bytes.
Bytes Bytes16(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(CryptAlgorithmSamplesOracleTest, PasswordsGiveQpdfsFileKey) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const Sample& sample : kSamples) {
    const std::string path = KeloTest::SamplePath(sample.file);
    KELO_REQUIRE_FILE(path);
    SCOPED_TRACE(sample.file);
    const auto read = ReadSample(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->settings.GetAlgorithmKind(), sample.kind);
    const std::string qpdfKey = KeloTest::QpdfFileKey(path, "user");
    // The key is compared as hexadecimal text with two digits per byte, so a 5-byte key is 10
    // characters long.
    ASSERT_EQ(qpdfKey.size(), 2 * sample.keyBytes);

    // A wrong password changes nothing.
    auto algorithm = CreateCryptAlgorithm(read->settings, read->identifier);
    EXPECT_FALSE(algorithm->AuthenticateUser(L"nobody"));
    EXPECT_FALSE(algorithm->HasFileKey());
    EXPECT_FALSE(algorithm->AuthenticateUser(L""));
    EXPECT_TRUE(algorithm->AuthenticateUser(L"user"));
    EXPECT_EQ(ToHex(algorithm->GetFileKey()), qpdfKey);
    EXPECT_TRUE(algorithm->IsUserAuthenticated());
    EXPECT_FALSE(algorithm->IsOwnerAuthenticated());
    // Nothing of the password stays in the settings.
    EXPECT_TRUE(algorithm->GetSettings().GetUserPassword().empty());
    // -4 sets every permission bit but the lowest two. For the AES-256 sample this also shows that
    // Perms confirmed P, since otherwise the value would have been replaced.
    EXPECT_EQ(algorithm->GetSettings().GetPermissions(), -4);

    // The owner check neither takes the user password nor sets a key.
    auto owner = CreateCryptAlgorithm(read->settings, read->identifier);
    // Each check gets a new algorithm, because one that has accepted a password remembers it and
    // would blur the next result.
    EXPECT_FALSE(owner->AuthenticateOwner(L"user"));
    EXPECT_TRUE(owner->AuthenticateOwner(L"owner"));
    EXPECT_FALSE(owner->HasFileKey());
    EXPECT_TRUE(owner->GetSettings().GetOwnerPassword().empty());

    // The owner password opens the document too, with the same key.
    auto opener = CreateCryptAlgorithm(read->settings, read->identifier);
    EXPECT_TRUE(opener->AuthenticateUser(L"owner"));
    EXPECT_EQ(ToHex(opener->GetFileKey()), qpdfKey);
    // Opening with the owner password counts as owner authentication at once, whereas the user
    // password above left that state false.
    EXPECT_TRUE(opener->IsOwnerAuthenticated());
  }
}

// The key hashes the whole first string of ID, not its first 16 bytes, at every revision.
TEST(CryptAlgorithmSamplesOracleTest, AnIdentifierLongerThan16BytesGivesQpdfsFileKey) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const std::string id = "<00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff01020304>";
  KeloTest::WriteFile(scratch / "plain.pdf",
                      KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"},
                                         "/ID [" + id + " " + id + "]"));
  // The third option is the key length in bits. It also names the output file and the trace, so it
  // must differ between variants.
  const std::vector<std::vector<std::string>> variants = {{"", "owner", "40"}, {"", "owner", "128", "--use-aes=n"}};
  for (const std::vector<std::string>& options : variants) {
    SCOPED_TRACE(options[2]);
    const auto path = scratch / (options[2] + ".pdf");
    ASSERT_TRUE(KeloTest::QpdfEncrypt(scratch / "plain.pdf", options, path));
    const auto entries = KeloTest::ReadEncryption(path, "");
    ASSERT_TRUE(entries && entries->encrypt);
    CryptSystem crypt(entries->encrypt.get(), entries->id.get());
    // The 72 hexadecimal digits make 36 bytes. Checking this first shows that the identifier was
    // not cut before it reached the algorithm, so a wrong key below would come from the
    // derivation.
    ASSERT_EQ(crypt.GetDocumentIdentifier().size(), 36u);
    auto algorithm = CreateCryptAlgorithm(crypt.GetSettings(), crypt.GetDocumentIdentifier());
    EXPECT_TRUE(algorithm->AuthenticateUser(L""));
    EXPECT_EQ(ToHex(algorithm->GetFileKey()), KeloTest::QpdfFileKey(path, ""));
  }
}

TEST(CryptAlgorithmSamplesOracleTest, Revision3ChecksOnlyTheFirst16BytesOfU) {
  const std::string path = KeloTest::SamplePath("enc-rc4-128.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("qpdf");
  auto read = ReadSample(path);
  ASSERT_TRUE(read);
  std::string u = read->settings.GetU();
  // Replaces the second half of U, bytes 16 to 31, with their own index. The password must still
  // be accepted, as only the first half is compared.
  for (std::size_t i = 16; i < 32; ++i) u[i] = static_cast<char>(i);
  read->settings.SetU(u);
  CryptAlgorithmRC4BitCountFrom40To128 algorithm(read->settings, read->identifier);
  EXPECT_TRUE(algorithm.AuthenticateUser(L"user"));
  // Flipping a single bit inside the compared half is enough to refuse the right password.
  u[3] = static_cast<char>(u[3] ^ 1);
  read->settings.SetU(u);
  CryptAlgorithmRC4BitCountFrom40To128 broken(read->settings, read->identifier);
  EXPECT_FALSE(broken.AuthenticateUser(L"user"));
}

TEST(CryptAlgorithmSamplesOracleTest, PermsThatDoNotConfirmPGiveTheMostRestrictivePermissions) {
  const std::string path = KeloTest::SamplePath("enc-aes-256-r5.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("qpdf");
  const auto read = ReadSample(path);
  ASSERT_TRUE(read);
  // The first case is the control: it goes through the same setters with unchanged values. Each of
  // the others changes exactly one of P, the metadata flag and Perms, so a fallback can be put
  // down to that value.
  const struct {
    const char* name;
    std::int32_t permissions;
    bool encryptMetadata;
    std::string perms;
    std::int32_t expected;
  } cases[] = {
      {"as written", -4, true, read->settings.GetPerms(), -4},
      {"P widened", -1, true, read->settings.GetPerms(), CryptAlgorithmAesBitCount256::kMostRestrictivePermissions},
      {"metadata flag flipped", -4, false, read->settings.GetPerms(),
       CryptAlgorithmAesBitCount256::kMostRestrictivePermissions},
      {"Perms damaged", -4, true, std::string(16, 'x'), CryptAlgorithmAesBitCount256::kMostRestrictivePermissions},
  };
  for (const auto& c : cases) {
    CryptSettings settings = read->settings;
    settings.SetPermissions(c.permissions);
    settings.SetEncryptMetadata(c.encryptMetadata);
    settings.SetPerms(c.perms);
    CryptAlgorithmAesBitCount256 algorithm(settings);
    // A mismatch does not refuse the password; the document opens, but with reduced permissions.
    ASSERT_TRUE(algorithm.AuthenticateUser(L"user")) << c.name;
    EXPECT_EQ(algorithm.GetSettings().GetPermissions(), c.expected) << c.name;
  }
}

// A record as the handler reads it from the written entries: no password, nothing carried.
void AsRead(CryptSettings& settings) {
  // With the passwords cleared, whatever a reader accepts must follow from the written entries and
  // not from a password left in the record.
  settings.SetUserPassword(L"");
  settings.SetOwnerPassword(L"");
}

// Settings of a new protection.
CryptSettings Protection(int kind, std::wstring_view user, std::wstring_view owner) {
  // Permissions, key length and the metadata flag stay as the default record and
  // SetRevisionForKind leave them; a test that needs other values sets them afterwards.
  CryptSettings settings;
  settings.SetRevisionForKind(kind);
  settings.SetUserPassword(user);
  settings.SetOwnerPassword(owner);
  return settings;
}

// The RC4 and AES-128 kinds mix the identifier into the file key, so the writer and the reader of
// one test must be given the same one.
const std::string kIdentifier("\x85\x36\x5e\x39\x0b\x3e\x87\x41\x6a\xe2\x11\x68\x96\x2e\x22\x3c", 16);

TEST(CryptAlgorithmRC4, FortyBitKeysAndTenByteObjectKeys) {
  CryptAlgorithmRC4BitCount40 algorithm(Protection(CryptSettings::kRC4Bits40, L"user", L"owner"), kIdentifier);
  // The file key exists only after this call, so it has to come before GetFileKey and Encrypt.
  algorithm.PrepareForSave();
  ASSERT_EQ(algorithm.GetFileKey().size(), 5u);
  Bytes input(algorithm.GetFileKey().begin(), algorithm.GetFileKey().end());
  // The object key hashes the file key, then the low three bytes of the object number and two of
  // the generation, lowest byte first: 12345 is 0x3039 and gives 39 30 00, generation 7 gives 07
  // 00.
  for (const std::uint8_t byte : {0x39, 0x30, 0x00, 0x07, 0x00}) input.push_back(byte);  // object 12345, gen 7
  std::uint8_t digest[16];
  Common::ComputeMd5(input.data(), input.size(), digest);
  const Bytes data = Bytes16("a string to protect");
  // Only the first 10 digest bytes form the object key: the 5 bytes of the file key plus 5.
  EXPECT_EQ(algorithm.Encrypt(data, 12345, 7), Core::Rc4Transform(std::span(digest, 10), data));
  EXPECT_EQ(algorithm.Decrypt(algorithm.Encrypt(data, 12345, 7), 12345, 7), data);
  EXPECT_TRUE(algorithm.Encrypt({}, 1, 0).empty());
}

TEST(CryptAlgorithmRC4, EmptyOwnerPasswordMakesTheUserPasswordTheOwners) {
  // AES-256 is left out because it draws new random values for O at each preparation, so two O
  // entries made from equal passwords would differ.
  for (const int kind : {CryptSettings::kRC4Bits40, CryptSettings::kRC4Bits128, CryptSettings::kAes128}) {
    auto made = CreateCryptAlgorithm(Protection(kind, L"secret", L""), kIdentifier);
    made->PrepareForSave();
    // O is then the one made with the user password as the owner password.
    auto same = CreateCryptAlgorithm(Protection(kind, L"secret", L"secret"), kIdentifier);
    same->PrepareForSave();
    EXPECT_EQ(made->GetSettings().GetO(), same->GetSettings().GetO()) << kind;

    CryptSettings written = made->GetSettings();
    AsRead(written);
    auto reader = CreateCryptAlgorithm(written, kIdentifier);
    EXPECT_TRUE(reader->AuthenticateOwner(L"secret")) << kind;
    // The user password took the owner's place when the entries were made, so the empty password
    // must not pass as the owner's.
    EXPECT_FALSE(reader->AuthenticateOwner(L"")) << kind;
  }
}

TEST(CryptAlgorithmRC4, EncryptMetadataFalseChangesTheRevision4Key) {
  CryptSettings settings = Protection(CryptSettings::kAes128, L"user", L"owner");
  CryptAlgorithmAesBitCount128 withMetadata(settings, kIdentifier);
  withMetadata.PrepareForSave();
  settings.SetEncryptMetadata(false);
  CryptAlgorithmAesBitCount128 withoutMetadata(settings, kIdentifier);
  withoutMetadata.PrepareForSave();
  // The same passwords and identifier give the same key each time in these kinds, so the
  // difference can only come from the flag. A reader that ignored the flag would derive the wrong
  // key.
  EXPECT_NE(ToHex(withMetadata.GetFileKey()), ToHex(withoutMetadata.GetFileKey()));
  // Revision 3 has no such flag.
  settings = Protection(CryptSettings::kRC4Bits128, L"user", L"owner");
  CryptAlgorithmRC4BitCountFrom40To128 r3(settings, kIdentifier);
  r3.PrepareForSave();
  settings.SetEncryptMetadata(false);
  CryptAlgorithmRC4BitCountFrom40To128 r3WithoutMetadata(settings, kIdentifier);
  r3WithoutMetadata.PrepareForSave();
  EXPECT_EQ(ToHex(r3.GetFileKey()), ToHex(r3WithoutMetadata.GetFileKey()));
}

TEST(CryptAlgorithmRC4, KeyLengthsBeyondOneDigestAreRefused) {
  CryptSettings settings = Protection(CryptSettings::kRC4Bits128, L"user", L"");
  // The length counts bytes. The key is cut from one 16-byte MD5 digest, so 17 is too long, and
  // the constructor already refuses it.
  settings.SetKeyLength(17);
  EXPECT_THROW(CryptAlgorithmRC4BitCountFrom40To128(settings, kIdentifier), std::logic_error);
  // 7 bytes, or 56 bits, lies between the two usual lengths and shows that the set length is used
  // without rounding.
  settings.SetKeyLength(7);
  CryptAlgorithmRC4BitCountFrom40To128 algorithm(settings, kIdentifier);
  algorithm.PrepareForSave();
  EXPECT_EQ(algorithm.GetFileKey().size(), 7u);
}

TEST(CryptAlgorithmAes, Aes128FramesDataWithAnIvAndPadding) {
  CryptAlgorithmAesBitCount128 algorithm(Protection(CryptSettings::kAes128, L"user", L"owner"), kIdentifier);
  algorithm.PrepareForSave();
  const Bytes sixteen = Bytes16("0123456789abcdef");
  const Bytes encrypted = algorithm.Encrypt(sixteen, 4, 0);
  // 16 bytes of IV, 16 of data and 16 of padding: data that ends on a block boundary still gets a
  // whole padding block.
  ASSERT_EQ(encrypted.size(), 48u);
  // Any reader taking the first block as IV gets the data and a full block of padding back.
  Bytes input(algorithm.GetFileKey().begin(), algorithm.GetFileKey().end());
  // Object 4, generation 0, in the same five-byte form as for RC4.
  for (const std::uint8_t byte : {4, 0, 0, 0, 0}) input.push_back(byte);
  // AES object keys add these four bytes to the hash input, so the same object gets a different
  // key than under RC4. Here 16 + 5 + 4 = 25 bytes are hashed, and the whole digest is the key.
  for (const char c : std::string("sAlT")) input.push_back(static_cast<std::uint8_t>(c));
  std::uint8_t key[16];
  Common::ComputeMd5(input.data(), input.size(), key);
  Bytes plain(32);
  CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption oracle(key, 16, encrypted.data());
  oracle.ProcessData(plain.data(), encrypted.data() + 16, 32);
  EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 16), sixteen);
  // Each padding byte holds the number of padding bytes, here 16, which is how a reader knows how
  // much to remove.
  EXPECT_EQ(Bytes(plain.begin() + 16, plain.end()), Bytes(16, 0x10));
  EXPECT_EQ(algorithm.Decrypt(encrypted, 4, 0), sixteen);
  // A fresh IV each time.
  EXPECT_NE(algorithm.Encrypt(sixteen, 4, 0), encrypted);

  // An IV with no data behind it decrypts to nothing and is not an error.
  EXPECT_TRUE(algorithm.Decrypt(Bytes(encrypted.begin(), encrypted.begin() + 16), 4, 0).empty());
  EXPECT_TRUE(algorithm.Decrypt({}, 4, 0).empty());
  try {
    // 20 bytes leave a remainder of 4. The error is caught by hand because its text is checked
    // too, and the line after the call fails the test if nothing was raised.
    algorithm.Decrypt(Bytes(20), 4, 0);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CryptAlgorithmAesBitCount128::Decrypt inputDataSize % 16 != 0");
  }
  for (std::size_t size : {1u, 15u, 17u, 1000u}) {
    const Bytes data(size, 0x5A);
    EXPECT_EQ(algorithm.Decrypt(algorithm.Encrypt(data, 9, 2), 9, 2), data) << size;
    // The two extra blocks are the IV and the padded last block: 15 bytes become 32, 17 become 48
    // and 1000 become 1024.
    EXPECT_EQ(algorithm.Encrypt(data, 9, 2).size(), (size / 16 + 2) * 16);
  }
}

TEST(CryptAlgorithmAes, Aes256PrepareDrawsNewKeysAndSealsThePermissions) {
  CryptSettings settings = Protection(CryptSettings::kAes256, L"user", L"owner");
  settings.SetPermissions(-1340);
  CryptAlgorithmAesBitCount256 first(settings);
  first.PrepareForSave();
  CryptAlgorithmAesBitCount256 second(settings);
  second.PrepareForSave();
  ASSERT_EQ(first.GetFileKey().size(), 32u);
  // Both algorithms start from equal settings, so every difference here and below comes from
  // values drawn anew in PrepareForSave.
  EXPECT_NE(ToHex(first.GetFileKey()), ToHex(second.GetFileKey()));
  const CryptSettings& a = first.GetSettings();
  const CryptSettings& b = second.GetSettings();
  EXPECT_EQ(a.GetU().size(), 48u);
  EXPECT_EQ(a.GetO().size(), 48u);
  // UE and OE each hold the 32-byte file key in encrypted form, without IV or padding, so their
  // size equals that of the key.
  EXPECT_EQ(a.GetUE().size(), 32u);
  EXPECT_EQ(a.GetOE().size(), 32u);
  EXPECT_EQ(a.GetPerms().size(), 16u);
  EXPECT_NE(a.GetU(), b.GetU());
  EXPECT_NE(a.GetO(), b.GetO());
  EXPECT_NE(a.GetUE(), b.GetUE());
  EXPECT_NE(a.GetOE(), b.GetOE());
  // The permissions are equal, but Perms is encrypted with the file key, which differs.
  EXPECT_NE(a.GetPerms(), b.GetPerms());

  Bytes block(16);
  CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption oracle(first.GetFileKey().data(), 32);
  oracle.ProcessData(block.data(), reinterpret_cast<const std::uint8_t*>(a.GetPerms().data()), 16);
  // -1340 is 0xFFFFFAC4, stored lowest byte first as c4 fa ff ff and followed by four ff bytes. T
  // records that metadata is encrypted, adb is the fixed mark, and the last four bytes are filler.
  EXPECT_EQ(ToHex(block), "c4faffffffffffff" + ToHex(std::string_view("Tadbxxxx")));

  // The written entries open with either password and give the same key.
  CryptSettings written = a;
  AsRead(written);
  // The user password recovers the key from UE and the owner password from OE, so the loop covers
  // both entries.
  for (const wchar_t* password : {L"user", L"owner"}) {
    CryptAlgorithmAesBitCount256 reader(written);
    EXPECT_TRUE(reader.AuthenticateUser(password));
    EXPECT_EQ(ToHex(reader.GetFileKey()), ToHex(first.GetFileKey()));
    EXPECT_EQ(reader.GetSettings().GetPermissions(), -1340);
  }
}

TEST(CryptAlgorithmAes, Aes256HashesTheFirst127PasswordBytes) {
  std::wstring password(200, L'p');
  CryptAlgorithmAesBitCount256 writer(Protection(CryptSettings::kAes256, password, L""));
  writer.PrepareForSave();
  CryptSettings written = writer.GetSettings();
  AsRead(written);
  std::wstring late = password;
  late[150] = L'q';
  std::wstring early = password;
  early[100] = L'q';
  // Each p is one byte in UTF-8. Index 150 lies behind the 127 bytes that are hashed, so the
  // change goes unnoticed; index 100 lies within them and makes the password wrong.
  EXPECT_TRUE(CryptAlgorithmAesBitCount256(written).AuthenticateUser(late));
  EXPECT_FALSE(CryptAlgorithmAesBitCount256(written).AuthenticateUser(early));
  // Non-ASCII passwords hash as UTF-8.
  CryptAlgorithmAesBitCount256 utf8(Protection(CryptSettings::kAes256, L"gr\u00fc\u00dfe", L""));
  // Five characters give seven bytes, as two of them take two bytes each. The expected text is
  // split because the letter e is a hexadecimal digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(KeloTest::StringOf(utf8.PasswordBytes(L"gr\u00fc\u00dfe")),
            "gr\xc3\xbc\xc3\x9f"
            "e");
}

TEST(CryptAlgorithmAes, Aes256DataErrorsAndEdges) {
  CryptAlgorithmAesBitCount256 algorithm(Protection(CryptSettings::kAes256, L"u", L"o"));
  algorithm.PrepareForSave();
  // Empty data stays empty: it gets neither IV nor padding, and decrypting it gives nothing back.
  EXPECT_TRUE(algorithm.Encrypt({}, 1, 0).empty());
  EXPECT_TRUE(algorithm.Decrypt({}, 1, 0).empty());
  try {
    // 33 bytes hold an IV and a full block, yet the one byte left over makes the whole input an
    // error; no partial result is returned.
    algorithm.Decrypt(Bytes(33), 1, 0);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CryptAlgorithmAesBitCount256::Decrypt inputDataSize % 16 != 0");
  }
  // One key for all objects.
  const Bytes data = Bytes16("same key everywhere");
  // Encrypted as object 1 and decrypted as object 99, generation 3: the numbers play no part in
  // the key, unlike in the RC4 and AES-128 kinds.
  EXPECT_EQ(algorithm.Decrypt(algorithm.Encrypt(data, 1, 0), 99, 3), data);
}

TEST(CryptAlgorithm, RandomBytesAreFreshEachTime) {
  EXPECT_EQ(CryptAlgorithm::RandomBytes(32).size(), 32u);
  // At 32 bytes, two draws being equal by chance is practically impossible, so the comparison does
  // not make the test unreliable.
  EXPECT_NE(ToHex(CryptAlgorithm::RandomBytes(32)), ToHex(CryptAlgorithm::RandomBytes(32)));
  EXPECT_TRUE(CryptAlgorithm::RandomBytes(0).empty());
}

}  // namespace
}  // namespace crypt_algorithm_test
