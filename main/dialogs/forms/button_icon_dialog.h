#pragma once
// The icon of a push button and how it sits beside the caption: a page of a file the user picks
// (files that are not PDF are converted first) becomes a form XObject of the button's document on
// OK; Clear takes the icon away at once. The layout and scaling rows edit the icon-fit and caption
// position of the settings. Converted files live in the user's private temporary folder under
// unique names and go when the dialog does. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/controls/properties/property_values.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}  // namespace Core

namespace Dialogs {

class ButtonIconDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 7700, kFile = 7701, kBrowse = 7702, kScaleWhen = 7703, kScaleHow = 7704,
                       kPage = 7707, kFileLabel = 7708, kScaleWhenLabel = 7709, kScaleHowLabel = 7710,
                       kPageLabel = 7711, kLayoutLabel = 7718, kLayout = 7719, kClear = 7724, kPageCount = 7725;

  // What the dialog uses of the program.
  struct Services {
    // The file the user picks; none when the pick is cancelled.
    std::function<std::optional<std::filesystem::path>()> chooseFile;
    // Writes the file as a PDF to the target; false when it cannot.
    std::function<bool(const std::filesystem::path& source, const std::filesystem::path& target)> convertToPdf;
    // A new document read from the file; null when it cannot be read. May raise for a damaged file.
    std::function<std::shared_ptr<Core::Document>(const std::filesystem::path&)> openDocument;
  };

  // `settings` is edited in place and must outlive the dialog.
  ButtonIconDialog(Controls::IconDialog& settings, Services services, Platform::Ui::Window* parent = nullptr);
  ~ButtonIconDialog() override;

  // Browse with the file already chosen.
  void LoadIconFile(const std::filesystem::path& chosen);
  // The loaded file's page count; 0 without one.
  int GetPageCount() const;
  // The PDF files converted so far; they go with the dialog.
  const std::vector<std::filesystem::path>& ConvertedFiles() const { return converted_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void EnablePageChoice(bool enable, int count);
  void ShowLayoutOptions();
  void OnClear();
  // False when the page number is refused; the dialog then stays open.
  bool OnOK();

  Controls::IconDialog& settings_;
  Services services_;
  std::shared_ptr<Core::Document> source_;
  // The PDF files converted for this dialog, removed with it.
  std::vector<std::filesystem::path> converted_;
};

}  // namespace Dialogs
