// Opening and saving real files through the file-open manager and the document controller, with
// scripted answers in place of the dialogs; written files are checked with qpdf and poppler.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "common/text_conversion.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/objects/write/save_context.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/thumbnail_key.h"
#include "main/document/controller/view_state_file.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/program_document_services.h"
#include "main/document/tests/fake_document_ui.h"
#include "platform/wide_path.h"
#include "testing/ordinary_user.h"
#include "testing/pdfsig_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace document_open_save_oracle_test {
namespace {

using DocumentTest::FakeUi;
using DocumentTest::ViewRecord;

// The program's side of opening and saving, built anew for each test: a scripted user interface,
// windows that record what is done to them, and a real registry and file-open manager. Tests queue
// answers in ui before a call, then read its messages, questions and counters, and the window log,
// afterwards.
class Workspace {
 public:
  // The registry's factory captures this and reads ui and environment when a controller is made,
  // not now, so the settings filled in below reach the controllers made later.
  explicit Workspace(bool hidden = false)
      : windows(log), registry([this] { return Documents::DocumentController::Create(ui, environment); }) {
    // The layout and the reading direction are read through this at each call, so a test can
    // change the two members after construction.
    environment.layoutSetting = [this] { return layoutSetting; };
    environment.fittingSetting = [] { return 2; };
    environment.rightToLeft = [this] { return rightToLeft; };
    environment.isRecent = [](const std::wstring&) { return true; };
    environment.thumbnailsFolder = scratch.Path() / "Thumbnails";
    environment.hidden = hidden;
    // Posted tasks are kept and not run. A test can see that a close was asked for, check the
    // state before it, and then run the task itself.
    environment.post = [this](std::function<void()> task) { posted.push_back(std::move(task)); };
    // The manager is made last, from the finished environment. Tests that change the environment
    // later make a new manager before they open anything.
    manager = std::make_unique<Documents::FileOpenManager>(ui, registry, windows, environment);
  }

  ViewRecord& View(const std::shared_ptr<Documents::DocumentController>& controller) {
    // The cast holds because the windows here come from RecordingWindows. The controller must
    // still have its window, and the record must not be used after that window is gone.
    return static_cast<DocumentTest::RecordingWindow&>(*controller->window).Record();
  }

  // Declared first and therefore destroyed last: the folder outlives the registry, the manager and
  // the documents that have files in it.
  KeloTest::ScratchFolder scratch;
  FakeUi ui;
  DocumentTest::WindowLog log;
  DocumentTest::RecordingWindows windows;
  Documents::DocumentEnvironment environment;
  Documents::DocumentRegistry registry;
  std::unique_ptr<Documents::FileOpenManager> manager;
  int layoutSetting = 1;
  bool rightToLeft = false;
  std::vector<std::function<void()>> posted;
};

// A copy of a sample in the scratch folder, so that saving in place touches no sample.
std::filesystem::path CopySample(const Workspace& workspace, const char* name) {
  const auto target = workspace.scratch / name;
  std::filesystem::copy_file(KeloTest::SamplePath(name), target);
  // copy_file also copies the permissions. A read-only sample would give a read-only copy, and
  // saving that goes through Save As instead of writing in place, so the owner's read and write
  // bits are set outright.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return target;
}

// Follows one document through an ordinary opening: its title and page count, the window's
// fitting, the registry entry and the stored picture, then a second opening of the same path.
TEST(DocumentOpenOracleTest, OpensASampleInAWindowTitledWithItsStem) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto controller = workspace.manager->LoadDocument(sample);
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(workspace.ui.messages.empty());
  EXPECT_EQ(controller->GetDocument()->GetPageCount(), 17);
  EXPECT_EQ(controller->GetDocument()->GetTitle(), L"pdftex-outlines-labels");
  EXPECT_FALSE(controller->GetDocument()->IsModified());
  // The value returned by fittingSetting in the workspace, which shows that opening passes the
  // setting on to the view.
  EXPECT_EQ(workspace.View(controller).fitting, 2);
  EXPECT_EQ(workspace.registry.GetDocumentController(controller->GetDocument()), controller);
  EXPECT_EQ(workspace.registry.GetDocumentController(nullptr), nullptr);  // the opening slot is empty again
  // Its first page is kept as a picture for the recent-documents list.
  EXPECT_TRUE(std::filesystem::exists(workspace.environment.thumbnailsFolder /
                                      std::to_string(Documents::ThumbnailKey(Platform::FromPath(sample)))));

  // The same path again: the first window comes to the front, no second document.
  EXPECT_EQ(workspace.manager->LoadDocument(sample), controller);
  // Still one window after two loads. The second load is counted as an activation of the first
  // window instead.
  EXPECT_EQ(workspace.log.created, 1);
  EXPECT_EQ(workspace.log.activated, 1);

  // A turned view counts as a change.
  workspace.View(controller).rotation = 90;
  // Nothing was set on the document itself: the rotation was changed in the view's record alone,
  // so the document has to take its views into account when it is asked.
  EXPECT_TRUE(controller->GetDocument()->IsModified());
}

TEST(DocumentOpenOracleTest, RestoresTheLastViewedPageOnlyWhenItIsAPageOfTheDocument) {
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");  // 24 pages, no open action
  const auto withAction = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_FILE(withAction);
  // The stored text is a 1-based page number and the view is given a 0-based index, so 24 becomes
  // 23 and 3 becomes 2. In a document of 24 pages both 0 and 25 lie outside, and empty text is no
  // number. In those cases, as with no file at all, no page is shown.
  const struct {
    std::optional<std::string> content;
    std::optional<int> shownIndex;
  } cases[] = {{std::nullopt, std::nullopt}, {"", std::nullopt}, {"0", std::nullopt},
               {"25", std::nullopt},         {"24", 23},         {"3", 2}};
  for (const auto& c : cases) {
    Workspace workspace;
    // The name of the state file is taken from the program's own class, so the test writes exactly
    // where the opening will look. The folder has to be created first, and both steps must come
    // before the load.
    const Documents::ViewStateFile states(workspace.environment.thumbnailsFolder);
    std::filesystem::create_directories(workspace.environment.thumbnailsFolder);
    // A missing value writes no file, while an empty string creates an empty one. These are two
    // separate cases.
    if (c.content) std::ofstream(states.FileFor(Platform::FromPath(sample))) << *c.content;
    const auto controller = workspace.manager->LoadDocument(sample);
    ASSERT_NE(controller, nullptr);
    const auto& shown = workspace.View(controller).shown;
    if (c.shownIndex) {
      // Asserted and not just expected, because the lines below read shown[0].
      ASSERT_EQ(shown.size(), 1u) << c.content.value_or("missing");
      EXPECT_EQ(shown[0].first, *c.shownIndex);
      // The page's top-left corner in page space: the page is shown from its top.
      const Math::Rectangle crop = controller->GetDocument()->GetPage(*c.shownIndex)->GetLeaf().GetCropBox();
      // The corners of a crop box may be given in either order. The smaller x and the larger y are
      // its top left in page space, where y grows upwards.
      EXPECT_EQ(shown[0].second.x, std::min(crop.left, crop.right));
      EXPECT_EQ(shown[0].second.y, std::max(crop.top, crop.bottom));
    } else {
      EXPECT_TRUE(shown.empty()) << c.content.value_or("missing");
    }
  }
  // A document with an open action runs it and never reads the file.
  Workspace workspace;
  std::filesystem::create_directories(workspace.environment.thumbnailsFolder);
  // The stored page 3 would be valid for this document of 17 pages. An empty list of shown pages
  // therefore means that the open action took precedence, not that the number was refused.
  std::ofstream(
      Documents::ViewStateFile(workspace.environment.thumbnailsFolder).FileFor(Platform::FromPath(withAction)))
      << "3";
  const auto controller = workspace.manager->LoadDocument(withAction);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(workspace.View(controller).actionsRun, 1);
  EXPECT_TRUE(workspace.View(controller).shown.empty());
}

// Each file is opened twice in separate workspaces, once with the right password coming third and
// once with a cancelled second prompt, so that no answer or message carries over.
TEST(DocumentOpenOracleTest, AsksForThePasswordUntilItIsRightOrCancelled) {
  for (const char* name : {"enc-rc4-40.pdf", "enc-aes-128.pdf", "enc-aes-256-r5.pdf"}) {
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    {
      Workspace workspace;
      // The answers are used in order, one for each prompt. The empty one is refused like a wrong
      // password and does not count as a cancel, so three prompts are needed.
      workspace.ui.passwords = {L"wrong", L"", L"user"};
      const auto controller = workspace.manager->LoadDocument(sample);
      ASSERT_NE(controller, nullptr) << name;
      EXPECT_EQ(workspace.ui.passwordPrompts, 3) << name;
      EXPECT_TRUE(workspace.ui.messages.empty()) << name;
      // The first prompt asks; each one after a refused password says so above the same request.
      ASSERT_EQ(workspace.ui.prompts.size(), 3u) << name;
      const std::wstring wrong = L"The password you have entered is incorrect";
      EXPECT_EQ(workspace.ui.prompts[0].find(wrong), std::wstring::npos) << name;
      EXPECT_NE(workspace.ui.prompts[0].find(Platform::FromPath(std::filesystem::path(name))), std::wstring::npos)
          << name;
      for (int again : {1, 2}) {
        // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
        // The next line checks that the whole first prompt follows somewhere in the text.
        EXPECT_EQ(workspace.ui.prompts[again].rfind(wrong, 0), 0u) << name;
        EXPECT_NE(workspace.ui.prompts[again].find(workspace.ui.prompts[0]), std::wstring::npos) << name;
      }
    }
    {
      Workspace workspace;
      // A missing value stands for Cancel, unlike the empty string above. Two prompts are
      // expected: the refused password and the cancelled one.
      workspace.ui.passwords = {L"wrong", std::nullopt};
      EXPECT_EQ(workspace.manager->LoadDocument(sample), nullptr) << name;
      EXPECT_EQ(workspace.ui.passwordPrompts, 2) << name;
      // Cancel is the user's own choice: nothing is reported and no window stays.
      EXPECT_TRUE(workspace.ui.messages.empty()) << name;
      // Equal counts hold whether a window was made and taken down again or none was made, so the
      // test does not depend on when the opening creates it.
      EXPECT_EQ(workspace.log.created, workspace.log.destroyed) << name;
      EXPECT_TRUE(workspace.registry.Documents().empty()) << name;
    }
  }
}

// Which of these files can be repaired is left open. The test asks for one of two clear ends: a
// controller, or exactly one message and no window left behind.
TEST(DocumentOpenOracleTest, DamagedAndUnsupportedFilesOpenOrShowAMessage) {
  for (const char* name : {"enc-aes-256-r6.pdf", "damaged-junk-before-header.pdf", "damaged-startxref-plus10.pdf",
                           "damaged-truncated-linearized.pdf", "damaged-truncated-tail.pdf",
                           "damaged-truncated-xrefstm.pdf", "damaged-xref-zeroed.pdf"}) {
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    Workspace workspace;
    // Needed for the encrypted file of the list; the damaged ones do not have to use it.
    workspace.ui.passwords = {L"user"};
    const auto controller = workspace.manager->LoadDocument(sample);
    EXPECT_TRUE(controller != nullptr || workspace.ui.messages.size() == 1) << name;
    if (!controller) {
      EXPECT_EQ(workspace.log.created, workspace.log.destroyed) << name;
    }
  }
}

// An encryption this version cannot open is told as such, naming the file, without asking for a
// password: the sample, and a copy under a name outside ASCII made by qpdf.
TEST(DocumentOpenOracleTest, ARevisionSixFileIsRefusedNamingItsEncryptionAndTheFile) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("enc-aes-256-r6.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto made = workspace.scratch / "Verschlüsselt r6.pdf";
  // The arguments after --encrypt are the user password, the owner password and the key length.
  // With 256 bits qpdf writes revision 6, the same kind as the sample.
  const auto encrypt =
      KeloTest::RunTool("qpdf", {"--encrypt", "user", "owner", "256", "--",
                                 KeloTest::SamplePath("text-notes-pdftex.pdf").string(), made.string()});
  ASSERT_TRUE(encrypt.Succeeded()) << encrypt;
  for (const auto& file : {sample, made}) {
    SCOPED_TRACE(file.string());
    workspace.ui.messages.clear();
    // The right password is ready, so the refusal cannot come from a missing answer. The empty
    // list of prompts below shows that it was never asked for.
    workspace.ui.passwords = {L"user"};
    EXPECT_EQ(workspace.manager->LoadDocument(file), nullptr);
    ASSERT_EQ(workspace.ui.messages.size(), 1u);
    const std::wstring& shown = workspace.ui.messages.front();
    EXPECT_NE(shown.find(L"protected by an encryption that this version of Kelo PDF 5 cannot open"),
              std::wstring::npos);
    EXPECT_NE(shown.find(Common::Utf8ToWide(file.string())), std::wstring::npos) << "the file is not named";
    EXPECT_TRUE(workspace.ui.prompts.empty()) << "a password was asked";
    EXPECT_EQ(workspace.log.created, workspace.log.destroyed);
  }
}

TEST(DocumentOpenOracleTest, ReportsEachKindOfFileThatCannotOpenAsAnOrdinaryUser) {
  // Permission bits do not stop root from reading a file, so the locked.pdf case means something
  // just for an ordinary user. The assertion on the ifstream below confirms it before the cases
  // run.
  KELO_AS_ORDINARY_USER();
  Workspace workspace;
  std::ofstream(workspace.scratch / "broken.pdf") << "not a pdf";
  std::ofstream(workspace.scratch / "notes") << "not a pdf";
  std::ofstream(workspace.scratch / "letter.docx") << "x";
  std::ofstream(workspace.scratch / "Empty.template") << "x";
  std::filesystem::create_directory(workspace.scratch / "folder.pdf");
  std::ofstream(workspace.scratch / "locked.pdf") << "%PDF-1.4";
  std::filesystem::permissions(workspace.scratch / "locked.pdf", std::filesystem::perms::none);
  ASSERT_FALSE(std::ifstream(workspace.scratch / "locked.pdf")) << "permissions bind this user";
  // The reason has three forms. Null skips the check of the message's end, an empty string means
  // that the message ends with the path, and any other text has to follow the path on a line of
  // its own.
  const struct {
    const char* name;
    const wchar_t* message;  // the start of the message shown, null for none
    const char* reason;  // what the message says after the file's path, null for nothing
  } cases[] = {
      {"missing.pdf", L"The file ", nullptr},
      {"broken.pdf", L"The file is corrupt", ""},
      {"notes", L"This file type is not supported.", nullptr},
      {"letter.docx", L"The file letter.docx could not be converted", nullptr},
      {"Empty.template", nullptr, nullptr},
      {"folder.pdf", L"There was an error opening this document.", "Is a directory"},
      {"locked.pdf", L"There was an error opening this document.", "Permission denied"},
  };
  for (const auto& c : cases) {
    workspace.ui.messages.clear();
    const auto path = workspace.scratch / c.name;
    EXPECT_EQ(workspace.manager->LoadDocument(path), nullptr) << c.name;
    // Empty.template is refused silently: no controller and no message. The remaining checks need
    // a message, so the loop goes on to the next case.
    if (!c.message) {
      EXPECT_TRUE(workspace.ui.messages.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(workspace.ui.messages.size(), 1u) << c.name;
    const std::wstring& shown = workspace.ui.messages[0];
    // Just the start is compared, since the rest holds the path of a scratch folder that differs
    // between runs.
    EXPECT_EQ(shown.rfind(c.message, 0), 0u) << c.name << ": " << Common::WideToUtf8(shown);
    if (!c.reason) continue;
    // The message names the file, and why it could not be read when the system says.
    std::wstring named = L"\n\n" + Platform::FromPath(path);
    // For folder.pdf the message has to end with an empty line, the full path, a line break and
    // "Is a directory". For broken.pdf it ends with the path.
    if (*c.reason) named += L"\n" + Common::Utf8ToWide(c.reason);
    EXPECT_TRUE(shown.ends_with(named)) << c.name << ": " << Common::WideToUtf8(shown);
  }
  // Counted once after all the cases: whatever windows the seven failed openings made, none is
  // still there.
  EXPECT_EQ(workspace.log.created, workspace.log.destroyed);
}

TEST(DocumentOpenOracleTest, AConvertedFileOpensAsANewUnsavedDocumentNamedAfterIt) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  std::vector<std::filesystem::path> targets;
  bool converts = true;
  workspace.environment.convertToPdf = [&](const std::filesystem::path&, const std::filesystem::path& target) {
    targets.push_back(target);
    if (converts) std::filesystem::copy_file(sample, target);
    return converts;
  };
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  std::ofstream(workspace.scratch / "Book.CBZ") << "x";
  const auto controller = workspace.manager->LoadDocument(workspace.scratch / "Book.CBZ");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(workspace.ui.messages.empty());
  EXPECT_EQ(controller->GetDocument()->GetTitle(), L"Book");
  EXPECT_EQ(controller->GetDocument()->GetPageCount(), 17);
  // The document was read from a temporary PDF, yet it has to count as new and unsaved, so that a
  // save does not go to that temporary file.
  EXPECT_TRUE(controller->GetDocument()->IsUnsavedNew());
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].extension(), ".pdf");

  // A conversion that fails is reported, and leaves nothing behind.
  converts = false;
  EXPECT_EQ(workspace.manager->LoadDocument(workspace.scratch / "Book.CBZ"), nullptr);
  ASSERT_EQ(workspace.ui.messages.size(), 1u);
  EXPECT_EQ(workspace.ui.messages[0].rfind(L"The file Book.CBZ could not be converted", 0), 0u);
  // targets.back() is the target of the failed second conversion, not the one checked before.
  EXPECT_FALSE(std::filesystem::exists(targets.back()));
}

TEST(DocumentOpenOracleTest, TheExportsGetTheLoadedDocumentItsTitleAndThePage) {
  Workspace workspace;
  const auto blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  KELO_REQUIRE_FILE(blank);
  std::vector<std::wstring> calls;
  // Makes one recorder for each export. The kind is captured by value, because the parameter is
  // gone when the recorder runs, and calls by reference, so that all the recorders add to one list
  // in the order of the calls.
  const auto record = [&](const wchar_t* kind) {
    return [&calls, kind](Core::Document& document, const std::wstring& title, const std::wstring& target, int page) {
      // Fields are joined by single spaces, so an empty target leaves two spaces in a row: kind,
      // title, nothing, page 0 and a count of 1 end in "  0 1". The count shows that the loaded
      // document was handed over.
      calls.push_back(std::wstring(kind) + L" " + title + L" " + target + L" " + std::to_wstring(page) + L" " +
                      std::to_wstring(document.GetPageCount()));
      return true;
    };
  };
  // Without the conversions nothing runs.
  std::filesystem::create_directories(workspace.scratch / "Templates");
  std::filesystem::copy_file(blank, workspace.scratch / "Templates" / "Empty.template");
  const auto plain = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->ConvertToWord(L"", 0));
  EXPECT_FALSE(plain->ExportImages(0));

  workspace.environment.exports.toWord = record(L"Word");
  workspace.environment.exports.toExcel = record(L"Excel");
  workspace.environment.exports.toHtml = record(L"Html");
  workspace.environment.exports.toTxt = record(L"Txt");
  // Returns false on purpose. The expectation on ExportImages below then shows that the answer of
  // the export is passed back and not replaced by true.
  workspace.environment.exports.images = [&](Core::Document&, const std::wstring& title, int page) {
    calls.push_back(L"Images " + title + L" " + std::to_wstring(page));
    return false;
  };
  // The first manager was made without exports. Another one, and a new document made by it, are
  // needed for the recorders to be used.
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  const auto controller = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  ASSERT_NE(controller, nullptr);
  const std::wstring title = controller->GetDocument()->GetTitle();
  EXPECT_TRUE(controller->ConvertToWord(L"", 0));
  EXPECT_TRUE(controller->ConvertToExcel(L"/tmp/a.xlsx", 0));
  EXPECT_TRUE(controller->ConvertToHtml(L"", 0));
  EXPECT_TRUE(controller->ConvertToTxt(L"", 0));
  EXPECT_FALSE(controller->ExportImages(0));
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"Word " + title + L"  0 1", L"Excel " + title + L" /tmp/a.xlsx 0 1",
                                              L"Html " + title + L"  0 1", L"Txt " + title + L"  0 1",
                                              L"Images " + title + L" 0"}));
}

TEST(DocumentOpenOracleTest, NewDocumentsAreNumberedPerTitle) {
  Workspace workspace;
  const auto blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  KELO_REQUIRE_FILE(blank);
  std::filesystem::create_directories(workspace.scratch / "Templates");
  std::filesystem::copy_file(blank, workspace.scratch / "Templates" / "Empty.template");
  const auto first = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  const auto second = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Just the last character is compared, so the test does not depend on the wording of the title
  // in front of the number.
  EXPECT_EQ(first->GetDocument()->GetTitle().back(), L'1');
  EXPECT_EQ(second->GetDocument()->GetTitle().back(), L'2');
  EXPECT_EQ(first->GetDocument()->GetPageCount(), 1);
  // A new document has no file of its own: saving asks for one and leaves the template alone.
  EXPECT_TRUE(first->GetDocument()->HasNoPath());
  const auto templateSize = std::filesystem::file_size(workspace.scratch / "Templates" / "Empty.template");
  // No path is queued for the save dialog, which therefore counts as cancelled. The save fails
  // after asking once.
  EXPECT_FALSE(first->DoFileSave());
  EXPECT_EQ(workspace.ui.saveDialogs, 1);
  // An empty path leaves the document without a target. The size check that follows shows that the
  // template was not written in its place.
  EXPECT_FALSE(first->Save({}, false));
  EXPECT_EQ(std::filesystem::file_size(workspace.scratch / "Templates" / "Empty.template"), templateSize);
  // With false the title is worked out without using up its number, with true the number is taken.
  // So the first two calls both give 1 and the third gives 2. Form has a count of its own, apart
  // from the two documents made above.
  EXPECT_EQ(workspace.manager->NumberedTitle(L"Form", false), L"Form 1");
  EXPECT_EQ(workspace.manager->NumberedTitle(L"Form", true), L"Form 1");
  EXPECT_EQ(workspace.manager->NumberedTitle(L"Form", true), L"Form 2");

  // Without the template nothing is created and the user is told.
  KeloTest::ScratchFolder empty;
  EXPECT_EQ(workspace.manager->CreateNewDocument(empty.Path()), nullptr);
  EXPECT_EQ(workspace.ui.messages.size(), 1u);
}

// A new document takes the default page size; untouched it asks nothing, and a copy keeps the size.
TEST(DocumentOpenOracleTest, NewDocumentsHaveTheDefaultPageSize) {
  Workspace workspace;
  workspace.environment.defaultPageSize = [] { return Math::Point(595.0f, 842.0f); };
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  const auto blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  KELO_REQUIRE_FILE(blank);
  std::filesystem::create_directories(workspace.scratch / "Templates");
  std::filesystem::copy_file(blank, workspace.scratch / "Templates" / "Empty.template");
  const auto created = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  ASSERT_NE(created, nullptr);
  // Fitting the template's page to the default size must not count as a change by the user, or
  // closing an untouched document would ask about saving.
  EXPECT_FALSE(created->IsModified());
  const Math::Rectangle crop = created->GetDocument()->GetPage(0)->GetLeaf().GetCropBox();
  EXPECT_EQ(crop.GetWidth(), 595.0f);
  EXPECT_EQ(crop.GetHeight(), 842.0f);
  const auto copy = workspace.scratch / "new.pdf";
  ASSERT_TRUE(created->SaveToPath(copy, true));
  EXPECT_TRUE(KeloTest::QpdfCheck(copy));
  const auto info = KeloTest::RunTool("pdfinfo", {copy.string()});
  // The run of spaces belongs to pdfinfo's column layout and has to match exactly.
  EXPECT_NE(info.output.find("Page size:       595 x 842 pts"), std::string::npos) << info.output;
  // Without a default size the template's own stays.
  Workspace plain;
  std::filesystem::create_directories(plain.scratch / "Templates");
  std::filesystem::copy_file(blank, plain.scratch / "Templates" / "Empty.template");
  const auto kept = plain.manager->CreateNewDocument(plain.scratch.Path());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetDocument()->GetPage(0)->GetLeaf().GetCropBox().GetWidth(), 612.0f);
}

// Four files are handed over but two questions are expected. The .desktop file and the executable
// one are neither asked about nor launched, and the text file is launched just after the Yes.
TEST(DocumentOpenOracleTest, OpenOrLaunchHandsOnlyHarmlessFilesToTheDesktopAfterAsking) {
  Workspace workspace;
  std::ofstream(workspace.scratch / "notes.txt") << "x";
  std::ofstream(workspace.scratch / "run.desktop") << "x";
  std::ofstream(workspace.scratch / "tool") << "x";
  // Adds the execute bit and keeps the others. The name has no extension, so the bit is what marks
  // this file as a program.
  std::filesystem::permissions(workspace.scratch / "tool", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  workspace.ui.yesNoCancel = {Documents::DocumentUi::kNo, Documents::DocumentUi::kYes};
  workspace.manager->OpenOrLaunch(workspace.scratch / "notes.txt");  // asked, No
  workspace.manager->OpenOrLaunch(workspace.scratch / "notes.txt");  // asked, Yes
  workspace.manager->OpenOrLaunch(workspace.scratch / "run.desktop");
  workspace.manager->OpenOrLaunch(workspace.scratch / "tool");
  EXPECT_EQ(workspace.ui.questions.size(), 2u);
  ASSERT_EQ(workspace.ui.launched.size(), 1u);
  EXPECT_EQ(workspace.ui.launched[0], workspace.scratch / "notes.txt");

  // A hidden program has no one to answer a question, so neither the text file nor the PDF may
  // lead to a question, a launch or a window.
  Workspace hidden(true);
  std::ofstream(hidden.scratch / "notes.txt") << "x";
  std::ofstream(hidden.scratch / "a.pdf") << "x";
  hidden.manager->OpenOrLaunch(hidden.scratch / "notes.txt");
  hidden.manager->OpenOrLaunch(hidden.scratch / "a.pdf");
  EXPECT_TRUE(hidden.ui.launched.empty());
  EXPECT_TRUE(hidden.ui.questions.empty());
  EXPECT_EQ(hidden.log.created, 0);
}

TEST(DocumentSaveOracleTest, SaveAsWritesAFileThatToolsRead) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  Workspace workspace;
  const auto controller = workspace.manager->LoadDocument(CopySample(workspace, "pdftex-outlines-labels.pdf"));
  ASSERT_NE(controller, nullptr);
  // Set by hand, so that the unmodified state checked after the save is a result of saving and not
  // the state the document was opened in.
  controller->GetDocument()->SetModifiedFlag(true);
  const auto target = workspace.scratch / "copy.pdf";
  // The answer of the dialog: the chosen path and the number of the chosen format, one of those
  // listed in offered below.
  workspace.ui.savePaths = {Documents::DocumentUi::SaveChoice{target, 1}};
  EXPECT_EQ(controller->ShowSaveAs(false, true), 1);
  EXPECT_EQ(workspace.ui.proposedName, L"pdftex-outlines-labels Copy");
  // Beside the document's own file, whichever folder was browsed last.
  EXPECT_EQ(workspace.ui.proposedFolder, controller->GetDocument()->GetPathName().parent_path());
  EXPECT_FALSE(workspace.ui.proposedFolder.empty());
  // The choices are numbers that double from one format to the next, not positions in a list. The
  // proposed 2 is therefore a format, and the answer 1 above differs from it.
  EXPECT_EQ(workspace.ui.offered, (std::vector<int>{1, 2, 4096}));
  EXPECT_EQ(workspace.ui.proposedIndex, 2);  // the optimised PDF
  ASSERT_EQ(workspace.ui.captions.size(), 1u);
  EXPECT_EQ(workspace.ui.captions[0], L"Document \"copy.pdf\" saving");
  EXPECT_TRUE(workspace.ui.messages.empty());
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  // After Save As the document goes on under the new file: title, path and modified state all
  // follow the copy.
  EXPECT_EQ(controller->GetDocument()->GetTitle(), L"copy");
  EXPECT_EQ(controller->GetDocument()->GetPathName(), target);
  EXPECT_FALSE(controller->GetDocument()->IsModified());
  if (KeloTest::HaveTool("pdfinfo")) {
    const auto info = KeloTest::RunTool("pdfinfo", {target.string()});
    EXPECT_NE(info.output.find("Pages:           17"), std::string::npos) << info;
  }
  if (KeloTest::HaveTool("pdftotext")) {
    // The dash sends the text to standard output. Equal text from the sample and from the written
    // file shows that the page contents came through the save.
    const auto before = KeloTest::RunTool("pdftotext", {sample.string(), "-"});
    const auto after = KeloTest::RunTool("pdftotext", {target.string(), "-"});
    EXPECT_EQ(before.output, after.output);
  }
  // Nothing but the two files is left in the folder.
  std::size_t files = 0;
  // A temporary file left by the save would raise the count above two, the opened copy and the
  // saved one.
  for (const auto& entry : std::filesystem::directory_iterator(workspace.scratch.Path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST(DocumentSaveOracleTest, AReadOnlyFileSavesThroughSaveAs) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto path = CopySample(workspace, "std14-helloworld-v17.pdf");
  // Removes the write bits of owner, group and others and leaves the read bits, so the file can
  // still be opened.
  std::filesystem::permissions(
      path,
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  const auto controller = workspace.manager->LoadDocument(path);
  ASSERT_NE(controller, nullptr);
  const auto before = std::filesystem::last_write_time(path);
  EXPECT_FALSE(controller->DoFileSave());  // the Save As dialog is cancelled
  EXPECT_EQ(workspace.ui.saveDialogs, 1);
  // An unchanged time shows that the read-only file was not written before or after the cancelled
  // dialog.
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST(DocumentSaveOracleTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto path = CopySample(workspace, "std14-helloworld-v17.pdf");
  // Without the write bit a Yes cannot save in place and leads to the Save As dialog. Nothing is
  // queued for that dialog, so it is cancelled.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  const auto controller = workspace.manager->LoadDocument(path);
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->SaveModified());  // not modified: no question
  EXPECT_TRUE(workspace.ui.questions.empty());
  controller->GetDocument()->SetModifiedFlag(true);
  // Cancel; Yes, then a cancelled Save As (the file is read-only); No.
  workspace.ui.yesNoCancel = {Documents::DocumentUi::kCancel, Documents::DocumentUi::kYes, Documents::DocumentUi::kNo};
  // True means that closing may go on. Cancel gives false, Yes gives false because the Save As
  // that follows is cancelled, and No gives true without saving.
  EXPECT_FALSE(controller->SaveModified());
  EXPECT_FALSE(controller->SaveModified());
  EXPECT_TRUE(controller->SaveModified());
  ASSERT_EQ(workspace.ui.questions.size(), 3u);
  EXPECT_EQ(workspace.ui.questions[0], L"Save changes to std14-helloworld-v17?");
  // No lets the document close but does not clear its modified state. The close command below
  // relies on this, as it has to ask again.
  EXPECT_TRUE(controller->GetDocument()->IsModified());

  // The close command: Cancel keeps the document, No closes it once the call has returned.
  workspace.ui.yesNoCancel = {Documents::DocumentUi::kCancel, Documents::DocumentUi::kNo};
  controller->CloseWithPrompt();
  // Cancel posts nothing. After No exactly one task is waiting, and the document leaves the
  // registry when that task runs, so it is not destroyed inside its own call.
  EXPECT_TRUE(workspace.posted.empty());
  controller->CloseWithPrompt();
  ASSERT_EQ(workspace.posted.size(), 1u);
  workspace.posted[0]();
  EXPECT_TRUE(workspace.registry.Documents().empty());
}

// Passes result codes straight to the reporting, without a real save, and checks four things for
// each: the message, the return value, the modified state, and whether the document stays open.
TEST(DocumentSaveOracleTest, EachFailedSaveIsReportedByItsCode) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  // Code 5 appears twice because its message depends on copy. 77 belongs to no special case and
  // gets the general message. The last code has its top bit set, which brings a second message and
  // the closing of the document.
  const struct {
    std::uint32_t code;
    bool copy;
    const wchar_t* message;  // the start of the message; null for none
    bool modifiedAfter;
    bool keptOpen;
  } cases[] = {
      {1, false, L"The document could not be saved.", true, true},
      {2, false, L"Document Save Error. The file cannot be saved.", true, true},
      {4, false, L"Document Save Error. The file cannot be saved.", true, true},
      {3, false, nullptr, true, true},  // cancelled
      {5, false, L"Document Save Error. The file cannot be saved.", true, true},
      {5, true, L"Document Save Error. The target file could be corrupted.", true, true},
      {77, false, L"Document Save Error. The file cannot be saved.", true, true},
      {0x80000001u, false, L"The document could not be saved.", false, false},
  };
  for (const auto& c : cases) {
    Workspace workspace;
    // Not const like the controllers of the other tests, because the test has to give up its own
    // reference before it counts destroyed windows.
    auto controller = workspace.manager->LoadDocument(CopySample(workspace, "std14-helloworld-v17.pdf"));
    ASSERT_NE(controller, nullptr);
    controller->GetDocument()->SetModifiedFlag(true);
    EXPECT_EQ(controller->ReportSaveResult(c.code, c.copy), c.keptOpen) << c.code;
    if (c.message) {
      ASSERT_FALSE(workspace.ui.messages.empty()) << c.code;
      EXPECT_EQ(workspace.ui.messages[0].rfind(c.message, 0), 0u) << c.code;
    } else {
      EXPECT_TRUE(workspace.ui.messages.empty()) << c.code;
    }
    // Tests the top bit: 0x80000001 has it, while 77 and the codes 1 to 5 do not.
    if (c.code & 0x80000000u) {
      ASSERT_EQ(workspace.ui.messages.size(), 2u);
      EXPECT_EQ(workspace.ui.messages[1].rfind(L"The target file is deleted", 0), 0u);
    }
    EXPECT_EQ(controller->GetDocument()->IsModified(), c.modifiedAfter) << c.code;
    // A document whose file is lost closes once the save's calls have returned.
    EXPECT_EQ(workspace.posted.size(), c.keptOpen ? 0u : 1u) << c.code;
    // Runs the posted close, if there is one. The order is needed: before this the document is
    // still registered, even when its file is lost.
    for (auto& task : workspace.posted) task();
    EXPECT_EQ(workspace.registry.Documents().empty(), !c.keptOpen) << c.code;
    // The test's own reference would keep the controller and its window alive. Once it is dropped,
    // the window is gone exactly when the registry has let go of the document too.
    controller.reset();
    EXPECT_EQ(workspace.log.destroyed, c.keptOpen ? 0 : 1) << c.code;
  }
}

TEST(DocumentSaveOracleTest, AFailingWriteLeavesTheFileAndTheDocumentAsTheyWere) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto path = CopySample(workspace, "std14-helloworld-v17.pdf");
  const auto controller = workspace.manager->LoadDocument(path);
  ASSERT_NE(controller, nullptr);
  controller->GetDocument()->SetModifiedFlag(true);
  // A writer that does nothing and reports failure stands in for a full disk or a similar error,
  // so the steps around the writing can be checked without causing a real one.
  controller->GetDocument()->SetFileWriter(
      [](Core::PDFFile&, Core::FileHandle&, Core::SaveContext&, Core::Document::WrittenFile&) { return false; });
  EXPECT_FALSE(controller->Save({}, false));
  ASSERT_EQ(workspace.ui.messages.size(), 1u);
  EXPECT_TRUE(controller->GetDocument()->IsModified());
  std::ifstream original(sample, std::ios::binary), kept(path, std::ios::binary);
  // The form with two end iterators also compares the lengths, so a file that was cut short would
  // not pass as equal.
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(original), {}, std::istreambuf_iterator<char>(kept)));
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(workspace.scratch.Path()))
    files += entry.is_regular_file();
  // One file, the opened copy: the failed save has removed whatever it had begun beside it.
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace document_open_save_oracle_test

namespace document_open_save_oracle_test {
namespace {

// Two targets that cannot be written, for different reasons, go through the same Save As. The
// document stays open between them, so the second case also shows that a failed save does not stop
// another attempt.
TEST(DocumentSaveOracleTest, AFailedSaveAsNamesTheFileAndWhyAsAnOrdinaryUser) {
  KELO_AS_ORDINARY_USER();
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  std::ofstream(workspace.scratch / "plain file") << "x";
  std::filesystem::create_directory(workspace.scratch / "read-only");
  // Read and execute without write: the folder can be entered and listed, but no file can be
  // created in it. The probe below confirms this before the cases are run.
  std::filesystem::permissions(workspace.scratch / "read-only",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ASSERT_FALSE(std::ofstream(workspace.scratch / "read-only" / "probe")) << "permissions bind this user";
  const struct {
    const char* what;
    std::filesystem::path target;
  } cases[] = {
      {"a folder without write permission", workspace.scratch / "read-only" / "copy.pdf"},
      {"a folder that is a file", workspace.scratch / "plain file" / "copy.pdf"},
  };
  const auto controller = workspace.manager->LoadDocument(CopySample(workspace, "std14-helloworld-v17.pdf"));
  ASSERT_NE(controller, nullptr);
  for (const auto& c : cases) {
    workspace.ui.messages.clear();
    workspace.ui.savePaths = {Documents::DocumentUi::SaveChoice{c.target, 1}};
    EXPECT_EQ(controller->ShowSaveAs(false, false), 0) << c.what;
    ASSERT_EQ(workspace.ui.messages.size(), 1u) << c.what;
    const std::wstring& shown = workspace.ui.messages[0];
    EXPECT_EQ(shown.rfind(L"Document Save Error.", 0), 0u) << c.what;
    // The file, and on the line below it the system's reason.
    const std::wstring named = L"\n\n" + Platform::FromPath(c.target) + L"\n";
    // The text searched for ends with a line break. If the message has more characters after it,
    // there is a reason on the next line, whose wording is left open.
    const auto at = shown.find(named);
    ASSERT_NE(at, std::wstring::npos) << c.what << ": " << Common::WideToUtf8(shown);
    EXPECT_GT(shown.size(), at + named.size()) << c.what << ": " << Common::WideToUtf8(shown);
    EXPECT_FALSE(std::filesystem::exists(c.target)) << c.what;
  }
  // Gives the write permission back, without which the scratch folder's contents could not be
  // freely removed at the end.
  std::filesystem::permissions(workspace.scratch / "read-only", std::filesystem::perms::owner_all);
}

TEST(DocumentSaveOracleTest, SaveAsOffersTheFormatsTheDocumentAllows) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  // The offer depends on three things: the file's extension, whether the program is hidden, and
  // whether all the formats were asked for. Each row after the first changes one of them, and the
  // expected lists also fix the order.
  const struct {
    const char* file;
    bool hidden;
    bool allFormats;
    std::vector<int> offered;
  } cases[] = {
      {"report.pdf", false, false, {1, 2, 4096}},
      {"report.pdf", true, false, {1, 4096}},  // hidden: no optimised PDF
      {"report.pdf", false, true, {1, 2, 4, 8, 2048, 4096}},
      {"form.WWF", false, false, {4096}},  // a form template offers no plain PDF
  };
  for (const auto& c : cases) {
    Workspace workspace(c.hidden);
    // The same PDF is stored under each name, so the differences between the offers come from the
    // name and the flags and not from the content.
    std::filesystem::copy_file(sample, workspace.scratch / c.file);
    const auto controller = workspace.manager->LoadDocument(workspace.scratch / c.file);
    ASSERT_NE(controller, nullptr) << c.file;
    EXPECT_EQ(controller->ShowSaveAs(c.allFormats, false), 0);  // cancelled
    EXPECT_EQ(workspace.ui.offered, c.offered) << c.file << " hidden " << c.hidden;
    // The proposed name is built from the stem for the form template as well: form.WWF gives "form
    // Copy".
    EXPECT_EQ(workspace.ui.proposedName, Platform::FromPath(std::filesystem::path(c.file).stem()) + L" Copy");
  }
}

TEST(DocumentSaveOracleTest, AConversionChosenInSaveAsReportsThatItFailed) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  const auto controller = workspace.manager->LoadDocument(CopySample(workspace, "std14-helloworld-v17.pdf"));
  ASSERT_NE(controller, nullptr);
  // Format 4 is one of those offered when all the formats are asked for. The workspace sets no
  // export in its environment, so the conversion has nothing to run and must fail with a message
  // that names the file.
  workspace.ui.savePaths = {Documents::DocumentUi::SaveChoice{workspace.scratch / "out.docx", 4}};
  EXPECT_EQ(controller->ShowSaveAs(true, false), 0);
  ASSERT_EQ(workspace.ui.messages.size(), 1u);
  EXPECT_NE(workspace.ui.messages[0].find(L"out.docx"), std::wstring::npos);
  EXPECT_FALSE(std::filesystem::exists(workspace.scratch / "out.docx"));
}

// Uses the static function on a path alone, without a workspace, controller or window.
TEST(DocumentSaveOracleTest, ResaveRewritesTheFileInPlace) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "in.pdf";
  std::filesystem::copy_file(sample, path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Documents::PDFDocument::ResaveFile(path);
  // A changed size shows that the file was really rewritten. The qpdf check alone would also pass
  // for an untouched copy.
  EXPECT_NE(std::filesystem::file_size(path), std::filesystem::file_size(sample));
  EXPECT_TRUE(KeloTest::QpdfCheck(path));
  // A file it cannot read stays as it was.
  std::ofstream(scratch / "junk.pdf") << "junk";
  Documents::PDFDocument::ResaveFile(scratch / "junk.pdf");
  // Four bytes are the length of "junk". The unreadable file was neither emptied nor replaced.
  EXPECT_EQ(std::filesystem::file_size(scratch / "junk.pdf"), 4u);
}

// The optimised-save switch on for a scope, as it was at its end.
class OptimizedSaves {
 public:
  OptimizedSaves() : was_(Core::OptimizedSaveManager::Instance().Active) {
    Core::OptimizedSaveManager::Instance().Active = true;
  }
  ~OptimizedSaves() { Core::OptimizedSaveManager::Instance().Active = was_; }
  // A copy would write the old value back at its own end, possibly while the first object still
  // needs the switch on.
  OptimizedSaves(const OptimizedSaves&) = delete;
  OptimizedSaves& operator=(const OptimizedSaves&) = delete;

 private:
  bool was_;
};

// A save of a signed file appends to the signed bytes: nothing is asked and the signature stays.
TEST(DocumentSaveOracleTest, SaveOfASignedFormKeepsItsSignatureWithoutAsking) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  Workspace workspace;
  // The program's own services are needed for the cast to AcroForm further down, which throws if
  // the document's form is of another type.
  workspace.environment.services = [] { return Documents::ProgramDocumentServices(); };
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  const auto signedPdf = workspace.scratch / "signed.pdf";
  std::filesystem::create_directories(workspace.scratch / "fixture");
  // Making a signed file depends on outside tools. When that does not work the test is skipped
  // with the reason, as it says nothing about the save.
  if (std::string why; !SignatureTest::MakePdfsigFixture(workspace.scratch / "fixture", signedPdf, why))
    GTEST_SKIP() << why;
  // Read before the document is opened, so that the comparison after the save uses the bytes
  // exactly as they were signed.
  const std::string asSigned = KeloTest::ReadFile(signedPdf);
  const auto controller = workspace.manager->LoadDocument(signedPdf);
  ASSERT_NE(controller, nullptr);
  auto& form = dynamic_cast<Core::AcroForm&>(*controller->GetDocument()->GetAcroForm());
  form.FindField(L"txtHashStr")->SetValue(L"changed", nullptr);

  EXPECT_TRUE(controller->Save({}, false));
  EXPECT_TRUE(workspace.ui.questions.empty());
  EXPECT_TRUE(KeloTest::QpdfCheck(signedPdf));
  // Compares just the first asSigned.size() bytes. The saved file may be longer, but its beginning
  // must be the signed file byte for byte, which is what keeps the signature valid.
  EXPECT_EQ(KeloTest::ReadFile(signedPdf).compare(0, asSigned.size(), asSigned), 0);
  // With -nocert pdfsig leaves out the check of the certificate and judges the signature itself,
  // so no trusted issuer has to be set up.
  const auto check = KeloTest::RunTool("pdfsig", {"-nocert", signedPdf.string()});
  EXPECT_NE(check.output.find("Signature is Valid."), std::string::npos) << check.output;
}

// An optimised save rewrites every object: it asks first, naming the signature it breaks by its
// field and its signer.
TEST(DocumentSaveOracleTest, SaveThatBreaksVerifiedSignaturesAsksFirst) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  // Declared before the workspace and so destroyed after it: the switch stays on until the
  // documents are closed.
  OptimizedSaves optimized;
  Workspace workspace;
  // The program's services: the document's form is the interactive form.
  workspace.environment.services = [] { return Documents::ProgramDocumentServices(); };
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  const auto signedPdf = workspace.scratch / "signed.pdf";
  std::filesystem::create_directories(workspace.scratch / "fixture");
  if (std::string why; !SignatureTest::MakePdfsigFixture(workspace.scratch / "fixture", signedPdf, why))
    GTEST_SKIP() << why;
  const std::string asSigned = KeloTest::ReadFile(signedPdf);
  const auto controller = workspace.manager->LoadDocument(signedPdf);
  ASSERT_NE(controller, nullptr);
  auto& form = dynamic_cast<Core::AcroForm&>(*controller->GetDocument()->GetAcroForm());
  form.FindField(L"txtHashStr")->SetValue(L"changed", nullptr);
  const auto signature = std::dynamic_pointer_cast<Core::SignatureFormField>(form.FindField(L"Sig1"));
  ASSERT_TRUE(signature);
  // Makes sure that the signature is valid at the start. Otherwise the question would not be about
  // breaking it, and the invalid state at the end would prove nothing.
  EXPECT_EQ(signature->GetStatus(), Core::SignatureFormField::kValidWholeFile);

  // No for the first save and Yes for the second. The first must leave the file as it was, and the
  // second has to ask again, because the earlier answer is not remembered.
  workspace.ui.yesNoCancel = {Documents::DocumentUi::kNo, Documents::DocumentUi::kYes};
  EXPECT_FALSE(controller->Save({}, false));
  ASSERT_EQ(workspace.ui.questions.size(), 1u);
  const auto signer = signature->GetVerifiedSigner();
  ASSERT_TRUE(signer && !signer->name.empty());
  // The field's name stands in curly quotation marks, followed by the signer's name in brackets.
  // The signer is read from the signature, so the test does not repeat the name used by the
  // fixture.
  EXPECT_NE(workspace.ui.questions[0].find(L"\u201CSig1\u201D (" + signer->name + L")"), std::wstring::npos)
      << Common::WideToUtf8(workspace.ui.questions[0]);
  EXPECT_EQ(KeloTest::ReadFile(signedPdf), asSigned);

  EXPECT_TRUE(controller->Save({}, false));
  EXPECT_EQ(workspace.ui.questions.size(), 2u);
  EXPECT_TRUE(KeloTest::QpdfCheck(signedPdf));
  // The same field object, held since before the save, now reports the broken signature, so its
  // state follows the saved file without the document being opened again.
  EXPECT_EQ(signature->GetStatus(), Core::SignatureFormField::kInvalid);
}

TEST(DocumentMailOracleTest, AnUntitledDocumentIsSavedFirstWhenTheUserAgrees) {
  Workspace workspace;
  const auto blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  KELO_REQUIRE_FILE(blank);
  std::filesystem::create_directories(workspace.scratch / "Templates");
  std::filesystem::copy_file(blank, workspace.scratch / "Templates" / "Empty.template");
  std::vector<std::filesystem::path> composed;
  // Stands in for the mail program. It notes the file it is given and reports success, so the
  // length of composed is the number of mails that went out.
  workspace.environment.composeMail = [&](const JavaScript::MailRequest&, const std::filesystem::path& file) {
    composed.push_back(file);
    return true;
  };
  workspace.manager = std::make_unique<Documents::FileOpenManager>(workspace.ui, workspace.registry, workspace.windows,
                                                                   workspace.environment);
  const auto controller = workspace.manager->CreateNewDocument(workspace.scratch.Path());
  ASSERT_NE(controller, nullptr);
  // Cancel: nothing saved, nothing sent.
  workspace.ui.yesNoCancel = {FakeUi::kCancel};
  controller->SendByMail({});
  EXPECT_EQ(workspace.ui.questions,
            std::vector<std::wstring>{L"Need to save document first to perform this operation. Continue?"});
  EXPECT_TRUE(composed.empty());
  EXPECT_EQ(workspace.ui.saveDialogs, 0);
  // OK, and the save dialog cancelled: still nothing.
  workspace.ui.yesNoCancel = {FakeUi::kYes};
  // No save path is queued here, so the dialog counts as cancelled and the Yes alone sends
  // nothing.
  controller->SendByMail({});
  EXPECT_TRUE(composed.empty());
  // OK and a name: the saved file goes.
  const auto target = workspace.scratch / "Документы Café.pdf";
  workspace.ui.yesNoCancel = {FakeUi::kYes};
  workspace.ui.savePaths = {Documents::DocumentUi::SaveChoice{target, 1}};
  controller->SendByMail({});
  // Exactly one entry after three attempts, and it is the path chosen in the dialog, with its
  // letters outside ASCII unchanged.
  EXPECT_EQ(composed, std::vector<std::filesystem::path>{target});
  EXPECT_TRUE(std::filesystem::exists(target));
  // Saved and unchanged: asked nothing more.
  controller->SendByMail({});
  EXPECT_EQ(composed.size(), 2u);
  // One question for each of the first three attempts and none for the fourth, since the document
  // now has a file and no changes.
  EXPECT_EQ(workspace.ui.questions.size(), 3u);
  EXPECT_TRUE(workspace.ui.messages.empty());
}

// The mail composer is a fake xdg-email that writes its arguments into a pipe the test reads.
TEST(DocumentMailOracleTest, TheComposerGetsTheFileAndTheTextsIntact) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  Workspace workspace;
  std::filesystem::create_directories(workspace.scratch / "Документы");
  const auto file = workspace.scratch / "Документы" / "Café.pdf";
  std::filesystem::copy_file(sample, file);
  const auto bin = workspace.scratch / "bin";
  std::filesystem::create_directories(bin);
  const auto pipe = workspace.scratch / "arguments";
  // A pipe instead of a plain file makes the test wait by itself: the reader is held until the
  // script opens the other end, so no delay has to be guessed.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The script prints each argument on a line of its own. An argument with spaces stays on one
  // line, so splitting or joining on the way to the composer would show in the list.
  std::ofstream(bin / "xdg-email") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + pipe.string() + "\"\n";
  std::filesystem::permissions(bin / "xdg-email", std::filesystem::perms::owner_all);
  // The folder with the script comes first, so it is found before an installed xdg-email. The
  // system folders stay in the path for the tools that the script's shell may need.
  KeloTest::ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
  const auto controller = workspace.manager->LoadDocument(file);
  ASSERT_NE(controller, nullptr);
  JavaScript::MailRequest request;
  request.to = {"ана@example.org"};
  request.subject = L"Тема – Café";
  request.message = L"Добрый день, 日本語";
  controller->SendByMail(request);
  EXPECT_TRUE(workspace.ui.questions.empty());
  EXPECT_TRUE(workspace.ui.messages.empty());
  // Opening the pipe waits for the composer to write.
  std::ifstream arguments(pipe);
  std::vector<std::string> lines;
  // Reading ends when the script closes the pipe, so the list is complete once the loop is over.
  for (std::string line; std::getline(arguments, line);) lines.push_back(line);
  // The options come first, each followed by its value, then the attached file as a full path, and
  // the address last without an option.
  EXPECT_EQ(lines, (std::vector<std::string>{"--utf8", "--subject", "Тема – Café", "--body", "Добрый день, 日本語",
                                             "--attach", file.string(), "ана@example.org"}));
}

}  // namespace
}  // namespace document_open_save_oracle_test
