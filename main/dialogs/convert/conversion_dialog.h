#pragma once
// The shape the Word, spreadsheet and HTML conversion dialogs share: the page-range panel at the
// top, the "Use OCR" option, the output beside the document or at a path of the user's, and
// whether the result is opened afterwards. The derived dialogs give the targets, Browse and OK.
// GUI thread only.

#include <string>

#include "main/dialogs/convert/export_dialog.h"
#include "main/dialogs/convert/export_prompts.h"

namespace Dialogs {

class ConversionDialog : public ExportDialog {
 public:
  struct Controls {
    int outputGroup, sameFolder, specificPath, openResult, browse, pathLabel, convertGroup, useOcr;
  };
  struct Texts {
    const wchar_t* captionKey;
    const wchar_t* caption;
    const wchar_t* specificKey;
    const wchar_t* specific;
    const wchar_t* openKey;
    const wchar_t* open;
    // Names the target format in the content notice.
    const wchar_t* formatName;
  };

  bool GetOpenAfterConversion() const { return openAfter_; }

  // Whether some desktop program opens files of `extension` (without its dot).
  static bool DesktopOpens(const std::wstring& extension);

 protected:
  // `openEnabled`: whether the open-result box is offered. `ocrWidth`: the width of "Use OCR" in
  // dialog units.
  ConversionDialog(Core::Document& document, int currentPage, const Controls& ids, const Texts& texts, bool openEnabled,
                   int templateHeight, int ocrWidth, ContentAnalyzer* analyzer, Platform::Ui::Window* parent);

  void OnInitDialog() override;
  bool OnCommand(int id) override;

  // The target of "Same folder as original" and the one of the specific choice.
  virtual std::wstring SameFolderTarget() const = 0;
  virtual std::wstring SpecificTarget() const = 0;
  virtual void OnBrowse() = 0;
  // Closes the dialog with OK when the choices hold.
  virtual void OnOK() = 0;

  // OK's first steps: a page range is chosen, the content question answered. Then the open
  // choice is taken. False keeps the dialog open.
  bool ConfirmPagesAndContent();
  // The target of the output choice made.
  std::wstring ChosenTarget() const { return IsChecked(ids_.sameFolder) ? SameFolderTarget() : SpecificTarget(); }
  // Shows the chosen target and enables OK when there is one.
  void ShowTarget();
  std::wstring Caption() const;
  const Controls& Ids() const { return ids_; }
  const ExportPrompts& Prompts() const { return prompts_; }

 private:
  void OnOutputChoice(int id);

  Controls ids_;
  Texts texts_;
  bool openEnabled_;
  int templateHeight_;
  bool openAfter_ = true;
  ExportPrompts prompts_;
};

}  // namespace Dialogs
