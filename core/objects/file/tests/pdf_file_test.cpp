// The file reader on small files made here: structure loading, object loading and ownership,
// object streams, stream data, the rebuild by scanning, the security seam and the document lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/codecs/flate/flate_encode.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/thread_mark.h"
#include "testing/whole_file.h"

namespace pdf_file_test {
namespace {

using namespace Core;
using KeloTest::ObjectStreamOf;
using KeloTest::PdfBuilder;
namespace fs = std::filesystem;

// Answers "?" for every type other than the two string kinds and names, so a comparison against
// the shared null or a number fails with a readable text. The pointer itself must not be null,
// because it is dereferenced at once.
std::string Text(const PDFObject* object) {
  if (object->GetType() == EPOT_Literal || object->GetType() == EPOT_HexString) {
    return static_cast<const PDFObjectString*>(object)->GetBytes();
  }
  if (object->GetType() == EPOT_Name) return static_cast<const PDFObjectName*>(object)->GetName();
  return "?";
}

// The text of the only repair of that kind the file lists ("" when it lists none or several).
std::string RepairText(const PDFFile& file, FileRepair::Kind kind) {
  std::string text;
  for (const FileRepair& repair : file.GetRepairs()) {
    if (repair.kind != kind) continue;
    // Text from an earlier match means this is the second repair of the kind. Answering "" makes a
    // test that expects one exact text fail when the same repair is listed twice.
    if (!text.empty()) return "";
    text = repair.text;
  }
  return text;
}

// Uses -1 as the mark for "not an integer", so it suits expectations of other values; a stored -1
// could not be told apart from a wrong type.
std::int64_t IntOf(const PDFObject* object) {
  return object->GetType() == EPOT_Int ? static_cast<const PDFObjectInt*>(object)->GetValue() : -1;
}

// Fixture that owns one file at a time. file_ is declared last and so destroyed first, while the
// lock it was constructed with and the scratch folder it reads from still exist.
class PdfFileTest : public ::testing::Test {
 protected:
  // Writes the bytes and opens them.
  PDFFile& Open(const std::string& bytes) {
    // The counter gives each call a new name, because file_ may still hold the document opened by
    // the call before while the new bytes are written.
    path_ = scratch_ / ("file" + std::to_string(++count_) + ".pdf");
    KeloTest::WriteFile(path_, bytes);
    // Replacing file_ destroys the previous PDFFile, so a reference or object taken from an
    // earlier call must not be used after this. file_ is set before Load runs, so when Load throws
    // it holds a file that did not load.
    file_ = std::make_unique<PDFFile>(documentLock_);
    file_->Load(path_);
    return *file_;
  }
  // Returns a plain pointer without ownership. The generation is an int for the caller's
  // convenience and is narrowed to the 16 bits a reference takes.
  PDFObject* Get(int number, int generation = 0) {
    return file_->LoadObjByRef(PDFObjectReference(number, static_cast<std::uint16_t>(generation)));
  }
  // The cast is not checked: the caller must already know that the object is a dictionary.
  const PDFObject* Entry(const PDFObject* dictionary, const char* key) {
    return static_cast<const PDFObjectDictionary*>(dictionary)->Get(key);
  }

  KeloTest::ScratchFolder scratch_;
  fs::path path_;
  int count_ = 0;
  CriticalSection documentLock_;
  std::unique_ptr<PDFFile> file_;
};

// A plain file: catalog 1, pages 2, a string 3, a stream 4.
PdfBuilder SimpleFile(const std::string& header = "%PDF-1.7\n") {
  // The header is a parameter so that a test can damage it and keep the rest of the file the same.
  // The builder is returned rather than the bytes, which lets callers ask for the offset of each
  // object.
  PdfBuilder pdf(header);
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  pdf.AddObject(3, "(three)");
  pdf.AddStream(4, "", "stream data");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf;
}

// --- Structure ---

TEST_F(PdfFileTest, GarbageBeforeTheHeaderShiftsEveryOffset) {
  const PdfBuilder pdf = SimpleFile();
  // The builder counted its offsets without the 100 extra bytes, so each offset in the table, and
  // startxref itself, is 100 too small for the file as written.
  PDFFile& file = Open(std::string(100, '#') + pdf.Bytes());
  EXPECT_EQ(file.GetHeaderOffset(), 100);
  EXPECT_EQ(RepairText(file, FileRepair::Kind::HeaderMoved),
            "header found at offset 100; the bytes before it are ignored");
  // One repair in the list and no rebuild show that the shift alone made the table usable; a scan
  // would also have found object 3 and hidden a failure.
  EXPECT_EQ(file.GetRepairs().size(), 1u);
  EXPECT_EQ(file.GetMajorVersion(), 1);
  EXPECT_EQ(file.GetMinorVersion(), 7);
  EXPECT_FALSE(file.IsRebuilt());
  EXPECT_EQ(Text(Get(3)), "three");
  XrefEntry entry;
  ASSERT_TRUE(file.GetXrefTable()->Find(3, entry));
  // The table keeps the number from the file, so whoever reads at an entry's offset has to add the
  // header offset, here 100.
  EXPECT_EQ(entry.offset, static_cast<std::int64_t>(pdf.Offset(3)));  // stored as written
  ASSERT_EQ(file.Get_Xref_Offsets().size(), 1u);
  EXPECT_EQ(file.GetLastSectionOffset(), file.Get_Xref_Offsets()[0]);
}

TEST_F(PdfFileTest, HybridFileReadsTheStreamNamedByXRefStmShiftedLikeEveryOffset) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  const auto [entries, data] = ObjectStreamOf({{4, "(packed)"}});
  pdf.AddStream(3, entries, data);
  const std::vector<int> w = {1, 2, 1};
  // With widths 1, 2 and 1 each row takes 4 bytes. /Index [3 2] assigns the rows to objects 3 and
  // 4: object 3 lies at a file offset, object 4 is the item at index 0 inside object stream 3.
  const std::string rows = PdfBuilder::StreamEntry(w, {1, pdf.Offset(3), 0}) + PdfBuilder::StreamEntry(w, {2, 3, 0});
  // Taken before the stream is added, so it is the offset at which object 5 begins. It goes into
  // /XRefStm without the 100 bytes put in front later, which is what makes the reader apply the
  // shift there too.
  const std::size_t stream = pdf.Size();
  pdf.AddStream(5, "/Type /XRef /W [1 2 1] /Index [3 2] /Size 6", rows);
  pdf.AddXrefSection("/Size 6 /Root 1 0 R /XRefStm " + std::to_string(stream), {4});

  PDFFile& file = Open(std::string(100, '#') + pdf.Bytes());
  EXPECT_FALSE(file.IsRebuilt());
  XrefEntry entry;
  ASSERT_TRUE(file.GetXrefTable()->Find(4, entry));
  // Type 2 means packed in an object stream. Together with the check that no rebuild ran, it shows
  // that the entry came from the stream named by /XRefStm.
  EXPECT_EQ(entry.type, 2);
  EXPECT_EQ(Text(Get(4)), "packed");
  EXPECT_EQ(Text(Entry(Get(1), "Type")), "Catalog");
}

TEST_F(PdfFileTest, DoubledPercentSignIsNoHeaderAndTheRebuildOpensTheFile) {
  // The bytes still contain %PDF-1.4 after the first percent sign, yet the version must stay 0.0:
  // a match in the middle of the line does not count as a header.
  PDFFile& file = Open(SimpleFile("%%PDF-1.4\n").Bytes());
  EXPECT_EQ(file.GetMajorVersion(), 0);
  EXPECT_EQ(file.GetMinorVersion(), 0);
  EXPECT_TRUE(file.IsRebuilt());
  EXPECT_EQ(RepairText(file, FileRepair::Kind::TableRebuilt), "cross-reference table rebuilt: PDF header id missing");
  EXPECT_EQ(Text(Get(3)), "three");
}

// Every section of the loop has been read when it closes: the chain ends there, no rebuild.
TEST_F(PdfFileTest, PrevChainThatLoopsEndsWhereItLoops) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  const std::size_t first = pdf.Size();
  // The offset of the second section is not known yet, so six digits hold its place. The later
  // patch must keep that width, or the offsets recorded after this point would be wrong.
  pdf.AddXrefSection("/Size 3 /Root 1 0 R /Prev 999999");  // patched below to point at the second
  pdf.AddObject(3, "(three)");
  const std::size_t second = pdf.Size();
  pdf.AddXrefSection("/Size 4 /Root 1 0 R /Prev " + std::to_string(first));
  std::string bytes = pdf.Bytes();
  // Pads the number with spaces to six characters, so an offset of 312 becomes "312" and three
  // spaces. An offset of more than six digits would make the subtraction wrap around, so this file
  // has to stay small.
  bytes.replace(bytes.find("999999"), 6, std::to_string(second).append(6 - std::to_string(second).size(), ' '));

  PDFFile& file = Open(bytes);
  EXPECT_FALSE(file.IsRebuilt());
  EXPECT_EQ(RepairText(file, FileRepair::Kind::SectionLoopCut),
            "cross-reference section at offset " + std::to_string(first) + " names the section at offset " +
                std::to_string(second) + " read before as the previous one; the chain ends there");
  EXPECT_EQ(Text(Get(3)), "three");
  // Newest section first, and each one listed once although the chain leads back to the second.
  EXPECT_EQ(file.Get_Xref_Offsets(),
            (std::vector<std::int64_t>{static_cast<std::int64_t>(second), static_cast<std::int64_t>(first)}));
}

TEST_F(PdfFileTest, StartxrefFarBeforeTheEndIsFound) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddObject(3, "(three)");
  // The 819200 spaces stand between the objects and the table. They make the file large enough
  // that the padding added at the end is still a modest part of it.
  pdf.AddRaw(std::string(800 * 1024, ' ') + "\n");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  // About 200 KB after the last startxref, in a file of about 1 MB.
  std::string bytes = pdf.Bytes();
  // Each line has 56 bytes, so 4000 of them put 224000 bytes after the last startxref. A search
  // limited to the last few kilobytes would miss it.
  for (int i = 0; i < 4000; ++i) bytes += "% padding after the end of the file, line after line ..\n";
  PDFFile& file = Open(bytes);
  // This is the check that matters: a rebuild would find object 3 as well, so reading it does not
  // prove that startxref was found.
  EXPECT_FALSE(file.IsRebuilt());
  EXPECT_EQ(Text(Get(3)), "three");
}

TEST_F(PdfFileTest, FilesWithoutObjectsFailClearly) {
  // An empty file and one with a valid header but no objects must end in the same error, since the
  // rebuild has nothing to work with in either.
  for (const std::string& bytes : {std::string(), std::string("%PDF-1.4\nno objects here\n%%EOF\n")}) {
    try {
      Open(bytes);
      // Reached when Open returns normally. Without it the test would pass silently if no
      // exception came.
      ADD_FAILURE() << "opened " << bytes.size() << " bytes";
    } catch (const CFile_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), 8);
      EXPECT_NE(std::string(error.what()).find("File structure is illegal."), std::string::npos);
    }
  }
  PDFFile file(documentLock_);
  try {
    file.Load(scratch_ / "missing.pdf");
    ADD_FAILURE() << "opened a missing file";
  } catch (const CFile_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 7);
    EXPECT_NE(std::string(error.what()).find("File is blocked for reading"), std::string::npos);
  }
}

// --- Objects ---

TEST_F(PdfFileTest, MissingObjectsAndOtherGenerationsAnswerTheSharedNull) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddObject(2, "(old generation)", 3);
  pdf.AddXrefSection("/Size 3 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());
  // Compared by address: a missing object is answered with the one shared null object and not with
  // a null pointer, so callers can ask for its type without a check.
  EXPECT_EQ(Get(99), PDFFile::GetNullObject());
  // A reference to another generation than the stored one names an object that is gone, before
  // and after the stored one is loaded.
  EXPECT_EQ(Get(2, 0), PDFFile::GetNullObject());
  EXPECT_EQ(Text(Get(2, 3)), "old generation");
  EXPECT_EQ(Get(2, 4), PDFFile::GetNullObject());
  // HasObject goes by the number alone. It answers true for generation 0 although loading that
  // reference gives the shared null, so a true result does not promise a usable object.
  EXPECT_TRUE(file.HasObject(PDFObjectReference(2, 0)));
  EXPECT_FALSE(file.HasObject(PDFObjectReference(99, 0)));
}

TEST_F(PdfFileTest, ObjectsHandedOutStayValidWhenReplacedOrCleared) {
  PDFFile& file = Open(SimpleFile().Bytes());
  PDFObject* first = Get(3);
  // A second request answers the same pointer, so the object is parsed once and its holders share
  // it.
  EXPECT_EQ(Get(3), first);

  file.SetIndirectObject(std::make_shared<PDFObjectLiteral>("replaced"), 3);
  EXPECT_EQ(Text(Get(3)), "replaced");
  EXPECT_EQ(Text(first), "three");  // still alive for whoever holds it

  PDFObject* replaced = Get(3);
  PDFObject* catalog = Get(1);
  // Clearing also drops the replacement that was set above, not just what had been read from disk.
  // The lookup below therefore falls back to the stored "three".
  file.ClearObjectCache();
  EXPECT_EQ(Text(replaced), "replaced");
  EXPECT_EQ(Text(Entry(catalog, "Type")), "Catalog");
  EXPECT_EQ(Text(Get(3)), "three");  // read again from the file
  // The old catalog is still alive, so its address cannot have been reused, and a different
  // pointer proves that the object was parsed anew.
  EXPECT_NE(Get(1), catalog);
}

TEST_F(PdfFileTest, NewObjectsTakeNumbersFromTheTrailerSize) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  // The file holds just object 1 but declares a size of 20. New numbers start at 20, not at 2, so
  // they cannot collide with numbers the trailer has already claimed.
  pdf.AddXrefSection("/Size 20 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());
  EXPECT_EQ(file.AddIndirectObject(std::make_shared<PDFObjectInt>(1))->GetNumber(), 20);
  EXPECT_EQ(file.AddIndirectObject(std::make_shared<PDFObjectInt>(2))->GetNumber(), 21);
  EXPECT_EQ(IntOf(Get(21)), 2);
  // Object 1 has not been loaded yet, so the mark has nothing to stick to, and loading it
  // afterwards does not bring the mark back. The changed list therefore holds the two added
  // objects alone.
  file.MarkIndirectObjectChanged(1);
  Get(1);
  EXPECT_EQ(file.GetObjectTable()->GetChanged().size(), 2u);
}

TEST_F(PdfFileTest, ObjectStreamIsDecodedOnceForAllItsObjects) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  const auto [entries, data] = ObjectStreamOf({{5, "(five)"}, {6, "[6 0 R]"}, {7, "<< /Seven 7 >>"}});
  const std::string packed(data);
  const std::vector<std::uint8_t> compressed =
      FlateEncode({reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()}).data;
  pdf.AddStream(4, entries + " /Filter /FlateDecode", std::string(compressed.begin(), compressed.end()));
  // An object stream that lists itself, and an entry that names an object stream without it.
  const auto [selfEntries, selfData] = ObjectStreamOf({{8, "(eight)"}});
  pdf.AddStream(8, selfEntries, selfData);
  const std::vector<int> w = {1, 2, 1};
  std::string rows;
  // /Index [1 1 4 5 9 1] gives these seven rows to objects 1, 4 to 8, and 9. Object 8 claims to
  // lie inside stream 8, and object 9 asks for index 3 of stream 4, whose three objects have the
  // indexes 0 to 2.
  for (const auto& row : std::vector<std::vector<std::uint64_t>>{
           {1, pdf.Offset(1), 0}, {1, pdf.Offset(4), 0}, {2, 4, 0}, {2, 4, 1}, {2, 4, 2}, {2, 8, 0}, {2, 4, 3}}) {
    rows += PdfBuilder::StreamEntry(w, row);
  }
  const std::size_t xref = pdf.Size();
  pdf.AddStream(10, "/Type /XRef /W [1 2 1] /Index [1 1 4 5 9 1] /Size 11 /Root 1 0 R", rows);
  pdf.AddStartxref(xref);

  PDFFile& file = Open(pdf.Bytes());
  // Without a rebuild the entries are the ones written above, including the two wrong ones; a scan
  // would have replaced them and the null checks would test something else.
  EXPECT_FALSE(file.IsRebuilt());
  EXPECT_EQ(Text(Get(5)), "five");
  EXPECT_EQ(Get(6)->GetType(), EPOT_Array);
  EXPECT_EQ(IntOf(Entry(Get(7), "Seven")), 7);
  EXPECT_EQ(Get(8), PDFFile::GetNullObject());  // inside itself
  EXPECT_EQ(Get(9), PDFFile::GetNullObject());  // not listed by its stream
  // The stream object itself keeps no data; its decoded form lives in the bounded cache.
  auto* stream = static_cast<PDFObjectStream*>(Get(4));
  EXPECT_EQ(stream->GetState(), StreamState::NotLoaded);
  EXPECT_FALSE(stream->HasData());
}

TEST_F(PdfFileTest, ObjectStreamCacheStaysWithinItsBounds) {
  ObjectStreamCache cache;
  // Forty streams of 1 MiB each. The test needs at least one bound to lie below that, or the first
  // stream would still be there at the end.
  for (int i = 0; i < 40; ++i) {
    auto stream = std::make_shared<DecodedObjectStream>();
    stream->data.resize(1u << 20);
    cache.Put(i, stream);
    EXPECT_LE(cache.GetCount(), ObjectStreamCache::kMaxStreams);
    EXPECT_LE(cache.GetBytes(), ObjectStreamCache::kMaxBytes);
  }
  // The newest entry must survive and the oldest must have gone.
  EXPECT_NE(cache.Find(39), nullptr);
  EXPECT_EQ(cache.Find(0), nullptr);
  // One stream larger than the byte bound is still kept while it is the one in use.
  auto huge = std::make_shared<DecodedObjectStream>();
  // One byte over the bound is enough to push out everything else; the cache must still keep this
  // stream, or its user would have to decode it again for each object.
  huge->data.resize(ObjectStreamCache::kMaxBytes + 1);
  cache.Put(99, huge);
  EXPECT_NE(cache.Find(99), nullptr);
  EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(PdfFileTest, ThreadsReadingOneSharedStreamEachGetAllOfItsData) {
  // A Flate stream drawn by several pages at once: each read loads, copies and lets the data go.
  std::string content;
  for (int i = 0; i < 2000; ++i) content += std::to_string(i) + " 0 m " + std::to_string(i) + " 9 l S\n";
  // About 2000 short lines are compressed, so decoding takes real work and the threads have a
  // chance to overlap.
  const std::vector<std::uint8_t> packed =
      FlateEncode(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size())).data;
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddStream(2, "/Filter /FlateDecode", std::string(packed.begin(), packed.end()));
  pdf.AddXrefSection("/Size 3 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());
  // Fetched once before the threads start, so they share a single stream object and compete for
  // its buffer and state.
  auto& stream = static_cast<PDFObjectStream&>(*Get(2));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        // A new string in each round, because AppendDecodedData adds to what is already there. The
        // threads count failures in an atomic, and the test thread checks the sum of the 400 reads
        // after the join.
        std::string out;
        if (!file.AppendDecodedData(stream, out) || out != content) ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // Data the file can give again is not kept.
  EXPECT_EQ(stream.GetState(), StreamState::NotLoaded);
}

TEST_F(PdfFileTest, StreamWhoseLengthIsItselfIsFoundByItsEnd) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  // Resolving /Length would mean loading object 4 while it is being loaded. The reader has to
  // notice this and measure the data up to the stream's end instead.
  pdf.AddStream(4, "/Length 4 0 R", "self-measured data");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());
  PDFObject* object = Get(4);
  ASSERT_EQ(object->GetType(), EPOT_Stream);
  auto& stream = static_cast<PDFObjectStream&>(*object);
  EXPECT_EQ(stream.GetData(&file), "self-measured data");
}

TEST_F(PdfFileTest, MisplacedObjectsAreFoundThroughOneRebuild) {
  PdfBuilder pdf = SimpleFile();
  std::string bytes = pdf.Bytes();
  // Ten bytes of junk before every object: each entry now points 10 bytes short. (A comment
  // there would be read through: comments stand where white space may.)
  std::string shifted;
  std::size_t last = 0;
  // The loop copies the text up to each object and then adds the 10 junk bytes, so the shifts add
  // up: object 1 moves by 10, object 2 by 20, object 3 by 30 and object 4 by 40.
  for (int number = 1; number <= 4; ++number) {
    shifted += bytes.substr(last, pdf.Offset(number) - last) + "junk-----\n";
    last = pdf.Offset(number);
  }
  shifted += bytes.substr(last);
  // startxref is written again with the table's new position, so the structure loads without
  // trouble and the wrong offsets show up later. The first "xref\n" is the table's own keyword,
  // since the one within startxref comes after it.
  shifted = shifted.substr(0, shifted.rfind("startxref")) + "startxref\n" + std::to_string(shifted.find("xref\n")) +
            "\n%%EOF\n";
  PDFFile& file = Open(shifted);
  // Loading checks no object offsets: the file opens with no repairs, and the first object that
  // cannot be read sets off the rebuild.
  EXPECT_FALSE(file.IsRebuilt());
  EXPECT_TRUE(file.GetRepairs().empty());
  EXPECT_EQ(Text(Get(3)), "three");
  EXPECT_TRUE(file.IsRebuilt());
  EXPECT_NE(RepairText(file, FileRepair::Kind::TableRebuilt).find("rebuilt: object 3 cannot be read at offset"),
            std::string::npos);
  // RepairText answers "" for several entries, so this also shows that a move is reported for the
  // requested object alone, although the others moved too.
  EXPECT_EQ(RepairText(file, FileRepair::Kind::ObjectMoved),
            "object 3: offset off by 30, found at " + std::to_string(pdf.Offset(3) + 30));
  EXPECT_EQ(Text(Entry(Get(1), "Type")), "Catalog");
  XrefEntry entry;
  ASSERT_TRUE(file.GetXrefTable()->Find(2, entry));
  // Object 2 was never requested, yet its entry is right: the rebuild corrected the whole table
  // and not just object 3.
  EXPECT_EQ(entry.offset, static_cast<std::int64_t>(pdf.Offset(2) + 20));
}

// --- Stream data ---

TEST_F(PdfFileTest, StreamDataStates) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  // The hex digits 48 65 6C 6C 6F spell "Hello", and ">" ends the data. Stored and decoded forms
  // differ, so the buffer shows which state the stream is in.
  pdf.AddStream(2, "/Filter /ASCIIHexDecode", "48656C6C6F>");
  pdf.AddXrefSection("/Size 3 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());

  auto& stream = static_cast<PDFObjectStream&>(*Get(2));
  ASSERT_TRUE(file.EnsureStreamLoaded(stream));
  EXPECT_EQ(stream.GetState(), StreamState::Decoded);
  EXPECT_EQ(std::string(stream.GetBuffer().begin(), stream.GetBuffer().end()), "Hello");
  // Asking for the decrypted data of a decoded stream reads the stored bytes again.
  ASSERT_TRUE(file.EnsureStreamDecrypted(stream));
  EXPECT_EQ(stream.GetState(), StreamState::Decrypted);
  EXPECT_EQ(std::string(stream.GetBuffer().begin(), stream.GetBuffer().end()), "48656C6C6F>");

  // Answers the same stream object and turns it back from Decrypted to Decoded. One buffer serves
  // both forms, so a holder of the stream sees its content change.
  EXPECT_EQ(file.Load_Source_Stream(PDFObjectReference(2, 0)), &stream);
  EXPECT_EQ(stream.GetState(), StreamState::Decoded);
  try {
    file.Load_Source_Stream(PDFObjectReference(1, 0));
    ADD_FAILURE() << "a dictionary served as a stream";
  } catch (const CObjects_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 20);
  }
  EXPECT_THROW(file.Load_Decrypt_Stream(PDFObjectReference(1, 0)), CObjects_Exception);

  // Data said to lie beyond the end of the file.
  PDFObjectStream lost;
  // Four bytes remain before the end of the file while 100 are claimed. The load must fail as a
  // whole and leave no partial data behind.
  lost.SetDataPosition(file.GetSize() - 4);
  lost.SetLength(100);
  EXPECT_FALSE(file.LoadStreamData(lost));
  EXPECT_FALSE(lost.HasData());
  PDFObjectStream inMemory;
  EXPECT_FALSE(file.LoadStreamData(inMemory));  // no data position: not from the file
}

TEST_F(PdfFileTest, SaveStreamDataToFileWritesTheContent) {
  const std::string small = KeloTest::PatternBytes(100);
  // More than 64 KiB, so a copy made in blocks of up to that size has to take several turns.
  const std::string large = KeloTest::PatternBytes(70000, 3);
  const std::string text = "Flate content " + KeloTest::PatternBytes(3000, 5);
  const auto flate = FlateEncode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}).data;
  // Rows of 4 bytes with a PNG Up predictor: each row adds 1 to the one above.
  std::string rows;
  std::string predicted;
  // Each stored row is the filter byte 2 followed by four differences from the row above. Row 0
  // stores zeros, rows 1 and 2 store ones, and they decode to rows of 0, 1 and 2. /Columns 4 does
  // not count the filter byte.
  for (int row = 0; row < 3; ++row) {
    rows += std::string(4, static_cast<char>(row));
    predicted += '\x02' + std::string(4, static_cast<char>(row == 0 ? 0 : 1));
  }
  const auto withPredictor =
      FlateEncode({reinterpret_cast<const std::uint8_t*>(predicted.data()), predicted.size()}).data;

  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog >>");
  pdf.AddStream(2, "", small);
  pdf.AddStream(3, "", large);
  pdf.AddStream(4, "/Filter /FlateDecode", std::string(flate.begin(), flate.end()));
  pdf.AddStream(5, "/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 4 >>",
                std::string(withPredictor.begin(), withPredictor.end()));
  // An empty stream must still succeed and leave an empty file, not count as a failed read.
  pdf.AddStream(6, "", "");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());

  const std::vector<std::pair<int, std::string>> expected = {{2, small}, {3, large}, {4, text}, {5, rows}, {6, ""}};
  for (const auto& [number, content] : expected) {
    const fs::path target = scratch_ / ("out" + std::to_string(number));
    ASSERT_TRUE(file.SaveStreamDataToFile(static_cast<PDFObjectStream&>(*Get(number)), target)) << number;
    EXPECT_EQ(KeloTest::ReadFile(target), content) << "stream " << number;
  }
  // Nothing is left beside the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()), 6);
}

// --- Rebuild by scanning ---

TEST_F(PdfFileTest, RebuildPassesOverStreamDataAndFindsTheCatalogWithoutATrailer) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  // Stream data that looks like objects and a trailer (its Length is not direct, so the scan
  // has to find its end).
  pdf.AddStream(3, "/Length 9 0 R",
                "7 0 obj (fake) endobj\ntrailer << /Root 7 0 R >>\n1 0 obj (not the catalog) endobj");
  const auto [entries, data] =
      ObjectStreamOf({{5, "(packed five)"}, {6, "<< /Type /Catalog /Pages 2 0 R /Packed true >>"}});
  pdf.AddStream(4, entries, data);
  // No table, no trailer, no startxref.
  PDFFile& file = Open(pdf.Bytes());
  EXPECT_TRUE(file.IsRebuilt());
  // Object 7 appears just in the data of stream 3. Had the scan read that data, 7 would be in the
  // table, and object 1 would point at the fake definition, which the offset check below rules
  // out.
  EXPECT_FALSE(file.GetXrefTable()->Contains(7));
  XrefEntry entry;
  ASSERT_TRUE(file.GetXrefTable()->Find(1, entry));
  EXPECT_EQ(entry.offset, static_cast<std::int64_t>(pdf.Offset(1)));
  ASSERT_TRUE(file.GetXrefTable()->Find(5, entry));
  EXPECT_EQ(entry.type, 2);
  // In a type 2 entry the offset field holds the number of the object stream and the generation
  // field holds the index within it: stream 4, index 0.
  EXPECT_EQ(entry.offset, 4);
  EXPECT_EQ(entry.generation, 0);
  EXPECT_EQ(Text(Get(5)), "packed five");
  // The last catalog in the file: the one inside the object stream.
  const auto root = file.GetXrefTable()->GetRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetType(), EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*root).GetNumber(), 6);
  // No trailer gave a size, so it stays 0 and the next number has to come from the objects found.
  // The highest is 6, which makes 7 the first free one; the 9 named by /Length does not count, as
  // no such object exists.
  EXPECT_EQ(file.GetXrefTable()->GetSize(), 0);
  // New numbers stay clear of every number found.
  EXPECT_EQ(file.AddIndirectObject(std::make_shared<PDFObjectNull>())->GetNumber(), 7);
}

TEST_F(PdfFileTest, RebuildTakesTrailerValuesFromCrossReferenceStreams) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  const auto [entries, data] = ObjectStreamOf({{5, "<< /Title (packed info) >>"}});
  pdf.AddStream(4, entries, data);
  const std::vector<int> w = {1, 2, 1};
  std::string rows;
  // /Index [1 5] assigns the rows to objects 1 to 5. Object 3 is marked free, and object 5, the
  // Info dictionary, is packed in stream 4 at index 0.
  for (const auto& row : std::vector<std::vector<std::uint64_t>>{
           {1, pdf.Offset(1), 0}, {1, pdf.Offset(2), 0}, {0, 0, 0}, {1, pdf.Offset(4), 0}, {2, 4, 0}}) {
    rows += PdfBuilder::StreamEntry(w, row);
  }
  pdf.AddStream(10, "/Type /XRef /W [1 2 1] /Index [1 5] /Size 11 /Root 1 0 R /Info 5 0 R", rows);
  // Offset 3 lies inside the header line, so the regular way in fails and the values have to come
  // from the cross-reference stream that the scan meets.
  pdf.AddStartxref(3);  // points nowhere
  PDFFile& file = Open(pdf.Bytes());
  EXPECT_TRUE(file.IsRebuilt());
  const CPDF_Xref_Table& table = *file.GetXrefTable();
  ASSERT_NE(table.GetRoot(), nullptr);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*table.GetRoot()).GetNumber(), 1);
  ASSERT_NE(table.GetInfo(), nullptr);
  EXPECT_EQ(Text(Entry(table.GetInfo()->Resolve(&file), "Title")), "packed info");
  // The size comes from the stream's dictionary and not from the highest object found, which is
  // 10.
  EXPECT_EQ(table.GetSize(), 11);
}

TEST_F(PdfFileTest, RebuildTakesTheLastDefinitionAndPassesOverADamagedTrailer) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "(first version)");
  // The keyword with no dictionary after it must be skipped without ending the scan: the second
  // version of object 2 comes later, and the catalog has to serve as root because no trailer names
  // one.
  pdf.AddRaw("trailer\nthis is no dictionary\n");
  pdf.AddObject(2, "(second version)");
  // The string is never closed, so its parse runs on to the end of the file. An object that cannot
  // be parsed gets no entry.
  pdf.AddObject(3, "(cut off");
  PDFFile& file = Open(pdf.Bytes());
  EXPECT_TRUE(file.IsRebuilt());
  EXPECT_EQ(Text(Get(2)), "second version");
  EXPECT_FALSE(file.GetXrefTable()->Contains(3));
  ASSERT_NE(file.GetXrefTable()->GetRoot(), nullptr);
  EXPECT_EQ(Text(Entry(file.GetXrefTable()->GetRoot()->Resolve(&file), "Type")), "Catalog");
}

TEST_F(PdfFileTest, HostileStructuresEndWithoutHangingOrCrashing) {
  const std::vector<std::pair<const char*, std::string>> cases = [] {
    std::vector<std::pair<const char*, std::string>> made;
    {
      PdfBuilder pdf;
      pdf.AddObject(1, "<< /Type /Catalog >>");
      // The subsection claims 2147483647 entries and holds two, so memory or loops sized by the
      // count alone would exhaust the machine.
      pdf.AddRaw(
          "xref\n0 2147483647\n0000000000 65535 f\r\n0000000009 00000 n\r\ntrailer\n<< /Size 2 /Root 1 0 R >>\n");
      pdf.AddStartxref(pdf.Bytes().find("xref"));
      made.emplace_back("huge subsection count", pdf.Bytes());
    }
    {
      PdfBuilder pdf;
      pdf.AddObject(1, "<< /Type /Catalog >>");
      const std::size_t xref = pdf.Size();
      // The data holds one row of 7 bytes for two enormous ranges. The second starts at 5, and 5 +
      // 2147483647 does not fit a signed 32-bit integer.
      pdf.AddStream(2, "/Type /XRef /W [1 4 2] /Index [0 2147483647 5 2147483647] /Size 2147483647 /Root 1 0 R",
                    PdfBuilder::StreamEntry({1, 4, 2}, {1, 9, 0}));
      pdf.AddStartxref(xref);
      made.emplace_back("huge cross-reference stream index", pdf.Bytes());
    }
    {
      PdfBuilder pdf;
      pdf.AddObject(1, "<< /Type /Catalog >>");
      // These objects exceed limits one by one: a length beyond 32 bits over five bytes of data,
      // an object count far above the list that follows, a negative /First, and arrays nested 2000
      // deep, which strain a recursive parser. /Prev 0 then names the header as a section.
      pdf.AddStream(2, "/Length 99999999999", "short");
      pdf.AddStream(3, "/Type /ObjStm /N 2147483647 /First 99999999", "1 0 2 5 3");
      pdf.AddStream(4, "/Type /ObjStm /N 3 /First -5", "4 0 (x)");
      pdf.AddObject(5, std::string(2000, '[') + std::string(2000, ']'));
      pdf.AddXrefSection("/Size 6 /Root 1 0 R /Prev 0");
      made.emplace_back("hostile objects", pdf.Bytes());
    }
    {
      PdfBuilder pdf;
      pdf.AddObject(1, "<< /Type /Catalog >>");
      const std::size_t xref = pdf.Size();
      // Here /Length refers to the very stream that is being read, and the second row says that
      // object 2 lies inside object stream 2, so both lookups lead back to themselves.
      pdf.AddStream(2, "/Type /XRef /W [1 1 1] /Index [1 2] /Size 3 /Root 1 0 R /Length 2 0 R",
                    PdfBuilder::StreamEntry({1, 1, 1}, {1, 9, 0}) + PdfBuilder::StreamEntry({1, 1, 1}, {2, 2, 0}));
      pdf.AddStartxref(xref);
      made.emplace_back("cross-reference stream measured by itself", pdf.Bytes());
    }
    return made;
  }();
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    try {
      PDFFile& file = Open(bytes);
      for (const auto& [number, entry] : file.GetXrefTable()->GetEntries()) ASSERT_NE(Get(number), nullptr);
      // Asks for a fixed range as well, since a damaged table may lack entries. Missing numbers
      // must answer an object too, and streams are loaded so that their lengths and filters are
      // exercised.
      for (int number = 0; number < 8; ++number) {
        PDFObject* object = Get(number);
        if (object->GetType() == EPOT_Stream) file.EnsureStreamLoaded(static_cast<PDFObjectStream&>(*object));
      }
    } catch (const CCore_Exception&) {
      // Failing with the core's error is fine; crashing or hanging is not.
    }
  }
}

// --- Security seam ---

// A stand-in handler: every byte XOR-ed with a key made from the object number.
class XorHandler : public IFileSecurityHandler {
 public:
  static std::string Apply(std::string bytes, int number) {
    // XOR undoes itself, so the tests use this both to encrypt and to decrypt. For object 1 the
    // key is 0x41: "c" (0x63) becomes 0x22 and turns back into 0x63 when applied again.
    for (char& c : bytes) c = static_cast<char>(c ^ (0x40 + number));
    return bytes;
  }
  void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t) override {
    // No indirect object has the number 0, so such a string has no key of its own and is left as
    // it is.
    if (number == 0) return;
    string.SetBytes(Apply(string.GetBytes(), number));
  }
  void DecryptStream(PDFObjectStream& stream) override {
    std::string bytes(stream.GetBuffer().begin(), stream.GetBuffer().end());
    bytes = Apply(bytes, stream.GetObjectNumber());
    stream.SetData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Counts the calls, which lets the test see how often a stream was really decrypted.
    ++streams;
  }
  bool AuthenticateUser(const std::wstring&) override { return true; }
  bool AuthenticateOwner(const std::wstring&) override { return true; }
  int streams = 0;
};

// Writes bytes as a PDF hexadecimal string. Encrypted bytes may include parentheses or
// backslashes, which would break a literal string.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "<";
  // Read as unsigned so that the shift gives 0 to 15; a negative char would index before the
  // digits.
  for (const unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out + ">";
}

TEST_F(PdfFileTest, SecurityHandlerDecryptsStringsAsParsedAndStreamsWhenRead) {
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Secret " + Hex(XorHandler::Apply("catalog text", 1)) + " >>");
  pdf.AddStream(2, "", XorHandler::Apply("stream text", 2));
  const auto [entries, data] = ObjectStreamOf({{4, "(plain inside)"}, {7, "(also inside)"}});
  // The object stream is encrypted as one block with key 3, while the strings inside it stay
  // plain. A reader that decrypted them once more would garble them.
  pdf.AddStream(3, entries, XorHandler::Apply(data, 3));
  pdf.AddObject(5, "<< /Filter /Standard /O (owner bytes) >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R /Encrypt 5 0 R /ID [<0102> <0304>]");
  // Objects 4 and 7 live in the object stream: an update's cross-reference stream says so.
  const std::string bytes = pdf.Bytes();
  path_ = scratch_ / "encrypted.pdf";

  // Continues from the finished bytes, so the first section and its offsets stay valid and the
  // update is appended behind them.
  PdfBuilder update(bytes);
  const std::vector<int> w = {1, 2, 1};
  const std::size_t xref = update.Size();
  const std::string prev = std::to_string(bytes.find("xref\n"));
  // /Index [4 1 7 1] adds entries for objects 4 and 7. This newest section has neither /Encrypt
  // nor /ID, so the reader must take them from the older one that /Prev leads to.
  update.AddStream(6, "/Type /XRef /W [1 2 1] /Index [4 1 7 1] /Size 8 /Root 1 0 R /Prev " + prev,
                   PdfBuilder::StreamEntry(w, {2, 3, 0}) + PdfBuilder::StreamEntry(w, {2, 3, 1}));
  update.AddStartxref(xref);
  KeloTest::WriteFile(path_, update.Bytes());

  auto handler = std::make_shared<XorHandler>();
  std::string seenFilter;
  std::size_t seenIdSize = 0;
  file_ = std::make_unique<PDFFile>(documentLock_);
  // Set before Load, which is when the factory is needed; Open cannot be used here because it
  // loads straight away. The lambda notes what it was given, so the test can check that the right
  // dictionary and identifier arrived.
  file_->SetSecurityHandlerFactory([&](const PDFObjectDictionary* encrypt, const PDFObjectArray* id, PDFFile&) {
    seenFilter = encrypt ? Text(encrypt->Get("Filter")) : "";
    seenIdSize = id ? id->Size() : 0;
    return handler;
  });
  file_->Load(path_);
  EXPECT_TRUE(file_->IsEncrypted());
  EXPECT_EQ(file_->GetSecurityHandler(), handler);
  EXPECT_EQ(seenFilter, "Standard");
  EXPECT_EQ(seenIdSize, 2u);

  EXPECT_EQ(Text(Entry(Get(1), "Secret")), "catalog text");
  EXPECT_EQ(static_cast<PDFObjectStream&>(*Get(2)).GetData(file_.get()), "stream text");
  EXPECT_EQ(Text(Get(4)), "plain inside");  // its stream was decrypted as a whole
  EXPECT_EQ(Text(Get(7)), "also inside");
  // Stream 2 once, the object stream once for both of its objects (it stays decoded in the cache).
  EXPECT_EQ(handler->streams, 2);
  // The Encrypt dictionary was read before the handler existed and stays as stored.
  EXPECT_EQ(Text(Entry(Get(5), "O")), "owner bytes");
}

// --- The document lock ---

TEST_F(PdfFileTest, DocumentLockAndReadingExcludeEachOther) {
  PDFFile& file = Open(SimpleFile().Bytes());

  // A holder of the document reads freely; another thread waits until it lets go.
  file.LockDocument();
  EXPECT_EQ(Text(Get(3)), "three");
  std::atomic<bool> read{false};
  KeloTest::ThreadMark reading;
  std::thread reader([&] {
    // Marks the point just before the read, so the wait below can tell a thread blocked in Get
    // from one that has not got that far.
    reading.Here();
    Get(1);
    read = true;
  });
  EXPECT_TRUE(reading.WaitUntilBlocked());
  EXPECT_FALSE(read);
  file.UnlockDocument();
  reader.join();
  EXPECT_TRUE(read);

  // An open access keeps the document from another thread until it ends.
  std::mutex mutex;
  std::condition_variable changed;
  bool opened = false;
  bool release = false;
  std::thread accessor([&] {
    file.BeginAccess();
    {
      std::unique_lock lock(mutex);
      opened = true;
      changed.notify_all();
      // Waiting gives up the mutex but not the document access, so the access stays open until the
      // test sets release.
      changed.wait(lock, [&] { return release; });
    }
    file.EndAccess();
  });
  {
    std::unique_lock lock(mutex);
    // The saver must not start before the access is open, or it could take the document first and
    // the check would prove nothing.
    changed.wait(lock, [&] { return opened; });
  }
  std::atomic<bool> locked{false};
  KeloTest::ThreadMark saving;
  std::thread saver([&] {
    saving.Here();
    file.LockDocument();
    locked = true;
    file.UnlockDocument();
  });
  EXPECT_TRUE(saving.WaitUntilBlocked());
  EXPECT_FALSE(locked);
  {
    // Set under the mutex, so the change cannot fall between the accessor's test of the flag and
    // its wait, where the wake-up would be lost.
    std::lock_guard lock(mutex);
    release = true;
    changed.notify_all();
  }
  accessor.join();
  saver.join();
  EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace pdf_file_test
