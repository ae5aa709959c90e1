#pragma once
// A signature field (FT Sig) with the one document signature its V holds: the CMS signature
// (Contents), the two signed byte ranges (ByteRange), the signer's name, reason and signing time,
// the signer's certificate and the result of the last check.
//
// A new field gets a signing identity; the next save writes its signature dictionary with
// placeholders for Contents and ByteRange, and the form signs it in the written file before that
// file replaces the old one. A loaded signature is checked against the document's file when it
// loads and after every save. A loaded signature dictionary is written back as it was read: a
// save appended to the signed bytes keeps it, one that rewrites the whole file breaks it (status 4
// afterwards), and the document controller asks the user first.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/annots/widgets/signature_signer_source.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/model/pdf_date.h"

namespace Core {

class FileHandle;
class SignatureCertificate;
struct SignaturePosition;

class SignatureFormField : public FormField {
 public:
  // Results of the last check.
  enum Status : std::int32_t {
    kValidFileGoesOnTrusted = 0,
    kValidFileGoesOn = 1,
    kValidWholeFileTrusted = 2,
    kValidWholeFile = 3,
    kInvalid = 4,
    kNoSignature = 5,
  };
  // Characters between the brackets of a ByteRange placeholder (128 zeros and their spaces).
  static constexpr std::size_t kByteRangeZeros = 128;

  // A field to be loaded.
  SignatureFormField(FormField* parent, AcroForm& form);
  // A new field: the first identity of the signing-certificate list, signed at the next save.
  SignatureFormField(FormField* parent, std::wstring name, AcroForm& form);
  ~SignatureFormField() override;

  // No signature: contents and byte range both empty.
  bool IsUnsigned() const { return contents_.empty() && byteRange_.empty(); }
  // Unsigned with an identity: the next save signs it.
  bool IsPending() const { return IsUnsigned() && certificate_ != nullptr; }
  // A pending field held back is written unsigned: its signature comes in a later update of the
  // same save, after the one signed before it.
  void HoldBack(bool held) { heldBack_ = held; }
  bool IsHeldBack() const { return heldBack_ && IsPending(); }
  bool HasCertificate() const { return certificate_ != nullptr; }
  std::shared_ptr<SignatureCertificate> GetCertificate() const { return certificate_; }
  // The signing time becomes now when it is unset; the field is written at the next save.
  void SetCertificate(std::shared_ptr<SignatureCertificate> certificate);
  const std::wstring& GetReason() const { return reason_; }
  void SetReason(const std::wstring& reason) { reason_ = reason; }
  // The signature dictionary's Name: the signer's, kept apart from the field's partial name.
  const std::wstring& GetSignerName() const { return signerName_; }
  const std::optional<PDFDate>& GetSigningTime() const { return signingTime_; }
  const std::string& GetContents() const { return contents_; }
  const std::vector<std::int64_t>& GetByteRange() const { return byteRange_; }

  std::int32_t GetStatus() const { return status_; }
  // "Yes" or "No"; the changed and trust texts are empty until a signature verifies ("Yes"/"No",
  // "Trusted"/"Unknown"), and emptied again when a check fails.
  const std::wstring& GetVerifiedText() const { return verifiedText_; }
  const std::wstring& GetChangedText() const { return changedText_; }
  const std::wstring& GetTrustText() const { return trustText_; }
  // A verified signature's signer: the certificate's name (the dictionary's Name without one).
  std::optional<ISignatureSignerSource::Signer> GetVerifiedSigner() const;
  // A field the next save signs: the identity's name and the signing time it will be signed with.
  std::optional<ISignatureSignerSource::Signer> GetPendingSigner() const;

  // Checks the signature against the document's file and sets the status and texts.
  void Validate();
  // Signs the written file `file` at the placeholders of this field's last write; false when
  // there are none, the identity cannot be made or signing fails.
  bool Sign(FileHandle& file);
  // Signed in a written file that has not yet become the document's file.
  bool IsSignedInWrittenFile() const { return signedInWritten_; }
  // The written file became the document's file: the signature is the document's.
  void KeepSignature() { signedInWritten_ = false; }
  // A waiting signature is signed at the save that begins now: its M and its widgets' caption
  // show this time, not the time its identity was picked.
  void StampSigningTime() {
    if (IsPending()) signingTime_ = PDFDate();
  }
  // Forgets a signature made in a written file that did not become the document's file (a copy,
  // a failed replace or a failed signing): pending again, with no status or texts, and written
  // anew with placeholders by the next save.
  void DropSignature();
  // The signed bytes; empty when the byte range does not pass the checks of a signature.
  std::string GetSignedData() const;
  // `revision`: the cross-reference sections up to the end of the signed bytes, `count`: all of
  // them, each less one past the first (as the signature pane shows them). False when the byte
  // range is not four numbers.
  bool GetRevision(std::int32_t& revision, std::int32_t& count) const;
  // Writes the file as it was signed (from the first start to the end of the last range) to
  // `path`, whole or not at all; false when the ranges are not pairs within the file.
  bool SaveSignedRevision(const std::filesystem::path& path) const;

  // IWidgetFieldState.
  const PDFObjectDictionary* GetSignatureValue() const override;

 protected:
  void LoadEntries(const PDFObjectDictionary& dictionary) override;
  void WriteEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnedKeys() const override;
  std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary) override;
  std::shared_ptr<WidgetAnnotation> NewWidget() override;
  void AdoptWidget(WidgetAnnotation& widget) override;

 private:
  void ValidateAgainst(const FileHandle& file);

  std::wstring reason_;
  std::shared_ptr<SignatureCertificate> certificate_;
  std::optional<PDFDate> signingTime_;
  std::string contents_;
  std::vector<std::int64_t> byteRange_;
  // An adbe.x509.rsa_sha1 signature: a bare RSA signature, its certificate in the dictionary.
  bool rsaSha1_ = false;
  std::wstring signerName_;
  std::int32_t status_ = kNoSignature;
  std::wstring verifiedText_;
  std::wstring changedText_;
  std::wstring trustText_;
  // Where the placeholders of the last write stand, and the bytes the Contents one holds.
  std::shared_ptr<SignaturePosition> contentsPlaceholder_;
  std::shared_ptr<SignaturePosition> byteRangePlaceholder_;
  std::size_t contentsBytes_ = 0;
  bool signedInWritten_ = false;
  bool heldBack_ = false;
};

}  // namespace Core
