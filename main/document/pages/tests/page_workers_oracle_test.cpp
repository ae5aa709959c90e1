// The extract and split jobs on a five-page document with an outline and a form field: what they
// write reads back in poppler and qpdf as the pages chosen, with the rest of the document kept;
// the source file stays as it was. The split names its files from the title and the start number,
// asks before replacing (No, Replace All, a file held by another opener), stops after the part in
// progress when cancelled, and counts its progress in halves of a part.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/observer/event_listener.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/extract_pages.h"
#include "main/document/pages/split_document_manager.h"
#include "main/document/pages/tests/five_pages.h"
#include "main/document/program/program_document_services.h"
#include "main/document/tests/fake_document_ui.h"
#include "platform/file_lock.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace page_workers_oracle_test {
namespace {

namespace fs = std::filesystem;
using Documents::SplitDocumentManager;
using Prompt = Documents::ReplaceFilePrompt;

std::string Text(const fs::path& pdf) {
  const auto result = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  std::string text;
  for (const char c : result.output)
    if (c != '\n' && c != '\f') text += c;
  return text;
}

int PageCount(const fs::path& pdf) {
  const auto info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  const auto at = info.output.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.output.substr(at + 6));
}

class PageWorkersOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KeloTest::HaveTool("pdftotext") || !KeloTest::HaveTool("pdfinfo") || !KeloTest::HaveTool("qpdf"))
      GTEST_SKIP() << "poppler's tools or qpdf are not installed";
    source_ = scratch_ / "Café Документы" / "A.pdf";
    fs::create_directories(source_.parent_path());
    KeloTest::WriteFile(source_, KeloTest::FivePages());
    document_ = Make();
    ASSERT_TRUE(document_->Load(source_));
    document_->SetPathName(source_);
  }

  std::unique_ptr<Documents::PDFDocument> Make() {
    return std::make_unique<Documents::PDFDocument>(ui_, Documents::ProgramDocumentServices());
  }

  SplitDocumentManager::Services SplitServices() {
    SplitDocumentManager::Services services;
    services.makeDocument = [this] { return Make(); };
    services.emptyTemplate = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
    services.ask = [this](const std::wstring& text, const std::vector<Prompt::Button>&, unsigned) {
      asked_.push_back(text);
      if (onAsk_) onAsk_();
      if (answers_.empty()) return Prompt::kNo;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
    services.openFolder = [this](const fs::path& folder) { opened_.push_back(folder); };
    return services;
  }

  DocumentTest::FakeUi ui_;
  KeloTest::ScratchFolder scratch_;
  fs::path source_;
  std::unique_ptr<Documents::PDFDocument> document_;
  std::deque<int> answers_;
  std::vector<std::wstring> asked_;
  std::function<void()> onAsk_;
  std::vector<fs::path> opened_;
};

TEST_F(PageWorkersOracleTest, ExtractingPagesTwoAndFourKeepsTheirTextOutlineAndFields) {
  const std::string before = KeloTest::ReadFile(source_);
  const fs::path target = source_.parent_path() / "Extracted Document 1.pdf";
  Documents::ExtractPages job(*document_, {1, 3}, target, [this] { return Make(); });
  job.Start();
  job.Start();  // waits for the first run, which it then finds done
  job.Wait();
  ASSERT_TRUE(job.Succeeded());
  EXPECT_TRUE(job.IsDone());
  EXPECT_EQ(job.GetProgress(), 100);
  EXPECT_EQ(PageCount(target), 2);
  EXPECT_EQ(Text(target), "Page 2Page 4");
  const auto shown =
      KeloTest::RunTool("qpdf", {"--json", "--json-key=outlines", "--json-key=acroform", target.string()});
  EXPECT_NE(shown.output.find("Chapter 2"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("\"name\""), std::string::npos) << shown.output;
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  EXPECT_EQ(KeloTest::ReadFile(source_), before);
  EXPECT_FALSE(document_->IsModified());
}

TEST_F(PageWorkersOracleTest, SplitPartsAreNamedFromTheTitleAndTheStartNumber) {
  SplitDocumentManager split(*document_, scratch_.Path(), 5, {{0}, {1, 2}, {3, 4}}, SplitServices());
  split.Start();
  split.Wait();
  EXPECT_TRUE(split.IsDone());
  const std::vector<std::pair<std::string, std::string>> files{
      {"A_split5.pdf", "Page 1"}, {"A_split6.pdf", "Page 2Page 3"}, {"A_split7.pdf", "Page 4Page 5"}};
  for (const auto& [name, text] : files) {
    const fs::path part = scratch_ / name;
    ASSERT_TRUE(fs::exists(part)) << name;
    EXPECT_EQ(Text(part), text) << name;
    EXPECT_TRUE(KeloTest::QpdfCheck(part)) << name;
  }
  EXPECT_EQ(PageCount(scratch_ / "A_split6.pdf"), 2);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(opened_, std::vector<fs::path>{scratch_.Path()});
  // A title with separators or ".." stays in the folder.
  EXPECT_EQ(SplitDocumentManager::PartFileName(L"../../etc/x", 1, false), L"etcx_split1.pdf");
  EXPECT_EQ(SplitDocumentManager::PartFileName(L"Отчёт", 12, true), L"Отчёт_split12.wwf");
}

TEST_F(PageWorkersOracleTest, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
  struct Row {
    std::vector<int> existing;  // numbers of part files there before
    bool lockSecond;  // part 2's file held by another opener
    std::deque<int> answers;
    std::vector<int> written;  // numbers of the parts written
    std::size_t questions;
  };
  const Row rows[] = {
      // No for part 2: parts 1 and 3 are written, labelled 1 and 3.
      {{2}, false, {Prompt::kNo}, {1, 3}, 1},
      // Replace All at the first: the next existing file is not asked about.
      {{1, 2}, false, {Prompt::kReplaceAll}, {1, 2, 3}, 1},
      // Replace All does not cover a file in use: its lock is asked about, and No skips it.
      {{1, 2}, true, {Prompt::kReplaceAll, Prompt::kNo}, {1, 3}, 2},
  };
  for (const Row& row : rows) {
    KeloTest::ScratchFolder out;
    for (const int number : row.existing)
      KeloTest::WriteFile(out / ("A_split" + std::to_string(number) + ".pdf"), "old");
    Platform::ErrorCode error;
    std::unique_ptr<Platform::FileLock> lock;
    if (row.lockSecond)
      lock = Platform::FileLock::Acquire(out / "A_split2.pdf", Platform::FileLock::Kind::Exclusive, error);
    answers_ = row.answers;
    asked_.clear();
    SplitDocumentManager split(*document_, out.Path(), 1, {{0}, {1}, {2}}, SplitServices());
    split.Run();
    std::vector<int> written;
    for (int number = 1; number <= 3; ++number) {
      const fs::path part = out / ("A_split" + std::to_string(number) + ".pdf");
      if (KeloTest::ReadFile(part) != "old") written.push_back(number);
    }
    EXPECT_EQ(written, row.written);
    EXPECT_EQ(asked_.size(), row.questions);
  }
}

TEST_F(PageWorkersOracleTest, CancelFinishesThePartInProgressAndProgressCountsHalves) {
  // The question of part 2 comes while it is in progress: cancelling there still writes it.
  KeloTest::WriteFile(scratch_ / "A_split2.pdf", "old");
  SplitDocumentManager* running = nullptr;
  onAsk_ = [&] { running->Cancel(); };
  answers_ = {Prompt::kYes};
  {
    SplitDocumentManager split(*document_, scratch_.Path(), 1, {{0}, {1}, {2}, {3}, {4}}, SplitServices());
    running = &split;
    split.Run();
    EXPECT_TRUE(split.IsCancelled());
    EXPECT_FALSE(split.Cancel());
  }
  EXPECT_TRUE(fs::exists(scratch_ / "A_split1.pdf"));
  EXPECT_EQ(Text(scratch_ / "A_split2.pdf"), "Page 2");
  for (int number = 3; number <= 5; ++number)
    EXPECT_FALSE(fs::exists(scratch_ / ("A_split" + std::to_string(number) + ".pdf"))) << number;

  struct Recorder : ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
    std::vector<int> seen;
    void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
      seen.push_back(event.source->GetProgress());
    }
  } recorder;
  KeloTest::ScratchFolder out;
  onAsk_ = nullptr;
  SplitDocumentManager split(*document_, out.Path(), 1, {{0}, {1}, {2}, {3}}, SplitServices());
  split.ObserverGUI::ProgressModel::AddListener(&recorder);
  split.Run();
  split.ObserverGUI::ProgressModel::RemoveListener(&recorder);
  EXPECT_EQ(recorder.seen, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST_F(PageWorkersOracleTest, PartsOfAProtectedSourceLosePrintingAndGainAnOwnerPassword) {
  // Parts made from a template that is encrypted with neither password carry its security.
  const fs::path locked = scratch_ / "Leer verschlüsselt.template";
  const auto made = KeloTest::RunTool(
      "qpdf", {"--encrypt", "", "", "128", "--use-aes=y", "--",
               KeloTest::SourcePath("main/document/resources/Templates/Empty.template").string(), locked.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  struct Row {
    bool wwf;
    const char* file;
    std::vector<std::string> shown;  // lines of `qpdf --show-encryption` with the empty password
  };
  const Row rows[] = {
      {false,
       "A_split1.pdf",
       {"Supplied password is owner password", "print low resolution: allowed", "print high resolution: allowed"}},
      {true,
       "A_split1.wwf",
       {"Supplied password is user password", "print low resolution: not allowed", "print high resolution: not allowed",
        "modify anything: allowed"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    KeloTest::ScratchFolder out;
    document_->SetWwf(row.wwf);
    SplitDocumentManager::Services services = SplitServices();
    services.emptyTemplate = locked;
    SplitDocumentManager split(*document_, out.Path(), 1, {{1, 2}}, services);
    split.Run();
    const fs::path part = out / row.file;
    ASSERT_TRUE(fs::exists(part));
    const auto shown = KeloTest::RunTool("qpdf", {"--show-encryption", "--password=", part.string()});
    ASSERT_TRUE(shown.Succeeded()) << shown;
    for (const std::string& line : row.shown)
      EXPECT_NE(shown.output.find(line + "\n"), std::string::npos) << line << "\n" << shown.output;
    EXPECT_EQ(Text(part), "Page 2Page 3");
  }
}

}  // namespace
}  // namespace page_workers_oracle_test
