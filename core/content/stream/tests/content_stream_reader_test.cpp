// A page's content read a block at a time against the content gathered whole, over streams that
// decode, fail, are empty or are stored plainly, in a file written to disk.
#include "core/content/stream/content_stream_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/codecs/flate/flate_encode.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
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

}  // namespace
}  // namespace content_stream_reader_test
