#pragma once
// Converts chosen pages into one plain-text file that keeps each page's visual arrangement
// (page_text_layout.h): the page's text and that of its headers and footers, laid out, then the
// chosen page divider. Text is written into a temporary UTF-16 file; at the end that file is
// copied over the target in one step, so an existing target stays as it was unless the copy
// completed. A locked or unwritable target brings the question for another name.
//
// Runs on the driver's worker thread (base_converter.h); OpenResult on the GUI thread.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "common/math/matrix.h"
#include "main/convert/base_converter.h"
#include "main/convert/preprocessing/images/image_recognizer.h"
#include "main/convert/result_hooks.h"
#include "main/convert/text/page_divider.h"
#include "main/convert/text/text_extractor.h"
#include "main/convert/text/txt_page_element_extractor.h"
#include "main/convert/text/utf16_text_file.h"

namespace Converter::TxtConverter {

class Converter : public BaseConverter {
 public:
  // `divider` may be null: nothing between pages. `recognizers` may be empty: the engine's, when
  // the statistics ask for recognition and an engine is installed (EnsureOCREngine).
  Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
            bool keepCropped, PageDividerPtr divider, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics,
            ConversionPort& port, ResultHooks hooks = {}, Preprocessing::ImageRecognizerFactory recognizers = {});
  ~Converter() override;

  void OpenResult() override;

  const std::wstring& GetTargetPath() const { return targetPath_; }
  bool GetOpenAfter() const { return openAfter_; }
  // Whether the text reached the target (or the other target the user chose).
  bool IsWritten() const { return written_; }
  const std::filesystem::path& GetTempPath() const { return tempPath_; }

  // The transform from page space into the converted space: the common left margin of the
  // page's text removed, the page turned upright by minus its rotation, and the turned crop box
  // moved to the origin.
  static Math::Matrix PageTransform(const Math::Rectangle& crop, int rotation, float shift);

 protected:
  bool BeginConversion() override;
  void ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress) override;
  void ConvertPage(PageData& data) override;
  void EndConversion() override;

 private:
  // A recognition's progress (0 to 1 of one image) as the page's: the page's significant images
  // share it, those recognised so far counted done. From the engine adapter's thread.
  void OnOcrProgress(float fraction);
  void RemoveBlocksOutsideBox(PageData& data, const Math::Rectangle& crop) const;
  float GetLeftShift(const PageData& data, const Math::Rectangle& crop) const;
  // Lines of the header and footer items shown on the page whose text blocks are built.
  void ExtractHeaderFooterObjects(PageData& data, const Math::Matrix& transform,
                                  std::vector<std::shared_ptr<ExtractedObject>>& objects);
  void DeliverResult();
  // Copies the temporary file over the target in one step; raises on any failure.
  void CopyToTarget() const;
  bool PromptOtherTarget();

  std::wstring targetPath_;
  bool openAfter_;
  bool written_ = false;
  bool keepCropped_;
  PageDividerPtr divider_;
  ResultHooks hooks_;
  std::filesystem::path tempPath_;
  Utf16TextFile output_;
  std::shared_ptr<PageElementExtractor> elements_;
  TextExtractor text_;
  std::atomic<const PageData*> currentPage_{nullptr};
};

}  // namespace Converter::TxtConverter
