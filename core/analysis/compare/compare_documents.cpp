#include "core/analysis/compare/compare_documents.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/collect_image_elements.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "platform/event.h"
#include "platform/wide_path.h"

namespace Core {

// An image of a page as the comparison needs it once the page's content lock is released: the
// decoded image is shared with its element, so it stays while the page is loaded or not.
struct CompareDocuments::PlacedImage {
  std::int32_t kind = 0;
  std::shared_ptr<Image> image;
  Math::Matrix matrix;
  std::shared_ptr<CClipping> clipping;
  Math::Tetragon quad;
  // Of the decoded bytes, made on first use.
  bool hashed = false;
  std::size_t hash = 0;
};

namespace {

std::wstring NameOf(const Document& document) {
  const std::filesystem::path path = document.GetFilePath();
  return Platform::FromPath(path.filename());
}

std::wstring DefaultTitle(const std::wstring& first, const std::wstring& second) {
  return L"Comparison of " + first + L" and " + second;
}

bool SameClip(const CClip_Object& a, const CClip_Object& b) {
  if (a.GetClipKind() != b.GetClipKind()) return false;
  // The clip boxes are in page space; paths with the same box and the same painted path matrix
  // clip alike for every clip the content streams we read make (rectangles and outlines).
  Math::Rectangle boxA = const_cast<CClip_Object&>(a).GetBoundingBox();
  Math::Rectangle boxB = const_cast<CClip_Object&>(b).GetBoundingBox();
  const auto near = [](float x, float y) { return std::abs(x - y) <= 0.01f; };
  if (!near(boxA.left, boxB.left) || !near(boxA.right, boxB.right) || !near(boxA.top, boxB.top) ||
      !near(boxA.bottom, boxB.bottom))
    return false;
  const auto* vectorA = dynamic_cast<const CVector_Clip_Object*>(&a);
  const auto* vectorB = dynamic_cast<const CVector_Clip_Object*>(&b);
  if (vectorA && vectorB && vectorA->GetImage() && vectorB->GetImage())
    return vectorA->GetImage()->GetParams().matrix == vectorB->GetImage()->GetParams().matrix;
  return true;
}

bool SameClipping(const std::shared_ptr<CClipping>& a, const std::shared_ptr<CClipping>& b) {
  const std::size_t countA = a ? a->GetCount() : 0;
  const std::size_t countB = b ? b->GetCount() : 0;
  if (countA != countB) return false;
  if (countA == 0) return true;
  const auto clipsA = a->Clips();
  const auto clipsB = b->Clips();
  for (std::size_t i = 0; i < countA; ++i) {
    if (!SameClip(*clipsA[i], *clipsB[i])) return false;
  }
  return true;
}

std::size_t DataHash(Image& image) {
  const std::uint8_t* data = image.GetData(Image::kRead);
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), image.GetDataSize()));
}

}  // namespace

CompareDocuments::CompareDocuments(Document& result, DocumentAuthorInfo author, Completion completion,
                                   TitleMaker titleMaker)
    : result_(result),
      author_(std::move(author)),
      completion_(std::move(completion)),
      titleMaker_(titleMaker ? std::move(titleMaker) : TitleMaker(DefaultTitle)) {}

CompareDocuments::~CompareDocuments() {
  // A worker still waiting for its start event is let go first: it then stops at once.
  if (IsRunning() && start_) {
    stopping_.store(true);
    start_->Set();
  }
  Stop();
}

bool CompareDocuments::Start(Platform::Event& start, Document& first, int firstFrom, int firstTo, Document& second,
                             int secondFrom, int secondTo) {
  if (IsRunning()) return false;
  start_ = &start;
  first_ = &first;
  second_ = &second;
  firstFrom_ = firstFrom;
  firstTo_ = firstTo;
  secondFrom_ = secondFrom;
  secondTo_ = secondTo;
  progress_.store(0.0f);
  stopping_.store(false);
  return Thread::Start();
}

std::uint32_t CompareDocuments::Run() {
  if (!start_ || start_->Wait(Platform::Wait::Infinite) != Platform::Wait::Object0)
    return static_cast<std::uint32_t>(-1);
  if (stopping_.load()) return static_cast<std::uint32_t>(-1);
  bool done = false;
  try {
    done = RunComparison();
  } catch (const std::exception&) {
    // Exhausted memory or a page that cannot be read: the job failed and nothing was saved.
    done = false;
  }
  return done ? 1u : static_cast<std::uint32_t>(-1);
}

bool CompareDocuments::RunComparison() {
  BuildResultDocument();
  progress_.store(10.0f);
  IDocumentColontitles* colontitles = result_.GetColontitleManager();
  // The pages are read as they are: stored headers and footers stay part of what is compared.
  if (colontitles) colontitles->SetRecogniseOnLoad(false);
  struct Restore {
    IDocumentColontitles* manager;
    ~Restore() {
      if (manager) manager->SetRecogniseOnLoad(true);
    }
  } restore{colontitles};

  const int count = result_.GetPageCount();
  const float step = count > 0 ? 80.0f / static_cast<float>(count) : 0.0f;
  int at = 0;
  for (const PageAlignment::Step& place : places_) {
    // A page without a partner is compared with an empty page: all of it is inserted or deleted.
    firstPage_ = place.first ? static_cast<Page*>(result_.GetPage(at++)) : nullptr;
    secondPage_ = place.second ? static_cast<Page*>(result_.GetPage(at++)) : nullptr;
    const float half = place.first && place.second ? step : step / 2.0f;
    progress_.store(progress_.load() + half);
    ComparePageTexts();
    CompareImages();
    if (StopRequested()) return false;
    for (Page* page : {firstPage_, secondPage_}) {
      if (page) page->Unload(false);
    }
    progress_.store(progress_.load() + half);
  }
  firstPage_ = secondPage_ = nullptr;

  progress_.store(90.0f);
  DocumentAuthorInfo info = author_;
  info.title = resultTitle_;
  result_.SetAuthorInfo(info);
  SaveContext context;
  const bool saved = result_.Save(resultPath_, false, context) == Document::kSaved;
  if (completion_) completion_(result_, saved);
  progress_.store(100.0f);
  return saved;
}

void CompareDocuments::MakeResultTitle() {
  resultTitle_ = titleMaker_(NameOf(*first_), NameOf(*second_));
  resultPath_ = PDFCore::MakeTempFileName("pdf");
}

void CompareDocuments::BuildResultDocument() {
  MakeResultTitle();
  const auto range = [](Document& document, int from, int to) {
    if (from == 0 && to == 0) return std::pair<int, int>(1, document.GetPageCount());
    if (from > to) std::swap(from, to);
    if (from < 1 || to > document.GetPageCount())
      throw std::out_of_range("the page range lies outside the document's pages");
    return std::pair<int, int>(from, to);
  };
  const auto [firstFrom, firstTo] = range(*first_, firstFrom_, firstTo_);
  const auto [secondFrom, secondTo] = range(*second_, secondFrom_, secondTo_);
  const int firstCount = firstTo - firstFrom + 1;
  const int secondCount = secondTo - secondFrom + 1;
  if (firstCount < 1 || secondCount < 1) throw std::out_of_range("a document without pages");

  std::vector<int> firstPages;
  std::vector<int> secondPages;
  for (int i = 0; i < firstCount; ++i) firstPages.push_back(firstFrom - 1 + i);
  for (int i = 0; i < secondCount; ++i) secondPages.push_back(secondFrom - 1 + i);
  // The template's own pages go once both ranges are in.
  const int own = result_.GetPageCount();
  InsertPageContext firstProgress(firstCount);
  InsertPageContext secondProgress(secondCount);
  if (!result_.InsertPages(*first_, own - 1, firstPages, firstProgress) ||
      !result_.InsertPages(*second_, own + firstCount - 1, secondPages, secondProgress))
    throw std::runtime_error("the pages could not be copied into the result");
  for (int i = 0; i < own; ++i) result_.DeletePage(0);

  // The pages are paired by their words: one page at a time is read and let go again.
  std::vector<PageAlignment::Words> firstWords;
  std::vector<PageAlignment::Words> secondWords;
  for (int i = 0; i < firstCount + secondCount; ++i) {
    auto& page = *static_cast<Page*>(result_.GetPage(i));
    page.PrepareTextBlocks();
    std::wstring text;
    {
      Page::ContentLock hold(page);
      for (int b = 0; b < page.GetTextBlockCount(); ++b) text += page.GetTextBlock(b).GetText() + L' ';
    }
    page.Unload(false);
    (i < firstCount ? firstWords : secondWords).push_back(PageAlignment::WordsOf(text));
  }
  places_ = PageAlignment::Align(firstWords, secondWords);

  // The result's order: each place's first-document page, then its second-document page. `order`
  // holds which of the inserted pages stands at each position as the pages move.
  std::vector<int> order(static_cast<std::size_t>(firstCount + secondCount));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  int target = 0;
  const auto bring = [&](int page) {
    const auto from = std::find(order.begin() + target, order.end(), page);
    const int position = static_cast<int>(from - order.begin());
    if (position != target) {
      // Moved behind page target - 1 (-1: to the front).
      result_.MovePage(position, target - 1);
      order.erase(from);
      order.insert(order.begin() + target, page);
    }
    ++target;
  };
  for (const PageAlignment::Step& place : places_) {
    if (place.first) bring(*place.first);
    if (place.second) bring(firstCount + *place.second);
  }
}

void CompareDocuments::DeleteResultFile() {
  std::error_code error;
  if (resultPath_.empty() || !std::filesystem::exists(resultPath_, error)) return;
  if (result_.GetFilePath() == resultPath_) result_.CloseFile();
  std::filesystem::remove(resultPath_, error);
}

void CompareDocuments::AddCompareMark(const CompareMark& mark) {
  if (collect_) {
    collect_->push_back(mark);
    return;
  }
  // On the second page of a pair; a page without a partner carries its own marks.
  Page* page = secondPage_ ? secondPage_ : firstPage_;
  if (!page) return;
  page->Load();
  auto* manager = dynamic_cast<AnnotationsManager*>(&page->GetAnnotations());
  if (!manager) throw std::logic_error("the result's pages carry no annotation manager");
  TextMarkupAnnotation::Creation creation;
  creation.type = TextMarkupAnnotation::kHighlight;
  creation.bounds = mark.rect;
  creation.quads = mark.quads;
  // Through the markup's text-string setter: written as UTF-16BE when it is not plain ASCII.
  creation.contents = mark.text;
  creation.author = CompareMark::TitleOf(mark.kind);
  creation.color = CompareMark::ColorOf(mark.kind);
  creation.repository = result_.GetRepository().get();
  auto highlight = std::make_shared<TextMarkupAnnotation>(creation);
  highlight->SetModificationDate(*Annotation::CurrentDate());
  manager->AddMarkup(highlight);
  page->SetModified(true);
}

std::vector<CompareDocuments::PlacedImage> CompareDocuments::CollectImages(Page& page) {
  std::vector<PlacedImage> images;
  page.Load();
  Page::ContentLock hold(page);
  std::vector<PageElement*> elements;
  CollectImageElements(hold.GetContent(), elements);
  for (PageElement* element : elements) {
    PlacedImage placed;
    placed.kind = element->GetKind();
    if (placed.kind == EPEK_InlineImage) {
      placed.image = static_cast<InlineImage*>(element)->GetImage();
    } else {
      const std::shared_ptr<XObject> xobject = static_cast<RasterImage*>(element)->GetXObject();
      if (!xobject || xobject->GetSubtype() != EXOS_Image) continue;
      placed.image = std::static_pointer_cast<XObjectImage>(xobject)->GetImage();
    }
    // An element without an image is passed over.
    if (!placed.image) continue;
    auto& object = static_cast<GraphicsObject&>(*element);
    placed.matrix = object.GetParams().matrix;
    placed.clipping = object.GetParams().clipping;
    placed.quad = object.GetUnitSquare();
    images.push_back(std::move(placed));
  }
  return images;
}

void CompareDocuments::CompareImages() {
  std::vector<PlacedImage> firstImages;
  std::vector<PlacedImage> secondImages;
  if (firstPage_) firstImages = CollectImages(*firstPage_);
  if (secondPage_) secondImages = CollectImages(*secondPage_);
  // Sizes first, then a hash of the decoded bytes, then the bytes themselves.
  const auto sameData = [](PlacedImage& a, PlacedImage& b) {
    if (a.kind != b.kind || a.image->GetWidth() != b.image->GetWidth() || a.image->GetHeight() != b.image->GetHeight())
      return false;
    if (a.image->GetDataSize() != b.image->GetDataSize()) return false;
    for (PlacedImage* image : {&a, &b}) {
      if (!image->hashed) {
        image->hash = DataHash(*image->image);
        image->hashed = true;
      }
    }
    if (a.hash != b.hash) return false;
    return std::equal(a.image->GetData(Image::kRead), a.image->GetData(Image::kRead) + a.image->GetDataSize(),
                      b.image->GetData(Image::kRead));
  };
  const auto markAt = [this](CompareMark::Kind kind, const Math::Tetragon& quad) {
    CompareMark mark;
    mark.kind = kind;
    mark.quads = {quad};
    mark.rect = quad.GetBound();
    AddCompareMark(mark);
  };
  for (PlacedImage& image : firstImages) {
    std::size_t candidate = secondImages.size();
    bool matched = false;
    for (std::size_t j = 0; j < secondImages.size(); ++j) {
      if (!sameData(image, secondImages[j])) continue;
      if (image.matrix == secondImages[j].matrix && SameClipping(image.clipping, secondImages[j].clipping)) {
        secondImages.erase(secondImages.begin() + static_cast<std::ptrdiff_t>(j));
        matched = true;
        break;
      }
      candidate = j;
    }
    if (matched) continue;
    if (candidate < secondImages.size()) {
      markAt(CompareMark::kReplace, secondImages[candidate].quad);
      secondImages.erase(secondImages.begin() + static_cast<std::ptrdiff_t>(candidate));
    } else {
      markAt(CompareMark::kDelete, image.quad);
    }
  }
  for (const PlacedImage& image : secondImages) markAt(CompareMark::kInsert, image.quad);
}

}  // namespace Core
