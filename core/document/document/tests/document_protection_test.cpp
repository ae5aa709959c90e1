// Protection changed through the document: a plain file protected, its passwords changed and its
// protection cleared, each saved over its own file. After every save the document reads its new
// file with the new key, the file opens with the new passwords only, and every string and stream
// reads as in the original.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/crypt/password_encoding.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_protection_test {
namespace {

namespace fs = std::filesystem;

// A document that offers the empty password, then one given password.
class KeyedDocument : public Document {
 public:
  explicit KeyedDocument(std::wstring password) : password_(std::move(password)) {}

 protected:
  bool RequestPassword() override {
    const auto security = GetPDFFile().GetCryptSystem();
    return security && (security->AuthenticateUser(L"") || security->AuthenticateUser(password_));
  }

 private:
  std::wstring password_;
};

// Every string and every decoded stream reachable from the trailer's Root and Info, by the path
// of keys and indexes that reaches it (numbers change from save to save; paths do not).
using Snapshot = std::map<std::string, std::string>;

// Each indirect object is read once, at the first path that reaches it; dictionaries list their
// keys in order, so the same structure gives the same paths.
void Collect(PDFFile& file, PDFObject* object, const std::string& path, Snapshot& out, std::set<std::int32_t>& seen,
             int depth = 0) {
  if (!object || depth > 64) return;
  switch (object->GetType()) {
    case EPOT_Reference: {
      const auto& reference = static_cast<const PDFObjectReference&>(*object);
      if (seen.insert(reference.GetNumber()).second) {
        Collect(file, file.LoadObjByRef(reference), path, out, seen, depth + 1);
      }
      break;
    }
    case EPOT_Literal:
    case EPOT_HexString: out[path] = static_cast<PDFObjectString*>(object)->GetBytes(); break;
    case EPOT_Array: {
      auto& array = static_cast<PDFObjectArray&>(*object);
      for (std::size_t i = 0; i < array.Size(); ++i) {
        Collect(file, array.Get(i), path + "[" + std::to_string(i) + "]", out, seen, depth + 1);
      }
      break;
    }
    case EPOT_Dictionary:
      for (const auto& [key, value] : static_cast<PDFObjectDictionary&>(*object)) {
        // The way back up the page tree.
        if (key != "Parent") Collect(file, value.get(), path + "/" + key, out, seen, depth + 1);
      }
      break;
    case EPOT_Stream: {
      auto& stream = static_cast<PDFObjectStream&>(*object);
      for (const auto& [key, value] : stream.GetOtherEntries()) {
        Collect(file, value.get(), path + "/" + key, out, seen, depth + 1);
      }
      out[path + " data"] = stream.GetData(&file);
      break;
    }
    default: break;
  }
}

Snapshot Read(Document& document) {
  PDFFile& file = document.GetPDFFile();
  Snapshot snapshot;
  std::set<std::int32_t> seen;
  const CPDF_Xref_Table& table = *file.GetXrefTable();
  for (const auto& [name, entry] : {std::pair{"Root", table.GetRoot()}, std::pair{"Info", table.GetInfo()}}) {
    if (entry) Collect(file, entry->Clone().get(), name, snapshot, seen);
  }
  // Every save dates the information anew.
  snapshot.erase("Info/CreationDate");
  snapshot.erase("Info/ModDate");
  return snapshot;
}

// Where two snapshots differ, briefly: "" when they are equal.
std::string Difference(const Snapshot& expected, const Snapshot& actual) {
  std::string out;
  int shown = 0;
  for (const auto& [path, value] : expected) {
    const auto found = actual.find(path);
    if (found == actual.end()) {
      out += "missing " + path + "\n";
    } else if (found->second != value) {
      out += "differs " + path + " (" + std::to_string(value.size()) + " bytes, now " +
             std::to_string(found->second.size()) + ")\n";
    } else {
      continue;
    }
    if (++shown == 5) return out + "...";
  }
  for (const auto& [path, value] : actual) {
    if (expected.count(path)) continue;
    out += "extra " + path + "\n";
    if (++shown == 5) return out + "...";
  }
  return out;
}

std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Two pages, an annotation, the document's metadata and information: literal and hexadecimal
// strings (binary bytes and UTF-16 among them), plain and filtered streams.
std::string PlainFile(bool withIdentifier) {
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R /Metadata 7 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R /Annots [8 0 R] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 6 0 R >>",
      Stream("", "BT /F1 12 Tf 10 10 Td (Hello, page one) Tj ET"),
      Stream("/Filter /ASCIIHexDecode", "42540a2f463120313220546620283229205466204554>"),
      Stream("/Type /Metadata /Subtype /XML", "<x:xmpmeta xmlns:x='adobe:ns:meta/'>metadata text</x:xmpmeta>"),
      "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (a note \\(with parentheses\\)) "
      "/T <FEFF004E006F00740065> /NM <00FF10E2> >>",
      "<< /Title (Protection test) /Author (Kelo) /Keywords (keys) >>",
  };
  return KeloTest::BuildPdf(
      bodies, std::string("/Info 9 0 R") + (withIdentifier ? " /ID [<00112233445566778899aabbccddeeff> <0a0b>]" : ""));
}

class DocumentProtectionTest : public ::testing::Test {
 protected:
  // The document, loaded with the password; null when the password request fails.
  static std::unique_ptr<KeyedDocument> Open(const fs::path& path, const std::wstring& password) {
    auto document = std::make_unique<KeyedDocument>(password);
    if (!document->Load(path)) return nullptr;
    return document;
  }
  static std::uint32_t Save(Document& document, const fs::path& path) {
    SaveContext context;
    return document.Save(path, false, context);
  }
  static void SetPasswords(Document& document, int kind, const std::wstring& user, const std::wstring& owner) {
    const auto security = document.GetPDFFile().GetCryptSystem();
    ASSERT_TRUE(security);
    CryptSettings settings = security->GetSettings();
    settings.SetRevisionForKind(kind);
    settings.SetUserPassword(user);
    settings.SetOwnerPassword(owner);
    security->SetSettings(settings);
  }
  // Each password opens the file and reads the snapshot; `wrong` does not open it.
  static void ExpectOpens(const fs::path& path, const std::vector<std::wstring>& passwords, const std::wstring& wrong,
                          const Snapshot& expected) {
    for (const std::wstring& password : passwords) {
      SCOPED_TRACE(std::string(password.begin(), password.end()));
      const auto document = Open(path, password);
      ASSERT_TRUE(document);
      EXPECT_EQ(document->IsEncrypted(), !wrong.empty());
      EXPECT_EQ(Difference(expected, Read(*document)), "");
    }
    if (!wrong.empty()) {
      EXPECT_FALSE(Open(path, wrong)) << "opened with a wrong password";
    }
  }

  KeloTest::ScratchFolder folder_{"kelo_protection_"};
};

const struct ProtectionCase {
  const char* name;
  int kind;
  bool withIdentifier;  // the plain file has an ID the keys are derived from; else the save makes one
} kCases[] = {
    {"RC4 40-bit", CryptSettings::kRC4Bits40, false},
    {"RC4 128-bit", CryptSettings::kRC4Bits128, false},
    {"AES 128-bit", CryptSettings::kAes128, false},
    {"AES 256-bit", CryptSettings::kAes256, false},
    {"RC4 128-bit, file with an ID", CryptSettings::kRC4Bits128, true},
    {"AES 128-bit, file with an ID", CryptSettings::kAes128, true},
};

TEST_F(DocumentProtectionTest, ProtectChangeAndClearEachSavedInPlace) {
  for (const ProtectionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / "document.pdf";
    const fs::path copy = folder_ / "copy.pdf";
    KeloTest::WriteFile(path, PlainFile(c.withIdentifier));
    const auto document = Open(path, L"");
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->IsEncrypted());
    const Snapshot original = Read(*document);
    ASSERT_EQ(original.size(), 9u);

    // A copy written with the new protection: the document keeps reading its own file as it is.
    SetPasswords(*document, c.kind, L"user-1", L"owner-1");
    SaveContext context;
    ASSERT_EQ(document->SaveTo(copy, false, context), Document::kSaved);
    EXPECT_FALSE(document->IsEncrypted());
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(copy, {L"user-1", L"owner-1"}, L"wrong", original);

    // Protected in place: the document reads its new file with the new key.
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_TRUE(document->IsEncrypted());
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(path, {L"user-1", L"owner-1"}, L"wrong", original);

    // New passwords: the old ones no longer open the file.
    SetPasswords(*document, c.kind, L"user-2", L"owner-2");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(path, {L"user-2", L"owner-2"}, L"user-1", original);

    // Saved twice more without a change: the protection stays as it is.
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_TRUE(document->IsEncrypted());
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(path, {L"user-2", L"owner-2"}, L"owner-1", original);

    // Protection cleared.
    SetPasswords(*document, c.kind, L"", L"");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_FALSE(document->IsEncrypted());
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(path, {L""}, L"", original);
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_EQ(Difference(original, Read(*document)), "");
  }
}

TEST_F(DocumentProtectionTest, EveryFileHasAHandler) {
  const fs::path path = folder_ / "plain.pdf";
  KeloTest::WriteFile(path, PlainFile(false));
  const auto document = Open(path, L"");
  ASSERT_TRUE(document);
  const auto security = document->GetPDFFile().GetCryptSystem();
  ASSERT_TRUE(security);
  EXPECT_FALSE(security->IsEncrypted());
  // A plain save of a plain file writes no Encrypt entry.
  ASSERT_EQ(Save(*document, path), Document::kSaved);
  EXPECT_FALSE(document->GetPDFFile().IsEncrypted());
  EXPECT_EQ(document->GetPDFFile().GetCryptSystem(), security);
}

// qpdf's exit status for the arguments, with what it printed on failure.
KeloTest::ToolResult Qpdf(const std::vector<std::string>& arguments) { return KeloTest::RunTool("qpdf", arguments); }

class DocumentProtectionOracleTest : public DocumentProtectionTest {};

// qpdf reads what each save wrote: the protection and its passwords, and a sound file once it is
// cleared.
TEST_F(DocumentProtectionOracleTest, QpdfChecksEachSavedFile) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const ProtectionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / "document.pdf";
    KeloTest::WriteFile(path, PlainFile(c.withIdentifier));
    const auto document = Open(path, L"");
    ASSERT_TRUE(document);
    const std::string file = path.string();

    SetPasswords(*document, c.kind, L"user-1", L"owner-1");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    // Exit status 0: a password is needed.
    EXPECT_EQ(Qpdf({"--requires-password", file}).status, 0);
    for (const char* password : {"--password=user-1", "--password=owner-1"}) {
      EXPECT_EQ(Qpdf({"--check", password, file}).status, 0) << password;
    }

    SetPasswords(*document, c.kind, L"user-2", L"owner-2");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_NE(Qpdf({"--check", "--password=user-1", file}).status, 0);
    const KeloTest::ToolResult changed = Qpdf({"--check", "--password=user-2", file});
    EXPECT_EQ(changed.status, 0) << changed;

    SetPasswords(*document, c.kind, L"", L"");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    // Exit status 2: not encrypted.
    EXPECT_EQ(Qpdf({"--requires-password", file}).status, 2);
    const KeloTest::ToolResult cleared = Qpdf({"--check", file});
    EXPECT_EQ(cleared.status, 0) << cleared;
  }
}

// Real files encrypted by another program (object streams, fonts, outlines) take new passwords
// in place and keep every string and stream.
TEST_F(DocumentProtectionOracleTest, EncryptedSamplesTakeNewPasswords) {
  KELO_REQUIRE_TOOL("qpdf");
  const struct {
    const char* file;
    int kind;
  } cases[] = {
      {"enc-rc4-40.pdf", CryptSettings::kRC4Bits40},
      {"enc-rc4-128.pdf", CryptSettings::kRC4Bits128},
      {"enc-aes-128.pdf", CryptSettings::kAes128},
      {"enc-aes-256-r5.pdf", CryptSettings::kAes256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path source = KeloTest::SamplePath(c.file);
    KELO_REQUIRE_FILE(source);
    const fs::path path = folder_ / c.file;
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const auto document = Open(path, L"user");
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->IsEncrypted());
    // The first save rebuilds the name trees in our own layout; the content is compared from there.
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    const Snapshot original = Read(*document);

    SetPasswords(*document, c.kind, L"new user", L"new owner");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ASSERT_EQ(Save(*document, path), Document::kSaved);
    EXPECT_EQ(Difference(original, Read(*document)), "");
    ExpectOpens(path, {L"new user", L"new owner"}, L"user", original);
    const KeloTest::ToolResult check = Qpdf({"--check", "--password=new user", path.string()});
    EXPECT_EQ(check.status, 0) << check;
  }
}

// Passwords beyond ASCII both ways: saved here and opened by qpdf, MuPDF and pikepdf; protected by
// qpdf and opened here. Revisions 2 to 4 hold a password in PDFDocEncoding and refuse one it
// cannot hold before anything is written; revision 5 holds UTF-8 after SASLprep, which turns a
// no-break space into a space. A file whose writer stored UTF-8 as it was opens too.
TEST_F(DocumentProtectionOracleTest, PasswordsBeyondAsciiWithOtherReaders) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const struct {
    const wchar_t* typed;
    const char* utf8;  // as typed, for qpdf's command line
    const char* prepared;  // what the other readers type to open our revision-5 file
    const char* pdfDoc;  // the PDFDocEncoding bytes; null when the encoding lacks a character
    const wchar_t* wrong;
  } passwords[] = {
      {L"user-42", "user-42", "user-42", "user-42", L"user-43"},
      {L"\u00D6pen-42", "\xC3\x96pen-42", "\xC3\x96pen-42", "\xD6pen-42", L"?pen-42"},
      {L"\u041F\u0430\u0440\u043E\u043B\u044C", "\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C",
       "\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", nullptr, L"??????"},
      {L"a\u00A0b",
       "a\xC2\xA0"
       "b",
       "a b", nullptr, L"ab"},
  };
  const struct {
    int kind;
    std::vector<std::string> qpdf;
  } kinds[] = {
      {CryptSettings::kRC4Bits40, {"40"}},
      {CryptSettings::kRC4Bits128, {"128", "--use-aes=n"}},
      {CryptSettings::kAes128, {"128", "--use-aes=y"}},
      {CryptSettings::kAes256, {"256", "--force-R5"}},
  };
  const fs::path plain = folder_ / "plain.pdf";
  KeloTest::WriteFile(plain, PlainFile(true));
  for (const auto& password : passwords) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(password.prepared) + ", kind " + std::to_string(kind.kind));
      const bool aes256 = kind.kind == CryptSettings::kAes256;
      // Saved here.
      const fs::path ours = folder_ / "ours.pdf";
      fs::copy_file(plain, ours, fs::copy_options::overwrite_existing);
      {
        const auto document = Open(ours, L"");
        ASSERT_TRUE(document);
        if (!aes256 && !password.pdfDoc) {
          EXPECT_THROW(SetPasswords(*document, kind.kind, password.typed, L"owner"), PasswordEncodingError);
          EXPECT_EQ(Save(*document, ours), Document::kSaved);
          EXPECT_EQ(Qpdf({"--requires-password", ours.string()}).status, 2) << "saved with the refused password";
        } else {
          SetPasswords(*document, kind.kind, password.typed, L"owner");
          ASSERT_EQ(Save(*document, ours), Document::kSaved);
          const std::string given = aes256 ? password.prepared : password.utf8;
          const KeloTest::ToolResult shown = Qpdf({"--show-encryption", "--password=" + given, ours.string()});
          EXPECT_NE(shown.output.find("Supplied password is user password"), std::string::npos) << shown;
          EXPECT_EQ(KeloTest::RunTool("mutool", {"info", "-p", given, ours.string()}).status, 0) << "mutool";
          // pikepdf hands qpdf's library the bytes as they are: the revision's own.
          const std::string bytes = aes256 ? password.prepared : password.pdfDoc;
          const Platform::ProgramResult opened = Platform::RunProgram(
              "/usr/bin/python3",
              {"-c", "import pikepdf,sys; pikepdf.open(sys.argv[1], password=bytes.fromhex(sys.argv[2]))",
               ours.string(), KeloTest::ToHex(bytes)});
          EXPECT_EQ(opened.exitStatus, 0) << opened.errors << "\n(python3-pikepdf opens the file)";
          ExpectOpens(ours, {password.typed}, password.wrong, Read(*Open(ours, password.typed)));
        }
      }
      // Protected by qpdf.
      const fs::path theirs = folder_ / "theirs.pdf";
      ASSERT_TRUE(KeloTest::QpdfEncrypt(
          plain,
          [&] {
            std::vector<std::string> options{password.utf8, "owner"};
            options.insert(options.end(), kind.qpdf.begin(), kind.qpdf.end());
            return options;
          }(),
          theirs));
      const auto document = Open(theirs, password.typed);
      ASSERT_TRUE(document) << "qpdf's file did not open";
      EXPECT_TRUE(document->IsEncrypted());
      EXPECT_FALSE(Open(theirs, password.wrong)) << "opened with a wrong password";
    }
  }
}

}  // namespace
}  // namespace document_protection_test
}  // namespace Core
