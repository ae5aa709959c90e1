// Eight threads resolving the same references at once get the same objects: from a real file
// with object streams, and from a file whose objects all lie elsewhere than its table says, so
// that the rebuild by scanning runs while the other threads read.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace pdf_file_threads_test {
namespace {

using namespace Core;
namespace fs = std::filesystem;

constexpr int kThreads = 8;

using Resolved = std::map<std::int32_t, const PDFObject*>;

// Every thread resolves every numbered object, each starting at another place in the list,
// and answers what it got.
std::vector<Resolved> ResolveFromThreads(PDFFile& file, const std::vector<PDFObjectReference>& references) {
  std::vector<Resolved> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::size_t count = references.size();
      for (std::size_t i = 0; i < count; ++i) {
        const PDFObjectReference& reference = references[(i + t * count / kThreads) % count];
        const PDFObject* object = file.LoadObjByRef(reference);
        results[t][reference.GetNumber()] = object;
        // Read something of it, so a half-built object would show.
        if (object->GetType() == EPOT_Dictionary) static_cast<const PDFObjectDictionary*>(object)->Size();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  return results;
}

std::vector<PDFObjectReference> EveryEntry(const PDFFile& file) {
  std::vector<PDFObjectReference> references;
  for (const auto& [number, entry] : file.GetXrefTable()->GetEntries()) {
    references.emplace_back(number, entry.type == 1 ? entry.generation : 0);
  }
  return references;
}

void ExpectSameEverywhere(const std::vector<Resolved>& results) {
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(results[t], results[0]) << "thread " << t;
  std::size_t found = 0;
  for (const auto& [number, object] : results[0]) found += object != PDFFile::GetNullObject();
  EXPECT_GT(found, 0u);
}

TEST(PdfFileThreadsOracleTest, EightThreadsGetTheSameObjectsOfARealFile) {
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  CriticalSection documentLock;
  PDFFile file(documentLock);
  file.Load(sample);
  const auto results = ResolveFromThreads(file, EveryEntry(file));
  ExpectSameEverywhere(results);
  EXPECT_EQ(results[0].size(), file.GetXrefTable()->GetEntries().size());
}

TEST(PdfFileThreadsTest, EightThreadsGetTheSameObjectsWhileTheTableIsRebuilt) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  for (int number = 3; number < 300; ++number) {
    pdf.AddObject(number, "<< /Number " + std::to_string(number) + " /Next " + std::to_string(number + 1) + " 0 R >>");
  }
  pdf.AddXrefSection("/Size 300 /Root 1 0 R");
  // Ten bytes after the header move every object; the table keeps the old offsets.
  std::string bytes = pdf.Bytes();
  bytes.insert(bytes.find('\n') + 1, "%23456789\n");
  bytes =
      bytes.substr(0, bytes.rfind("startxref")) + "startxref\n" + std::to_string(bytes.find("xref\n")) + "\n%%EOF\n";

  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "moved.pdf", bytes);
  CriticalSection documentLock;
  PDFFile file(documentLock);
  file.Load(scratch / "moved.pdf");
  ASSERT_FALSE(file.IsRebuilt());
  const auto results = ResolveFromThreads(file, EveryEntry(file));
  EXPECT_TRUE(file.IsRebuilt());
  ExpectSameEverywhere(results);
  for (const auto& [number, object] : results[0]) EXPECT_NE(object, PDFFile::GetNullObject()) << number;
}

}  // namespace
}  // namespace pdf_file_threads_test
