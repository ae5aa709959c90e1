#pragma once
// Exports chosen pages as image files, one per page, into one folder: each page rendered at 96
// dots per inch over opaque white (annotations included) and saved in the chosen format by the
// imaging library's own codecs, as "<base>_Page_<n>.<extension>" with n the page's number in
// the document. An existing file brings the replace question (Yes, No, Replace All); a locked
// one the question for another name. A save that fails is tried once more, then reported for
// that page, and the export goes on.
//
// Runs on the driver's worker thread (base_converter.h); OpenResult on the GUI thread.

#include <filesystem>
#include <string>

#include "main/convert/base_converter.h"
#include "main/convert/result_hooks.h"

namespace Converter::ImageConverter {

class Converter : public BaseConverter {
 public:
  // Button id of Replace All in the replace question.
  static constexpr int kReplaceAll = 8;
  // Renderings and saves of one page before its failure is reported.
  static constexpr int kSaveAttempts = 2;

  // `outputFolder` without a trailing separator; `extension` is "png", "jpeg", "gif", "bmp" or
  // "tiff" (no dot).
  Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder, std::wstring baseName,
            std::wstring extension, bool openFolder, ConversionPort& port, ResultHooks hooks = {});
  ~Converter() override;

  void OpenResult() override;

  // The file of the page with 0-based index `pageIndex`.
  std::wstring FileName(int pageIndex) const;
  bool GetOpenFolder() const { return openFolder_; }
  bool AnySaved() const { return anySaved_; }

 protected:
  bool BeginConversion() override;
  void ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress) override;
  void ConvertPage(PageData& data) override;
  void EndConversion() override;

 private:
  // Whether the file may be written; `name` may become one the user chose.
  bool CheckDestination(std::wstring& name, bool ask);
  bool ChooseOtherFile(std::wstring& name);

  std::wstring outputFolder_;
  std::wstring baseName_;
  std::wstring extension_;
  bool openFolder_;
  ResultHooks hooks_;
  bool folderMissing_ = false;
  bool anySaved_ = false;
  bool replaceAll_ = false;
};

}  // namespace Converter::ImageConverter
