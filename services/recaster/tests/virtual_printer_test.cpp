// The virtual printer under a private print server: the backend's spool files and refusals, the
// print-job handling through real lp runs, and the default-printer guard.

#include <gtest/gtest.h>

#include <cups/backend.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/buses/recaster_bus.h"
#include "common/conversion/event_names.h"
#include "common/conversion/xml_archive.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/bus.h"
#include "platform/child_process.h"
#include "platform/event.h"
#include "platform/file_lock.h"
#include "platform/named_event.h"
#include "platform/print_server.h"
#include "platform/session.h"
#include "platform/wide_path.h"
#include "services/recaster/conversion_interface.h"
#include "services/recaster/default_printer_guard.h"
#include "services/recaster/printer.h"
#include "services/recaster/sync_queue.h"
#include "services/recaster/work_module.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace virtual_printer_test {
namespace {

using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using KeloTest::RunTool;

constexpr auto kJobBound = std::chrono::seconds(20);
const std::string kPostScript =
    "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\n72 720 moveto (hello) show\nshowpage\n";

// libcups keeps the server and its configuration folder per thread from the thread's first call;
// each test's server is reached from threads that start after it.
template <typename Work>
void OnFreshThread(Work work) {
  std::thread thread(work);
  thread.join();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The server engine's stand-in: keeps what it is given and the bytes of the file at that moment,
// then removes the file as the engine does once the PDF is made.
class RecordingEngine : public Recaster::ServerEngine {
 public:
  struct Call {
    ConversionContext job;
    std::filesystem::path psFile;
    std::string bytes;
    struct stat file {};
  };

  void PsToPdf(const ConversionContext& job, const std::filesystem::path& psFile) override {
    bool refused = false;
    {
      std::lock_guard lock(lock_);
      calls_.push_back({job, psFile, ReadText(psFile)});
      ::stat(psFile.c_str(), &calls_.back().file);
      refused = refuse_;
      if (!refused) std::filesystem::remove(psFile);
    }
    arrived_.notify_all();
    if (refused) throw std::runtime_error("refused");
  }

  std::optional<Call> WaitForCall() {
    std::unique_lock lock(lock_);
    if (!arrived_.wait_for(lock, kJobBound, [this] { return !calls_.empty(); })) return std::nullopt;
    Call call = calls_.front();
    calls_.erase(calls_.begin());
    return call;
  }

  // A refused file stays in the port folder, as after a conversion the engine could not finish.
  void Refuse(bool refuse = true) {
    std::lock_guard lock(lock_);
    refuse_ = refuse;
  }

 private:
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<Call> calls_;
  bool refuse_ = false;
};

class VirtualPrinterOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    std::filesystem::permissions(spool_.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    std::filesystem::create_directory(runtime_.Path() / "runtime");
    std::filesystem::permissions(runtime_.Path() / "runtime", std::filesystem::perms::owner_all);
    runtimeEnv_.emplace("XDG_RUNTIME_DIR", (runtime_.Path() / "runtime").string());
    spoolEnv_.emplace("KELO_PDF_SPOOL", spool_.Path().string());
    StartPrintServer();
    StartService();
    WriteText(spool_ / "hello.ps", kPostScript);
  }

  // A print server with a state of its own: its job ids start at 1.
  void StartPrintServer() {
    cups_.emplace(std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
                  std::vector<KeloTest::PrivateCups::Queue>{
                      {Recaster::kPrinterName, Recaster::kPrinterInfo, "kelo-pdf:/", KELO_PDF_PPD},
                      {"Other", "Another printer", "kelo-pdf:/"}},
                  std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
  }

  void StartService() {
    work_.emplace(runtime_.Path());
    OnFreshThread([&] { work_->OpenPrinter(engine_, Recaster::kPrinterName, spool_.Path()); });
    work_->StartWorker();
  }

  void StopService() {
    work_->StopWorker();
    work_.reset();
  }

  void TearDown() override {
    if (work_) work_->StopWorker();
    work_.reset();
  }

  std::filesystem::path PortFolder() const { return spool_.Path() / "kelo-pdf-5" / Platform::CurrentUserName(); }

  // Prints hello.ps titled `title`; the job's id.
  std::string Print(const std::string& title, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {"-d", Recaster::kPrinterName, "-t", title};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back((spool_ / "hello.ps").string());
    const auto printed = RunTool("lp", arguments);
    EXPECT_TRUE(printed.Succeeded()) << printed;
    // "request id is Kelo_PDF_5-7 (1 file(s))"
    const std::size_t dash = printed.output.find(std::string(Recaster::kPrinterName) + "-");
    if (dash == std::string::npos) return {};
    const std::size_t start = dash + std::string(Recaster::kPrinterName).size() + 1;
    return printed.output.substr(start, printed.output.find(' ', start) - start);
  }

  std::string DefaultPrinter() const {
    const auto answer = RunTool("lpstat", {"-d"});
    return answer.output;
  }

  static ConversionContext Job(const std::wstring& outputFile) {
    ConversionSettings settings;
    settings.OutputFile = outputFile;
    settings.ShowResultingPDF = false;
    return ConversionContext(settings);
  }

  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  KeloTest::ScratchFolder runtime_{"kelo_run_"};
  std::optional<KeloTest::ScopedEnv> runtimeEnv_;
  std::optional<KeloTest::ScopedEnv> spoolEnv_;
  std::optional<KeloTest::PrivateCups> cups_;
  RecordingEngine engine_;
  std::optional<Recaster::WorkModule> work_;
};

TEST_F(VirtualPrinterOracleTest, APrintWithoutAQueuedJobReachesTheEngineWithDefaults) {
  const std::string jobId = Print("report.doc");
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  const ConversionSettings defaults;
  EXPECT_EQ(defaults.ChooseFile, call->job.ConversionSetts.ChooseFile);
  EXPECT_EQ(defaults.ShowResultingPDF, call->job.ConversionSetts.ShowResultingPDF);
  EXPECT_EQ(defaults.ShowBaloon, call->job.ConversionSetts.ShowBaloon);
  EXPECT_EQ(L"report.doc", call->job.ConversionSetts.OutputFile);
  EXPECT_EQ(Platform::CurrentSessionId(), call->job.Session.SessionId);
  EXPECT_FALSE(call->job.ConversionId.empty());
  // The port file keeps its job's name, for a next start to convert while no PDF is made.
  EXPECT_EQ(PortFolder() / (jobId + ".ps"), call->psFile);
  EXPECT_EQ(Platform::FromPath(call->psFile), call->job.PsFile);
  EXPECT_EQ(kPostScript, call->bytes);
  struct stat folder {};
  ASSERT_EQ(0, ::stat(PortFolder().c_str(), &folder));
  EXPECT_EQ(0700u, folder.st_mode & 0777);
  EXPECT_EQ(0600u, call->file.st_mode & 0777);
  EXPECT_EQ(::getuid(), call->file.st_uid);
}

// A job the backend refuses is cancelled: the printer stays enabled for the next one.
// A new user: the service runs before the first print makes the user's folder. Two prints at once
// and ten more after them each reach the engine with their own data, and no file is left behind.
TEST_F(VirtualPrinterOracleTest, ANewUsersFirstPrintsAllReachTheEngine) {
  ASSERT_FALSE(std::filesystem::exists(PortFolder()));
  std::set<std::string> printed;
  for (int n = 0; n < 12; ++n) printed.insert(Print("print " + std::to_string(n)));
  std::set<std::string> seen;
  for (std::size_t n = 0; n < printed.size(); ++n) {
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << "after " << n << " prints\n" << cups_->Log();
    EXPECT_EQ(kPostScript, call->bytes);
    seen.insert(call->psFile.stem().string());
  }
  EXPECT_EQ(printed, seen);
  EXPECT_TRUE(std::filesystem::is_empty(PortFolder()));
}

// PDF and PostScript reach the backend as they were printed: no filter of the print server runs
// on them.
TEST_F(VirtualPrinterOracleTest, PdfAndPostScriptPrintsArriveAsTheyWerePrinted) {
  const std::string pdf = KeloTest::ReadFile(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  WriteText(spool_ / "sample.pdf", pdf);
  const struct {
    const char* file;
    std::string bytes;
    const char* extension;
  } cases[] = {{"sample.pdf", pdf, ".pdf"}, {"hello.ps", kPostScript, ".ps"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(RunTool("lp", {"-d", Recaster::kPrinterName, (spool_ / c.file).string()}).Succeeded());
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(c.extension, call->psFile.extension());
    EXPECT_TRUE(c.bytes == call->bytes);
  }
}

// The queue takes what the print server's filters make PDF of: a text file's print reaches the
// engine as a PDF holding its text, while PostScript and PDF come as they were printed.
TEST_F(VirtualPrinterOracleTest, ATextFilesPrintReachesTheEngineAsAPdfOfItsText) {
  if (!std::filesystem::exists("/usr/lib/cups/filter/texttopdf")) GTEST_SKIP() << "cups-filters is not installed";
  WriteText(spool_ / "plain.txt", "Plain words to print\nCaf\xC3\xA9 on the second line\n");
  ASSERT_TRUE(RunTool("lp", {"-d", Recaster::kPrinterName, (spool_ / "plain.txt").string()}).Succeeded());
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_EQ(".pdf", call->psFile.extension());
  ASSERT_EQ(0u, call->bytes.rfind("%PDF-", 0));
  // The print server's text filter draws its own font without a text map: the page is read as a
  // reader sees it.
  if (!KeloTest::HaveTool("pdftoppm") || !KeloTest::HaveTool("tesseract")) {
    GTEST_SKIP() << "pdftoppm or tesseract is missing to read the page";
  }
  WriteText(spool_ / "printed.pdf", call->bytes);
  ASSERT_TRUE(RunTool("pdftoppm", {"-r", "200", "-gray", "-png", "-singlefile", (spool_ / "printed.pdf").string(),
                                   (spool_ / "page").string()})
                  .Succeeded());
  const std::string text = RunTool("tesseract", {(spool_ / "page.png").string(), "-", "-l", "eng"}).output;
  EXPECT_NE(std::string::npos, text.find("Plain words to print")) << text;
  EXPECT_NE(std::string::npos, text.find("on the second line")) << text;
}

TEST_F(VirtualPrinterOracleTest, ARefusedJobIsCancelledAndThePrinterGoesOn) {
  WriteText(spool_ / "plain.txt", "Dear customer,\n");
  const struct {
    const char* name;
    std::vector<std::string> arguments;
  } cases[] = {
      {"raw text, past the filters", {"-d", Recaster::kPrinterName, "-o", "raw", (spool_ / "plain.txt").string()}},
      {"an unknown user", {"-U", "no-such-user-kelo", "-d", Recaster::kPrinterName, (spool_ / "hello.ps").string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printed = RunTool("lp", c.arguments);
    ASSERT_TRUE(printed.Succeeded()) << printed;
    // Jobs print in order: a stopped printer would keep the next one queued.
    Print("next.ps");
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(kPostScript, call->bytes);
    const auto state = RunTool("lpstat", {"-p", Recaster::kPrinterName});
    EXPECT_EQ(std::string::npos, state.output.find("disabled")) << state.output;
    const auto accepting = RunTool("lpstat", {"-a", Recaster::kPrinterName});
    EXPECT_NE(std::string::npos, accepting.output.find("accepting requests")) << accepting.output;
    // The refused job was cancelled, not kept to stop the printer again.
    EXPECT_EQ("", RunTool("lpstat", {"-o", Recaster::kPrinterName}).output);
  }
}

// Anyone who can print sets the title: it only names a file of the user's output folder.
TEST_F(VirtualPrinterOracleTest, AJobTitleOnlyEverNamesAFile) {
  const struct {
    const char* name;
    std::string title;
    std::wstring expected;
  } cases[] = {
      {"an absolute path", "/root/notes.txt", L"_root_notes.txt"},
      {"a path up", "../x", L"_x"},
      {"only dots", "..", L""},
      {"a newline", "two\nlines", L"two_lines"},
      {"markup", "<b>&", L"<b>&"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Print(c.title);
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(c.expected, call->job.ConversionSetts.OutputFile);
  }
  // 300 characters: the print server may shorten it first; the name still fits with ".pdf".
  Print(std::string(300, 'a'));
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  const std::string name = Common::WideToUtf8(call->job.ConversionSetts.OutputFile);
  EXPECT_LE(name.size() + 4, 255u);
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(std::string::npos, name.find_first_not_of('a'));
}

// Jobs wait for their own prints: a print takes the oldest job it is the print of, and the others
// wait on.
TEST_F(VirtualPrinterOracleTest, APrintTakesTheOldestWaitingJobAndItsOwnOutputFileKept) {
  const struct {
    const char* name;
    std::vector<std::wstring> queued;  // OutputFile of each job queued before the print
    std::wstring expectedOutput;
  } cases[] = {
      {"three queued: the first is used", {L"", L"", L""}, L"report.doc"},
      {"the job's own output file", {L"/home/someone/kept.pdf"}, L"/home/someone/kept.pdf"},
      {"the other two wait on", {L"a.pdf", L"b.pdf", L"c.pdf"}, L"a.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ConversionContext> jobs;
    for (const std::wstring& output : c.queued) {
      jobs.push_back(Job(output));
      work_->Queue().Push(jobs.back());
    }
    Print("report.doc");
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(jobs.front().ConversionId, call->job.ConversionId);
    EXPECT_FALSE(call->job.ConversionSetts.ShowResultingPDF);
    EXPECT_EQ(c.expectedOutput, call->job.ConversionSetts.OutputFile);
    EXPECT_EQ(c.queued.size() - 1, work_->Queue().Size());
    EXPECT_EQ(kPostScript, call->bytes);
    ConversionContext left;
    while (work_->Queue().TryPop(left)) {}
  }
}

// What a print must show to be a waiting job's: the job's user, made no earlier than the job was
// queued, and the job's print title where the client named one.
TEST_F(VirtualPrinterOracleTest, APrintIsAWaitingJobsOnlyByItsUserTimeAndTitle) {
  const std::string me = Platform::CurrentUserName();
  const std::int64_t queued = 1'800'000'000;
  const struct {
    const char* name;
    std::wstring printTitle;  // the job's
    std::optional<std::int64_t> queuedAt;
    Platform::PrintServer::JobNames print;
    bool matches;
  } cases[] = {
      {"the user's print, no title named", L"", queued, {me, "any.ps", Recaster::kPrinterName, queued}, true},
      {"the same second counts", L"", queued, {me, "any.ps", Recaster::kPrinterName, queued + 5}, true},
      {"another user's print", L"", queued, {"nobody", "any.ps", Recaster::kPrinterName, queued}, false},
      {"no user", L"", queued, {"", "any.ps", Recaster::kPrinterName, queued}, false},
      {"made before the job came", L"", queued, {me, "any.ps", Recaster::kPrinterName, queued - 1}, false},
      {"no time given", L"", queued, {me, "any.ps", Recaster::kPrinterName, 0}, false},
      {"the named title",
       L"Документы Café.ps",
       queued,
       {me, "Документы Café.ps", Recaster::kPrinterName, queued},
       true},
      {"another title", L"Документы Café.ps", queued, {me, "Документы.ps", Recaster::kPrinterName, queued}, false},
      {"the named title from another user", L"a.ps", queued, {"nobody", "a.ps", Recaster::kPrinterName, queued}, false},
      {"a job queued outside the service", L"", std::nullopt, {me, "any.ps", Recaster::kPrinterName, 0}, true},
  };
  std::optional<Recaster::Printer> printer;
  Common::SyncQueue<ConversionContext> queue;
  OnFreshThread([&] {
    printer.emplace(Recaster::kPrinterName, Recaster::Printer::Hooks{queue, [] {}, engine_, {}, {}, {}});
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionContext job = Job(L"");
    job.ConversionSetts.PrintTitle = c.printTitle;
    EXPECT_EQ(c.matches, printer->IsPrintOf(job, c.queuedAt, c.print));
  }
}

// Two clients wait for their prints on the real print server: a print titled as one of them but
// from another user takes neither, nor does the user's own print of another title (it is an
// ordinary print); each titled print lands in its own job's file.
TEST_F(VirtualPrinterOracleTest, EachPrintGoesToTheJobWaitingForItAndOthersToTheOrdinaryOutput) {
  ConversionContext first = Job(L"first.pdf");
  first.ConversionSetts.PrintTitle = L"Café.ps";
  ConversionContext second = Job(L"second.pdf");
  second.ConversionSetts.PrintTitle = L"Документы.ps";
  for (const ConversionContext& job : {first, second}) work_->AddJob(job);

  Print("Документы.ps", {"-U", "nobody"});
  Print("letter.ps");
  auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_NE(first.ConversionId, call->job.ConversionId);
  EXPECT_NE(second.ConversionId, call->job.ConversionId);
  EXPECT_EQ(L"letter.ps", call->job.ConversionSetts.OutputFile);
  EXPECT_EQ(kPostScript, call->bytes);
  // Jobs print in order: the other user's print was done before this one, and took no job.
  EXPECT_EQ(2u, work_->Queue().Size());

  for (const ConversionContext* job : {&second, &first}) {
    SCOPED_TRACE(Common::WideToUtf8(job->ConversionSetts.OutputFile));
    Print(Common::WideToUtf8(job->ConversionSetts.PrintTitle));
    call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(job->ConversionId, call->job.ConversionId);
    EXPECT_EQ(job->ConversionSetts.OutputFile, call->job.ConversionSetts.OutputFile);
    EXPECT_EQ(kPostScript, call->bytes);
  }
  EXPECT_EQ(0u, work_->Queue().Size());
}

TEST_F(VirtualPrinterOracleTest, ACancelledOrRefusedJobSetsItsFailEvent) {
  const struct {
    const char* name;
    bool cancel;  // cancelled before it prints, so that no port file comes
  } cases[] = {{"cancelled before it prints", true}, {"refused by the engine", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionContext job = Job(L"");
    work_->Queue().Push(job);
    Platform::ErrorCode error = 0;
    auto fail =
        Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
    ASSERT_TRUE(fail) << error;
    if (c.cancel) {
      const std::string jobId = Print("held", {"-H", "hold"});
      const auto cancelled = RunTool("cancel", {std::string(Recaster::kPrinterName) + "-" + jobId});
      ASSERT_TRUE(cancelled.Succeeded()) << cancelled;
    } else {
      engine_.Refuse();
      Print("refused");
    }
    EXPECT_EQ(Platform::Wait::Object0, fail->Wait(20000)) << cups_->Log();
  }
}

TEST_F(VirtualPrinterOracleTest, ThePortFileIsFoundUnderItsJobsNameAndKeepsIt) {
  const std::filesystem::path folder = spool_ / "ports";
  std::filesystem::create_directory(folder);
  const struct {
    const char* name;
    std::vector<std::string> files;  // present before the search
    std::string jobId;
    std::optional<std::string> expected;  // the file found, or none
  } cases[] = {
      {"a PostScript file", {"12.ps"}, "12", "12.ps"},
      {"a name without a dot", {"13"}, "13", "13"},
      {"any extension", {"14.x.pdf"}, "14", "14.x.pdf"},
      {"another job's file is not taken", {"150.ps"}, "15", std::nullopt},
      {"the backend's partial file is not taken", {".16.part"}, "16", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : c.files) WriteText(folder / file, "data");
    const auto found = Recaster::Printer::FindPostScriptFile(folder, c.jobId);
    if (c.expected) {
      ASSERT_TRUE(found);
      EXPECT_EQ(folder / *c.expected, *found);
      EXPECT_EQ("data", ReadText(*found));
    } else {
      EXPECT_FALSE(found);
    }
    for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file.path());
  }
  // A file the engine holds for its conversion is in conversion until it lets go.
  WriteText(folder / "20.ps", "data");
  EXPECT_FALSE(Recaster::Printer::InConversion(folder / "20.ps"));
  {
    Platform::ErrorCode error = 0;
    const auto held = Platform::FileLock::Acquire(folder / "20.ps", Platform::FileLock::Kind::Shared, error);
    ASSERT_TRUE(held);
    EXPECT_TRUE(Recaster::Printer::InConversion(folder / "20.ps"));
  }
  EXPECT_FALSE(Recaster::Printer::InConversion(folder / "20.ps"));
}

TEST_F(VirtualPrinterOracleTest, TheWatchEndsOnStopAndStartsAgain) {
  work_->StopWorker();
  EXPECT_FALSE(work_->WorkerRunning());
  work_->StartWorker();
  Print("again.doc");
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_EQ(L"again.doc", call->job.ConversionSetts.OutputFile);
}

// A job printed while no service ran waits in the port folder, however long: the next start
// converts it. What the server engine left of a conversion a day ago goes.
TEST_F(VirtualPrinterOracleTest, AtStartWaitingJobsAreConvertedAndLeftoversADayOldRemoved) {
  // No service runs meanwhile.
  work_->StopWorker();
  // A job still in the queue: its port file is the watch's.
  const std::string held = Print("held", {"-H", "hold"});
  std::filesystem::create_directories(PortFolder());
  WriteText(PortFolder() / (held + ".ps"), "held");
  WriteText(PortFolder() / "98.ps", "fresh");
  WriteText(PortFolder() / "99.pdf", "left behind");
  WriteText(PortFolder() / "{OLD}.pdf", "left behind");
  WriteText(PortFolder() / "{NEW}.pdf", "in conversion");
  for (const char* old : {"99.pdf", "{OLD}.pdf"}) {
    std::filesystem::last_write_time(PortFolder() / old,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
  }
  Recaster::WorkModule restarted(runtime_.Path());
  OnFreshThread([&] { restarted.OpenPrinter(engine_, Recaster::kPrinterName, spool_.Path()); });
  EXPECT_FALSE(std::filesystem::exists(PortFolder() / "{OLD}.pdf"));
  EXPECT_TRUE(std::filesystem::exists(PortFolder() / "{NEW}.pdf"));
  restarted.StartWorker();
  // Oldest first; the held job, whose id is lower, comes after them, from the watch.
  for (const char* bytes : {"fresh", "left behind"}) {
    SCOPED_TRACE(bytes);
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(bytes, call->bytes);
    // Defaults, as a print without a queued job; the print server knows no title of these jobs.
    EXPECT_EQ(ConversionSettings().ChooseFile, call->job.ConversionSetts.ChooseFile);
    EXPECT_EQ(L"", call->job.ConversionSetts.OutputFile);
    EXPECT_EQ(PortFolder(), call->psFile.parent_path());
  }
  // A port file is a finished one: the watch takes the held job's as it finds it.
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_EQ("held", call->bytes);
  restarted.StopWorker();
  RunTool("cancel", {std::string(Recaster::kPrinterName) + "-" + held});
}

// A print server started without its state counts its jobs from 1 again. A file that an earlier
// job of an id left waiting for its conversion is never replaced by the new job of that id, the
// new one is converted as it comes (also when the waiting file was handed over at the start), and
// the next start converts both, each under its own job's title.
TEST_F(VirtualPrinterOracleTest, AJobIdThatComesAgainNeverReplacesAWaitingFile) {
  const std::string earlier = "%!PS-Adobe-3.0\n% the earlier server's job\nshowpage\n";
  // The engine cannot finish: each job's file waits for the next start.
  engine_.Refuse();
  WriteText(spool_ / "hello.ps", earlier);
  const std::string first = Print("first");
  auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  const std::filesystem::path waiting = PortFolder() / (first + ".ps");
  ASSERT_EQ(waiting, call->psFile);
  // Printed well before the server started again.
  std::filesystem::last_write_time(waiting, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

  StopService();
  cups_.reset();
  StartPrintServer();
  StartService();
  // The service's start hands the waiting file over again (and the engine refuses it again).
  call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_EQ(earlier, call->bytes);

  WriteText(spool_ / "hello.ps", kPostScript);
  ASSERT_EQ(first, Print("second"));
  call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_EQ(kPostScript, call->bytes);
  EXPECT_EQ(L"second", call->job.ConversionSetts.OutputFile);
  EXPECT_EQ(PortFolder() / (first + ".2.ps"), call->psFile);
  EXPECT_EQ(earlier, ReadText(waiting));

  StopService();
  engine_.Refuse(false);
  StartService();
  std::map<std::string, std::wstring> converted;  // bytes, output name
  for (int job = 0; job < 2; ++job) {
    call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    converted[call->bytes] = call->job.ConversionSetts.OutputFile;
  }
  // The earlier server's job is no job of this server's: it keeps no title of the new one's.
  EXPECT_EQ((std::map<std::string, std::wstring>{{earlier, L""}, {kPostScript, L"second"}}), converted);
  EXPECT_TRUE(std::filesystem::is_empty(PortFolder()));
}

// The finished port file wakes the watch: with no job waiting for a print, the print server is
// never asked for its events, and a print still comes through.
TEST_F(VirtualPrinterOracleTest, WithNoJobWaitingTheWatchAsksThePrintServerNothing) {
  const auto asked = [this] {
    const std::string log = cups_->Log();
    std::size_t count = 0;
    for (std::size_t at = log.find("Get-Notifications"); at != std::string::npos;
         at = log.find("Get-Notifications", at + 1)) {
      ++count;
    }
    return count;
  };
  // A user who printed before: the folder is there as the watch starts (its coming has the watch
  // follow the print server for the print that made it).
  Print("earlier.ps");
  ASSERT_TRUE(engine_.WaitForCall()) << cups_->Log();
  work_->StopWorker();
  work_.emplace(runtime_.Path());
  OnFreshThread([&] { work_->OpenPrinter(engine_, Recaster::kPrinterName, spool_.Path()); });
  work_->StartWorker();
  const std::size_t before = asked();
  for (const char* title : {"first.ps", "second.ps"}) {
    SCOPED_TRACE(title);
    Print(title);
    const auto call = engine_.WaitForCall();
    ASSERT_TRUE(call) << cups_->Log();
    EXPECT_EQ(Common::Utf8ToWide(title), call->job.ConversionSetts.OutputFile);
  }
  EXPECT_EQ(before, asked());
  // A job that comes to wait has it follow the print server again, for a print that writes no
  // file: cancelled, its job is told.
  const ConversionContext job = Job(L"");
  Platform::ErrorCode error = 0;
  auto fail =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
  ASSERT_TRUE(fail) << error;
  work_->Queue().Push(job);
  const std::string held = Print("held", {"-H", "hold"});
  ASSERT_TRUE(RunTool("cancel", {std::string(Recaster::kPrinterName) + "-" + held}).Succeeded());
  EXPECT_EQ(Platform::Wait::Object0, fail->Wait(20000)) << cups_->Log();
  EXPECT_LT(before, asked());
}

// A client that queued a job and never printed: once its wait is over the job goes, with the
// default printer it switched, and the next print is a print of its own.
TEST_F(VirtualPrinterOracleTest, AnAbandonedJobIsWithdrawnAfterItsLifetime) {
  OnFreshThread([] { ASSERT_TRUE(Recaster::SetDefaultPrinterChecked("Other")); });
  const ConversionContext abandoned = Job(L"/home/someone/abandoned.pdf");
  Platform::ErrorCode error = 0;
  auto fail = Platform::NamedEvent::Open(
      Common::WideToUtf8(Common::Conversion::GetFailEventName(abandoned.ConversionId)), error);
  ASSERT_TRUE(fail) << error;
  const auto added = std::chrono::steady_clock::now();
  OnFreshThread([&] {
    EXPECT_TRUE(work_->SetDefaultPrinter(Platform::CurrentSessionId()));
    work_->AddJob(abandoned);
  });
  ASSERT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();

  OnFreshThread([&] { work_->ExpireJobs(added + Recaster::WorkModule::kJobLifetime - std::chrono::minutes(1)); });
  EXPECT_EQ(1u, work_->Queue().Size());
  EXPECT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();
  EXPECT_EQ(Platform::Wait::Timeout, fail->Wait(0));

  OnFreshThread([&] { work_->ExpireJobs(added + Recaster::WorkModule::kJobLifetime + std::chrono::seconds(1)); });
  EXPECT_EQ(0u, work_->Queue().Size());
  EXPECT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();
  EXPECT_EQ(Platform::Wait::Object0, fail->Wait(0));

  Print("own.ps");
  const auto call = engine_.WaitForCall();
  ASSERT_TRUE(call) << cups_->Log();
  EXPECT_NE(abandoned.ConversionId, call->job.ConversionId);
  EXPECT_EQ(L"own.ps", call->job.ConversionSetts.OutputFile);
}

TEST_F(VirtualPrinterOracleTest, TheGuardHoldsTheQueueAsDefaultUntilTheFirstPrint) {
  OnFreshThread([] { ASSERT_TRUE(Recaster::SetDefaultPrinterChecked("Other")); });
  ASSERT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();

  EXPECT_FALSE(work_->HasPendingWork());
  OnFreshThread([&] { EXPECT_TRUE(work_->SetDefaultPrinter(1)); });
  EXPECT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();
  EXPECT_TRUE(work_->HasPendingWork());
  // A second job's session leaves the first one's guard as it is.
  OnFreshThread([&] { EXPECT_TRUE(work_->SetDefaultPrinter(2)); });
  EXPECT_EQ(1u, work_->GuardedSession().value_or(0));
  EXPECT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();

  work_->Queue().Push(Job(L""));
  Print("report.doc");
  ASSERT_TRUE(engine_.WaitForCall()) << cups_->Log();
  EXPECT_FALSE(work_->GuardedSession());
  EXPECT_FALSE(work_->HasPendingWork());
  EXPECT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();
}

TEST_F(VirtualPrinterOracleTest, TheGuardPutsBackWhatWasThere) {
  const struct {
    const char* name;
    std::string earlier;  // empty: no default
  } cases[] = {{"no default", ""}, {"the queue itself", Recaster::kPrinterName}, {"another printer", "Other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnFreshThread([&] {
      ASSERT_TRUE(Recaster::SetDefaultPrinterChecked(c.earlier));
      EXPECT_TRUE(work_->SetDefaultPrinter(1));
      EXPECT_EQ(Recaster::kPrinterName, Recaster::ReadDefaultPrinter().value_or("?"));
      EXPECT_TRUE(work_->RestoreDefaultPrinter());
      EXPECT_EQ(c.earlier, Recaster::ReadDefaultPrinter().value_or("?"));
    });
  }
}

TEST_F(VirtualPrinterOracleTest, AnUnknownQueueAndADefaultThatNeverSticksAreRefused) {
  Recaster::WorkModule other(runtime_.Path());
  OnFreshThread([&] { EXPECT_THROW(other.OpenPrinter(engine_, "No_Such_Queue", spool_.Path()), Common::WinEx); });
  // Setting ends after a few tries, the earlier default untouched.
  OnFreshThread([] {
    ASSERT_TRUE(Recaster::SetDefaultPrinterChecked("Other"));
    EXPECT_FALSE(Recaster::SetDefaultPrinterChecked("No_Such_Queue"));
    EXPECT_EQ("Other", Recaster::ReadDefaultPrinter().value_or("?"));
  });
}

// The service itself, started by a private bus beside a private print server: the job's caller
// gets the queue as their default printer, and a print that no engine takes ends in the job's fail
// event.
class VirtualPrinterServiceOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    std::filesystem::permissions(spool_.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    std::filesystem::create_directory(runtime_.Path() / "runtime");
    std::filesystem::permissions(runtime_.Path() / "runtime", std::filesystem::perms::owner_all);
    runtimeEnv_.emplace("XDG_RUNTIME_DIR", (runtime_.Path() / "runtime").string());
    spoolEnv_.emplace("KELO_PDF_SPOOL", spool_.Path().string());
    // The bus hands this environment (the print server's address among it) on to the service.
    cups_.emplace(std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
                  std::vector<KeloTest::PrivateCups::Queue>{
                      {Recaster::kPrinterName, Recaster::kPrinterInfo, "kelo-pdf:/", KELO_PDF_PPD},
                      {"Other", "Another printer", "kelo-pdf:/"}},
                  std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    OnFreshThread([] { ASSERT_TRUE(Recaster::SetDefaultPrinterChecked("Other")); });
    bus_.emplace(std::vector<KeloTest::PrivateBus::Service>{{Common::RecasterBus::kService.busName, KELO_RECASTER}});
    client_ = Platform::Bus::ConnectSession();
    WriteText(spool_ / "hello.ps", kPostScript);
  }

  void Call(const std::string& member, const std::string& record) {
    try {
      client_->Call(Common::RecasterBus::kService.busName, Common::RecasterBus::kService.objectPath,
                    Common::RecasterBus::kService.interface, member, {record}, std::chrono::seconds(30));
    } catch (const Platform::BusError&) {
      ADD_FAILURE() << "the bus's log:\n" << bus_->Log();
      throw;
    }
  }

  static std::string DefaultPrinter() { return RunTool("lpstat", {"-d"}).output; }

  KeloTest::TempStoreHome home_;
  KeloTest::ScopedEnv systemdEnv_{"INVOCATION_ID", "kelo-printer-test"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  KeloTest::ScratchFolder runtime_{"kelo_run_"};
  std::optional<KeloTest::ScopedEnv> runtimeEnv_;
  std::optional<KeloTest::ScopedEnv> spoolEnv_;
  std::optional<KeloTest::PrivateCups> cups_;
  std::optional<KeloTest::PrivateBus> bus_;
  std::unique_ptr<Platform::Bus> client_;
};

TEST_F(VirtualPrinterServiceOracleTest, AddJobSwitchesTheDefaultUntilThePrintAndDeleteJobPutsItBack) {
  // Withdrawn before it prints: the earlier default comes back with it.
  Call("AddJob", Common::ToXmlArchive(ConversionContext{ConversionSettings{}}));
  EXPECT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();
  Call("DeleteJob", "no job");
  EXPECT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();

  // Printed: the print puts the default back, and without an engine the client is told.
  const ConversionContext job{ConversionSettings{}};
  Platform::ErrorCode error = 0;
  auto fail =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
  ASSERT_TRUE(fail) << error;
  Call("AddJob", Common::ToXmlArchive(job));
  EXPECT_NE(std::string::npos, DefaultPrinter().find(Recaster::kPrinterName)) << DefaultPrinter();
  const auto printed = RunTool("lp", {"-d", Recaster::kPrinterName, (spool_ / "hello.ps").string()});
  ASSERT_TRUE(printed.Succeeded()) << printed;
  EXPECT_EQ(Platform::Wait::Object0, fail->Wait(20000)) << cups_->Log();
  EXPECT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();

  // A job that asks to leave the printers alone does.
  ConversionSettings untouched;
  untouched.DisableSetDefaultPrinter = true;
  Call("AddJob", Common::ToXmlArchive(ConversionContext{untouched}));
  EXPECT_NE(std::string::npos, DefaultPrinter().find("Other")) << DefaultPrinter();
}

// The backend run by hand as cupsd runs it: job id, user, title, copies, options, file.
class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::permissions(spool_.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    WriteText(spool_ / "job.ps", kPostScript);
    WriteText(spool_ / "job.pdf", "%PDF-1.4\n%%EOF\n");
  }

  static Platform::ProgramResult Backend(const std::vector<std::string>& arguments) {
    return Platform::RunProgram(KELO_PDF_BACKEND, arguments);
  }
  Platform::ProgramResult Run(const std::string& user, const std::string& file = "job.ps") {
    return Backend({"7", user, "title", "1", "", (spool_ / file).string()});
  }

  std::filesystem::path UserFolder() const { return spool_.Path() / "kelo-pdf-5" / Platform::CurrentUserName(); }

  KeloTest::ScratchFolder spool_{"kelo_backend_"};
  KeloTest::ScopedEnv spoolEnv_{"KELO_PDF_SPOOL", spool_.Path().string()};
};

TEST_F(BackendTest, ListsItsDeviceAndWritesTheJobAsItCame) {
  const auto listed = Backend({});
  ASSERT_EQ(0, listed.exitStatus) << listed.errors;
  EXPECT_EQ("direct kelo-pdf:/ \"Kelo PDF 5\" \"Kelo PDF 5\"\n", listed.output);

  if (::geteuid() != 0) GTEST_SKIP() << "the backend's folders are made as root, as cupsd runs it";
  ASSERT_EQ(0, Run(Platform::CurrentUserName()).exitStatus);
  EXPECT_EQ(kPostScript, ReadText(UserFolder() / "7.ps"));
  ASSERT_EQ(0, Run(Platform::CurrentUserName(), "job.pdf").exitStatus);
  EXPECT_EQ("%PDF-1.4\n%%EOF\n", ReadText(UserFolder() / "7.pdf"));
}

// A job id comes again once the print server starts afresh: the files of earlier jobs of the id
// keep their names and data.
TEST_F(BackendTest, AJobIdSeenAgainTakesTheNextFreeName) {
  WriteText(spool_ / "job2.ps", "%!PS second\n");
  WriteText(spool_ / "job3.ps", "%!PS third\n");
  for (const char* file : {"job.ps", "job2.ps", "job3.ps", "job.pdf"}) {
    const auto run = Run(Platform::CurrentUserName(), file);
    ASSERT_EQ(0, run.exitStatus) << run.errors;
  }
  EXPECT_EQ(kPostScript, ReadText(UserFolder() / "7.ps"));
  EXPECT_EQ("%!PS second\n", ReadText(UserFolder() / "7.2.ps"));
  EXPECT_EQ("%!PS third\n", ReadText(UserFolder() / "7.3.ps"));
  EXPECT_EQ("%PDF-1.4\n%%EOF\n", ReadText(UserFolder() / "7.pdf"));
}

TEST_F(BackendTest, RefusesUnknownUsersAndFoldersNotTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "the backend's folders are made as root, as cupsd runs it";
  std::filesystem::create_directory(spool_ / "kelo-pdf-5");
  std::filesystem::create_directory(spool_ / "elsewhere");
  const struct {
    const char* name;
    std::string user;
    std::function<void()> prepare;
  } cases[] = {
      {"an unknown user", "no-such-user-kelo", [] {}},
      {"a link for the user's folder", Platform::CurrentUserName(),
       [&] { std::filesystem::create_directory_symlink(spool_ / "elsewhere", UserFolder()); }},
      {"a folder of another user", Platform::CurrentUserName(),
       [&] {
         std::filesystem::create_directory(UserFolder());
         ASSERT_EQ(0, ::chown(UserFolder().c_str(), 65534, 65534));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(UserFolder());
    c.prepare();
    const auto refused = Run(c.user);
    EXPECT_EQ(CUPS_BACKEND_CANCEL, refused.exitStatus) << refused.errors;
    EXPECT_NE(std::string::npos, refused.errors.find("ERROR:")) << refused.errors;
    EXPECT_TRUE(std::filesystem::is_empty(spool_ / "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "7.ps"));
  }
}

TEST_F(BackendTest, DataThatIsNeitherPostScriptNorPdfIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "the backend's folders are made as root, as cupsd runs it";
  const struct {
    const char* name;
    std::string data;
    int exitStatus;
  } cases[] = {
      {"an office document (a zip)", std::string("PK\x03\x04\x14\0\0\0", 8), CUPS_BACKEND_CANCEL},
      {"nothing", "", CUPS_BACKEND_CANCEL},
      {"plain text", "Dear customer,\n", CUPS_BACKEND_CANCEL},
      {"PostScript after a print-job-language header", "\x1B%-12345X@PJL\n%!PS-Adobe-3.0\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(UserFolder());
    WriteText(spool_ / "job.bin", c.data);
    const auto run = Run(Platform::CurrentUserName(), "job.bin");
    EXPECT_EQ(c.exitStatus, run.exitStatus) << run.errors;
    EXPECT_EQ(c.exitStatus == 0, std::filesystem::exists(UserFolder() / "7.ps"));
    // Nothing half-written is left behind either; a refused job leaves its mark for the service.
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / ".7.part"));
    EXPECT_EQ(c.exitStatus != 0, std::filesystem::exists(UserFolder() / ".7.refused"));
  }
}

}  // namespace
}  // namespace virtual_printer_test
