// Sending a report, uploading its attachments and downloading a document under the progress
// dialog, with the modals answered by the test responder, against the test's own web service.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/text_conversion.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/webservices/download_file_with_progress.h"
#include "main/webservices/error_reporting_base.h"
#include "main/webservices/tests/report_server.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"

namespace transfer_dialogs_test {
namespace {

namespace fs = std::filesystem;
using ObserverGUI::Controls::ProgressDialog;
using ReportTest::ReportServer;
using Texts = std::vector<std::wstring>;

const std::wstring kThanks = L"Thank you for submitting!";
const std::wstring kFailed =
    L"Failed to report a bug.\nPlease check your:\n- Internet connection;\n- Firewall settings.";

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

// The request lines the server got, without the protocol.
std::vector<std::string> Paths(const ReportServer& server) {
  std::vector<std::string> paths;
  for (const auto& request : server.Requests()) paths.push_back(request.head.substr(0, request.head.find(" HTTP/")));
  return paths;
}

// What a test saw of the modals: message texts, and progress dialogs by their title.
struct Seen {
  Texts shown;

  // A message box: its text is noted and `id` pressed.
  std::function<void(Platform::Ui::Dialog&)> Press(int id) {
    return [this, id](Platform::Ui::Dialog& d) {
      const auto* box = dynamic_cast<const Message::Dialog*>(&d);
      shown.push_back(box ? box->Text() : L"not a message box: " + d.Title());
      d.Click(id);
    };
  }
  // A progress dialog left to end by itself; with `stop`, Stop is pressed once the transfer is
  // under way (the bar showing `barText` when one is given).
  std::function<void(Platform::Ui::Dialog&)> Progress(bool stop = false, std::wstring barText = {}) {
    return [this, stop, barText](Platform::Ui::Dialog& d) {
      shown.push_back(L"progress: " + d.Title());
      if (!stop) return;
      auto* dialog = dynamic_cast<ProgressDialog*>(&d);
      ASSERT_NE(dialog, nullptr);
      // The upload runs for minutes at the server's rate: the bound only has to outlast a slow
      // start on a loaded machine.
      EXPECT_TRUE(KeloTest::WaitUntil([&] { return dialog->ItemPosition(ProgressDialog::BarId) > 0; },
                                      std::chrono::seconds(30)));
      d.Click(ProgressDialog::StopId);
    };
  }
};

class TransferDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no report server: /usr/bin/python3 is missing or did not start";
  }

  // A report to the service mode `mode` (a path segment of report_server.py).
  WebServices::ErrorReportingBase Reporter(const std::string& mode, std::vector<std::wstring> attachments = {}) {
    auto info = std::make_shared<ErrorReport::Info>();
    info->title = L"Report";
    info->description = L"It broke.";
    info->attachDocuments = !attachments.empty();
    info->attachments = std::move(attachments);
    return WebServices::ErrorReportingBase(info, nullptr, {Host(mode), "http://services.test/"});
  }
  std::string Host(const std::string& mode) const { return server_.Url(mode); }

  ReportServer server_;
  KeloTest::ScratchFolder folder_;
  KeloTest::ScriptedResponder responder_;
  Seen seen_;
};

TEST_F(TransferDialogsTest, AReportWithoutAttachmentsIsOneCallAndNoUpload) {
  auto reporter = Reporter("/r7");
  reporter.Report()->attachments = {W(folder_ / "not-asked-for.pdf")};  // listed, but not to be attached
  int gathered = 0;
  responder_.Dialog(seen_.Press(Message::Id::Ok));
  reporter.SendWithRetry([&](ErrorReport::Info&) { ++gathered; });
  EXPECT_EQ(gathered, 1);
  EXPECT_EQ(seen_.shown, (Texts{kThanks}));
  EXPECT_EQ(Paths(server_), (std::vector<std::string>{"POST /r7/report"}));
  EXPECT_EQ(reporter.ReportNumber(), 7);
}

TEST_F(TransferDialogsTest, AttachmentsFollowTheReportNumberedZero) {
  KeloTest::WriteFile(folder_ / "a.pdf", "%PDF-1.4 first");
  KeloTest::WriteFile(folder_ / "b.doc", "second");
  auto reporter = Reporter("/r0", {W(folder_ / "a.pdf"), W(folder_ / "b.doc")});
  responder_.Dialog(seen_.Progress()).Dialog(seen_.Press(Message::Id::Ok));
  reporter.SendWithRetry(nullptr);
  EXPECT_EQ(seen_.shown, (Texts{L"progress: Kelo PDF 5 - Files Uploading...", kThanks}));
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].head.rfind("POST /r0/upload ", 0), 0u);
  const std::vector<ReportTest::FormPart> expected = {
      {"sendfile[]", "a.pdf", "%PDF-1.4 first"},
      {"filename", "", "a.pdf"},
      {"submit", "", "send"},
      {"sendfile[]", "b.doc", "second"},
      {"filename", "", "b.doc"},
      {"submit", "", "send"},
      {"bugId", "", "0"},
      {"productName", "", "PDF"},
  };
  ASSERT_EQ(requests[1].parts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[1].parts[i].name, expected[i].name);
    EXPECT_EQ(requests[1].parts[i].fileName, expected[i].fileName);
    EXPECT_EQ(requests[1].parts[i].contents, expected[i].contents);
  }
}

TEST_F(TransferDialogsTest, FailuresAndCancel) {
  KeloTest::WriteFile(folder_ / "a.pdf", "%PDF-1.4 a");
  KeloTest::WriteFile(folder_ / "b.doc", "b");
  // Large enough to be under way for long at 10 KB a second.
  KeloTest::WriteFile(folder_ / "big.pdf", std::string(16 << 20, 'x'));
  const std::vector<std::wstring> two = {W(folder_ / "a.pdf"), L"", W(folder_ / "b.doc")};
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(ReportTest::ClosedPort());
  const std::wstring uploadFailed =
      L"The a.pdf; b.doc;  file(s) has failed to upload.\nPlease check your:\n- "
      L"Internet connection;\n- Firewall settings.";
  const struct {
    const char* what;
    std::string host;  // empty: the server's, under `mode`
    std::string mode;
    std::vector<std::wstring> attachments;
    std::vector<std::function<void(Platform::Ui::Dialog&)>> answers;
    Texts shown;
    int gathered;
    std::vector<std::string> paths;
  } cases[] = {
      {"unreachable, Cancel", unreachable, "", two, {seen_.Press(Message::Id::Cancel)}, {kFailed}, 1, {}},
      {"a fault, Retry sends again, Cancel closes",
       "",
       "/fault",
       two,
       {seen_.Press(Message::Id::Yes), seen_.Press(Message::Id::Cancel)},
       {kFailed, kFailed},
       2,
       {"POST /fault/report", "POST /fault/report"}},
      {"a negative number is not accepted",
       "",
       "/r-3",
       two,
       {seen_.Press(Message::Id::Cancel)},
       {kFailed},
       1,
       {"POST /r-3/report"}},
      {"the upload fails: named, then thanks",
       "",
       "/r9-fail",
       two,
       {seen_.Progress(), seen_.Press(Message::Id::Ok), seen_.Press(Message::Id::Ok)},
       {L"progress: Kelo PDF 5 - Files Uploading...", uploadFailed, kThanks},
       1,
       {"POST /r9-fail/report", "POST /r9-fail/upload"}},
      {"Stop during a slow upload: no failure message",
       "",
       "/r9-slow",
       {W(folder_ / "big.pdf")},
       {seen_.Progress(true), seen_.Press(Message::Id::Ok)},
       {L"progress: Kelo PDF 5 - Files Uploading...", kThanks},
       1,
       {"POST /r9-slow/report", "POST /r9-slow/upload"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A server of its own, so that its records are the case's.
    ReportServer server;
    ASSERT_TRUE(server.Running());
    seen_.shown.clear();
    KeloTest::ScriptedResponder responder;
    for (const auto& answer : c.answers) responder.Dialog(answer);
    auto info = std::make_shared<ErrorReport::Info>();
    info->attachDocuments = true;
    info->attachments = c.attachments;
    WebServices::ErrorReportingBase reporter(info, nullptr,
                                             {c.host.empty() ? server.Url(c.mode) : c.host, "http://services.test/"});
    int gathered = 0;
    EXPECT_NO_THROW(reporter.SendWithRetry([&](ErrorReport::Info&) { ++gathered; }));
    EXPECT_EQ(seen_.shown, c.shown);
    EXPECT_EQ(gathered, c.gathered);
    // The server records a request when its thread reads the head, which may come after the
    // client has sent its bytes and stopped.
    KeloTest::WaitUntil([&] { return Paths(server).size() >= c.paths.size(); }, std::chrono::seconds(10));
    EXPECT_EQ(Paths(server), c.paths);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
}

TEST_F(TransferDialogsTest, DownloadsChecksWhatArrived) {
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(ReportTest::ClosedPort()) + "/dl/x";
  const auto error = [](const std::string& url) {
    return L"The \u00AB" + Common::Utf8ToWide(url) +
           L"\u00BB file has failed to download.\nPlease check your:\n- Internet connection;\n- Check if the URL "
           L"address is valid;\n- Firewall settings.";
  };
  const std::string html = Host("/dl/page?size=100&type=text/html");
  const struct {
    const char* what;
    std::string url;
    const char* target;
    bool check;
    bool result;
    const char* finalName;  // the caller's path afterwards, and the one file left (none: no file)
    bool stop;
    Texts messages;
  } cases[] = {
      {"a PDF into .tmp is renamed",
       Host("/dl/a?size=5000&type=application/pdf"),
       "a.tmp",
       true,
       true,
       "a.pdf",
       false,
       {}},
      {".WWF is kept", Host("/dl/b?size=5000&type=application/pdf"), "b.WWF", true, true, "b.WWF", false, {}},
      {"a parameter after the type",
       Host("/dl/c?size=5000&type=Application/PDF;%20charset=binary"),
       "c.tmp",
       true,
       true,
       "c.pdf",
       false,
       {}},
      {"no type, a .pdf target", Host("/dl/d?size=5000"), "d.pdf", true, true, "d.pdf", false, {}},
      {"no check, a .doc target",
       Host("/dl/e?size=5000&type=application/pdf"),
       "e.doc",
       false,
       false,
       nullptr,
       false,
       {}},
      {"another type", html, "f.tmp", true, false, nullptr, false, {error(html)}},
      {"Stop mid-transfer",
       Host("/dl/g?size=200000&slow=1&type=application/pdf"),
       "g.pdf",
       true,
       false,
       nullptr,
       true,
       {}},
      {"an unreachable host", unreachable, "h.pdf", true, false, nullptr, false, {error(unreachable)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScratchFolder folder;
    seen_.shown.clear();
    KeloTest::ScriptedResponder responder;
    responder.Dialog(seen_.Progress(c.stop, L"Downloading... "));
    for (std::size_t i = 0; i < c.messages.size(); ++i) responder.Dialog(seen_.Press(Message::Id::Ok));
    std::wstring path = W(folder / c.target);
    bool result = !c.result;
    EXPECT_NO_THROW(result = WebServices::DownloadFileWithProgress(c.url, path, c.check));
    EXPECT_EQ(result, c.result);
    Texts expected = {L"progress: Kelo PDF 5"};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(seen_.shown, expected);
    EXPECT_EQ(responder.Remaining(), 0u);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path())) left.push_back(entry.path().filename().string());
    if (c.finalName) {
      EXPECT_EQ(path, W(folder / c.finalName));
      EXPECT_EQ(left, (std::vector<std::string>{c.finalName}));
      EXPECT_EQ(fs::file_size(folder / c.finalName), 5000u);
    } else {
      EXPECT_TRUE(left.empty()) << "a failed download leaves no file";
    }
  }
}

}  // namespace
}  // namespace transfer_dialogs_test
