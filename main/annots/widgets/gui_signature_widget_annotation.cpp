/*
 * Fills the property sheet of a signature field: the rows shared with other widgets are built
 * first, then an icon row and the reason, certificate and status groups are added. The reader and
 * writer lambdas of the added rows go back to the field or its certificate on each use, and fall
 * back to empty values or ignore the write when it is missing. Small predicates over GetFormField
 * and GetIdentity decide which rows are read-only or hidden. Writers of a single identity detail
 * end in Changed, while a new icon, reason or identity refreshes the whole sheet.
 */
#include "main/annots/widgets/gui_signature_widget_annotation.h"

#include <cstdint>
#include <utility>

#include "common/localization/localization_manager.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/content/images/xobject.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate.h"
#include "core/objects/base/pdf_core.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/country_codes.h"
#include "main/controls/country_list.h"
#include "main/controls/properties/digital_id_extension.h"
#include "main/controls/properties/property.h"
#include "main/view/window/base_document_view.h"
#include "platform/wide_path.h"

namespace Annots {

namespace {

using Self = GUISignatureWidgetAnnotation;
using Identity = std::shared_ptr<Core::SignatureCertificate>;

// The free functions at the end have no widget to call Text on, so they look their strings up
// through the manager directly.
std::wstring Translated(const wchar_t* key) { return Common::LocalizationManager::Instance().GetString(key); }

}  // namespace

// Null both when the widget has no field and when the field is of another kind, so callers test
// the result before using it.
std::shared_ptr<Core::SignatureFormField> GUISignatureWidgetAnnotation::GetFormField() const {
  return std::dynamic_pointer_cast<Core::SignatureFormField>(GetField());
}

std::shared_ptr<Core::SignatureCertificate> GUISignatureWidgetAnnotation::GetIdentity() const {
  const auto field = GetFormField();
  return field ? field->GetCertificate() : nullptr;
}

// A missing field counts as unsigned. IsSigned is the plain opposite, so without a field the
// widget is neither signed nor, outside the hand tool, locked.
bool GUISignatureWidgetAnnotation::IsUnsigned() const {
  const auto field = GetFormField();
  return !field || field->IsUnsigned();
}

bool GUISignatureWidgetAnnotation::IsSigned() const { return !IsUnsigned(); }

// Asks for the status left by the last check and starts none itself. Without a field the answer is
// false, so a missing field is never reported as a bad signature.
bool GUISignatureWidgetAnnotation::IsInvalid() const {
  const auto field = GetFormField();
  return field && field->GetStatus() == Core::SignatureFormField::kInvalid;
}

bool GUISignatureWidgetAnnotation::IsHandTool() const { return GetView() && GetView()->IsHandTool(); }

bool GUISignatureWidgetAnnotation::IsLocked() const { return IsSigned() || IsHandTool(); }

bool GUISignatureWidgetAnnotation::HasIdentity() const { return GetIdentity() != nullptr; }

// An identity that is still empty is one being described in the rows and not yet made. This is
// what keeps its subject, key size and storage open to change. Having no identity at all is not
// the same as having a new one.
bool GUISignatureWidgetAnnotation::IsNewIdentity() const {
  const auto identity = GetIdentity();
  return identity && identity->IsEmpty();
}

bool GUISignatureWidgetAnnotation::IsPkcs12() const {
  const auto identity = GetIdentity();
  return identity && identity->GetExportMode() == kPkcs12File;
}

// Without an identity this answers false, which does no harm to the detail rows: their writers
// return early when there is nothing to write to.
bool GUISignatureWidgetAnnotation::AreDetailsReadOnly() const {
  if (!HasIdentity()) return false;
  return !IsNewIdentity() || IsHandTool();
}

bool GUISignatureWidgetAnnotation::AreDetailsHidden() const { return (!IsSigned() && !HasIdentity()) || IsInvalid(); }

// Adds to AreDetailsHidden the case of an identity that is already made. For example, an unsigned
// field with a finished identity shows e-mail and country, but not duration, key algorithm or
// storage type.
bool GUISignatureWidgetAnnotation::AreNewDetailsHidden() const {
  return AreDetailsHidden() || (HasIdentity() && !IsNewIdentity());
}

// The save path and password rows need both conditions: a finished PKCS#12 identity hides them,
// and so does a new one bound for our own store.
bool GUISignatureWidgetAnnotation::IsFileHidden() const { return !(IsNewIdentity() && IsPkcs12()); }

// Looser than AreResultsHidden on purpose of the rows it serves: an invalid signature still shows
// the verification text, while the change and trust texts are hidden for it.
bool GUISignatureWidgetAnnotation::IsValidHidden() const { return !IsSigned(); }

bool GUISignatureWidgetAnnotation::AreResultsHidden() const { return !IsSigned() || IsInvalid(); }

// The check runs before Notify, so that the repaint and the listeners of Changed find the new
// status. They are notified even when there is no field to check.
void GUISignatureWidgetAnnotation::Validate() {
  if (const auto field = GetFormField()) field->Validate();
  Notify();
}

bool GUISignatureWidgetAnnotation::SaveSignedVersion(const std::wstring& path) {
  const auto field = GetFormField();
  return field && field->SaveSignedRevision(Platform::ToPath(path));
}

// A field may have several widgets, on different pages, that all show the same signature. Each one
// rebuilds its appearance before the view is asked to repaint, and the repaint is asked for even
// without a field.
void GUISignatureWidgetAnnotation::RefreshFieldWidgets() {
  if (const auto field = GetFormField())
    for (auto widget = field->GetFirstWidget(); widget; widget = field->GetNextWidget(widget))
      widget->UpdateAppearance();
  if (GetView()) GetView()->Invalidate();
}

void GUISignatureWidgetAnnotation::Notify() {
  if (GetView()) GetView()->Invalidate();
  Changed();
}

// The identity object is shared, not copied: the placeholder name given here is also seen by
// whoever else holds the same identity.
void GUISignatureWidgetAnnotation::SetIdentity(const Identity& identity) {
  const auto field = GetFormField();
  if (!field || !identity) return;
  if (identity->GetName().empty()) identity->SetName(Text(L"IDS_SIGNDLG_STR_ENTER_NAME_ID"));
  field->SetCertificate(identity);
  // The field must hold the identity by now, because the appearances are rebuilt from the field's
  // state. The sheet comes last, since a new identity changes the values of the certificate rows
  // and also which of them are hidden or read-only.
  RefreshFieldWidgets();
  WidgetPropertyPages::Refresh(*this);
}

// Path and password are settled before the mode is changed, and Changed comes last, so a listener
// that reads the identity again finds all three in agreement.
void GUISignatureWidgetAnnotation::SetStorage(int storage) {
  const auto identity = GetIdentity();
  if (!identity) return;
  if (storage == kPkcs12File) {
    // Only an empty path gets a proposal, so choosing the file storage again keeps a path the user
    // has picked. With the name "Enter Name" the proposal is that name in the documents folder,
    // completed with the digital ID extension.
    if (identity->GetExportPath().empty()) {
      std::wstring path =
          Platform::FromPath(Core::PDFCore::GetDocumentsFolder() / Platform::ToPath(identity->GetName()));
      Controls::EnsureDigitalIdExtension(path);
      identity->SetExportPath(path);
    }
  } else {
    // Going back to our own store forgets both values. A later switch to the file storage
    // therefore starts from a fresh proposal and an empty password.
    identity->SetExportPath(L"");
    identity->SetPassword(L"");
  }
  identity->SetExportMode(storage);
  Changed();
}

std::shared_ptr<Controls::Properties> GUISignatureWidgetAnnotation::GetProperties() {
  namespace Pages = WidgetPropertyPages;
  Pages::Restrictions restrictions;
  restrictions.locked = TestWeakly<Self>(&Self::IsLocked, true);
  restrictions.hideHighlight = true;
  restrictions.fixedReadOnlyFlag = true;
  auto properties = Pages::Build(*this, std::move(restrictions));
  const auto page = properties->GetList(Controls::PropertyList::kProperties);
  // Without the properties page there is nowhere to put the additional groups, so the shared rows
  // are returned alone.
  if (!page) return properties;
  const auto connect = ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed);
  const auto locked = TestWeakly<Self>(&Self::IsLocked, true);
  // Makes one row of value type T. The first argument serves only to name that type; its content
  // is never read. This lambda and the ones built on it capture locals by reference, so they may
  // be called only while GetProperties runs; whatever a row keeps must be captured by value.
  const auto make = [&](auto value, const wchar_t* key, auto read, auto write,
                        Controls::BaseProperty::Predicate readOnly, Controls::BaseProperty::Predicate hidden) {
    using T = decltype(value);
    return std::make_shared<Controls::Property<T>>(Text(key), connect, ReadWeakly<Self>(read),
                                                   WriteWeakly<T, Self>(write), std::move(readOnly), std::move(hidden));
  };
  // A detail of the identity: read and set only while there is one.
  const auto detail = [&](const wchar_t* key, std::wstring (Core::SignatureCertificate::*get)() const,
                          void (Core::SignatureCertificate::*set)(const std::wstring&)) {
    // The getter and setter are member pointers captured by value, because the row uses them long
    // after this function has returned. Both lambdas look the identity up anew, so a row follows
    // the field to an identity chosen later.
    return make(
        std::wstring(), key,
        [get](Self& self) {
          const auto identity = self.GetIdentity();
          return identity ? ((*identity).*get)() : std::wstring();
        },
        [set](Self& self, const std::wstring& text) {
          const auto identity = self.GetIdentity();
          if (!identity) return;
          ((*identity).*set)(text);
          self.Changed();
        },
        TestWeakly<Self>(&Self::AreDetailsReadOnly, true), TestWeakly<Self>(&Self::AreDetailsHidden, true));
  };
  // Builds a drop-down value from a chosen code and its (code, text key) pairs. Row readers keep a
  // copy of this lambda, and it holds a bare this, so it may be called only from a reader that was
  // handed its widget.
  const auto choices = [this](int value, std::initializer_list<std::pair<int, const wchar_t*>> items) {
    Controls::EnumList list;
    list.value = value;
    for (const auto& [code, key] : items) list.items[code] = Text(key);
    return list;
  };

  if (const auto appearance = Pages::FindGroup(*properties, *this, Pages::kAppearanceGroup)) {
    // The row is added only when the shared sheet has an appearance group. The same predicate is
    // passed twice, as read-only and as hidden, so a locked field does not show the row at all.
    appearance->AddProperty(make(
        Controls::IconDialog{}, L"ID_FORM_PROPERTIES_ICON",
        [](Self& self) {
          Controls::IconDialog icon;
          icon.document = self.GetDocument();
          if (Core::WidgetAnnotation* core = self.GetWidget())
            icon.icon = core->GetIcon(Core::WidgetAnnotation::kNormalIcon);
          icon.layout = 1;
          icon.reserved = 0;
          return icon;
        },
        [](Self& self, const Controls::IconDialog& icon) {
          Core::WidgetAnnotation* core = self.GetWidget();
          if (!core) return;
          // The cast is unchecked: the dialog value must carry an XObject or null. The appearance
          // is rebuilt after the icon is set, and the sheet is refreshed after that.
          core->SetIcon(Core::WidgetAnnotation::kNormalIcon, std::static_pointer_cast<Core::XObject>(icon.icon));
          core->UpdateAppearance();
          Pages::Refresh(self);
        },
        locked, locked));
  }

  auto signature = std::make_shared<Controls::PropertyGroup>();
  signature->name = Text(L"IDS_FORM_PROPERTIES_SIGNATURE");
  // What is stored is the text as shown, not a key. A reason picked from the list therefore stays
  // in the language it was chosen in, even if the program's language changes later.
  signature->AddProperty(make(
      Controls::StringList{}, L"IDS_STATIC_REASON",
      [](Self& self) {
        const auto field = self.GetFormField();
        // A reason of the signer's own may be typed beside the usual ones.
        return Controls::StringList{field ? field->GetReason() : std::wstring(), GetSignatureReasons(), true};
      },
      [](Self& self, const Controls::StringList& reason) {
        const auto field = self.GetFormField();
        if (!field) return;
        field->SetReason(reason.value);
        // Set by hand here, in contrast to the certificate rows, which write to the identity and
        // leave this flag of the field alone.
        field->SetModified(true);
        Pages::Refresh(self);
      },
      locked, [] { return false; }));

  auto certificate = std::make_shared<Controls::PropertyGroup>();
  certificate->name = Text(L"IDS_SIGNDLG_STR_CERTIFICATE_ID");
  // Unlike the detail rows below, this one stays visible without an identity, since it is where
  // the first one is chosen. A signature that fails its check hides it together with the details.
  certificate->AddProperty(make(
      Identity{}, L"IDS_FORM_PROPERTIES_NAME", [](Self& self) { return self.GetIdentity(); },
      [](Self& self, const Identity& identity) { self.SetIdentity(identity); }, locked,
      TestWeakly<Self>(&Self::IsInvalid, true)));
  certificate->AddProperty(
      detail(L"IDS_NEWDIGID_STR_EMAIL", &Core::SignatureCertificate::GetEmail, &Core::SignatureCertificate::SetEmail));
  certificate->AddProperty(detail(L"IDS_NEWDIGID_STR_ORGANIZATION_NAME", &Core::SignatureCertificate::GetOrganization,
                                  &Core::SignatureCertificate::SetOrganization));
  certificate->AddProperty(detail(L"IDS_NEWDIGID_STR_ORGANIZATION_UNIT",
                                  &Core::SignatureCertificate::GetOrganizationalUnit,
                                  &Core::SignatureCertificate::SetOrganizationalUnit));
  // A missing identity reads as 0 days. The row is also one of those that go away once the
  // identity is made, as its validity can no longer be chosen.
  certificate->AddProperty(make(
      0, L"IDS_NEWDIGID_STR_DURATION",
      [](Self& self) {
        const auto identity = self.GetIdentity();
        return identity ? static_cast<int>(identity->GetValidityDays()) : 0;
      },
      [](Self& self, const int& days) {
        const auto identity = self.GetIdentity();
        if (!identity) return;
        identity->SetValidityDays(days);
        self.Changed();
      },
      TestWeakly<Self>(&Self::AreDetailsReadOnly, true), TestWeakly<Self>(&Self::AreNewDetailsHidden, true)));
  // The certificate holds the two-letter code; the row shows and takes the country's name.
  certificate->AddProperty(make(
      Controls::StringList{}, L"IDS_NEWDIGID_STR_COUNTRY_REGION",
      [](Self& self) {
        const auto identity = self.GetIdentity();
        return Controls::StringList{identity ? Controls::CountryName(identity->GetCountry()) : std::wstring(),
                                    Controls::CountryList()};
      },
      [](Self& self, const Controls::StringList& country) {
        const auto identity = self.GetIdentity();
        if (!identity) return;
        // Translates back what the reader translated forward, so the name shown must come from the
        // same country list as the code looked up here.
        identity->SetCountry(Controls::CountryCode(country.value));
        self.Changed();
      },
      TestWeakly<Self>(&Self::AreDetailsReadOnly, true), TestWeakly<Self>(&Self::AreDetailsHidden, true)));
  certificate->AddProperty(make(
      Controls::EnumList{}, L"IDS_NEWDIGID_STR_KEY_ALGORITHM",
      [choices](Self& self) {
        const auto identity = self.GetIdentity();
        if (!identity) return Controls::EnumList{0, {}};
        // The identity keeps a flag, the row an enumeration: a set flag reads as kStrongKey and
        // shows the 3072-bit text, a clear one as kNormalKey with the 2048-bit text. The writer
        // turns anything other than kStrongKey into 0.
        return choices(identity->GetStrongKey() ? kStrongKey : kNormalKey,
                       {{kNormalKey, L"IDS_SIGNDLG_STR_2048_BIT_RSA"}, {kStrongKey, L"IDS_SIGNDLG_STR_3072_BIT_RSA"}});
      },
      [](Self& self, const Controls::EnumList& algorithm) {
        const auto identity = self.GetIdentity();
        if (!identity) return;
        identity->SetStrongKey(algorithm.value == kStrongKey ? 1 : 0);
        self.Changed();
      },
      TestWeakly<Self>(&Self::AreDetailsReadOnly, true), TestWeakly<Self>(&Self::AreNewDetailsHidden, true)));
  certificate->AddProperty(make(
      Controls::EnumList{}, L"IDS_NEWDIGID_STR_STORAGE_TYPE",
      [choices](Self& self) {
        const auto identity = self.GetIdentity();
        if (!identity) return Controls::EnumList{0, {}};
        return choices(identity->GetExportMode(), {{kOwnStore, L"IDS_SIGNDLG_STR_WINDOWS_STORAGE_ID"},
                                                   {kPkcs12File, L"IDS_SIGNDLG_STR_PKCS12_STORAGE_ID"}});
      },
      [](Self& self, const Controls::EnumList& storage) { self.SetStorage(storage.value); },
      TestWeakly<Self>(&Self::AreDetailsReadOnly, true), TestWeakly<Self>(&Self::AreNewDetailsHidden, true)));
  certificate->AddProperty(make(
      Controls::FileDialog{}, L"IDS_NEWDIGID_STR_SAVE_PATH",
      [](Self& self) {
        const auto identity = self.GetIdentity();
        Controls::FileDialog file;
        file.filter = self.Text(L"IDS_SIGNDLG_STR_DIGITAL_ID_FILES");
        if (identity) {
          file.path = identity->GetExportPath();
          file.fileName = identity->GetName();
        }
        return file;
      },
      [](Self& self, const Controls::FileDialog& file) {
        const auto identity = self.GetIdentity();
        if (!identity) return;
        // A copy, because the extension is completed in place and the row's value is const. The
        // path thus gets the same treatment as the one SetStorage proposes.
        std::wstring path = file.path;
        Controls::EnsureDigitalIdExtension(path);
        identity->SetExportPath(path);
        self.Changed();
      },
      [] { return false; }, TestWeakly<Self>(&Self::IsFileHidden, true)));
  // The password stays in the identity's memory only: never in settings or logs.
  certificate->AddProperty(make(
      Controls::Password{}, L"IDS_FORM_PROPERTIES_PASSWORD",
      [](Self& self) {
        const auto identity = self.GetIdentity();
        return Controls::Password{identity ? identity->GetPassword() : std::wstring(), true};
      },
      [](Self& self, const Controls::Password& password) {
        const auto identity = self.GetIdentity();
        if (!identity) return;
        identity->SetPassword(password.text);
        self.Changed();
      },
      TestWeakly<Self>(&Self::IsSigned, true), TestWeakly<Self>(&Self::IsFileHidden, true)));

  // The result of the last check: shown, never set.
  auto status = std::make_shared<Controls::PropertyGroup>();
  status->name = Text(L"IDS_PRINTER_STATUS");
  // Makes a status row from a text getter of the field and the predicate that hides it. The
  // read-only predicate is constantly true, and the writer stores nothing even if it is called.
  const auto result = [&](const wchar_t* key, const std::wstring& (Core::SignatureFormField::*get)() const,
                          bool (Self::*hidden)() const) {
    return make(
        std::wstring(), key,
        [get](Self& self) {
          const auto field = self.GetFormField();
          return field ? ((*field).*get)() : std::wstring();
        },
        [](Self& self, const std::wstring&) { self.Changed(); }, [] { return true; }, TestWeakly<Self>(hidden, true));
  };
  status->AddProperty(
      result(L"IDS_SIGNDLG_STR_VALID_ID", &Core::SignatureFormField::GetVerifiedText, &Self::IsValidHidden));
  status->AddProperty(result(L"IDS_SIGNDLG_STR_DOCUMENT_CHANGED_ID", &Core::SignatureFormField::GetChangedText,
                             &Self::AreResultsHidden));
  status->AddProperty(
      result(L"IDS_SIGNDLG_STR_CONTACT_TRUST_ID", &Core::SignatureFormField::GetTrustText, &Self::AreResultsHidden));

  // The order of these calls is the order of the groups on the page, after the shared ones.
  page->groups.push_back(signature);
  page->groups.push_back(certificate);
  page->groups.push_back(status);
  return properties;
}

std::wstring FormatSignatureRevision(const std::shared_ptr<Core::SignatureFormField>& field, const std::wstring& text) {
  if (!field) return {};
  std::wstring result = text;
  std::int32_t revision = 0;
  std::int32_t count = 0;
  // GetRevision fills both numbers and is asked last, only for a signed field whose check did not
  // fail. When it returns false the numbers are ignored and the text stays bare. No blanks are
  // added around the IDS_OF text, so the translation must bring its own.
  if (!field->IsUnsigned() && field->GetStatus() != Core::SignatureFormField::kInvalid &&
      field->GetRevision(revision, count))
    result += L" - " + Translated(L"IDS_STATIC_DOCUMENT_REVISION") + L" " + std::to_wstring(revision) +
              Translated(L"IDS_OF") + std::to_wstring(count);
  return result;
}

// The texts are looked up on each call and not kept, so the list follows the current language.
std::vector<std::wstring> GetSignatureReasons() {
  return {Translated(L"IDS_SIGNDLG_STR_I_AM_AUTHOR"),    Translated(L"IDS_SIGNDLG_STR_I_HAVE_REVIEWED"),
          Translated(L"IDS_SIGNDLG_STR_I_AM_APPROVING"), Translated(L"IDS_SIGNDLG_STR_I_ATTEST"),
          Translated(L"IDS_SIGNDLG_STR_I_AGREE_TERMS"),  Translated(L"IDS_SIGNDLG_STR_I_AGREE_PARTS")};
}

}  // namespace Annots
