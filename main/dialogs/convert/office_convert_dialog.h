#pragma once
// What the Word and spreadsheet conversion dialogs share: one output file, beside the document or
// chosen with Save As, with the format's extensions. GUI thread only.

#include <string>
#include <vector>

#include "main/dialogs/convert/conversion_dialog.h"

namespace Dialogs {

class OfficeConvertDialog : public ConversionDialog {
 public:
  // The file type's extensions (without their dot; the first is the default) and Save As filter.
  struct FileType {
    std::wstring defaultExtension;
    std::vector<std::wstring> accepted;
    std::wstring filter;  // "description|patterns||"
  };

  // The output path chosen at OK; empty before.
  const std::wstring& GetOutputPath() const { return outputPath_; }
  const std::wstring& GetSameFolderPath() const { return sameFolderPath_; }

  // The path beside the document: ".pdf" (any case) becomes the default extension, an accepted
  // extension stays, any other name gets the default one appended. Empty for a path that cannot
  // be taken apart.
  static std::wstring SameFolderPath(const std::wstring& documentPath, const std::wstring& title, const FileType& type);
  // A chosen name with an extension the type accepts, else with the default one appended.
  static std::wstring WithExtension(const std::wstring& path, const FileType& type);

 protected:
  // `path`: a target the caller already cleared for replacing (from Save As), else empty.
  OfficeConvertDialog(Core::Document& document, std::wstring title, std::wstring path, int currentPage,
                      const Controls& ids, const Texts& texts, FileType type, bool openEnabled, int templateHeight,
                      int ocrWidth, ContentAnalyzer* analyzer, Platform::Ui::Window* parent);

  std::wstring SameFolderTarget() const override { return sameFolderPath_; }
  std::wstring SpecificTarget() const override { return specificPath_; }
  void OnBrowse() override;
  void OnOK() override;

 private:
  std::wstring title_;
  FileType type_;
  std::wstring confirmedPath_;
  std::wstring specificPath_;
  std::wstring sameFolderPath_;
  std::wstring outputPath_;
};

}  // namespace Dialogs
