#include "main/convert/html/html_converter.h"

#include <cstdio>
#include <locale>
#include <sstream>
#include <system_error>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/element_id.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/page_tables.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/exception.h"
#include "main/convert/conversion_port.h"
#include "main/convert/document_statistics.h"
#include "main/convert/html/html_file.h"
#include "main/convert/html/page_element_extractor.h"
#include "main/convert/html/picture_extractors.h"
#include "main/convert/html/site_stage.h"
#include "main/convert/html/table_extractor.h"
#include "main/convert/html/text_extractor.h"
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"
#include "main/convert/preprocessing/links/collect_link_annotations.h"
#include "main/convert/preprocessing/links/find_most_covering.h"
#include "main/convert/preprocessing/tables/table_drawings.h"
#include "main/convert/preprocessing/text/colontitle_items.h"
#include "main/convert/preprocessing/text/form_text_elements.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Converter::HtmlConverter {

namespace {

constexpr const wchar_t* kDocType = L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";

Math::Rectangle PageBox(const Core::GraphicsObject& element) {
  Math::Rectangle box = const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
  box.Normalize();
  return box;
}

}  // namespace

std::wstring MakePageFileName(int pageIndex) {
  wchar_t number[16];
  std::swprintf(number, 16, L"%04d", pageIndex + 1);
  return std::wstring(L"pg_") + number + L".htm";
}

Converter::Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetFolder,
                     bool removeEmptyFolder, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics,
                     ConversionPort& port, Preprocessing::ImageRecognizerFactory recognizers)
    : BaseConverter(document, std::move(pageIndices), std::move(statistics), port),
      targetFolder_(std::move(targetFolder)),
      target_(Platform::ToPath(targetFolder_)),
      folder_(target_),
      removeEmptyFolder_(removeEmptyFolder),
      created_(std::make_shared<CreatedFiles>()),
      recognizers_(std::move(recognizers)) {
  if (EnsureOCREngine({}) && !recognizers_)
    recognizers_ = MakeImageRecognizerFactory(ConversionRecognitionParameters());
}

Converter::~Converter() { Join(); }

std::wstring Converter::IndexFileText(const std::vector<int>& pages) {
  std::wstring text = kDocType;
  text += L"<html>\r\n<head>\r\n</head>\r\n<frameset cols=\"150,*\">\r\n";
  text += L"<frame name=\"pageindex\" src=\"pg_index.htm\">\r\n";
  text += L"<frame name=\"contents\" src=\"" + (pages.empty() ? MakePageFileName(0) : MakePageFileName(pages.front())) +
          L"\">\r\n";
  text += L"</frameset>\r\n<noframes>\r\n<body>\r\n";
  text += L"<p>This page uses frames, but your browser doesn't support them.</p>\r\n";
  text += L"</body>\r\n</noframes>\r\n</html>\r\n";
  return text;
}

std::wstring Converter::PageIndexFileText(const std::vector<int>& pages) {
  std::wstring text = kDocType;
  text += L"<html>\r\n<head>\r\n</head>\r\n<body><center>\r\n";
  for (const int page : pages) {
    text += L"<a target=\"contents\" href=\"" + MakePageFileName(page) + L"\">Page " + std::to_wstring(page + 1) +
            L"</a><br/>\r\n";
  }
  text += L"</center></body>\r\n</html>\r\n";
  return text;
}

bool Converter::WriteFile(const std::wstring& name, const std::wstring& text) {
  const std::filesystem::path path = folder_ / Platform::ToPath(name);
  if (!WriteHtmlFile(path, text)) return false;
  created_->push_back(path);
  return true;
}

Converter::Builder::Steps Converter::MakeSteps(Core::Page*& page) {
  using Preprocessing::ElementKind;
  Builder::Steps steps;
  steps.Register<ElementKind::Text>([this, &page](const Preprocessing::TextBlockPart& part,
                                                  const Math::Matrix& transform, int rotation,
                                                  const Preprocessing::LinkRecords& links) {
    text_->SetPageArea(page->GetCropBox());
    return text_->ExtractText(part, transform, rotation, links);
  });
  steps.Register<ElementKind::Table>(
      [this, &page](Core::Item& table, const Math::Matrix& transform, int rotation,
                    const Preprocessing::LinkRecords& links) -> std::shared_ptr<ExtractedObject> {
        text_->SetPageArea(page->GetCropBox());
        return tables_->CreateTableObject(table, transform, rotation, links);
      });
  // Pictures lead where a link covers most of them.
  const auto linked = [this](std::shared_ptr<RasterImageObject> object, const Math::Rectangle& area) {
    if (object && links_) object->SetLink(Preprocessing::FindMostCovering(*links_, area));
    return std::shared_ptr<ExtractedObject>(std::move(object));
  };
  steps.Register<ElementKind::RasterImage>(
      [this, &page, linked](const Core::GraphicsObject& element, const Math::Matrix& transform) {
        return linked(raster_->Extract(element, transform, *page), PageBox(element));
      });
  steps.Register<ElementKind::VectorImage>(
      [this, &page, linked](const Core::GraphicsObject& element, const Math::Matrix& transform) {
        return linked(vector_->Extract(element, transform, *page), PageBox(element));
      });
  steps.Register<ElementKind::ComplexGroup>(
      [this, &page, linked](const Preprocessing::ElementGroup& group, const Math::Matrix& transform) {
        Math::Rectangle area = group.bounds;
        area.Normalize();
        return linked(complex_->Extract(group, transform, *page), area);
      });
  steps.Register<ElementKind::Shading>(
      [this, &page, linked](const Core::GraphicsObject& element, const Math::Matrix& transform) {
        return linked(shading_->Extract(element, transform, *page), PageBox(element));
      });
  return steps;
}

bool Converter::BeginConversion() {
  // An error of the query itself is no answer: it goes up as the exception it is.
  if (!std::filesystem::is_directory(target_)) return false;
  stage_ = std::make_unique<SiteStage>(target_);
  if (stage_->GetFolder().empty()) {
    failed_ = true;
    return false;
  }
  folder_ = stage_->GetFolder();
  // A folder that takes no file fails the conversion, as a page that cannot be written does.
  if (!WriteFile(L"index.htm", IndexFileText(GetPageIndices())) ||
      !WriteFile(L"pg_index.htm", PageIndexFileText(GetPageIndices()))) {
    failed_ = true;
    return false;
  }
  Preprocessing::OcrCallbacks callbacks;
  callbacks.progress = [this](float fraction) { OnExtractionProgress(fraction); };
  callbacks.cancelled = [this] { return IsCancelled(); };
  elements_ = std::make_shared<PageElementExtractor>(std::move(callbacks), recognizers_);
  text_ = std::make_shared<TextExtractor>(folder_, created_);
  raster_ = std::make_shared<RasterImageExtractor>(GetDocument(), folder_, created_);
  vector_ = std::make_shared<VectorImageExtractor>(folder_, created_);
  complex_ = std::make_shared<ComplexImageExtractor>(folder_, created_);
  tables_ = std::make_shared<TableExtractor>(
      [text = text_](const Core::TextBlock& block, const Core::PhraseIterator& begin, const Core::PhraseIterator& end,
                     const Math::Matrix& transform, int rotation, const Preprocessing::LinkRecords& links) {
        return text->MakeCellText(block, begin, end, transform, rotation, links);
      });
  shading_ = std::make_shared<ShadingImageExtractor>(folder_, created_);
  builder_ = std::make_unique<Builder>(kInchesPerPoint, elements_, MakeSteps(currentPage_));
  return true;
}

Converter::Objects Converter::ExtractColontitleObjects(PageData& data, const Math::Matrix& transform, int rotation,
                                                       const Preprocessing::LinkRecords& links) {
  const auto items = Preprocessing::CollectColontitleItems(GetDocument(), data.pageIndex);
  if (items.empty() || IsCancelled()) return {};
  elements_->ExtractItems(data, items);
  return builder_->BuildObjects(elements_->GetResult(), Preprocessing::ColontitleTextBlocks(items), {}, transform,
                                rotation, links);
}

void Converter::ConvertPage(PageData& data) {
  if (!data.page || !builder_) return;
  Core::Page& page = *data.page;
  current_ = &data;
  currentPage_ = &page;
  pageItemCount_ = 0;
  data.statistics = GetPageStatistics(data.pageIndex);
  if (data.statistics && data.statistics->HasSignificantImages()) pageItemCount_ = 1;
  elements_->Reset();
  const int rotation = page.GetRotation();
  const Math::Matrix transform = builder_->BuildPageTransform(rotation, page.GetCropBox(), true, 1.0f);

  links_ = std::make_shared<std::vector<std::shared_ptr<Preprocessing::LinkRecord>>>();
  if (auto* manager = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations())) {
    links_ = Preprocessing::CollectLinkAnnotations(manager->GetLinks(), GetDocument().GetPDFFile());
  }

  // Tables give grids only: the page text, in cells or not, is written by text objects.
  Core::PageTableContext context(page);
  auto analyser = std::make_shared<Core::HtmlCellTextParamAnalyser>();
  analyser->angle = rotation;
  std::vector<std::unique_ptr<Core::PageElement>> made;
  Core::CollectPageElements(page, context.elements);
  Preprocessing::AddFormText(page, context.elements, &data.elements);
  const std::vector<Core::ElementId> copies = Preprocessing::DrawingCopies(context.elements);
  Core::AnalysePageTables(context, made, analyser);
  data.tables = Preprocessing::TableDrawings(context.tables, Preprocessing::PageDrawings(page), copies);
  data.textBlocks.clear();
  for (const Core::TextBlock& block : context.freeText) data.textBlocks.push_back({&block, {}});
  // Cell texts too: table cells are written empty, their text goes out as the page's text.
  for (const Core::PageTableResult& found : context.tables) {
    if (!found.item) continue;
    std::vector<Core::Cell*> cells;
    found.item->CollectCells(cells);
    for (const Core::Cell* cell : cells) {
      for (const Core::TextBlock& block : cell->GetTextBlocks()) data.textBlocks.push_back({&block, {}});
    }
  }

  try {
    Objects colontitles = ExtractColontitleObjects(data, transform, rotation, links_);
    Objects objects;
    if (!IsCancelled()) objects = builder_->ExtractPageObjects(data, context.tables, transform, rotation, links_);
    if (!WritePageFile(folder_ / Platform::ToPath(MakePageFileName(data.pageIndex)), objects, colontitles)) {
      failed_ = true;
      Cancel();
    }
  } catch (const Graphics::Exception&) {
    failed_ = true;
    Cancel();
  }
  Core::ReleasePageElements(context.elements, made);
  links_.reset();
  current_ = nullptr;
}

bool Converter::WritePageFile(const std::filesystem::path& path, Objects& page, Objects& colontitles) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  out << kDocType << L"<html>\r\n<head>\r\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\r\n"
      << L"</head>\r\n<body>\r\n";
  WritePageObjects(out, page, colontitles);
  out << L"</body>\r\n</html>\r\n";
  if (!WriteHtmlFile(path, out.str())) return false;
  created_->push_back(path);
  return true;
}

void Converter::WritePageObjects(std::wostream& out, Objects& page, Objects& colontitles) {
  const std::size_t total = page.size() + colontitles.size();
  const float base = pageItemCount_ != 0 ? 0.5f : 0.0f;
  const float share = pageItemCount_ != 0 ? 0.5f : 1.0f;
  std::size_t index = 0;
  for (Objects* list : {&page, &colontitles}) {
    for (const auto& object : *list) {
      if (IsCancelled()) return;
      if (object) object->Write(out, styles_);
      const auto done = static_cast<float>(static_cast<double>(index++) / static_cast<double>(total));
      SetProgress(base + share * done);
    }
  }
}

void Converter::OnExtractionProgress(float fraction) {
  if (pageItemCount_ == 0) return;
  const float n = static_cast<float>(pageItemCount_);
  const float recognised = current_ ? static_cast<float>(current_->recognisedItems) : 0.0f;
  SetProgress(0.5f * (fraction / n + recognised / n));
}

void Converter::EndConversion() {
  if (!failed_ && ConfirmSaveAfterCancel(true)) {
    styles_.WriteStyleSheet(folder_);
    if (stage_->Commit()) {
      for (auto& path : *created_) path = stage_->ToTarget(path);
      stage_.reset();
      folder_ = target_;
      return;
    }
    // A name of the site is taken by a folder: nothing of the new site is put in place.
    failed_ = true;
  }
  if (failed_) {
    ShowMessage(Dialogs::DialogText(L"IDS_CONVERT_TO_HTML_ERROR", L"The conversion to HTML failed."),
                ConversionPort::kIconError);
  } else {
    rolledBack_ = true;
  }
  RollBack();
}

void Converter::RollBack() {
  // The target never held a file of this run.
  stage_.reset();
  created_->clear();
  folder_ = target_;
  if (!removeEmptyFolder_) return;
  std::error_code error;
  if (std::filesystem::is_empty(target_, error) && !error) std::filesystem::remove(target_, error);
}

}  // namespace Converter::HtmlConverter
