/*
 * Keeps a list of identities in step with a folder holding one file for each stored identity.
 * Construction loads the folder, sorts what reads, moves aside what does not, and generates an
 * identity if nothing is left. Load, Add and the destructor all end in Save, which uses an entry's
 * file and keyInClear to find outstanding work, so repeated calls skip what is already stored.
 * Comparing, generating and the file format itself are left to SignatureToolkit.
 */
#include "core/forms/signatures/signature_certificate_list.h"

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "core/forms/signatures/openssl_library.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "platform/private_folder.h"
#include "platform/registry.h"

namespace Core {

namespace {
namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".certificate";
// Attempts at a free ".damaged" name before the file is left where it is.
constexpr int kAsideAttempts = 100;

bool Storable(const SignatureCertificate& record) {
  return record.GetCertificate() && record.GetPrivateKey() && record.GetPassword().empty();
}

// Moves a file that does not read out of the store's pattern; the user may still recover it.
void MoveAside(const fs::path& file) {
  std::error_code ec;
  for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
    fs::path aside = file;
    // "x.certificate" becomes "x.certificate.damaged", then "x.certificate.1.damaged" if that is
    // taken. Both have the extension ".damaged", so the next Load passes them over.
    aside += attempt == 0 ? std::string(".damaged") : "." + std::to_string(attempt) + ".damaged";
    // symlink_status does not follow links, so even a dangling link counts as a taken name and is
    // not replaced by the rename.
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(file, aside, ec);
    return;
  }
}

// Earlier certificate start first, then file name.
bool LoadOrder(const std::pair<fs::path, std::shared_ptr<SignatureCertificate>>& first,
               const std::pair<fs::path, std::shared_ptr<SignatureCertificate>>& second) {
  const int order =
      OpenSsl::Crypto().ASN1_TIME_compare(OpenSsl::Crypto().X509_get0_notBefore(first.second->GetCertificate()),
                                          OpenSsl::Crypto().X509_get0_notBefore(second.second->GetCertificate()));
  // ASN1_TIME_compare returns 0 for equal times and -2 on error; both fall through to the file
  // name.
  if (order == -1 || order == 1) return order < 0;
  return first.first.filename() < second.first.filename();
}

}  // namespace

fs::path SignatureCertificateList::DefaultFolder() { return Platform::Registry::StoreFolder() / "certificates"; }

SignatureCertificateList& SignatureCertificateList::Instance() {
  // The constructor's Load calls SignatureToolkit::Instance, so the toolkit is complete before
  // this list is. Statics are destroyed in reverse order, which leaves the toolkit usable for the
  // Save in the list's destructor.
  static SignatureCertificateList list(DefaultFolder());
  return list;
}

SignatureCertificateList::SignatureCertificateList(fs::path folder) : folder_(std::move(folder)) { Load(); }

SignatureCertificateList::~SignatureCertificateList() {
  try {
    Save();
  } catch (...) {
    // Nothing may leave a destructor; what was not written is still in its place from before.
    LogCaught("core/forms", "the signature certificate list was not saved");
  }
}

std::shared_ptr<SignatureCertificate> SignatureCertificateList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].record;
}

int SignatureCertificateList::IndexOf(const std::shared_ptr<SignatureCertificate>& record) const {
  for (int i = 0; i < Count(); ++i) {
    if (entries_[static_cast<std::size_t>(i)].record == record) return i;
  }
  return -1;
}

bool SignatureCertificateList::Find(const std::shared_ptr<SignatureCertificate>& record, int& index) const {
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  // The loop counts in the caller's variable, so on a match index already holds the answer.
  for (index = 0; index < Count(); ++index) {
    if (toolkit.SameCertificate(entries_[static_cast<std::size_t>(index)].record, record)) return false;
  }
  index = -1;
  return true;
}

int SignatureCertificateList::Add(const std::shared_ptr<SignatureCertificate>& record) {
  if (!record) return -1;
  int index = -1;
  if (!Find(record, index)) return index;
  // The entry joins with an empty path, which marks it as unwritten. If the Save below fails it
  // stays in the list and a later Save tries again.
  entries_.push_back({record, {}, false});
  Save();
  return Count() - 1;
}

void SignatureCertificateList::Load() {
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  std::vector<std::pair<fs::path, std::shared_ptr<SignatureCertificate>>> found;
  std::vector<fs::path> inClear;
  std::error_code ec;
  // A folder that does not exist yet sets ec here, so the loop is skipped and the list counts as
  // empty.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != kExtension || !it->is_regular_file(ec)) continue;
    bool keyInClear = false;
    if (auto record = toolkit.ReadCertificateFile(path, &keyInClear)) {
      found.emplace_back(path, std::move(record));
      if (keyInClear) inClear.push_back(path);
    } else {
      MoveAside(path);
    }
  }
  std::sort(found.begin(), found.end(), LoadOrder);
  for (auto& [path, record] : found) {
    // Looked up by path because sorting has changed the positions in found.
    const bool clear = std::find(inClear.begin(), inClear.end(), path) != inClear.end();
    entries_.push_back({std::move(record), path, clear});
  }

  // Also reached when every file was moved aside. If generation fails, the record still joins the
  // list without a certificate, and Save passes it over.
  if (entries_.empty()) {
    auto record = std::make_shared<SignatureCertificate>();
    record->SetName(kTestCertificateName);
    toolkit.CreateCertificate(record);
    entries_.push_back({std::move(record), {}, false});
  }
  // The test identity, and keys found in the clear, are written at once.
  Save();
}

bool SignatureCertificateList::Save() {
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  bool folderReady = false;
  bool saved = true;
  for (Entry& entry : entries_) {
    // An entry with no file gets a new one, an entry with keyInClear set is rewritten at its own
    // path, and any other stored entry is skipped.
    if (!Storable(*entry.record) || (!entry.file.empty() && !entry.keyInClear)) continue;
    // Checked once per call, and only when something is to be written. Without the folder no entry
    // can be stored, so the whole call ends.
    if (!folderReady && !(folderReady = Platform::EnsurePrivateFolder(folder_))) return false;
    fs::path file = entry.file;
    if (file.empty()) {
      const std::string guid = PDFCore::NewGuidString();
      if (guid.empty()) {
        saved = false;
        continue;
      }
      file = folder_ / (guid + std::string(kExtension));
    }
    // The entry is updated only after the write succeeded. A failure leaves its state as it was
    // for the next Save and does not hold up the entries after it.
    if (toolkit.WriteCertificateFile(entry.record, file)) {
      entry.file = file;
      entry.keyInClear = false;
    } else {
      saved = false;
    }
  }
  return saved;
}

}  // namespace Core
