// A print job through a print server of the test's own: a raw queue whose backend writes what it
// is sent into the scratch folder. lpstat sees the job completed, pdfinfo counts the spooled
// pages, and each page renders (pdftoppm) like the page of the document it should be, whose text
// pdftotext reads on it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "main/print/print_job.h"
#include "main/print/print_spooler.h"
#include "main/print/spool_print_sheets.h"
#include "main/print/tests/print_test_document.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/private_cups.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace cups_print_test {

constexpr char kQueue[] = "Café_Printer";
constexpr char kQueueName[] = "Kelo_Test_Queue";
constexpr auto kJobBound = std::chrono::seconds(60);
constexpr int kDpi = 100;

// A backend that keeps each job's copies and options beside its document.
constexpr char kBackend[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct kelo-file "Unknown" "Kelo test file"'; exit 0; fi
out="$KELO_PRINT_OUT/job-$1"
printf '%s\n%s\n' "$4" "$5" > "$out.options"
if [ $# -ge 6 ]; then cat "$6" > "$out.pdf"; else cat > "$out.pdf"; fi
)";

using PrintTest::Open;

// The print server's client keeps its connection per thread: each test talks to its own server
// from a thread that has not met an earlier one.
template <typename Work>
void OnFreshThread(Work work) {
  std::thread thread(work);
  thread.join();
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CupsPrintOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    for (const char* tool : {"pdfinfo", "pdftoppm"}) {
      if (KeloTest::RunTool(tool, {"-v"}).missing) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    }
    // The backend may run as another user.
    std::filesystem::permissions(out_.Path(), std::filesystem::perms::all);
    const auto backend = scripts_ / "kelo-file";
    std::ofstream(backend, std::ios::binary) << kBackend;
    cups_.emplace(std::vector<KeloTest::PrivateCups::Backend>{{"kelo-file", backend}},
                  std::vector<KeloTest::PrivateCups::Queue>{{kQueueName, kQueue, "kelo-file:/"}},
                  std::map<std::string, std::string>{{"KELO_PRINT_OUT", out_.Path().string()}});
  }

  // Whether lpstat lists the job among the queue's completed ones, asked until it does or the
  // bound has passed.
  bool Completed(int job) const {
    const std::string id = std::string(kQueueName) + "-" + std::to_string(job) + " ";
    const auto deadline = std::chrono::steady_clock::now() + kJobBound;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto listed = KeloTest::RunTool("lpstat", {"-W", "completed", "-o", kQueueName});
      if (listed.output.find(id) != std::string::npos) return true;
    }
    return false;
  }

  KeloTest::ScratchFolder out_{"kelo_printed_"};
  KeloTest::ScratchFolder scripts_{"kelo_backend_"};
  std::optional<KeloTest::PrivateCups> cups_;
};

TEST_F(CupsPrintOracleTest, ThreePagesReversedInTwoCopiesReachTheQueueAsOneDocument) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  OnFreshThread([&] {
    // A name beyond ASCII, as the job's title.
    const auto source = out_ / "Документы Café.pdf";
    std::filesystem::copy_file(sample, source);
    auto document = Open(source);

    Printing::PrintSettings settings;
    settings.printer = kQueueName;
    settings.pages = {1, 2, 3};
    settings.reverse = true;
    settings.paperFromPage = true;
    Platform::PrintServer::JobOptions options;
    options.copies = 2;
    const std::string title = source.filename().string();
    auto sheets = Printing::SpoolPrintSheets::ToPrinter(Printing::PrintSpooler::Cups(), kQueueName, title, options,
                                                        static_cast<float>(kDpi));
    ASSERT_TRUE(sheets) << cups_->Log();
    const int job = sheets->Job();
    Printing::PrintJob print(*document, settings, *sheets, {});
    ASSERT_EQ(print.PrintPages({}), Printing::PrintJob::Outcome::Printed) << cups_->Log();

    ASSERT_TRUE(Completed(job)) << cups_->Log();
    const auto names = Platform::PrintServer::ReadJob(job);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->title, title);
    const auto spooled = out_ / ("job-" + std::to_string(job) + ".pdf");
    const auto info = KeloTest::RunTool("pdfinfo", {spooled.string()});
    ASSERT_TRUE(info.Succeeded()) << info.errors;
    EXPECT_NE(info.output.find("Pages:           3"), std::string::npos) << info.output;
    // The raw queue's backend is handed the copies; the document holds each page once.
    EXPECT_EQ(ReadAll(out_ / ("job-" + std::to_string(job) + ".options")).substr(0, 2), "2\n");

    // Page 1 of the spool file is page 4 of the document, then 3, then 2.
    for (int sheet = 1; sheet <= 3; ++sheet) {
      const int page = 5 - sheet;
      SCOPED_TRACE("sheet " + std::to_string(sheet));
      const auto printed = out_ / ("printed-" + std::to_string(sheet));
      const auto original = out_ / ("original-" + std::to_string(page));
      ASSERT_TRUE(KeloTest::RunTool(
                      "pdftoppm", {"-r", std::to_string(kDpi), "-f", std::to_string(sheet), "-l", std::to_string(sheet),
                                   "-png", "-singlefile", spooled.string(), printed.string()})
                      .Succeeded());
      ASSERT_TRUE(KeloTest::RunTool("pdftoppm",
                                    {"-r", std::to_string(kDpi), "-f", std::to_string(page), "-l", std::to_string(page),
                                     "-png", "-singlefile", sample.string(), original.string()})
                      .Succeeded());
      const auto comparison = KeloTest::ComparePages(original.string() + ".png", printed.string() + ".png");
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      // The text prints in the document's fonts: pdftotext reads the page's longest line on its sheet.
      const auto text = [](const std::filesystem::path& pdf, int number) {
        return KeloTest::RunTool("pdftotext",
                                 {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"})
            .output;
      };
      std::string longest;
      std::istringstream lines(text(sample, page));
      for (std::string line; std::getline(lines, line);)
        if (line.size() > longest.size()) longest = line;
      ASSERT_FALSE(longest.empty());
      EXPECT_NE(text(spooled, sheet).find(longest), std::string::npos) << longest;
    }
  });
}

TEST_F(CupsPrintOracleTest, TheQueueIsListedAndAJobWaitingForItsDocumentCanBeCancelled) {
  OnFreshThread([&] {
    const auto destinations = Platform::PrintServer::Destinations();
    ASSERT_TRUE(destinations);
    ASSERT_EQ(destinations->size(), 1u);
    EXPECT_EQ(destinations->front().name, kQueueName);
    EXPECT_EQ(destinations->front().info, kQueue);
    // A raw queue names no paper of its own.
    EXPECT_TRUE(destinations->front().media.empty());

    const int job = Platform::PrintServer::CreateJob(kQueueName, "Документы", {});
    ASSERT_NE(job, 0) << cups_->Log();
    EXPECT_EQ(Platform::PrintServer::ActiveJobs(kQueueName), std::vector<int>{job});
    EXPECT_TRUE(Platform::PrintServer::CancelJob(kQueueName, job));
    EXPECT_TRUE(Platform::PrintServer::ActiveJobs(kQueueName).empty());
    EXPECT_FALSE(std::filesystem::exists(out_ / ("job-" + std::to_string(job) + ".pdf")));
  });
}

TEST(PrintServerMediaTest, PaperIsFoundByAnyOfItsNames) {
  struct Case {
    const char* name;
    int width, length;  // hundredths of a millimetre; 0: unknown
  };
  for (const Case& c : {Case{"iso_a4_210x297mm", 21000, 29700}, Case{"A4", 21000, 29700},
                        Case{"na_letter_8.5x11in", 21590, 27940}, Case{"Letter", 21590, 27940}, Case{"Café", 0, 0}}) {
    const auto media = Platform::PrintServer::MediaNamed(c.name);
    EXPECT_EQ(media.has_value(), c.width != 0) << c.name;
    if (!media) continue;
    EXPECT_EQ(media->width, c.width) << c.name;
    EXPECT_EQ(media->length, c.length) << c.name;
  }
}

}  // namespace cups_print_test
