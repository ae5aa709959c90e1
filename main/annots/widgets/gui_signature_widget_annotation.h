#pragma once
// The on-screen widget of a signature field. It signs nothing itself: its rows set the field's
// reason and the signing identity (a new one's subject, key size, where it is kept, its file and
// password), and the next save signs every unsigned field that has an identity. A signed field's
// rows show the result of its check. A signed field, and any field while the view's tool is the
// hand tool, is locked: its rows are read-only and its icon row hidden. Every value is read from
// the field and its identity when a row asks; nothing is cached. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "main/annots/widgets/gui_widget_annotation.h"

namespace Core {
class SignatureCertificate;
class SignatureFormField;
}  // namespace Core

namespace Annots {

class GUISignatureWidgetAnnotation : public GUIWidgetAnnotation {
 public:
  // Where a new identity is kept: our own certificate store, or a PKCS#12 file.
  enum Storage : int { kOwnStore = 0, kPkcs12File = 1 };
  // Key sizes a new identity offers: the normal and the stronger one.
  enum KeyAlgorithm : int { kNormalKey = 0, kStrongKey = 1 };

  using GUIWidgetAnnotation::GUIWidgetAnnotation;

  // The shared rows (the highlight row hidden, all read-only while locked), the Icon row in the
  // appearance group, then the Signature, Certificate and Status groups.
  std::shared_ptr<Controls::Properties> GetProperties() override;

  std::shared_ptr<Core::SignatureFormField> GetFormField() const;
  bool IsUnsigned() const;
  bool IsInvalid() const;
  bool IsNotInvalid() const { return !IsInvalid(); }
  // Signed, or shown while the view's tool is the hand tool.
  bool IsLocked() const;
  void Validate();
  // The file as it was signed; false when it cannot be written.
  bool SaveSignedVersion(const std::wstring& path);
  // Every widget of the field draws its face again (the signer and time of a new identity).
  void RefreshFieldWidgets();

  // What the Name row does with a chosen identity: an unnamed one is named "Enter Name", the
  // field takes it, its faces are drawn again and every row is read again. An empty choice is
  // ignored.
  void SetIdentity(const std::shared_ptr<Core::SignatureCertificate>& identity);
  // What the Storage Type row does: the PKCS#12 file proposes the documents folder and the
  // identity's name when it has no path; our own store keeps neither path nor password.
  void SetStorage(int storage);

 private:
  std::shared_ptr<Core::SignatureCertificate> GetIdentity() const;
  bool IsSigned() const;
  bool IsHandTool() const;
  bool HasIdentity() const;
  bool IsNewIdentity() const;
  bool IsPkcs12() const;
  // The identity's details: read-only for an identity already made, and for a new one while the
  // hand tool is the view's.
  bool AreDetailsReadOnly() const;
  // Hidden without a signature or identity, and for a signature that does not verify.
  bool AreDetailsHidden() const;
  // Also hidden for an identity already made: only a new one has them.
  bool AreNewDetailsHidden() const;
  bool IsFileHidden() const;
  bool AreResultsHidden() const;
  bool IsValidHidden() const;
  void Notify();
};

// The text titled with the field's revision (" - Revision 1 of 2") when it holds a signature
// that does not fail its check and whose byte range gives the revision; the text alone otherwise,
// and nothing without a field.
std::wstring FormatSignatureRevision(const std::shared_ptr<Core::SignatureFormField>& field, const std::wstring& text);
// The reasons the Reason row offers, translated.
std::vector<std::wstring> GetSignatureReasons();

}  // namespace Annots
