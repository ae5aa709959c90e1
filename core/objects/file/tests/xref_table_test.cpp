// The cross-reference table on its own: classic subsections, cross-reference streams, the
// merging of trailers, and the order in which sections win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "testing/pdf_builder.h"

namespace xref_table_test {
namespace {

using namespace Core;
using KeloTest::PdfBuilder;

// Stream data is already in memory in these tests: decoding it changes nothing.
class DecodedSource : public IObjectSource {
 public:
  // The streams built here hold W, Index and Size as direct objects, so there is nothing to
  // resolve.
  PDFObject* LoadObjByRef(const PDFObjectReference&) override { return nullptr; }
  // The state is set even when ok is false; the failure is told by the return value alone.
  bool EnsureStreamLoaded(PDFObjectStream& stream) override {
    stream.SetState(StreamState::Decoded);
    return ok;
  }
  bool ok = true;
};

// Treats the lines as one whole section: committing right after the load makes its free entries
// hide those numbers in sections loaded later. A test that needs something read between the two
// steps has to call them itself.
void LoadClassic(CPDF_Xref_Table& table, const std::string& lines, std::int32_t first, std::int32_t count) {
  MemoryInputBuffer input(lines.data(), lines.size());
  table.Load_Table_Section(input, first, count);
  table.Commit_Free_Entries();
}

std::unique_ptr<PDFObjectArray> Ints(const std::vector<int>& values) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const int value : values) array->Add(std::make_unique<PDFObjectInt>(value));
  return array;
}

// An empty w or index leaves the key out altogether, which is how the tests get a stream without W
// or one that falls back on the default Index.
std::unique_ptr<PDFObjectStream> XrefStream(const std::string& data, const std::vector<int>& w,
                                            const std::vector<int>& index, int size) {
  auto stream = std::make_unique<PDFObjectStream>(std::vector<std::uint8_t>(data.begin(), data.end()), 0);
  if (!w.empty()) stream->Set("W", Ints(w));
  if (!index.empty()) stream->Set("Index", Ints(index));
  stream->Set("Size", std::make_unique<PDFObjectInt>(size));
  stream->Set("Type", std::make_unique<PDFObjectName>("XRef"));
  return stream;
}

TEST(XrefTableTest, ClassicEntriesWithEachLineEndReadAlike) {
  for (const std::string end : {" \n", "\r\n", "\n", " \r"}) {
    CPDF_Xref_Table table;
    LoadClassic(table,
                "0000000000 65535 f" + end + "0000000017 00000 n" + end + "0000000081 00002 n" + end +
                    "0000000000 00001 f" + end,
                0, 4);
    SCOPED_TRACE("line end of " + std::to_string(end.size()) + " bytes");
    // Numbers 0 and 3 are free and do not count as entries, which leaves 1 and 2.
    ASSERT_EQ(table.GetEntries().size(), 2u);
    XrefEntry entry;
    ASSERT_TRUE(table.Find(1, entry));
    EXPECT_EQ(entry.offset, 17);
    EXPECT_EQ(entry.type, 1);
    ASSERT_TRUE(table.Find(2, entry));
    EXPECT_EQ(entry.offset, 81);
    EXPECT_EQ(entry.generation, 2);
    EXPECT_FALSE(table.Contains(3));
    EXPECT_EQ(table.Count_Used(), 2u);
  }
}

// The first number 5 plus the claimed count is beyond 32 bits, so the end of the data has to stop
// the reading, not a computed last number.
TEST(XrefTableTest, SubsectionCountPastTheDataStopsAtTheData) {
  CPDF_Xref_Table table;
  // The third entry is cut short: nothing may be made of the bytes left from the second.
  LoadClassic(table, "0000000017 00000 n\r\n0000000081 00000 n\r\n00000001", 5, 2147483647);
  EXPECT_EQ(table.GetEntries().size(), 2u);
  EXPECT_TRUE(table.Contains(5));
  EXPECT_TRUE(table.Contains(6));
  EXPECT_FALSE(table.Contains(7));
}

TEST(XrefTableTest, LineThatIsNoEntryRaises) {
  CPDF_Xref_Table table;
  // The count claims three entries; the third line is the trailer.
  const std::string lines = "0000000017 00000 n\r\n0000000081 00000 n\r\ntrailer\n<< /Size 3 >>\n";
  MemoryInputBuffer input(lines.data(), lines.size());
  // Loaded directly, without a commit, since the throw must come from reading the lines. Malformed
  // classic lines raise the token exception, while unreadable stream sections below raise the file
  // structure one.
  EXPECT_THROW(table.Load_Table_Section(input, 0, 3), CToken_Exception);
}

// Sections are loaded newest first and the first word on a number stands. The second load offers
// 50 for object 1 and 60 for object 2, and both are passed over; only object 3, unknown so far, is
// taken at 70.
TEST(XrefTableTest, NewestSectionWinsAndItsFreeEntriesHideOlderOnes) {
  CPDF_Xref_Table table;
  LoadClassic(table, "0000000100 00000 n\r\n0000000000 00001 f\r\n", 1, 2);  // newest: 1 moved, 2 freed
  LoadClassic(table, "0000000050 00000 n\r\n0000000060 00000 n\r\n0000000070 00000 n\r\n", 1, 3);
  XrefEntry entry;
  ASSERT_TRUE(table.Find(1, entry));
  EXPECT_EQ(entry.offset, 100);
  EXPECT_FALSE(table.Contains(2));
  EXPECT_TRUE(table.Is_Freed(2));
  ASSERT_TRUE(table.Find(3, entry));
  EXPECT_EQ(entry.offset, 70);
}

TEST(XrefTableTest, HybridSectionsFreeEntriesLeaveItsStreamEntriesAlone) {
  // A hybrid section marks the objects of its object streams free in the table and lists them
  // in the stream named by XRefStm, which is read before the section counts as complete.
  CPDF_Xref_Table table;
  const std::string lines = "0000000015 00000 n\r\n0000000000 00001 f\r\n";
  MemoryInputBuffer input(lines.data(), lines.size());
  // LoadClassic would not do here: it commits at once, and object 2, free in the table, would then
  // be hidden before the stream could supply it.
  table.Load_Table_Section(input, 1, 2);
  DecodedSource source;
  // Both rows are of type 2 and name object stream 1, at index 0 for object 1 and index 3 for
  // object 2.
  auto stream =
      XrefStream(PdfBuilder::StreamEntry({1, 2, 1}, {2, 1, 0}) + PdfBuilder::StreamEntry({1, 2, 1}, {2, 1, 3}),
                 {1, 2, 1}, {1, 2}, 3);
  table.Load_Stream_Section(*stream, source);
  // Only now do the free entries take effect, and object 2 has its stream entry by then, so the
  // free mark no longer applies to it.
  table.Commit_Free_Entries();
  XrefEntry entry;
  ASSERT_TRUE(table.Find(1, entry));
  EXPECT_EQ(entry.type, 1);  // the classic entry wins
  EXPECT_EQ(entry.offset, 15);
  ASSERT_TRUE(table.Find(2, entry));
  EXPECT_EQ(entry.type, 2);
  EXPECT_EQ(entry.offset, 1);
  EXPECT_EQ(entry.generation, 3);
}

TEST(XrefTableTest, StreamSectionReadsEveryIndexPair) {
  std::string data;
  // Index {0, 5, 10, 3} gives the first five rows the numbers 0 to 4 and the last three 10 to 12.
  // The rows of type 0 are therefore objects 0 and 11. The offsets 300 and 400 need both bytes of
  // the middle field.
  const std::vector<std::vector<std::uint64_t>> rows = {{0, 0, 255}, {1, 15, 0},  {1, 300, 0}, {2, 9, 0},
                                                        {2, 9, 1},   {1, 400, 0}, {0, 0, 0},   {2, 9, 2}};
  for (const auto& row : rows) data += PdfBuilder::StreamEntry({1, 2, 1}, row);
  CPDF_Xref_Table table;
  DecodedSource source;
  auto stream = XrefStream(data, {1, 2, 1}, {0, 5, 10, 3}, 13);
  table.Load_Stream_Section(*stream, source);
  table.Commit_Free_Entries();
  std::vector<int> numbers;
  for (const auto& [number, entry] : table.GetEntries()) numbers.push_back(number);
  // The numbers 5 to 9 lie between the two pairs and must not appear; the free numbers 0 and 11
  // are left out as well.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 10, 12}));
  XrefEntry entry;
  ASSERT_TRUE(table.Find(4, entry));
  EXPECT_EQ(entry.type, 2);
  EXPECT_EQ(entry.offset, 9);
  EXPECT_EQ(entry.generation, 1);
  EXPECT_TRUE(table.Is_Freed(11));
  EXPECT_EQ(table.GetSize(), 13);
  EXPECT_EQ(table.GetW(), (std::vector<std::int32_t>{1, 2, 1}));
}

// A type width of 0 means every row is of type 1. Each row is two bytes, so the six bytes of data
// make objects 7, 8 and 9 at offsets 10, 20 and 30, and reading must end there whatever Index
// claims.
TEST(XrefTableTest, StreamSectionWithoutTypeFieldMakesInUseEntriesOnlyAsFarAsTheDataGoes) {
  CPDF_Xref_Table table;
  DecodedSource source;
  // Index claims a billion entries; the data holds three.
  auto stream =
      XrefStream(PdfBuilder::StreamEntry({0, 2, 0}, {0, 10, 0}) + PdfBuilder::StreamEntry({0, 2, 0}, {0, 20, 0}) +
                     PdfBuilder::StreamEntry({0, 2, 0}, {0, 30, 0}),
                 {0, 2, 0}, {7, 1000000000}, 8);
  table.Load_Stream_Section(*stream, source);
  ASSERT_EQ(table.GetEntries().size(), 3u);
  XrefEntry entry;
  ASSERT_TRUE(table.Find(9, entry));
  EXPECT_EQ(entry.type, 1);
  EXPECT_EQ(entry.offset, 30);
}

TEST(XrefTableTest, StreamSectionThatCannotBeReadRaises) {
  DecodedSource source;
  // One well-formed entry for the widths {1, 2, 1}, so that in the loop only W can be the cause of
  // the throw.
  const std::string data = PdfBuilder::StreamEntry({1, 2, 1}, {1, 10, 0});
  struct Case {
    const char* what;
    std::vector<int> w;
  };
  // Widths that add up to nothing would never use up the data, and a field of nine bytes does not
  // fit a 64-bit value.
  for (const Case& bad : {Case{"no W", {}}, Case{"two widths", {1, 2}}, Case{"no bytes per entry", {0, 0, 0}},
                          Case{"field too wide", {1, 9, 1}}, Case{"negative width", {1, -2, 1}}}) {
    CPDF_Xref_Table table;
    auto stream = XrefStream(data, bad.w, {}, 1);
    EXPECT_THROW(table.Load_Stream_Section(*stream, source), CPDF_File_Structure_Exception) << bad.what;
  }
  CPDF_Xref_Table table;
  auto stream = XrefStream(data, {1, 2, 1}, {}, 1);
  // The stream itself is now well formed, so the throw can come only from the source's refusal.
  source.ok = false;
  EXPECT_THROW(table.Load_Stream_Section(*stream, source), CPDF_File_Structure_Exception) << "not decodable";
}

TEST(XrefTableTest, TrailersMergeNewestFirst) {
  CPDF_Xref_Table table;
  // Object 40 is the largest number, so the table needs a Size of at least 41 whatever the
  // trailers say.
  LoadClassic(table, "0000000015 00000 n\r\n", 40, 1);
  PDFObjectDictionary newest;
  newest.Set("Size", PDFObjectInt(5));  // smaller than the table needs
  newest.Set("Root", PDFObjectReference(1, 0));
  newest.Set("Prev", PDFObjectInt(900));
  newest.Set("ID", PDFObjectReference(7, 0));  // an ID by reference is not taken
  // Trailers are merged in the order the sections are read, newest first, and a key that is
  // already held is kept.
  table.Merge_Trailer(newest);
  EXPECT_EQ(table.GetSize(), 41);
  EXPECT_EQ(table.GetID(), nullptr);

  PDFObjectDictionary older;
  older.Set("Size", PDFObjectInt(3));
  older.Set("Root", PDFObjectReference(2, 0));
  older.Set("Info", PDFObjectReference(3, 0));
  auto id = std::make_unique<PDFObjectArray>();
  id->Add(std::make_unique<PDFObjectHexString>(std::string("ab")));
  older.Set("ID", std::move(id));
  // Spelled with a small r here and as XRefStm further down; both have to be recognised.
  older.Set("XrefStm", PDFObjectInt(1234));
  table.Merge_Trailer(older);
  EXPECT_EQ(table.GetSize(), 41);
  // Root stays with the newest trailer, while Info comes from the older one because the newest had
  // none. The unchecked casts rely on the table keeping both as references, not as the objects
  // they name.
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*table.GetRoot()).GetNumber(), 1);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*table.GetInfo()).GetNumber(), 3);
  // The refused reference left ID unset, so the older trailer's direct array can still fill it.
  ASSERT_NE(table.GetID(), nullptr);
  EXPECT_EQ(table.GetPrev(), 900);  // a trailer without Prev leaves it
  EXPECT_EQ(table.GetXRefStm(), 1234);

  // With a cross-reference stream beside the table, Size is taken as written.
  CPDF_Xref_Table hybrid;
  // Same entry and same Size as at the start of the test, where the result was 41; only the
  // XRefStm key differs.
  LoadClassic(hybrid, "0000000015 00000 n\r\n", 40, 1);
  PDFObjectDictionary trailer;
  trailer.Set("XRefStm", PDFObjectInt(500));
  trailer.Set("Size", PDFObjectInt(5));
  hybrid.Merge_Trailer(trailer);
  EXPECT_EQ(hybrid.GetSize(), 5);
}

}  // namespace
}  // namespace xref_table_test
