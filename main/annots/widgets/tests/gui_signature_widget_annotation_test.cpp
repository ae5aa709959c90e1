// The rows of a signature field's widget in each state of its field and identity, what they set,
// and a save that signs with a new identity kept in a PKCS#12 file, read back by pdfsig and
// openssl.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/signature_fixture.h"
#include "main/controls/properties/property.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/pdfsig_fixture.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace gui_signature_widget_annotation_test {
namespace {

namespace fs = std::filesystem;
using Annots::GUISignatureWidgetAnnotation;
using Identity = std::shared_ptr<Core::SignatureCertificate>;
using WidgetsTest::kOnApproval;
using WidgetsTest::SignatureView;

// The captions (the test host gives the keys) of the rows this kind adds, by a short name.
const std::map<std::string, std::wstring> kRows = {
    {"Icon", L"ID_FORM_PROPERTIES_ICON"},
    {"Reason", L"IDS_STATIC_REASON"},
    {"Name", L"IDS_FORM_PROPERTIES_NAME@Certificate"},
    {"Email", L"IDS_NEWDIGID_STR_EMAIL"},
    {"Organization", L"IDS_NEWDIGID_STR_ORGANIZATION_NAME"},
    {"Unit", L"IDS_NEWDIGID_STR_ORGANIZATION_UNIT"},
    {"Duration", L"IDS_NEWDIGID_STR_DURATION"},
    {"Country", L"IDS_NEWDIGID_STR_COUNTRY_REGION"},
    {"Key", L"IDS_NEWDIGID_STR_KEY_ALGORITHM"},
    {"Storage", L"IDS_NEWDIGID_STR_STORAGE_TYPE"},
    {"Path", L"IDS_NEWDIGID_STR_SAVE_PATH"},
    {"Password", L"IDS_FORM_PROPERTIES_PASSWORD"},
    {"Valid", L"IDS_SIGNDLG_STR_VALID_ID"},
    {"Changed", L"IDS_SIGNDLG_STR_DOCUMENT_CHANGED_ID"},
    {"Trust", L"IDS_SIGNDLG_STR_CONTACT_TRUST_ID"},
};

// The row captioned `key` ("KEY@GROUP" picks the group, whose caption is a key too); null when none.
std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& key) {
  // Without an '@' find gives npos, and substr then keeps the whole key.
  // "IDS_FORM_PROPERTIES_NAME@Certificate" is cut to "IDS_FORM_PROPERTIES_NAME".
  const std::size_t at = key.find(L'@');
  const std::wstring name = key.substr(0, at);
  for (const auto& list : properties.lists)
    for (const auto& group : list->groups) {
      // The text after the '@' is not compared: its presence alone limits the search to the
      // certificate group. Without it the first row of that caption in any group is taken, which
      // would be ambiguous for a caption used twice.
      if (at != std::wstring::npos && group->name != L"IDS_SIGNDLG_STR_CERTIFICATE_ID") continue;
      for (const auto& property : group->properties)
        if (property->name == name) return property;
    }
  return nullptr;
}

// T must be the exact value type of the row, since the cast gives null for another type just as
// for a missing row. String literals need T spelled out, or it would be deduced as an array. The
// assertion leaves only this function, so the calling test goes on after a failure.
template <typename T>
void Set(const Controls::Properties& properties, const std::wstring& key, const T& value) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  ASSERT_NE(row, nullptr) << Common::WideToUtf8(key);
  row->Set(value);
}

// Returns a value, so it can't use ASSERT_NE, which needs a void function. A missing row or
// another type is reported and gives an empty T instead.
template <typename T>
T Get(const Controls::Properties& properties, const std::wstring& key) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  EXPECT_NE(row, nullptr) << Common::WideToUtf8(key);
  return row ? row->Get() : T{};
}

// The short names of the kind's rows that are shown, and of those that are also read-only.
struct States {
  // Short names joined by single spaces, in the order StatesOf asks for them.
  std::string shown;
  // A subset of shown: a hidden row is not listed here even when it is read-only.
  std::string readOnly;
};
States StatesOf(const Controls::Properties& properties) {
  States states;
  // A fixed order, because kRows is a map and would give the names alphabetically. The expected
  // strings of the tests follow this order, so a new row has to be added in kRows, here and there.
  const char* order[] = {"Icon", "Reason",  "Name", "Email",    "Organization", "Unit",    "Duration", "Country",
                         "Key",  "Storage", "Path", "Password", "Valid",        "Changed", "Trust"};
  for (const char* name : order) {
    const auto row = Row(properties, kRows.at(name));
    if (!row) {
      // Every row is expected to exist in every state, hidden when it does not apply; one that is
      // absent altogether is a failure.
      ADD_FAILURE() << "no row " << name;
      continue;
    }
    if (row->isHidden()) continue;
    states.shown += (states.shown.empty() ? "" : " ") + std::string(name);
    if (row->isReadOnly()) states.readOnly += (states.readOnly.empty() ? "" : " ") + std::string(name);
  }
  return states;
}

// A private home: the documents folder, the settings and the certificate stores.
struct PrivateHome {
  // Members are built in this order and destroyed in reverse: the folder has to exist before HOME
  // can name it, HOME is set before the store is built, and the folder goes last.
  KeloTest::ScratchFolder folder{"kelo-signature-home-"};
  KeloTest::ScopedEnv home{"HOME", folder.Path().string()};
  KeloTest::TempStoreHome store;
};

// Runs the toolkit's creation, unlike the bare SignatureCertificate objects elsewhere in these
// tests, which still count as new. Call it with a PrivateHome alive, so that what the toolkit
// keeps stays out of the user's own home.
Identity MadeIdentity(const std::wstring& name) {
  auto identity = std::make_shared<Core::SignatureCertificate>();
  identity->SetName(name);
  EXPECT_TRUE(Core::SignatureToolkit::Instance().CreateCertificate(identity));
  return identity;
}

TEST(GUISignatureWidgetOracleTest, RowsInEachState) {
  PrivateHome home;
  struct Case {
    const char* name;
    // Brings the widget into the state under test; the view is passed too because the hand tool is
    // a matter of the view.
    std::function<void(SignatureView&, GUISignatureWidgetAnnotation&)> set;
    States expected;
  };
  // The rows that describe an identity, in the order of StatesOf, so the string can be placed
  // between "Name" and "Path".
  const std::string details = "Email Organization Unit Duration Country Key Storage";
  const Case cases[] = {
      {"an unsigned field without an identity",
       [](SignatureView&, GUISignatureWidgetAnnotation&) {},
       {"Icon Reason Name", ""}},
      {"a new identity shows its details",
       [](SignatureView&, GUISignatureWidgetAnnotation& w) {
         // An object that was never passed to CreateCertificate is a new identity: its details are
         // shown and none is read-only.
         w.SetIdentity(std::make_shared<Core::SignatureCertificate>());
       },
       {"Icon Reason Name " + details, ""}},
      {"a PKCS#12 file adds its path and password",
       [](SignatureView&, GUISignatureWidgetAnnotation& w) {
         w.SetIdentity(std::make_shared<Core::SignatureCertificate>());
         w.SetStorage(GUISignatureWidgetAnnotation::kPkcs12File);
       },
       {"Icon Reason Name " + details + " Path Password", ""}},
      {"our own store again takes them away",
       [](SignatureView&, GUISignatureWidgetAnnotation& w) {
         w.SetIdentity(std::make_shared<Core::SignatureCertificate>());
         w.SetStorage(GUISignatureWidgetAnnotation::kPkcs12File);
         // Going to the file and back must end exactly where the new identity alone did, with no
         // Path or Password left over.
         w.SetStorage(GUISignatureWidgetAnnotation::kOwnStore);
       },
       {"Icon Reason Name " + details, ""}},
      {"the hand tool locks every row and hides the icon",
       [](SignatureView& s, GUISignatureWidgetAnnotation& w) {
         w.SetIdentity(std::make_shared<Core::SignatureCertificate>());
         s.view.hand = true;
       },
       {"Reason Name " + details, "Reason Name " + details}},
      {"an identity already made shows its subject only",
       [](SignatureView&, GUISignatureWidgetAnnotation& w) { w.SetIdentity(MadeIdentity(L"Made Before")); },
       {"Icon Reason Name Email Organization Unit Country", "Email Organization Unit Country"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignatureView s;
    ASSERT_TRUE(s.loaded);
    GUISignatureWidgetAnnotation* widget = s.At(kOnApproval);
    ASSERT_NE(widget, nullptr);
    c.set(s, *widget);
    // Read after the case has set its state, so the rows are those of the final state.
    const auto properties = widget->GetProperties();
    const States states = StatesOf(*properties);
    EXPECT_EQ(states.shown, c.expected.shown);
    EXPECT_EQ(states.readOnly, c.expected.readOnly);
    // Of the shared rows: never a highlight; the read-only flag is shown, not set; the rest follow the lock.
    EXPECT_TRUE(Row(*properties, L"IDS_FORM_PROPERTIES_HIGHLIGHT")->isHidden());
    EXPECT_TRUE(Row(*properties, L"IDS_FORM_PROPERTIES_READ_ONLY")->isReadOnly());
    // Compared with the widget's own answer, not with a column of the table, so the shared row is
    // held to follow the lock in every case.
    EXPECT_EQ(Row(*properties, L"IDS_FORM_PROPERTIES_BORDER_WIDTH")->isReadOnly(), widget->IsLocked());
  }
}

// The steps build on each other: the identity set early on is the one whose country, key, storage
// and path are changed later, so their order matters.
TEST(GUISignatureWidgetOracleTest, WhatTheRowsSet) {
  PrivateHome home;
  SignatureView s;
  ASSERT_TRUE(s.loaded);
  GUISignatureWidgetAnnotation* widget = s.At(kOnApproval);
  ASSERT_NE(widget, nullptr);
  const auto field = widget->GetFormField();
  ASSERT_NE(field, nullptr);
  const auto properties = widget->GetProperties();
  int notices = 0;
  // Counts the widget's change notices. The connection is declared after the view and the counter,
  // so it ends before either of them.
  const boost::signals2::scoped_connection counting = widget->Changed.connect([&] { ++notices; });

  // Without an identity the details take nothing.
  Set<std::wstring>(*properties, kRows.at("Email"), L"nobody@example.org");
  // The value set is dropped without an error, and the row reads back empty.
  EXPECT_EQ(Get<std::wstring>(*properties, kRows.at("Email")), L"");
  // With no identity there is no storage to choose, so the list is empty.
  EXPECT_EQ(Get<Controls::EnumList>(*properties, kRows.at("Storage")).items.size(), 0u);

  // An unnamed identity is named before the field takes it; the face then names the signer.
  auto identity = std::make_shared<Core::SignatureCertificate>();
  identity->SetName(L"");
  Set<Identity>(*properties, kRows.at("Name"), identity);
  // The same object, not a copy, so what is read from or set on identity below concerns the
  // field's own certificate.
  EXPECT_EQ(field->GetCertificate(), identity);
  // The test host gives a text's key for the text, so the proposed name appears as its key.
  EXPECT_EQ(identity->GetName(), L"IDS_SIGNDLG_STR_ENTER_NAME_ID");
  // Taking the identity also gives the field a signing time, before any save.
  EXPECT_TRUE(field->GetSigningTime().has_value());
  // Replaces the proposed name; the file name proposed below is made from this one.
  identity->SetName(L"Ana Lima");

  const auto reason = Get<Controls::StringList>(*properties, kRows.at("Reason"));
  EXPECT_EQ(reason.items, Annots::GetSignatureReasons());
  EXPECT_EQ(reason.items.size(), 6u);
  // Only the text is handed in, with no list of items, and the field takes it as its reason.
  Set(*properties, kRows.at("Reason"), Controls::StringList{L"Checked by hand", {}});
  EXPECT_EQ(field->GetReason(), L"Checked by hand");

  // The country is kept as its code and shown as its name.
  Set(*properties, kRows.at("Country"), Controls::StringList{L"Portugal", {}});
  EXPECT_EQ(identity->GetCountry(), L"PT");
  // "Portugal" goes in, "PT" is kept, and the row turns the code back into "Portugal".
  EXPECT_EQ(Get<Controls::StringList>(*properties, kRows.at("Country")).value, L"Portugal");
  Set(*properties, kRows.at("Key"), Controls::EnumList{GUISignatureWidgetAnnotation::kStrongKey, {}});
  EXPECT_NE(identity->GetStrongKey(), 0);

  // A PKCS#12 file proposes the documents folder and the name; a chosen path keeps or gains ".pfx".
  Set(*properties, kRows.at("Storage"), Controls::EnumList{GUISignatureWidgetAnnotation::kPkcs12File, {}});
  // Asked for while PrivateHome holds HOME, so the expected path is formed under the same
  // environment as the widget's proposal.
  const fs::path proposed = Core::PDFCore::GetDocumentsFolder() / "Ana Lima.pfx";
  EXPECT_EQ(identity->GetExportPath(), Platform::FromPath(proposed));
  // The dialog is offered the bare name, while the export path already carries the folder and
  // ".pfx".
  EXPECT_EQ(Get<Controls::FileDialog>(*properties, kRows.at("Path")).fileName, L"Ana Lima");
  Set(*properties, kRows.at("Path"), Controls::FileDialog{false, L"/tmp/keys/ana.P12", {}, {}, {}});
  // Another extension is not replaced: "ana.P12" becomes "ana.P12.pfx".
  EXPECT_EQ(identity->GetExportPath(), L"/tmp/keys/ana.P12.pfx");
  Set(*properties, kRows.at("Password"), Controls::Password{L"secret", true});
  EXPECT_EQ(identity->GetPassword(), L"secret");
  // Our own store keeps neither; the file proposed again when it comes back.
  Set(*properties, kRows.at("Storage"), Controls::EnumList{GUISignatureWidgetAnnotation::kOwnStore, {}});
  // Leaving the file storage clears the path and the password, so no password lingers for a file
  // that won't be written.
  EXPECT_EQ(identity->GetExportPath(), L"");
  EXPECT_EQ(identity->GetPassword(), L"");
  Set(*properties, kRows.at("Storage"), Controls::EnumList{GUISignatureWidgetAnnotation::kPkcs12File, {}});
  // The proposal is made anew from the name; the path chosen earlier, "/tmp/keys/ana.P12.pfx", is
  // not brought back.
  EXPECT_EQ(identity->GetExportPath(), Platform::FromPath(proposed));

  // A result row only tells the pane to read it again.
  const int before = notices;
  Set<std::wstring>(*properties, kRows.at("Valid"), L"Yes");
  EXPECT_EQ(notices, before + 1);
  // The "Yes" written to the row must not reach the field: a result comes from verifying, so the
  // text stays empty and the field unsigned.
  EXPECT_EQ(field->GetVerifiedText(), L"");
  EXPECT_TRUE(field->IsUnsigned());
}

// No field gives an empty title, and an unsigned field gives the document's title unchanged. The
// form with revision numbers is checked on the signed file at the end of the next test.
TEST(GUISignatureWidgetOracleTest, AFieldWithoutARevisionTitlesNothing) {
  SignatureView s;
  ASSERT_TRUE(s.loaded);
  GUISignatureWidgetAnnotation* widget = s.At(kOnApproval);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(Annots::FormatSignatureRevision(nullptr, L"Contract"), L"");
  EXPECT_EQ(Annots::FormatSignatureRevision(widget->GetFormField(), L"Contract"), L"Contract");
}

// A new identity kept in a PKCS#12 file: the save signs with it and writes the file; pdfsig and
// openssl read both, the password in UTF-8.
TEST(GUISignatureWidgetOracleTest, ASaveSignsWithANewIdentityInAPkcs12File) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("openssl");
  PrivateHome home;
  // Letters outside ASCII make the encoding matter: in UTF-8 they take two bytes each, so a file
  // written with another encoding would not open with the bytes given to openssl below.
  const std::wstring password = L"pässwörd 7";
  // Both paths outlive the block below, which closes the view before the tools read the files.
  fs::path saved;
  fs::path pfx;
  {
    SignatureView s;
    ASSERT_TRUE(s.loaded);
    GUISignatureWidgetAnnotation* widget = s.At(kOnApproval);
    ASSERT_NE(widget, nullptr);
    const auto properties = widget->GetProperties();
    // Not made beforehand with MadeIdentity: the certificate has to come into being during the
    // save.
    auto identity = std::make_shared<Core::SignatureCertificate>();
    Set<Identity>(*properties, kRows.at("Name"), identity);
    // Set once the field has the identity, so it replaces any name proposed on the way and is the
    // one the certificate carries.
    identity->SetName(L"Ana Lima");
    Set(*properties, kRows.at("Reason"), Controls::StringList{Annots::GetSignatureReasons()[1], {}});
    Set<std::wstring>(*properties, kRows.at("Email"), L"ana@example.org");
    Set(*properties, kRows.at("Country"), Controls::StringList{L"Portugal", {}});
    // Has to come before the path and the password: choosing the file storage proposes a path of
    // its own, which the next rows then overwrite.
    Set(*properties, kRows.at("Storage"), Controls::EnumList{GUISignatureWidgetAnnotation::kPkcs12File, {}});
    // Handed over without an extension, so the row has to add ".pfx" itself.
    pfx = home.folder / "Ana Lima";
    Set(*properties, kRows.at("Path"), Controls::FileDialog{false, Platform::FromPath(pfx), {}, {}, {}});
    // Brings the local path in line with the file expected on disk. The += appends to the file
    // name, where / would start a new component.
    pfx += ".pfx";
    Set(*properties, kRows.at("Password"), Controls::Password{password, true});
    saved = home.folder / "signed.pdf";
    Core::SaveContext context;
    // Save returns 0 on success; on anything else the test stops, as the tools would have nothing
    // to read.
    ASSERT_EQ(s.document.Save(saved, false, context), 0u);
  }
  // With -nocert pdfsig leaves the certificate's chain unchecked. A self-made identity has no
  // issuer the tool knows, so only the signature over the document is judged.
  const auto checked = KeloTest::RunTool("pdfsig", {"-nocert", saved.string()});
  EXPECT_NE(checked.output.find("Signature is Valid."), std::string::npos) << checked;
  EXPECT_NE(checked.output.find("Ana Lima"), std::string::npos) << checked;
  ASSERT_TRUE(fs::exists(pfx));
  struct stat status {};
  ASSERT_EQ(stat(pfx.c_str(), &status), 0);
  // The mask keeps the permission bits. The file holds the private key, so only its owner may read
  // or write it.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // The option -nokeys keeps the private key out of the output, which a failing check would print.
  const auto opened = KeloTest::RunTool("openssl", {"pkcs12", "-info", "-nokeys", "-in", pfx.string(), "-passin",
                                                    "pass:" + Common::WideToUtf8(password)});
  EXPECT_TRUE(opened.Succeeded()) << opened;
  EXPECT_NE(opened.output.find("CN = Ana Lima"), std::string::npos) << opened;
  // The certificate carries the country's code, not the name that was set in the row.
  EXPECT_NE(opened.output.find("C = PT"), std::string::npos) << opened;
  // The counterpart to the check above: the file must really depend on its password.
  const auto refused =
      KeloTest::RunTool("openssl", {"pkcs12", "-info", "-nokeys", "-in", pfx.string(), "-passin", "pass:wrong"});
  EXPECT_FALSE(refused.Succeeded()) << refused;

  // Read again, the field is signed: its rows are locked, and its result shown.
  SignatureView again(KeloTest::ReadFile(saved));
  ASSERT_TRUE(again.loaded);
  GUISignatureWidgetAnnotation* widget = again.At(kOnApproval);
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->IsUnsigned());
  EXPECT_TRUE(widget->IsNotInvalid());
  const States states = StatesOf(*widget->GetProperties());
  // Compared with a made identity on an unsigned field, the icon is gone and the three result rows
  // have joined.
  EXPECT_EQ(states.shown, "Reason Name Email Organization Unit Country Valid Changed Trust");
  // Every row shown must be read-only, since changing one would no longer agree with what was
  // signed.
  EXPECT_EQ(states.readOnly, states.shown);
  // GetRevision fills both numbers and returns whether there are any.
  std::int32_t revision = 0, count = 0;
  ASSERT_TRUE(widget->GetFormField()->GetRevision(revision, count));
  auto& texts = Common::LocalizationManager::Instance();
  // The expected title is built from the same localized texts, so it holds in any language. For
  // revision 1 of 1 it is "Contract - ", the revision text, " 1", the IDS_OF text and "1"; no
  // space is added around IDS_OF here.
  EXPECT_EQ(Annots::FormatSignatureRevision(widget->GetFormField(), L"Contract"),
            L"Contract - " + texts.GetString(L"IDS_STATIC_DOCUMENT_REVISION") + L" " + std::to_wstring(revision) +
                texts.GetString(L"IDS_OF") + std::to_wstring(count));
}

}  // namespace
}  // namespace gui_signature_widget_annotation_test
