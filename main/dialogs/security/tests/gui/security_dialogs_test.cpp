// The open-password and security settings dialogs over a real document: what they show (the lock
// picture, and every text whole in each language), what Apply refuses, and what a save then writes
// as qpdf reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/write/save_context.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/security/owner_password_dialog.h"
#include "main/dialogs/security/user_password_dialog.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/registry.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/password_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace security_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using O = Dialogs::OwnerPasswordDialog;
using U = Dialogs::UserPasswordDialog;
using C = Dialogs::PermissionChoices;

// Builds the smallest useful input, a catalog, a page tree and one empty page. The trailer names
// no encryption dictionary, so every test starts from an unprotected document. /Size 4 is the
// highest object number, 3, plus one, and must grow if an object is added.
std::string PlainFile() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

// A document that opens with the empty password or "user" and tells whether it was changed.
struct TestDocument : KeloTest::PasswordDocument {
  // Goes to true on the first change and is not reset here, so a test that checks it for several
  // rows needs a new document for each row.
  bool modified = false;
  void OnModified() override { modified = true; }
};

// A choice of a drop-down list as the user makes it: the selection, then the list's command.
template <class Base>
struct Chooser : Base {
  using Base::Base;
  // Both steps are needed. Selecting an item in code does not run the dialog's reaction to a
  // choice, such as the AES-256 notice; that comes with the command. Deriving from the dialog also
  // gives access to its protected OnCommand.
  void Choose(int id, int index) {
    this->SelectItem(id, index);
    this->OnCommand(id);
  }
};

// Gives each test its own folder, plain file, loaded document and empty password record. The
// member order matters: plain_ is built from folder_, and the document is destroyed before the
// folder that holds its file.
class SecurityDialogsTest : public ::testing::Test {
 protected:
  // A failed load ends the setup with a fatal failure, and GoogleTest then skips the test body, so
  // no dialog runs over an unloaded document.
  void SetUp() override {
    KeloTest::WriteFile(plain_, PlainFile());
    ASSERT_TRUE(document_.Load(plain_));
  }

  // Reads the settings from the document's own crypt system rather than from the dialog, so a test
  // sees what Apply handed over and what Cancel left alone.
  Core::CryptSettings Current() { return document_.GetPDFFile().GetCryptSystem()->GetSettings(); }

  // Hands back the document's own result code, where the tests expect 0 for success. Each call
  // takes a new context, so nothing carries over from an earlier save.
  std::uint32_t Save(const std::filesystem::path& path) {
    Core::SaveContext context;
    return document_.Save(path, false, context);
  }

  KeloTest::ScratchFolder folder_{"kelo_security_"};
  std::filesystem::path plain_ = folder_ / "plain.pdf";
  TestDocument document_;
  // Handed to the dialogs by reference: a successful Apply changes it, and it must outlive the
  // dialog that uses it.
  Dialogs::SecurityPasswords passwords_;
};

// Answers a message box, keeping its text.
std::function<void(Platform::Ui::Dialog&)> Note(std::vector<std::wstring>& texts) {
  // The vector is captured by reference, so it must live until the box has been answered. The cast
  // to a reference throws if the window that opened is not a message box, which makes an
  // unexpected dialog fail the test instead of being clicked away.
  return [&texts](Platform::Ui::Dialog& box) {
    texts.push_back(dynamic_cast<Message::Dialog&>(box).Text());
    box.Click(Ok);
  };
}

// Covers the starting state and an Apply with the box clear, which must succeed without a message
// and without adding protection.
TEST_F(SecurityDialogsTest, SecuritySettingsOpenOnAnUnprotectedDocumentWithEverythingAllowed) {
  O dialog(document_, passwords_);
  KeloTest::ScriptedResponder responder;
  // The script is queued before DoModal, which does not return until the dialog closes, so the
  // checks on open controls have to run in here. The argument gives the general dialog interface;
  // the captured object is used for Choices, which belongs to the derived class.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.SelectedItem(O::MethodListId), Core::CryptSettings::kAes128);
    EXPECT_EQ(d.ItemText(O::MethodListId), L"128-bit AES");
    EXPECT_FALSE(d.IsChecked(O::RequireId));
    EXPECT_EQ(dialog.Choices(), (C{C::kPrintHigh, C::kChangeAnyButExtract, true, true}));
    // With the require box clear, all the controls that depend on it are disabled, even though the
    // lists and boxes already show their values.
    for (int id : {O::MethodListId, O::PasswordId, O::ConfirmId, O::PrintingListId, O::ChangesListId, O::CopyingId,
                   O::ScreenReadersId})
      EXPECT_FALSE(d.IsItemEnabled(id)) << id;
    EXPECT_TRUE(d.IsItemEnabled(O::RequireId));
    EXPECT_EQ(d.ItemText(O::PasswordId), L"");
    d.Click(O::ApplyId);
  });
  EXPECT_EQ(dialog.DoModal(), Ok);
  // The cast compares the permissions as 32 plain bits. Read as a signed number they are negative,
  // because the high bits are set.
  EXPECT_EQ(static_cast<std::uint32_t>(Current().GetPermissions()), C::kUnrestricted);
  EXPECT_FALSE(Current().HasPasswords());
}

// Follows two dependencies between controls: the require box enables the rest, and a ticked
// copying box holds the screen readers box ticked.
TEST_F(SecurityDialogsTest, TheBoxesFollowTheRequireBoxAndCopyingTicksScreenReaders) {
  O dialog(document_, passwords_);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(O::RequireId);
    EXPECT_TRUE(d.IsItemEnabled(O::CopyingId));
    // Copying is ticked: the screen readers are ticked with it and cannot be cleared.
    EXPECT_FALSE(d.IsItemEnabled(O::ScreenReadersId));
    // Copying starts ticked on an unprotected document, so this click clears it. That releases the
    // screen readers box but leaves its tick in place.
    d.Click(O::CopyingId);
    EXPECT_TRUE(d.IsItemEnabled(O::ScreenReadersId));
    EXPECT_TRUE(d.IsChecked(O::ScreenReadersId));
    // Possible now that copying is clear. With both boxes cleared, their state differs from the
    // starting one, so the checks below would notice if clearing the require box brought the
    // initial choices back.
    d.Click(O::ScreenReadersId);
    d.SetItemText(O::PasswordId, L"typed");
    d.SetItemText(O::ConfirmId, L"typed");
    // Clearing the box empties the edits; the lists and boxes keep their values.
    d.Click(O::RequireId);
    EXPECT_EQ(d.ItemText(O::PasswordId), L"");
    EXPECT_EQ(d.ItemText(O::ConfirmId), L"");
    EXPECT_FALSE(d.IsChecked(O::CopyingId));
    EXPECT_FALSE(d.IsChecked(O::ScreenReadersId));
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_FALSE(Current().HasPasswords());
  // Ticking, typing and clearing change the controls alone; until Apply succeeds the document must
  // not count as modified.
  EXPECT_FALSE(document_.modified);
}

// Runs each refusal through whichever dialog the row names and ends with one pair of passwords
// that is accepted.
TEST_F(SecurityDialogsTest, ApplyRefusesAMissingMismatchedOrSharedPassword) {
  struct Row {
    bool owner;  // the security settings, else the open password
    // The last of these is the password the dialog does not edit. It goes into the opposite slot
    // of the record, so the security settings get it as the open password and the open password
    // dialog as the owner one.
    std::wstring password, confirm, other;
    std::wstring message;
  };
  // "Secret" against "secret" shows that the confirmation is compared with regard to case. The
  // accepted row stands last because it changes the shared document_, so the refusals before it
  // all meet an unprotected one.
  const Row rows[] = {
      {false, L"", L"", L"", L"Enter Document Open Password, please."},
      // Restrictions without a permissions password would bind nobody.
      {true, L"", L"", L"", L"Enter Document Permissions Password, please."},
      {false, L"Secret", L"secret", L"", L"The passwords entered do not match"},
      {true, L"same", L"same", L"same",
       L"The Document Open and Permission Passwords cannot be the same. Please enter a different Passwords"},
      {false, L"same", L"same", L"same",
       L"The Document Open and Permission Passwords cannot be the same. Please enter a different Passwords"},
      {true, L"other", L"other", L"same", L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.owner << " " << testing::PrintToString(row.password));
    // A new record for each row, since an accepted Apply stores the typed password in it.
    Dialogs::SecurityPasswords passwords;
    (row.owner ? passwords.user : passwords.owner) = Core::MakeSecretText(row.other);
    const int require = row.owner ? O::RequireId : U::RequireId;
    const int password = row.owner ? O::PasswordId : U::PasswordId;
    const int confirm = row.owner ? O::ConfirmId : U::ConfirmId;
    std::vector<std::wstring> messages;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(require);
      // Takes a right away, so that the row without a password asks for a real restriction and not
      // for full access.
      if (row.owner) d.SelectItem(O::PrintingListId, C::kPrintNone);
      d.SetItemText(password, row.password);
      d.SetItemText(confirm, row.confirm);
      // On refusal the message box opens and is answered inside this click. Control then comes
      // back with the dialog still open, which is why the refused rows have to cancel it. On
      // success the dialog closes by itself with Ok.
      d.Click(Dialogs::SecurityDialog::ApplyId);
      if (!row.message.empty()) {
        // What was typed stays for another try.
        EXPECT_EQ(d.ItemText(password), row.password);
        d.Click(Cancel);
      }
    });
    // The second script answers the message box that opens while the first one is still running.
    // It is queued just for rows that expect a message, so that none is left over.
    if (!row.message.empty()) responder.Dialog(Note(messages));
    int result = Cancel;
    if (row.owner) {
      O dialog(document_, passwords);
      result = dialog.DoModal();
    } else {
      U dialog(document_, passwords);
      result = dialog.DoModal();
    }
    EXPECT_EQ(result, row.message.empty() ? Ok : Cancel);
    EXPECT_EQ(messages, row.message.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{row.message});
    // A script left in the queue would mean that an expected window did not open.
    EXPECT_EQ(responder.Remaining(), 0u);
  }
}

// Types key by key, as a user would, into both edits up to the limit and one character beyond it.
TEST_F(SecurityDialogsTest, PasswordsTakeAtMostThirtyTwoCharacters) {
  U dialog(document_, passwords_);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(U::RequireId);
    for (int id : {U::PasswordId, U::ConfirmId}) {
      std::wstring typed;
      for (int i = 0; i < Dialogs::SecurityDialog::PasswordLimit; ++i) {
        // The letters repeat after 26: index 0 gives 'a', 25 gives 'z', 26 gives 'a' again and the
        // last, 31, gives 'f'. Neighbouring characters differ, so a dropped or swapped one would
        // show.
        typed += static_cast<wchar_t>(L'a' + i % 26);
        d.TypeInItem(id, static_cast<char32_t>(typed.back()));
      }
      ASSERT_EQ(d.ItemText(id), typed);
      // The 33rd character does not go in.
      d.TypeInItem(id, U'Z');
      EXPECT_EQ(d.ItemText(id), typed);
    }
    d.Click(Cancel);
  });
  dialog.DoModal();
}

// The notice belongs to the act of choosing and is not limited to once per dialog: two choices of
// AES-256 must bring two boxes.
TEST_F(SecurityDialogsTest, ChoosingAes256ShowsTheNoticeEachTime) {
  Chooser<U> dialog(document_, passwords_);
  std::vector<std::wstring> notices;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(U::RequireId);
    dialog.Choose(U::MethodListId, Core::CryptSettings::kAes256);
    // Moves away so that the next line is a new choice. This one must bring no notice, as just two
    // answers are queued and two texts expected.
    dialog.Choose(U::MethodListId, Core::CryptSettings::kRC4Bits128);
    dialog.Choose(U::MethodListId, Core::CryptSettings::kAes256);
    // The choice stays.
    EXPECT_EQ(d.SelectedItem(U::MethodListId), Core::CryptSettings::kAes256);
    d.Click(Cancel);
  });
  // Two answers, one for each AES-256 choice. Both boxes open while the first script is still
  // inside its Choose calls.
  responder.Dialog(Note(notices));
  responder.Dialog(Note(notices));
  dialog.DoModal();
  const std::wstring notice = L"Some PDF readers may not be able to open documents with a 256-bit AES encryption";
  EXPECT_EQ(notices, (std::vector<std::wstring>{notice, notice}));
}

// Every text of both dialogs lies wholly inside the room its control gives it, in each of the
// eight interface languages (the longest translations wrap where the English texts take one line),
// and no two controls other than the group frames overlap.
TEST_F(SecurityDialogsTest, EveryTextFitsItsControlInEachLanguage) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  // The manager is one object for the whole process, and another test may have initialized it
  // already.
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  ASSERT_TRUE(texts.IsInitialized());
  // Puts language 0 back however the test ends, including through a failed ASSERT, which returns
  // early. Otherwise later tests that compare English texts would meet the last language tried. It
  // is declared after home and so runs before home is destroyed.
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  // The controls with a caption of their own. Edits and lists are left out here and join further
  // down, for the overlap check alone.
  const std::vector<int> ownerTexts = {
      O::DescriptionId,   O::CompatibilityLabelId, O::GroupId,         O::RequireId,
      O::PasswordLabelId, O::ConfirmLabelId,       O::PrintingLabelId, O::ChangesLabelId,
      O::CopyingId,       O::ScreenReadersId,      O::ApplyId,         Cancel};
  const std::vector<int> userTexts = {U::DescriptionId,   U::GroupId,        U::RequireId, U::CompatibilityLabelId,
                                      U::PasswordLabelId, U::ConfirmLabelId, U::ApplyId,   Cancel};
  // Compares the measured text with the room inside its control in both directions. A width of
  // zero also fails, which catches a caption that is missing in some language.
  const auto fits = [](Platform::Ui::Dialog& d, const std::vector<int>& ids, int language) {
    for (int id : ids) {
      const Math::RECT room = d.ItemTextRect(id);
      const Platform::Ui::TextSize extent = d.ItemTextExtent(id);
      EXPECT_GT(extent.cx, 0) << "language " << language << ", control " << id;
      EXPECT_LE(extent.cx, room.right - room.left) << "language " << language << ", control " << id;
      EXPECT_LE(extent.cy, room.bottom - room.top) << "language " << language << ", control " << id;
    }
  };
  // Every pair but those with the group frame, which holds the others.
  const auto apart = [](Platform::Ui::Dialog& d, const std::vector<int>& ids, int frame, int language) {
    // Starting j at i + 1 visits each pair once and never compares a control with itself.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      for (std::size_t j = i + 1; j < ids.size(); ++j) {
        if (ids[i] == frame || ids[j] == frame) continue;
        const Math::RECT a = d.ItemRect(ids[i]), b = d.ItemRect(ids[j]);
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Touching edges pass: a control ending at x = 100 and another starting at x = 100 do not
        // overlap.
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
            << "language " << language << ", controls " << ids[i] << " and " << ids[j];
      }
    }
  };
  for (int language = 0; language < 8; ++language) {
    texts.SetLanguage(language);
    ASSERT_EQ(texts.GetCurrentLanguage(), language);
    {
      // Each language gets a newly built dialog, made after the language was set, so that its
      // captions and layout come up in that language.
      O dialog(document_, passwords_);
      KeloTest::ScriptedResponder responder;
      responder.Dialog([&](Platform::Ui::Dialog& d) {
        std::vector<int> all = ownerTexts;
        for (int id : {O::MethodListId, O::PasswordId, O::ConfirmId, O::PrintingListId, O::ChangesListId})
          all.push_back(id);
        fits(d, ownerTexts, language);
        apart(d, all, O::GroupId, language);
        d.Click(Cancel);
      });
      dialog.DoModal();
    }
    {
      U dialog(document_, passwords_);
      KeloTest::ScriptedResponder responder;
      responder.Dialog([&](Platform::Ui::Dialog& d) {
        std::vector<int> all = userTexts;
        for (int id : {U::MethodListId, U::PasswordId, U::ConfirmId}) all.push_back(id);
        fits(d, userTexts, language);
        apart(d, all, U::GroupId, language);
        d.Click(Cancel);
      });
      dialog.DoModal();
    }
  }
}

// Both dialogs draw the program's lock picture at their top left at its own size: the grabbed
// pixels are the picture's over the white background, within 2 per channel.
TEST_F(SecurityDialogsTest, BothDialogsDrawTheLockPictureAtTheirTopLeft) {
  // The loader is shared by the skin dialogs and not held by one object, so it is set before
  // either dialog is built and emptied again at the end.
  Dialogs::SkinDialog::SetPictureLoader(&Ribbon::CommandIcons::LoadPicture);
  Platform::Ui::PaintSurface lock;
  ASSERT_TRUE(Dialogs::SkinDialog::LoadPicture(Dialogs::SecurityDialog::LockPictureId, lock));
  ASSERT_GT(lock.Width(), 0);
  // White shows through by the uncovered share, so each channel gains 255 - alpha. With alpha 128
  // and a channel of 64 the result is 64 + 127 = 191; a fully transparent pixel gives 255. The
  // limit of 255 keeps a sum from spilling into the next channel. The top byte of the result stays
  // 0.
  const auto over = [](std::uint32_t premultiplied) {
    // Premultiplied colour over white.
    const std::uint32_t alpha = premultiplied >> 24;
    std::uint32_t pixel = 0;
    for (int shift : {16, 8, 0})
      pixel |= std::min<std::uint32_t>(255, ((premultiplied >> shift) & 0xFF) + (255 - alpha)) << shift;
    return pixel;
  };
  // Counts the pixels that are not white once composed. More than a quarter must be, or a dialog
  // that drew nothing on its white background could pass the comparison below.
  int coloured = 0;
  for (int y = 0; y < lock.Height(); ++y)
    for (int x = 0; x < lock.Width(); ++x) coloured += (over(lock.Pixel(x, y)) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(coloured, lock.Width() * lock.Height() / 4) << "the picture is mostly empty";
  const auto check = [&](Platform::Ui::Dialog& d) {
    const KeloTest::PageImage shown = KeloTest::Grab(d);
    int differing = 0;
    for (int y = 0; y < lock.Height(); ++y) {
      for (int x = 0; x < lock.Width(); ++x) {
        const int sx = Dialogs::SecurityDialog::LockPictureX + x, sy = Dialogs::SecurityDialog::LockPictureY + y;
        // Both bounds are checked before the pixel is read, because the index below is computed
        // from them: a column past the right edge would silently read from the next row.
        ASSERT_LT(sx, shown.width);
        ASSERT_LT(sy, shown.height);
        const std::uint32_t got = shown.pixels[static_cast<std::size_t>(sy) * shown.width + sx];
        const std::uint32_t want = over(lock.Pixel(x, y));
        // Red, green and blue are compared one by one and failures are summed, so a wrong picture
        // gives one count instead of a message for each pixel.
        for (int shift : {16, 8, 0})
          if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 2)
            ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
    d.Click(Cancel);
  };
  {
    O dialog(document_, passwords_);
    KeloTest::ScriptedResponder responder;
    responder.Dialog(check);
    dialog.DoModal();
  }
  {
    U dialog(document_, passwords_);
    KeloTest::ScriptedResponder responder;
    responder.Dialog(check);
    dialog.DoModal();
  }
  Dialogs::SkinDialog::SetPictureLoader({});
}

// The rest of the line of qpdf's --show-encryption report that starts with `prefix`; empty when
// no line does.
std::string ShownAfter(const std::string& report, const std::string& prefix) {
  // Walks the report line by line and tests the prefix at line starts alone, so the same letters
  // in the middle of a line do not match. For the line "R = 3" and the prefix "R = " the answer is
  // "3".
  std::size_t begin = 0;
  while (begin < report.size()) {
    // The search gives npos when the last line has no line break. As npos is the largest value of
    // its type, the minimum turns it into the end of the report.
    const std::size_t end = std::min(report.find('\n', begin), report.size());
    if (report.compare(begin, prefix.size(), prefix) == 0)
      return report.substr(begin + prefix.size(), end - begin - prefix.size());
    // Steps over the line break. After a last line without one this is one past the size, which
    // still ends the loop.
    begin = end + 1;
  }
  return "";
}

// Adds nothing to the fixture but a suite name of its own, so the tests that need qpdf can be
// selected or left out together.
class SecurityDialogsOracleTest : public SecurityDialogsTest {};

// Takes each method through the whole way: choices in the dialog, a save, qpdf's reading of the
// file, and the dialog again over the reopened file.
TEST_F(SecurityDialogsOracleTest, TheSavedFileCarriesTheChosenPermissionsAndMethod) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Row {
    int method;
    C choices;
    // The expected permissions as 32 bits, written in hexadecimal to keep the single rights
    // visible.
    std::uint32_t flags;
    const char* revision;
    // Empty for the two RC4 rows: the report has no such line for them, and ShownAfter answers a
    // missing line with an empty string.
    const char* streamMethod;  // qpdf names it from V 4 on
  };
  // The first row, with everything refused, gives the base 0xFFFFF0C0. Low-quality printing adds
  // 4, changing pages adds 0x400 and comments add 0x120. The last row allows everything the lists
  // and boxes offer, and its value still lacks the 0x400 bit.
  const Row rows[] = {
      {Core::CryptSettings::kAes128, {C::kPrintNone, C::kChangeNone, false, false}, 0xFFFFF0C0, "4", "AESv2"},
      {Core::CryptSettings::kRC4Bits128, {C::kPrintLow, C::kChangePages, false, false}, 0xFFFFF0C4 + 0x400, "3", ""},
      {Core::CryptSettings::kAes256,
       {C::kPrintNone, C::kChangeComments, false, false},
       0xFFFFF0C0 + 0x120,
       "5",
       "AESv3"},
      {Core::CryptSettings::kRC4Bits40, {C::kPrintHigh, C::kChangeAnyButExtract, true, true}, 0xFFFFFBFC, "2", ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.flags);
    // Document and password record are new for each row, so no method, password or modified flag
    // is inherited from the row before.
    TestDocument document;
    ASSERT_TRUE(document.Load(plain_));
    Dialogs::SecurityPasswords passwords;
    Chooser<O> dialog(document, passwords);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(O::RequireId);
      // Runs the list's command as well, so the AES-256 row opens its notice in the middle of this
      // call; the extra script queued below answers it.
      dialog.Choose(O::MethodListId, row.method);
      d.SetItemText(O::PasswordId, L"owner");
      d.SetItemText(O::ConfirmId, L"owner");
      d.SelectItem(O::PrintingListId, row.choices.printing);
      d.SelectItem(O::ChangesListId, row.choices.changes);
      // A click toggles, so it is made just where the state differs from the wanted one. Copying
      // comes first, because the screen readers box is disabled while copying is ticked. In the
      // first row this click clears copying and the next one clears screen readers; in the last
      // row neither is clicked.
      if (d.IsChecked(O::CopyingId) != row.choices.copying) d.Click(O::CopyingId);
      if (d.IsChecked(O::ScreenReadersId) != row.choices.screenReaders) d.Click(O::ScreenReadersId);
      d.Click(O::ApplyId);
    });
    if (row.method == Core::CryptSettings::kAes256) responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Ok); });
    ASSERT_EQ(dialog.DoModal(), Ok);
    EXPECT_TRUE(document.modified);
    const auto saved = folder_ / ("protected" + std::to_string(++n) + ".pdf");
    Core::SaveContext context;
    ASSERT_EQ(document.Save(saved, false, context), 0u);

    const auto shown = KeloTest::RunTool("qpdf", {"--show-encryption", saved.string()});
    ASSERT_TRUE(shown.QpdfSucceeded()) << shown;
    // qpdf prints P as a signed decimal, so the flags are turned into one first: 0xFFFFF0C0
    // becomes -3904.
    EXPECT_EQ(ShownAfter(shown.output, "P = "), std::to_string(static_cast<std::int32_t>(row.flags))) << shown.output;
    EXPECT_EQ(ShownAfter(shown.output, "R = "), row.revision) << shown.output;
    EXPECT_EQ(ShownAfter(shown.output, "stream encryption method: "), row.streamMethod) << shown.output;
    // The empty open password reads it; the owner password is the one typed.
    EXPECT_EQ(KeloTest::RunTool("qpdf", {"--requires-password", saved.string()}).status, 3);
    EXPECT_TRUE(KeloTest::RunTool("qpdf", {"--password=owner", "--check", saved.string()}).QpdfSucceeded());

    // Reopened, the dialog shows the same choices again.
    KeloTest::PasswordDocument reopened;
    ASSERT_TRUE(reopened.Load(saved));
    // The file does not give its passwords back, so the record is filled by hand with the owner
    // password, as if the user had entered it.
    Dialogs::SecurityPasswords known;
    known.owner = Core::MakeSecretText(L"owner");
    O again(reopened, known);
    KeloTest::ScriptedResponder second;
    second.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_TRUE(d.IsChecked(O::RequireId));
      EXPECT_EQ(d.SelectedItem(O::MethodListId), row.method);
      // Closes the circle: the permission bits read from the file must turn back into the same
      // list entries and boxes that produced them.
      EXPECT_EQ(again.Choices(), row.choices);
      d.Click(Cancel);
    });
    again.DoModal();
  }
}

// Sets an open password, saves, reopens the result, removes the password again and saves once
// more, with qpdf judging both files.
TEST_F(SecurityDialogsOracleTest, AnOpenPasswordIsRequiredAndClearingBothSavesThePlainFile) {
  KELO_REQUIRE_TOOL("qpdf");
  U dialog(document_, passwords_);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(U::RequireId);
    d.SetItemText(U::PasswordId, L"user");
    d.SetItemText(U::ConfirmId, L"user");
    d.Click(U::ApplyId);
  });
  ASSERT_EQ(dialog.DoModal(), Ok);
  const auto locked = folder_ / "locked.pdf";
  ASSERT_EQ(Save(locked), 0u);
  // With this option qpdf exits with 0 when a password is needed, 3 when the file is encrypted but
  // opens without one, and 2 when it is not encrypted.
  EXPECT_EQ(KeloTest::RunTool("qpdf", {"--requires-password", locked.string()}).status, 0);
  EXPECT_TRUE(KeloTest::RunTool("qpdf", {"--password=user", "--check", locked.string()}).QpdfSucceeded());

  // Opened again with its password, the dialog shows it, and clearing the box removes it.
  KeloTest::PasswordDocument reopened;
  ASSERT_TRUE(reopened.Load(locked));
  Dialogs::SecurityPasswords known;
  known.user = Core::MakeSecretText(L"user");
  U clear(reopened, known);
  KeloTest::ScriptedResponder second;
  second.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(U::RequireId));
    EXPECT_EQ(d.ItemText(U::PasswordId), L"user");
    // The box starts ticked here, so the click clears it and empties the edits. Apply then accepts
    // the missing password, which it refuses while the box is ticked.
    d.Click(U::RequireId);
    d.Click(U::ApplyId);
  });
  ASSERT_EQ(clear.DoModal(), Ok);
  // Apply must also empty the shared record; a password left there would come back as the current
  // one the next time a dialog opens.
  EXPECT_TRUE(known.User().empty());
  const auto plain = folder_ / "plain again.pdf";
  Core::SaveContext context;
  ASSERT_EQ(reopened.Save(plain, false, context), 0u);
  // Exit status 2 is qpdf's answer for a file without encryption, so removing the last password
  // removed the protection as a whole.
  EXPECT_EQ(KeloTest::RunTool("qpdf", {"--is-encrypted", plain.string()}).status, 2);
}

// A password beyond ASCII typed into the dialog: kept where the chosen method holds it (qpdf opens
// the saved file with it), refused with a message before anything changes where it does not.
TEST_F(SecurityDialogsOracleTest, PasswordsBeyondAsciiAreKeptOrRefusedByTheMethod) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::wstring refused =
      L"The password has a character that the chosen encryption method cannot hold. Choose 256-bit AES, or use only "
      L"Latin letters, digits and punctuation.";
  // The same Cyrillic word is refused with AES-128 and kept with AES-256, so the method decides
  // and not the text alone. In the mixed row the Japanese characters are enough to refuse the
  // whole password, although it starts with plain letters.
  const struct {
    int method;
    const wchar_t* typed;
    // The typed password again as UTF-8 bytes, for qpdf's command line. Refused rows leave it
    // empty, as no file is opened with it.
    const char* utf8;
    bool kept;
  } rows[] = {
      {Core::CryptSettings::kRC4Bits40, L"\u00D6pen-42", "\xC3\x96pen-42", true},
      {Core::CryptSettings::kAes128, L"\u00D6pen-42", "\xC3\x96pen-42", true},
      {Core::CryptSettings::kAes128, L"\u041F\u0430\u0440\u043E\u043B\u044C", "", false},
      {Core::CryptSettings::kRC4Bits128, L"Caf\u00E9 \u65E5\u672C", "", false},
      {Core::CryptSettings::kAes256, L"\u041F\u0430\u0440\u043E\u043B\u044C",
       "\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.method << " " << testing::PrintToString(row.utf8));
    TestDocument document;
    ASSERT_TRUE(document.Load(plain_));
    Dialogs::SecurityPasswords passwords;
    std::vector<std::wstring> messages;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(U::RequireId);
      // Selects without the list's command, so the AES-256 row brings up no notice and needs no
      // script for one.
      d.SelectItem(U::MethodListId, row.method);
      d.SetItemText(U::PasswordId, row.typed);
      d.SetItemText(U::ConfirmId, row.typed);
      d.Click(U::ApplyId);
      // A refusal leaves the dialog open, and without this click DoModal would not return.
      if (!row.kept) d.Click(Cancel);
    });
    if (!row.kept) responder.Dialog(Note(messages));
    U dialog(document, passwords);
    EXPECT_EQ(dialog.DoModal(), row.kept ? Ok : Cancel);
    EXPECT_EQ(responder.Remaining(), 0u);
    // For refused rows this shows that the check comes before any change to the document.
    EXPECT_EQ(document.modified, row.kept);
    const auto saved = folder_ / "saved.pdf";
    Core::SaveContext context;
    // Refused rows are saved too: the file must come out unencrypted, which proves that no
    // half-made settings reached the document. The name is reused, as each row finishes with its
    // file before the next one writes it.
    ASSERT_EQ(document.Save(saved, false, context), 0u);
    if (!row.kept) {
      EXPECT_EQ(messages, std::vector<std::wstring>{refused});
      EXPECT_EQ(KeloTest::RunTool("qpdf", {"--requires-password", saved.string()}).status, 2);
      continue;
    }
    const KeloTest::ToolResult shown =
        KeloTest::RunTool("qpdf", {"--show-encryption", std::string("--password=") + row.utf8, saved.string()});
    // The report says which of the two passwords matched. It must be the user one, since this
    // dialog sets the password for opening.
    EXPECT_NE(shown.output.find("Supplied password is user password"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace security_dialogs_test
