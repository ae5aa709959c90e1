// The comment tool commands over a fake view: the markup commands mark selected text or take their
// tool, the note command keeps its tool, the pencil toggles, and each is disabled where the view
// cannot take comments.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/controls/stamps/stamp_storage.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_encryption.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace comment_tool_commands_test {
namespace {

using Calls = std::vector<std::string>;
using KeloTest::FakeWorkspace;

struct MarkupCase {
  int id;
  int kind;
  int tool;
};
constexpr MarkupCase kMarkups[] = {{2336, 1, 5}, {2796, 1, 5}, {2766, 2, 6}, {2769, 4, 7}, {2799, 4, 7}};

TEST(CommentToolCommandsTest, AMarkupCommandMarksTheSelectedTextOrElseTakesItsTool) {
  for (const MarkupCase c : kMarkups) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    workspace.view.calls.clear();
    const auto command = ActionRegistry::Get(c.id);
    ASSERT_TRUE(command);
    // Without a selection the tool becomes current, shown checked.
    ActionRegistry::Run(c.id);
    EXPECT_EQ(workspace.view.calls, (Calls{"FinishPencil", "SwitchTool on " + std::to_string(c.tool)}));
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_TRUE(command->IsEnabled());
    EXPECT_TRUE(command->IsChecked());
    // With one the text is marked at once and the tool stays as it was.
    workspace.view.calls.clear();
    workspace.view.tool = 3;
    workspace.view.textSelected = true;
    ActionRegistry::Run(c.id);
    EXPECT_EQ(workspace.view.calls, (Calls{"FinishPencil", "ApplyTextMarkup " + std::to_string(c.kind)}));
    EXPECT_EQ(workspace.view.tool, 3);
    EXPECT_FALSE(command->IsChecked());
    // A colour from the selector is the kind's colour from now on, its top byte dropped.
    workspace.view.calls.clear();
    command->Run(Params<unsigned long>(0xFF123456ul));
    ASSERT_GE(workspace.view.calls.size(), 2u);
    EXPECT_EQ(workspace.view.calls[1], "SetMarkupColor " + std::to_string(0x123456) + " " + std::to_string(c.kind));
  }
}

TEST(CommentToolCommandsTest, TheMarkupCommandsAreDisabledWhereNoTextCanBeMarked) {
  struct Case {
    const char* what;
    bool hidden;
    int layout;
    bool loaded;
  };
  const Case cases[] = {
      {"comments hidden", true, PageManager::kContinuous, true},
      {"the flipper", false, PageManager::kFlipper, true},
      {"no document loaded", false, PageManager::kContinuous, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.view.commentsHidden = c.hidden;
    workspace.view.layout = c.layout;
    workspace.document.loaded = c.loaded;
    for (const MarkupCase m : kMarkups) {
      ActionRegistry::Refresh(m.id);
      EXPECT_FALSE(ActionRegistry::Get(m.id)->IsEnabled()) << m.id;
    }
  }
  // Without an active view nothing runs.
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  workspace.CloseView();
  ActionRegistry::Run(2336);
  ActionRegistry::Refresh(2336);
  EXPECT_FALSE(ActionRegistry::Get(2336)->IsEnabled());
  EXPECT_TRUE(workspace.view.calls.empty());
}

TEST(CommentToolCommandsTest, TheNoteCommandKeepsItsToolAndThePencilToggles) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  ActionRegistry::Run(2300);
  ActionRegistry::Run(2300);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 4", "SwitchTool on 4"}));
  EXPECT_TRUE(ActionRegistry::Get(2300)->IsChecked());

  workspace.view.calls.clear();
  ActionRegistry::Run(2388);
  EXPECT_EQ(workspace.view.tool, 11);
  EXPECT_TRUE(ActionRegistry::Get(2388)->IsChecked());
  EXPECT_FALSE(ActionRegistry::Get(2300)->IsChecked()) << "each tool command refreshes the others";
  ActionRegistry::Run(2388);
  EXPECT_EQ(workspace.view.tool, 3);
  EXPECT_EQ(workspace.view.calls,
            (Calls{"SwitchTool on 11", "Invalidate", "SwitchTool off 11", "FinishPencil", "Invalidate"}));
  // A picked colour starts drawing and never stops it.
  workspace.view.calls.clear();
  ActionRegistry::Get(2755)->Run(Params<unsigned long>(0xFF00FF00ul));
  ActionRegistry::Get(2755)->Run(Params<unsigned long>(0xFF00FF00ul));
  EXPECT_EQ(workspace.view.tool, 11);
  EXPECT_EQ(workspace.view.calls, (Calls{"SetPencilColor " + std::to_string(0xFF00FF00u), "SwitchTool on 11",
                                         "Invalidate", "SetPencilColor " + std::to_string(0xFF00FF00u), "Invalidate"}));
}

TEST(CommentToolCommandsTest, TheLinkCommandTogglesAndTheStampCommandNeedsAChosenStamp) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  ActionRegistry::Run(2378);
  EXPECT_EQ(workspace.view.tool, 8);
  EXPECT_TRUE(ActionRegistry::Get(2378)->IsChecked());
  ActionRegistry::Run(2378);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 8", "Invalidate", "SwitchTool off 8", "Invalidate"}));
  EXPECT_FALSE(ActionRegistry::Get(2378)->IsChecked());

  // The context menu's link goes where the menu opened, twice if asked twice.
  workspace.view.calls.clear();
  ActionRegistry::Run(2783);
  ActionRegistry::Run(2783);
  EXPECT_EQ(workspace.view.calls, (Calls{"AddLinkAtLastRightClick", "InvalidateAnnotations", "AddLinkAtLastRightClick",
                                         "InvalidateAnnotations"}));

  workspace.view.calls.clear();
  ActionRegistry::Run(2417);
  EXPECT_TRUE(workspace.view.calls.empty()) << "nothing chosen in the gallery";
  workspace.frame.chosenStamp = std::make_shared<StampInfoBusiness>(3, L"Draft");
  ActionRegistry::Run(2417);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 9"}));
  EXPECT_TRUE(ActionRegistry::Get(2417)->IsChecked());
  EXPECT_FALSE(ActionRegistry::Get(2378)->IsChecked());
}

TEST(CommentToolCommandsTest, PopupAndDeleteCommandsActOnTheirFamilysSelectedComment) {
  struct Case {
    int id;
    const char* call;
    bool relayout;
  };
  const Case cases[] = {
      {2424, "TogglePopup 1", true}, {2425, "Delete 1", true},      {11552, "TogglePopup 6", true},
      {11553, "Delete 6", true},     {2582, "TogglePopup 0", true}, {2583, "Delete 0", true},
      {2549, "Delete 2", false},     {2550, "TogglePopup 3", true}, {2551, "Delete 3", true},
      {2580, "TogglePopup 4", true}, {2581, "Delete 4", true},      {2632, "TogglePopup 5", true},
      {2635, "Delete 5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    workspace.view.calls.clear();
    ActionRegistry::Run(c.id);
    Calls expected{c.call};
    if (c.relayout) expected.push_back("InvalidateAnnotations");
    EXPECT_EQ(workspace.view.calls, expected);
    ActionRegistry::Refresh(c.id);
    EXPECT_TRUE(ActionRegistry::Get(c.id)->IsEnabled());
    workspace.view.commentsHidden = true;
    ActionRegistry::Refresh(c.id);
    EXPECT_FALSE(ActionRegistry::Get(c.id)->IsEnabled());
  }
}

TEST(CommentToolCommandsTest, HideCommentsTogglesAndClearsThePropertiesPane) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  const auto hide = ActionRegistry::Get(2577);
  ASSERT_TRUE(hide);
  ActionRegistry::Run(2577);
  EXPECT_TRUE(workspace.view.commentsHidden);
  EXPECT_EQ(workspace.controller.propertiesCleared, 1);
  EXPECT_TRUE(hide->IsChecked());
  // The markup tools it refreshes are disabled while comments are hidden.
  EXPECT_FALSE(ActionRegistry::Get(2336)->IsEnabled());
  ActionRegistry::Run(2577);
  EXPECT_FALSE(workspace.view.commentsHidden);
  EXPECT_FALSE(hide->IsChecked());
  EXPECT_EQ(workspace.controller.propertiesCleared, 1) << "showing them leaves the pane";
  EXPECT_TRUE(ActionRegistry::Get(2336)->IsEnabled());
  // The tab-order tool disables the command itself.
  workspace.view.tool = 22;
  ActionRegistry::Refresh(2577);
  EXPECT_FALSE(hide->IsEnabled());
}

TEST(CommentToolCommandsTest, AShapeFromThePopupSetsUpItsToolAndAnUnknownIdDrawsAPlainLine) {
  struct Case {
    unsigned id;
    Calls calls;
    int tool;
    int shown;  // what the popup shows afterwards (it starts with the plain line)
    int entry;  // the menu entry checked afterwards
  };
  const Case cases[] = {
      {11461, {"SetShapeKind STAR", "SetTool 30"}, 30, 11461, 11461},
      {11458, {"SetShapeKind BRACES", "SetTool 30"}, 30, 11458, 11458},
      {2381, {"SetLineEndings None OpenArrow", "SetTool 29"}, 29, 2381, 2381},
      {2382, {"SetTool 26"}, 26, 2382, 2382},
      {2383, {"SetTool 27"}, 27, 2383, 2383},
      // No shape of the menu: a plain line, the popup showing what it showed with no entry checked.
      {12345, {"SetLineEndings None None", "SetTool 29"}, 29, 2384, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    workspace.frame.shapePopup.checkedEntry = 2384;
    workspace.view.calls.clear();
    ActionRegistry::Get(11454)->Run(Params<unsigned int>(c.id));
    EXPECT_EQ(workspace.view.calls, c.calls);
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_EQ(workspace.frame.shapePopup.shape, c.shown);
    EXPECT_EQ(workspace.frame.shapePopup.checkedEntry, c.entry);
    EXPECT_TRUE(workspace.frame.shapePopup.checked);
    ActionRegistry::Refresh(11454);
    EXPECT_TRUE(ActionRegistry::Get(11454)->IsChecked());
    // Another tool unchecks the popup.
    ActionRegistry::Run(2300);
    ActionRegistry::Refresh(11454);
    EXPECT_FALSE(workspace.frame.shapePopup.checked);
  }
  // The popup's own button: a running shape tool goes off, else the shape it shows comes back.
  FakeWorkspace workspace;
  ActionRegistry::Get(11454)->Run(Params<unsigned int>(11461));
  ActionRegistry::Run(11454);
  EXPECT_EQ(workspace.view.tool, 3);
  workspace.view.calls.clear();
  ActionRegistry::Run(11454);
  EXPECT_EQ(workspace.view.calls, (Calls{"SetShapeKind STAR", "SetTool 30"}));
  // Without the popup (hidden mode) nothing changes.
  workspace.frame.hasShapePopup = false;
  workspace.view.tool = 3;
  workspace.view.calls.clear();
  ActionRegistry::Get(11454)->Run(Params<unsigned int>(2382));
  EXPECT_TRUE(workspace.view.calls.empty());
  EXPECT_EQ(workspace.view.tool, 3);
}

TEST(CommentToolCommandsTest, TheNewCustomStampEntryRunsTheDialogAndStoresTheStampOnOk) {
  KeloTest::ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "custom");
  std::filesystem::create_directories(folder.Path() / "dynamic");
  StampsGalleryManager gallery(std::make_unique<StampStorage>([&] { return folder.Path() / "custom"; },
                                                              [&] { return folder.Path() / "dynamic"; }),
                               nullptr, [](std::function<void()>) {});
  gallery.SetSelectedStamp(StampsGalleryManager::kCreateCustom);
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 150 50] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto page = folder.Path() / "page.pdf";
  KeloTest::WriteFile(page, pdf.Bytes());
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    FakeWorkspace workspace;
    workspace.frame.gallery = &gallery;
    int runs = 0;
    workspace.frame.customStampDialog = [&](std::shared_ptr<StampInfoCustom>& stamp) {
      ++runs;
      EXPECT_EQ(stamp->kind, StampInfo::kCustom);
      EXPECT_TRUE(stamp->name.empty());
      if (!ok) return false;
      stamp->name = L"Seal";
      auto document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
      EXPECT_TRUE(document->Load(page));
      stamp->document = document;
      return true;
    };
    workspace.view.calls.clear();
    ActionRegistry::Run(2417);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(workspace.view.calls.empty()) << "the tool stays";
    ASSERT_EQ(gallery.GetCustomStamps().size(), ok ? 1u : 0u);
  }
  EXPECT_EQ(gallery.GetCustomStamps().begin()->second->name, L"Seal");
}

// A file qpdf encrypted, opened with its user password.
class UserDocument : public Core::Document {
 protected:
  bool RequestPassword() override {
    const auto handler = GetPDFFile().GetSecurityHandler();
    return !IsEncrypted() || (handler && handler->AuthenticateUser(L"U"));
  }
};

class CountingPresenter : public PermissionNoticePresenter {
 public:
  int shown = 0;
  void RunModal(PermissionDialog&) override { ++shown; }
};

TEST(CommentToolCommandsOracleTest, AFileThatRefusesCommentsShowsTheNoticeAndKeepsTheTool) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto plain = folder.Path() / "plain.pdf";
  KeloTest::WriteFile(plain, pdf.Bytes());
  // Comments may not be added or changed; the rest of the content may.
  const auto refused = folder.Path() / "refused.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(plain, {"U", "O", "128", "--annotate=n"}, refused));
  UserDocument document;
  ASSERT_TRUE(document.Load(refused));

  struct Case {
    int id;
    bool allowed;
  };
  // Notes, stamps, shapes and ink need the comment right; text markups and links only the right
  // to change the content.
  const Case cases[] = {{2300, false}, {2388, false}, {2381, false}, {2583, false},
                        {2551, false}, {2336, true},  {2378, true},  {2424, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    CountingPresenter presenter;
    const WorkspacePorts ports{&workspace.application, &workspace.fileOpen, &workspace.localization, &presenter};
    const WorkspacePorts previous = InstallWorkspacePorts(ports);
    workspace.controller.permissions.Assign(document.GetPDFFile().GetCryptSystem());
    workspace.view.calls.clear();
    if (c.id == 2381)
      ActionRegistry::Get(11454)->Run(Params<unsigned int>(2381));
    else
      ActionRegistry::Run(c.id);
    EXPECT_EQ(presenter.shown, c.allowed ? 0 : 1);
    if (c.allowed) {
      EXPECT_FALSE(workspace.view.calls.empty());
    } else {
      EXPECT_EQ(workspace.view.tool, 3) << "the tool stays";
      EXPECT_TRUE(workspace.view.calls.empty()) << workspace.view.calls[0];
    }
    InstallWorkspacePorts(previous);
  }
}

TEST(CommentToolCommandsOracleTest, SavingADynamicStampStoresItsAppearanceUnderItsNameAndNothingElse) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "custom");
  std::filesystem::create_directories(folder.Path() / "dynamic");
  StampsGalleryManager gallery(std::make_unique<StampStorage>([&] { return folder.Path() / "custom"; },
                                                              [&] { return folder.Path() / "dynamic"; }),
                               nullptr, [](std::function<void()>) {});
  // The view's document, with a form drawing a red 150 x 50 page: the stamp's appearance.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 150 50] /Contents 4 0 R /Resources << >> >>");
  pdf.AddStream(4, "", "1 0 0 rg 0 0 150 50 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  const auto source = folder.Path() / "view.pdf";
  KeloTest::WriteFile(source, pdf.Bytes());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  const std::shared_ptr<Core::XObjectForm> appearance = document.CreateFormXObjectFromPage(document, 0);
  ASSERT_TRUE(appearance);

  struct Case {
    const char* what;
    std::wstring name;
    bool dynamic;
    bool enabled;
    bool stored;
  };
  const Case cases[] = {
      {"a named dynamic stamp", L"Paid", true, true, true},
      // Enabled, as any named stamp, but only a dynamic one is saved.
      {"a named custom stamp", L"Seal", false, true, false},
      {"a dynamic stamp without a name", L"", true, false, false},
  };
  std::size_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.frame.gallery = &gallery;
    workspace.view.selectedStamp = DocumentViewPort::SelectedStamp{c.name, c.dynamic, appearance, &document};
    ActionRegistry::Refresh(2636);
    EXPECT_EQ(ActionRegistry::Get(2636)->IsEnabled(), c.enabled);
    ActionRegistry::Run(2636);
    stored += c.stored;
    ASSERT_EQ(gallery.GetDynamicStamps().size(), stored);
    EXPECT_TRUE(gallery.GetCustomStamps().empty());
    if (!c.stored) continue;
    const std::shared_ptr<StampInfoCustom> saved = gallery.GetDynamicStamps().rbegin()->second;
    EXPECT_EQ(saved->name, c.name);
    EXPECT_EQ(saved->kind, StampInfo::kDynamic);
    // The stored file is one page of the appearance's size that qpdf reads clean.
    const std::filesystem::path file = Platform::ToPath(saved->filePath);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(KeloTest::QpdfCheck(file));
    const auto box = KeloTest::RunTool("qpdf", {"--show-pages", file.string()});
    EXPECT_NE(box.output.find("page 1"), std::string::npos) << box;
    EXPECT_EQ(box.output.find("page 2"), std::string::npos) << box;
    // pdftoppm draws the stamp's appearance as that page.
    if (!KeloTest::HaveTool("pdftoppm")) continue;
    const auto png = folder.Path() / "stored";
    const auto drawn = KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", file.string(), png.string()});
    ASSERT_TRUE(drawn.Succeeded()) << drawn;
    const KeloTest::PageImage page = KeloTest::LoadPageImage(png.string() + ".png");
    ASSERT_EQ(page.width, 150);
    ASSERT_EQ(page.height, 50);
    EXPECT_EQ(page.pixels[25 * 150 + 75] & 0xFFFFFF, 0xFF0000u);
  }
  // Comments hidden: disabled.
  FakeWorkspace workspace;
  workspace.frame.gallery = &gallery;
  workspace.view.selectedStamp = DocumentViewPort::SelectedStamp{L"Paid", true, appearance, &document};
  workspace.view.commentsHidden = true;
  ActionRegistry::Refresh(2636);
  EXPECT_FALSE(ActionRegistry::Get(2636)->IsEnabled());
}

}  // namespace
}  // namespace comment_tool_commands_test
