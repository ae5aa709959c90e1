// The compare command's loop over a fake comparison: the dialog, the run, the result opened or
// discarded.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/objects/base/thread.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/compare/compare_documents_action.h"
#include "main/commands/compare/compare_port.h"
#include "main/commands/compare/core_document_comparison.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/convert/import/new_pdf_document.h"
#include "platform/event.h"
#include "testing/samples.h"

namespace compare_documents_action_test {
namespace {

using KeloTest::FakeDocument;
using KeloTest::FakeWorkspace;

// A comparison without a running thread or real files: Start logs the page ranges it was given,
// and the result is fixed in advance. It writes to the port's own log, so one sequence shows
// dialog, start, discard and open in the order they happened.
struct FakeComparison : Commands::DocumentComparison {
  // Gives Worker something to return; the fakes never start it.
  struct Idle : Core::Thread {
    std::uint32_t Run() override { return 0; }
  } worker;
  std::vector<std::string>& log;
  int result;
  FakeComparison(std::vector<std::string>& events, int outcome) : log(events), result(outcome) {}
  Core::Thread& Worker() override { return worker; }
  bool Start(Platform::Event&, const Commands::CompareRequest& request) override {
    log.push_back("Start " + std::to_string(request.firstStart) + "-" + std::to_string(request.firstEnd) + " " +
                  std::to_string(request.secondStart) + "-" + std::to_string(request.secondEnd));
    return true;
  }
  float GetProgress() const override { return 100.0f; }
  int GetResult() const override { return result; }
  std::filesystem::path GetResultPath() const override { return "/tmp/result.pdf"; }
  std::wstring GetResultTitle() const override { return L"Comparison"; }
  void DiscardResult() override { log.push_back("Discard"); }
};

// Answers the dialog from a queue of requests (an empty entry is Cancel) and each comparison with
// the next of `results`.
struct FakeComparePort : Commands::ComparePort {
  std::vector<Command::DocumentPort*> open;
  std::deque<std::optional<Commands::CompareRequest>> requests;
  std::deque<int> results;
  bool templateLoads = true;
  std::vector<std::string> log;
  // How many documents each dialog was offered, one element per call.
  std::vector<std::size_t> offered;
  Core::DocumentAuthorInfo author;

  std::vector<Command::DocumentPort*> OpenDocuments() override { return open; }
  std::optional<Commands::CompareRequest> AskRequest(const std::vector<Command::DocumentPort*>& documents,
                                                     const std::wstring&, const std::wstring& program) override {
    offered.push_back(documents.size());
    log.push_back("Dialog " + std::string(program.begin(), program.end()));
    // An empty queue cancels too, which ends the command's loop once the scripted requests are
    // used up.
    if (requests.empty()) return std::nullopt;
    auto request = requests.front();
    requests.pop_front();
    return request;
  }
  std::unique_ptr<Commands::DocumentComparison> CreateComparison(const Core::DocumentAuthorInfo& record) override {
    author = record;
    if (!templateLoads) return nullptr;
    // With no scripted result the comparison succeeds, as 1 is not -1.
    const int result = results.empty() ? 1 : results.front();
    if (!results.empty()) results.pop_front();
    return std::make_unique<FakeComparison>(log, result);
  }
  bool OpenResult(const std::filesystem::path& path, const std::wstring& title) override {
    log.push_back("Open " + path.string() + " " + std::string(title.begin(), title.end()));
    return true;
  }
  // Replaces the run under the progress dialog, so that no window or timer is needed; success is
  // judged by the same test against -1 as in the manager.
  bool RunComparison(Commands::DocumentComparison& comparison, const Commands::CompareRequest& request) override {
    Platform::Event ready(true);
    comparison.Start(ready, request);
    return comparison.GetResult() != -1;
  }
};

// Installs the fake port for each test and puts the previous one back, since the installed pointer
// would otherwise outlive port_.
class CompareDocumentsActionTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Commands::InstallComparePort(&port_); }
  void TearDown() override { Commands::InstallComparePort(previous_); }

  // Only the first document's range varies. The page counts are 7 and 5, and the second range is
  // fixed at 2 to 3, which is why the logged starts end in 2-3.
  static Commands::CompareRequest Request(Command::DocumentPort* first, Command::DocumentPort* second, int start,
                                          int end) {
    return {first, start, end, 7, second, 2, 3, 5};
  }

  // The refresh comes first so that the enabled state matches the fixture as it is now; the case
  // without a frame reads that state back.
  static void RunCompare() {
    Command::ActionRegistry::Refresh(CommandId::kCompareDocuments);
    Command::ActionRegistry::Run(CommandId::kCompareDocuments);
  }

  FakeWorkspace workspace_;
  FakeDocument other_;
  FakeComparePort port_;
  Commands::ComparePort* previous_ = nullptr;
};

TEST_F(CompareDocumentsActionTest, AFailedComparisonLosesItsResultAndAsksAgain) {
  // The first round is scripted to fail with -1, so its result is discarded and the dialog
  // returns; the second succeeds with 1 and ends the loop.
  port_.requests = {Request(&workspace_.document, &other_, 0, 0), Request(&workspace_.document, &other_, 1, 4)};
  port_.results = {-1, 1};
  RunCompare();
  // Pages 0 and 0 are the whole document.
  EXPECT_EQ(port_.log, (std::vector<std::string>{"Dialog Kelo PDF 5", "Start 1-7 2-3", "Discard", "Dialog Kelo PDF 5",
                                                 "Start 1-4 2-3", "Open /tmp/result.pdf Comparison"}));
  EXPECT_EQ(port_.author.application, L"Kelo PDF 5");
  EXPECT_TRUE(port_.author.title.empty());
  // The result's view: fit width, facing continuous.
  EXPECT_EQ(workspace_.view.fitting, PageManager::kFitWidth);
  EXPECT_EQ(workspace_.view.layout, PageManager::kFacingContinuous);
}

TEST_F(CompareDocumentsActionTest, CancelATemplateThatDoesNotLoadOrNoFrameEndTheCommand) {
  // No request is queued, so the dialog is cancelled and nothing follows it in the log.
  RunCompare();
  EXPECT_EQ(port_.log, std::vector<std::string>{"Dialog Kelo PDF 5"});

  port_.log.clear();
  // A template that does not load ends the command, unlike a failed run: the log shows one dialog,
  // no start and no second dialog, and the view keeps its layout.
  port_.templateLoads = false;
  port_.requests = {Request(&workspace_.document, &other_, 0, 0)};
  RunCompare();
  EXPECT_EQ(port_.log, std::vector<std::string>{"Dialog Kelo PDF 5"});
  EXPECT_EQ(workspace_.view.layout, PageManager::kContinuous);

  port_.log.clear();
  // Without a main frame the refresh disables the command, and running it does not even bring up
  // the dialog.
  workspace_.application.frame = nullptr;
  RunCompare();
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kCompareDocuments)->IsEnabled());
  EXPECT_TRUE(port_.log.empty());
}

TEST_F(CompareDocumentsActionTest, TheDialogOffersTheLoadedDocumentsOnlyWithAnActiveView) {
  FakeDocument loading;
  loading.loaded = false;
  // One of the three open documents is still loading, so the first dialog is offered 2. Once the
  // view is closed the dialog still comes up, but is offered 0.
  port_.open = {&workspace_.document, &loading, &other_};
  RunCompare();
  workspace_.CloseView();
  RunCompare();
  EXPECT_EQ(port_.offered, (std::vector<std::size_t>{2, 0}));
}

TEST(CompareDocumentsActionRangeTest, ZeroAndZeroMeanEveryPage) {
  EXPECT_EQ(Commands::CompareDocumentsAction::PageRange(0, 0, 9), std::make_pair(1, 9));
  EXPECT_EQ(Commands::CompareDocumentsAction::PageRange(2, 5, 9), std::make_pair(2, 5));
  // Only the pair of zeros stands for the whole document; a single 0 passes through unchanged.
  EXPECT_EQ(Commands::CompareDocumentsAction::PageRange(0, 3, 9), std::make_pair(0, 3));
}

// Runs the real core job on two documents made from the empty template and follows the result file
// from its creation to its deletion.
TEST(CoreDocumentComparisonTest, TwoDocumentsGiveAResultFileThatDiscardingDeletes) {
  const auto blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  Converter::Import::NewPdfDocument first, second;
  ASSERT_TRUE(first.LoadTemplate(blank));
  ASSERT_TRUE(second.LoadTemplate(blank));
  // These ports serve only as keys: documentOf compares their addresses and gives null for any
  // other pointer.
  FakeDocument firstPort, secondPort;
  const auto documentOf = [&](Command::DocumentPort* port) -> Core::Document* {
    return port == &firstPort ? &first : port == &secondPort ? &second : nullptr;
  };
  EXPECT_FALSE(Commands::CoreDocumentComparison::Create("/nowhere/Empty.template", {}, documentOf));

  auto comparison = Commands::CoreDocumentComparison::Create(blank, {L"user", L"Kelo PDF 5", {}}, documentOf);
  ASSERT_TRUE(comparison);
  Platform::Event ready(true);
  // The null second port has no document, so Start refuses before the job is launched. The result
  // then reads -1, and the same object can still be started by the next call.
  EXPECT_FALSE(comparison->Start(ready, {&firstPort, 0, 0, 1, nullptr, 0, 0, 1}));
  EXPECT_EQ(comparison->GetResult(), -1);
  ASSERT_TRUE(comparison->Start(ready, {&firstPort, 1, 1, 1, &secondPort, 1, 1, 1}));
  // Does the progress dialog's part: the worker waits for this event, and without it the loop
  // below would not end.
  ready.Set();
  // The worker ends by itself once the result is saved.
  while (comparison->Worker().IsRunning()) std::this_thread::yield();
  EXPECT_EQ(comparison->GetResult(), 1);
  // Taken before the discard, so that the same path can be checked again afterwards.
  const std::filesystem::path result = comparison->GetResultPath();
  EXPECT_TRUE(std::filesystem::exists(result));
  EXPECT_FALSE(comparison->GetResultTitle().empty());
  comparison->DiscardResult();
  EXPECT_FALSE(std::filesystem::exists(result));
}

}  // namespace
}  // namespace compare_documents_action_test
