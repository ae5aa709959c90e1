#include "main/command/permissions/document_permissions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/command/actions/frame_accessors.h"
#include "main/command/localization_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"

namespace document_permissions_test {
namespace {

// Answers every key with the key itself.
class KeyLocalization : public Command::LocalizationPort {
 public:
  std::wstring GetString(std::string_view key) override { return std::wstring(key.begin(), key.end()); }
  std::wstring LoadStringById(int id) override { return L"#" + std::to_wstring(id); }
};

// Writes down every notice; ticks "do not show again" while `silence` is set.
class RecordingPresenter : public Command::PermissionNoticePresenter {
 public:
  std::vector<std::wstring> messages;
  std::vector<int> images;
  std::wstring caption;
  bool silence = false;
  void RunModal(Command::PermissionDialog& dialog) override {
    messages.push_back(dialog.GetMessage());
    images.push_back(dialog.GetOperationImage());
    caption = dialog.GetCaption();
    if (silence) dialog.OnDoNotShowClicked(true);
  }
};

class DocumentPermissionsTest : public testing::Test {
 protected:
  DocumentPermissionsTest() {
    previous_ = Command::InstallWorkspacePorts({nullptr, nullptr, &localization_, &presenter});
  }
  ~DocumentPermissionsTest() override { Command::InstallWorkspacePorts(previous_); }

  RecordingPresenter presenter;

 private:
  KeyLocalization localization_;
  Command::WorkspacePorts previous_;
};

constexpr std::int32_t Flags(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

TEST_F(DocumentPermissionsTest, KindsDecideOnTheFlags) {
  using enum Command::Permission;
  struct Case {
    const char* name;
    std::int32_t flags;
    std::vector<unsigned> allowed;
    std::vector<unsigned> refused;
  };
  const Case cases[] = {
      {"nothing granted",
       Flags(0xFFFFF0C0),
       {kSave, 36, 63, 1000},
       {kPrint, kInsertPages, kRotatePages, kDeletePages, kSplitDocument, kHighQualityPrint, kCopy, kFillForms,
        kOptimizedSave, kExtractPages}},
      {"high quality without print", Flags(0xFFFFF0C0 | 0x800), {kHighQualityPrint, kSave}, {kPrint}},
      {"assemble without modify",
       Flags(0xFFFFF0C0 | 0x400),
       {kInsertPages, kRotatePages, kDeletePages, kSplitDocument},
       {kReplacePages, kExtractPages, kModifyContents}},
      {"assemble and modify",
       Flags(0xFFFFF0C0 | 0x408),
       {kReplacePages, kExtractPages, kModifyContents, kPaste, kModifyLinks, kChangeResolution, kCreateFormFields},
       {kCut}},
      {"copy without modify",
       Flags(0xFFFFF0C0 | 0x010),
       {kCopy, kConvertToWord, kConvertToHtml, kConvertToImage, kConvertToExcel, kConvertToTxt, kCopyToPdf,
        kCopyAlternate, kOptimizedSave},
       {kCut, kRenameBookmark}},
      {"copy with modify", Flags(0xFFFFF0C0 | 0x018), {kCut}, {kRenameBookmark}},
      {"accessibility alone", Flags(0xFFFFF0C0 | 0x200), {kCopy, kCopyAlternate}, {kConvertToWord, kOptimizedSave}},
      {"copy and high quality", Flags(0xFFFFF0C0 | 0x810), {kRenameBookmark}, {}},
      {"annotations",
       Flags(0xFFFFF0C0 | 0x020),
       {kModifyAnnotations, kModifyStamps, kModifyShapes, kModifyInk, kFillForms, kCreateFormFields},
       {kModifyContents, kModifyLinks}},
      {"form filling", Flags(0xFFFFF0C0 | 0x100), {kFillForms}, {kCreateFormFields, kModifyAnnotations}},
      {"save without any of its bits", Flags(0xFFFFF000 & ~0x840u), {}, {kSave}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const unsigned kind : c.allowed) EXPECT_TRUE(Command::DocumentPermissions::FlagsAllow(c.flags, kind)) << kind;
    for (const unsigned kind : c.refused) EXPECT_FALSE(Command::DocumentPermissions::FlagsAllow(c.flags, kind)) << kind;
  }
}

TEST_F(DocumentPermissionsTest, ANeverAssignedObjectFollowsTheInitialFlags) {
  Command::DocumentPermissions permissions;
  EXPECT_EQ(permissions.GetFlags(), -1028);
  EXPECT_TRUE(permissions.IsAllowed(Command::Permission::kInsertPages, false));
  EXPECT_FALSE(permissions.IsAllowed(Command::Permission::kExtractPages, false));
  EXPECT_TRUE(permissions.IsAllowed(36, true));
  EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(DocumentPermissionsTest, AFileWithoutHandlerAllowsEverythingSilently) {
  Command::DocumentPermissions permissions;
  permissions.Assign(nullptr);
  for (unsigned kind = 0; kind < 40; ++kind) EXPECT_TRUE(permissions.IsAllowed(kind, true)) << kind;
  EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(DocumentPermissionsTest, TheNoticeShowsUntilTheUserSilencesItsKind) {
  Command::DocumentPermissions permissions;
  EXPECT_FALSE(permissions.IsAllowed(Command::Permission::kExtractPages, true));
  EXPECT_FALSE(permissions.IsAllowed(Command::Permission::kExtractPages, false));  // silent: no notice
  ASSERT_EQ(presenter.messages.size(), 1u);
  EXPECT_EQ(presenter.messages[0], L"IDS_ALLOW_EXTRACT_PAGE");
  EXPECT_EQ(presenter.images[0], 11207);
  EXPECT_EQ(presenter.caption, L"#2410");
  EXPECT_TRUE(permissions.IsOffered(Command::Permission::kExtractPages));

  presenter.silence = true;
  EXPECT_FALSE(permissions.IsAllowed(Command::Permission::kExtractPages, true));
  EXPECT_FALSE(permissions.IsOffered(Command::Permission::kExtractPages));
  presenter.silence = false;
  EXPECT_FALSE(permissions.IsAllowed(Command::Permission::kExtractPages, true));
  EXPECT_EQ(presenter.messages.size(), 2u);

  // Another kind is not silenced with it.
  EXPECT_TRUE(permissions.IsOffered(Command::Permission::kRenameBookmark));
  // The next Assign offers every kind again.
  permissions.Assign(nullptr);
  EXPECT_TRUE(permissions.IsOffered(Command::Permission::kExtractPages));
}

TEST_F(DocumentPermissionsTest, KindsSharingANoticeAreSilencedApart) {
  Command::DocumentPermissions refusing;
  presenter.silence = true;
  refusing.ShowNotAllowed(Command::Permission::kModifyContents);
  EXPECT_FALSE(refusing.IsOffered(Command::Permission::kModifyContents));
  EXPECT_TRUE(refusing.IsOffered(Command::Permission::kModifyLinks));
  presenter.silence = false;
  refusing.ShowNotAllowed(Command::Permission::kModifyLinks);
  EXPECT_EQ(presenter.messages, (std::vector<std::wstring>{L"IDS_MODIFY_CONTENTS", L"IDS_MODIFY_CONTENTS"}));
}

TEST_F(DocumentPermissionsTest, NoticesWithoutTextOrOutOfRange) {
  Command::DocumentPermissions permissions;
  permissions.ShowNotAllowed(Command::Permission::kRenameBookmark);  // renaming a bookmark never shows anything
  EXPECT_TRUE(presenter.messages.empty());
  permissions.ShowNotAllowed(Command::Permission::kSave);
  ASSERT_EQ(presenter.images.size(), 1u);
  EXPECT_EQ(presenter.images[0], 0);
  EXPECT_THROW(permissions.IsEnabled(64), std::out_of_range);
  EXPECT_THROW(permissions.ShowNotAllowed(64), std::out_of_range);
  EXPECT_TRUE(permissions.IsEnabled(63));
}

TEST(PermissionDialogTest, TheCheckBoxDecidesShowAgain) {
  Command::PermissionDialog dialog(L"text", 3574);
  EXPECT_TRUE(dialog.ShowAgain());
  dialog.OnDoNotShowClicked(true);
  EXPECT_FALSE(dialog.ShowAgain());
  dialog.OnDoNotShowClicked(false);
  EXPECT_TRUE(dialog.ShowAgain());
}

}  // namespace
}  // namespace document_permissions_test
