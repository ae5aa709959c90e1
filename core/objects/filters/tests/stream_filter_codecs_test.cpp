// The hexadecimal codec, the Flate helpers and inflating to a file.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/flate/flate_encode.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/filters/stream_filter_to_file.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace stream_filter_codecs_test {
namespace {

using KeloTest::Bytes;

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(HexCodec, DecodesDigitPairs) {
  struct Case {
    const char* text;
    bool ok;
    Bytes bytes;
  };
  const Case cases[] = {
      {"4142>", true, {0x41, 0x42}},
      {"41 42>", true, {0x41, 0x42}},
      {"414>", true, {0x41, 0x40}},
      {"414 >", true, {0x41, 0x40}},
      {"4a4B", true, {0x4A, 0x4B}},
      {"41>4242", true, {0x41}},
      {"4\n1\t4", true, {0x41, 0x40}},
      {">", false, {}},
      {"", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = Core::HexDecode(B(c.text));
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.data, c.bytes);
  }
  EXPECT_EQ(Core::HexEncode(Bytes{0x0A, 0xFF, 0x00}).data, B("0aff00"));
  const Bytes random = KeloTest::RandomBytes(5000, 11);
  EXPECT_EQ(Core::HexDecode(Core::HexEncode(random).data).data, random);
}

TEST(FlateHelpers, RoundTripsRandomData) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const Bytes data = KeloTest::RandomBytes(seed * 20000, seed, seed % 2 ? 256 : 3);
    const auto compressed = Core::FlateEncode(data);
    ASSERT_TRUE(compressed.ok);
    Core::CFlate_Filter filter;
    EXPECT_EQ(Core::InflateToMemory(filter, compressed.data).data, data);

    // Deflating from a source into an output buffer, then inflating back into another.
    Core::MemoryByteSource source(data);
    Core::CMemory_Output_Buffer deflated;
    ASSERT_TRUE(Core::DeflateBuffer(source, deflated));
    const Bytes deflatedBytes = deflated.GetData();
    Core::MemoryByteSource inflateSource(deflatedBytes);
    Core::CMemory_Output_Buffer inflated;
    EXPECT_TRUE(Core::InflateToBuffer(filter, inflateSource, inflated));
    EXPECT_EQ(inflated.GetData(), data);
  }
  EXPECT_TRUE(Core::FlateEncode(Bytes{}).ok);  // the stream of nothing
}

TEST(FlateHelpers, InflateToBufferStopsAtTheLimit) {
  const auto bomb = Core::FlateEncode(Bytes(1 << 20, 0));
  Core::MemoryByteSource source(bomb.data);
  Core::CMemory_Output_Buffer out;
  Core::CFlate_Filter filter;
  EXPECT_FALSE(Core::InflateToBuffer(filter, source, out, 1000));
  EXPECT_EQ(out.GetData().size(), 1000u);
}

// All that zlib inflates from `data` into one buffer large enough for it.
Bytes InflateAtOnce(const Bytes& data, std::size_t room) {
  z_stream zs{};
  EXPECT_EQ(inflateInit(&zs), Z_OK);
  Bytes out(room);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  inflate(&zs, Z_SYNC_FLUSH);
  out.resize(out.size() - zs.avail_out);
  inflateEnd(&zs);
  return out;
}

TEST(FlateHelpers, SmallReadsKeepTheLastMatchOfCutData) {
  // Data of long matches, its zlib stream cut short (as in a damaged file) at each of its last
  // bytes: zlib may have read all the input while a match is still being copied out.
  Bytes data = B("header text ");
  for (int i = 0; i < 40; ++i) data.insert(data.end(), 300, static_cast<std::uint8_t>('a' + i % 3));
  const auto compressed = Core::FlateEncode(data);
  ASSERT_TRUE(compressed.ok);
  for (std::size_t cut = 1; cut <= 12 && cut < compressed.data.size(); ++cut) {
    const Bytes stored(compressed.data.begin(), compressed.data.end() - static_cast<std::ptrdiff_t>(cut));
    const Bytes expected = InflateAtOnce(stored, data.size() * 2);
    for (const std::size_t readSize : {std::size_t{1}, std::size_t{5}, std::size_t{257}, std::size_t{4096}}) {
      SCOPED_TRACE(testing::Message() << "cut " << cut << ", reads of " << readSize);
      Core::MemoryByteSource source(stored);
      Core::CFlate_Filter filter;
      filter.Reset(&source);
      Bytes out;
      Bytes block(readSize);
      for (std::size_t got; (got = filter.Read(block.data(), readSize)) > 0;)
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
      EXPECT_EQ(out.size(), expected.size());
      EXPECT_EQ(out, expected);
    }
  }
}

class InflateToFile : public ::testing::Test {
 protected:
  // A file of some leading bytes and then `data`; returns the data position.
  std::uint64_t WritePdf(const Bytes& data) {
    const std::string head = "%PDF-1.7\n1 0 obj\n<< /Filter /FlateDecode >>\nstream\n";
    KeloTest::WriteFile(folder_ / "in.pdf", head + KeloTest::StringOf(data) + "\nendstream\nendobj\n");
    return head.size();
  }

  static Bytes ReadFile(const std::filesystem::path& path) {
    const std::string bytes = KeloTest::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
  }

  KeloTest::ScratchFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.Path();
};

TEST_F(InflateToFile, WritesTheInflatedContent) {
  const Bytes content = KeloTest::RandomBytes(300000, 12, 5);
  Core::PDFObjectStream stream(Core::FlateEncode(content).data, Core::FilterCode::Flate);
  stream.SetDataPosition(WritePdf(stream.GetBuffer()));
  const auto target = folder_ / "out.bin";
  ASSERT_TRUE(Core::InflateStreamToFile(stream, folder_ / "in.pdf", target));
  EXPECT_EQ(ReadFile(target), content);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);  // no temporary left
}

TEST_F(InflateToFile, FailureLeavesTheTargetAlone) {
  const auto target = folder_ / "out.bin";
  std::ofstream(target) << "old";
  Core::PDFObjectStream garbage(KeloTest::RandomBytes(1000, 13), Core::FilterCode::Flate);
  garbage.SetDataPosition(WritePdf(garbage.GetBuffer()));
  EXPECT_FALSE(Core::InflateStreamToFile(garbage, folder_ / "in.pdf", target));
  Core::PDFObjectStream hex(B("4142>"), Core::FilterCode::ASCIIHex);
  EXPECT_FALSE(Core::InflateStreamToFile(hex, folder_ / "in.pdf", target));
  Core::PDFObjectStream bomb(Core::FlateEncode(Bytes(1 << 20, 0)).data, Core::FilterCode::Flate);
  bomb.SetDataPosition(WritePdf(bomb.GetBuffer()));
  EXPECT_FALSE(Core::InflateStreamToFile(bomb, folder_ / "in.pdf", target, 4096));
  EXPECT_EQ(ReadFile(target), B("old"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

}  // namespace
}  // namespace stream_filter_codecs_test
