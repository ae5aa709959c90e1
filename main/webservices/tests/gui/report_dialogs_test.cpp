// The bug-report and crash-report dialogs driven by the test responder against the test's own
// web service: what the user typed, the screenshot and the documents arrive as they were; the
// crash report is the file the crash hooks of a crashed program wrote.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/text_conversion.h"
#include "main/app/startup/crash_hooks.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/webservices/attach_documents_ctrl.h"
#include "main/webservices/bug_report_dialog.h"
#include "main/webservices/bug_report_info_dialog.h"
#include "main/webservices/crash_report_dialog.h"
#include "main/webservices/tests/report_server.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace report_dialogs_test {
namespace {

namespace fs = std::filesystem;
using ReportTest::ReportServer;
using WebServices::AttachDocumentsCtrl;
using WebServices::BugReportDialog;
using WebServices::BugReportInfoDialog;
using WebServices::CrashReportDialog;
using Act = std::function<void(Platform::Ui::Dialog&)>;
namespace Result = Platform::Ui::DialogResult;

// Besides being an expected text, this tells WhatIsSentAndWhatIsNot which button to press: OK for
// this message, Cancel for another one.
const std::wstring kThanks = L"Thank you for submitting!";

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

std::string Field(const ReportTest::Request& request, const std::string& name) {
  // A field that was not sent gives a marker instead of an empty string, so that a check for ""
  // fails when the element is missing altogether.
  for (const auto& [key, value] : request.fields)
    if (key == name) return value;
  return "<missing " + name + ">";
}

std::vector<std::string> Paths(const ReportServer& server) {
  std::vector<std::string> paths;
  // Keeps the method and path of the request line: "POST /r1/report HTTP/1.1" becomes "POST
  // /r1/report".
  for (const auto& request : server.Requests()) paths.push_back(request.head.substr(0, request.head.find(" HTTP/")));
  return paths;
}

// The confirmation list's rows as "key=value".
std::vector<std::wstring> Rows(const BugReportInfoDialog& dialog) {
  std::vector<std::wstring> rows;
  const auto& list = dialog.List();
  for (int row = 0; row < list.RowCount(); ++row)
    rows.push_back(list.GetItem(row, 0).text + L"=" + list.GetItem(row, 1).text);
  return rows;
}

bool HasRow(const std::vector<std::wstring>& rows, const std::wstring& prefix) {
  // Compares the start of the row, so a caller may pass the key alone or "key=value"; a row whose
  // value goes on after the given text matches too.
  return std::any_of(rows.begin(), rows.end(), [&](const std::wstring& row) { return row.starts_with(prefix); });
}

// A message box whose text is noted, then `id` pressed.
Act Press(std::vector<std::wstring>& shown, int id) {
  // The vector is captured by reference and must outlive the responder that holds this handler;
  // the id is copied.
  return [&shown, id](Platform::Ui::Dialog& d) {
    // The pointer form of the cast gives null for a dialog of another kind. Its title is noted
    // instead, so an unexpected dialog shows up in the comparison of texts rather than as a crash
    // here.
    const auto* box = dynamic_cast<const Message::Dialog*>(&d);
    shown.push_back(box ? box->Text() : L"dialog: " + d.Title());
    d.Click(id);
  };
}

// The program's main window, of a size of its own, for the screenshot.
class MainWindow {
 public:
  // Unequal sides that differ from the layout's 100 by 100, so a screenshot of another window or
  // with swapped sides does not match.
  static constexpr int kWidth = 321, kHeight = 211;
  MainWindow() : window_(Layout()) {
    window_.SetClientSize(kWidth, kHeight);
    window_.Show();
    Dialogs::SkinDialog::SetMainWindow(&window_);
  }
  // Clears the registration before window_ is destroyed, so that no pointer to a dead window stays
  // behind for the next test.
  ~MainWindow() { Dialogs::SkinDialog::SetMainWindow(nullptr); }

 private:
  static Platform::Ui::DialogTemplate Layout() {
    Platform::Ui::DialogTemplate layout;
    layout.width = 100;
    layout.height = 100;
    layout.controls = {{7, Platform::Ui::ControlKind::Static, L"The main window", 5, 5, 90, 10}};
    return layout;
  }
  Platform::Ui::Dialog window_;
};

class ReportDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REPORT_REQUIRE_SERVER(server_);
    // Names beyond ASCII in the folder and the files.
    documents_ = folder_ / "Документы";
    fs::create_directories(documents_);
    // Holds a carriage return with line feed and bytes beyond ASCII: an upload that converted line
    // ends or text encoding would no longer match the file.
    KeloTest::WriteFile(documents_ / "a.pdf", "%PDF-1.4 a\r\n\xE2\x80\x94");
    KeloTest::WriteFile(documents_ / "b.pdf", std::string(3000, 'b'));
    KeloTest::WriteFile(documents_ / "Café.pdf", "%PDF-1.7 café");
    KeloTest::WriteFile(documents_ / "notes.txt", "not a document");
  }

  ReportServer server_;
  KeloTest::ScratchFolder folder_;
  fs::path documents_;
};

// Walks one full report: the report dialog, two file choices made from inside its handler, the
// confirmation, the upload's progress and the thank-you message. The responder's steps stand in
// that order, and DoModal returns after the last one. What the confirmation listed and what the
// server received are then compared with the input.
TEST_F(ReportDialogsTest, BugReportCarriesTextsScreenshotAndDocuments) {
  MainWindow main;
  const std::wstring description = L"Première ligne\nвторая строка\n\tindented";
  std::vector<std::wstring> shown;
  std::vector<std::wstring> confirmed;
  KeloTest::ScriptedResponder responder;
  responder
      .Dialog([&](Platform::Ui::Dialog& d) {
        auto& dialog = dynamic_cast<BugReportDialog&>(d);
        EXPECT_FALSE(d.IsItemVisible(BugReportDialog::kEmail));
        EXPECT_FALSE(d.IsItemVisible(AttachDocumentsCtrl::kTemplateId));
        // Taken before the click, as the check below needs the height without the page.
        const int height = d.ClientRect().bottom;
        d.SetItemText(BugReportDialog::kDescription, description);
        d.Click(BugReportDialog::kAttachDocuments);
        // The page shows below the screenshot box and the dialog grows by its height.
        const Math::RECT page = d.ItemRect(AttachDocumentsCtrl::kTemplateId);
        EXPECT_TRUE(d.IsItemVisible(AttachDocumentsCtrl::kTemplateId));
        EXPECT_EQ(page.top, d.ItemRect(BugReportDialog::kAttachScreenshot).bottom + 10);
        EXPECT_EQ(d.ClientRect().bottom, height + page.bottom - page.top);
        // Chosen twice, and a file of another kind: listed once, the other skipped.
        dialog.Documents()->Click(AttachDocumentsCtrl::kBrowse);
        dialog.Documents()->Click(AttachDocumentsCtrl::kBrowse);
        EXPECT_EQ(dialog.Documents()->List().RowCount(), 2);
        d.Click(Result::Ok);
      })
      .FileDialog({documents_ / "a.pdf", documents_ / "notes.txt"})
      .FileDialog({documents_ / "a.pdf", documents_ / "b.pdf"})
      .Dialog([&](Platform::Ui::Dialog& d) {
        confirmed = Rows(dynamic_cast<BugReportInfoDialog&>(d));
        d.Click(Result::Ok);
      })
      .Dialog([&](Platform::Ui::Dialog& d) { shown.push_back(L"progress: " + d.Title()); })
      .Dialog(Press(shown, Message::Id::Ok));
  // The number in the path is the one the server gives the report: /r12 yields 12, which the
  // upload must carry in its part 6.
  BugReportDialog dialog(nullptr, {server_.Url("/r12"), "http://services.test/"});
  EXPECT_EQ(dialog.DoModal(), Result::Ok);
  // A step left over would mean that an expected dialog did not come up.
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"progress: Kelo PDF 5 - Files Uploading...", kThanks}));

  // The confirmation list drops the tab before "indented", while the request below must still
  // carry the description exactly as typed.
  EXPECT_TRUE(HasRow(confirmed, L"Description=Première ligne\nвторая строка\nindented")) << confirmed.size();
  EXPECT_TRUE(HasRow(confirmed, L"Automatic screenshot=Yes"));
  EXPECT_EQ(confirmed.back(), L"Attached Docs=a.pdf;b.pdf;");

  const auto requests = server_.Requests();
  // The report comes first and the upload second, since the upload needs the number from the
  // report's reply.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(Field(requests[0], "description"), Common::WideToUtf8(description));
  EXPECT_EQ(Field(requests[0], "title"), "");
  EXPECT_EQ(Field(requests[0], "attachName"), "autoshot.png");
  // An independent reader of the picture: PIL.
  const fs::path picture = folder_ / "autoshot.png";
  KeloTest::WriteFile(picture, requests[0].data);
  // GTEST_SKIP returns from the test body, so the checks of the uploaded parts below run where the
  // interpreter exists.
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3 to read the picture with";
  const auto read = Platform::RunProgram("/usr/bin/python3",
                                         {"-c",
                                          "import sys; from PIL import Image; i = Image.open(sys.argv[1]); i.load(); "
                                          "print(i.format, i.size[0], i.size[1])",
                                          picture.string()});
  // The script prints format, width and height, so the expected line is "PNG 321 211". Loading the
  // picture first makes a truncated file fail as well.
  EXPECT_EQ(read.output, "PNG " + std::to_string(MainWindow::kWidth) + " " + std::to_string(MainWindow::kHeight) + "\n")
      << read.errors;

  // Each document takes three parts, the first its bytes and the second its name. Two documents
  // fill parts 0 to 5, so b.pdf starts at 3 and the report number follows at 6; with one more part
  // that makes 8.
  ASSERT_EQ(requests[1].parts.size(), 8u);
  EXPECT_EQ(requests[1].parts[0].contents, KeloTest::ReadFile(documents_ / "a.pdf"));
  EXPECT_EQ(requests[1].parts[1].contents, "a.pdf");
  EXPECT_EQ(requests[1].parts[3].contents, KeloTest::ReadFile(documents_ / "b.pdf"));
  EXPECT_EQ(requests[1].parts[6].contents, "12");
}

// Runs one report per row of the table and compares the messages shown and the requests received.
// An upload takes three things together: the box checked, at least one listed document, and a
// report number other than -1.
TEST_F(ReportDialogsTest, WhatIsSentAndWhatIsNot) {
  const struct {
    const char* what;
    std::string mode;
    bool screenshot;
    bool attach;
    std::vector<fs::path> documents;
    bool confirm;
    // Serves twice: as the script of the dialogs after the confirmation and as the list expected
    // in the end. The entry "progress" means the upload's progress dialog instead of a message
    // box.
    std::vector<std::wstring> messages;
    std::vector<std::string> paths;
    const char* attachName;
  } cases[] = {
      {"no screenshot, no documents", "/r1", false, false, {}, true, {kThanks}, {"POST /r1/report"}, ""},
      {"documents asked for but none listed: no upload",
       "/r2",
       false,
       true,
       {},
       true,
       {kThanks},
       {"POST /r2/report"},
       ""},
      {"listed but not asked for: no upload", "/r3", false, false, {"a.pdf"}, true, {kThanks}, {"POST /r3/report"}, ""},
      {"the number -1: never uploaded",
       "/r-1",
       false,
       true,
       {"a.pdf"},
       true,
       {L"Failed to report a bug.\nPlease check your:\n- Internet connection;\n- Firewall settings."},
       {"POST /r-1/report"},
       ""},
      {"a non-Latin document uploads",
       "/r4",
       false,
       true,
       {"Café.pdf"},
       true,
       {L"progress", kThanks},
       {"POST /r4/report", "POST /r4/upload"},
       ""},
      {"Cancel in the confirmation sends nothing", "/r5", false, false, {}, false, {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A server for each case, so that its list of requests starts empty and the paths can be
    // compared as a whole.
    ReportServer server;
    ASSERT_TRUE(server.Running());
    MainWindow main;
    std::vector<std::wstring> shown;
    KeloTest::ScriptedResponder responder;
    responder
        .Dialog([&](Platform::Ui::Dialog& d) {
          auto& dialog = dynamic_cast<BugReportDialog&>(d);
          // Set explicitly, because the box starts checked: the test above gets its screenshot
          // without touching it. With it off, attachName and the inline data must be empty.
          d.SetChecked(BugReportDialog::kAttachScreenshot, c.screenshot);
          if (c.attach) {
            d.Click(BugReportDialog::kAttachDocuments);
          }
          // Added directly rather than through the file dialog, which also works while the page is
          // hidden; the case "listed but not asked for" depends on that.
          for (const fs::path& name : c.documents) dialog.Documents()->AddDocument(W(documents_ / name));
          d.Click(Result::Ok);
          if (!c.confirm) {
            // The click on OK returns after the confirmation has closed. When that was cancelled,
            // the report dialog must still be open, and the extra Cancel is what ends DoModal.
            EXPECT_TRUE(d.IsRunning());
            d.Click(Result::Cancel);
          }
        })
        .Dialog([&](Platform::Ui::Dialog& d) { d.Click(c.confirm ? Result::Ok : Result::Cancel); });
    for (const std::wstring& message : c.messages) {
      if (message == L"progress")
        responder.Dialog([&](Platform::Ui::Dialog&) { shown.push_back(L"progress"); });
      else
        responder.Dialog(Press(shown, message == kThanks ? Message::Id::Ok : Message::Id::Cancel));
    }
    BugReportDialog dialog(nullptr, {server.Url(c.mode), "http://services.test/"});
    // The result follows the confirmation, not the sending: for the number -1 the failure message
    // is cancelled, which lets the report dialog close with OK.
    EXPECT_EQ(dialog.DoModal(), c.confirm ? Result::Ok : Result::Cancel);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(Paths(server), c.paths);
    const auto requests = server.Requests();
    // The cancelled case has no request to look at.
    if (!requests.empty()) {
      EXPECT_EQ(Field(requests[0], "attachName"), c.attachName);
      EXPECT_EQ(requests[0].data, "");
    }
    // Holds for the case with the non-Latin document, whose name must arrive unchanged in the part
    // after its bytes.
    if (requests.size() == 2) {
      EXPECT_EQ(requests[1].parts.at(1).contents, "Café.pdf");
    }
    EXPECT_EQ(responder.Remaining(), 0u);
  }
}

// Adds files around the size limit to a page of its own, without a report dialog. With the limit
// L, most.pdf has L - 1 bytes: one.pdf brings the sum to L and is accepted, two.pdf would bring it
// to L + 1 and is refused. A refusal shows a message; a repeated path is just reported by the
// return value.
TEST_F(ReportDialogsTest, DocumentsTogetherStayWithinFiveMebibytes) {
  KeloTest::WriteFile(folder_ / "whole.pdf", std::string(AttachDocumentsCtrl::kMaxTotalBytes, 'w'));
  KeloTest::WriteFile(folder_ / "most.pdf", std::string(AttachDocumentsCtrl::kMaxTotalBytes - 1, 'm'));
  KeloTest::WriteFile(folder_ / "one.pdf", "1");
  KeloTest::WriteFile(folder_ / "two.pdf", "22");
  using Added = AttachDocumentsCtrl::Added;
  const struct {
    const char* what;
    std::vector<std::pair<const char*, Added>> adds;
  } cases[] = {
      {"exactly the limit", {{"whole.pdf", Added::Added}}},
      {"the limit in two", {{"most.pdf", Added::Added}, {"one.pdf", Added::Added}}},
      {"one byte more is refused", {{"most.pdf", Added::Added}, {"two.pdf", Added::TooLarge}}},
      {"past the limit after it", {{"whole.pdf", Added::Added}, {"one.pdf", Added::TooLarge}}},
      {"a path twice is listed once", {{"one.pdf", Added::Added}, {"one.pdf", Added::AlreadyListed}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> shown;
    std::vector<std::wstring> expectedShown;
    std::vector<std::wstring> documents;
    std::vector<std::wstring> expected;
    KeloTest::ScriptedResponder responder;
    // The page writes its changes into the vector passed in, which the checks below read directly;
    // the vector is declared first so that it outlives the page.
    AttachDocumentsCtrl page(documents, nullptr);
    page.Initialize();
    for (const auto& [name, outcome] : c.adds) {
      // The message opens inside AddDocument, so its answer must be scripted before the call.
      if (outcome == Added::TooLarge) {
        responder.Dialog(Press(shown, Message::Id::Ok));
        expectedShown.push_back(L"Maximum size is exceeded.");
      }
      if (outcome == Added::Added) expected.push_back(W(folder_ / name));
      EXPECT_EQ(page.AddDocument(W(folder_ / name)), outcome) << name;
    }
    EXPECT_EQ(documents, expected);
    EXPECT_EQ(page.List().RowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(shown, expectedShown);
    // Each case leaves at least one file listed, so Clear must be available here.
    EXPECT_EQ(page.IsItemEnabled(AttachDocumentsCtrl::kClear), true);
    page.Click(AttachDocumentsCtrl::kClear);
    EXPECT_TRUE(documents.empty());
    EXPECT_FALSE(page.IsItemEnabled(AttachDocumentsCtrl::kRemove));
  }
}

// Runs in the started copy only: installs the hooks and crashes as asked.
TEST(CrashReportChild, Crash) {
  // The variable is set by CrashReportTest for the copy it starts. An ordinary run of all tests
  // skips here and does not crash.
  const char* kind = std::getenv("KELO_CRASH_KIND");
  if (!kind) GTEST_SKIP() << "the crashing half of CrashReportTest; runs only when that test starts it";
  // A core size limit of zero keeps the deliberate crash from leaving a core file.
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  // The report's path is added after these arguments, giving "cp -t copies report". The -t option
  // names the target first, which lets the file come last.
  CrashHooks::Install(std::getenv("KELO_CRASH_FOLDER"),
                      {*Platform::FindProgram("cp"), "-t", std::getenv("KELO_CRASH_COPIES")});
  if (std::string(kind) == "abort") std::abort();
  // Any kind other than "abort" ends in this write through a null pointer and raises SIGSEGV. The
  // volatile target keeps the compiler from dropping a store whose value is not read.
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

// Crashes a copy of this program, waits until the started cp has copied the report the hooks
// wrote, and opens the crash dialog on that copy. The sent cases must deliver the file byte for
// byte; the cancelled one must send nothing.
TEST(CrashReportTest, TheReporterSendsTheHooksReportAsTheDump) {
  const struct {
    const char* kind;
    int signal;
    bool send;
  } cases[] = {
      {"null", SIGSEGV, true},
      {"abort", SIGABRT, true},
      {"abort", SIGABRT, false},
  };
  // The running test binary itself, so that the child contains the same hooks and the
  // CrashReportChild test.
  const auto self = fs::read_symlink("/proc/self/exe");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.send ? ", sent" : ", not sent"));
    ReportServer server;
    REPORT_REQUIRE_SERVER(server);
    KeloTest::ScratchFolder scratch;
    const fs::path reports = scratch / "reports";
    const fs::path copies = scratch / "Отчёты";
    // cp -t needs an existing directory, so this one is made before the child starts.
    fs::create_directories(copies);
    // The three variables must be set before RunProgram, as the child reads its orders from them;
    // they are scoped to one case.
    KeloTest::ScopedEnv kind{"KELO_CRASH_KIND", c.kind};
    KeloTest::ScopedEnv folder{"KELO_CRASH_FOLDER", reports.string()};
    KeloTest::ScopedEnv copy{"KELO_CRASH_COPIES", copies.string()};
    // A crashed copy leaves its own test folder behind: it makes it inside this test's.
    const Platform::ProgramResult crashed = [&] {
      KeloTest::ScopedEnv tmp{"TEST_TMPDIR", scratch.Path().string() + "/"};
      return Platform::RunProgram(self, {"--gtest_filter=CrashReportChild.Crash"});
    }();
    // A death by signal is reported as 128 plus its number: 139 for SIGSEGV (11) and 134 for
    // SIGABRT (6).
    EXPECT_EQ(crashed.exitStatus, 128 + c.signal) << crashed.errors;
    // The reporter (here cp) was started with the report's path; it outlives the crashed program.
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return !fs::is_empty(copies); }, std::chrono::seconds(10)));
    // The folder is known to hold an entry by now, so the iterator can be dereferenced. That entry
    // may still be growing, since cp creates the file before filling it; hence the second wait,
    // until its size equals the original's.
    const fs::path report = fs::directory_iterator(copies)->path();
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return fs::file_size(report) == fs::file_size(reports / report.filename()); },
                                    std::chrono::seconds(10)));

    std::vector<std::wstring> shown;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.SetItemText(CrashReportDialog::kDescription, L"Печать\nзавершилась");
      d.Click(c.send ? Result::Ok : Result::Cancel);
    });
    // Sending brings up two more dialogs, the confirmation and the thank-you message. For the
    // cancelled case they are not scripted.
    if (c.send)
      responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Result::Ok); }).Dialog(Press(shown, Message::Id::Ok));
    CrashReportDialog dialog(report, nullptr, {server.Url("/r3"), "http://services.test/"});
    EXPECT_EQ(dialog.DoModal(), c.send ? Result::Ok : Result::Cancel);
    EXPECT_EQ(responder.Remaining(), 0u);
    const auto requests = server.Requests();
    if (!c.send) {
      EXPECT_TRUE(requests.empty());
      continue;
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{kThanks}));
    // One request is enough: the crash report travels inside the report itself, in its data field,
    // and no document upload follows.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Field(requests[0], "attachName"), "crash.dmp");
    EXPECT_EQ(Field(requests[0], "title"), "Crash Report");
    EXPECT_EQ(Field(requests[0], "testerName"), "Crash Report");
    EXPECT_EQ(Field(requests[0], "description"), "Печать\nзавершилась");
    EXPECT_EQ(requests[0].data, KeloTest::ReadFile(report));
    // Equality alone would also hold for two empty files; this makes sure that the hooks really
    // wrote their text.
    EXPECT_NE(requests[0].data.find("Kelo PDF 5 crashed."), std::string::npos);
  }
}

}  // namespace
}  // namespace report_dialogs_test
