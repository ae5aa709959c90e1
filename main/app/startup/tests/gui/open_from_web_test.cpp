// Opening documents from the web in the whole program (offscreen), against the test's own HTTP
// server: the name the document gets from its address and its answer, a refused answer that shows
// the error and the dialog again, a folder of its own for each download that goes when its
// document closes, and the address dialog's button.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/command/actions/action_registry.h"
#include "main/dialogs/files/open_file_from_web_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "platform/temp_files.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/local_http_server.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace open_from_web_test {
namespace {

namespace fs = std::filesystem;
using Answer = KeloTest::LocalHttpServer::Answer;

// Answers 1 to each message and keeps nothing of it. What these tests check about boxes comes
// through the scripted responder and shown_, not through this port.
class QuietMessages : public App::MessagePort {
 public:
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return 1; }
};

// The strings become objects 1, 2 and 3 in the order given, which is what the references 2 0 R and
// 3 0 R inside them count on. Putting another object in between would break the page tree.
const std::string kPdf =
    KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"});

// Starts the whole program once per test, with the server beside it. A test scripts the dialogs
// with Download, triggers the opening, and picks the document that came of it with Newest.
class OpenFromWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both settings are written before InitInstance so that the start already finds them off. No
    // responder is set up at this point that could answer a dialog.
    Common::Settings::WriteShowAssociationDialog(false);
    Common::Settings::WriteShowGpuGraphicsFailMessage(false);
    ASSERT_TRUE(application_.InitInstance({L"-newInstance"}));
    server_.Route("/dir/report.pdf", {200, "Content-Type: application/pdf\r\n", kPdf});
    // The query belongs to the key of a route, so this address needs an entry of its own beside
    // the plain one.
    server_.Route("/dir/report.pdf?x=1", {200, "Content-Type: application/pdf\r\n", kPdf});
    // The slash stands inside the query, yet the expected title is b.pdf: the name comes from the
    // text after the last slash of the whole address.
    server_.Route("/get?name=a/b.pdf", {200, "Content-Type: application/pdf\r\n", kPdf});
    server_.Route("/file", {200, "Content-Type: application/pdf; charset=binary\r\n", kPdf});
    server_.Route("/octets", {200, "Content-Type: application/octet-stream\r\n", kPdf});
    // The status is 200 here as well, so a refusal of this answer must come from its type or body
    // and not from a failed request.
    server_.Route("/page.html", {200, "Content-Type: text/html\r\n", "<html><body>no</body></html>"});
  }
  // The progress dialog left to end by itself, then the messages shown, each answered with OK.
  KeloTest::ScriptedResponder& Download(KeloTest::ScriptedResponder& responder, int messages = 0) {
    responder.Dialog([](Platform::Ui::Dialog&) {});
    // The boxes are scripted after the progress dialog because the responder hands out its entries
    // in the order they were added.
    for (int i = 0; i < messages; ++i)
      responder.Dialog([this](Platform::Ui::Dialog& d) {
        const auto* box = dynamic_cast<const Message::Dialog*>(&d);
        // A dialog of another kind is recorded by its title, so an unexpected box shows up in
        // shown_ instead of passing for the message.
        shown_.push_back(box ? box->Text() : d.Title());
        d.Click(Message::Id::Ok);
      });
    return responder;
  }
  // Gives the one document added since the count was taken: with before = 1 there must now be
  // exactly 2, otherwise the result is null. Among them it returns the first that known_ does not
  // hold and marks it, so it has to be called after each opening whose document a later call must
  // not return again.
  std::shared_ptr<Documents::DocumentController> Newest(std::size_t before) {
    const auto documents = services_.Documents()->Documents();
    if (documents.size() != before + 1) return nullptr;
    for (const auto& controller : documents)
      if (!known_.count(controller.get())) {
        known_.insert(controller.get());
        return controller;
      }
    return nullptr;
  }

  // The order of these members matters. The store, the scratch folder and the two environment
  // variables are in place before the program is built, and since members are destroyed in
  // reverse, the program is gone before they are.
  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder scratch_;
  KeloTest::ScopedEnv data_{"XDG_DATA_HOME", (scratch_ / "data").string()};
  // The tests look through the private temporary folder, so TMPDIR leads into this test's scratch
  // folder to keep other runs' downloads out of the search.
  KeloTest::ScopedEnv temp_{"TMPDIR", scratch_.Path().string()};
  QuietMessages messages_;
  App::ProgramStartup services_{messages_};
  App::Application application_{services_};
  KeloTest::LocalHttpServer server_;
  // Filled by the callbacks that Download scripts, in the order in which the boxes appear.
  std::vector<std::wstring> shown_;
  std::set<const Documents::DocumentController*> known_;
};

TEST_F(OpenFromWebTest, TheAddressAndTheAnswerNameTheDocumentAndEachDownloadHasAFolderOfItsOwn) {
  struct Case {
    const char* path;
    const wchar_t* title;
  } cases[] = {
      {"/dir/report.pdf?x=1", L"report.pdf"},
      {"/get?name=a/b.pdf", L"b.pdf"},
      {"/file", L"file.pdf"},  // a PDF under a name without extension gets one
      {"/octets", L"octets.pdf"},  // the body says PDF where the type does not
  };
  std::set<fs::path> folders;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    KeloTest::ScriptedResponder responder;
    // Scripted before the call because the download runs its progress dialog inside
    // OpenFileFromWeb; Remaining() is checked as soon as that returns.
    Download(responder);
    // The documents stay open from case to case, so this count rises from 0 to 3 over the four
    // cases.
    const std::size_t before = services_.Documents()->Documents().size();
    ASSERT_TRUE(services_.OpenFileFromWeb(Common::Utf8ToWide(server_.Url(c.path))));
    EXPECT_EQ(responder.Remaining(), 0u);
    const auto controller = Newest(before);
    ASSERT_NE(controller, nullptr);
    const Documents::PDFDocument& document = *controller->GetDocument();
    EXPECT_EQ(document.GetTitle(), c.title);
    // Although a downloaded file lies on disk, the document counts as new and unsaved.
    EXPECT_TRUE(document.IsUnsavedNew());
  }
  // The same address twice: two folders, each in this user's private temporary folder.
  fs::path privateTemp;
  ASSERT_EQ(Platform::PrivateTempFolder(privateTemp), Platform::Error::Success);
  for (int i = 0; i < 2; ++i) {
    KeloTest::ScriptedResponder responder;
    Download(responder);
    ASSERT_TRUE(services_.OpenFileFromWeb(Common::Utf8ToWide(server_.Url("/dir/report.pdf"))));
  }
  // Of the six downloads only those stored as report.pdf are collected: the first case, whose
  // query is dropped from the name, and the two just made, which gives 3. The folders of b.pdf,
  // file.pdf and octets.pdf do not match.
  for (const auto& entry : fs::directory_iterator(privateTemp))
    if (entry.is_directory() && fs::exists(entry.path() / "report.pdf")) folders.insert(entry.path());
  EXPECT_EQ(folders.size(), 3u) << "one folder per download of report.pdf";

  // Closing the unsaved documents takes their folders away.
  services_.CloseAllDocuments();
  // The paths were gathered while the documents were open; the count of 3 above makes sure that
  // this loop has something to check.
  for (const fs::path& folder : folders) EXPECT_FALSE(fs::exists(folder)) << folder;
}

TEST_F(OpenFromWebTest, ARefusedAnswerShowsTheErrorAndTheDialogAgainUntilCancelled) {
  const std::string html = server_.Url("/page.html");
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // The blanks around the address must not reach the download: the error text expected below has
    // the address directly between its quotation marks.
    d.SetItemText(Dialogs::OpenFileFromWebDialog::kAddress, L"  " + Common::Utf8ToWide(html) + L" ");
    d.Click(Dialogs::OpenFileFromWebDialog::kOpen);
  });
  // With this the script holds four entries in the order they are due: address dialog, progress
  // dialog, error box, address dialog again.
  Download(responder, 1);
  // Shown again, empty: cancelled by its close box.
  responder.Dialog([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(Dialogs::OpenFileFromWebDialog::kAddress), L"");
    d.EndDialog(Platform::Ui::DialogResult::Cancel);
  });
  // The command returns only when the repeated dialog has been cancelled, so everything below sees
  // the finished exchange.
  Command::ActionRegistry::Run(CommandId::kOpenFileFromWeb);
  EXPECT_EQ(responder.Remaining(), 0u);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find(L"\u00AB" + Common::Utf8ToWide(html) + L"\u00BB file has failed to download."),
            std::wstring::npos)
      << Common::WideToUtf8(shown_[0]);
  EXPECT_TRUE(services_.Documents()->Documents().empty());
  // Nothing is left of the refused download.
  fs::path privateTemp;
  ASSERT_EQ(Platform::PrivateTempFolder(privateTemp), Platform::Error::Success);
  // Only folders with a name of 36 characters count as left over from a download; other entries
  // may stay.
  for (const auto& entry : fs::directory_iterator(privateTemp))
    EXPECT_FALSE(entry.is_directory() && entry.path().filename().string().size() == 36) << entry.path();
}

TEST_F(OpenFromWebTest, TheOpenButtonWaitsForAWebAddress) {
  struct Case {
    const wchar_t* typed;
    bool enabled;
    const wchar_t* address;
  } cases[] = {
      {L"", false, L""},
      {L"report.pdf", false, L"report.pdf"},
      {L"   http://example.org/a.pdf  ", true, L"http://example.org/a.pdf"},
      {L"\thttps://example.org/dir/r\u00E9sum\u00E9.pdf", true, L"https://example.org/dir/r\u00E9sum\u00E9.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Common::WideToUtf8(c.typed));
    KeloTest::ScriptedResponder responder;
    // Starts as the opposite of what is expected, so the check below fails if the dialog never
    // opens and the callback never runs.
    bool enabled = !c.enabled;
    std::wstring address;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.SetItemText(Dialogs::OpenFileFromWebDialog::kAddress, c.typed);
      enabled = d.IsItemEnabled(Dialogs::OpenFileFromWebDialog::kOpen);
      // The cast to a reference throws if another kind of dialog has opened.
      address = dynamic_cast<Dialogs::OpenFileFromWebDialog&>(d).Address();
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Open from Web");
      // A disabled button does nothing; then the close box cancels.
      d.Click(Dialogs::OpenFileFromWebDialog::kOpen);
      // With the button disabled the click leaves the dialog open, and AskWebAddress would not
      // return without this. With it enabled the click has already closed the dialog.
      if (!enabled) d.EndDialog(Platform::Ui::DialogResult::Cancel);
    });
    const auto asked = services_.AskWebAddress();
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(address, c.address);
    // An answer comes back exactly when the button was enabled. For "report.pdf" the dialog has an
    // address to give, but without a web scheme none is returned.
    EXPECT_EQ(asked.has_value(), c.enabled);
    if (asked) {
      EXPECT_EQ(*asked, c.address);
    }
  }
}

}  // namespace
}  // namespace open_from_web_test
