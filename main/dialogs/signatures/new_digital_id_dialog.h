#pragma once
// Imports a digital ID, a PKCS#12 file (.pfx or .p12) opened with its password, into the signing
// identities the certificate rows offer. The path is only chosen through Browse, never typed. OK
// without a path asks for one; a file that does not open (wrong password, unreadable, not a
// digital ID) gives one message and the dialog stays with its entries. An identity already in the
// list is not added again: its index is the answer. The password goes to the import only. GUI
// thread only.

#include <filesystem>
#include <functional>
#include <optional>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class SignatureCertificateList;
}

namespace Dialogs {

class NewDigitalIDDialog : public SkinDialog {
 public:
  static constexpr int kPathLabel = 5986, kPath = 5983, kBrowse = 5984, kPasswordLabel = 5987, kPassword = 5985,
                       kOk = 5989, kCancel = 5991;

  // The file the user picks; none when the pick is cancelled.
  using ChooseFile = std::function<std::optional<std::filesystem::path>()>;

  // `identities` must outlive the dialog.
  NewDigitalIDDialog(Core::SignatureCertificateList& identities, ChooseFile chooseFile,
                     Platform::Ui::Window* parent = nullptr);
  // The open-file dialog over digital-ID files.
  static std::optional<std::filesystem::path> ChooseDigitalIdFile();

  // The index of the imported identity in the list; 0 until an import succeeded.
  int GetCertificateIndex() const { return index_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  // False when nothing was imported; the dialog then stays.
  bool Import();

  Core::SignatureCertificateList& identities_;
  ChooseFile chooseFile_;
  int index_ = 0;
};

}  // namespace Dialogs
