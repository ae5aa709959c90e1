#pragma once
// The dialog that makes a custom stamp: the user imports a file (a PDF, or any file the program
// converts to PDF), picks the page to use and names the stamp. OK stores the name and a new
// one-page document holding that page in the stamp record given. The file choice, the conversion,
// the new documents and the messages come from the caller (the frame), so that the dialog stays
// below the converters. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}

namespace Controls {
struct StampInfoCustom;
}

namespace Dialogs {

class CustomStampDialog : public SkinDialog {
 public:
  static constexpr int kNameLabel = 5731, kName = 5734, kFileLabel = 5737, kFile = 5732, kImport = 5733,
                       kPageLabel = 5738, kPage = 5736;

  struct Services {
    // The file the user picks; none when the pick is cancelled.
    std::function<std::optional<std::filesystem::path>()> chooseFile;
    // Writes the file as a PDF to the target; false when it cannot.
    std::function<bool(const std::filesystem::path& source, const std::filesystem::path& target)> convertToPdf;
    // A new document read from the file; null when it cannot be read. Raises for a damaged file.
    std::function<std::shared_ptr<Core::Document>(const std::filesystem::path&)> openDocument;
    // The blank template the stamp's document is made from.
    std::function<std::filesystem::path()> emptyTemplate;
    // Shows a message over the dialog.
    std::function<void(const std::wstring& text)> report;
  };

  CustomStampDialog(std::shared_ptr<Controls::StampInfoCustom> stamp, Services services,
                    Platform::Ui::Window* parent = nullptr);
  ~CustomStampDialog() override;

  std::shared_ptr<Controls::StampInfoCustom> GetStamp() const { return stamp_; }

  // Import with the file already chosen.
  void Import(const std::filesystem::path& file);
  // Whether a file is imported, and its page count.
  bool HasIconDocument() const { return icon_ != nullptr; }
  int GetPageCount() const;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;

 private:
  void OnImport();
  void OnNameChanged();
  // Stores the name, and on success the one-page document; false when the dialog stays open.
  bool OnOK();
  void EnablePageChoice(bool enable, int pageCount);
  void DropIconDocument();
  // The page number shown, kept within 1 .. the page count.
  int ChosenPage() const;

  std::shared_ptr<Controls::StampInfoCustom> stamp_;
  Services services_;
  std::shared_ptr<Core::Document> icon_;
  int pageCount_ = 1;
};

}  // namespace Dialogs
