/*
 * Reads, writes, signs and checks the signature a field holds in V. Loading copies the signature's
 * entries into the field and checks them at once against the document's file. Signing takes two
 * steps: WriteEntries puts a signature dictionary with placeholders into V, and once that is in
 * the written file, Sign passes the recorded positions to the toolkit and keeps the contents and
 * byte range it returns. Those two members then feed the validation, the export of the signed
 * bytes and the revision queries.
 */
#include "core/forms/fields/signature_form_field.h"

#include <algorithm>
#include <limits>

#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/forms/signatures/signed_ranges.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "platform/atomic_file.h"

namespace Core {

namespace {

// Widgets learn their signer from the field they show; one stateless source serves them all.
class FieldSignerSource : public ISignatureSignerSource {
 public:
  // The field arrives as a plain widget state, so the cast decides whether it can have a signer at
  // all. A signature still to be made answers with the chosen identity, any other with the one the
  // last validation accepted.
  std::optional<Signer> GetSigner(const IWidgetFieldState& field) const override {
    const auto* signature = dynamic_cast<const SignatureFormField*>(&field);
    if (!signature) return std::nullopt;
    return signature->IsPending() ? signature->GetPendingSigner() : signature->GetVerifiedSigner();
  }
};

// A local static is built once, on first use, even if two threads get here together.
const std::shared_ptr<const ISignatureSignerSource>& SignerSource() {
  static const std::shared_ptr<const ISignatureSignerSource> source = std::make_shared<FieldSignerSource>();
  return source;
}

// The signer of an adbe.x509.rsa_sha1 signature: Cert, a certificate or an array of them whose
// first is the signer's.
std::shared_ptr<SignatureCertificate> SignerOfRsaSha1(const PDFObjectDictionary& value, PDFFile& file) {
  const PDFObject* cert = FieldEntries::Resolved(value, "Cert", &file);
  if (cert && cert->GetType() == EPOT_Array) {
    const auto& certificates = static_cast<const PDFObjectArray&>(*cert);
    // An element may itself be a reference, hence the second Resolve. An empty array or an empty
    // first element leaves cert null, which the next test turns into no signer.
    cert = certificates.Size() > 0 && certificates.Get(0) ? certificates.Get(0)->Resolve(&file) : nullptr;
  }
  if (!cert || (cert->GetType() != EPOT_HexString && cert->GetType() != EPOT_Literal)) return nullptr;
  return SignatureToolkit::Instance().CertificateFromDer(static_cast<const PDFObjectString*>(cert)->GetBytes());
}

}  // namespace

SignatureFormField::SignatureFormField(FormField* parent, AcroForm& form) : FormField(parent, form) {
  SetKind(kSignature);
}

// A new field starts with a certificate from the list and a signing time; a loaded one has neither
// until its entries or SetCertificate supply them.
SignatureFormField::SignatureFormField(FormField* parent, std::wstring name, AcroForm& form)
    : FormField(parent, std::move(name), 0, form),
      certificate_(SignatureCertificateList::Instance().At(0)),
      signingTime_(PDFDate()) {
  SetKind(kSignature);
}

SignatureFormField::~SignatureFormField() = default;

void SignatureFormField::SetCertificate(std::shared_ptr<SignatureCertificate> certificate) {
  // Choosing another certificate later keeps the time already set.
  if (!signingTime_) signingTime_ = PDFDate();
  certificate_ = std::move(certificate);
  // Written at the next save, so that a field read unsigned gets its placeholders.
  SetModified(true);
}

// Looks V up through the field's object on each call instead of keeping a pointer, so the answer
// follows what the file object holds now. A field without an object, an object that is no
// dictionary and a V that is missing or of another type all give null.
const PDFObjectDictionary* SignatureFormField::GetSignatureValue() const {
  const PDFObjectReference* own = FindReference();
  if (!own) return nullptr;
  PDFFile& file = GetFile();
  const PDFObject* object = file.LoadObjByRef(*own);
  if (!object || object->GetType() != EPOT_Dictionary) return nullptr;
  const PDFObject* value = FieldEntries::Resolved(static_cast<const PDFObjectDictionary&>(*object), "V", &file);
  return value && value->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(value) : nullptr;
}

// The dictionary handed in is not used: the value comes through GetSignatureValue, so the field's
// reference must be set before this runs, or nothing is loaded.
void SignatureFormField::LoadEntries(const PDFObjectDictionary&) {
  const PDFObjectDictionary* value = GetSignatureValue();
  if (!value) return;
  PDFFile& file = GetFile();
  const PDFObject* contents = FieldEntries::Resolved(*value, "Contents", &file);
  // Without a hex string in Contents there is nothing to verify, and the signature's remaining
  // entries are not read.
  if (!contents || contents->GetType() != EPOT_HexString) return;
  contents_ = static_cast<const PDFObjectString*>(contents)->GetBytes();
  const std::optional<std::string> subFilter = FieldEntries::Name(*value, "SubFilter", &file);
  // The flag is kept because it decides twice: here, whether the certificate comes from Cert or
  // from the contents themselves, and in ValidateAgainst, which verification runs.
  rsaSha1_ = subFilter && *subFilter == "adbe.x509.rsa_sha1";
  certificate_ =
      rsaSha1_ ? SignerOfRsaSha1(*value, file) : SignatureToolkit::Instance().GetSignerCertificate(contents_);
  const PDFObject* byteRange = FieldEntries::Resolved(*value, "ByteRange", &file);
  if (byteRange && byteRange->GetType() == EPOT_Array) {
    const auto& numbers = static_cast<const PDFObjectArray&>(*byteRange);
    for (std::size_t i = 0; i < numbers.Size(); ++i) {
      const PDFObject* number = numbers.Get(i);
      // Elements that are not integers are left out, so GetRevision and SaveSignedRevision test
      // how many numbers there are before they use them.
      if (number && number->GetType() == EPOT_Int)
        byteRange_.push_back(static_cast<const PDFObjectInt*>(number)->GetValue());
    }
  }
  if (auto name = FieldEntries::Text(*value, "Name", &file)) signerName_ = *name;
  if (auto reason = FieldEntries::Text(*value, "Reason", &file)) reason_ = *reason;
  if (auto time = FieldEntries::Bytes(*value, "M", &file, true)) signingTime_ = PDFDate(*time);
  // Comes last because the check uses the contents, byte range, flag and certificate gathered
  // above.
  Validate();
}

std::vector<std::string_view> SignatureFormField::OwnedKeys() const {
  // Only a signature to be made replaces V, and a placeholder an earlier, discarded write left
  // goes; a loaded signature stays as it was read.
  if (IsPending() || (IsUnsigned() && contentsPlaceholder_)) return {"FT", "V"};
  return {"FT"};
}

void SignatureFormField::WriteEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("FT", std::make_unique<PDFObjectName>("Sig"));
  // A pending signature that is held back leaves the field with FT alone: OwnedKeys names V for
  // it, so the old V has been removed by the time this runs.
  if (!IsPending() || IsHeldBack()) return;
  auto signature = std::make_shared<PDFObjectDictionary>();
  signature->Set("Type", std::make_unique<PDFObjectName>("Sig"));
  signature->Set("Filter", std::make_unique<PDFObjectName>("Adobe.PPKLite"));
  signature->Set("SubFilter", std::make_unique<PDFObjectName>("adbe.pkcs7.detached"));
  // Kept in the field as well, since GetVerifiedSigner falls back on it when the certificate has
  // no name.
  signerName_ = certificate_->GetName();
  if (!signerName_.empty()) signature->Set("Name", FieldEntries::TextString(signerName_));
  if (!reason_.empty()) signature->Set("Reason", FieldEntries::TextString(reason_));
  if (!signingTime_) signingTime_ = PDFDate();
  signature->Set("M", signingTime_->ToPDFObject()->Clone());
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  // An identity never used gets its key and certificate now, before the placeholder is sized for
  // it: kept in its PKCS#12 file when it is to live in one, else a known signer of our own store.
  // Without them the signing fails, and the save with it; an identity whose file could not be
  // written is made anew next time rather than signing with a key the user cannot keep.
  if (certificate_->IsEmpty() && toolkit.CreateCertificate(certificate_)) {
    if (certificate_->GetExportMode() == 1) {
      if (!toolkit.ExportPkcs12(certificate_)) {
        certificate_->SetCertificate(nullptr);
        certificate_->SetPrivateKey(nullptr);
      }
    } else {
      toolkit.AddToSystemStore(certificate_);
    }
  }
  // Sign gives the toolkit this same count, so it must stay equal to the length of the string
  // reserved on the next line.
  contentsBytes_ = toolkit.ContentsBytesFor(certificate_);
  auto contents = std::make_unique<PDFObjectHexSignature>(std::string(contentsBytes_, '\0'));
  // Taken before the object is moved into the dictionary, after which this pointer is empty. Sign
  // reads the offset from the record once the file has been written.
  contentsPlaceholder_ = contents->GetPositionRecord();
  signature->Set("Contents", std::move(contents));
  auto byteRange = std::make_unique<PDFObjectArraySignature>();
  // The zeros hold room for numbers that cannot be known until the file is laid out.
  for (std::size_t i = 0; i < kByteRangeZeros; ++i) byteRange->Add(std::make_unique<PDFObjectInt>(0));
  byteRangePlaceholder_ = byteRange->GetPositionRecord();
  signature->Set("ByteRange", std::move(byteRange));
  // The signature becomes an indirect object of its own, and V holds a reference to it.
  dictionary.Set("V", *GetFile().AddIndirectObject(signature));
}

// The file must be the one written with the placeholders of the last WriteEntries, because their
// recorded offsets count from its start. Without both placeholders, or with no signature pending,
// nothing is touched.
bool SignatureFormField::Sign(FileHandle& file) {
  if (!IsPending() || !contentsPlaceholder_ || !byteRangePlaceholder_) return false;
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  SignatureToolkit::Placeholders placeholders;
  placeholders.contentsPosition = contentsPlaceholder_->offset;
  placeholders.contentsBytes = contentsBytes_;
  placeholders.byteRangePosition = byteRangePlaceholder_->offset;
  std::string contents;
  std::vector<std::int64_t> byteRange;
  // The results go into locals first, so a failed attempt leaves contents_ and byteRange_ as they
  // were.
  if (!toolkit.Sign(file, certificate_, placeholders, contents, byteRange)) return false;
  contents_ = std::move(contents);
  byteRange_ = std::move(byteRange);
  signedInWritten_ = true;
  // Checked against the file just signed, not GetFile(), because the new byte range describes
  // positions in that file.
  ValidateAgainst(file);
  return true;
}

// Forgets the result of signing and of its validation. The certificate, reason and signing time
// stay, and the changed mark has the field written again at the next save.
void SignatureFormField::DropSignature() {
  contents_.clear();
  byteRange_.clear();
  signedInWritten_ = false;
  status_ = kNoSignature;
  verifiedText_.clear();
  changedText_.clear();
  trustText_.clear();
  SetModified(true);
}

void SignatureFormField::Validate() { ValidateAgainst(GetFile()); }

// Settles the status in stages: unsigned, then invalid, then one of four valid states chosen by
// two questions, whether the file goes on past the signed ranges and whether the certificate is in
// the system store.
void SignatureFormField::ValidateAgainst(const FileHandle& file) {
  if (IsUnsigned()) {
    status_ = kNoSignature;
    return;
  }
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  const std::optional<SignedRanges> ranges = SignedRanges::Check(byteRange_, contents_, file);
  // The ranges are tested first, so neither verification runs with a byte range that failed its
  // check. The rsa_sha1 form needs the certificate passed in; the detached form is verified from
  // its contents.
  const bool verified = ranges && (rsaSha1_ ? toolkit.VerifyRsaSha1(contents_, certificate_, file, *ranges)
                                            : toolkit.VerifyDetached(contents_, file, *ranges));
  verifiedText_ = verified ? L"Yes" : L"No";
  if (!verified) {
    status_ = kInvalid;
    changedText_.clear();
    trustText_.clear();
    return;
  }
  // Bytes after the signed ranges mean the file was extended later. With ranges ending at 5000 and
  // a file of 6200 bytes the changed text is Yes; with a file of exactly 5000 it is No. Either way
  // the signature itself stays valid.
  const bool goesOn = file.GetSize() > ranges->End();
  const bool trusted = toolkit.IsInSystemStore(certificate_);
  changedText_ = goesOn ? L"Yes" : L"No";
  trustText_ = trusted ? L"Trusted" : L"Unknown";
  if (goesOn) {
    status_ = trusted ? kValidFileGoesOnTrusted : kValidFileGoesOn;
  } else {
    status_ = trusted ? kValidWholeFileTrusted : kValidWholeFile;
  }
}

std::optional<ISignatureSignerSource::Signer> SignatureFormField::GetVerifiedSigner() const {
  // Relies on the order of the status values: those that may name a signer must stay at or below
  // kValidWholeFile.
  if (status_ > kValidWholeFile) return std::nullopt;
  ISignatureSignerSource::Signer signer;
  // The name in the certificate goes before the Name entry, which is plain text in the signature
  // dictionary.
  signer.name = certificate_ && !certificate_->GetName().empty() ? certificate_->GetName() : signerName_;
  signer.time = signingTime_.value_or(PDFDate(std::string_view()));
  return signer;
}

std::optional<ISignatureSignerSource::Signer> SignatureFormField::GetPendingSigner() const {
  if (!IsPending()) return std::nullopt;
  // The name and time the next save writes as the signature's Name and M.
  return ISignatureSignerSource::Signer{certificate_->GetName(), signingTime_.value_or(PDFDate()), true};
}

// Joins the bytes the signature covers, leaving out the gap between the two ranges. For a byte
// range of 0, 1000, 3000, 500 the result has 1500 bytes, the second part starting at position 1000
// of the string. Ranges that fail the check give an empty string.
std::string SignatureFormField::GetSignedData() const {
  const FileHandle& file = GetFile();
  const std::optional<SignedRanges> ranges = SignedRanges::Check(byteRange_, contents_, file);
  if (!ranges || ranges->Size() == 0) return {};
  std::string bytes(static_cast<std::size_t>(ranges->Size()), '\0');
  const std::pair<std::uint64_t, std::uint64_t> parts[] = {{0, ranges->firstLength},
                                                           {ranges->secondStart, ranges->secondLength}};
  std::size_t done = 0;
  for (const auto& [start, length] : parts) {
    std::size_t count = 0;
    // A part of length zero is not read at all; a short read gives up the whole result, so the
    // caller never gets partial data.
    if (length != 0 &&
        (!file.ReadAt(bytes.data() + done, static_cast<std::size_t>(length), start, count) || count != length))
      return {};
    done += static_cast<std::size_t>(length);
  }
  return bytes;
}

// Places the signature among the file's revisions by counting cross-reference offsets. When the
// byte range is unusable the answer is false, with revision 0 and count holding the number of
// offsets.
bool SignatureFormField::GetRevision(std::int32_t& revision, std::int32_t& count) const {
  const std::vector<std::int64_t> offsets = GetFile().Get_Xref_Offsets();
  count = static_cast<std::int32_t>(offsets.size());
  revision = 0;
  // The limit is tested by subtraction, since adding first could overflow a signed 64-bit number,
  // which is undefined.
  if (byteRange_.size() != 4 || byteRange_[2] < 0 || byteRange_[3] < 0 ||
      byteRange_[3] > std::numeric_limits<std::int64_t>::max() - byteRange_[2])
    return false;
  const std::int64_t end = byteRange_[2] + byteRange_[3];
  // With offsets 900, 4000 and 9000 and an end of 5000, two offsets lie inside; the steps below
  // turn this into revision 1 of 2. A single offset that lies inside stays 1 of 1.
  revision = static_cast<std::int32_t>(
      std::count_if(offsets.begin(), offsets.end(), [&](std::int64_t o) { return byteRange_[0] <= o && o <= end; }));
  if (count != 1) --count;
  if (revision != 1) --revision;
  return true;
}

// Copies one unbroken stretch, from the lowest start to the highest end, so the gap holding the
// signature is included, unlike in GetSignedData. For 0, 1000, 3000, 500 that is bytes 0 to 3499.
// The pairs may come in any order.
bool SignatureFormField::SaveSignedRevision(const std::filesystem::path& path) const {
  if (byteRange_.size() < 2 || byteRange_.size() % 2 != 0) return false;
  std::uint64_t from = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < byteRange_.size(); i += 2) {
    if (byteRange_[i] < 0 || byteRange_[i + 1] < 0 ||
        byteRange_[i + 1] > std::numeric_limits<std::int64_t>::max() - byteRange_[i])
      return false;
    from = std::min<std::uint64_t>(from, static_cast<std::uint64_t>(byteRange_[i]));
    end = std::max<std::uint64_t>(end, static_cast<std::uint64_t>(byteRange_[i] + byteRange_[i + 1]));
  }
  const FileHandle& file = GetFile();
  // Tested before the target is created, so a byte range that reaches past the file leaves the
  // path alone.
  if (end > file.GetSize()) return false;
  Platform::AtomicFile target;
  if (target.Create(path) != Platform::Error::Success) return false;
  std::string piece;
  for (std::uint64_t at = from; at < end;) {
    // Copied in pieces to keep memory use bounded however large the file is; the last piece
    // shrinks to what is left.
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kSignedPieceSize, end - at)));
    std::size_t count = 0;
    // Leaving here, as on a failed write, skips Commit, so an incomplete copy is not committed.
    if (!file.ReadAt(piece.data(), piece.size(), at, count) || count != piece.size()) return false;
    if (target.Write(piece.data(), piece.size()) != Platform::Error::Success) return false;
    at += count;
  }
  return target.Commit() == Platform::Error::Success;
}

std::shared_ptr<WidgetAnnotation> SignatureFormField::NewWidget() {
  auto widget = std::make_shared<SignatureWidgetAnnotation>(GetForm().GetDocument().GetRepository().get());
  widget->SetSignerSource(SignerSource());
  return widget;
}

// A widget a tool made learns the signer from this field, as the field's own widgets do, so that
// a signed field shows its signer and date instead of the picture alone.
void SignatureFormField::AdoptWidget(WidgetAnnotation& widget) {
  // A widget of another class has no signer to show and is left as it is.
  if (auto* signature = dynamic_cast<SignatureWidgetAnnotation*>(&widget)) signature->SetSignerSource(SignerSource());
}

// A kid that is a field gets this class too, so a kid that takes its type from the parent still
// loads as a signature. Null tells the caller that the element is no field.
std::shared_ptr<FormField> SignatureFormField::CreateKid(const PDFObjectDictionary& dictionary) {
  if (!IsFieldDictionary(dictionary)) return nullptr;
  return std::make_shared<SignatureFormField>(this, GetForm());
}

}  // namespace Core
