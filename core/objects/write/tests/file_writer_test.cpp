/*
 * Builds small PDF files as text, loads them, changes some objects in memory, saves them and
 * compares the written bytes with the exact text expected. In the main fixture Open stores the
 * source in a scratch folder and loads it into file_, and Save writes that file whole and parses
 * the result into a WrittenFile, which follows startxref to the table and finds objects by their
 * offsets. Open must therefore run before Save. One derived fixture adds a XOR security handler to
 * watch which data is decrypted, encrypted or merely copied; another starts from an existing
 * target and checks that a failed save leaves it alone. The table tests call Save_Xref_Table
 * directly, without a file.
 */
#include "core/objects/write/file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/file_output_buffer.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/crypt/file_writer_security.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "platform/wide_path.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;
using namespace Core;

namespace file_writer_test {
namespace {

// A classic file of the given objects (number and body), one subsection per run of numbers.
std::string BuildPdf(const std::map<int, std::string>& objects, const std::string& trailer) {
  // The map yields the objects in ascending order of number. `trailer` is the inside of the
  // trailer dictionary, without its brackets.
  KeloTest::PdfBuilder pdf("%PDF-1.4\n");
  for (const auto& [number, body] : objects) pdf.AddObject(number, body);
  pdf.AddXrefSection(trailer);
  return pdf.Bytes();
}

// A hexadecimal string as the writer writes it.
std::string Hex(const std::string& bytes) { return "<" + KeloTest::ToHex(bytes) + ">"; }

// Length counts the data alone, not the newline before endstream: "old data" gives /Length 8.
std::string StreamBody(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// What a written file says about itself: its section, entries and trailer text.
struct WrittenFile {
  std::string bytes;
  // Stays 0, with no offsets, when the data has no startxref line.
  std::size_t startxref = 0;
  // Holds in-use entries only, so a count of 0 means that the number is free or not listed.
  std::map<int, std::size_t> offsets;
  std::string section;  // from "xref" to "trailer"
  std::string trailer;  // the trailer dictionary's text

  explicit WrittenFile(std::string data) : bytes(std::move(data)) {
    // The last marker is the one that counts; the same word earlier, say inside stream data, is
    // passed over.
    const std::size_t marker = bytes.rfind("\nstartxref\n");
    if (marker == std::string::npos) return;
    // 11 is the length of the marker with both its newlines; stoull stops at the newline after the
    // number.
    startxref = std::stoull(bytes.substr(marker + 11));
    const std::size_t trailerAt = bytes.find("trailer\n", startxref);
    section = bytes.substr(startxref, trailerAt - startxref);
    // 8 is the length of "trailer\n". The text ends just before the newline that begins the
    // marker.
    trailer = bytes.substr(trailerAt + 8, marker - trailerAt - 8);
    // Entries: subsection lines "first count", then count 20-byte lines.
    std::size_t at = section.find("\r\n") + 2;
    // Each turn reads one subsection line and then steps over its entries, so `at` lands on the
    // next subsection line or on the end.
    while (at < section.size()) {
      const std::size_t lineEnd = section.find("\r\n", at);
      const std::string line = section.substr(at, lineEnd - at);
      // stoi stops at the space: of "1 7" this takes 1, and the next line takes 7.
      const int first = std::stoi(line);
      const int count = std::stoi(line.substr(line.find(' ') + 1));
      at = lineEnd + 2;
      // An entry is 20 bytes: ten digits of offset, a space, five of generation, a space, the
      // letter at position 17, and CR LF.
      for (int i = 0; i < count; ++i, at += 20) {
        if (section.compare(at + 17, 1, "n") == 0) offsets[first + i] = std::stoull(section.substr(at, 10));
      }
    }
  }
  // The text of object `number` as written, from "n g obj" to "endobj".
  std::string Object(int number) const {
    // Throws for a number that is free or not listed, which fails the test instead of reading some
    // other object.
    const std::size_t at = offsets.at(number);
    // The 6 takes in the word "endobj" itself.
    return bytes.substr(at, bytes.find("endobj", at) + 6 - at);
  }
};

class FileWriterTest : public ::testing::Test {
 protected:
  // Loads `bytes` as a file of its own; without the standard security handler, a handler of the
  // test's own is installed afterwards.
  PDFFile& Open(const std::string& bytes, bool standardSecurity = true) {
    // A second Open in the same test overwrites in.pdf and destroys the earlier PDFFile, so
    // references and objects taken from that one must not be used any more.
    KeloTest::WriteFile(scratch_ / "in.pdf", bytes);
    file_ = std::make_unique<PDFFile>(lock_);
    // Has to come before Load, so that no factory is there when the file's Encrypt entry is met.
    if (!standardSecurity) file_->SetSecurityHandlerFactory(nullptr);
    file_->Load(scratch_ / "in.pdf");
    return *file_;
  }
  // With no security given the writer still finds the file's own handler: the encryption tests
  // call Save() bare and see their XorSecurity used.
  WrittenFile Save(IFileWriterSecurity* security = nullptr) {
    const fs::path out = scratch_ / "out.pdf";
    SaveContext context;
    FileWriter writer(*file_, security);
    writer.SaveTo(out, context);
    return WrittenFile(KeloTest::ReadFile(out));
  }

  KeloTest::ScratchFolder scratch_;
  // Declared before file_, which refers to it, so that it outlives the file.
  CriticalSection lock_;
  std::unique_ptr<PDFFile> file_;
};

// The three bodies fix the numbers: catalog 1, pages 2, page 3, content 4. A test that uses one of
// them supplies the objects it names, under these numbers.
const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string kPages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
const std::string kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>";

TEST_F(FileWriterTest, LayoutOfHeaderTableAndTrailer) {
  // 1 to 5 reachable, 6 and 7 not; Size 8.
  Open(BuildPdf({{1, kCatalog},
                 {2, kPages},
                 {3, kPage},
                 {4, StreamBody("", "0 0 m 10 10 l S")},
                 {5, "(info)"},
                 {6, "(unreachable)"},
                 {7, "<< /Next 6 0 R >>"}},
                "/Size 8 /Root 1 0 R /Info 8 0 R /ID [<00112233445566778899aabbccddeeff> <00>]"));
  // Info names a missing object here; the catalog reaches 5 through the changed page.
  auto page = std::make_shared<PDFObjectDictionary>();
  page->Set("Type", PDFObjectName("Page"));
  page->Set("Parent", PDFObjectReference(2, 0));
  page->Set("Contents", PDFObjectReference(4, 0));
  page->Set("PieceInfo", PDFObjectReference(5, 0));
  // Object 5 is reached only through this replacement. Were the page written from the source
  // instead, 5 would be missing from the table.
  file_->SetIndirectObject(page, 3);

  const WrittenFile written = Save();
  // The second line is a comment of four bytes above 127, which marks the file as binary for
  // programs that would otherwise treat it as text.
  const std::string header = std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  EXPECT_EQ(written.bytes.substr(0, header.size()), header);
  // 36 bytes: 6 for "xref", 5 for "0 1", 20 for entry 0 and 5 for "1 7", line ends included. Size
  // 8 leaves the seven numbers 1 to 7.
  EXPECT_EQ(written.section.substr(0, 36), "xref\r\n0 1\r\n0000000000 65535 f\r\n1 7\r\n");
  // Every number below Size has its entry: those above the written ones are free.
  EXPECT_EQ(written.section.substr(36 + 5 * 20), "0000000000 00000 f\r\n0000000000 00000 f\r\n");
  EXPECT_EQ(written.bytes.substr(written.startxref, 6), "xref\r\n");
  // Nothing follows the end marker, not even a newline.
  EXPECT_EQ(written.bytes.substr(written.bytes.size() - 6), "\n%%EOF");
  // Objects 1 to 5. Object 7 is named by nothing, so its reference to 6 does not make 6 reachable
  // either.
  ASSERT_EQ(written.offsets.size(), 5u);
  for (const auto& [number, offset] : written.offsets) {
    // The 8 is the length of " 0 obj\r\n", which follows the number.
    EXPECT_EQ(written.bytes.substr(offset, std::to_string(number).size() + 8), std::to_string(number) + " 0 obj\r\n");
  }
  EXPECT_EQ(written.bytes.find("unreachable"), std::string::npos);
  EXPECT_NE(written.Object(3).find("/PieceInfo 5 0 R"), std::string::npos) << "the changed object is written";
  // Keys in byte order; the existing ID is kept; a missing Info is not named.
  EXPECT_EQ(written.trailer, "<</ID[<00112233445566778899aabbccddeeff> <00>]/Root 1 0 R/Size 8>>");
  EXPECT_EQ(written.bytes.substr(written.bytes.rfind("startxref")),
            "startxref\n" + std::to_string(written.startxref) + "\n%%EOF");
}

TEST_F(FileWriterTest, NumbersNotWrittenAreFreeEntriesAndMissingObjectsAreNotWritten) {
  Open(BuildPdf({{1, "<< /Type /Catalog /Pages 2 0 R /A 3 0 R /B 7 0 R /Missing 5 0 R >>"},
                 {2, "<< /Type /Pages /Kids [] /Count 0 >>"},
                 {3, "[8 0 R]"},
                 {7, "42"},
                 {8, "(eight)"}},
                "/Size 9 /Root 1 0 R"));
  const WrittenFile written = Save();
  const std::string& s = written.section;
  // 31 is where the second subsection begins, after 6 + 5 + 20 bytes. Its eight numbers run from 1
  // to 8 without a break.
  EXPECT_EQ(s.substr(31, 5), "1 8\r\n");
  // Eight entries and nothing more: the gaps are filled with free entries and do not split the
  // section.
  ASSERT_EQ(s.size(), 36u + 8 * 20);
  // 4, 6 and the missing object 5 are free; 7 and 8 are written.
  for (int number : {4, 5, 6}) EXPECT_EQ(s.substr(36 + (number - 1) * 20, 20), "0000000000 00000 f\r\n") << number;
  // Entry 7 starts at 36 + 6 * 20 = 156, and its letter is 17 bytes further on.
  EXPECT_EQ(s.substr(36 + 6 * 20 + 17, 3), "n\r\n");
  // The catalog names 5, but the source has no such object, so the reference does not bring an
  // object into the file.
  EXPECT_EQ(written.offsets.count(5), 0u);
  EXPECT_NE(written.trailer.find("/Size 9"), std::string::npos);
}

TEST_F(FileWriterTest, DepthFirstFromTheLastReferenceMet) {
  Open(BuildPdf({{1, "<< /Type /Catalog /Pages 2 0 R /Z 3 0 R >>"},
                 {2, "<< /Type /Pages /Kids [] /Count 0 /Child 4 0 R >>"},
                 {3, "(three)"},
                 {4, "(four)"}},
                "/Size 5 /Root 1 0 R"));
  const WrittenFile written = Save();
  // Catalog keys in order: Pages (2), Z (3); the last met (3) is written first, then 2 and its 4.
  EXPECT_LT(written.offsets.at(1), written.offsets.at(3));
  EXPECT_LT(written.offsets.at(3), written.offsets.at(2));
  // Object 4 is named only inside 2, so it is met when 2 is written and cannot come before it. The
  // whole order is 1, 3, 2, 4.
  EXPECT_LT(written.offsets.at(2), written.offsets.at(4));
}

TEST_F(FileWriterTest, NewIdOnlyWhenMissing) {
  // An empty ID array counts as missing, just as no ID at all does.
  for (const std::string id : {"", "/ID []"}) {
    Open(BuildPdf({{1, kCatalog}, {2, "<< /Type /Pages /Kids [] /Count 0 >>"}}, "/Size 3 /Root 1 0 R " + id));
    FileWriter writer(*file_);
    // Called directly, without a save, so that the new identifier can be looked at as objects.
    writer.EnsureDocumentId();
    const PDFObjectArray* written = writer.GetDocumentId();
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->Size(), 2u);
    const auto& first = static_cast<const PDFObjectString&>(*written->Get(0)).GetBytes();
    const auto& second = static_cast<const PDFObjectString&>(*written->Get(1)).GetBytes();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(second.size(), 16u);
    // The two halves are made separately; one value used twice would fail here.
    EXPECT_NE(first, second);
  }
}

TEST_F(FileWriterTest, StoredStreamsKeepTheirBytesAndDecodedOnesAreCompressed) {
  // The length is given because the data holds zero bytes, at the first of which a plain C string
  // would end.
  const std::string stored("x\x9c\x03\x00\x00\x00\x00\x01", 8);  // zlib of nothing
  // Two full copy blocks and 123 bytes more, so the copy has to pass through several blocks and a
  // last one that is only partly filled.
  const std::string big = KeloTest::PatternBytes(FileWriter::kCopyBlock * 2 + 123);
  Open(BuildPdf({{1, "<< /Type /Catalog /Pages 2 0 R /S [4 0 R 5 0 R 6 0 R 7 0 R] >>"},
                 {2, "<< /Type /Pages /Kids [] /Count 0 >>"},
                 {4, StreamBody("/Filter /FlateDecode /DecodeParms << /Predictor 1 >>", stored)},
                 {5, StreamBody("", big)},
                 {6, "<< /Length 8 0 R >>\nstream\nabcdef\nendstream"},
                 {7, StreamBody("", "old data")},
                 {8, "6"}},
                "/Size 9 /Root 1 0 R"));
  // A consumer has decoded 5: what is written is still its stored bytes.
  auto* five = static_cast<PDFObjectStream*>(file_->LoadObjByRef(PDFObjectReference(5, 0)));
  ASSERT_TRUE(file_->EnsureStreamLoaded(*five));
  // 7 is replaced by a stream made in memory with decoded data.
  const std::string content = "BT /F1 12 Tf (made in memory) Tj ET";
  auto made = std::make_shared<PDFObjectStream>();
  made->SetData(std::vector<std::uint8_t>(content.begin(), content.end()));
  // The state decides what the writer does: Decoded data is compressed on the way out, while
  // stored data is copied with the filters it already has.
  made->SetState(StreamState::Decoded);
  made->Set("Type", PDFObjectName("XObject"));
  file_->SetIndirectObject(made, 7);

  const WrittenFile written = Save();
  // Length is written first, then the stream's own entries. Filter and DecodeParms stay because
  // the bytes they describe are not touched.
  EXPECT_EQ(written.Object(4), "4 0 obj\r\n<</Length 8/Filter /FlateDecode/DecodeParms <</Predictor 1>>>>stream\r\n" +
                                   stored + "\r\nendstream\r\nendobj");
  EXPECT_EQ(written.Object(5),
            "5 0 obj\r\n<</Length " + std::to_string(big.size()) + ">>stream\r\n" + big + "\r\nendstream\r\nendobj");
  // The indirect length is given directly; its object is not needed.
  EXPECT_EQ(written.Object(6), "6 0 obj\r\n<</Length 6>>stream\r\nabcdef\r\nendstream\r\nendobj");
  // Object 8 held the length of 6 and nothing else names it, so it drops out once the length is
  // written directly.
  EXPECT_EQ(written.offsets.count(8), 0u);

  const std::string seven = written.Object(7);
  // Only the beginning is compared, as the compressed size is not known in advance.
  ASSERT_EQ(seven.rfind("7 0 obj\r\n<</Length ", 0), 0u) << seven;
  EXPECT_NE(seven.find("/Filter /FlateDecode/Type/XObject>>stream\r\n"), std::string::npos) << seven;
  const std::size_t dataAt = seven.find("stream\r\n") + 8;
  // The end is searched from the back, since compressed data may itself hold any sequence of
  // bytes.
  const std::string data = seven.substr(dataAt, seven.rfind("\r\nendstream") - dataAt);
  // 19 is the length of "7 0 obj\r\n<</Length ", so the number starts there. It must count the
  // data without the line break before endstream.
  EXPECT_EQ(std::stoul(seven.substr(19)), data.size());
  CFlate_Filter filter;
  const CodecResult inflated =
      InflateToMemory(filter, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  ASSERT_TRUE(inflated.ok);
  EXPECT_EQ(std::string(inflated.data.begin(), inflated.data.end()), content);
  // The objects in memory are untouched by the save.
  EXPECT_EQ(made->GetState(), StreamState::Decoded);
  EXPECT_EQ(std::string(made->GetBuffer().begin(), made->GetBuffer().end()), content);
}

// The peak of the process's resident memory, in KiB, from the kernel's status file.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // 6 is the length of the label; stol skips the blanks after it and stops before the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  // No such line: the caller takes the negative value as a reason to skip.
  return -1;
}

TEST_F(FileWriterTest, StoredStreamsAreCopiedInBoundedMemory) {
  // Resetting the peak needs a kernel that offers it.
  if (!(std::ofstream("/proc/self/clear_refs") << "5") || PeakResidentKiB() < 0) {
    GTEST_SKIP() << "the peak of resident memory cannot be measured here";
  }
  // 192 MiB, six times the growth allowed below, so a save that held the stream whole could not
  // pass.
  constexpr std::size_t kStreamSize = std::size_t{192} << 20;
  const fs::path in = scratch_ / "large.pdf";
  {
    // Written piece by piece, so that the test itself never holds the data.
    std::ofstream out(in, std::ios::binary);
    std::string head = "%PDF-1.4\n";
    // The size of the text so far is the offset at which the next object begins; the three offsets
    // go into the table.
    const std::size_t catalog = head.size();
    head += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Data 3 0 R >>\nendobj\n";
    const std::size_t pages = head.size();
    head += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const std::size_t data = head.size();
    head += "3 0 obj\n<< /Length " + std::to_string(kStreamSize) + " >>\nstream\n";
    out << head;
    const std::string block = KeloTest::PatternBytes(1 << 20);
    // The stream size is a multiple of the 1 MiB block, so 192 writes give exactly the Length
    // stated.
    for (std::size_t done = 0; done < kStreamSize; done += block.size()) out << block;
    // 18 is the length of "\nendstream\nendobj\n", which stands between the data and the table.
    const std::size_t xref = head.size() + kStreamSize + 18;
    char entries[128];
    std::snprintf(entries, sizeof entries, "%010zu 00000 n\r\n%010zu 00000 n\r\n%010zu 00000 n\r\n", catalog, pages,
                  data);
    out << "\nendstream\nendobj\nxref\n0 4\n0000000000 65535 f\r\n"
        << entries << "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n"
        << xref << "\n%%EOF\n";
  }
  // Loaded here and not through Open, which takes the whole file as a string and would put the
  // data in memory.
  file_ = std::make_unique<PDFFile>(lock_);
  file_->Load(in);

  // Writing 5 sets the peak back to the present size. It is done after loading, so that only the
  // save is measured, and the temporary stream is closed, and so flushed, before the next line
  // reads the peak.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = PeakResidentKiB();
  SaveContext context;
  FileWriter(*file_).SaveTo(scratch_ / "out.pdf", context);
  const long grown = PeakResidentKiB() - before;
  EXPECT_LT(grown, 32 * 1024) << "the save held " << grown << " KiB more at its peak";
  // The written file reads back with the whole stream in place.
  PDFFile written(lock_);
  // Read back as a PDFFile, because WrittenFile would load all the bytes.
  written.Load(scratch_ / "out.pdf");
  const PDFObject* stream = written.LoadObjByRef(PDFObjectReference(3, 0));
  ASSERT_EQ(stream->GetType(), EPOT_Stream);
  EXPECT_EQ(static_cast<const PDFObjectStream*>(stream)->GetLength(), static_cast<std::int64_t>(kStreamSize));
  EXPECT_GT(fs::file_size(scratch_ / "out.pdf"), kStreamSize);
}

TEST_F(FileWriterTest, OffsetsAreWrittenInFullTenDigits) {
  CPDF_Xref_Table table;
  table.Set_Entry(1, XrefEntry{15, 0, 1});
  // Too large for a signed 32-bit integer. The second value is the generation, written as 00007.
  table.Set_Entry(2, XrefEntry{std::int64_t{3000000000}, 7, 1});
  // Too large for 32 bits even unsigned: a cut value would come out as 20 instead of 4294967316.
  table.Set_Entry(3, XrefEntry{std::int64_t{4294967296} + 20, 65535, 1});
  PDFObjectDictionary trailer;
  trailer.Set("Size", PDFObjectInt(4));
  CMemory_Output_Buffer out;
  FileWriter::Save_Xref_Table(table, trailer, out);
  EXPECT_EQ(out.GetString(),
            "xref\r\n0 1\r\n0000000000 65535 f\r\n1 3\r\n"
            "0000000015 00000 n\r\n3000000000 00007 n\r\n4294967316 65535 n\r\n"
            "trailer\n<</Size 4>>");

  // Past ten digits a classic table cannot name the object: the save fails.
  table.Set_Entry(4, XrefEntry{std::int64_t{10000000000}, 0, 1});
  // 10000000000 has eleven digits, one more than the field holds; writing it would shift every
  // byte after it.
  CMemory_Output_Buffer tooFar;
  EXPECT_THROW(FileWriter::Save_Xref_Table(table, trailer, tooFar), CFile_Exception);
}

// A whole file's section names every number below Size, the unused ones free, so that readers
// need not rebuild it; an update lists only its own runs, the earlier sections naming the rest.
TEST_F(FileWriterTest, AWholeFileListsEveryNumberAndAnUpdateOnlyItsOwn) {
  CPDF_Xref_Table table;
  table.Set_Entry(1, XrefEntry{15, 0, 1});
  table.Set_Entry(3, XrefEntry{40, 2, 1});
  PDFObjectDictionary trailer;
  trailer.Set("Size", PDFObjectInt(5));
  // Entry 0 has a subsection of its own in both forms.
  const std::string head = "xref\r\n0 1\r\n0000000000 65535 f\r\n";
  CMemory_Output_Buffer whole;
  // Size 5 means numbers 1 to 4, so 2 and 4, which the table does not hold, appear as free
  // entries.
  FileWriter::Save_Xref_Table(table, trailer, whole);
  EXPECT_EQ(whole.GetString(), head +
                                   "1 4\r\n0000000015 00000 n\r\n0000000000 00000 f\r\n0000000040 00002 n\r\n"
                                   "0000000000 00000 f\r\ntrailer\n<</Size 5>>");
  CMemory_Output_Buffer update;
  // The last argument asks for an update: the gap at 2 now splits the list into the runs "1 1" and
  // "3 1", and 4 is not mentioned.
  FileWriter::Save_Xref_Table(table, trailer, update, true);
  EXPECT_EQ(update.GetString(),
            head + "1 1\r\n0000000015 00000 n\r\n3 1\r\n0000000040 00002 n\r\ntrailer\n<</Size 5>>");
  // A Size that free entries would blow up (a hostile source's object numbers) lists the runs.
  trailer.Set("Size", PDFObjectInt(std::int64_t{1} << 30));
  CMemory_Output_Buffer huge;
  // Listing every number below this Size would take about 21 GB at 20 bytes an entry; the bound of
  // 200 bytes shows that only the runs are there.
  FileWriter::Save_Xref_Table(table, trailer, huge);
  EXPECT_LT(huge.GetString().size(), std::size_t{200});
}

// A stand-in security handler: "encrypts" by XOR with a byte of the object number, counts its
// calls and says whether the save keeps the source's key.
class XorSecurity : public IFileSecurityHandler, public IFileWriterSecurity {
 public:
  // XOR undoes itself, so the same call encrypts and decrypts. For object 4 the byte is 0x5A ^ 4 =
  // 0x5E: 'n' (0x6E) becomes '0' (0x30), and a second call gives 'n' again.
  static std::string Apply(std::string bytes, std::int32_t number) {
    for (char& c : bytes) c = static_cast<char>(c ^ (0x5A ^ (number & 0xFF)));
    return bytes;
  }
  static std::vector<std::uint8_t> Apply(const std::vector<std::uint8_t>& data, std::int32_t number) {
    const std::string bytes = Apply(std::string(data.begin(), data.end()), number);
    return {bytes.begin(), bytes.end()};
  }

  void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t) override {
    // A string that comes with number 0 belongs to no numbered object and is left as it is.
    if (number != 0) string.SetBytes(Apply(string.GetBytes(), number));
  }
  void DecryptStream(PDFObjectStream& stream) override {
    ++streamsDecrypted;
    stream.SetData(Apply(stream.GetBuffer(), stream.GetObjectNumber()));
  }
  bool AuthenticateUser(const std::wstring&) override { return true; }
  bool AuthenticateOwner(const std::wstring&) override { return true; }

  std::unique_ptr<PDFObjectDictionary> MakeEncryptDictionary() override {
    // No dictionary means that the file is written unprotected, without an Encrypt entry.
    if (!encrypts) return nullptr;
    auto dictionary = std::make_unique<PDFObjectDictionary>();
    dictionary->Set("Filter", PDFObjectName("Xor"));
    // Expected in the output as (plain): the strings of the Encrypt dictionary itself must not be
    // encrypted, as a reader needs them before it has a key.
    dictionary->Set("O", PDFObjectLiteral("plain"));
    return dictionary;
  }
  void Encrypt(PDFObject& object, std::int32_t number, std::uint16_t) override {
    if (!encrypts) return;
    if (object.GetType() == EPOT_Stream) {
      ++streamsEncrypted;
      auto& stream = static_cast<PDFObjectStream&>(object);
      // Uses the number the stream carries, not the argument, so a copy made for writing has to
      // keep its object number or the bytes come out wrong.
      stream.SetData(Apply(stream.GetBuffer(), stream.GetObjectNumber()));
      // The buffer now holds encrypted bytes. Left as Decoded, it could be taken for content still
      // to be compressed.
      stream.SetState(StreamState::Raw);
    } else {
      // Whatever is not a stream is taken to be a string, so the writer may pass nothing else.
      auto& string = static_cast<PDFObjectString&>(object);
      string.SetBytes(Apply(string.GetBytes(), number));
    }
  }
  bool KeepsSourceEncryption() override { return keepsKey; }
  // Stays empty unless a save hands over a new identifier, which is how a test sees that the
  // existing one was kept.
  void SetDocumentIdentifier(const std::string& identifier) override { newIdentifier = identifier; }

  bool encrypts = true;
  bool keepsKey = true;
  int streamsDecrypted = 0;
  int streamsEncrypted = 0;
  std::string newIdentifier;
};

class FileWriterEncryptionTest : public FileWriterTest {
 protected:
  // Objects 1 to 5 of an "encrypted" file: strings and stream data XORed by object number.
  void OpenEncrypted() {
    const std::string content = "0 0 m 100 100 l S";
    // Each string and stream is encrypted with the number of the object that holds it, so a writer
    // using a wrong number gives other bytes. The signature's Contents alone are in the clear, and
    // 9 is the source's Encrypt dictionary.
    Open(
        BuildPdf({{1, kCatalog},
                  {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
                  {3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /T " + Hex(XorSecurity::Apply("title", 3)) + " >>"},
                  {4, StreamBody("/Note " + Hex(XorSecurity::Apply("note", 4)), XorSecurity::Apply(content, 4))},
                  {5, "<< /Sig << /Type /Sig /ByteRange [0 1 2 3] /Contents <0102> /Reason " +
                          Hex(XorSecurity::Apply("why", 5)) + " >> >>"},
                  {9, "<< /Filter /Xor >>"}},
                 "/Size 10 /Root 1 0 R /Encrypt 9 0 R /ID [<aa> <bb>]"),
        false);
    security_ = std::make_shared<XorSecurity>();
    // Installed before any test looks at an object: strings read after this come out decrypted.
    file_->SetSecurityHandler(security_);
    // The source's catalog names only the pages. This one also reaches the signature in 5 and the
    // stream made below in 6, so both are written.
    auto catalog = std::make_shared<PDFObjectDictionary>();
    catalog->Set("Type", PDFObjectName("Catalog"));
    catalog->Set("Pages", PDFObjectReference(2, 0));
    catalog->Set("Extra", PDFObjectReference(5, 0));
    catalog->Set("Made", PDFObjectReference(6, 0));
    file_->SetIndirectObject(catalog, 1);
    // A stream made in memory from data that was never encrypted, in the stored state.
    const std::string plain = "made in memory";
    file_->SetIndirectObject(
        std::make_shared<PDFObjectStream>(std::vector<std::uint8_t>(plain.begin(), plain.end()), FilterCode::None), 6);
  }

  std::shared_ptr<XorSecurity> security_;
};

TEST_F(FileWriterEncryptionTest, SameKeyCopiesStoredBytesAndEncryptsStringsAgain) {
  OpenEncrypted();
  const std::string stored = XorSecurity::Apply("0 0 m 100 100 l S", 4);
  const WrittenFile written = Save();
  EXPECT_EQ(security_->streamsDecrypted, 0) << "stored bytes are copied as they are";
  EXPECT_NE(written.Object(4).find("stream\r\n" + stored + "\r\nendstream"), std::string::npos);
  EXPECT_NE(written.Object(4).find("/Note" + Hex(XorSecurity::Apply("note", 4))), std::string::npos);
  EXPECT_NE(written.Object(3).find("/T" + Hex(XorSecurity::Apply("title", 3))), std::string::npos);
  // The signature's Contents stay in the clear, its other strings do not.
  EXPECT_NE(written.Object(5).find("/Contents<0102>"), std::string::npos) << written.Object(5);
  EXPECT_NE(written.Object(5).find("/Reason" + Hex(XorSecurity::Apply("why", 5))), std::string::npos);
  // Data made in memory is encrypted once and never decrypted first.
  EXPECT_NE(written.Object(6).find("stream\r\n" + XorSecurity::Apply("made in memory", 6) + "\r\nendstream"),
            std::string::npos);
  // That one is object 6. Object 4 is copied in its stored form and must not be encrypted a second
  // time.
  EXPECT_EQ(security_->streamsEncrypted, 1);
  // A new Encrypt dictionary under the next number, written as it stands; Size covers it.
  EXPECT_EQ(written.Object(10), "10 0 obj\r\n<</Filter/Xor/O(plain)>>\r\nendobj");
  // The source's dictionary is named no longer, so it is not carried over beside the new one.
  EXPECT_EQ(written.offsets.count(9), 0u);
  // The source's Size of 10 gives the new dictionary its number, and Size then grows to 11.
  EXPECT_EQ(written.trailer, "<</Encrypt 10 0 R/ID[<aa> <bb>]/Root 1 0 R/Size 11>>");
  EXPECT_TRUE(security_->newIdentifier.empty()) << "the existing ID is kept";
  // The objects in memory keep their plain strings.
  const auto* page = static_cast<const PDFObjectDictionary*>(file_->LoadObjByRef(PDFObjectReference(3, 0)));
  // Encrypting for the file is done on copies; otherwise the document would show scrambled text
  // after a save.
  EXPECT_EQ(static_cast<const PDFObjectString*>(page->Get("T"))->GetBytes(), "title");
}

TEST_F(FileWriterEncryptionTest, NewKeyDecryptsStoredDataAndEncryptsItAgain) {
  OpenEncrypted();
  // The handler's byte does not really change, so the output looks the same as with a kept key.
  // The counters are what prove that the data went through decryption and encryption.
  security_->keepsKey = false;
  const WrittenFile written = Save();
  EXPECT_EQ(security_->streamsDecrypted, 1) << "only the stream stored in the source is decrypted";
  // Both streams: 4 after its decryption, and 6 straight from memory.
  EXPECT_EQ(security_->streamsEncrypted, 2);
  EXPECT_NE(written.Object(4).find("stream\r\n" + XorSecurity::Apply("0 0 m 100 100 l S", 4) + "\r\nendstream"),
            std::string::npos);
  EXPECT_NE(written.Object(6).find("stream\r\n" + XorSecurity::Apply("made in memory", 6) + "\r\nendstream"),
            std::string::npos);
}

TEST_F(FileWriterEncryptionTest, ClearedPasswordsWriteThePlainFileWithoutEncrypt) {
  OpenEncrypted();
  // Needed as well as `encrypts`: with the key kept, the stored bytes of object 4 would be copied
  // still encrypted into a file without an Encrypt entry.
  security_->keepsKey = false;
  security_->encrypts = false;
  const WrittenFile written = Save();
  EXPECT_NE(written.Object(4).find("stream\r\n0 0 m 100 100 l S\r\nendstream"), std::string::npos);
  EXPECT_NE(written.Object(3).find("/T" + Hex("title")), std::string::npos);
  EXPECT_NE(written.Object(6).find("stream\r\nmade in memory\r\nendstream"), std::string::npos);
  EXPECT_EQ(written.trailer.find("/Encrypt"), std::string::npos);
  // Size stays 10, as no Encrypt dictionary takes a new number.
  EXPECT_EQ(written.trailer, "<</ID[<aa> <bb>]/Root 1 0 R/Size 10>>");
}

TEST_F(FileWriterEncryptionTest, AnEncryptedFileIsNotWrittenWithoutItsHandler) {
  OpenEncrypted();
  // The trailer still names Encrypt. Saving without the handler could only give a file whose data
  // no longer matches its protection, so the writer refuses.
  file_->SetSecurityHandler(nullptr);
  SaveContext context;
  EXPECT_THROW(FileWriter(*file_).SaveTo(scratch_ / "out.pdf", context), CFile_Exception);
  EXPECT_FALSE(fs::exists(scratch_ / "out.pdf"));
}

TEST_F(FileWriterTest, ExternalDataIsCompressedFromItsFile) {
  Open(BuildPdf(
      {{1, "<< /Type /Catalog /Pages 2 0 R /E 3 0 R >>"}, {2, "<< /Type /Pages /Kids [] /Count 0 >>"}, {3, "null"}},
      "/Size 4 /Root 1 0 R"));
  const std::string content = KeloTest::PatternBytes(10000);
  KeloTest::WriteFile(scratch_ / "external.bin", content);
  // The stream is given a path and no data. It replaces the null that held number 3 in the source.
  file_->SetIndirectObject(std::make_shared<PDFObjectStream>(Platform::FromPath(scratch_ / "external.bin")), 3);
  const WrittenFile written = Save();
  const std::string three = written.Object(3);
  const std::size_t dataAt = three.find("stream\r\n") + 8;
  const std::string data = three.substr(dataAt, three.rfind("\r\nendstream") - dataAt);
  CFlate_Filter filter;
  const CodecResult inflated =
      InflateToMemory(filter, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  ASSERT_TRUE(inflated.ok);
  // The external file's content now lies in the PDF itself, compressed, with nothing lost.
  EXPECT_EQ(std::string(inflated.data.begin(), inflated.data.end()), content);
  EXPECT_NE(three.find("/Filter /FlateDecode"), std::string::npos);
}

// --- Failures leave the target as it was ---

class FileWriterFailureTest : public FileWriterTest {
 protected:
  void SetUp() override {
    // The 300000 bytes in object 4 are stored without a filter and copied as they are, so the
    // output is sure to pass the 100 KiB limit used below.
    Open(BuildPdf({{1, kCatalog}, {2, kPages}, {3, kPage}, {4, StreamBody("", KeloTest::PatternBytes(300000))}},
                  "/Size 5 /Root 1 0 R"));
    KeloTest::WriteFile(target_, "the old target");
  }
  // Files in the scratch folder other than the source and the target (left-over temporaries).
  std::vector<fs::path> Strays() const {
    std::vector<fs::path> strays;
    for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
      // Source and target are expected; any other file counts as left over, including one a test
      // makes itself, which it must remove first.
      if (entry.path() != scratch_ / "in.pdf" && entry.path() != target_) strays.push_back(entry.path());
    }
    return strays;
  }

  // scratch_ belongs to the base class, so it already exists when this is initialised.
  fs::path target_ = scratch_ / "target.pdf";
};

TEST_F(FileWriterFailureTest, CancelRaisesBeforeTheNextObject) {
  SaveContext context;
  // Cancelled before the save starts, so not even the first object is written.
  context.Cancel();
  try {
    FileWriter(*file_).SaveTo(target_, context);
    // Reached only when SaveTo returns normally.
    FAIL() << "a cancelled save must raise";
  } catch (const CCore_Exception& error) {
    // Code 0 together with this text tells a cancel from a real error.
    EXPECT_EQ(error.GetErrorCode(), 0);
    EXPECT_NE(std::string(error.what()).find("Abort save thread"), std::string::npos);
  }
  EXPECT_EQ(KeloTest::ReadFile(target_), "the old target");
  EXPECT_TRUE(Strays().empty());
}

// Cancels the save once it has written a number of objects, as a progress dialog would.
class CancelAfter : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
 public:
  CancelAfter(SaveContext& context, int objects) : context_(context), left_(objects) {
    // The listener is registered for as long as this object lives, so it has to be destroyed
    // before the context. The tests ensure that by declaring it after the context.
    context_.ObserverGUI::ProgressModel::AddListener(this);
  }
  ~CancelAfter() override { context_.ObserverGUI::ProgressModel::RemoveListener(this); }
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>&) override {
    // Each object written raises the percentage of the objects step.
    if (context_.GetStep() == SaveContext::StepObjects && context_.GetPercentValue() > 0.0f && --left_ == 0) {
      // The counter falls only for changes that count and passes zero once, so later notices do
      // not cancel again.
      context_.Cancel();
    }
  }

 private:
  SaveContext& context_;
  int left_;
};

TEST_F(FileWriterFailureTest, CancelDuringTheSaveStopsBeforeTheNextObject) {
  SaveContext context;
  CancelAfter cancel(context, 2);
  FileHandle target;
  // Save is called on a handle of the test's own because SaveTo would leave no partial output to
  // look at.
  ASSERT_TRUE(target.CreateExclusive(scratch_ / "partial.pdf"));
  FileWriter writer(*file_);
  EXPECT_THROW(writer.Save(target, context), CCore_Exception);
  target.Close();
  // The catalog and the pages were written, the page was not.
  const std::string partial = KeloTest::ReadFile(scratch_ / "partial.pdf");
  EXPECT_NE(partial.find("2 0 obj"), std::string::npos);
  EXPECT_EQ(partial.find("3 0 obj"), std::string::npos);
  // The table comes after the objects, so a stopped save has none.
  EXPECT_EQ(partial.find("xref"), std::string::npos);

  // Through SaveTo the target stays as it was and no temporary file is left.
  SaveContext again;
  // Three this time, so the page is written as well before the save stops.
  CancelAfter cancelAgain(again, 3);
  EXPECT_THROW(FileWriter(*file_).SaveTo(target_, again), CCore_Exception);
  EXPECT_EQ(KeloTest::ReadFile(target_), "the old target");
  // The test's own file goes first; what Strays finds after that could come only from SaveTo.
  fs::remove(scratch_ / "partial.pdf");
  EXPECT_TRUE(Strays().empty());
}

TEST_F(FileWriterFailureTest, AFullDiskFailsTheSave) {
  FileHandle full;
  if (!full.Open("/dev/full", false)) GTEST_SKIP() << "/dev/full is not available";
  SaveContext context;
  // /dev/full opens normally, but writes to it fail as on a full disk. That must surface as a
  // write error and not be lost in buffering.
  EXPECT_THROW(FileWriter(*file_).Save(full, context), CBuffer_Exception);
}

TEST_F(FileWriterFailureTest, AFileSizeLimitFailsTheSaveAndKeepsTheTarget) {
  // In a child: a limit of 100 KiB on the files it writes, with the signal turned into an error.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process; ignored, the write past the limit returns an error
    // instead.
    signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit alike. An ordinary process cannot raise a hard limit again, which is why
    // this happens in a child and not in the test process.
    const rlimit limit{100 * 1024, 100 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveContext context;
    try {
      FileWriter(*file_).SaveTo(target_, context);
    } catch (const CBuffer_Exception&) {
      // 3 is the result wanted, 4 means some other exception and 0 a save that went through. _exit
      // skips destructors and exit handlers, so the child neither removes the scratch folder nor
      // reports test results of its own.
      _exit(3);
    } catch (...) {
      _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // False if a signal ended the child, in which case there is no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the save must fail with a write error";
  EXPECT_EQ(KeloTest::ReadFile(target_), "the old target");
  EXPECT_TRUE(Strays().empty());
}

TEST_F(FileWriterFailureTest, SuccessReplacesTheTargetAndKeepsItsPermissions) {
  // Group may read and others may not, so the check below can tell these rights from the usual
  // defaults of a new file.
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveContext context;
  FileWriter(*file_).SaveTo(target_, context);
  EXPECT_EQ(KeloTest::ReadFile(target_).substr(0, 8), "%PDF-1.4");
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(Strays().empty());
  // The table is the last step, and the context stays there at 100 percent.
  EXPECT_EQ(context.GetStep(), SaveContext::StepXrefTable);
  EXPECT_EQ(context.GetProgress(), 100);

  // A read-only target is not replaced.
  fs::permissions(target_, fs::perms::owner_read);
  const std::string before = KeloTest::ReadFile(target_);
  // A file's own permissions do not keep it from being replaced by a rename in a writable folder,
  // so the save itself has to refuse.
  EXPECT_THROW(FileWriter(*file_).SaveTo(target_, context), CBuffer_Exception);
  EXPECT_EQ(KeloTest::ReadFile(target_), before);
}

}  // namespace
}  // namespace file_writer_test
