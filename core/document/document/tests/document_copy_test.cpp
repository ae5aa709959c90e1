// Deep copies between two documents' files: stream data in each state it can be held in, the
// source left as it was, primed replacements, and an object that is only a reference.

#include <gtest/gtest.h>

#include <string>

#include "core/document/document/document.h"
#include "core/document/document/reference_map.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_copy_test {
namespace {

// Object 4 a hex-encoded stream "Hello", 5 a dictionary naming it and the catalog.
std::string SourceBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R >>");
  // The stored data is 11 bytes, ten hex digits and the end mark, against 5 decoded, so length and
  // bytes both tell which form a copy holds. The Kind entry is there to show that other dictionary
  // entries travel too.
  pdf.AddStream(4, "/Filter /ASCIIHexDecode /Kind /Hello", "48656C6C6F>");
  // One reference sits directly in the dictionary and one inside an array, so the primed test sees
  // replacements at both depths.
  pdf.AddObject(5, "<< /Data 4 0 R /Other [1 0 R] >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

class DocumentCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both files get the same bytes, so the destination has an object 4 of its own that a primed
    // entry can point to.
    KeloTest::WriteFile(folder_.Path() / "source.pdf", SourceBytes());
    KeloTest::WriteFile(folder_.Path() / "destination.pdf", SourceBytes());
    ASSERT_TRUE(source_.Load(folder_.Path() / "source.pdf"));
    ASSERT_TRUE(destination_.Load(folder_.Path() / "destination.pdf"));
  }
  // Gives the file's own object and not a copy, so a state that one case sets is still there for
  // the next.
  PDFObjectStream& SourceStream(int number) {
    return *source_.GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0))->ToStream(nullptr);
  }
  const PDFObjectStream* Copied(const PDFObjectReference& reference) {
    return destination_.GetPDFFile().LoadObjByRef(reference)->ToStream(nullptr);
  }
  static std::string Bytes(const PDFObjectStream& stream) {
    // Takes the buffer as it is held, with no decoding, so the comparison shows the form of the
    // data.
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
  }

  // Declared first and so destroyed last, after both documents that were loaded from it.
  KeloTest::ScratchFolder folder_;
  KeloTest::OpenDocument source_;
  KeloTest::OpenDocument destination_;
};

// Data read from the file travels as stored, whatever state the source holds it in, and the
// source keeps that state; data made in memory and held decoded travels decoded.
TEST_F(DocumentCopyTest, StreamDataTravelsAsStoredAndTheSourceKeepsItsState) {
  struct Case {
    const char* name;
    StreamState before;
    StreamState copied;
    const char* bytes;
  };
  // The order matters: both cases use the same stream, and the second decodes it. The other way
  // round, the check of the state before the copy would fail for the case that is not loaded.
  const Case cases[] = {
      {"not loaded", StreamState::NotLoaded, StreamState::Decrypted, "48656C6C6F>"},
      {"held decoded", StreamState::Decoded, StreamState::Decrypted, "48656C6C6F>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PDFObjectStream& source = SourceStream(4);
    if (c.before == StreamState::Decoded) {
      // Brings the source from its stored 11 bytes to the decoded 5 before the copy is made.
      ASSERT_TRUE(source_.GetPDFFile().EnsureStreamLoaded(source));
    }
    ASSERT_EQ(source.GetState(), c.before);
    // A new map for each case, since a map that remembers object 4 would give back the earlier
    // copy.
    ReferenceMap map;
    const PDFObjectStream* copy = Copied(*destination_.CloneExternalObject(source_, PDFObjectReference(4, 0), map));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetState(), c.copied);
    EXPECT_EQ(Bytes(*copy), c.bytes);
    EXPECT_EQ(copy->GetLength(), static_cast<std::int64_t>(std::string(c.bytes).size()));
    // The data is still encoded, so the copy must keep the filter that decodes it.
    EXPECT_EQ(copy->GetFilterKind(), FilterCode::ASCIIHex);
    ASSERT_NE(copy->Get("Kind"), nullptr);
    EXPECT_FALSE(copy->IsReleasable());
    EXPECT_EQ(source.GetState(), c.before);
    // The state alone could be right over a changed buffer, so the bytes are compared as well.
    if (c.before == StreamState::Decoded) {
      EXPECT_EQ(Bytes(source), "Hello");
    }
  }

  auto made = std::make_shared<PDFObjectStream>();
  made->SetData({'q', ' ', 'Q'});
  // This stream was never in a file and has no stored form to travel in. It joins the source file
  // only to get a reference, which is what the copy takes.
  made->SetState(StreamState::Decoded);
  const auto reference = source_.GetPDFFile().AddIndirectObject(made);
  ReferenceMap map;
  const PDFObjectStream* copy = Copied(*destination_.CloneExternalObject(source_, *reference, map));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetState(), StreamState::Decoded);
  EXPECT_EQ(Bytes(*copy), "q Q");
}

TEST_F(DocumentCopyTest, PrimedEntriesRedirectOrCutOffAndAReferenceAloneIsRefused) {
  ReferenceMap map;
  // The catalog is cut off, the stream redirected to an object the destination has.
  const auto null = destination_.GetPDFFile().AddIndirectObject(std::make_shared<PDFObjectNull>());
  map.Set(PDFObjectReference(1, 0), null);
  // Without this entry the stream would be copied to a new object, and Data would not equal 4 0 in
  // the check below.
  map.Set(PDFObjectReference(4, 0), std::make_shared<PDFObjectReference>(4, 0));
  // Object 5 itself has no entry, so it is copied, while the two references inside it take their
  // replacements.
  const auto copy = destination_.CloneExternalObject(source_, PDFObjectReference(5, 0), map);
  const auto* dictionary = static_cast<const PDFObjectDictionary*>(destination_.GetPDFFile().LoadObjByRef(*copy));
  // Has to hold before the entries are read, because the cast above does not check the type.
  ASSERT_EQ(dictionary->GetType(), EPOT_Dictionary);
  const PDFObjectReference existing(4, 0);
  EXPECT_TRUE(dictionary->Get("Data")->IsEqual(&existing));
  // The array must hold a reference to the null object, not the null itself.
  EXPECT_TRUE(static_cast<const PDFObjectArray*>(dictionary->Get("Other"))->Get(0)->IsEqual(null.get()));

  // Caught by hand because the code and the message are checked, not just the type of the
  // exception.
  try {
    ReferenceMap fresh;
    // An indirect object whose whole value is the reference 4 0. The map is new, so no primed
    // entry for 4 can answer in place of the error.
    const auto alone = source_.GetPDFFile().AddIndirectObject(std::make_shared<PDFObjectReference>(4, 0));
    destination_.CloneExternalObject(source_, *alone, fresh);
    // Reached only when the copy returns without throwing.
    ADD_FAILURE() << "no exception";
  } catch (const CObjects_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 16);
    EXPECT_EQ(error.GetShortMessage(), "Reference to reference");
  }
}

}  // namespace
}  // namespace document_copy_test
}  // namespace Core
