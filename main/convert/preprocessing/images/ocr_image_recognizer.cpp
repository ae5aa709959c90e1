/*
 * Turns one picture on a page into recognised elements that lie where the picture lies, plus page
 * data for them. The image first gets its resolution on the page and its transform. An engine job
 * then writes a result file, which is loaded as a document whose first page supplies the elements.
 * These are moved in place before the table analysis runs, so that the analysis works in the
 * source page's coordinates. Page data points into the analysis, and the elements belong to the
 * document, so teardown runs from the dependent parts back to the document.
 */
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"

#include <cmath>
#include <system_error>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/element_id.h"
#include "core/analysis/tables/page_tables.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/element_image.h"
#include "main/convert/preprocessing/images/ocr_recognizer.h"
#include "main/convert/preprocessing/tables/table_drawings.h"
#include "main/convert/word/layout/cell_text_param_analyser.h"
#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/dialogs/recognition_languages.h"
#include "main/ocr/engine/recognition_image.h"

namespace Converter {

namespace {

namespace fs = std::filesystem;

// The engine's result: opened without a password, without page threads of its own.
class RecognizedDocument : public Core::Document {
 public:
  RecognizedDocument() : Core::Document(Services()) {}

 protected:
  // Nobody is asked: the answer is true only for a document that is not encrypted.
  bool RequestPassword() override { return !IsEncrypted(); }

 private:
  // Static because it runs while the base class is still being constructed. It edits a local copy
  // of the engine's services.
  static Core::DocumentServices Services() {
    Core::DocumentServices services = Core::EngineServices();
    services.createPageLoader = {};
    services.createPageRenderer = {};
    services.createThumbRenderer = {};
    return services;
  }
};

// The cast is unchecked, so callers pass graphics objects only. The transform is multiplied onto
// the current matrix, so a second call for the same element would move it twice.
void Place(const Core::PageElement* element, const Math::Matrix& transform,
           const std::shared_ptr<Core::CClipping>& clipping) {
  // The recogniser owns the document these elements belong to.
  auto& object = const_cast<Core::GraphicsObject&>(static_cast<const Core::GraphicsObject&>(*element));
  object.EditParams().matrix = object.GetParams().matrix * transform;
  // An element with its own clip keeps it. With no source image, or one without a clip, the
  // pointer is null and the element stays unclipped.
  if (!object.GetParams().clipping) object.EditParams().clipping = clipping;
}

}  // namespace

ImageRecognizer::ImageRecognizer(Preprocessing::OcrCallbacks callbacks, OCR::RecognitionParameters parameters)
    : callbacks_(std::move(callbacks)), parameters_(std::move(parameters)) {}

ImageRecognizer::~ImageRecognizer() { Release(); }

// The order matters: page data holds pointers to text blocks inside the analysis, and the analysis
// must still exist when its element list is released together with the made elements. The document
// goes last. Page data shared through GetPageDataPointer does not keep those blocks alive.
void ImageRecognizer::Release() {
  pageData_.reset();
  if (analysis_) Core::ReleasePageElements(analysis_->elements, made_);
  analysis_.reset();
  made_.clear();
  elements_.reset();
  document_.reset();
}

std::shared_ptr<Core::BaseCellTextParamAnalyser> ImageRecognizer::MakeCellTextAnalyser(int rotation) {
  auto analyser = std::make_shared<WordConverter::CellTextParamAnalyser>();
  analyser->angle = rotation;
  return analyser;
}

bool ImageRecognizer::Recognize(const Core::RasterImage& image, Core::Page& page) {
  // A decoded image has the screen's resolution until it is written; the engine reads text by
  // its size in dots per inch (at 96 the cells of a 300-dpi scan's table go unread), and the
  // recognised page takes its size from the same value. So the image gets the resolution of its
  // place on the page first, as writing sets it.
  if (const auto decoded = Core::GetElementImage(image)) {
    // A picture 2550 pixels wide placed 612 points wide gets 2550 * 72 / 612 = 300 dpi. Mirrored
    // placements have negative scales, hence the absolute value, and a zero scale would divide by
    // zero.
    const auto scales = image.GetParams().matrix.Decompose();
    if (scales.scaleX != 0 && scales.scaleY != 0) {
      decoded->SetResolution(static_cast<float>(decoded->GetWidth()) * 72 / std::fabs(scales.scaleX),
                             static_cast<float>(decoded->GetHeight()) * 72 / std::fabs(scales.scaleY));
    }
  }
  // Both are set before recognition because loading the result already places the elements with
  // them.
  SetTransform(OCR::GetRecognitionTransform(page, &image));
  SetSourceImage(&image);
  return Recognize(OCR::GetImageForRecognition(page, &image));
}

bool ImageRecognizer::Recognize(const std::shared_ptr<Core::Image>& bitmap) {
  failure_.clear();
  // A missing bitmap skips this test, so it is reported as a missing image even after a cancel.
  if (bitmap && Cancelled()) {
    failure_ = L"cancelled";
    return false;
  }
  Preprocessing::OcrCallbacks job = callbacks_;
  // The engine's share is the first half: 0.8 of the job is reported as 0.4. The wrapper is never
  // empty, so the caller's possibly empty callback is tested inside it.
  job.progress = [progress = callbacks_.progress](float x) {
    if (progress) progress(x * 0.5f);
  };
  bool recognised = false;
  fs::path output;
  std::wstring engineError;
  try {
    OCRRecognizer recognizer(job, parameters_);
    recognised = recognizer.Recognize(bitmap);
    output = recognizer.GetOutputPath();
    engineError = recognizer.GetErrorMessage();
  } catch (const std::exception& error) {
    engineError = Common::Utf8ToWide(error.what());
  }
  if (recognised) {
    LoadResult(output);
  } else if (!output.empty()) {
    // The error code overload keeps a file that cannot be deleted from throwing.
    std::error_code ignored;
    fs::remove(output, ignored);
  }
  // Success is judged by what was loaded, not by the engine's answer alone.
  const bool taken = elements_ && pageData_ && !elements_->phrases.empty() && !elements_->rasterImages.empty();
  if (taken) return true;
  if (!bitmap) {
    failure_ = L"no image to recognise";
  } else if (!recognised) {
    // The engine's own message takes precedence over the cancelled text.
    failure_ = engineError.empty() ? (Cancelled() ? L"cancelled" : L"the engine gave no result") : engineError;
  } else if (!elements_ || !pageData_) {
    failure_ = Cancelled() ? L"cancelled" : L"the engine's result could not be read";
  } else {
    // One of the two lists is empty here; when both are, the missing text is named.
    failure_ = elements_->phrases.empty() ? L"no text was recognised" : L"the result holds no image";
  }
  return false;
}

void ImageRecognizer::LoadResult(const fs::path& path) {
  if (Cancelled()) return;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return;
  try {
    document_ = std::make_unique<RecognizedDocument>();
    if (document_->Load(path) && document_->IsLoaded() && document_->GetPageCount() > 0) {
      if (auto* page = dynamic_cast<Core::Page*>(document_->GetPage(0))) {
        page->EnsureLoaded();
        elements_ = SimpleElementExtractor::ExtractElements(*page);
        // Placement comes before the page data, whose analysis reads the coordinates.
        AdjustElements();
        pageData_ = BuildPageData(*page);
      }
    }
  } catch (const std::exception&) {
    // A result that does not load leaves the recognition without elements or page data.
    Release();
  }
  // The document keeps the file open: its name is no longer needed.
  fs::remove(path, error);
}

void ImageRecognizer::AdjustElements() {
  if (!elements_ || Cancelled()) return;
  const std::shared_ptr<Core::CClipping> clipping = source_ ? source_->GetParams().clipping : nullptr;
  for (const auto* element : elements_->rasterImages) Place(element, transform_, clipping);
  for (const auto* element : elements_->inlineImages) Place(element, transform_, clipping);
  for (const auto* element : elements_->shadingImages) Place(element, transform_, clipping);
  for (const auto* element : elements_->vectorImages) Place(element, transform_, clipping);
  for (const auto* element : elements_->phrases) Place(element, transform_, clipping);
}

std::shared_ptr<PageData> ImageRecognizer::BuildPageData(Core::Page& page) {
  // Null page data makes the recognition count as failed.
  if (Cancelled()) return nullptr;
  auto data = std::make_shared<PageData>();
  data->page = &page;
  CollectPageElements(page, data->elements);
  analysis_ = std::make_unique<Core::PageTableContext>(page);
  Core::CollectPageElements(page, analysis_->elements);
  // Taken from the list as collected, before the analysis runs on it.
  const std::vector<Core::ElementId> copies = Preprocessing::DrawingCopies(analysis_->elements);
  const auto progress = [this](float percent) {
    // The analysis reports percent and fills the second half: 40 becomes 40 * 0.5 * 0.01 + 0.5 =
    // 0.7.
    if (callbacks_.progress) callbacks_.progress(percent * 0.5f * 0.01f + 0.5f);
  };
  // Elements the analysis creates are owned by made_, which therefore has to live as long as the
  // analysis results are used.
  Core::AnalysePageTables(*analysis_, made_, MakeCellTextAnalyser(page.GetRotation()), progress);
  data->tables = Preprocessing::TableDrawings(analysis_->tables, Preprocessing::PageDrawings(page), copies);
  // Only the address of each block is stored, so the analysis lists must not change afterwards.
  // Free text comes first, then cell text table by table.
  for (const Core::TextBlock& block : analysis_->freeText) data->textBlocks.push_back({&block, {}});
  // A table record carries no text: the text of the cells goes out as the page's text.
  for (const Core::PageTableResult& found : analysis_->tables) {
    if (!found.item) continue;
    std::vector<Core::Cell*> cells;
    found.item->CollectCells(cells);
    for (const Core::Cell* cell : cells) {
      for (const Core::TextBlock& block : cell->GetTextBlocks()) data->textBlocks.push_back({&block, {}});
    }
  }
  return data;
}

const std::vector<const Core::PageElement*>& ImageRecognizer::GetElements() const {
  // Gives callers a valid reference to an empty list before a result has loaded.
  static const std::vector<const Core::PageElement*> none;
  return elements_ ? elements_->all : none;
}

PageData& ImageRecognizer::GetPageData() {
  // Creates an empty record so that a reference can be returned; from then on GetPageDataPointer
  // is no longer null.
  if (!pageData_) pageData_ = std::make_shared<PageData>();
  return *pageData_;
}

OCR::RecognitionParameters ConversionRecognitionParameters() {
  OCR::RecognitionParameters parameters = OCR::MakeRecognitionParameters(OCR::GetRecognitionLanguageName());
  parameters.caption = L"Recognized";
  return parameters;
}

Preprocessing::ImageRecognizerFactory MakeImageRecognizerFactory(OCR::RecognitionParameters parameters) {
  return [parameters = std::move(parameters)](
             const Preprocessing::OcrCallbacks& callbacks) -> std::shared_ptr<Preprocessing::ImageRecognizer> {
    // Checked on each call, not when the factory is made, so callers must handle null every time.
    if (!OCR::IsEngineAvailable()) return nullptr;
    return std::make_shared<ImageRecognizer>(callbacks, parameters);
  };
}

}  // namespace Converter
