// Encrypted files opened by the file reader with its standard security handler: real documents
// encrypted by qpdf in every supported way, object streams included, read object by object, equal
// qpdf's own decrypted report of the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/file/pdf_file.h"
#include "testing/object_difference.h"
#include "testing/qpdf_encryption.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace crypt_pdf_file_test {
namespace {

using namespace Core;

// Object streams (the first), annotations with hexadecimal Contents, a form with metadata.
constexpr const char* kDocuments[] = {"pdftex-outlines-labels.pdf", "text-notes-pdftex.pdf",
                                      "form-text-js-incremental.pdf"};

// Loads every object qpdf reports and compares it; streams with their decrypted data.
void ExpectSameAsQpdfReport(PDFFile& pdf, const KeloTest::Json& objects, int& strings, int& streams) {
  for (const auto& [key, theirs] : objects.items()) {
    if (key == "trailer") continue;
    int number = 0;
    int generation = 0;
    ASSERT_EQ(std::sscanf(key.c_str(), "obj:%d %d R", &number, &generation), 2) << key;
    const std::string where = "object " + std::to_string(number);
    PDFObject* object = pdf.LoadObjByRef(PDFObjectReference(number, static_cast<std::uint16_t>(generation)));
    if (theirs.contains("stream")) {
      const auto& dictionary = theirs.at("stream").at("dict");
      // Cross-reference streams are never encrypted and are no objects of the document.
      if (dictionary.value("/Type", "") == "/XRef") continue;
      ASSERT_EQ(object->GetType(), EPOT_Stream) << where;
      auto& stream = static_cast<PDFObjectStream&>(*object);
      std::unique_ptr<PDFObjectInt> dl;
      KeloTest::ExpectSameEntries(KeloTest::StreamEntriesOf(stream, dl), dictionary, where, &pdf);
      ASSERT_TRUE(pdf.EnsureStreamDecrypted(stream)) << where;
      const std::string data(stream.GetBuffer().begin(), stream.GetBuffer().end());
      EXPECT_EQ(data, KeloTest::Base64Decode(theirs.at("stream").at("data").get<std::string>())) << where;
      stream.ReleaseData();
      ++streams;
    } else {
      KeloTest::ExpectSame(*object, theirs.at("value"), where, &pdf);
      KeloTest::ForEachString(*object, [&](PDFObjectString&, const std::string&, PDFObjectDictionary*) { ++strings; });
    }
  }
}

TEST(CryptPdfFileOracleTest, EncryptedDocumentsReadAsQpdfReadsThem) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  for (const char* document : kDocuments) {
    const std::string source = KeloTest::SamplePath(document);
    KELO_REQUIRE_FILE(source);
    for (const auto& variant : KeloTest::EncryptionVariants()) {
      SCOPED_TRACE(std::string(document) + ", " + variant.name);
      const auto encrypted = folder / "encrypted.pdf";
      ASSERT_TRUE(KeloTest::QpdfEncrypt(source, variant.options, encrypted));
      const auto objects = KeloTest::QpdfObjectsReport(encrypted, {"--password=user"});
      ASSERT_FALSE(objects.is_null());
      for (const wchar_t* password : {L"user", L"owner"}) {
        CriticalSection documentLock;
        PDFFile pdf(documentLock);
        ASSERT_NO_THROW(pdf.Load(encrypted));
        const auto handler = pdf.GetSecurityHandler();
        ASSERT_TRUE(handler);
        EXPECT_TRUE(std::dynamic_pointer_cast<CryptSystem>(handler));
        EXPECT_FALSE(handler->AuthenticateUser(L"wrong"));
        ASSERT_TRUE(handler->AuthenticateUser(password));
        int strings = 0;
        int streams = 0;
        ExpectSameAsQpdfReport(pdf, objects, strings, streams);
        EXPECT_GT(strings, 5);
        EXPECT_GT(streams, 5);
      }
    }
  }
}

TEST(CryptPdfFileOracleTest, EmptyUserPasswordAndRevision6) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::string source = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(source);
  KeloTest::ScratchFolder folder;
  const auto open = folder / "open.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(source, {"", "owner", "128", "--use-aes=y"}, open));
  const auto objects = KeloTest::QpdfObjectsReport(open);
  ASSERT_FALSE(objects.is_null());
  CriticalSection documentLock;
  PDFFile pdf(documentLock);
  pdf.Load(open);
  // The document's first request, with the empty password, opens it without asking.
  ASSERT_TRUE(pdf.GetSecurityHandler()->AuthenticateUser(L""));
  int strings = 0;
  int streams = 0;
  ExpectSameAsQpdfReport(pdf, objects, strings, streams);

  // Revision 6 stops the load with the handler's message.
  const auto r6 = folder / "r6.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(source, {"user", "owner", "256"}, r6));
  PDFFile refused(documentLock);
  try {
    refused.Load(r6);
    ADD_FAILURE() << "revision 6 loaded";
  } catch (const CEncryption_Exception& error) {
    EXPECT_EQ(error.GetShortMessage(), "Unsupported CryptAlgorithm type");
  }
}

}  // namespace
}  // namespace crypt_pdf_file_test
