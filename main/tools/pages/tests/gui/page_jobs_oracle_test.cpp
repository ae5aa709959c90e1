// Page jobs run in the program on a page of the document's own and on one inserted from another
// file, with no save before them, after Ctrl+S and after Save As: after the last save, pdftotext
// finds every word each page had plus what the job adds, and poppler reports no error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/edits/history_step.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/tools/pages/page_number_inserter.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_jobs_oracle_test {
namespace {

namespace fs = std::filesystem;

using Words = std::map<std::string, int>;

std::vector<Words> PageWords(const fs::path& pdf) {
  std::vector<Words> pages;
  for (const auto& page : KeloTest::PdftotextWords(pdf)) {
    Words& words = pages.emplace_back();
    for (const KeloTest::BoxWord& word : page) ++words[word.text];
  }
  return pages;
}

// How many of the words of `before` `after` lacks, with the first few of them.
std::string Missing(const Words& before, const Words& after) {
  int count = 0;
  std::string some;
  for (const auto& [word, times] : before) {
    const auto found = after.find(word);
    const int left = times - (found == after.end() ? 0 : found->second);
    if (left <= 0) continue;
    if (count < 5) some += " " + word;
    count += left;
  }
  return count == 0 ? std::string() : std::to_string(count) + " missing:" + some;
}

// Answers Yes to the question a job asks of one page.
void AnsweringYes(const std::function<void()>& run) {
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });
  run();
}

TEST(PageJobsOracleTest, AJobAfterASaveKeepsEveryWordOfOwnAndInsertedPages) {
  const auto own = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  const auto other = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(own);
  KELO_REQUIRE_FILE(other);
  KELO_REQUIRE_TOOL("pdftotext");
  struct Job {
    const char* name;
    std::function<void(KeloTest::OpenedProgram&, unsigned page)> run;
    Words adds = {};  // on the page the job runs on
    // Left, top, right and bottom margins every word of the page must keep; none when zero.
    std::array<double, 4> margins{};
  };
  const Job jobs[] = {
      {"page numbers",
       [](KeloTest::OpenedProgram& program, unsigned) {
         Tools::PageNumberSettings settings;
         settings.kind = Tools::PageNumberSettings::kOfTotal;
         std::vector<int> all(static_cast<std::size_t>(program.document->GetPageCount()));
         for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
         Tools::PageNumberInserter(*program.document, settings, Documents::Edits::StepRecorder(*program.document))
             .InsertIntoPages(all);
       },
       {{"of", 1}, {"19", 1}}},
      {"page size", [](KeloTest::OpenedProgram& program,
                       unsigned page) { AnsweringYes([&] { program.binding->ApplyPageSize({page}, 595, 842); }); }},
      {"margins",
       [](KeloTest::OpenedProgram& program, unsigned page) {
         program.binding->ApplyPageMargins({page}, {144, 72, 144, 72});
       },
       {},
       {144, 72, 144, 72}},
      {"rotate", [](KeloTest::OpenedProgram& program, unsigned page) { program.binding->RotatePages({page}, 90); }},
      {"background", [](KeloTest::OpenedProgram& program,
                        unsigned page) { program.binding->SetPageBackground({page}, 0xFFE0F0FFu); }},
  };
  // Pages 2 and 3 of the other file go in after page 4: they are pages 5 and 6.
  constexpr unsigned kOwnPage = 1, kInsertedPage = 4;
  std::vector<Words> before = PageWords(own);
  const std::vector<Words> others = PageWords(other);
  ASSERT_GE(others.size(), 3u);
  before.insert(before.begin() + 4, others.begin() + 1, others.begin() + 3);
  ASSERT_GT(before[kInsertedPage].size(), 20u);
  enum Between { kNoSave, kSave, kSaveAs };
  const char* const betweenNames[] = {"without a save", "after a save", "after a save under a new name"};
  for (const Job& job : jobs) {
    for (const unsigned page : {kInsertedPage, kOwnPage}) {
      for (const Between between : {kNoSave, kSave, kSaveAs}) {
        SCOPED_TRACE(std::string(job.name) + (page == kInsertedPage ? ", inserted page, " : ", own page, ") +
                     betweenNames[between]);
        KeloTest::OpenedProgram program;
        const fs::path source = program.scratch / "Документы Café.pdf";
        fs::copy_file(own, source);
        ASSERT_TRUE(program.Open(source));
        const auto inserted = program.binding->OpenDocumentFile(other);
        ASSERT_NE(inserted, nullptr);
        program.binding->InsertPages(inserted, 3, {1, 2}, false);  // after page 4
        ASSERT_EQ(program.document->GetPageCount(), 19);
        if (between == kSave) {
          ASSERT_TRUE(program.controller->SaveToPath(source, false));  // as Ctrl+S saves
        }
        if (between == kSaveAs) {
          ASSERT_TRUE(program.controller->SaveDocumentAs(program.scratch / "Копия.pdf", false));
        }
        job.run(program, page);
        // Ctrl+S: into the file the document has now.
        const fs::path saved = program.document->GetPathName();
        ASSERT_TRUE(program.controller->SaveToPath(saved, false));
        const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
        EXPECT_EQ(text.errors.substr(0, text.errors.find('\n')), "") << "poppler reports errors";
        const std::vector<Words> after = PageWords(saved);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
          Words expected = before[i];
          if (i == page)
            for (const auto& [word, count] : job.adds) expected[word] += count;
          EXPECT_EQ(Missing(expected, after[i]), "") << "page " << i + 1;
        }
        if (job.margins[0] > 0) {
          // pdftotext's space: from the top-left corner, y down. Its boxes take the font's ascent and
          // descent, which may stand a little beyond the glyphs'.
          const std::array<float, 2> size = program.binding->GetPageSize(page);
          const auto boxes = KeloTest::PdftotextWords(saved);
          ASSERT_GT(boxes.size(), page);
          for (const KeloTest::BoxWord& word : boxes[page]) {
            EXPECT_GE(word.xMin, job.margins[0] - 1) << word.text;
            EXPECT_GE(word.yMin, job.margins[1] - 1) << word.text;
            EXPECT_LE(word.xMax, size[0] - job.margins[2] + 1) << word.text;
            EXPECT_LE(word.yMax, size[1] - job.margins[3] + 1) << word.text;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace page_jobs_oracle_test
