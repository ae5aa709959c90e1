// The engine's bus methods: which callers and files it takes, and the engine process under a
// private bus, started by the bus, converting one job after the other and ending on its own.

#include "services/servitor/servitor_interface.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <sstream>

#include "common/buses/servitor_bus.h"
#include "common/conversion/event_names.h"
#include "common/conversion/xml_archive.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/event.h"
#include "platform/named_event.h"
#include "platform/process_handle.h"
#include "platform/session.h"
#include "platform/wide_path.h"
#include "services/servitor/tests/servitor_fixture.h"
#include "testing/introspected_methods.h"
#include "testing/notification_recorder.h"
#include "testing/private_bus.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace servitor_interface_test {
namespace {

namespace fs = std::filesystem;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using namespace ServitorTest;

// Reports each balloon as shown and keeps nothing, for the in-process engine whose messages are
// not looked at.
class QuietTrayIcon : public Servitor::SystemTrayIcon {
 public:
  bool ShowBalloon(const std::wstring&) override { return true; }
};

// Provides the user's spool folder and the environment but no engine. One test builds the engine
// in process; the others let a private bus start it, and that process inherits these variables, so
// they must be set before the bus is made.
class ServitorInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "home");
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(Spool());
    fs::permissions(Spool(), fs::perms::owner_all);
  }

  // Must be the same path that UserSpoolFolder derives from KELO_PDF_SPOOL and the user's name, or
  // the engine would refuse the tests' files too.
  fs::path Spool() const { return folder_ / "spool" / "kelo-pdf-5" / Platform::CurrentUserName(); }

  // Fills in the context only. The caller writes the PostScript file, because some tests name
  // files that a job must not get.
  static ConversionContext Job(const fs::path& psFile) {
    ConversionSettings settings;
    settings.ChooseFile = false;
    settings.ShowResultingPDF = false;
    settings.OutputFile = L"out";
    ConversionContext job(settings);
    job.PsFile = Platform::FromPath(psFile);
    return job;
  }

  KeloTest::ScratchFolder folder_{"kelo_srv_"};
  KeloTest::ScopedEnv spool_{"KELO_PDF_SPOOL", (folder_ / "spool").string()};
  KeloTest::ScopedEnv home_{"HOME", (folder_ / "home").string()};
  KeloTest::ScopedEnv config_{"XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()};
  KeloTest::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (folder_ / "runtime").string()};
};

// Offers the engine files and callers that it has to refuse, then one job that it has to take,
// which shows that the refusals are not just a method that refuses everything.
TEST_F(ServitorInterfaceTest, OnlyTheUsersOwnSpoolFilesAreTaken) {
  Servitor::ServitorImpl engine(folder_.Path(), std::make_unique<QuietTrayIcon>());
  Servitor::ServitorModule module(std::chrono::hours(1), [] {});
  Servitor::ServitorInterface servitor(engine, module, Servitor::ServitorInterface::UserSpoolFolder());
  // Carries the uid of the test process, which also runs the engine. The "another user" case
  // changes nothing but this uid.
  const Platform::BusCaller self{static_cast<std::uint32_t>(::getuid()), 1, 0};
  const fs::path inside = Spool() / "{JOB}.ps";
  const fs::path outside = folder_ / "precious.txt";
  WriteText(inside, PostScriptOf({"text"}));
  WriteText(outside, "keep me");
  // The link lies in the spool folder while its target does not, so comparing the path as text
  // would accept it; it has to be resolved first.
  fs::create_symlink(outside, Spool() / "link.ps");
  // A call names two files: the argument, which is converted, and PsFile in the context, which the
  // job deletes. Both have to be inside the folder, so the first two cases move one of them out at
  // a time. In the ".." case three steps up from spool/kelo-pdf-5/<user> lead to the scratch
  // folder, where precious.txt lies.
  const struct {
    const char* name;
    Platform::BusCaller caller;
    std::string context;
    fs::path psFile;
    const char* error;
  } refused[] = {
      {"a file outside the spool folder", self, Common::ToXmlArchive(Job(inside)), outside,
       "org.freedesktop.DBus.Error.AccessDenied"},
      {"a job that deletes a file outside", self, Common::ToXmlArchive(Job(outside)), inside,
       "org.freedesktop.DBus.Error.AccessDenied"},
      {"a way out through a link", self, Common::ToXmlArchive(Job(Spool() / "link.ps")), Spool() / "link.ps",
       "org.freedesktop.DBus.Error.AccessDenied"},
      {"a way out through ..", self, Common::ToXmlArchive(Job(inside)), Spool() / ".." / ".." / ".." / "precious.txt",
       "org.freedesktop.DBus.Error.AccessDenied"},
      {"another user",
       {self.uid + 1, 1, 0},
       Common::ToXmlArchive(Job(inside)),
       inside,
       "org.freedesktop.DBus.Error.AccessDenied"},
      {"a context that is no record", self, "<no/>", inside, "org.freedesktop.DBus.Error.InvalidArgs"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    try {
      // A refusal comes as an exception out of the call itself. Returning normally means that the
      // job was taken, which is the failure.
      servitor.PsToPdf(c.caller, {c.context, c.psFile.string()});
      ADD_FAILURE() << "taken";
    } catch (const Platform::BusError& error) {
      EXPECT_EQ(error.Name(), c.error);
    }
  }
  // Waits for any job that was started after all, so that its deletions would show in the two
  // checks that follow.
  engine.JoinJobs();
  EXPECT_EQ(KeloTest::ReadFile(outside), "keep me");
  EXPECT_TRUE(fs::exists(inside));

  // The job's file inside the folder is taken, and deleted by the job.
  servitor.PsToPdf(self, {Common::ToXmlArchive(Job(inside)), inside.string()});
  // PsToPdf returns before its job is done, so the file can be checked only after this.
  engine.JoinJobs();
  // Holds on a machine without gs as well, since a failed conversion deletes its PostScript too.
  EXPECT_FALSE(fs::exists(inside));
}

// The same fixture under a second name, so that the tests which run the engine as a process can be
// picked or left out with a gtest filter.
class ServitorProcessOracleTest : public ServitorInterfaceTest {};

TEST_F(ServitorProcessOracleTest, TwoJobsConvertOneAfterTheOtherAndTheEngineEndsAfterThem) {
  KELO_REQUIRE_TOOL("gs");
  // Found before the wrapper gets to the front of PATH; looked up later, the wrapper would find
  // and call itself.
  const auto gs = Platform::FindProgram("gs");
  ASSERT_TRUE(gs);
  // A converter that logs its runs around the real one.
  fs::create_directories(folder_ / "bin");
  const fs::path log = folder_ / "runs.txt";
  // The real converter is called by its full path with the arguments unchanged. Its status is
  // saved before the second echo, which would otherwise replace it, and is passed on so that the
  // engine sees the true result.
  WriteScript(folder_ / "bin" / "gs", "echo start >> '" + log.string() + "'\n'" + gs->string() +
                                          "' \"$@\"\nstatus=$?\necho end >> '" + log.string() + "'\nexit $status\n");
  // The wrapper's folder goes in front and the rest of PATH stays, as other programs are still
  // needed. Set before the bus, because the engine gets its environment through it.
  KeloTest::ScopedEnv path("PATH", (folder_ / "bin").string() + ":" + std::getenv("PATH"));
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});

  std::vector<ConversionContext> jobs;
  std::vector<std::unique_ptr<Platform::NamedEvent>> success;
  // Connects after the private bus is up, so that the calls go to it and not to the desktop's
  // session bus.
  const auto client = Platform::Bus::ConnectSession();
  for (int i = 0; i < 2; ++i) {
    const fs::path ps = Spool() / ("{JOB" + std::to_string(i) + "}.ps");
    WriteText(ps, PostScriptOf({"page " + std::to_string(i)}));
    jobs.push_back(Job(ps));
    jobs.back().ConversionSetts.OutputFile = L"out" + std::to_wstring(i);
    Platform::ErrorCode error = 0;
    // Opened before the job is sent, so the engine cannot signal a success that nobody holds yet.
    success.push_back(Platform::NamedEvent::Open(
        Common::WideToUtf8(Common::Conversion::GetSuccessEventName(jobs.back().ConversionId)), error));
    ASSERT_TRUE(success.back()) << error;
  }
  // A call returns when the job is taken, not when it is converted, so the second job arrives
  // without waiting for the first PDF. The first call also has the bus start the engine, which its
  // 30 seconds must cover.
  for (const auto& job : jobs) {
    client->Call(Common::ServitorBus::kService, Common::ServitorBus::kPsToPdf,
                 {Common::ToXmlArchive(job), Common::WideToUtf8(job.PsFile)}, std::chrono::seconds(30));
  }
  // Asks the bus itself which process owns the engine's name. This has to come before the wait for
  // the conversions, because the name has no owner once the engine has ended.
  const auto owner = client->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "GetConnectionUnixProcessID", {std::string(Common::ServitorBus::kService.busName)},
                                  std::chrono::seconds(5));
  ASSERT_EQ(owner.size(), 1u);
  Platform::ErrorCode error = 0;
  // Opened while the engine runs, so that the wait below is for this very process.
  const auto process =
      Platform::ProcessHandle::Open(static_cast<std::uint32_t>(std::get<std::int64_t>(owner[0])), error);
  ASSERT_TRUE(process) << error;
  for (auto& event : success) EXPECT_EQ(event->Wait(60000), Platform::Wait::Object0);

  Platform::ProcessHandle* const handles[] = {process.get()};
  // Nobody tells the engine to stop here; it has to end by itself within 30 seconds after its last
  // job.
  EXPECT_TRUE(Platform::ProcessHandle::WaitAll(handles, std::chrono::seconds(30)));
  // Conversions that overlapped would log two starts in a row.
  EXPECT_EQ(KeloTest::ReadFile(log), "start\nend\nstart\nend\n");
  const fs::path folder = folder_ / "home" / "Documents" / "Kelo PDF 5 Files";
  EXPECT_NE(PdfText(folder / "out0.pdf").find("page 0"), std::string::npos);
  EXPECT_NE(PdfText(folder / "out1.pdf").find("page 1"), std::string::npos);
  // Both PostScript files are gone and the engine has left nothing else in the folder.
  EXPECT_TRUE(fs::is_empty(Spool()));
}

}  // namespace
}  // namespace servitor_interface_test

namespace servitor_interface_test {
namespace {

TEST_F(ServitorProcessOracleTest, ShowInfoShowsTheMessageCutTo255Characters) {
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
  // Made after the bus, on which it takes the notifications, and before the first message, which
  // it would otherwise miss.
  KeloTest::NotificationRecorder recorder;
  const auto client = Platform::Bus::ConnectSession();
  // One message above the limit and one below: 300 characters are cut to 255, while "short" stays
  // whole.
  for (const std::string& message : {std::string(300, 'm'), std::string("short")}) {
    client->Call(Common::ServitorBus::kService, Common::ServitorBus::kShowInfo, {message}, std::chrono::seconds(30));
  }
  // The recorder joins title and text with a bar. It is read right after the calls, so ShowInfo
  // must have sent its notification by the time it returns.
  EXPECT_EQ(recorder.Messages(), (std::vector<std::string>{"Kelo PDF 5|" + std::string(255, 'm'), "Kelo PDF 5|short"}));
}

// A virtual X server of one test, on the first free display; stopped by its process id.
class VirtualDisplay {
 public:
  // Xvfb picks a free display and writes its number to descriptor 3 when it is ready, so reading
  // the FIFO waits for the server without a fixed delay. If Xvfb ends early, the read gets an
  // empty line instead of blocking. The server runs in the background with its other streams on
  // /dev/null, so it does not hold the shell's output open.
  VirtualDisplay() {
    const auto started = KeloTest::RunTool(
        "sh", {"-c",
               "f=\"$1/display\"; mkfifo \"$f\" || exit 1\n"
               "Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>\"$f\" >/dev/null 2>&1 </dev/null &\n"
               "pid=$!; read -r n <\"$f\"; rm -f \"$f\"; echo \"$pid $n\"",
               "xvfb", folder_.Path().string()});
    // Output such as "4711 99" gives the process id 4711 and the display ":99".
    std::istringstream(started.output) >> pid_ >> number_;
    // An ASSERT cannot be used in a constructor, as it returns a value-less statement from a void
    // function; the test itself stops when Name() is just ":".
    if (number_.empty()) ADD_FAILURE() << "Xvfb did not start: " << started.output;
  }
  ~VirtualDisplay() {
    // The guard matters: kill with 0 would signal the test's own process group, and with -1 every
    // process that the user may signal.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  std::string Name() const { return ":" + number_; }

 private:
  KeloTest::ScratchFolder folder_{"kelo_xvfb_"};
  pid_t pid_ = -1;
  std::string number_;
};

// The engine as a desktop runs it: its dialogs are mapped top-level windows on the X server, a
// print that comes after a dialog closed still gets its own, the replace question shows, and
// SIGTERM while a dialog waits ends the engine with the job's file kept.
TEST_F(ServitorProcessOracleTest, EveryPrintShowsItsDialogAndSigtermKeepsTheWaitingJob) {
  KELO_REQUIRE_TOOL("gs");
  KELO_REQUIRE_TOOL("Xvfb");
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("xwininfo");
  // Declared before the bus and therefore destroyed after it, so the X server is there for as long
  // as the engine may use it.
  VirtualDisplay display;
  ASSERT_FALSE(display.Name() == ":");
  KeloTest::ScopedEnv x("DISPLAY", display.Name());
  // Makes Qt use X11 even when the tests are run from a Wayland desktop, whose windows xdotool
  // could not find.
  KeloTest::ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
  const auto client = Platform::Bus::ConnectSession();
  const fs::path out = folder_ / "home" / "Documents" / "Kelo PDF 5 Files";

  struct Sent {
    ConversionContext job;
    std::unique_ptr<Platform::NamedEvent> success, fail;
  };
  int sent = 0;
  // Writes the page, opens both events and then sends the job. It returns while the engine is
  // still waiting for an answer to the dialog.
  const auto send = [&](const std::wstring& name, const std::string& text) {
    // Numbered and not named after the title, because "first" is printed twice and each job owns
    // its file.
    const fs::path ps = Spool() / (std::to_string(++sent) + ".ps");
    WriteText(ps, PostScriptOf({text}));
    Sent job{Job(ps), nullptr, nullptr};
    job.job.ConversionSetts.ChooseFile = true;
    job.job.ConversionSetts.OutputFile = name;
    Platform::ErrorCode error = 0;
    job.success = Platform::NamedEvent::Open(
        Common::WideToUtf8(Common::Conversion::GetSuccessEventName(job.job.ConversionId)), error);
    job.fail = Platform::NamedEvent::Open(
        Common::WideToUtf8(Common::Conversion::GetFailEventName(job.job.ConversionId)), error);
    client->Call(Common::ServitorBus::kService, Common::ServitorBus::kPsToPdf,
                 {Common::ToXmlArchive(job.job), Common::WideToUtf8(job.job.PsFile)}, std::chrono::seconds(30));
    return job;
  };
  // The mapped window named `name` (its id), once it shows; it must be a top-level one.
  const auto shown = [&](const std::string& name) {
    // xdotool waits for a visible match, and timeout ends the wait after 30 seconds with no
    // output. The name is anchored because "Kelo PDF 5", the title of the question, is also the
    // end of the dialog's title.
    const auto found = KeloTest::RunTool(
        "timeout", {"30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + name + "$"});
    std::string window;
    std::istringstream(found.output) >> window;
    // An empty result is left to the caller, whose ASSERT can add the log of the bus.
    if (window.empty()) return window;
    std::ostringstream hex;
    // xdotool prints the id in decimal and xwininfo in hexadecimal: 4194311 becomes 0x400007. The
    // blank added in the search keeps a longer id with the same beginning from matching.
    hex << "0x" << std::hex << std::stoul(window);
    EXPECT_NE(std::string::npos, KeloTest::RunTool("xwininfo", {"-root", "-children"}).output.find(hex.str() + " "))
        << name << " is no top-level window";
    return window;
  };
  // The key goes to the window that has the focus, which must be `window`.
  const auto press = [&](const std::string& window, const std::string& key) {
    std::string focused;
    // A mapped window may not have the focus yet, so it is asked for up to 50 times. The loop ends
    // as soon as the right window answers.
    for (int look = 0; look < 50 && focused != window; ++look) {
      std::istringstream(KeloTest::RunTool("xdotool", {"getwindowfocus", "-f"}).output) >> focused;
    }
    EXPECT_EQ(window, focused) << "the window that should take " << key << " has no focus";
    KeloTest::RunTool("xdotool", {"windowfocus", "--sync", window, "key", key});
  };
  const std::string dialog = "Set output file name for Kelo PDF 5";

  // A first print, answered with Return, then a second at once while the engine still runs.
  Sent first = send(L"first", "the first print");
  std::string window = shown(dialog);
  ASSERT_FALSE(window.empty()) << bus.Log();
  // Return accepts the proposed name, so the PDF becomes first.pdf in the default folder. The
  // later print of the same title relies on that file.
  press(window, "Return");
  ASSERT_EQ(first.success->Wait(60000), Platform::Wait::Object0) << bus.Log();
  Sent second = send(L"second", "the second print");
  window = shown(dialog);
  ASSERT_FALSE(window.empty()) << "the second print showed no dialog\n" << bus.Log();
  press(window, "Return");
  ASSERT_EQ(second.success->Wait(60000), Platform::Wait::Object0) << bus.Log();
  // Checks the text and not just the file, so that a PDF of the first print under this name would
  // not pass.
  EXPECT_NE(PdfText(out / "second.pdf").find("the second print"), std::string::npos);

  // A print whose proposed name is there: the replace question shows, and yes replaces it.
  Sent again = send(L"first", "printed over the first");
  window = shown(dialog);
  ASSERT_FALSE(window.empty()) << bus.Log();
  press(window, "Return");
  // This is the message box, whose whole title is the product name; the file dialog does not match
  // because of the anchors.
  const std::string question = shown("Kelo PDF 5");
  ASSERT_FALSE(question.empty()) << "no replace question\n" << bus.Log();
  press(question, "y");
  ASSERT_EQ(again.success->Wait(60000), Platform::Wait::Object0) << bus.Log();
  EXPECT_NE(PdfText(out / "first.pdf").find("printed over the first"), std::string::npos);

  // SIGTERM while a dialog waits: the engine ends, the job's file stays for the next start.
  Sent waiting = send(L"waiting", "never answered");
  // The signal may be sent only when the dialog is up; earlier it could reach the engine before
  // the job is waiting.
  ASSERT_FALSE(shown(dialog).empty()) << bus.Log();
  const auto owner = client->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "GetConnectionUnixProcessID", {std::string(Common::ServitorBus::kService.busName)},
                                  std::chrono::seconds(5));
  ASSERT_EQ(owner.size(), 1u);
  const auto pid = static_cast<pid_t>(std::get<std::int64_t>(owner[0]));
  Platform::ErrorCode error = 0;
  // Opened before the signal, while the process id surely still belongs to the engine.
  const auto process = Platform::ProcessHandle::Open(static_cast<std::uint32_t>(pid), error);
  ASSERT_TRUE(process) << error;
  ASSERT_EQ(0, ::kill(pid, SIGTERM));
  Platform::ProcessHandle* const handles[] = {process.get()};
  // The open dialog must not hold the engine back: nobody answers it, and the process still has to
  // end in time.
  EXPECT_TRUE(Platform::ProcessHandle::WaitAll(handles, std::chrono::seconds(30))) << bus.Log();
  EXPECT_TRUE(fs::exists(Platform::ToPath(waiting.job.PsFile)));
  // The client learns that its job was not converted although the file stays in the spool folder.
  EXPECT_EQ(waiting.fail->Wait(5000), Platform::Wait::Object0);
  EXPECT_FALSE(fs::exists(out / "waiting.pdf"));
  // The others' files went with their PDFs.
  for (const Sent* done : {&first, &second, &again}) EXPECT_FALSE(fs::exists(Platform::ToPath(done->job.PsFile)));
}

// Started with no display, the engine cannot ask: each print is kept in the default folder, none
// over another.
TEST_F(ServitorProcessOracleTest, WithoutADisplayEachPrintIsKeptBesideTheOthers) {
  KELO_REQUIRE_TOOL("gs");
  // These three replace whatever the desktop that runs the tests has set. They come before the bus
  // so that the engine starts with them.
  KeloTest::ScopedEnv x("DISPLAY", "");
  KeloTest::ScopedEnv wayland("WAYLAND_DISPLAY", "");
  KeloTest::ScopedEnv platform("QT_QPA_PLATFORM", "");
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
  const auto client = Platform::Bus::ConnectSession();
  const fs::path out = folder_ / "home" / "Documents" / "Kelo PDF 5 Files";
  // Both rounds propose report.doc and want a dialog. The first becomes report.pdf; the second
  // finds that name taken and becomes "report (2).pdf".
  for (const char* expected : {"report.pdf", "report (2).pdf"}) {
    SCOPED_TRACE(expected);
    const fs::path ps = Spool() / (std::string(expected) + ".ps");
    // The page carries the expected file name as its text, so the check below also notices if the
    // second print went over the first.
    WriteText(ps, PostScriptOf({expected}));
    ConversionContext job = Job(ps);
    job.ConversionSetts.ChooseFile = true;
    job.ConversionSetts.OutputFile = L"report.doc";
    Platform::ErrorCode error = 0;
    const auto success = Platform::NamedEvent::Open(
        Common::WideToUtf8(Common::Conversion::GetSuccessEventName(job.ConversionId)), error);
    ASSERT_TRUE(success) << error;
    client->Call(Common::ServitorBus::kService, Common::ServitorBus::kPsToPdf, {Common::ToXmlArchive(job), ps.string()},
                 std::chrono::seconds(30));
    // Waiting in each round makes sure that the first PDF is there before the second job looks for
    // a free name.
    ASSERT_EQ(success->Wait(60000), Platform::Wait::Object0) << bus.Log();
    EXPECT_NE(PdfText(out / expected).find(expected), std::string::npos);
  }
}

// An independent client (gdbus) sees every method with its arguments.
TEST_F(ServitorProcessOracleTest, IntrospectionShowsEveryMethod) {
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
  const auto methods =
      KeloTest::IntrospectedMethods(Common::ServitorBus::kService.busName, Common::ServitorBus::kService.objectPath);
  // An empty result means that the tool is missing, which says nothing about the engine, so the
  // test is skipped and not failed.
  if (!methods) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  // The lines are in gdbus's own notation, where "in s" is one string argument going in. PsToPdf
  // takes two, the context and the path.
  for (const char* method : {"PsToPdf(in s arg_0, in s arg_1);", "ShowInfo(in s arg_0);"}) {
    EXPECT_NE(std::string::npos, methods->find(method)) << method << "\n" << *methods;
  }
}

// The engine's object shows the methods that the conversion service calls, with the declared
// arguments, and no others.
TEST_F(ServitorProcessOracleTest, IntrospectionShowsTheDeclaredInterface) {
  KeloTest::PrivateBus bus(
      std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
  const auto listed = KeloTest::IntrospectedInterface(Common::ServitorBus::kService);
  if (!listed) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  // Compares the whole list with the declaration that clients use, so a method added or changed on
  // one side alone fails here.
  EXPECT_EQ(KeloTest::DeclaredMethods(Common::ServitorBus::kMethods), *listed);
}

// Text is shown as it is: a server that reads markup gets it escaped.
TEST_F(ServitorProcessOracleTest, ShowInfoKeepsMarkupCharactersAsText) {
  // Escaping turns "<" into "&lt;" and "&" into "&amp;", so the "&amp;" already in the message
  // becomes "&amp;amp;" and is displayed as it was sent. A server of plain text gets the message
  // unchanged, or its user would read the escapes.
  const struct {
    const char* name;
    bool readsMarkup;
    std::string shown;
  } cases[] = {
      {"a server that reads markup", true, "Kelo PDF 5|&lt;b&gt;R&amp;D&lt;/b&gt; &amp;amp;"},
      {"a server of plain text", false, "Kelo PDF 5|<b>R&D</b> &amp;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bus for each case also means a new engine, so nothing it learned about the first
    // notification server carries over to the second.
    KeloTest::PrivateBus bus(
        std::vector<KeloTest::PrivateBus::Service>{{Common::ServitorBus::kService.busName, KELO_SERVITOR}});
    KeloTest::NotificationRecorder recorder(c.readsMarkup);
    const auto client = Platform::Bus::ConnectSession();
    client->Call(Common::ServitorBus::kService, Common::ServitorBus::kShowInfo, {std::string("<b>R&D</b> &amp;")},
                 std::chrono::seconds(30));
    EXPECT_EQ(recorder.Messages(), std::vector<std::string>{c.shown});
  }
}

}  // namespace
}  // namespace servitor_interface_test
