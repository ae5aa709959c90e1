// The recognition commands over a fake workspace with fake recognition services: the add-in
// check before every run, what each command hands to its dialog, the recognition language, the
// download group's visibility, and the program's factories with an engine that is missing.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/commands/ocr/recognition_services.h"
#include "main/commands/ocr/recognize_language_action.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/dialogs/recognition_languages.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"

namespace recognize_commands_test {
namespace {

using Calls = std::vector<std::string>;

// One class plays five dialogs. Each Recognize overload logs a different word, so the list tells
// which entry a command used: image, range with or without a document, or run for the batch and
// image-file dialogs, whose argument-free calls share one body.
struct Recorder : OCR::IRecognizeDialog,
                  OCR::IRecognizeDialogWithBlockSelection,
                  OCR::IRecognizeDialogWithPageRangeSelection,
                  OCR::IRecognizeBatchDialog,
                  OCR::IRecognizeImageFileDialog {
  explicit Recorder(Calls& calls) : calls(calls) {}
  // Refers to the fixture's list, so factories, downloads and dialogs write into one sequence
  // whose order can be compared.
  Calls& calls;
  void Recognize(const std::shared_ptr<Core::Image>&) override { calls.push_back("image"); }
  void Recognize(Core::Document* document) override {
    calls.push_back(std::string("range ") + (document ? "document" : "none"));
  }
  void SetCurrentPage(int page) override { calls.push_back("page " + std::to_string(page)); }
  void Recognize() override { calls.push_back("run"); }
};
// The all-pages interface answers, so it is a class of its own.
struct AllPages : OCR::IRecognizeDialogAllPage {
  explicit AllPages(Calls& calls) : calls(calls) {}
  Calls& calls;
  bool Recognize(Core::Document* document) override {
    calls.push_back(std::string("all ") + (document ? "document" : "none"));
    return true;
  }
};

// The view with the core document the commands hand over (never read here).
struct RecognitionView : KeloTest::FakeView {
  // Null would make the dialogs log none; the fixture sets it, so a document lost on the way shows
  // up.
  Core::Document* core = nullptr;
  Core::Document* GetCoreDocument() const override { return core; }
};

// Installs fake services whose answers depend on available_ and installSucceeds_, and gathers what
// they and the dialogs were asked in calls_.
class RecognizeCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.document = &workspace_.document;
    view_.controller = &workspace_.controller;
    // The address of an int poses as the document. It may be compared with null and passed on, but
    // never read through.
    view_.core = reinterpret_cast<Core::Document*>(&coreStandIn_);
    workspace_.frame.view = &view_;
    Commands::RecognitionServices services;
    // Reads the flag at each call, so a test can remove or restore the engine after the services
    // are installed.
    services.isAvailable = [this] { return available_; };
    services.downloadLink = [] { return std::string("https://example.test/ocr-addin"); };
    services.downloadAndInstall = [this](const std::string& link) {
      calls_.push_back("download " + link);
      // A download turns the engine on only when the test lets the installation succeed; the
      // command's next availability question then gets the new answer.
      available_ = installSucceeds_;
    };
    // Builds a factory for one kind. The inner lambda holds its own copies of this and kind, so it
    // outlives make; kind points to a string literal, which lasts for the whole program.
    const auto make = [this](const char* kind) {
      return [this, kind](Platform::Ui::Window*) {
        calls_.push_back(std::string("create ") + kind);
        return std::make_shared<Recorder>(calls_);
      };
    };
    services.createRecognizeDialog = make("image");
    services.createWithBlockSelection = make("blocks");
    services.createWithPageRangeSelection = make("range");
    // Made by hand because make returns a Recorder, which does not implement the all-pages
    // interface.
    services.createAllPage = [this](Platform::Ui::Window*) {
      calls_.push_back("create all");
      return std::make_shared<AllPages>(calls_);
    };
    services.createBatch = make("batch");
    services.createImageFile = make("image file");
    // The new services hold this, so the former ones are kept and put back in TearDown before the
    // fixture is destroyed.
    previous_ = Commands::InstallRecognitionServices(std::move(services));
  }
  void TearDown() override { Commands::InstallRecognitionServices(std::move(previous_)); }

  KeloTest::FakeWorkspace workspace_;
  RecognitionView view_;
  int coreStandIn_ = 0;
  bool available_ = true;
  // The value available_ takes after a download.
  bool installSucceeds_ = true;
  Calls calls_;
  Commands::RecognitionServices previous_;
};

// Runs four commands through three states: engine present, engine missing then installed, and
// engine missing with a failed installation.
TEST_F(RecognizeCommandsTest, AMissingEngineIsDownloadedFirstAndAFailedInstallationSkipsTheCommand) {
  const std::string download = "download https://example.test/ocr-addin";
  struct Case {
    int id;
    Calls ran;  // what the dialog was asked once the engine is there
    Calls viewCalls;
  };
  const Case cases[] = {
      {CommandId::kRecognizePageRange, {"create range", "page 0", "range document"}, {}},
      {CommandId::kRecognizeAllPage, {"create all", "all document"}, {"SetTool 3"}},
      {CommandId::kRecognizeBatch, {"create batch", "run"}, {}},
      {CommandId::kRecognizeImageFile, {"create image file", "run"}, {}},
  };
  // The page counts from 1 here, so the page-range case expects page 0 in its dialog.
  view_.page = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Installed already: straight to the dialog.
    available_ = true;
    calls_.clear();
    view_.calls.clear();
    Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(calls_, c.ran);
    EXPECT_EQ(view_.calls, c.viewCalls);

    // Missing, then installed by the download: the same press goes on.
    available_ = false;
    installSucceeds_ = true;
    calls_.clear();
    Command::ActionRegistry::Run(c.id);
    Calls expected = c.ran;
    // The log must be the same as for an installed engine with the download put in front, for the
    // batch: download, create batch, run.
    expected.insert(expected.begin(), download);
    EXPECT_EQ(calls_, expected);

    // Missing and the installation failed: disabled before the run, nothing recognised.
    available_ = false;
    installSucceeds_ = false;
    calls_.clear();
    const auto action = Command::ActionRegistry::Get(c.id);
    // Enabled by hand, so that only BeforeExecute can account for the disabled state checked
    // below.
    action->Enable();
    action->BeforeExecute(Command::EmptyParams);
    EXPECT_FALSE(action->IsEnabled());
    EXPECT_EQ(calls_, Calls{download});
    calls_.clear();
    // The failed installation left available_ false, so this run downloads again, and no create
    // entry follows.
    Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(calls_, Calls{download});
  }
}

TEST_F(RecognizeCommandsTest, PageRangeOpensAtTheGivenOrTheCurrentPage) {
  view_.page = 7;  // the view counts from 1
  // The given 4 already counts from 0 and passes through unchanged; without it the view's page 7
  // becomes 7 - 1 = 6.
  Command::ActionRegistry::RunWith(CommandId::kRecognizePageRange, Command::Params<int>(4));
  Command::ActionRegistry::Run(CommandId::kRecognizePageRange);
  EXPECT_EQ(calls_, (Calls{"create range", "page 4", "range document", "create range", "page 6", "range document"}));
  // Enabled exactly while a view is active.
  const auto action = Command::ActionRegistry::Get(CommandId::kRecognizePageRange);
  action->Refresh(Command::EmptyParams);
  EXPECT_TRUE(action->IsEnabled());
  workspace_.CloseView();
  action->Refresh(Command::EmptyParams);
  EXPECT_FALSE(action->IsEnabled());
}

TEST_F(RecognizeCommandsTest, TheSelectedImageCommandsFollowTheSelection) {
  struct Case {
    const char* what;
    unsigned kind;
    bool selected, vector;
    std::optional<float> resolution;
    bool enabled;
  };
  // Rows two to five each differ from the first in a single field, so a failing row names the
  // condition that broke.
  const Case cases[] = {
      {"a selected image with pixels", 0x2, true, false, 150.0f, true},
      {"no decoded image", 0x2, true, false, std::nullopt, false},
      {"a drawing", 0x2, true, true, 150.0f, false},
      {"not selected", 0x2, false, false, 150.0f, false},
      {"a text block", 0x1, true, false, 150.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.transformerKind = c.kind;
    view_.transformerSelected = c.selected;
    view_.vectorImage = c.vector;
    view_.resolution = c.resolution;
    for (const int id : {CommandId::kRecognizeImage, CommandId::kRecognize, CommandId::kRecognizeWithBlockSelection}) {
      const auto action = Command::ActionRegistry::Get(id);
      action->Refresh(Command::EmptyParams);
      EXPECT_EQ(action->IsEnabled(), c.enabled) << id;
    }
  }
  // Without an image element of its own the view yields no bitmap: the command ends silently.
  Command::ActionRegistry::Run(CommandId::kRecognize);
  Command::ActionRegistry::Run(CommandId::kRecognizeWithBlockSelection);
  // Not even a create entry: the image is looked for before a dialog is made.
  EXPECT_TRUE(calls_.empty());
}

TEST_F(RecognizeCommandsTest, TheLanguageTakesOnlyANonEmptyTextAndServesTheRecognition) {
  // Built directly instead of taken from the registry, so the registered action keeps its
  // language.
  Commands::RecognizeLanguageAction language;
  // Without a loaded interface language: English.
  EXPECT_EQ(language.GetLanguage(), L"English");
  language.Execute(Command::Params<Command::CString>(Command::CString(L"French")));
  // Neither the empty text nor the std::wstring parameter, a type Execute does not read, may
  // displace French.
  language.Execute(Command::Params<Command::CString>(Command::CString(L"")));
  language.Execute(Command::Params<std::wstring>(L"German"));
  EXPECT_EQ(language.GetLanguage(), L"French");
  Command::Params<std::wstring> value{std::wstring()};
  language.GetValue(value);
  EXPECT_EQ(value.value, L"French");
  available_ = false;
  language.Update(Command::EmptyParams);
  EXPECT_FALSE(language.IsEnabled());
  available_ = true;
  language.Update(Command::EmptyParams);
  EXPECT_TRUE(language.IsEnabled());
}

TEST_F(RecognizeCommandsTest, TheDownloadGroupShowsOnlyWhileTheEngineIsMissing) {
  const auto group = Command::ActionRegistry::Get(CommandId::kOcrDownloadGroup);
  ASSERT_TRUE(group);
  // Goes back to missing at the end, to show that a hidden group appears again.
  for (const bool installed : {false, true, false}) {
    available_ = installed;
    group->Refresh(Command::EmptyParams);
    EXPECT_EQ(group->IsVisible(), !installed);
    EXPECT_TRUE(group->IsEnabled());
  }
}

TEST(RecognitionProgramServicesTest, WithoutTheEngineNoFactoryMakesADialog) {
  // The test and the engines made by the factory share this log, so a later change to
  // libraryMissing reaches them.
  auto log = std::make_shared<OcrTest::FakeEngineLog>();
  log->libraryMissing = true;
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
  const Commands::RecognitionServices services = Commands::RecognitionServices::Program();
  EXPECT_FALSE(services.isAvailable());
  EXPECT_EQ(services.createRecognizeDialog(nullptr), nullptr);
  EXPECT_EQ(services.createWithBlockSelection(nullptr), nullptr);
  EXPECT_EQ(services.createWithPageRangeSelection(nullptr), nullptr);
  EXPECT_EQ(services.createAllPage(nullptr), nullptr);
  EXPECT_EQ(services.createBatch(nullptr), nullptr);
  EXPECT_EQ(services.createImageFile(nullptr), nullptr);
  // With the engine two factories give two dialogs of their own.
  log->libraryMissing = false;
  // The services were built while the library was missing, so this shows that they look for the
  // engine when called, not when built.
  const auto first = services.createBatch(nullptr);
  const auto second = services.createImageFile(nullptr);
  ASSERT_TRUE(first && second);
  // The two interfaces are different types, so their addresses are compared as void pointers.
  EXPECT_NE(static_cast<void*>(first.get()), static_cast<void*>(second.get()));
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory({});
}

TEST(RecognitionLanguagesTest, TheCommandsValueOrTheInterfaceLanguage) {
  auto log = std::make_shared<OcrTest::FakeEngineLog>();
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
  const auto action = std::dynamic_pointer_cast<Commands::RecognizeLanguageAction>(
      Command::ActionRegistry::Get(CommandId::kRecognizeLanguage));
  ASSERT_TRUE(action);
  action->Execute(Command::Params<Command::CString>(Command::CString(L"French")));
  // The command's name French comes back as the name the engine uses, fra.
  EXPECT_EQ(OCR::GetRecognitionLanguageName(), L"fra");
  // A language the engine does not have: the interface language's name.
  action->Execute(Command::Params<Command::CString>(Command::CString(L"Klingon")));
  EXPECT_EQ(OCR::GetRecognitionLanguageName(), L"English");
  // The registered action outlives this test and ignores empty text, so English is put back by
  // name.
  action->Execute(Command::Params<Command::CString>(Command::CString(L"English")));
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory({});
}

}  // namespace
}  // namespace recognize_commands_test
