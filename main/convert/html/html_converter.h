#pragma once
// Converts chosen pages into a small web site in a target folder: index.htm (a frameset of the
// page index and the pages), pg_index.htm with one link per converted page, one pg_NNNN.htm per
// page with its text, tables and pictures absolutely placed in inches of 66 points, the pictures,
// and style.css with the table cells' classes. Every file the conversion writes is listed, so a
// result the user drops after a cancel is removed again, the folder too when the conversion made
// it and nothing else is left in it.
//
// Runs on the driver's worker thread (base_converter.h); the flags are read after it ended.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/convert/base_converter.h"
#include "main/convert/html/extracted_object.h"
#include "main/convert/html/picture_files.h"
#include "main/convert/html/style_manager.h"
#include "main/convert/preprocessing/classify/extractor.h"
#include "main/convert/preprocessing/images/image_recognizer.h"

namespace Converter::HtmlConverter {

class PageElementExtractor;
class TextExtractor;
class RasterImageExtractor;
class VectorImageExtractor;
class ComplexImageExtractor;
class ShadingImageExtractor;
class TableExtractor;
class SiteStage;

// One inch of the output is 66 points.
constexpr float kInchesPerPoint = 1.0f / 66.0f;

// "pg_" and the 1-based page number at least four digits wide: index 0 gives pg_0001.htm.
std::wstring MakePageFileName(int pageIndex);

class Converter : public BaseConverter {
 public:
  // `removeEmptyFolder`: the folder was made for this conversion and may go with a roll-back.
  Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetFolder, bool removeEmptyFolder,
            std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics, ConversionPort& port,
            Preprocessing::ImageRecognizerFactory recognizers = {});
  ~Converter() override;

  bool IsRolledBack() const { return rolledBack_; }
  bool IsFailed() const { return failed_; }
  const std::wstring& GetTargetFolder() const { return targetFolder_; }
  // Every file written, in order, where it is once the site is in place; style.css is not among
  // them.
  const CreatedFiles& GetCreatedFiles() const { return *created_; }

  static std::wstring IndexFileText(const std::vector<int>& pages);
  static std::wstring PageIndexFileText(const std::vector<int>& pages);

 protected:
  bool BeginConversion() override;
  std::size_t GetPageElementCap() const override { return kMaxPageElements; }
  void ConvertPage(PageData& data) override;
  void EndConversion() override;

 private:
  using Objects = std::vector<std::shared_ptr<ExtractedObject>>;
  using Builder = Preprocessing::Extractor<ExtractedObject>;

  bool WriteFile(const std::wstring& name, const std::wstring& text);
  Objects ExtractColontitleObjects(PageData& data, const Math::Matrix& transform, int rotation,
                                   const Preprocessing::LinkRecords& links);
  bool WritePageFile(const std::filesystem::path& path, Objects& page, Objects& colontitles);
  void WritePageObjects(std::wostream& out, Objects& page, Objects& colontitles);
  void OnExtractionProgress(float fraction);
  void RollBack();
  Builder::Steps MakeSteps(Core::Page*& page);

  std::wstring targetFolder_;
  std::filesystem::path target_;
  // The folder being written: the stage's, beside the target, until the site is put in place.
  std::filesystem::path folder_;
  std::unique_ptr<SiteStage> stage_;
  std::unique_ptr<Builder> builder_;
  StyleManager styles_;
  bool rolledBack_ = false;
  bool removeEmptyFolder_;
  std::shared_ptr<CreatedFiles> created_;
  PageData* current_ = nullptr;
  Core::Page* currentPage_ = nullptr;
  unsigned pageItemCount_ = 0;
  Preprocessing::LinkRecords links_;
  bool failed_ = false;

  Preprocessing::ImageRecognizerFactory recognizers_;
  std::shared_ptr<PageElementExtractor> elements_;
  std::shared_ptr<TextExtractor> text_;
  std::shared_ptr<RasterImageExtractor> raster_;
  std::shared_ptr<VectorImageExtractor> vector_;
  std::shared_ptr<ComplexImageExtractor> complex_;
  std::shared_ptr<ShadingImageExtractor> shading_;
  std::shared_ptr<TableExtractor> tables_;
};

}  // namespace Converter::HtmlConverter
