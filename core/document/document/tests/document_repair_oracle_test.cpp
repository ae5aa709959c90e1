// Files that other readers open although they bend the rules: each opens as a document, saves
// whole into a file that qpdf finds sound with the input's page count, and the file lists the
// repairs made on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/password_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_repair_oracle_test {
namespace {

namespace fs = std::filesystem;
using Kind = FileRepair::Kind;

constexpr const char* kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>";
constexpr const char* kContent = "<< /Length 7 >>\nstream\n0 0 m Q\nendstream";

// A one-page file: catalog 1 (with `catalogExtra`), pages 2, page 3 (`page` as body), content 4,
// then `more` bodies from 5 on; `before` goes ahead of every object header, at the offset its
// cross-reference entry gives.
std::string OnePage(const std::string& catalogExtra, const std::string& page = kPage,
                    const std::vector<std::string>& more = {}, const std::string& before = {}) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, kContent};
  bodies.insert(bodies.end(), more.begin(), more.end());
  std::string bytes = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(bytes.size());
    bytes += before + std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = bytes.size();
  bytes += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f\r\n";
  for (const std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    bytes += line;
  }
  bytes += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  return bytes;
}

int QpdfPages(const fs::path& file, const std::string& password = {}) {
  std::vector<std::string> arguments{"--show-npages", file.string()};
  if (!password.empty()) arguments.insert(arguments.begin(), "--password=" + password);
  const KeloTest::ToolResult result = KeloTest::RunTool("qpdf", arguments);
  return result.QpdfSucceeded() && !result.output.empty() ? std::stoi(result.output) : -1;
}

struct SaveCase {
  const char* name;
  std::string bytes;
  std::map<Kind, std::size_t> repairs;  // how many of each kind (kinds not named: none)
  std::vector<std::string> absent = {};  // text the written file must not hold
  std::vector<std::string> present = {};  // text it must hold
};

TEST(DocumentRepairOracleTest, FilesOtherReadersOpenSaveSound) {
  KELO_REQUIRE_TOOL("qpdf");
  // A direct stream as an annotation's appearance and inside the page's Contents array.
  const std::string inlineStream = "<< /Length 3 >>\nstream\nq Q\nendstream";
  const SaveCase cases[] = {
      {.name = "comment line before every object",
       .bytes = OnePage("", kPage, {}, "% written by an office suite\n"),
       .repairs = {}},
      {.name = "empty object",
       .bytes = OnePage("/Outlines 5 0 R", kPage, {""}),
       .repairs = {{Kind::EmptyObject, 1}},
       .absent = {"endobj\nendobj", "5 0 obj"}},
      {.name = "direct streams in a dictionary and an array",
       .bytes = OnePage("",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R " + inlineStream +
                            "] /Annots [5 0 R] >>",
                        {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /AP << /N " + inlineStream + " >> >>"}),
       .repairs = {{Kind::StreamMadeIndirect, 2}}},
      {.name = "catalog Version that is a number",
       .bytes = OnePage("/Version 1.4"),
       .repairs = {{Kind::CatalogEntryIgnored, 1}},
       .absent = {"/Version"}},
      {.name = "optional catalog entries of the wrong kind",
       .bytes = OnePage("/NeedsRendering 1 /Metadata 7 /PageLabels (labels) /Outlines [1] /Threads << >> /Names 4 0 R"),
       .repairs = {{Kind::CatalogEntryIgnored, 6}},
       .absent = {"/NeedsRendering", "/Metadata", "/PageLabels", "/Outlines", "/Threads", "/Names"}},
      // Read (and found unreadable) while the document loads its form.
      {.name = "object that cannot be read",
       .bytes = OnePage("/AcroForm 5 0 R", kPage, {"<< /Fields [] /DA (x)"}),
       .repairs = {{Kind::TableRebuilt, 1}, {Kind::ObjectUnreadable, 1}, {Kind::WrittenAsNull, 1}},
       .present = {"5 0 obj\r\nnull"}},
      {.name = "bare keyword as a value",
       .bytes = OnePage("/Outlines 5 0 R", kPage, {"<< /Type /Outlines /First xref /Count 0 >>"}),
       .repairs = {{Kind::WrittenAsNull, 1}},
       .present = {"/First null"}},
  };
  KeloTest::ScratchFolder scratch;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = scratch / "in.pdf";
    const fs::path out = scratch / "out.pdf";
    fs::remove(out);
    KeloTest::WriteFile(in, c.bytes);

    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(in));
    SaveContext context;
    ASSERT_EQ(document.Save(out, false, context), Document::kSaved);
    EXPECT_TRUE(KeloTest::QpdfCheck(out));
    EXPECT_EQ(QpdfPages(out), QpdfPages(in));
    EXPECT_EQ(QpdfPages(out), 1);

    const PDFFile& file = document.GetPDFFile();
    std::string listed;
    for (const FileRepair& repair : file.GetRepairs()) listed += "\n  " + repair.text;
    std::size_t expected = 0;
    for (const auto& [kind, count] : c.repairs) {
      EXPECT_EQ(file.CountRepairs(kind), count) << "kind " << static_cast<int>(kind) << "; repairs:" << listed;
      expected += count;
    }
    EXPECT_EQ(file.GetRepairs().size(), expected) << "repairs:" << listed;

    const std::string written = KeloTest::ReadFile(out);
    for (const std::string& text : c.absent) EXPECT_EQ(written.find(text), std::string::npos) << text;
    for (const std::string& text : c.present) EXPECT_NE(written.find(text), std::string::npos) << text;
  }
}

// As `kelo-bench resave` does it: every sample the document opens, damaged ones too, is written
// whole into a file that qpdf finds sound, with the page count qpdf gives the input (or, where
// qpdf cannot read the input, the one the document found).
TEST(DocumentRepairOracleTest, EverySampleTheDocumentOpensResavesSound) {
  const fs::path samples = KeloTest::SamplesFolder();
  ASSERT_TRUE(fs::is_directory(samples)) << "the samples folder " << samples << " is absent from the tree";
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  int resaved = 0;
  std::string notOpened;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    KeloTest::PasswordDocument document;
    try {
      ASSERT_TRUE(document.Load(entry.path()));
    } catch (const std::exception&) {
      notOpened += " " + name;
      continue;
    }
    const std::string password = document.IsEncrypted() ? "user" : "";
    const fs::path out = scratch / name;
    SaveContext context;
    ASSERT_EQ(document.Save(out, false, context), Document::kSaved);
    EXPECT_TRUE(KeloTest::QpdfCheck(
        out, password.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--password=" + password}));
    const int expected = QpdfPages(entry.path(), password);
    EXPECT_EQ(QpdfPages(out, password), expected < 0 ? document.GetPageCount() : expected);
    ++resaved;
  }
  // Only revision 6 encryption is refused.
  EXPECT_EQ(notOpened, " enc-aes-256-r6.pdf");
  EXPECT_GT(resaved, 30);
}

}  // namespace
}  // namespace document_repair_oracle_test
}  // namespace Core
