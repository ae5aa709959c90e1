// The engine's jobs in process: where the PDF goes, the save dialog through the test responder,
// the events and the end actions on every way out.

#include "services/servitor/servitor_impl.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#include "common/conversion/event_names.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/event.h"
#include "platform/file_lock.h"
#include "platform/named_event.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "services/servitor/tests/servitor_fixture.h"
#include "testing/file_names.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace servitor_impl_test {
namespace {

namespace fs = std::filesystem;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using namespace ServitorTest;

// The texts go into a vector that the icon shares with its creator: the engine owns the icon, so a
// test that builds its own engine can still read them after that engine is gone.
class RecordingTrayIcon : public Servitor::SystemTrayIcon {
 public:
  explicit RecordingTrayIcon(std::shared_ptr<std::vector<std::wstring>> shown) : shown_(std::move(shown)) {}
  bool ShowBalloon(const std::wstring& text) override {
    // StartJob returns while its job runs, so a balloon may come from another thread than the
    // test's. The lock covers the pushes of this icon; reading the vector takes no lock, so read
    // it when the jobs are over.
    std::lock_guard lock(lock_);
    shown_->push_back(text);
    return true;
  }

 private:
  std::mutex lock_;
  std::shared_ptr<std::vector<std::wstring>> shown_;
};

// A job's two events, opened before it runs as a waiting client holds them.
struct JobEvents {
  // The event names are built from ConversionId, so the object fits the job it was made from and
  // any copy of that context. Make it before the job runs and keep it until the last check.
  explicit JobEvents(const ConversionContext& job) {
    Platform::ErrorCode error = 0;
    success = Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetSuccessEventName(job.ConversionId)),
                                         error);
    fail =
        Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
  }
  std::unique_ptr<Platform::NamedEvent> success;
  std::unique_ptr<Platform::NamedEvent> fail;
};

// Runs the engine inside the test process on folders of its own. The environment points at a
// scratch home, so neither the user's documents nor their desktop settings take part.
class ServitorImplOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gs is the converter that the engine looks up in PATH; pdftotext is the independent reader
    // with which the tests look into the finished PDF.
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    fs::create_directories(folder_ / "home");
    fs::create_directories(folder_ / "runtime");
    // The XDG rules ask for a runtime folder that its user alone can enter, and create_directories
    // leaves the mode to the umask.
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(folder_ / "engine");
    // The engine runs this program on the finished PDF to re-save it. Here it reports success and
    // touches nothing, so the tests see the PDF as gs wrote it.
    WriteScript(folder_ / "engine" / "kelo-pdf-5", "exit 0\n");
  }

  // A job over a fresh PostScript file that it owns.
  ConversionContext Job(const std::wstring& outputFile, bool chooseFile = false) {
    ConversionSettings settings;
    settings.ChooseFile = chooseFile;
    settings.ShowResultingPDF = false;
    settings.OutputFile = outputFile;
    ConversionContext job(settings);
    // The counter gives each job its own file, job1.ps, job2.ps and so on. A job deletes its file
    // on most ways out, so the cases of a loop could not share one.
    const fs::path ps = folder_ / ("job" + std::to_string(++jobs_) + ".ps");
    // The words on the page are what the tests look for in the PDF, to tell a real conversion from
    // a file that merely exists.
    WriteText(ps, PostScriptOf({"Quarterly figures"}));
    job.PsFile = Platform::FromPath(ps);
    return job;
  }

  // ProcessJob does the whole job on the calling thread. When Run returns, the events are set and
  // the balloons recorded, so the tests check them without waiting.
  void Run(const ConversionContext& job) { engine_.ProcessJob(job, job.PsFile, nullptr); }

  // Holds as long as no user-dirs.dirs names another documents folder. The test that writes one
  // has to build its expected path itself.
  fs::path DefaultFolder() const { return folder_ / "home" / "Documents" / "Kelo PDF 5 Files"; }

  // The order of these members matters: the folder comes first because the variables and the
  // engine are built from it, and the engine last, so that it ends while its folder and
  // environment are still there.
  KeloTest::ScratchFolder folder_{"kelo_job_"};
  KeloTest::ScopedEnv home_{"HOME", (folder_ / "home").string()};
  // Set as well as HOME, because a value inherited from the desktop would lead to the real user's
  // user-dirs.dirs.
  KeloTest::ScopedEnv config_{"XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()};
  KeloTest::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (folder_ / "runtime").string()};
  std::shared_ptr<std::vector<std::wstring>> shown_ = std::make_shared<std::vector<std::wstring>>();
  // Built before SetUp runs, so the engine gets the path of its program folder before that folder
  // exists.
  Servitor::ServitorImpl engine_{folder_ / "engine", std::make_unique<RecordingTrayIcon>(shown_)};
  int jobs_ = 0;
};

TEST_F(ServitorImplOracleTest, WithoutTheDialogTheNameDecidesWhereThePdfGoes) {
  fs::create_directory(folder_ / "out");
  // A relative name is cleaned first and then loses its extension: " ..hidden.doc " becomes
  // "hidden.doc" and then "hidden.pdf", while "a/b:c" becomes "abc" and then "abc.pdf". If nothing
  // is left, the name is Output.pdf. An absolute name skips all this, so x.doc keeps its extension
  // although it holds a PDF.
  const struct {
    const char* name;
    std::wstring outputFile;
    fs::path expected;
  } cases[] = {
      {"no name: Output.pdf in the default folder, created", L"", DefaultFolder() / "Output.pdf"},
      {"the extension replaced", L"Quarterly.Report", DefaultFolder() / "Quarterly.pdf"},
      {"separators and colons removed", L"a/b:c", DefaultFolder() / "abc.pdf"},
      {"only dots: Output.pdf", L"..", DefaultFolder() / "Output.pdf"},
      {"only separators and dots: Output.pdf", L".:/.", DefaultFolder() / "Output.pdf"},
      {"dots and blanks in front dropped, so that it does not hide", L" ..hidden.doc ", DefaultFolder() / "hidden.pdf"},
      {"an absolute name used unchanged", Platform::FromPath(folder_ / "out" / "x.doc"), folder_ / "out" / "x.doc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine and one vector, and the count of two below is per job.
    shown_->clear();
    const ConversionContext job = Job(c.outputFile);
    JobEvents events(job);
    Run(job);
    EXPECT_TRUE(events.success->IsSet());
    EXPECT_FALSE(events.fail->IsSet());
    // Three cases end in the same Output.pdf. Without the dialog the name is used again and not
    // numbered, unlike a job that wanted a dialog on a machine with no display.
    EXPECT_NE(PdfText(c.expected).find("Quarterly figures"), std::string::npos);
    EXPECT_FALSE(fs::exists(Platform::ToPath(job.PsFile)));
    // Stops here on a wrong count, because front() and back() of an empty vector are undefined.
    ASSERT_EQ(shown_->size(), 2u);
    EXPECT_EQ(shown_->front(), Platform::FromPath(c.expected) + L" conversion started.");
    EXPECT_EQ(shown_->back(), L"Converting is finished.\n Resulting file is available by the following path: " +
                                  Platform::FromPath(c.expected));
  }
}

TEST_F(ServitorImplOracleTest, TheDialogsChoiceEndsInPdf) {
  fs::create_directory(folder_ / "out");
  // A typed name is treated differently from a job's own: report.TXT becomes report.TXT.pdf, where
  // the job's report.TXT would become report.pdf. The check for ".pdf" ignores case, so report.PDF
  // is left as typed.
  const struct {
    const char* name;
    fs::path typed;
    fs::path expected;
  } cases[] = {
      {"another extension is kept and .pdf appended", folder_ / "out" / "report.TXT",
       folder_ / "out" / "report.TXT.pdf"},
      {".PDF in any case stays", folder_ / "out" / "report.PDF", folder_ / "out" / "report.PDF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScriptedResponder responder;
    // Stays empty if no dialog is shown, which the ASSERT_TRUE below turns into a clear failure
    // before the request is read.
    std::optional<Platform::Ui::FileDialogRequest> asked;
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      asked = request;
      return Platform::Ui::FileDialogResult{true, {c.typed}};
    });
    // An absolute name is split for the dialog: its folder is where the dialog opens, and its file
    // name is proposed with the extension replaced, here proposed.doc as proposed.pdf.
    const ConversionContext job = Job(Platform::FromPath(folder_ / "out" / "proposed.doc"), true);
    JobEvents events(job);
    Run(job);
    EXPECT_TRUE(events.success->IsSet());
    EXPECT_TRUE(fs::exists(c.expected));
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->save);
    EXPECT_EQ(asked->title, L"Set output file name for Kelo PDF 5");
    EXPECT_EQ(asked->folder, folder_ / "out");
    EXPECT_EQ(asked->fileName, L"proposed.pdf");
    ASSERT_EQ(asked->filters.size(), 1u);
    EXPECT_EQ(asked->filters[0].first, L"Portable Document Format");
    EXPECT_EQ(asked->filters[0].second, L"*.pdf");
  }
}

// A new user has no output folder yet: the dialog opens in it, made for it, not in the folder above.
TEST_F(ServitorImplOracleTest, TheDialogOfAJobWithoutAFolderOpensInTheOutputFolderMadeForIt) {
  // SetUp makes the home folder but nothing below it. If the folder were there already, the check
  // in the dialog would prove nothing.
  ASSERT_FALSE(fs::exists(DefaultFolder()));
  KeloTest::ScriptedResponder responder;
  std::optional<Platform::Ui::FileDialogRequest> asked;
  bool folderThere = false;
  responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
    asked = request;
    // Looked up while the dialog is open. After Run the folder exists in any case, because the PDF
    // was written into it.
    folderThere = fs::is_directory(request.folder);
    return Platform::Ui::FileDialogResult{true, {request.folder / "chosen.pdf"}};
  });
  const ConversionContext job = Job(L"minutes.doc", true);
  JobEvents events(job);
  Run(job);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->folder, DefaultFolder());
  EXPECT_EQ(asked->fileName, L"minutes.pdf");
  EXPECT_TRUE(folderThere);
  EXPECT_TRUE(events.success->IsSet());
  EXPECT_TRUE(fs::exists(DefaultFolder() / "chosen.pdf"));
}

TEST_F(ServitorImplOracleTest, ACancelledDialogSignalsOnlyTheFailure) {
  KeloTest::ScriptedResponder responder;
  // An empty choice is the user's cancel.
  responder.FileDialog({});
  const ConversionContext job = Job(L"report.doc", true);
  JobEvents events(job);
  Run(job);
  EXPECT_FALSE(events.success->IsSet());
  EXPECT_TRUE(events.fail->IsSet());
  // A cancel is the user's decision, so the job is over and its PostScript goes. An engine told to
  // stop leaves the file where it is.
  EXPECT_FALSE(fs::exists(Platform::ToPath(job.PsFile)));
  // The one balloon also shows that the dialog comes before the "conversion started" message.
  EXPECT_EQ(*shown_, std::vector<std::wstring>{L"Conversion canceled!"});
  // Nothing left in the script means that the dialog really was shown and took its answer.
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST_F(ServitorImplOracleTest, ALockedFileBringsTheDialogBack) {
  const fs::path locked = folder_ / "locked.pdf";
  WriteText(locked, "in use");
  Platform::ErrorCode error = 0;
  // The lock is held until the end of the test, so the file is still locked when the engine tries
  // it.
  const auto lock = Platform::FileLock::Acquire(locked, Platform::FileLock::Kind::Exclusive, error);
  ASSERT_TRUE(lock) << error;
  KeloTest::ScriptedResponder responder;
  // The answers are used in this order: locked.pdf is chosen, replacing it is confirmed because it
  // exists, and after the balloon about the lock the second dialog gets free.pdf.
  responder.FileDialog({locked}).MessageBox(Platform::Ui::DialogResult::Yes).FileDialog({folder_ / "free.pdf"});
  const ConversionContext job = Job(L"", true);
  JobEvents events(job);
  Run(job);
  EXPECT_TRUE(events.success->IsSet());
  EXPECT_TRUE(fs::exists(folder_ / "free.pdf"));
  ASSERT_FALSE(shown_->empty());
  EXPECT_EQ(shown_->front(),
            Platform::FromPath(locked) + L" is locked. Please choose another file location or file name.");
  // Saying yes to the replace question must not cost the content of a file that is in use.
  EXPECT_EQ(KeloTest::ReadFile(locked), "in use");
}

// A chosen file that is there is replaced only when the user says yes; the question is of the
// file that is written, with its ".pdf".
TEST_F(ServitorImplOracleTest, AChosenFileThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
  const fs::path kept = folder_ / "kept.pdf";
  const fs::path other = folder_ / "other.pdf";
  const struct {
    const char* name;
    fs::path typed;
    std::optional<int> answer;  // to the replace question; none: no question
    bool replaced;
  } cases[] = {
      {"a new name asks nothing", folder_ / "new.pdf", std::nullopt, false},
      {"yes replaces it", kept, Platform::Ui::DialogResult::Yes, true},
      {"no brings the dialog back", kept, Platform::Ui::DialogResult::No, false},
      {"typed without .pdf, the file with it is asked about", folder_ / "kept", Platform::Ui::DialogResult::No, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the "yes" case leaves a PDF in its place.
    WriteText(kept, "kept");
    // A "no" case writes other.pdf. Left over, it would spoil the check of the next case that it
    // is absent.
    fs::remove(other);
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({c.typed});
    // The script holds a message box answer just where a question is expected, so the Remaining
    // check below fails if the question is not asked.
    if (c.answer) responder.MessageBox(*c.answer);
    if (c.answer == Platform::Ui::DialogResult::No) responder.FileDialog({other});
    const ConversionContext job = Job(L"", true);
    JobEvents events(job);
    Run(job);
    EXPECT_TRUE(events.success->IsSet());
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(c.replaced, KeloTest::ReadFile(kept) != "kept");
    // An empty answer compares unequal to No, so the case without a question also expects no
    // other.pdf.
    EXPECT_EQ(c.answer == Platform::Ui::DialogResult::No, fs::exists(other));
  }
}

// The engine ends while jobs wait for their dialogs: none is taken for the user's cancel, and each
// keeps its PostScript file for the next start.
TEST_F(ServitorImplOracleTest, AnEndingEngineKeepsTheFilesOfTheJobsNotConverted) {
  KeloTest::ScriptedResponder responder;
  // One dialog answer for two jobs: the first takes it and stops the engine from inside the
  // dialog, and the second must not ask for another.
  responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest&) {
    // The dialog open as the engine is told to end: it closes without a choice.
    engine_.RequestStop();
    return Platform::Ui::FileDialogResult{};
  });
  const ConversionContext open = Job(L"open.doc", true);
  const ConversionContext later = Job(L"later.doc", true);
  // Both jobs run on the same engine, so the stop requested during the first still holds for the
  // second.
  for (const ConversionContext* job : {&open, &later}) {
    JobEvents events(*job);
    Run(*job);
    EXPECT_TRUE(fs::exists(Platform::ToPath(job->PsFile)));
    // The failure is signalled even though the file is kept, so a client that waits for the job is
    // not left hanging.
    EXPECT_TRUE(events.fail->IsSet());
  }
  // The later job's dialog was never shown.
  EXPECT_EQ(responder.Remaining(), 0u);
  // Not even "Conversion canceled!" appears, though the dialog closed with the same empty result
  // as a cancel.
  EXPECT_TRUE(shown_->empty());
}

// Printed documents are their user's alone: the output folder made 0700, the PDF 0600.
TEST_F(ServitorImplOracleTest, APrintedPdfIsReadableByItsUserAlone) {
  const ConversionContext job = Job(L"private");
  JobEvents events(job);
  Run(job);
  ASSERT_TRUE(events.success->IsSet());
  struct stat folder {};
  ASSERT_EQ(0, ::stat(DefaultFolder().c_str(), &folder));
  // The mask drops the file type bits that st_mode also carries. Under a usual umask of 022 a
  // plain create would give 0755 and 0644, so the modes have to be set by the engine.
  EXPECT_EQ(0700u, folder.st_mode & 0777);
  struct stat file {};
  ASSERT_EQ(0, ::stat((DefaultFolder() / "private.pdf").c_str(), &file));
  EXPECT_EQ(0600u, file.st_mode & 0777);
}

TEST_F(ServitorImplOracleTest, AFailedConversionStillDeletesThePostScript) {
  const ConversionContext job = Job(L"report");
  JobEvents events(job);
  {
    // This PATH holds the re-save program but no gs, so the converter cannot be started. The block
    // ends before the checks, which then run with the normal PATH.
    KeloTest::ScopedEnv path("PATH", (folder_ / "engine").string());
    Run(job);
  }
  EXPECT_FALSE(events.success->IsSet());
  EXPECT_TRUE(events.fail->IsSet());
  EXPECT_FALSE(fs::exists(Platform::ToPath(job.PsFile)));
  EXPECT_EQ(shown_->back(), Platform::FromPath(DefaultFolder() / "report.pdf") + L" conversion failed!");
}

TEST_F(ServitorImplOracleTest, ANameTooLongForTheFileSystemFails) {
  // With ".pdf" the name has 304 characters, above the 255 bytes that the usual Linux file systems
  // allow for one name.
  const ConversionContext job = Job(std::wstring(300, L'n'));
  JobEvents events(job);
  Run(job);
  EXPECT_TRUE(events.fail->IsSet());
  EXPECT_FALSE(events.success->IsSet());
  EXPECT_NE(shown_->back().find(L" conversion failed!"), std::wstring::npos);
}

// A print job titled with an ordinary user's file name, the documents folder named as on a
// Russian desktop: the PDF lands there under the title's name with the extension replaced.
class ServitorNamesOracleTest : public ServitorImplOracleTest,
                                public ::testing::WithParamInterface<KeloTest::FileName> {};

TEST_P(ServitorNamesOracleTest, AJobLandsInTheDocumentsFolderUnderItsTitle) {
  const fs::path documents = folder_ / "home" / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder_ / "home" / ".config");
  // The file follows the xdg-user-dirs format, where $HOME stands literally in the quoted value.
  // It is written after the engine was built, so the folder must be looked up when a job runs.
  WriteText(folder_ / "home" / ".config" / "user-dirs.dirs",
            "XDG_DOCUMENTS_DIR=\"$HOME/" + std::string(KeloTest::kFolderName) + "\"\n");
  // The parameter is the name that the PDF should get. The title is the same name with .odt, and
  // the engine has to turn it back into the parameter, whatever characters it contains.
  const fs::path title = KeloTest::PathOf(GetParam()).replace_extension(".odt");
  const fs::path expected = documents / "Kelo PDF 5 Files" / KeloTest::PathOf(GetParam());
  const ConversionContext job = Job(Platform::FromPath(title));
  JobEvents events(job);
  Run(job);
  EXPECT_TRUE(events.success->IsSet());
  EXPECT_NE(PdfText(expected).find("Quarterly figures"), std::string::npos);
  ASSERT_EQ(shown_->size(), 2u);
  EXPECT_EQ(shown_->back(), L"Converting is finished.\n Resulting file is available by the following path: " +
                                Platform::FromPath(expected));
}

INSTANTIATE_TEST_SUITE_P(Names, ServitorNamesOracleTest, ::testing::ValuesIn(KeloTest::kFileNames),
                         KeloTest::FileNameLabel());

}  // namespace
}  // namespace servitor_impl_test

namespace servitor_impl_test {
namespace {

TEST_F(ServitorImplOracleTest, TheMailProgramGetsThePdfAndAMissingOneChangesNothing) {
  // Looked up before PATH is narrowed, since the folders below are then the whole search path.
  const auto gs = Platform::FindProgram("gs");
  ASSERT_TRUE(gs);
  const fs::path log = folder_ / "mail.txt";
  for (const bool mailProgram : {true, false}) {
    SCOPED_TRACE(mailProgram ? "with a mail program" : "without one");
    // Each round gets its own folder as the whole PATH. An xdg-email installed on the machine is
    // therefore not found, and the second round really has none.
    const fs::path bin = folder_ / (mailProgram ? "with" : "without");
    fs::create_directories(bin);
    fs::create_symlink(*gs, bin / "gs");
    // Appending makes a repeated hand-over visible as a second line in the log.
    if (mailProgram) WriteScript(bin / "xdg-email", "echo \"$*\" >> '" + log.string() + "'\n");
    ConversionContext job = Job(L"mailed");
    job.ConversionSetts.SendMailAfterConvert = true;
    JobEvents events(job);
    {
      KeloTest::ScopedEnv path("PATH", bin.string());
      // The engine waits for its last mail hand-over when it ends.
      Servitor::ServitorImpl engine(folder_ / "engine", std::make_unique<RecordingTrayIcon>(shown_));
      engine.ProcessJob(job, job.PsFile, nullptr);
    }
    EXPECT_TRUE(events.success->IsSet());
    EXPECT_FALSE(events.fail->IsSet());
  }
  // Exactly one line after two rounds: the first round called the program once, the second called
  // nothing and still succeeded.
  EXPECT_EQ(KeloTest::ReadFile(log), "--utf8 --attach " + (DefaultFolder() / "mailed.pdf").string() + " mailto:\n");
}

}  // namespace
}  // namespace servitor_impl_test

namespace servitor_impl_test {
namespace {

// Blocks until the other end of the FIFO is opened too; reads or writes one line.
std::string ReadLine(const fs::path& fifo) {
  std::ifstream in(fifo);
  std::string line;
  std::getline(in, line);
  return line;
}

// The text does not matter; the line break ends the script's "read line", and with it the compose
// window.
void WriteLine(const fs::path& fifo) {
  std::ofstream out(fifo);
  out << "go\n";
}

// Two FIFOs give the test control over time: one tells it that a job has reached its re-save, the
// other keeps a compose window open until the test writes to it. The order is thus proved without
// sleeping.
TEST_F(ServitorImplOracleTest, ASecondMailWaitsUntilTheFirstComposeWindowIsClosed) {
  const auto gs = Platform::FindProgram("gs");
  ASSERT_TRUE(gs);
  const fs::path bin = folder_ / "bin";
  const fs::path program = folder_ / "program";
  fs::create_directories(bin);
  fs::create_directories(program);
  const fs::path resaved = folder_ / "resaved.fifo";
  const fs::path mailClosed = folder_ / "mail.fifo";
  ASSERT_EQ(::mkfifo(resaved.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(mailClosed.c_str(), 0600), 0);
  fs::create_symlink(*gs, bin / "gs");
  // The compose window stays open until the test closes it; each re-save tells the test it ran.
  WriteScript(bin / "xdg-email", "read line < '" + mailClosed.string() + "'\n");
  // Opening the FIFO blocks the script until the test reads, so a job stays in its re-save until
  // ReadLine has fetched the path of its PDF.
  WriteScript(program / "kelo-pdf-5", "echo \"$1\" > '" + resaved.string() + "'\n");
  KeloTest::ScopedEnv path("PATH", bin.string());

  std::vector<ConversionContext> jobs;
  std::vector<std::unique_ptr<JobEvents>> events;
  for (const wchar_t* name : {L"first", L"second"}) {
    jobs.push_back(Job(name));
    jobs.back().ConversionSetts.SendMailAfterConvert = true;
    events.push_back(std::make_unique<JobEvents>(jobs.back()));
  }
  {
    Servitor::ServitorImpl engine(program, std::make_unique<RecordingTrayIcon>(shown_));
    // StartJob returns at once and the job runs on its own, which leaves this thread free to serve
    // the FIFOs.
    engine.StartJob(jobs[0], jobs[0].PsFile, nullptr);
    EXPECT_EQ(ReadLine(resaved), (DefaultFolder() / "first.pdf").string());
    // The first job succeeds although its compose window is still open: a job does not wait for
    // its own mail, only the next mail does.
    EXPECT_EQ(events[0]->success->Wait(60000), Platform::Wait::Object0);

    engine.StartJob(jobs[1], jobs[1].PsFile, nullptr);
    EXPECT_EQ(ReadLine(resaved), (DefaultFolder() / "second.pdf").string());
    // Past its re-save the second job waits for the first mail.
    EXPECT_FALSE(events[1]->success->IsSet());
    // Blocks until the first mail script has opened its end, then closes that window. This frees
    // the second job, whose success is awaited next.
    WriteLine(mailClosed);
    EXPECT_EQ(events[1]->success->Wait(60000), Platform::Wait::Object0);
    // Has to happen inside the block. The engine waits for its last mail when it ends, and with
    // the second window still open its destructor would not return.
    WriteLine(mailClosed);
  }
  EXPECT_FALSE(events[0]->fail->IsSet());
  EXPECT_FALSE(events[1]->fail->IsSet());
}

}  // namespace
}  // namespace servitor_impl_test
