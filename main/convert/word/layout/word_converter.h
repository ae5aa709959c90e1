#pragma once
// Converts chosen pages into one word-processing document. Each page's objects are extracted in
// centimetres of the page (scaled down when its larger side passes 22 inches), laid out into the
// text flow and two floating layers, and written into one WordprocessingML body. Without a word
// processor to drive (always, here) the body is the main part of the converter's own package,
// staged under the temporary folder and zipped into the target at the end. A target that cannot
// be written brings the question for another name; the staging folder and every temporary file
// go on every end, cancel and failure included.
//
// Runs on the driver's worker thread (base_converter.h); OpenResult on the GUI thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "main/convert/base_converter.h"
#include "main/convert/font_repository.h"
#include "main/convert/preprocessing/classify/extractor.h"
#include "main/convert/preprocessing/images/image_recognizer.h"
#include "main/convert/result_hooks.h"
#include "main/convert/word/objects/extracted_object.h"
#include "main/convert/word/package/global_context.h"

namespace Converter::WordConverter {

class CellTextParamAnalyser;
class ComplexImageExtractor;
class MainStream;
class OpenXMLDocument;
class PageElementExtractor;
class RasterImageExtractor;
class ShadingImageExtractor;
class TableExtractor;
class TextExtractor;
class VectorImageExtractor;
class WordApplication;

// The larger side of a page fits into this many points.
inline constexpr double kMaxPageSide = 1583.716552734375;

// The lists of the page being converted.
struct PageObjectLists {
  using Objects = std::vector<std::shared_ptr<ExtractedObject>>;
  Objects mainFlow;
  Objects behindText;
  Objects inFront;
  Objects headerFooter;
  float position = 0;
  float step = 0;
  PageData* page = nullptr;
  unsigned pageItemCount = 0;
  int lastItemCounter = 0;
};

class Converter : public BaseConverter {
 public:
  using WordApplicationFactory = std::function<std::shared_ptr<WordApplication>(bool useWord)>;

  // `wordInstalled`: a word processor is to take the result (none can be driven here, so the own
  // package is written anyway). `applications` makes the word processor's interface; the default
  // is the one that answers none is installed.
  Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openResult,
            bool wordInstalled, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics, ConversionPort& port,
            ResultHooks hooks = {}, WordApplicationFactory applications = {},
            Preprocessing::ImageRecognizerFactory recognizers = {});
  ~Converter() override;

  void OpenResult() override;
  std::shared_ptr<CellTextParamAnalyser> CreateCellTextAnalyser() const;

  // 1 for pages whose larger side is at most kMaxPageSide points, else what brings it there.
  static float GetPageScale(const Math::Rectangle& cropBox);

  bool IsResultReady() const { return resultReady_; }
  const std::wstring& GetResultPath() const { return resultPath_; }
  bool IsDocumentFailed() const { return documentFailed_; }
  bool UsesOwnPackage() const { return ownPackage_; }
  // The position code each written page got, in order.
  const std::vector<int>& GetPageCodes() const { return codes_; }
  // The scale of each converted page, in order.
  const std::vector<float>& GetPageScales() const { return scales_; }
  // The staging folder of the package; empty before the conversion began.
  const std::filesystem::path& GetPackageFolder() const { return packageFolder_; }

 protected:
  bool BeginConversion() override;
  std::size_t GetPageElementCap() const override { return kMaxPageElements; }
  void ConvertPage(PageData& data) override;
  void EndConversion() override;

  // The page's floating layers; virtual so that tests can fail a page.
  virtual void WritePageObjects();

 private:
  using Builder = Preprocessing::Extractor<ExtractedObject>;

  bool SaveResult(const std::filesystem::path& path, bool viaMerge);
  bool ChooseAnotherTarget(std::wstring& path, bool& viaMerge);
  int FinishPage(int code);
  void ExtractPageObjects(PageData& data, const Math::Matrix& transform, int rotation,
                          const std::vector<Core::PageTableResult>& tables);
  PageObjectLists::Objects ExtractColontitleObjects(PageData& data, const Math::Matrix& transform, int rotation);
  void OnExtractionProgress(float fraction);
  bool IsPerPage() const;
  // Finishes a single file that holds pages, as a last page would.
  void FinishOpenFile();
  // Picture files made for objects that were never written.
  void RemoveUnwrittenFiles(const PageObjectLists& lists);
  void RemoveStaging();
  void ReportFailure(const wchar_t* key, const wchar_t* english);
  Builder::Steps MakeSteps();

  std::wstring targetPath_;
  std::wstring resultPath_;
  bool openResult_;
  bool documentFailed_ = false;
  bool useWord_;
  bool ownPackage_;
  bool resultReady_ = false;
  int pagesInFile_ = 0;
  bool fileOpen_ = false;
  ResultHooks hooks_;
  WordApplicationFactory applications_;
  Preprocessing::ImageRecognizerFactory recognizers_;

  std::shared_ptr<WordApplication> application_;
  Common::FileLocker locker_;
  std::shared_ptr<FontRepository> fonts_;
  std::shared_ptr<PageElementExtractor> elements_;
  std::shared_ptr<TextExtractor> text_;
  std::shared_ptr<RasterImageExtractor> raster_;
  std::shared_ptr<VectorImageExtractor> vector_;
  std::shared_ptr<ComplexImageExtractor> complex_;
  std::shared_ptr<ShadingImageExtractor> shading_;
  std::shared_ptr<TableExtractor> tables_;
  std::unique_ptr<Builder> builder_;
  std::filesystem::path packageFolder_;
  std::unique_ptr<OpenXMLDocument> package_;
  std::unique_ptr<MainStream> stream_;
  std::unique_ptr<InstalledFontWidths> fontWidths_;
  std::unique_ptr<GlobalContext> context_;
  std::unique_ptr<PageObjectLists> lists_;
  Core::Page* currentPage_ = nullptr;
  Preprocessing::LinkRecords links_;
  // The tables the table step made for the page being extracted.
  std::vector<std::shared_ptr<ExtractedObject>> madeTables_;
  std::vector<int> codes_;
  std::vector<float> scales_;
};

}  // namespace Converter::WordConverter
