// The digital-ID import, offscreen, over a PKCS#12 file made by openssl: an empty path and a
// wrong password are refused with their messages and the dialog stays; the right password adds
// the identity once, and importing it again answers the same entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/signatures/signature_certificate_list.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/signatures/new_digital_id_dialog.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace new_digital_id_dialog_test {
namespace {

namespace fs = std::filesystem;
using Dialogs::NewDigitalIDDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// An identity "Rui Costa" in id.p12 under `folder`, protected by `password`; empty when openssl fails.
fs::path MakePkcs12(const fs::path& folder, const std::string& password) {
  const std::string key = (folder / "key.pem").string(), certificate = (folder / "cert.pem").string();
  const fs::path identity = folder / "id.p12";
  const auto made = KeloTest::RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                                  "-out", certificate, "-days", "30", "-subj", "/CN=Rui Costa"});
  const auto packed = KeloTest::RunTool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", certificate, "-out",
                                                    identity.string(), "-passout", "pass:" + password});
  EXPECT_TRUE(made.Succeeded()) << made;
  EXPECT_TRUE(packed.Succeeded()) << packed;
  return made.Succeeded() && packed.Succeeded() ? identity : fs::path();
}

TEST(NewDigitalIDDialogOracleTest, ImportsAnIdentityOnceAndRefusesWhatDoesNotOpen) {
  KELO_REQUIRE_TOOL("openssl");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const std::string password = "çé 42";
  const fs::path file = MakePkcs12(folder.Path(), password);
  ASSERT_FALSE(file.empty());
  Core::SignatureCertificateList identities(folder / "certificates");
  const int before = identities.Count();

  struct Case {
    const char* name;
    bool browse;
    std::vector<std::wstring> refusedPasswords;  // typed and refused, in order
    const wchar_t* password;  // then OK with it, or Cancel when null
    std::vector<std::wstring> messages;
    int result;
    int count;  // entries afterwards, beyond those before
  };
  const std::wstring wrong = L"Error during digital ID creation";
  const Case cases[] = {
      {"OK without a path asks for one", false, {L""}, nullptr, {L"Choose file path, please"}, Cancel, 0},
      {"a wrong password is refused, then the right one taken",
       true,
       {L"wrong", L""},
       L"\u00E7\u00E9 42",
       {wrong, wrong},
       Ok,
       1},
      {"the same identity again adds nothing", true, {}, L"\u00E7\u00E9 42", {}, Ok, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScriptedResponder responder;
    std::vector<std::wstring> messages;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // The path is chosen, never typed.
      EXPECT_FALSE(d.TypeInItem(NewDigitalIDDialog::kPath, U'x'));
      EXPECT_EQ(d.ItemText(NewDigitalIDDialog::kPath), L"");
      if (c.browse) d.Click(NewDigitalIDDialog::kBrowse);
      for (const std::wstring& typed : c.refusedPasswords) {
        d.SetItemText(NewDigitalIDDialog::kPassword, typed);
        d.Click(NewDigitalIDDialog::kOk);
        EXPECT_TRUE(d.IsRunning());
        EXPECT_EQ(d.ItemText(NewDigitalIDDialog::kPassword), typed) << "the entries stay";
      }
      if (!c.password) return d.Click(NewDigitalIDDialog::kCancel);
      d.SetItemText(NewDigitalIDDialog::kPassword, c.password);
      d.Click(NewDigitalIDDialog::kOk);
    });
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      responder.Dialog([&](Platform::Ui::Dialog& box) {
        messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
        box.Click(Ok);
      });
    NewDigitalIDDialog dialog(identities, [&]() -> std::optional<fs::path> { return file; });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(identities.Count(), before + c.count);
    if (c.result == Ok) {
      EXPECT_EQ(dialog.GetCertificateIndex(), before);
      ASSERT_NE(identities.At(before), nullptr);
      EXPECT_EQ(identities.At(before)->GetName(), L"Rui Costa");
    } else {
      EXPECT_EQ(dialog.GetCertificateIndex(), 0);
    }
  }
}

}  // namespace
}  // namespace new_digital_id_dialog_test
