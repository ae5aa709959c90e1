// What the file reader mends in damaged or unusual files, and the list of repairs it keeps: each
// case is a small file made here, an object read from it, and the repairs it must (and must not)
// have recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/file_repair_list.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace pdf_file_repair_test {
namespace {

using namespace Core;
using Kind = FileRepair::Kind;
using KeloTest::ObjectStreamOf;
using KeloTest::PdfBuilder;

// A file whose objects carry text before their header ("% ..." lines, junk) and whose
// cross-reference entries point where each object's text begins, plus `shift` bytes.
struct LooseObject {
  int number;
  std::string before;  // bytes written between the previous object and this one's header
  // An empty body still gets its "obj" and "endobj" lines, which is how the tests make an empty
  // object.
  std::string body;
  int shift = 0;  // added to the offset its entry gives
};

// Writes the objects in the order given, then a classic table with a row for each number from 1 to
// the highest, a trailer and startxref. `objects` must not be empty, because the highest number is
// read from the map's last key, and it must hold object 1, which the trailer names as Root.
std::string LooseFile(const std::vector<LooseObject>& objects, const std::string& header = "%PDF-1.4\n") {
  std::string bytes = header;
  std::map<int, std::size_t> offsets;
  for (const LooseObject& object : objects) {
    // Recorded before the object's text is appended, so the entry points at the leading comment or
    // junk and not at the header. A negative shift works through unsigned wrap-around: 110 plus -3
    // cast to size_t gives 107.
    offsets[object.number] = bytes.size() + static_cast<std::size_t>(object.shift);
    bytes += object.before + std::to_string(object.number) + " 0 obj\n" + object.body + "\nendobj\n";
  }
  const std::size_t xref = bytes.size();
  bytes += "xref\n0 " + std::to_string(offsets.rbegin()->first + 1) + "\n0000000000 65535 f\r\n";
  for (int number = 1; number <= offsets.rbegin()->first; ++number) {
    char line[24];
    // A row takes 20 bytes with its "\r\n" for offsets of up to ten digits, so 24 leaves room for
    // the terminating null. A number without an object would get an in-use row with offset 0, and
    // asking count() first keeps operator[] from adding that number to the map.
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offsets.count(number) ? offsets[number] : 0);
    bytes += line;
  }
  bytes += "trailer\n<< /Size " + std::to_string(offsets.rbegin()->first + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  return bytes;
}

const std::vector<LooseObject> kPlain = {
    {1, "", "<< /Type /Catalog /Pages 2 0 R >>"},
    {2, "", "<< /Type /Pages /Kids [] /Count 0 >>"},
    {3, "", "(three)"},
};

// Objects 1 and 2 keep their bytes and stay in front, so the text of object 3 begins at the same
// offset as in the plain file. The cases rely on this when they expect that offset in a repair's
// text.
std::vector<LooseObject> WithThird(std::string before, std::string body, int shift = 0) {
  std::vector<LooseObject> objects = kPlain;
  objects[2] = {3, std::move(before), std::move(body), shift};
  return objects;
}

// `bytes` with its last startxref giving `offset`.
std::string WithStartxref(const std::string& bytes, std::size_t offset) {
  // "startxref\n" is 10 characters long, so `at` is the first digit of the old offset. `bytes`
  // must contain that line, as the output of LooseFile does.
  const std::size_t at = bytes.rfind("startxref\n") + 10;
  // The tail is taken from the line break after the old number, which keeps "%%EOF". The number
  // stands behind all objects and the table, so a longer or shorter one moves none of them.
  return bytes.substr(0, at) + std::to_string(offset) + bytes.substr(bytes.find('\n', at));
}

// Catalog 1, an object stream 4 holding object 5, a cross-reference stream.
std::string PackedFile(const std::string& packedBody) {
  PdfBuilder pdf("%PDF-1.5\n");
  pdf.AddObject(1, "<< /Type /Catalog >>");
  // The packed data has to stay readable in the file's bytes: one case finds "5 0 (five)" there
  // and turns the 5 into a 7. The table then still sends object 5 to this stream, whose own header
  // no longer names it. Replacing one digit by another leaves the offsets as they are.
  const auto [entries, data] = ObjectStreamOf({{5, packedBody}});
  pdf.AddStream(4, entries, data);
  // Field widths in bytes: one for the entry type, two for the offset or stream number, one for
  // the generation or index. Two bytes reach 65535, so the objects listed must begin no later than
  // that.
  const std::vector<int> w = {1, 2, 1};
  std::string rows;
  // The rows stand for objects 1, 4 and 5, in the order /Index [1 1 4 2] gives: one number from 1,
  // then two from 4. The last row, {2, 4, 0}, puts object 5 at index 0 of object stream 4.
  for (const auto& row :
       std::vector<std::vector<std::uint64_t>>{{1, pdf.Offset(1), 0}, {1, pdf.Offset(4), 0}, {2, 4, 0}}) {
    rows += PdfBuilder::StreamEntry(w, row);
  }
  // Taken before the cross-reference stream is appended, so that startxref names the place where
  // object 6 begins.
  const std::size_t xref = pdf.Size();
  pdf.AddStream(6, "/Type /XRef /W [1 2 1] /Index [1 1 4 2] /Size 7 /Root 1 0 R", rows);
  pdf.AddStartxref(xref);
  return pdf.Bytes();
}

// One damaged or unusual file and what reading a single object from it must give. Each kind in
// `repairs` has to be recorded exactly once, and a kind left out must not be recorded at all, so
// an empty map demands an empty list.
struct RepairCase {
  const char* name;
  std::string bytes;
  int number;  // the object read
  PDFObjectType type;  // what it reads as
  std::map<Kind, std::vector<std::string>> repairs;  // every repair expected, by kind, with words of its text
  // Goes with a TableRebuilt entry in `repairs`; the test checks the flag and the list separately.
  bool rebuilt = false;
};

// Joins the texts of the listed repairs for failure messages, so a wrong count shows what was
// recorded instead.
std::string CountedKinds(const PDFFile& file) {
  std::string text;
  for (const FileRepair& repair : file.GetRepairs()) text += "\n  " + repair.text;
  return text.empty() ? " none" : text;
}

TEST(PdfFileRepairTest, DamageIsMendedAndEachRepairListed) {
  const std::string plain = LooseFile(kPlain);
  // Also holds for the files from WithThird that put nothing before object 3. The header takes 9
  // bytes, object 1 takes 49 and object 2 takes 52, so this is 110. With a shift of -3 the entry
  // gives 107, inside the "endobj" of object 2, and the repair must name both the difference of 3
  // and the true place.
  const std::size_t third = plain.find("3 0 obj");
  const RepairCase cases[] = {
      {.name = "sound file", .bytes = plain, .number = 3, .type = EPOT_Literal, .repairs = {}},
      // One office suite writes a comment line before every object, at the offset its table gives.
      {.name = "comment line at the object's offset",
       .bytes = LooseFile(WithThird("% object three\n", "(three)")),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {}},
      {.name = "comment lines before every object",
       .bytes = LooseFile({{1, "%a\r\n", "<< /Type /Catalog /Pages 2 0 R >>"},
                           {2, "%b\r%c\n", "<< /Type /Pages /Kids [] /Count 0 >>"},
                           {3, "% x\n\n% y\n", "(three)"}}),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {}},
      {.name = "empty object",
       .bytes = LooseFile(WithThird("", "")),
       .number = 3,
       .type = EPOT_Null,
       .repairs = {{Kind::EmptyObject, {"object 3 at offset " + std::to_string(third), "empty object read as null"}}}},
      {.name = "offset three bytes short",
       .bytes = LooseFile(WithThird("", "(three)", -3)),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt", "object 3 cannot be read at offset"}},
                   {Kind::ObjectMoved, {"object 3: offset off by 3, found at " + std::to_string(third)}}},
       .rebuilt = true},
      {.name = "junk before the header",
       .bytes = std::string(100, '#') + plain,
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::HeaderMoved, {"header found at offset 100"}}}},
      {.name = "no startxref",
       .bytes = plain.substr(0, plain.rfind("startxref")),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt: startxref not found"}}},
       .rebuilt = true},
      // Where startxref points decides nothing about the rebuild: its reason and result are the same
      // whether the words there are a table's rows, a comment or an object that is no stream.
      {.name = "startxref ten bytes into the table's rows",
       .bytes = WithStartxref(plain, plain.find("xref\n") + 10),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt: Failed to load xref"}}},
       .rebuilt = true},
      {.name = "startxref at an object that is no stream",
       .bytes = WithStartxref(plain, third),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt: Failed to load xref"}}},
       .rebuilt = true},
      {.name = "startxref at the header's comment",
       .bytes = WithStartxref(plain, 0),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt: Failed to load xref"}}},
       .rebuilt = true},
      {.name = "startxref at a word that is no number",
       .bytes = WithStartxref(plain, plain.find("trailer")),
       .number = 3,
       .type = EPOT_Literal,
       .repairs = {{Kind::TableRebuilt, {"cross-reference table rebuilt: Failed to load xref"}}},
       .rebuilt = true},
      {.name = "object that cannot be parsed",
       .bytes = LooseFile(WithThird("", "<< /A 1")),
       .number = 3,
       .type = EPOT_Null,
       .repairs = {{Kind::TableRebuilt, {"object 3 cannot be read at offset"}},
                   {Kind::ObjectUnreadable,
                    {"object 3 at offset " + std::to_string(third), "unreadable, read as null"}}},
       .rebuilt = true},
      {.name = "object missing from its object stream",
       .bytes = PackedFile("(five)").replace(PackedFile("(five)").find("5 0 (five)"), 1, "7"),
       .number = 5,
       .type = EPOT_Null,
       .repairs = {{Kind::ObjectUnreadable, {"object 5 unreadable", "in object stream 4"}}}},
      // Its data position would count inside the decoded object stream, not the file.
      {.name = "stream inside an object of an object stream",
       .bytes = PackedFile("<< /AP << /N << /Length 3 >> stream\nabc\nendstream >> /Keep 1 >>"),
       .number = 5,
       .type = EPOT_Dictionary,
       .repairs = {{Kind::ObjectUnreadable, {"object 5 in object stream 4", "1 stream(s) inside it read as null"}}}},
  };
  KeloTest::ScratchFolder scratch;
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = scratch / "file.pdf";
    KeloTest::WriteFile(path, c.bytes);
    // Declared before the file that is built on it, so it is destroyed after that file.
    CriticalSection lock;
    PDFFile file(lock);
    file.Load(path);
    const PDFObject* value = file.LoadObjByRef(PDFObjectReference(c.number, 0));
    // An object that cannot be read comes back as a null object and not as a null pointer, so the
    // type can be asked for in every case.
    ASSERT_EQ(value->GetType(), c.type);
    EXPECT_EQ(file.IsRebuilt(), c.rebuilt);

    // Counts the expected kinds. As each may occur once, the total must equal the length of the
    // list, which catches repairs of kinds the case does not name.
    std::size_t expected = 0;
    for (const auto& [kind, words] : c.repairs) {
      ++expected;
      EXPECT_EQ(file.CountRepairs(kind), 1u) << "kind " << static_cast<int>(kind) << "; repairs:" << CountedKinds(file);
      const std::vector<FileRepair> repairs = file.GetRepairs();
      const auto found =
          std::find_if(repairs.begin(), repairs.end(), [&](const FileRepair& r) { return r.kind == kind; });
      // Keeps `found` from being dereferenced at the end; the count above or the total below
      // reports the absence.
      if (found == repairs.end()) continue;
      for (const std::string& word : words) {
        EXPECT_NE(found->text.find(word), std::string::npos) << "'" << word << "' not in '" << found->text << "'";
      }
    }
    EXPECT_EQ(file.GetRepairs().size(), expected) << "repairs:" << CountedKinds(file);
    // Asked again, an unreadable object is not read or listed again.
    file.LoadObjByRef(PDFObjectReference(c.number, 0));
    EXPECT_EQ(file.GetRepairs().size(), expected);
  }
}

TEST(PdfFileRepairTest, UnreadableIsToldApartFromNullAndMissing) {
  KeloTest::ScratchFolder scratch;
  std::vector<LooseObject> objects = kPlain;
  objects.push_back({4, "", "null"});
  // The array is never closed, so object 5 cannot be parsed.
  objects.push_back({5, "", "[1 2"});
  KeloTest::WriteFile(scratch / "file.pdf", LooseFile(objects));
  CriticalSection lock;
  PDFFile file(lock);
  file.Load(scratch / "file.pdf");
  // All three read as null, so the type alone cannot tell them apart; IsUnreadable can.
  for (const int number : {4, 5, 9}) EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(number, 0))->GetType(), EPOT_Null);
  EXPECT_FALSE(file.IsUnreadable(4));  // null as written
  EXPECT_TRUE(file.IsUnreadable(5));
  EXPECT_FALSE(file.IsUnreadable(9));  // no such object
  // A new load starts a new list.
  file.Load(scratch / "file.pdf");
  // The file still holds the broken object 5, but loading does not read it, so nothing is recorded
  // until somebody asks for it.
  EXPECT_TRUE(file.GetRepairs().empty());
  EXPECT_FALSE(file.IsUnreadable(5));
}

// A stand-in security handler: strings of object 3 are damaged data it cannot decrypt, reading
// object 4 is a misuse it reports.
class FailingHandler : public IFileSecurityHandler {
 public:
  void Decrypt(PDFObjectString&, std::int32_t number, std::uint16_t) override {
    // Neither of the two exception types derives from the other, so the reader can turn this one
    // into an unreadable object and let the logic_error through.
    if (number == 3) throw std::runtime_error("the string does not decrypt");
    if (number == 4) throw std::logic_error("no password given");
  }
  void DecryptStream(PDFObjectStream&) override {}
  bool AuthenticateUser(const std::wstring&) override { return true; }
  bool AuthenticateOwner(const std::wstring&) override { return true; }
};

TEST(PdfFileRepairTest, DataTheHandlerCannotDecryptIsUnreadableItsMisuseRaises) {
  KeloTest::ScratchFolder scratch;
  std::vector<LooseObject> objects = kPlain;
  objects.push_back({4, "", "(four)"});
  KeloTest::WriteFile(scratch / "file.pdf", LooseFile(objects));
  CriticalSection lock;
  PDFFile file(lock);
  file.Load(scratch / "file.pdf");
  // Set before objects 3 and 4 are first asked for, so that their strings pass through the handler
  // when they are read.
  file.SetSecurityHandler(std::make_shared<FailingHandler>());
  EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0))->GetType(), EPOT_Null);
  EXPECT_TRUE(file.IsUnreadable(3));
  EXPECT_EQ(file.CountRepairs(Kind::ObjectUnreadable), 1u);
  EXPECT_THROW(file.LoadObjByRef(PDFObjectReference(4, 0)), std::logic_error);
}

TEST(PdfFileRepairTest, ListStaysBoundedButCountsEveryRepairAndKeepsEveryRebuild) {
  FileRepairList list;
  // Ten more than the list takes: all are counted, kMaxListed are listed and ten are reported as
  // unlisted. The rebuild added afterwards is still listed, as the last element, although the list
  // is full.
  for (std::size_t i = 0; i < FileRepairList::kMaxListed + 10; ++i) {
    list.Add({Kind::ObjectUnreadable, static_cast<std::int32_t>(i + 1), -1, "object"});
  }
  list.Add({Kind::TableRebuilt, 0, -1, "cross-reference table rebuilt"});
  const std::vector<FileRepair> listed = list.Get();
  ASSERT_EQ(listed.size(), FileRepairList::kMaxListed + 1);
  EXPECT_EQ(listed.back().kind, Kind::TableRebuilt);
  EXPECT_EQ(list.Count(Kind::ObjectUnreadable), FileRepairList::kMaxListed + 10);
  EXPECT_EQ(list.Count(Kind::TableRebuilt), 1u);
  EXPECT_EQ(list.Unlisted(), 10u);
  list.Clear();
  EXPECT_TRUE(list.Get().empty());
  EXPECT_EQ(list.Count(Kind::ObjectUnreadable), 0u);
}

TEST(PdfFileRepairTest, ThreadsReadingDamagedObjectsListEachRepairOnce) {
  KeloTest::ScratchFolder scratch;
  std::vector<LooseObject> objects = kPlain;
  // Odd numbers get an array that is never closed, even ones an empty body.
  for (int number = 4; number <= 40; ++number) objects.push_back({number, "", number % 2 ? "[1 2" : "", 0});
  KeloTest::WriteFile(scratch / "file.pdf", LooseFile(objects));
  CriticalSection lock;
  PDFFile file(lock);
  file.Load(scratch / "file.pdf");
  std::vector<std::thread> threads;
  // Each of the eight threads reads all 37 objects, so every damaged object is asked for eight
  // times, possibly at once, yet must be recorded as if one thread had read it.
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&file] {
      for (int number = 4; number <= 40; ++number) file.LoadObjByRef(PDFObjectReference(number, 0));
      (void)file.GetRepairs();
    });
  }
  // The threads use `file` by reference, so they must end before the counts are compared and
  // before it is destroyed.
  for (std::thread& thread : threads) thread.join();
  // 18 odd numbers cannot be read, 19 even ones are empty; the table was rebuilt once.
  EXPECT_EQ(file.CountRepairs(Kind::ObjectUnreadable), 18u);
  EXPECT_EQ(file.CountRepairs(Kind::EmptyObject), 19u);
  EXPECT_EQ(file.CountRepairs(Kind::TableRebuilt), 1u);
}

}  // namespace
}  // namespace pdf_file_repair_test
