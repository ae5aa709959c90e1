// The office add-in in the office suite itself: the built extension registered on a scratch
// profile, the suite started headless by a driver in the suite's own Python, the commands run as
// the menu runs them, with the real conversion service, a private print server's virtual printer
// and the real server engine. What each module prints, which printer each document keeps, what
// the options show and store, and what a missing service or a refusing queue leaves behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "common/buses/recaster_bus.h"
#include "common/buses/servitor_bus.h"
#include "platform/child_process.h"
#include "platform/folder_watcher.h"
#include "platform/recent_documents.h"
#include "testing/file_names.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace office_addin_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::RunTool;

constexpr char kSuitePython[] = "/usr/bin/python3";
constexpr char kDeskPrinter[] = "Desk_Printer";
constexpr char kExtension[] = "org.kelo.pdf5.office";

// True when every file is there, or is written into its folder within `bound`.
bool AllAppear(const std::vector<fs::path>& files, std::chrono::seconds bound) {
  const auto there = [&] {
    for (const fs::path& file : files)
      if (!fs::exists(file)) return false;
    return true;
  };
  Platform::FolderWatcher watcher;
  if (files.empty() || watcher.Open(files.front().parent_path()) != Platform::Error::Success) return there();
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread stopper([&] {
    std::unique_lock guard(lock);
    ended.wait_for(guard, bound, [&] { return done; });
    watcher.Stop();
  });
  bool found = there();
  while (!found && watcher.Wait() == Platform::FolderWatcher::WaitResult::Changed) found = there();
  {
    std::lock_guard guard(lock);
    done = true;
  }
  ended.notify_all();
  stopper.join();
  return found;
}

bool WithdrawOne() {
  try {
    RecasterLib::ServiceConnection service;
    service.Call(Common::RecasterBus::kDeleteJob, {std::string("any")});
    return true;
  } catch (const Platform::BusError&) {
    return false;
  }
}

class OfficeAddinOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    if (!Platform::FindProgram("soffice") || !Platform::FindProgram("unopkg"))
      GTEST_SKIP() << "LibreOffice (soffice, unopkg) is not installed on this machine";
    if (Platform::RunProgram(kSuitePython, {"-c", "import uno"}).exitStatus != 0)
      GTEST_SKIP() << "the office suite's Python bridge (python3-uno) is not installed on this machine";
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdfinfo");
    KELO_REQUIRE_TOOL("pdftotext");
    asRoot_ = getuid() == 0;
    if (asRoot_ && !Platform::FindProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed on this machine";
    // unopkg refuses root for a user's profile: it runs as nobody there, on a profile nobody owns.
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* sub : {"runtime", "engine", "documents", "bin", "profile", "tmp"})
      fs::create_directory(folder_ / sub);
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(Results());
    fs::copy_file(KELO_OFFICE_EXTENSION, folder_ / "kelo-pdf-5.oxt");
    fs::permissions(folder_ / "kelo-pdf-5.oxt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (asRoot_) {
      ASSERT_TRUE(RunTool("chown", {"nobody", (folder_ / "profile").string(), (folder_ / "tmp").string()}).Succeeded());
    }
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", (folder_ / "runtime").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_SPOOL", spool_.Path().string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_HOME", (folder_ / "store").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("INVOCATION_ID", "kelo-office-addin-test"));
    cups_.emplace(
        std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
        std::vector<KeloTest::PrivateCups::Queue>{{RecasterLib::kVirtualPrinterQueue, "Kelo PDF 5", "kelo-pdf:/"},
                                                  {kDeskPrinter, "Desk printer", "kelo-pdf:/"}},
        std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("HOME", (folder_ / "home").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_EARLIER_PRINTER", kDeskPrinter));
    // The mail hand-over: a stand-in xdg-email that records what it was given.
    KeloTest::WriteFile(folder_ / "bin" / "xdg-email",
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (folder_ / "mail.part").string() + "'\nmv '" +
                            (folder_ / "mail.part").string() + "' '" + (folder_ / "mail").string() + "'\n");
    fs::permissions(folder_ / "bin" / "xdg-email", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>(
        "PATH", (folder_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")));
    // The engine re-saves each PDF with the workspace program beside it: a stand-in that does nothing.
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
    const std::vector<std::string> add = {"add", "--force", "--suppress-license",
                                          (folder_ / "kelo-pdf-5.oxt").string()};
    Platform::ProgramResult added = Unopkg(add);
    // unopkg itself now and then dies of a signal on a busy machine (its shell wrapper's status
    // 139, a segmentation fault), leaving its profile's lock behind; removing the lock, as unopkg
    // then asks, and adding with --force again is what a user would do, once.
    if (added.error == Platform::Error::Success && added.exitStatus > 128) {
      fs::remove(folder_ / "profile" / ".lock");
      added = Unopkg(add);
    }
    ASSERT_TRUE(added.error == Platform::Error::Success && added.exitStatus == 0) << added.output << added.errors;
  }

  std::vector<KeloTest::PrivateBus::Service> Services() const {
    return {{Common::RecasterBus::kService.busName, KELO_RECASTER},
            {Common::ServitorBus::kService.busName, folder_ / "engine" / "kelo-pdf-5-servitor"}};
  }

  std::string ProfileUrl() const { return Platform::FileUri(folder_ / "profile"); }

  fs::path Results() const { return folder_ / "home" / "Documents" / "Kelo PDF 5 Files"; }

  // unopkg on the scratch profile, as nobody when the test runs as root.
  Platform::ProgramResult Unopkg(std::vector<std::string> arguments) const {
    arguments.push_back("-env:UserInstallation=" + ProfileUrl());
    if (!asRoot_) return Platform::RunProgram(*Platform::FindProgram("unopkg"), arguments, {}, std::chrono::minutes(3));
    std::vector<std::string> line = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "env",
                                     "HOME=" + (folder_ / "profile").string(),
                                     // Its temporary folders (lu*.tmp), which it leaves behind, go with the test's.
                                     "TMPDIR=" + (folder_ / "tmp").string(), "unopkg"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return Platform::RunProgram(*Platform::FindProgram("setpriv"), line, {}, std::chrono::minutes(3));
  }

  // soffice itself, headless on the scratch profile.
  Platform::ProgramResult Soffice(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--headless", "--norestore", "-env:UserInstallation=" + ProfileUrl()});
    return Platform::RunProgram(*Platform::FindProgram("soffice"), arguments, {}, std::chrono::minutes(5));
  }

  // What the driver reported of a scenario, as its JSON text.
  std::string Drive(const std::string& scenario) const {
    const Platform::ProgramResult run = Platform::RunProgram(
        kSuitePython, {KELO_OFFICE_DRIVER, KELO_RECASTLINK, ProfileUrl(), (folder_ / "documents").string(), scenario},
        {}, std::chrono::minutes(5));
    EXPECT_EQ(run.error, Platform::Error::Success);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    return run.output;
  }

  static std::string Pages(const fs::path& pdf) {
    const std::string info = RunTool("pdfinfo", {pdf.string()}).output;
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos) return "?";
    const std::size_t start = info.find_first_not_of(' ', at + 6);
    return info.substr(start, info.find('\n', start) - start);
  }

  // Every file below the scratch folder and the spool, for a failure message.
  std::string Listing() const {
    std::string listing;
    for (const fs::path& root : {folder_.Path(), spool_.Path()})
      for (const auto& entry : fs::recursive_directory_iterator(root)) listing += entry.path().string() + "\n";
    return listing;
  }

  static std::string Text(const fs::path& pdf) { return RunTool("pdftotext", {pdf.string(), "-"}).output; }

  bool asRoot_ = false;
  KeloTest::ScratchFolder folder_{"kelo_office_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::optional<KeloTest::PrivateCups> cups_;
};

TEST_F(OfficeAddinOracleTest, EachModulePrintsItsDocumentOnTheVirtualPrinterAndKeepsItsEarlierPrinter) {
  KeloTest::PrivateBus bus(Services());
  const struct {
    const char* kind;
    const char* document;
    const char* pdf;
    const char* pages;
    std::vector<std::string> words;
    std::vector<std::string> absent;
  } cases[] = {
      {"writer", "report.odt", "report.pdf", "1", {"Quarterly report of the harbour office"}, {}},
      // The active sheet alone.
      {"calc", "ledger.ods", "ledger.pdf", "1", {"Second sheet barley"}, {"First sheet wheat", "Third sheet oats"}},
      {"impress", "slides.odp", "slides.pdf", "12", {"Lighthouse keeper notes"}, {}},
      {"draw", "sketch.odg", "sketch.pdf", "2", {"Lighthouse keeper notes"}, {}},
      // Named by its title while it has no file.
      {"unsaved", "Untitled 1", "Untitled 1.pdf", "1", {"Draft of the tide table"}, {}},
  };
  // One after the other: the service names each print after the job queued last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    const std::string report = Drive(std::string("convert:") + c.kind);
    EXPECT_NE(report.find("\"" + std::string(c.document) +
                          "\": {\"result\": true, \"before\": \"Desk_Printer\", \"after\": \"Desk_Printer\"}"),
              std::string::npos)
        << report;
    const fs::path pdf = Results() / c.pdf;
    ASSERT_TRUE(AllAppear({pdf}, std::chrono::seconds(120))) << Listing() << bus.Log();
    EXPECT_EQ(Pages(pdf), c.pages);
    const std::string text = Text(pdf);
    for (const std::string& words : c.words) EXPECT_NE(text.find(words), std::string::npos) << text;
    for (const std::string& words : c.absent) EXPECT_EQ(text.find(words), std::string::npos) << text;
  }
  EXPECT_FALSE(WithdrawOne());
}

TEST_F(OfficeAddinOracleTest, ConvertAndMailHandsThePdfToTheMailProgram) {
  KeloTest::PrivateBus bus(Services());
  const std::string report = Drive("mail:writer");
  EXPECT_NE(report.find("\"result\": true"), std::string::npos) << report;
  ASSERT_TRUE(AllAppear({folder_ / "mail"}, std::chrono::seconds(180))) << bus.Log();
  const std::string mail = KeloTest::ReadFile(folder_ / "mail");
  EXPECT_NE(mail.find("--attach\n" + (Results() / "report.pdf").string() + "\n"), std::string::npos) << mail;
}

TEST_F(OfficeAddinOracleTest, TheCheckItemsFollowTheOptionsAndTheOfficeEndStoresThem) {
  KeloTest::PrivateBus bus(Services());
  // Stored before: "Prompt to pdf file name" off, "Show pdf after conversion" on.
  const std::string report = Drive("toggle");
  EXPECT_NE(report.find("\"toggled\": [true, true, true]"), std::string::npos) << report;
  EXPECT_NE(report.find("\"ChooseFileName\": [false, true, false]"), std::string::npos) << report;
  EXPECT_NE(report.find("\"OpenAfterConverting\": [true, false]"), std::string::npos) << report;
  // Toggled twice: as it was; toggled once: stored changed when the office ended.
  const std::string stored = Drive("stored");
  EXPECT_NE(stored.find("\"Word\": {\"ChooseFileName\": false, \"OpenAfterConverting\": false}"), std::string::npos)
      << stored;
}

TEST_F(OfficeAddinOracleTest, WithoutTheServiceTheConversionFailsAndBothOptionsReadOn) {
  KeloTest::PrivateBus bus;  // no service is known to it
  const std::string report = Drive("states");
  EXPECT_NE(report.find("\"converted\": false"), std::string::npos) << report;
  EXPECT_NE(report.find("\"ChooseFileName\": [true]"), std::string::npos) << report;
  EXPECT_NE(report.find("\"OpenAfterConverting\": [true]"), std::string::npos) << report;
}

TEST_F(OfficeAddinOracleTest, AQueueThatRejectsJobsFailsTheConversionWithdrawsTheJobAndKeepsThePrinter) {
  KELO_REQUIRE_TOOL("cupsreject");
  ASSERT_TRUE(RunTool("cupsreject", {RecasterLib::kVirtualPrinterQueue}).Succeeded());
  KeloTest::PrivateBus bus(Services());
  const std::string report = Drive("convert:writer");
  EXPECT_NE(
      report.find("\"report.odt\": {\"result\": false, \"before\": \"Desk_Printer\", \"after\": \"Desk_Printer\"}"),
      std::string::npos)
      << report;
  // The job was withdrawn: none is left for the next print.
  EXPECT_FALSE(WithdrawOne());
  EXPECT_FALSE(fs::exists(Results() / "report.pdf"));
}

TEST_F(OfficeAddinOracleTest, TheExportFilterWritesThePdfThroughTheQueue) {
  KeloTest::PrivateBus bus(Services());
  KeloTest::WriteFile(folder_ / "documents" / "report.txt", "Minutes of the lock keepers meeting\n");
  const auto made = Soffice({"--convert-to", "odt", "--outdir", (folder_ / "documents").string(),
                             (folder_ / "documents" / "report.txt").string()});
  ASSERT_TRUE(made.error == Platform::Error::Success && made.exitStatus == 0) << made.errors;
  fs::create_directory(folder_ / "exported");
  const auto exported = Soffice({"--convert-to", "pdf:Kelo PDF 5", "--outdir", (folder_ / "exported").string(),
                                 (folder_ / "documents" / "report.odt").string()});
  EXPECT_EQ(exported.exitStatus, 0) << exported.output << exported.errors;
  const fs::path pdf = folder_ / "exported" / "report.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf)) << exported.output << exported.errors << Listing() << bus.Log();
  EXPECT_NE(Text(pdf).find("Minutes of the lock keepers meeting"), std::string::npos) << Text(pdf);
  // Made by the server engine from the print, not by the suite's own PDF export.
  const std::string info = RunTool("pdfinfo", {pdf.string()}).output;
  const std::size_t producer = info.find("Producer:");
  ASSERT_NE(producer, std::string::npos) << info;
  EXPECT_NE(info.substr(producer, info.find('\n', producer) - producer).find("Kelo PDF 5"), std::string::npos) << info;
  EXPECT_FALSE(WithdrawOne());
}

// The filter's own type keeps the suite's PDF export the one a plain "pdf" picks: with the
// extension registered, a text file still becomes a PDF of the suite's own export, and the
// filter named stays offered beside it.
TEST_F(OfficeAddinOracleTest, APlainPdfConversionKeepsTheSuitesOwnExportAndTheFilterStaysOffered) {
  KeloTest::PrivateBus bus(Services());
  KeloTest::WriteFile(folder_ / "documents" / "notes.txt", "Tally of the ferry crossings\n");
  const struct {
    const char* target;
    const char* producer;
  } cases[] = {{"pdf", "LibreOffice"}, {"pdf:Kelo PDF 5", "Kelo PDF 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const fs::path out = folder_ / "exported" / c.producer;
    fs::create_directories(out);
    const auto run =
        Soffice({"--convert-to", c.target, "--outdir", out.string(), (folder_ / "documents" / "notes.txt").string()});
    EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
    const fs::path pdf = out / "notes.pdf";
    ASSERT_TRUE(fs::is_regular_file(pdf)) << run.output << run.errors << Listing() << bus.Log();
    EXPECT_NE(Text(pdf).find("Tally of the ferry crossings"), std::string::npos) << Text(pdf);
    const std::string info = RunTool("pdfinfo", {pdf.string()}).output;
    const std::size_t producer = info.find("Producer:");
    ASSERT_NE(producer, std::string::npos) << info;
    EXPECT_NE(info.substr(producer, info.find('\n', producer) - producer).find(c.producer), std::string::npos) << info;
  }
  EXPECT_FALSE(WithdrawOne());
}

// The export filter on documents of ordinary users' names in a folder named the same way: each
// PDF is written there under the document's name, through the queue (the suite loads no file
// whose name is not UTF-8).
TEST_F(OfficeAddinOracleTest, TheExportFilterKeepsTheDocumentsName) {
  KeloTest::PrivateBus bus(Services());
  const fs::path documents = folder_ / "documents" / fs::path(KeloTest::kFolderName);
  const fs::path exported = folder_ / "exported" / fs::path(KeloTest::kFolderName);
  fs::create_directories(documents);
  fs::create_directories(exported);
  KeloTest::WriteFile(folder_ / "documents" / "letter.txt", "Minutes of the lock keepers meeting\n");
  const auto made = Soffice({"--convert-to", "odt", "--outdir", (folder_ / "documents").string(),
                             (folder_ / "documents" / "letter.txt").string()});
  ASSERT_TRUE(made.error == Platform::Error::Success && made.exitStatus == 0) << made.errors;
  for (const KeloTest::FileName& name : KeloTest::kFileNames) {
    SCOPED_TRACE(name.label);
    const fs::path pdf = exported / KeloTest::PathOf(name);
    const fs::path odt = documents / fs::path(KeloTest::PathOf(name)).replace_extension(".odt");
    fs::copy_file(folder_ / "documents" / "letter.odt", odt);
    const auto run = Soffice({"--convert-to", "pdf:Kelo PDF 5", "--outdir", exported.string(), odt.string()});
    if (name.bytes == KeloTest::kNotUtf8Name) {
      // The suite itself loads no file whose name is not UTF-8: nothing is written.
      EXPECT_FALSE(fs::exists(pdf)) << run.output << run.errors;
      continue;
    }
    EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
    ASSERT_TRUE(fs::is_regular_file(pdf)) << run.output << run.errors << Listing() << bus.Log();
    EXPECT_NE(Text(pdf).find("Minutes of the lock keepers meeting"), std::string::npos) << Text(pdf);
  }
  EXPECT_FALSE(WithdrawOne());
}

TEST_F(OfficeAddinOracleTest, AFailedExportFailsTheSaveAndLeavesTheEarlierFile) {
  KELO_REQUIRE_TOOL("cupsreject");
  ASSERT_TRUE(RunTool("cupsreject", {RecasterLib::kVirtualPrinterQueue}).Succeeded());
  KeloTest::PrivateBus bus(Services());
  KeloTest::WriteFile(folder_ / "documents" / "report.txt", "Minutes of the lock keepers meeting\n");
  const auto made = Soffice({"--convert-to", "odt", "--outdir", (folder_ / "documents").string(),
                             (folder_ / "documents" / "report.txt").string()});
  ASSERT_TRUE(made.error == Platform::Error::Success && made.exitStatus == 0) << made.errors;
  fs::create_directory(folder_ / "exported");
  KeloTest::WriteFile(folder_ / "exported" / "report.pdf", "the earlier file");
  const auto exported = Soffice({"--convert-to", "pdf:Kelo PDF 5", "--outdir", (folder_ / "exported").string(),
                                 (folder_ / "documents" / "report.odt").string()});
  EXPECT_EQ(exported.error, Platform::Error::Success);
  EXPECT_NE((exported.output + exported.errors).find("Error"), std::string::npos) << exported.output;
  EXPECT_EQ(KeloTest::ReadFile(folder_ / "exported" / "report.pdf"), "the earlier file");
  EXPECT_FALSE(WithdrawOne());
}

TEST_F(OfficeAddinOracleTest, TheMenuToolbarAndTabListTheCommandsThenTheOptionsInOrder) {
  KeloTest::PrivateBus bus;
  const std::string report = Drive("interface");
  const std::string commands =
      "[[\"vnd.kelo.pdf5:Convert\", \"Convert\"], [\"vnd.kelo.pdf5:ConvertAndMail\", \"Convert and Mail\"], "
      "[\"private:separator\", null], ";
  EXPECT_NE(report.find("\"menu\": \"Kelo PDF 5\", \"menu items\": " + commands +
                        "[\"vnd.kelo.pdf5:ChooseFileName\", \"Prompt to pdf file name\"], "
                        "[\"vnd.kelo.pdf5:OpenAfterConverting\", \"Show pdf after conversion\"]]"),
            std::string::npos)
      << report;
  const std::string options =
      "[\"vnd.kelo.pdf5:ChooseFileName\", \"Choose the file name\"], "
      "[\"vnd.kelo.pdf5:OpenAfterConverting\", \"Open after converting\"]]";
  EXPECT_NE(report.find("\"toolbar\": " + commands + options), std::string::npos) << report;
  EXPECT_NE(report.find("\"tab\": " + commands + options), std::string::npos) << report;
  EXPECT_NE(report.find("\"toolbar names\": {\"Writer\": \"Kelo PDF 5\", \"Calc\": \"Kelo PDF 5\", "
                        "\"Impress\": \"Kelo PDF 5\", \"Draw\": \"Kelo PDF 5\"}"),
            std::string::npos)
      << report;
}

TEST_F(OfficeAddinOracleTest, RegisteringTwiceListsTheExtensionOnceAndRemovingItListsItNoMore) {
  const auto again = Unopkg({"add", "--force", "--suppress-license", (folder_ / "kelo-pdf-5.oxt").string()});
  EXPECT_TRUE(again.error == Platform::Error::Success && again.exitStatus == 0) << again.errors;
  const std::string listed = Unopkg({"list"}).output;
  const std::string identifier = std::string("Identifier: ") + kExtension + "\n";
  const std::size_t first = listed.find(identifier);
  EXPECT_NE(first, std::string::npos) << listed;
  EXPECT_EQ(listed.find(identifier, first + 1), std::string::npos) << listed;
  const auto removed = Unopkg({"remove", kExtension});
  EXPECT_TRUE(removed.error == Platform::Error::Success && removed.exitStatus == 0) << removed.errors;
  EXPECT_EQ(Unopkg({"list"}).output.find(identifier), std::string::npos);
}

}  // namespace
}  // namespace office_addin_test
