/*
 * Takes the pages of a PDF document one at a time through extraction, layout and writing, and
 * saves them as one Word file. BeginConversion builds the application, extractors, package and
 * shared context that ConvertPage needs, and EndConversion closes the output and saves it before
 * OpenResult may show it. Output goes one of two ways: a word processor of version 12 or later
 * gets one XML file per page, otherwise the pages share one XML stream that stays open between
 * them. The page's lists, links and current page are members which the extraction steps read while
 * they run, so two pages must not be converted at once.
 */
#include "main/convert/word/layout/word_converter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ios>
#include <system_error>

#include "common/files/file_tests.h"
#include "common/installer/installed_products.h"
#include "common/installer/office_file_filter.h"
#include "common/text_conversion.h"
#include "core/analysis/tables/element_id.h"
#include "core/analysis/tables/page_tables.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "main/convert/conversion_port.h"
#include "main/convert/document_statistics.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"
#include "main/convert/preprocessing/links/collect_link_annotations.h"
#include "main/convert/preprocessing/links/find_most_covering.h"
#include "main/convert/preprocessing/tables/table_drawings.h"
#include "main/convert/preprocessing/text/colontitle_items.h"
#include "main/convert/preprocessing/text/form_text_elements.h"
#include "main/convert/word/layout/cell_text_param_analyser.h"
#include "main/convert/word/layout/main_content_table.h"
#include "main/convert/word/layout/page_element_extractor.h"
#include "main/convert/word/layout/page_layout_builder.h"
#include "main/convert/word/layout/picture_extractors.h"
#include "main/convert/word/layout/table_extractor.h"
#include "main/convert/word/layout/text_extractor.h"
#include "main/convert/word/objects/output_box.h"
#include "main/convert/word/objects/raster_image_object.h"
#include "main/convert/word/package/critical_exceptions.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "main/convert/word/package/word_application.h"
#include "main/convert/word/properties/installed_font_widths.h"
#include "main/convert/word/properties/property.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Converter::WordConverter {

namespace {

namespace fs = std::filesystem;

fs::path WordTargetPath(const std::wstring& path) { return Platform::ToPath(path); }

// The bounding box is asked for through a const_cast because the steps hold const elements.
// Normalising works on a copy, so the element's own box keeps its order.
Math::Rectangle WordElementBox(const Core::GraphicsObject& element) {
  Math::Rectangle box = const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
  box.Normalize();
  return box;
}

}  // namespace

// useWord_ and ownPackage_ start as opposites, and BeginConversion turns both over when the word
// processor does not start.
Converter::Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openResult,
                     bool wordInstalled, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics,
                     ConversionPort& port, ResultHooks hooks, WordApplicationFactory applications,
                     Preprocessing::ImageRecognizerFactory recognizers)
    : BaseConverter(document, std::move(pageIndices), std::move(statistics), port),
      targetPath_(std::move(targetPath)),
      openResult_(openResult),
      useWord_(wordInstalled),
      ownPackage_(!wordInstalled),
      hooks_(std::move(hooks)),
      applications_(std::move(applications)),
      recognizers_(std::move(recognizers)) {
  // The engine check stands first, so it runs even when the caller passed a recognizer factory.
  // That factory is then kept, and the default one is made only where none was given.
  if (EnsureOCREngine(hooks_.installOcrEngine) && !recognizers_)
    recognizers_ = MakeImageRecognizerFactory(ConversionRecognitionParameters());
}

// The order matters. Join comes before any member is released. Picture files are removed while the
// lists still name them, and the staging files while stream_ and package_ still exist. context_
// goes before the stream, package and fonts, since it holds plain pointers to them.
Converter::~Converter() {
  Join();
  if (lists_) RemoveUnwrittenFiles(*lists_);
  lists_.reset();
  RemoveStaging();
  context_.reset();
  stream_.reset();
  package_.reset();
  builder_.reset();
  fonts_.reset();
  application_.reset();
  resultPath_.clear();
}

// The factor that brings the longer side down to kMaxPageSide, never above 1, so small pages are
// not enlarged. A side of twice the limit gives 0.5; one of half the limit gives 2, which is cut
// to 1.
float Converter::GetPageScale(const Math::Rectangle& cropBox) {
  const double larger = std::max(std::fabs(static_cast<double>(cropBox.right) - cropBox.left),
                                 std::fabs(static_cast<double>(cropBox.top) - cropBox.bottom));
  // Written as a negated comparison so that NaN is caught along with zero. These and an infinite
  // side leave the page unscaled.
  if (!(larger > 0.0) || !std::isfinite(larger)) return 1.0f;
  const auto scale = static_cast<float>(kMaxPageSide / larger);
  return std::min(scale, 1.0f);
}

std::shared_ptr<CellTextParamAnalyser> Converter::CreateCellTextAnalyser() const {
  return std::make_shared<CellTextParamAnalyser>();
}

// False until BeginConversion has made the application. Opening, finishing and saving the output
// each ask again, so useWord_ and application_ must not change once the first page is written, or
// a file opened in one mode would be closed in the other.
bool Converter::IsPerPage() const { return useWord_ && application_ && application_->GetVersion() >= 12; }

// The steps are registered once and serve all pages: they capture `this` and look up the
// extractors, links_ and currentPage_ when they are called. ConvertPage therefore has to set the
// links and the page before it extracts anything.
Converter::Builder::Steps Converter::MakeSteps() {
  using Preprocessing::ElementKind;
  Builder::Steps steps;
  steps.Register<ElementKind::Text>(
      [this](const Preprocessing::TextBlockPart& part, const Math::Matrix& transform, int rotation,
             const Preprocessing::LinkRecords& links) { return text_->ExtractText(part, transform, rotation, links); });
  steps.Register<ElementKind::Table>(
      [this](Core::Item& table, const Math::Matrix& transform, int rotation,
             const Preprocessing::LinkRecords& links) -> std::shared_ptr<ExtractedObject> {
        std::shared_ptr<ExtractedObject> made = tables_->CreateTableObject(table, transform, rotation, links);
        // Remembered so that ExtractPageObjects can tell whether the builder dropped a table on
        // the way to the main flow.
        if (made) madeTables_.push_back(made);
        return made;
      });
  // A picture leads where a link covers most of it.
  const auto linked = [this](std::shared_ptr<ExtractedObject> object, const Math::Rectangle& area) {
    // A null object passes straight through, so a failed extraction stays null for the builder.
    if (object && links_) {
      if (auto link = Preprocessing::FindMostCovering(*links_, area)) object->SetHyperlink(std::move(link));
    }
    return object;
  };
  steps.Register<ElementKind::RasterImage>(
      [this, linked](const Core::GraphicsObject& element, const Math::Matrix& transform) {
        return linked(raster_->Extract(element, transform, *currentPage_), WordElementBox(element));
      });
  steps.Register<ElementKind::VectorImage>(
      [this, linked](const Core::GraphicsObject& element,
                     const Math::Matrix& transform) -> std::shared_ptr<ExtractedObject> {
        // The kind test is what makes the static_cast below valid; an element of another kind
        // gives no object.
        if (element.GetKind() != Core::EPEK_VectorImage) return nullptr;
        return linked(vector_->Extract(static_cast<const Core::VectorImage&>(element), transform, *currentPage_),
                      WordElementBox(element));
      });
  steps.Register<ElementKind::ComplexGroup>(
      [this, linked](const Preprocessing::ElementGroup& group, const Math::Matrix& transform) {
        Math::Rectangle area = group.bounds;
        area.Normalize();
        return linked(complex_->Extract(group, transform, *currentPage_), area);
      });
  steps.Register<ElementKind::Shading>(
      [this, linked](const Core::GraphicsObject& element, const Math::Matrix& transform) {
        return linked(shading_->Extract(element, transform, *currentPage_), WordElementBox(element));
      });
  return steps;
}

// Builds the parts in the order they depend on each other: fonts before text, text before tables,
// the element extractor before the builder, the package before the stream, and all of them before
// the context. A word processor that fails to start is no failure here; the method returns true
// and the conversion goes on without it.
bool Converter::BeginConversion() {
  application_ = applications_ ? applications_(useWord_) : CreateWordApplication(useWord_);
  if (!application_ || !application_->Run()) {
    // A word processor that does not start leaves the converter's own package.
    useWord_ = false;
    ownPackage_ = true;
  }
  // Needed only when no application object came back at all. One that exists but did not run is
  // kept, with useWord_ already false, because later steps call application_ in both modes.
  if (!application_) application_ = CreateWordApplication(false);
  fonts_ = BuildFontNameMap();
  Preprocessing::OcrCallbacks callbacks;
  callbacks.progress = [this](float fraction) { OnExtractionProgress(fraction); };
  callbacks.cancelled = [this] { return IsCancelled(); };
  elements_ = std::make_shared<PageElementExtractor>(std::move(callbacks), recognizers_);
  text_ = std::make_shared<TextExtractor>(fonts_);
  raster_ = std::make_shared<RasterImageExtractor>(GetDocument(), &locker_);
  vector_ = std::make_shared<VectorImageExtractor>(&locker_);
  complex_ = std::make_shared<ComplexImageExtractor>(&locker_);
  shading_ = std::make_shared<ShadingImageExtractor>(&locker_);
  // The lambda holds its own shared pointer to the text extractor, so cell text does not depend on
  // the text_ member staying set.
  tables_ = std::make_shared<TableExtractor>(
      [text = text_](const Core::TextBlock& block, const Core::PhraseIterator& begin, const Core::PhraseIterator& end,
                     const Math::Matrix& transform, int rotation, const Preprocessing::LinkRecords& links) {
        return text->MakeCellText(block, begin, end, transform, rotation, links);
      });
  builder_ = std::make_unique<Builder>(kCentimetresPerPoint, elements_, MakeSteps());
  // A new name for each conversion keeps two of them from staging into one folder.
  packageFolder_ = Core::PDFCore::GetTempDirectory() / Core::PDFCore::NewUniqueName();
  package_ = std::make_unique<OpenXMLDocument>(packageFolder_);
  // Without a word processor the output is written as for version 12, whatever the application
  // object would report.
  const int version = useWord_ ? application_->GetVersion() : 12;
  stream_ = std::make_unique<MainStream>(useWord_, version, package_.get());
  // The context receives plain pointers; the converter owns what they point at and must keep it
  // alive as long as anything is written through the context.
  context_ = std::make_unique<GlobalContext>();
  context_->package = package_.get();
  context_->mainStream = stream_.get();
  context_->fileLocker = &locker_;
  context_->fontRepository = fonts_.get();
  fontWidths_ = std::make_unique<InstalledFontWidths>(fonts_ ? fonts_->GetInstalledFonts() : nullptr);
  context_->fontWidths = fontWidths_.get();
  context_->useWord = useWord_;
  context_->ownPackage = ownPackage_;
  context_->wordVersion = version;
  context_->wordArtTypePending = true;
  context_->pageScale = 1.0f;
  return true;
}

// Collects the page's elements, finds its tables, extracts and lays out the objects, then writes
// them. A page-level failure drops only this page, while a document-level one cancels the run. The
// clean-up after the try block runs in both cases.
void Converter::ConvertPage(PageData& data) {
  if (!data.page || !builder_) return;
  Core::Page& page = *data.page;
  currentPage_ = &page;
  data.statistics = GetPageStatistics(data.pageIndex);
  // Has to come before the lists are replaced, since they alone name the picture files left by the
  // page before.
  if (lists_) RemoveUnwrittenFiles(*lists_);
  lists_ = std::make_unique<PageObjectLists>();
  lists_->page = &data;
  if (data.statistics && data.statistics->HasSignificantImages())
    lists_->pageItemCount = data.statistics->significantImageCount;

  Math::Rectangle crop = page.GetCropBox();
  crop.Normalize();
  const float scale = GetPageScale(crop);
  context_->pageScale = scale;
  // Recorded before extraction, so scales_ also has an entry for a page that later fails or is
  // cancelled, while codes_ grows only for pages that reach writing. The two are not parallel.
  scales_.push_back(scale);
  elements_->Reset();
  const int rotation = page.GetRotation();
  const Math::Matrix transform = builder_->BuildPageTransform(rotation, crop, true, scale);

  // Starts as an empty list rather than null, which is also what remains when the annotations are
  // not of the type that can list links.
  links_ = std::make_shared<std::vector<std::shared_ptr<Preprocessing::LinkRecord>>>();
  if (auto* manager = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations())) {
    links_ = Preprocessing::CollectLinkAnnotations(manager->GetLinks(), GetDocument().GetPDFFile());
  }

  Core::PageTableContext tables(page);
  auto analyser = CreateCellTextAnalyser();
  analyser->angle = rotation;
  std::vector<std::unique_ptr<Core::PageElement>> made;
  CollectPageElements(page, tables.elements);
  Preprocessing::AddFormText(page, tables.elements, &data.elements);
  // Taken from the collected elements before the table analysis works on them, and used after it
  // to sort out the page's drawings.
  const std::vector<Core::ElementId> copies = Preprocessing::DrawingCopies(tables.elements);
  Core::AnalysePageTables(tables, made, analyser);
  // The rulings of a found table are its cells' borders, not drawings of their own.
  data.tables = Preprocessing::TableDrawings(tables.tables, Preprocessing::PageDrawings(page), copies);
  data.textBlocks.clear();
  // The entries point into tables.freeText, so they hold only as long as `tables` lives and that
  // list is not changed.
  for (const Core::TextBlock& block : tables.freeText) data.textBlocks.push_back({&block, {}});

  bool written = false;
  try {
    ExtractPageObjects(data, transform, rotation, tables.tables);
    if (!IsCancelled()) {
      const Math::Rectangle pageRect = ToOutputBox(crop, transform);
      MainContentTable table(
          &lists_->position, lists_->step, [this](float value) { SetProgress(value); },
          [this] { return IsCancelled(); });
      {
        PageLayoutBuilder layout(table, lists_->mainFlow, lists_->behindText, lists_->inFront, pageRect);
        layout.Run();
      }
      if (!IsCancelled()) {
        const bool perPage = IsPerPage();
        const int count = static_cast<int>(GetPageIndices().size());
        int code = kMiddlePage;
        // The code tells the writer where the page stands in the file. With three pages,
        // pagesInFile_ is 0, 1 and 2, giving first, middle and last, as 2 == 3 - 1. A single page
        // matches both first and last, and the test for count 1 settles it. When a page was
        // skipped the last code may never come up; the shared file is then closed by
        // EndConversion.
        if (codes_.empty()) {
          pagesInFile_ = 0;
          if (!perPage) {
            stream_->BeginXML(locker_);
            fileOpen_ = true;
          }
          code = kFirstPage;
        }
        if (pagesInFile_ == count - 1) code = kLastPage;
        if (count == 1) code = kOnlyPage;
        if (perPage) stream_->BeginXML(locker_);
        // Stored before writing, so a page that fails halfway still counts as begun and the next
        // one does not open the shared stream a second time.
        codes_.push_back(code);
        WritePageObjects();
        table.Write(*context_, pageRect.right - pageRect.left, pageRect.bottom - pageRect.top, code);
        FinishPage(code);
        ++pagesInFile_;
        written = true;
      }
    }
  } catch (const CriticalDocumentException&) {
    // documentFailed_ sends EndConversion down its error path without a second message, and keeps
    // the block below from closing the broken file as if it were good.
    ReportFailure(L"IDC_CONV_TO_WORD_ERROR_EXPORT", L"Export to MS Word failed");
    documentFailed_ = true;
    Cancel();
  } catch (const CriticalPageException&) {
    // The page is missing from the result; the next one follows.
  }
  // The elements made by the table analysis are released only now, after extraction and writing
  // have finished with them.
  Core::ReleasePageElements(tables.elements, made);
  // Must precede the clearing, because it finds the files through the objects in these lists.
  RemoveUnwrittenFiles(*lists_);
  lists_->mainFlow.clear();
  lists_->behindText.clear();
  lists_->inFront.clear();
  lists_->headerFooter.clear();
  links_.reset();
  lists_->page = nullptr;
  // A cancel before this page was written leaves the shared file open with earlier pages in it.
  // Closing it here lets EndConversion offer those pages for saving. When the page was written,
  // FinishPage has already closed the file on seeing the cancel.
  if (IsCancelled() && !written && !documentFailed_ && !IsPerPage() && pagesInFile_ != 0 && fileOpen_) {
    try {
      FinishOpenFile();
    } catch (const CriticalDocumentException&) {
      ReportFailure(L"IDC_CONV_TO_WORD_ERROR_EXPORT", L"Export to MS Word failed");
      documentFailed_ = true;
    }
  }
  SetProgress(1.0f);
}

void Converter::ExtractPageObjects(PageData& data, const Math::Matrix& transform, int rotation,
                                   const std::vector<Core::PageTableResult>& tables) {
  lists_->headerFooter = ExtractColontitleObjects(data, transform, rotation);
  if (IsCancelled()) return;
  // Cleared after the header and footer pass, which runs the same table step; otherwise its tables
  // would be taken for lost ones and added to the main flow.
  madeTables_.clear();
  lists_->mainFlow = builder_->ExtractPageObjects(data, tables, transform, rotation, links_);
  // A table whose paint position a text part already holds would go with all its cells' text: it
  // stays, over the page's other objects.
  for (auto& table : madeTables_) {
    if (std::find(lists_->mainFlow.begin(), lists_->mainFlow.end(), table) == lists_->mainFlow.end())
      lists_->mainFlow.push_back(std::move(table));
  }
  madeTables_.clear();
  const std::size_t n = lists_->headerFooter.size() + lists_->mainFlow.size();
  // The progress each written object is worth. With 3 header or footer objects and 7 others it is
  // 0.1. If the page has 4 significant images, recognition takes half of the bar: the step falls
  // to 0.05 and the position moves on by one image share, 0.5 / 4 = 0.125.
  lists_->step = n != 0 ? static_cast<float>(1.0 / static_cast<double>(n)) : 0.0f;
  if (lists_->pageItemCount != 0) {
    lists_->step *= 0.5f;
    lists_->position += 0.5f / static_cast<float>(lists_->pageItemCount);
  }
}

// Uses the same element extractor and links as the page body, so it runs before the body is
// extracted. Without items, or after a cancel, the list is empty.
PageObjectLists::Objects Converter::ExtractColontitleObjects(PageData& data, const Math::Matrix& transform,
                                                             int rotation) {
  const auto items = Preprocessing::CollectColontitleItems(GetDocument(), data.pageIndex);
  if (items.empty() || IsCancelled()) return {};
  elements_->ExtractItems(data, items);
  return builder_->BuildObjects(elements_->GetResult(), Preprocessing::ColontitleTextBlocks(items), {}, transform,
                                rotation, links_);
}

// Pages without significant images are left out, which also avoids a division by zero. With 2
// images a share is 0.25; when the counter changes, the position moves on by one share, so from
// position 0.25 a fraction of 0.5 shows 0.375.
void Converter::OnExtractionProgress(float fraction) {
  if (!lists_ || lists_->pageItemCount == 0) return;
  const float share = 0.5f / static_cast<float>(lists_->pageItemCount);
  if (lists_->page != nullptr && lists_->page->recognisedItems != lists_->lastItemCounter) {
    lists_->position += share;
    lists_->lastItemCounter = lists_->page->recognisedItems;
  }
  SetProgress(lists_->position + fraction * share);
}

// Puts all floating shapes into one paragraph ahead of the page's table: those behind the text,
// those in front, then headers and footers. After a cancel each remaining layer returns at once,
// yet the closing tag is still written, so the paragraph stays balanced.
void Converter::WritePageObjects() {
  std::wostream& out = stream_->GetStream();
  const bool any = !lists_->behindText.empty() || !lists_->inFront.empty() || !lists_->headerFooter.empty();
  const auto put = [&](const std::wstring& text) {
    try {
      out << text;
    } catch (const std::ios_base::failure&) {
      // The main stream's state tells the end of the file.
    }
  };
  // The shapes hang on a paragraph one point high, which moves no text down.
  if (any) {
    const Property dialect(*context_);
    put(std::wstring(L"<w:p>\n<w:pPr>\n<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" ") +
        dialect.LineRuleAttribute() + L"=\"exact\"/>\n</w:pPr>\n");
  }
  const auto write = [&](const PageObjectLists::Objects& objects, int layer) {
    for (const auto& object : objects) {
      if (IsCancelled()) return;
      if (!object) continue;
      // Each shape in a run of its own: readers take one picture per run.
      put(L"<w:r>\n");
      stream_->BeginVML();
      object->Write(*context_, layer);
      stream_->EndVML();
      put(L"</w:r>\n");
      lists_->position = static_cast<float>(static_cast<double>(lists_->position) + static_cast<double>(lists_->step));
      SetProgress(lists_->position);
    }
  };
  write(lists_->behindText, kBehindText);
  write(lists_->inFront, kInFrontOfText);
  write(lists_->headerFooter, kHeaderFooter);
  if (any) put(L"</w:p>\n");
}

// In per-page mode the page's file is closed, handed to the application and deleted, and `code`
// plays no part. In shared mode nothing happens until the last page or a cancel.
int Converter::FinishPage(int code) {
  if (IsPerPage()) {
    stream_->EndXML();
    const fs::path file = stream_->GetXMLFilePath();
    try {
      application_->AddPageFile(file);
    } catch (...) {
      // The file is deleted on failure as well, and the exception goes on to ConvertPage, which
      // decides whether the page or the whole document is lost.
      stream_->DeleteXMLFile(locker_);
      context_->wordArtTypePending = true;
      throw;
    }
    stream_->DeleteXMLFile(locker_);
    // The next page starts a new XML file, so the flag goes back to the value BeginConversion gave
    // it for the first.
    context_->wordArtTypePending = true;
    return 1;
  }
  if (code == kLastPage || code == kOnlyPage || IsCancelled()) {
    // Reset before the closing itself, so that a failure here does not lead FinishOpenFile to
    // close the same stream again.
    fileOpen_ = false;
    if (stream_->EndXML() && !application_->OpenXMLFile(stream_->GetXMLFilePath(), false)) {
      throw CriticalDocumentException();
    }
  }
  return 1;
}

// Does nothing once the file is closed, so both ConvertPage and EndConversion can call it.
void Converter::FinishOpenFile() {
  if (!fileOpen_) return;
  fileOpen_ = false;
  if (stream_->EndXML() && !application_->OpenXMLFile(stream_->GetXMLFilePath(), false)) {
    throw CriticalDocumentException();
  }
}

void Converter::EndConversion() {
  if (!stream_ || !application_) return;
  try {
    // Thrown to share the clean-up in the handler below, which shows no message for a failure
    // already reported.
    if (documentFailed_) throw CriticalDocumentException();
    // A cancel seen by the page loop after a page that was not the last one.
    if (!IsPerPage() && fileOpen_ && pagesInFile_ != 0) FinishOpenFile();
    const bool keep = ConfirmSaveAfterCancel(pagesInFile_ != 0);
    std::wstring path = targetPath_;
    bool viaMerge = true;
    // Runs until a save succeeds or the user gives up; each turn tries the name chosen last. When
    // the pages are not to be kept, the loop is skipped and only the closing steps remain.
    while (keep) {
      if (SaveResult(WordTargetPath(path), viaMerge)) {
        resultPath_ = path;
        resultReady_ = true;
        pagesInFile_ = 0;
        break;
      }
      const int answer =
          Ask(Dialogs::DialogText(L"IDS_DEST_FILE_LOCKED",
                                  L"Destination file is locked. Do you want to specify another file name?"),
              {ConversionPort::kYes, ConversionPort::kNo}, ConversionPort::kIconWarning);
      if (answer != ConversionPort::kYes || !ChooseAnotherTarget(path, viaMerge)) break;
    }
    application_->CloseCurrentDocument();
    application_->CloseMergeDocument();
    // The application is left running only when the result is to be opened, since OpenResult tries
    // it first.
    if (!(openResult_ && keep && !IsCancelled())) {
      application_->CloseTemporaryDocument();
      application_->Stop();
    }
    stream_->DeleteXMLFile(locker_);
  } catch (const CriticalDocumentException&) {
    if (!documentFailed_) ReportFailure(L"IDC_CONV_TO_WORD_ERROR_END", L"Document save failed");
    resultReady_ = false;
    application_->CloseCurrentDocument();
    application_->CloseTemporaryDocument();
    stream_->DeleteXMLFile(locker_);
    application_->Stop();
  }
  RemoveStaging();
}

// Returns false when the target could not be written, on which EndConversion asks for another
// name.
bool Converter::SaveResult(const fs::path& path, bool viaMerge) {
  if (useWord_) {
    // The merged save is tried for the first target only. After ChooseAnotherTarget has cleared
    // viaMerge, the plain save is used.
    if (application_->GetVersion() >= 12 && viaMerge) return application_->SaveMergedDocument(path);
    return application_->Save(path);
  }
  // Another program holding the target keeps it: that is a locked target, not a replaced one.
  if (Common::GetFileUseState(Platform::FromPath(path)) == Common::FileUseState::Locked) return false;
  return package_->CompressFolder(path);
}

// On false, `path` and `viaMerge` are unchanged: no chooser, an empty choice or a file system
// error.
bool Converter::ChooseAnotherTarget(std::wstring& path, bool& viaMerge) {
  if (!hooks_.chooseFile) return false;
  try {
    const std::wstring fallback = Common::GetDefaultWordExtension();
    std::wstring description = L"MS Word Files";
    std::wstring pattern = L"*." + fallback;
    const auto filters = Common::OfficeFileFilter::SplitFilter(Common::OfficeFileFilter::GetWordFilter());
    if (!filters.empty()) {
      description = filters.front().first;
      pattern = filters.front().second;
    }
    const auto chosen = hooks_.chooseFile(fallback, description, pattern);
    if (!chosen || chosen->empty()) return false;
    // The extension is compared without its dot and in lower case, so ".DOCX" becomes "docx". An
    // unknown one is kept and the default is added behind it: if that is "docx", "report.txt"
    // becomes "report.txt.docx".
    std::string extension = WordTargetPath(*chosen).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, which bytes outside ASCII can give where char is signed.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto known = Common::GetWordExtensions();
    const bool found = std::find(known.begin(), known.end(), Common::Utf8ToWide(extension)) != known.end();
    path = found ? *chosen : *chosen + L"." + fallback;
    viaMerge = false;
    return true;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

// The application gets the first try; if it is not in use or cannot open the file, the caller's
// hook does it.
void Converter::OpenResult() {
  if (!openResult_ || !resultReady_) return;
  if (useWord_ && application_ && application_->RunApplicationAndOpenFile(WordTargetPath(resultPath_))) return;
  if (hooks_.open) hooks_.open(resultPath_);
}

// Goes by what is on disk: a picture file that still exists is unlocked, then removed. Null
// objects and other types fail the cast and are passed over. The error_code overloads keep file
// system errors from throwing, which matters because the destructor calls this too.
void Converter::RemoveUnwrittenFiles(const PageObjectLists& lists) {
  for (const auto* list : {&lists.mainFlow, &lists.behindText, &lists.inFront, &lists.headerFooter}) {
    for (const auto& object : *list) {
      const auto* picture = dynamic_cast<const RasterImageObject*>(object.get());
      if (picture == nullptr || picture->GetFile().empty()) continue;
      std::error_code error;
      if (!fs::exists(picture->GetFile(), error)) continue;
      locker_.Unlock(Platform::FromPath(picture->GetFile()));
      fs::remove(picture->GetFile(), error);
    }
  }
}

// Called at the end of EndConversion and again by the destructor, which covers a conversion that
// stopped earlier. The null tests allow for one that never began.
void Converter::RemoveStaging() {
  if (stream_) stream_->DeleteXMLFile(locker_);
  if (package_) package_->DeleteBaseFolder();
}

void Converter::ReportFailure(const wchar_t* key, const wchar_t* english) {
  ShowMessage(Dialogs::DialogText(key, english), ConversionPort::kIconError);
}

}  // namespace Converter::WordConverter
