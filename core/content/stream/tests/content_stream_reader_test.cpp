// A page's content read a block at a time against the content gathered whole, over streams that
// decode, fail, are empty or are stored plainly, in a file written to disk; and the text road's
// parse of both against the bytes gathered whole.
#include "core/content/stream/content_stream_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/codecs/flate/flate_encode.h"
#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/password_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_encryption.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace content_stream_reader_test {
namespace {

using Core::ContentStreamReader;

std::string Packed(const std::string& text) {
  const auto packed =
      Core::FlateEncode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).data;
  return std::string(packed.begin(), packed.end());
}

std::string ReadAll(ContentStreamReader& reader, std::size_t block) {
  std::string out;
  std::vector<std::uint8_t> buffer(block);
  for (std::size_t got; (got = reader.Read(buffer.data(), buffer.size())) > 0;)
    out.append(reinterpret_cast<const char*>(buffer.data()), got);
  return out;
}

TEST(ContentStreamReaderTest, GivesTheBytesGatheredWholeAndHoldsNone) {
  std::string big;
  for (int i = 0; i < 40000; ++i) big += std::to_string(i) + " 0 m " + std::to_string(i) + " 5 l S\n";
  const std::string garbage = [] {
    const auto bytes = KeloTest::RandomBytes(3000, 4);
    return std::string(bytes.begin(), bytes.end());
  }();
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddObject(2, "[3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 3 0 R]");
  pdf.AddStream(3, "/Filter /FlateDecode", Packed(big));
  pdf.AddStream(4, "", "");  // empty: no join
  pdf.AddStream(5, "/Filter /FlateDecode", garbage);  // fails: gives nothing
  pdf.AddStream(6, "", "q 1 w Q");  // stored plainly
  pdf.AddStream(7, "/Filter [/FlateDecode /FlateDecode]", Packed(Packed("0 g")));
  pdf.AddObject(8, "3 0 R");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "content.pdf";
  KeloTest::WriteFile(path, pdf.Bytes());
  Core::CriticalSection lock;
  Core::PDFFile file(lock);
  file.Load(path);

  for (int number : {2, 8}) {
    SCOPED_TRACE("contents " + std::to_string(number));
    const Core::PDFObjectReference contents(number, 0);
    const std::string whole = Core::GatherContent(contents, &file);
    std::string seen;
    auto reader = ContentStreamReader::Survey(contents, file, [&](std::span<const std::uint8_t> bytes) {
      seen.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    });
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(seen, whole);
    EXPECT_EQ(reader->Size(), whole.size());
    for (std::size_t block : {1u, 7u, 65536u}) {
      reader->Restart();
      EXPECT_EQ(ReadAll(*reader, block), whole) << "blocks of " << block;
      // Opened without a survey, it gives the same bytes as they are decoded, and then its size.
      auto opened = ContentStreamReader::Open(contents, file);
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(ReadAll(*opened, block), whole) << "opened, blocks of " << block;
      EXPECT_TRUE(opened->Ended());
      EXPECT_FALSE(opened->Damaged());
      EXPECT_EQ(opened->Given(), whole.size());
    }
    // Nothing of the decoded data stays with the streams.
    auto& first = static_cast<Core::PDFObjectStream&>(*file.LoadObjByRef(Core::PDFObjectReference(3, 0)));
    EXPECT_FALSE(first.HasData());
  }
}

TEST(ContentStreamReaderTest, OtherFiltersAreReadWholeAndOtherObjectsRefused) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddObject(2, "[3 0 R 4 0 R]");
  pdf.AddStream(3, "", "q Q");
  pdf.AddStream(4, "/Filter /ASCIIHexDecode", "71>");
  pdf.AddObject(5, "[3 0 R 1 0 R]");  // an element that is no stream
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "content.pdf";
  KeloTest::WriteFile(path, pdf.Bytes());
  Core::CriticalSection lock;
  Core::PDFFile file(lock);
  file.Load(path);
  auto reader = ContentStreamReader::Survey(Core::PDFObjectReference(2, 0), file);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadAll(*reader, 2), "q Q\nq");
  EXPECT_EQ(ContentStreamReader::Survey(Core::PDFObjectReference(5, 0), file), nullptr);
}

// The tags of the marked points a parse placed, in order.
std::string Tags(const Core::PageElementSequence& content) {
  std::string tags;
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    const auto* point = dynamic_cast<const Core::MPElement*>(content.GetChild(i));
    tags += point ? point->GetTag() : std::string("?");
  }
  return tags;
}

// The text road parses the bytes gathered whole, over streams that decode, fail, are empty or are
// stored plainly, whether the content is small enough to be kept as the survey decodes it or is
// read a block at a time.
TEST(ContentStreamReaderTest, TheTextRoadParsesTheGatheredBytesAtEverySize) {
  const std::string garbage = [] {
    const auto bytes = KeloTest::RandomBytes(3000, 4);
    return std::string(bytes.begin(), bytes.end());
  }();
  std::string padding;
  for (int i = 0; i < 60000; ++i) padding += "/P MP\n";  // beyond the bytes kept whole
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "read a block at a time" : "kept whole");
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>");
    pdf.AddObject(4, "[5 0 R 6 0 R 7 0 R 8 0 R]");
    pdf.AddStream(5, "/Filter /FlateDecode", Packed((large ? padding : std::string()) + "/A MP"));
    pdf.AddStream(6, "/Filter /FlateDecode", garbage);  // fails: gives nothing
    pdf.AddStream(7, "", "");
    pdf.AddStream(8, "", "/B MP");
    pdf.AddXrefSection("/Size 9 /Root 1 0 R");
    KeloTest::ScratchFolder scratch;
    const auto path = scratch / "content.pdf";
    KeloTest::WriteFile(path, pdf.Bytes());
    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(path));
    const Core::PDFObjectReference contents(4, 0);
    Core::PageRepository given(document.GetRepository());
    Core::PageElementSequence expected;
    Core::ParseContentBytes(expected, Core::GatherContent(contents, &document.GetPDFFile()), given);
    Core::PageRepository resources(document.GetRepository());
    Core::PageElementSequence parsed;
    Core::ParseContentText(parsed, contents, resources);
    const std::string tags = Tags(parsed);
    EXPECT_EQ(tags, Tags(expected));
    EXPECT_EQ(tags.size(), large ? 60002u : 2u);
    EXPECT_EQ(tags.substr(tags.size() - 2), "AB");
  }
}

// Files encrypted by qpdf in each way the handler reads: the stored bytes are decrypted whole and
// inflated a block at a time, and give the bytes of the content decoded whole.
TEST(ContentStreamReaderOracleTest, EncryptedContentGivesTheBytesGatheredWhole) {
  KELO_REQUIRE_TOOL("qpdf");
  std::string big;
  for (int i = 0; i < 20000; ++i) big += std::to_string(i) + " 0 m " + std::to_string(i) + " 5 l S\n";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents [4 0 R 5 0 R] >>");
  pdf.AddStream(4, "/Filter /FlateDecode", Packed(big));
  pdf.AddStream(5, "", "q 1 w Q");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  KeloTest::ScratchFolder scratch;
  const auto plain = scratch / "plain.pdf";
  KeloTest::WriteFile(plain, pdf.Bytes());
  for (const auto& variant : KeloTest::EncryptionVariants()) {
    SCOPED_TRACE(variant.name);
    const auto path = scratch / (std::string(variant.name) + ".pdf");
    ASSERT_TRUE(KeloTest::QpdfEncrypt(plain, variant.options, path, {"--object-streams=disable"}));
    KeloTest::PasswordDocument document;
    ASSERT_TRUE(document.Load(path));
    Core::PDFFile& file = document.GetPDFFile();
    // qpdf may number the objects anew: the page is the dictionary with Contents.
    const Core::PDFObject* found = nullptr;
    for (int number = 1; number < 20 && !found; ++number) {
      const Core::PDFObject* object = file.LoadObjByRef(Core::PDFObjectReference(number, 0));
      if (object && object->GetType() == Core::EPOT_Dictionary)
        found = static_cast<const Core::PDFObjectDictionary*>(object)->Get("Contents");
    }
    ASSERT_NE(found, nullptr);
    const Core::PDFObject& contents = *found;
    auto reader = ContentStreamReader::Survey(contents, file);
    ASSERT_NE(reader, nullptr);
    const std::string streamed = ReadAll(*reader, 4096);
    EXPECT_EQ(streamed, big + "\nq 1 w Q");
    EXPECT_EQ(streamed, Core::GatherContent(contents, &file));
  }
}

// Content parsed as it is decoded passes the page's decoding limit exactly where the same content
// gathered whole passes it, though its size is learned only at the limit: shown strings after
// enough rectangles that the content is stored in well over the bytes below which it is gathered,
// one string fewer and just as many as make the gathered parse pass. There the text charged is
// some ten times the limit's minimum: only the content's size lets it in.
TEST(ContentStreamReaderTest, ContentParsedAsDecodedPassesTheDecodingLimitWhereGatheredContentDoes) {
  std::string rectangles;
  for (std::uint32_t state = 1; rectangles.size() < 300000;) {
    state = state * 1664525u + 1013904223u;
    rectangles += std::to_string(state % 997) + " " + std::to_string((state >> 10) % 991) + " 3 4 re f\n";
  }
  const Core::PageDecodingLimit::Settings saved = Core::PageDecodingLimit::GetSettings();
  Core::PageDecodingLimit::SetSettings({std::size_t{64} << 10, 2});
  struct Restore {
    Core::PageDecodingLimit::Settings settings;
    ~Restore() { Core::PageDecodingLimit::SetSettings(settings); }
  } restore{saved};
  KeloTest::ScratchFolder scratch;
  struct Outcome {
    bool passed = false;
    std::size_t elements = 0;
  };
  // The page's content with `strings` text objects of one string each, parsed.
  const auto parse = [&](std::size_t strings, bool gathered) {
    std::string content = rectangles;
    for (std::size_t i = 0; i < strings; ++i) content += "BT (x) Tj ET\n";
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>");
    pdf.AddStream(4, "/Filter /FlateDecode", Packed(content));
    pdf.AddXrefSection("/Size 5 /Root 1 0 R");
    const auto path = scratch / "content.pdf";
    KeloTest::WriteFile(path, pdf.Bytes());
    KeloTest::OpenDocument document;
    EXPECT_TRUE(document.Load(path));
    const Core::PDFObjectReference contents(4, 0);
    EXPECT_GT(Core::StoredContentBytes(contents, &document.GetPDFFile()), Core::kStreamedStoredBytes);
    Core::PageRepository resources(document.GetRepository());
    Core::PageElementSequence parsed;
    Outcome outcome;
    try {
      if (gathered) {
        Core::ParseContentBytes(parsed, Core::GatherContent(contents, &document.GetPDFFile()), resources);
      } else {
        Core::ParseContentStream(parsed, contents, resources);
      }
    } catch (const Core::PageDecodingLimitExceeded&) {
      outcome.passed = true;
    }
    outcome.elements = parsed.GetCount();
    return outcome;
  };
  // The fewest strings with which the gathered parse passes the limit.
  std::size_t within = 0, past = 1;
  while (!parse(past, true).passed) {
    within = past;
    past *= 2;
    ASSERT_LT(past, std::size_t{1} << 20);
  }
  while (past - within > 1) {
    const std::size_t middle = within + (past - within) / 2;
    (parse(middle, true).passed ? past : within) = middle;
  }
  // Past the minimum, many times over.
  ASSERT_GT(within, std::size_t{1000});
  for (const std::size_t strings : {within, past}) {
    SCOPED_TRACE(testing::Message() << strings << " strings");
    const Outcome gathered = parse(strings, true);
    const Outcome decoded = parse(strings, false);
    EXPECT_EQ(decoded.passed, strings == past);
    EXPECT_EQ(decoded.passed, gathered.passed);
    EXPECT_EQ(decoded.elements, gathered.elements);
  }
}

}  // namespace
}  // namespace content_stream_reader_test
