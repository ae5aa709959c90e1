#pragma once
// The signing identities the user can choose from, and the own identity store behind them: one
// file per identity ("<GUID>.certificate", see SignatureToolkit::WriteCertificateFile) in a
// private folder. Indices are stable for the list's life: records are only appended.
//
// Loading reads the folder's identities sorted by their certificates' start and then by file
// name, so that the first (the default identity) stays the same from run to run; a file that does
// not read is moved aside with ".damaged" appended, never deleted. With no identity at all the
// list makes one, "Test Certificate". Identities are written when they join the list and when the
// list goes; a file stays in place once written, and one whose key part is in the clear (written
// by an earlier version) is rewritten sealed. A record with a password lives in its PKCS#12 file
// and is never written here, nor is one without a certificate and key.
//
// Used on the GUI thread only.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/forms/signatures/signature_certificate.h"

namespace Core {

class SignatureCertificateList {
 public:
  // The name the identity made on an empty store carries.
  static constexpr wchar_t kTestCertificateName[] = L"Test Certificate";

  // "certificates" in the settings folder, as the environment says now.
  static std::filesystem::path DefaultFolder();
  // The process's list over DefaultFolder, loaded on first use and saved when the process ends.
  static SignatureCertificateList& Instance();

  // A list over the identities in `folder`, loaded now.
  explicit SignatureCertificateList(std::filesystem::path folder);
  // Saves.
  ~SignatureCertificateList();
  SignatureCertificateList(const SignatureCertificateList&) = delete;
  SignatureCertificateList& operator=(const SignatureCertificateList&) = delete;

  int Count() const { return static_cast<int>(entries_.size()); }
  // The record at `index`; empty when the index is negative or not below the count.
  std::shared_ptr<SignatureCertificate> At(int index) const;
  // The index of the entry that is this very record, or -1.
  int IndexOf(const std::shared_ptr<SignatureCertificate>& record) const;
  // Sets `index` to the first entry with the same certificate (SignatureToolkit::SameCertificate),
  // or -1; answers true when there is none.
  bool Find(const std::shared_ptr<SignatureCertificate>& record, int& index) const;
  // Appends the record unless an entry has the same certificate, and stores it when it belongs in
  // the store; the index of that entry or of the new one. A record not yet generated equals
  // nothing, so it is always appended.
  int Add(const std::shared_ptr<SignatureCertificate>& record);

  // Writes every identity that belongs in the store and is not there yet, or holds its key in the
  // clear there; the folder (0700) is made when something is to be written. False when one could
  // not be written (it is tried again next time).
  bool Save();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Entry {
    std::shared_ptr<SignatureCertificate> record;
    std::filesystem::path file;  // where it is stored; empty while it is not
    bool keyInClear = false;  // its file holds the key unsealed
  };

  void Load();

  std::filesystem::path folder_;
  std::vector<Entry> entries_;
};

}  // namespace Core
