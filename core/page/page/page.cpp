#include "core/page/page/page.h"

#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/content_stream_reader.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/page/page/collect_image_elements.h"
#include "core/page/page/page_annotations.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/page_loader.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/pagination_artifact.h"
#include "core/textmodel/text_block_limit_reached.h"
#include "platform/screen_info.h"

namespace Core {

namespace {

using Order = PageLockOrder::Lock;

// Takes a mutex with its place in the lock order recorded.
template <class Mutex>
class OrderedLock {
 public:
  OrderedLock(Mutex& mutex, Order lock, const void* owner) : order_(lock, owner), hold_(mutex) {}

 private:
  PageLockOrder::Scope order_;
  std::lock_guard<Mutex> hold_;
};

// The thread's access to the file, opened before a page's load lock and kept while the
// header/footer manager hears of the load. A thread's first access waits for the document lock:
// taken under a load lock or the recognition lock, it would invert the order of a save, which
// holds the document lock while it loads the pages it writes (and strips their artifacts).
class FileAccess {
 public:
  explicit FileAccess(PDFFile& file) : order_(Order::FileAccess, &file), access_(file) {}

 private:
  PageLockOrder::Scope order_;
  PDFFile::AccessGuard access_;
};

}  // namespace

Page::Page(PdfPage* leaf, Document& document, PageSupport support)
    : Page(leaf, document, std::make_shared<const PageSupport>(std::move(support))) {}

Page::Page(PdfPage* leaf, Document& document, std::shared_ptr<const PageSupport> support)
    : leaf_(leaf), document_(document), support_(support ? std::move(support) : std::make_shared<const PageSupport>()) {
  if (leaf_) {
    const Platform::ScreenInfo screen = Platform::ScreenInfo::Current();
    MeasureTarget(Math::Point(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  }
}

Page::~Page() {
  try {
    Unload(true);
  } catch (...) {
    // A page that cannot give its resources back still goes.
    LogCaught("core/page", "a page going away could not give its resources back");
  }
  CountRenderingsAsLoaded();
}

PdfPage& Page::GetLeaf() const {
  if (!leaf_) throw std::logic_error("Core::Page::GetLeaf: the page has no page-tree leaf");
  return *leaf_;
}

PageRepository& Page::GetRepository() const {
  std::call_once(resourcesMade_, [this] {
    resources_ = std::make_unique<PageRepository>(document_.GetRepository());
    hasResources_.store(true);
  });
  return *resources_;
}

void Page::GiveResourcesBack() {
  resources_->ReleaseResources();
  resources_->ClearEntries();
  // The names are read from the leaf again by the next load: an unloaded page of a long document
  // keeps no copy of its /Resources.
  if (leaf_) resources_->LoadResources(nullptr);
}

PDFFile& Page::File() const { return document_.GetPDFFile(); }

PageLoader* Page::Loader() const { return dynamic_cast<PageLoader*>(document_.GetPageLoader()); }

Page::LoadLockGuard::LoadLockGuard(Page& page) : page_(page) {
  PageLockOrder::Acquiring(Order::Load, &page_);
  page_.loadLock_.lock();
}

Page::LoadLockGuard::~LoadLockGuard() {
  page_.loadLock_.unlock();
  PageLockOrder::Released(Order::Load, &page_);
}

namespace {

// A page without a leaf is a header/footer item's own page.
PageLockOrder::Lock ContentOrder(const Page& page) {
  return page.GetLeafOrNull() ? PageLockOrder::Lock::Content : PageLockOrder::Lock::ItemContent;
}

}  // namespace

Page::ContentLock::ContentLock(Page& page) : page_(&page) {
  PageLockOrder::Acquiring(ContentOrder(page), &page);
  page.contentLock_.lock();
}

Page::ContentLock::~ContentLock() {
  if (!page_) return;
  page_->contentLock_.unlock();
  PageLockOrder::Released(ContentOrder(*page_), page_);
}

PageElementSequence& Page::ContentLock::GetContent() const { return page_->Content(); }

PageElementSequence& Page::Content() {
  if (!content_) content_ = std::make_unique<PageElementSequence>();
  return *content_;
}

void Page::RequestLoad() {
  const int state = loadState_.load();
  if (state == kLoaded || state == kQueued || state == kLoadFailed) return;
  if (PageLoader* loader = Loader()) loader->Enqueue(*this);
}

void Page::Load() { Load(true); }

void Page::Load(bool annotations) {
  if (loadState_.load() == kQueued) {
    if (PageLoader* loader = Loader()) loader->Withdraw(*this);
  }
  // When the loader thread has the page, this waits for it and finds the page loaded.
  FileAccess access(File());
  {
    LoadLockGuard hold(*this);
    if (loadState_.load() != kLoaded) {
      DoLoad(annotations);
    } else if (annotations && !annotationsRead_.load()) {
      // Loaded for drawing only: the annotations are read now.
      OrderedLock<CompactMutex> read(annotationLock_, Order::Annotation, this);
      ReadAnnotations();
    }
  }
  // Also when another thread loaded it: that thread may not have told the manager yet.
  NotifyLoaded();
}

Page& Page::EnsureLoaded() {
  if (loadState_.load() != kLoaded || !annotationsRead_.load()) Load();
  return *this;
}

bool Page::DrawLoaded(const std::function<void()>& draw, bool annotations) {
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!IsLoaded()) {
      // The page loader marks a page it could not load; it is not tried again from here.
      if (loadState_.load() == kLoadFailed) return false;
      const std::unique_ptr<ContentStreamReader> pieces = SurveyPieceContent();
      if (pieces && DrawInPieces(draw, *pieces)) return true;
      // The workers draw content only: the annotations are read when someone asks for them.
      if (!IsLoaded()) Load(annotations);
    }
    LoadLockGuard hold(*this);
    if (IsLoaded()) {
      draw();
      return true;
    }
  }
  return false;
}

std::size_t Page::GetStoredContentBytes() {
  if (!leaf_ || !leaf_->GetContents()) return 0;
  PDFFile& file = File();
  PDFFile::AccessGuard access(file);
  try {
    return StoredContentBytes(*leaf_->GetContents(), &file);
  } catch (const std::exception&) {
    // Content that cannot be read weighs nothing: its load fails soon.
    return 0;
  }
}

std::unique_ptr<ContentStreamReader> Page::SurveyPieceContent() {
  if (!leaf_ || !support_->parseContent || !leaf_->GetContents()) return nullptr;
  try {
    PDFFile& file = File();
    const PDFObject& contents = *leaf_->GetContents();
    // Stored bytes never exceed decoded ones by much, and Flate packs repeated operators about
    // 700 to 1: most pages are judged without decoding, and a few kilobytes that decode to tens of
    // megabytes of one operator are still found.
    if (StoredContentBytes(contents, &file) < kPieceContentBytes / kPieceSurveyRatio) return nullptr;
    // Decoded once a block at a time to be judged; stored headers and footers are recognised in
    // the loaded content (as a page not loaded is judged by the header/footer manager): such a
    // page is loaded.
    static constexpr std::string_view kStored = "/Pagination";
    std::string tail;
    bool stored = false;
    auto reader = ContentStreamReader::Survey(contents, file, [&](std::span<const std::uint8_t> bytes) {
      if (stored) return;
      tail.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      stored = tail.find(kStored) != std::string::npos;
      if (tail.size() >= kStored.size()) tail.erase(0, tail.size() - (kStored.size() - 1));
    });
    if (reader && reader->Size() >= kPieceContentBytes && !stored) return reader;
  } catch (const std::exception&) {
    // Content that cannot be read is left to the load to report.
  }
  return nullptr;
}

namespace {

// The page the thread draws in pieces and its content.
struct PieceDrawing {
  const Page* page = nullptr;
  ContentStreamReader* content = nullptr;
};
thread_local PieceDrawing t_pieceDrawing;

}  // namespace

ContentStreamReader* Page::PieceContentOfThisThread() const {
  return t_pieceDrawing.page == this ? t_pieceDrawing.content : nullptr;
}

bool Page::DrawInPieces(const std::function<void()>& draw, ContentStreamReader& content) {
  {
    LoadLockGuard hold(*this);
    if (loadState_.load() == kLoaded) return false;
    {
      OrderedLock<CompactMutex> annotations(annotationLock_, Order::Annotation, this);
      ReadAnnotations();
    }
    PageRepository& resources = GetRepository();
    // The resources go with the drawing, as they go when a page is unloaded.
    struct Drawn {
      Page& page;
      ~Drawn() {
        t_pieceDrawing = PieceDrawing{};
        try {
          page.GiveResourcesBack();
        } catch (...) {
          // Resources that cannot be given back now go when the page is next unloaded.
          LogCaught("core/page", "a page drawn in pieces could not give its resources back");
        }
      }
    } drawn{*this};
    if (leaf_->GetResources()) resources.LoadResources(leaf_->GetResources()->Get_Dictionary(&File()));
    t_pieceDrawing = PieceDrawing{this, &content};
    draw();
  }
  // The renderings of a page that is not loaded count against the renderer's budget.
  CountRenderingsAsUnloaded();
  return true;
}

bool Page::ReadTextBlocksUnloaded(const std::function<void(std::vector<TextBlock>& blocks)>& read) {
  if (!leaf_ || !leaf_->GetContents() || !support_->parseContentText || !support_->buildTextBlocks) return false;
  if (IsLoaded()) return false;
  // As a load takes them, so that nobody loads the page while its text is read.
  PDFFile& file = File();
  FileAccess access(file);
  LoadLockGuard load(*this);
  if (loadState_.load() == kLoaded) return false;
  PageRepository& resources = GetRepository();
  // The resources go with the blocks, as they go when a page is unloaded; declared first, so
  // that the elements holding them go before.
  struct Given {
    Page& page;
    ~Given() {
      try {
        page.GiveResourcesBack();
      } catch (...) {
        // Resources that cannot be given back now go when the page is next unloaded.
        LogCaught("core/page", "a page read for its text blocks could not give its resources back");
      }
    }
  } given{*this};
  if (leaf_->GetResources()) resources.LoadResources(leaf_->GetResources()->Get_Dictionary(&file));
  PageElementSequence content;
  try {
    support_->parseContentText(content, *leaf_->GetContents(), resources);
  } catch (const std::runtime_error&) {
    // As a loaded page, the blocks are those of the elements built before the failure.
  }
  // Stored headers and footers stand at the top level; the manager takes them out of a loaded page.
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    if (IsPaginationArtifact(*content.GetChild(i), kHeaderSubtype)) return false;
  }
  std::vector<TextBlock> blocks;
  try {
    support_->buildTextBlocks(content, blocks, {});
  } catch (const TextBlockLimitReached&) {
    // The blocks made up to the ceiling are read, as a loaded page keeps them; then the reader
    // learns of it.
    read(blocks);
    throw;
  }
  read(blocks);
  return true;
}

bool Page::DoLoad(bool annotations) {
  if (loadState_.load() == kLoaded) return false;
  if (annotations) {
    OrderedLock<CompactMutex> hold(annotationLock_, Order::Annotation, this);
    ReadAnnotations();
  }
  if (leaf_ && leaf_->GetResources()) GetRepository().LoadResources(leaf_->GetResources()->Get_Dictionary(&File()));
  if (leaf_ && support_->parseContent) {
    ContentLock hold(*this);
    // A page without Contents has read all of its (empty) content: what is placed on it is
    // written with it.
    contentParsed_ = true;
    if (leaf_->GetContents()) {
      try {
        support_->parseContent(Content(), *leaf_->GetContents(), GetRepository());
      } catch (const std::runtime_error&) {
        // The page keeps the elements built before the failure.
      }
    }
  }
  loadNotice_.store(kNoticeWaiting);
  loadState_.store(kLoaded);
  loadedOnce_.store(true);
  CountRenderingsAsLoaded();
  return true;
}

void Page::NotifyLoaded() {
  if (loadNotice_.load() == kNoticeNone) return;
  IPageColontitles* items = Colontitles();
  if (!items) {
    loadNotice_.store(kNoticeNone);
    return;
  }
  // The manager takes the load under its lock, which whoever took it holds until it is heard: once
  // the call returns, a load that is not waiting any more has been heard (a new load waits on).
  struct Heard {
    std::atomic<int>& notice;
    ~Heard() {
      int hearing = kNoticeHearing;
      notice.compare_exchange_strong(hearing, kNoticeNone);
    }
  } heard{loadNotice_};
  items->OnPageLoaded(*this);
}

IPageColontitles* Page::Colontitles() const {
  // A header/footer page (no leaf) is the manager's own, never one of the document's pages.
  if (!leaf_) return nullptr;
  return dynamic_cast<IPageColontitles*>(document_.GetColontitleManager());
}

bool Page::LoadFromLoader(PDFFile& file) {
  try {
    PageLockOrder::Scope accessOrder(Order::FileAccess, &file);
    PDFFile::AccessGuard access(file);
    bool loaded = false;
    {
      LoadLockGuard hold(*this);
      loaded = DoLoad();
    }
    if (loaded) NotifyLoaded();
    return true;
  } catch (...) {
    // Marked failed (unless someone else settled it meanwhile), so it is not queued in a loop.
    LogCaught("core/page", "the page did not load in the background; marked failed");
    int queued = kQueued;
    loadState_.compare_exchange_strong(queued, kLoadFailed);
    return false;
  }
}

void Page::Unload(bool annotations) {
  // A worker that has the page already holds its load lock until it has drawn it.
  if (renderState_.load() == kRenderQueued) WithdrawFromRenderer();
  if (loadState_.load() == kQueued) {
    if (PageLoader* loader = Loader()) loader->Withdraw(*this);
  }
  bool unloaded = false;
  {
    LoadLockGuard load(*this);
    OrderedLock<CompactMutex> render(renderLock_, Order::Render, this);
    const int state = loadState_.load();
    if (state == kLoaded) {
      {
        ContentLock hold(*this);
        textBlocksBuilt_.store(false);
        textBlocks_.reset();
        content_.reset();
        contentParsed_ = false;
        // With the content: a thread that builds text blocks under this lock sees the page loaded
        // with its content, or not loaded.
        loadState_.store(kNotLoaded);
      }
      loadNotice_.store(kNoticeNone);
      // A page whose maps were never made has nothing to give back.
      if (hasResources_.load()) GiveResourcesBack();
      if (annotations) {
        if (IPageAnnotations* list = annotations_.IfMade()) list->Clear();
        annotationsRead_.store(false);
      }
      unloaded = true;
    } else if (state == kLoadFailed) {
      // Unloading gives a failed page another chance.
      loadState_.store(kNotLoaded);
    }
  }
  // Outside the page's locks: keeping the budget may drop other pages' renderings.
  if (unloaded) CountRenderingsAsUnloaded();
}

void Page::ReadAnnotations() {
  if (annotations_->IsLoaded()) {
    annotationsRead_.store(true);
    return;
  }
  if (!leaf_ || !leaf_->GetAnnots()) {
    annotations_->MarkLoaded();
    annotationsRead_.store(true);
    return;
  }
  // Read with or without a form: widgets no field claims load unbound.
  CPDF_Array& annots = *leaf_->GetAnnots();
  const PDFObjectArray* resolved = annots.Get_Array(&File());
  if (resolved) annotations_->Load(*resolved, annots.GetReference(), document_);
  // An /Annots that is no array is not read again by every later question.
  annotationsRead_.store(true);
}

void Page::ReadAnnotationsOfLoadedPage() {
  // Read as LoadAnnotations reads them, with the file open for access, before the caller takes
  // the annotation lock.
  if (loadState_.load() == kLoaded && !annotationsRead_.load()) LoadAnnotations();
}

void Page::LoadAnnotations() {
  FileAccess access(File());
  LoadLockGuard load(*this);
  OrderedLock<CompactMutex> hold(annotationLock_, Order::Annotation, this);
  ReadAnnotations();
}

IPageAnnotations& Page::GetAnnotations() {
  ReadAnnotationsOfLoadedPage();
  { OrderedLock<CompactMutex> wait(annotationLock_, Order::Annotation, this); }
  return *annotations_;
}

void Page::SetModified(bool flag) {
  if (!flag) return;
  contentModified_.store(true);
  modified_.store(true);
}

void Page::SaveDictionary() {
  if (!leaf_) return;
  leaf_->Save();
  modified_.store(false);
}

void Page::NoteImagePlacements(std::uint64_t save) {
  if (!contentParsed_) return;
  ContentLock hold(*this);
  std::vector<PageElement*> found;
  CollectImageElements(hold.GetContent(), found);
  for (PageElement* element : found) {
    auto* raster = dynamic_cast<RasterImage*>(element);
    if (!raster) continue;
    if (auto image = std::dynamic_pointer_cast<XObjectImage>(raster->GetXObject()))
      image->NotePlacement(raster->GetParams().matrix, save);
  }
}

void Page::CommitContent() {
  if (!modified_.load() && !OptimizedSaveManager::Instance().Active) return;
  // Content that was never parsed would be written back empty: the page keeps its streams.
  if (!leaf_ || !contentParsed_) return;
  CMemory_Output_Buffer out(1024);
  PageRepository& resources = GetRepository();
  // The old uses are given back only once the content has named its resources again.
  struct Taken {
    PageRepository& resources;
    std::vector<std::shared_ptr<Resource>> uses;
    ~Taken() { resources.ReleaseTaken(uses); }
  } taken{resources, resources.TakeEntries()};
  {
    ContentLock hold(*this);
    GraphicsStateStack written;
    Content().Write(out, resources, written, &File());
    written.WriteEnd(out);
  }
  if (IPageColontitles* items = Colontitles()) items->WriteToPageContent(*this, out);
  auto stream = std::make_shared<PDFObjectStream>(out.GetString());
  // Plain content: the writer compresses it with Flate.
  stream->SetState(StreamState::Decoded);
  const std::shared_ptr<PDFObjectReference> reference = File().AddIndirectObject(stream);
  leaf_->SetContents(reference->Clone());
  CommitResources();
  contentModified_.store(false);
  modified_.store(false);
}

void Page::CommitResources() {
  if (!leaf_) return;
  std::unique_ptr<PDFObjectDictionary> dictionary = GetRepository().BuildResourcesDictionary();
  leaf_->SetResources(dictionary ? std::make_unique<CPDF_Dictionary>(dictionary.get(), PageTreeError::Page,
                                                                     "Page object format error: Resources")
                                 : nullptr);
  leaf_->Save();
}

void Page::CommitAnnotations() {
  if (!leaf_) return;
  OrderedLock<CompactMutex> hold(annotationLock_, Order::Annotation, this);
  // A list never made was never read: the page's entry stays as it is.
  IPageAnnotations* list = annotations_.IfMade();
  if (!list) return;
  std::unique_ptr<PDFObject> saved = list->Save(File());
  if (!saved) return;
  // The same reference the leaf already names leaves the page object as it is.
  const CPDF_Array* current = leaf_->GetAnnots();
  if (current && current->GetReference() && current->GetReference()->IsEqual(saved.get())) return;
  leaf_->SetAnnots(std::make_unique<CPDF_Array>(saved.get(), PageTreeError::Page, "Page object format error: Annots"));
  leaf_->Save();
}

}  // namespace Core
