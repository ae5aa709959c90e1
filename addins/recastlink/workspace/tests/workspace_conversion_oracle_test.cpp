// The program's own conversion of a file it cannot read itself, with the route to the service
// installed: through the real service, a private print server's virtual printer and the real
// server engine when all are there, and by the office suite directly when the queue or the
// service is missing or the print route ends without a PDF.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "common/buses/recaster_bus.h"
#include "common/buses/servitor_bus.h"
#include "main/convert/import/convert_other_file_to_pdf.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace workspace_conversion_oracle_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::RunTool;

class WorkspaceConversionOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    KELO_REQUIRE_TOOL("lpadmin");
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(folder_ / "home" / "Documents");
    fs::create_directories(folder_ / "engine");
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", (folder_ / "runtime").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_SPOOL", spool_.Path().string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_HOME", (folder_ / "store").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("INVOCATION_ID", "kelo-workspace-route-test"));
    // One print server for the whole test: the print library keeps the first server it reached.
    cups_.emplace(
        std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
        std::vector<KeloTest::PrivateCups::Queue>{{RecasterLib::kVirtualPrinterQueue, "Kelo PDF 5", "kelo-pdf:/"}},
        std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    homeEnv_.push_back(std::make_unique<KeloTest::ScopedEnv>("HOME", (folder_ / "home").string()));
    homeEnv_.push_back(
        std::make_unique<KeloTest::ScopedEnv>("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()));
    // The engine re-saves each PDF with the workspace program beside it: a stand-in that does nothing.
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
  }

  std::vector<KeloTest::PrivateBus::Service> Services() const {
    return {{Common::RecasterBus::kService.busName, KELO_RECASTER},
            {Common::ServitorBus::kService.busName, folder_ / "engine" / "kelo-pdf-5-servitor"}};
  }

  // A document the suite makes from a text fixture, in `format` ("docx", "odt"), or a PostScript
  // page written here ("ps").
  fs::path MakeDocument(const std::string& stem, const std::string& words, const std::string& format) {
    if (format == "ps") {
      const fs::path page = folder_ / (stem + ".ps");
      KeloTest::WriteFile(page, "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\n72 720 moveto (" + words +
                                    ") show\nshowpage\n");
      return page;
    }
    const fs::path text = folder_ / (stem + ".txt");
    KeloTest::WriteFile(text, words + "\n");
    const fs::path out = folder_ / "made";
    const auto made = RunTool("soffice", {"--headless", "-env:UserInstallation=" + Platform::FileUri(folder_ / "suite"),
                                          "--convert-to", format, "--outdir", out.string(), text.string()});
    EXPECT_TRUE(made.Succeeded()) << made;
    return out / (stem + "." + format);
  }

  // How many jobs the print server has printed, as its page log lists them.
  std::size_t PrintedJobs() const {
    std::ifstream log(cups_->Folder() / "log" / "page_log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    std::size_t count = 0;
    for (std::size_t at = text.find(" total "); at != std::string::npos; at = text.find(" total ", at + 1)) ++count;
    return count;
  }

  KeloTest::ScratchFolder folder_{"kelo_route_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::optional<KeloTest::PrivateCups> cups_;
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> homeEnv_;
};

TEST_F(WorkspaceConversionOracleTest, TheServicePrintsWhenItAndTheQueueAreThereAndTheSuiteConvertsOtherwise) {
  const struct {
    const char* name;
    const char* format;
    bool service;
    bool queue;
    bool printed;  // the virtual printer printed a job
  } cases[] = {
      {"service", "docx", true, true, true},
      // A kind of no office program: printed as it is.
      {"postscript", "ps", true, true, true},
      // The print route knows no such kind: it ends without a PDF, and the suite still opens the file.
      {"route-fails", "odt", true, true, false},
      {"no-service", "docx", false, true, false},
      {"no-queue", "docx", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string words = std::string("Ledger balanced for ") + c.name;
    const fs::path document = MakeDocument(std::string("letter-") + c.name, words, c.format);
    ASSERT_TRUE(fs::exists(document));
    if (!c.queue) {
      ASSERT_TRUE(RunTool("lpadmin", {"-x", RecasterLib::kVirtualPrinterQueue}).Succeeded());
    }
    KeloTest::PrivateBus bus(c.service ? Services() : std::vector<KeloTest::PrivateBus::Service>{});
    const std::size_t printedBefore = PrintedJobs();
    const fs::path pdf = folder_ / (std::string(c.name) + ".pdf");
    ASSERT_TRUE(Converter::Import::ConvertOtherFileToPdf(document, pdf)) << cups_->Log();
    const std::string text = RunTool("pdftotext", {pdf.string(), "-"}).output;
    EXPECT_NE(text.find(words), std::string::npos) << text;
    EXPECT_EQ(c.printed ? 1u : 0u, PrintedJobs() - printedBefore);
  }
}

}  // namespace
}  // namespace workspace_conversion_oracle_test
