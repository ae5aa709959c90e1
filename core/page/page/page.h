#pragma once
// One page of an open document as the rest of the program sees it: the page-tree leaf, and what
// is built from it on demand (resources, parsed content, annotations), with the locks and the
// load and render states through which the GUI thread, the page loader and the renderers share
// them, and the page's geometry.
//
// Locks, in the only order they are taken (PageLockOrder checks it): file access, then the
// header/footer manager's recognition lock (a load is heard under it, so a thread that loads a
// page tells the manager once it has released the load lock), then the load lock (recursive;
// loading and unloading), then the annotation lock (reading annotations), the render lock
// (renderings, page matrix, scale factors) or the content lock (recursive; every reader and
// editor of the content and of the text blocks); the render lock before the content lock.
//
// Render state (of the current rendering): 0 prepared or nothing, 1 rendered, 2 queued in (or
// being filled by) the page renderer, 3 its rendering failed (shown as far as it got; not queued
// again until it is prepared anew). The renderings themselves are drawn and filled by the members
// in core/page/render.
//
// Load state: 0 not loaded, 1 loaded, 2 queued in (or being loaded by) the page loader, 3 the
// page loader failed to load it (not queued again until it is unloaded or loaded directly).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/document/document/document_services.h"
#include "core/page/page/compact_mutex.h"
#include "core/page/page/compact_recursive_mutex.h"
#include "core/page/page/lazy_page_annotations.h"
#include "core/page/page/page_support.h"
#include "core/page/render/page_rendering.h"
#include "core/textmodel/text_block.h"

namespace Graphics {
class Bitmap;
class BitmapRenderTarget;
class RenderTarget;
}  // namespace Graphics

namespace Core {

class ContentStreamReader;
class Document;
class IPageAnnotations;
class IPageColontitles;
class IPageRenderingCallback;
class Image;
class MultipleAction;
class RasterImage;
class PageElement;
class PageElementSequence;
class PageLoader;
class PageRenderer;
class PageRepository;
class PDFFile;

class CPhrase;

class Page : public IDocumentPage {
 public:
  enum LoadState : int { kNotLoaded = 0, kLoaded = 1, kQueued = 2, kLoadFailed = 3 };
  enum RenderState : int { kNotRendered = 0, kRendered = 1, kRenderQueued = 2, kRenderFailed = 3 };

  // Device pixels per PDF unit are user unit × kInchesPerUnit × kPixelsPerInch, whatever the device.
  static constexpr float kInchesPerUnit = 0.013889f;
  static constexpr float kPixelsPerInch = 96.0f;
  static constexpr float kMillimetresPerUnit = 0.35278f;

  // A page over a leaf measures the screen; one without a leaf (a header/footer layout) keeps
  // scale factors of 0.
  Page(PdfPage* leaf, Document& document, PageSupport support = {});
  // With the support a document's pages share (null: none).
  Page(PdfPage* leaf, Document& document, std::shared_ptr<const PageSupport> support);
  ~Page() override;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // --- What the document asks ---
  // Raises std::logic_error for a page without a leaf.
  PdfPage& GetLeaf() const override;
  PdfPage* GetLeafOrNull() const { return leaf_; }
  Document& GetDocument() const { return document_; }
  bool IsLoaded() const override { return loadState_.load() == kLoaded; }
  bool IsModified() const override { return modified_.load(); }
  bool IsContentModified() const override { return contentModified_.load(); }
  // Takes the page out of the loader's queue and loads it on the calling thread; waits when the
  // loader thread is loading it. Returns once the header/footer manager has heard of the load,
  // whichever thread loaded the page (unless a recognition pass runs on the calling thread).
  // Exceptions other than content parsing errors reach the caller.
  void Load() override;
  // Without `annotations` the page is loaded as it is drawn (content and resources): its
  // annotations are read by the first Load, EnsureLoaded, GetAnnotations or drawing that asks for
  // them, so a worker that draws content only builds no annotation objects.
  void Load(bool annotations);
  void SaveAnnotations() override { CommitAnnotations(); }
  void SaveContent() override { CommitContent(); }
  void SaveDictionary() override;
  void SaveResources() override { CommitResources(); }
  void Unload() override { Unload(true); }
  void LoadContent() override { Load(false); }
  void UnloadContent() override { Unload(false); }
  void NoteImagePlacements(std::uint64_t save) override;
  Math::Point GetRotatedSize() const override;

  // --- Load state ---
  int GetLoadState() const { return loadState_.load(); }
  bool WasLoadedOnce() const { return loadedOnce_.load(); }
  // Queues the page in the document's page loader unless it is loaded, queued or failed there.
  // Without a loader nothing happens: the page loads when it is needed (Load).
  void RequestLoad();
  Page& EnsureLoaded();
  // For a thread that draws the page: loads it when it is not loaded, with no load lock held (the
  // header/footer manager hears of a load under its recognition lock, never taken under a load
  // lock), then runs `draw` under the load lock, so that the page stays loaded while it is drawn.
  // A page unloaded in between is loaded again, a few times at most. False, without drawing, when
  // the page loader failed to load it or it was unloaded every time.
  // An unloaded page whose content is very large (kPieceContentBytes decoded) and holds no stored
  // header or footer is drawn without being loaded: its content is parsed and drawn in pieces
  // (DrawContentInPieces, through the standard content parser) as it is decoded a block at a time
  // (ContentStreamReader), and nothing of it is kept, so a worker holds a bounded part of it. The page stays unloaded;
  // whoever needs its elements loads it.
  // With `annotations` a page loaded here is loaded with its annotations.
  bool DrawLoaded(const std::function<void()>& draw, bool annotations = false);
  static constexpr std::size_t kPieceContentBytes = std::size_t{4} << 20;
  // The bytes the page's content streams are stored in (0 without content); no page lock held.
  std::size_t GetStoredContentBytes();
  // Pages stored in fewer than kPieceContentBytes / kPieceSurveyRatio bytes are never surveyed.
  static constexpr std::size_t kPieceSurveyRatio = 1024;
  // Keeps the cached renderings; with `annotations` the annotation list goes too.
  void Unload(bool annotations);
  // The body of loading; the caller holds the load lock (LoadLockGuard). Answers whether this
  // call loaded the page; the caller then tells the header/footer manager (NotifyLoaded) once the
  // load lock is released.
  bool DoLoad(bool annotations = true);
  // Tells the header/footer manager of a load it has not heard yet, or waits (through the manager)
  // while another thread hears it; nothing when it has been heard.
  void NotifyLoaded();
  // For the manager, under the lock it hears loads under: whether the page has a load it has not
  // heard yet, which this call takes. It counts as being heard until NotifyLoaded returns.
  bool TakeLoadNotice() {
    int waiting = kNoticeWaiting;
    return loadNotice_.compare_exchange_strong(waiting, kNoticeHearing);
  }

  class LoadLockGuard {
   public:
    explicit LoadLockGuard(Page& page);
    ~LoadLockGuard();
    LoadLockGuard(const LoadLockGuard&) = delete;
    LoadLockGuard& operator=(const LoadLockGuard&) = delete;

   private:
    Page& page_;
  };

  // --- Annotations ---
  void LoadAnnotations();
  // Never half-read: waits for a reader holding the annotation lock. A page loaded without its
  // annotations reads them here.
  IPageAnnotations& GetAnnotations();

  // --- Content ---
  // Holds the content lock for its scope (recursively on one thread); a moved-from one holds
  // nothing.
  class ContentLock {
   public:
    explicit ContentLock(Page& page);
    ~ContentLock();
    ContentLock(ContentLock&& other) noexcept : page_(other.page_) { other.page_ = nullptr; }
    ContentLock(const ContentLock&) = delete;
    ContentLock& operator=(const ContentLock&) = delete;
    ContentLock& operator=(ContentLock&&) = delete;
    PageElementSequence& GetContent() const;

   private:
    Page* page_;
  };
  // Made on first use: most pages of a long document are never loaded.
  PageRepository& GetRepository() const;

  // --- Content operations ---
  // The document's header/footer manager; null when it has none.
  IPageColontitles* Colontitles() const;
  // Page backgrounds: an Artifact of type Pagination and subtype Background at the top level.
  // From `index` on, the first background; `index` is left at it (at the end when none is left).
  PageElement* FindNextBackgroundArtifact(std::size_t& index);
  // The position of the last background at the top level, or -1.
  int FindLastBackgroundArtifact();
  bool HasBackground();
  // One undoable group, built without changing the page: every background removed, then a new
  // one filling the crop box (grown by 1 on every side) with `color` (0x00BBGGRR) inserted at
  // position 0, below everything else.
  std::unique_ptr<MultipleAction> CreateBackgroundAction(std::uint32_t color);
  // A new element drawing the image (with `mask` as its soft mask, when given) under the name the
  // page's resources give it; the page is marked modified and the caller inserts the element.
  std::unique_ptr<RasterImage> CreateImageElement(const std::shared_ptr<Image>& image,
                                                  const std::shared_ptr<Image>& mask);
  // Headers and footers first, then the content from the topmost element down.
  bool HitTest(const Math::Point& point, PageElement** hit);
  // For a page that is not loaded, whether every stream of its /Contents is empty.
  bool IsContentEmpty();

  // --- Editable text blocks ---
  // Kept under the content lock, with the content they point into (Unload drops both): any
  // thread may build and read them, holding that lock while it uses a block or anything in it.
  // Builds the blocks unless they are built; then reports 100 (per cent) to `progress`. Loads
  // the page: not to be called under a page's content lock.
  void PrepareTextBlocks(const std::function<void(float)>& progress = {});
  // Loads the page, then lets the support's builder make the blocks under the content lock
  // (splitting phrases at spaces in place). A builder that raises leaves no blocks and the page
  // not built, and the exception reaches the caller; but one that reaches the ceiling of what a
  // page's blocks may hold (TextBlockLimitReached) leaves the blocks it made, the page built,
  // and its message logged and kept for ReadTextBlocks. A page unloaded by another thread each
  // time it was loaded is left not built.
  void BuildTextBlocks(const std::function<void(float)>& progress = {});
  // For a reader that wants the blocks once and keeps nothing of them (text export, a text
  // dump): hands `read` the page's blocks. A page that is loaded or has its blocks gives its own,
  // under the content lock. One that is not loaded stays so: its blocks are built from a parse
  // that leaves the painted paths out (PageSupport::parseContentText), with the page's resources
  // held and its load lock taken while `read` runs, and dropped after it; they are the blocks the
  // loaded page would build. A page without that parser, or whose content holds stored headers
  // or footers (which the header/footer manager takes out of a loaded page), is loaded and gives
  // its own. `read` loads no page. Blocks cut short at their ceiling are read, then
  // TextBlockLimitReached reaches the caller. Not to be called under a page's content lock.
  void ReadTextBlocks(const std::function<void(std::vector<TextBlock>& blocks)>& read);
  // Under the content lock the answer holds until the lock is released.
  bool AreTextBlocksBuilt() const { return textBlocksBuilt_.load(); }
  int GetTextBlockCount();
  // The caller holds the content lock while it uses the block. An index outside the count raises
  // std::out_of_range: callers check it against the count taken under the same lock.
  TextBlock& GetTextBlock(int index);
  // The first block that holds the phrase, or the count when none does.
  int FindTextBlock(const CPhrase* phrase);
  // Builds the blocks first when needed, then inserts a copy before `index` (at the end past it).
  void InsertTextBlock(int index, const TextBlock& block);
  // Later blocks move down; an index out of range changes nothing.
  void RemoveTextBlock(int index);
  // What the page was made with (the text merge builds its block through it).
  const PageSupport& GetSupport() const { return *support_; }

  // --- Changes and commit ---
  // modified becomes modified or flag; false never clears it.
  void SetModified(bool flag) override;
  void SetDictionaryModified() override { modified_.store(true); }
  // Writes the content back as a new stream with its resources; nothing when the page is not
  // modified, unless optimised saving is active.
  void CommitContent();
  void CommitResources();
  void CommitAnnotations();

  // --- Rendering state ---
  int GetRenderState() const { return renderState_.load(); }
  bool IsRendered() const { return renderState_.load() == kRendered; }
  // Drops the current and thumbnail renderings; the last completed one stays for the view.
  void Invalidate() override;

  // --- Cached renderings (GUI thread, unless said otherwise) ---
  // Zoom in percent, angle in degrees; `visible` in device pixels of the page at that zoom and
  // angle (its top-left corner at (0, 0)). True when a new blank bitmap was prepared. `mode` is
  // how the rendering is drawn: in Hardware where the library can, else in software.
  bool PrepareRender(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                     Graphics::RuntimeMode::Enum mode = Graphics::RuntimeMode::Software);
  bool PrepareThumbnail(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible);
  void RequestRender(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                     IPageRenderingCallback* callback);
  void RequestThumbnail(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible);
  void RenderNow(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible);
  // On a worker: fills the current rendering. Raises when the drawing fails for good.
  void RenderQueued(const bool& cancel);
  // What a worker hands on of a rendering drawn in bands: the band's target, writing only rows
  // [top, bottom) of the rendering, which its bitmap holds from its first row on (the same pixels
  // as a drawing of the whole rendering gives them). The bitmap is cleared after the call.
  using BandDrawn =
      std::function<void(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom)>;
  // On a worker, for a consumer that takes the rendering's rows and keeps nothing: draws the
  // current rendering at most `bandBytes` of pixels at a time (at least one row), top to bottom,
  // into a bitmap of one band that the worker keeps for the next band and the next page, each band
  // handed to `drawn`, so that the rendering's own bitmap is never filled. A page
  // drawn in pieces (DrawLoaded) is drawn whole and handed on as one band. Afterwards the page
  // counts as rendered and keeps no rendering. With `annotations` the annotations read (see
  // DrawLoaded) are drawn over each band as DrawPage draws them alone over the rendering at its
  // zoom, the render lock released meanwhile (the annotation lock comes last), with `notes` as
  // DrawPage takes it. Raises when the drawing fails for good.
  // With `helpers` (and neither annotations nor a page drawn in pieces) the bands are drawn by this
  // worker and by the renderer's idle workers at once, reading the content parsed once; each band
  // is still handed to `drawn` in order from the top, on the worker that drew it.
  void RenderQueuedInBands(const bool& cancel, std::size_t bandBytes, bool annotations, bool notes,
                           const BandDrawn& drawn, PageRenderer* helpers = nullptr);
  // On the thumbnail thread: fills the thumbnail rendering.
  void RenderThumbnail(const bool& cancel);
  // On a worker whose rendering of the page raised: the page is not rendered again until it is
  // prepared anew.
  void MarkRenderFailed();
  // `visible` in view coordinates, `origin` where the page's device origin lies in the view.
  // False: the view should request a rendering.
  bool Render(Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
              const Math::Point& origin, bool direct);
  static void DrawBitmapOnTarget(Graphics::RenderTarget& target, const std::shared_ptr<Graphics::Bitmap>& bitmap,
                                 bool direct);
  bool DrawCachedThumbnail(Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                           const Math::Point& origin);
  // Drops all three renderings.
  void DropRenderings();
  // Bytes of the distinct bitmaps of the three renderings.
  std::size_t GetRenderingBytes() const;
  // Snapshots of the records, for the view and for tests.
  PageRendering GetCurrentRendering() const;
  PageRendering GetLastCompletedRendering() const;
  PageRendering GetThumbnailRendering() const;

  // --- Direct drawing (printing, export, highlights, image extraction) ---
  // Replaces the target's transform with the page matrix combined with `extra` (in PDF space when
  // `extraFirst`, else in device space); the caller begins and ends the paint. With `content`,
  // the content and the annotations are the page group, composited onto what the target holds
  // (PageGroup); annotations alone are drawn straight over a page the target holds already. For a
  // printer (`printing`) the annotations are those whose flags ask to be printed. Notes are left
  // to the view, unless `notes` asks for those that carry their own appearance, as other readers
  // draw them.
  void DrawPage(const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                const Math::Matrix& extra, bool extraFirst, bool content, bool annotations, bool printing = false,
                bool notes = false);
  // With the target's transform: the content's highlight only when the content lock is free (the
  // GUI never waits for a worker), then the headers' and footers'.
  void DrawHighlight(const std::shared_ptr<Graphics::RenderTarget>& target);
  // The same at the current rendering's page matrix, moved to the placement's corner.
  void DrawHighlightAt(const std::shared_ptr<Graphics::RenderTarget>& target, const Math::Rectangle& placement);
  // One image element drawn alone into a new bitmap that covers its device bounds under `matrix`
  // (PDF space to device); none for an element that shows no image or cannot be drawn.
  std::shared_ptr<Graphics::Bitmap> RenderElementToBitmap(PageElement& element, const Math::Matrix& matrix);
  std::shared_ptr<Graphics::Bitmap> RenderElementAtPage(PageElement& element);

  // --- Geometry ---
  // The leaf's crop box; an empty one reads as the MediaBox, else US Letter (nothing is stored).
  // Empty for a page without a leaf.
  Math::Rectangle GetCropBox() const;
  int GetRotation() const;
  void SetRotation(int degrees);
  float GetUserUnit() const;
  Math::Point GetSize() const;
  // Physical size (times the user unit), turned by /Rotate.
  Math::Point GetSizeInMillimetres() const;
  Math::Point GetSizeInCentimetres() const;
  // Width and height in device pixels, swapped when (/Rotate is odd) differs from `swap`.
  Math::Point GetPixelSize(bool swap) const;
  float GetInchFactor() const;
  float GetMillimetreFactor() const;
  Math::Point ToInches(int x, int y) const;
  Math::Point GetPixelsPerUnit() const;
  Math::Point GetScale() const;
  std::uint32_t GetScreenPixelArea() const;
  // Stores the target's pixel area and the scale factors.
  void MeasureTarget(const Math::Point& targetSize);
  // Maps PDF user space onto the pixels of a rendering at `zoom` percent turned by `viewAngle`
  // degrees (and by /Rotate when `pageRotation` is set); the page's top-left corner goes to (0, 0).
  Math::Matrix GetPageToDeviceMatrix(float zoom, float viewAngle, bool pageRotation) const;

 private:
  friend class PageLoader;
  friend class PageRenderer;

  static bool IsOddRotation(int degrees);
  void MakeTextBlocks(const std::function<void(float)>& progress, bool unlessBuilt);
  // The text-only road of ReadTextBlocks; false, with nothing read, where the page is to be loaded.
  bool ReadTextBlocksUnloaded(const std::function<void(std::vector<TextBlock>& blocks)>& read);
  void ReadAnnotations();
  // Reads the annotations of a page loaded without them; the caller holds none of the page's locks.
  void ReadAnnotationsOfLoadedPage();
  PDFFile& File() const;
  // Under the load lock, once nothing draws with the resources: every use goes back to the
  // document's store and the maps empty.
  void GiveResourcesBack();
  PageLoader* Loader() const;
  void WithdrawFromRenderer();
  // The renderings of an unloaded page count against the document's budget; a loaded page's not.
  void CountRenderingsAsUnloaded();
  void CountRenderingsAsLoaded();
  // Clears a blank `rendering` and draws content and headers/footers into it (the render lock
  // held), repeating a failed paint a few times; raises when it keeps failing.
  void PaintRendering(PageRendering& rendering, const Math::Matrix& pageMatrix, const bool& cancel);
  // One paint pass of content and headers/footers onto the rendering's target; false when the
  // imaging library reports it failed. With `contentHeld` the content lock is not taken: another
  // thread holds it for this drawing (a band of a page that several workers draw).
  bool PaintPass(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, const PageRendering& rendering,
                 const Math::Matrix& pageMatrix, const bool& cancel, bool contentHeld = false);
  // Draws the rendering's bands of `bandRows` rows on this worker and on the idle workers that
  // `helpers` lends (SharedBands), each handed to `drawn` in order from the top; the render and
  // content locks held throughout. False when a band could not be drawn.
  bool RenderSharedBands(const PageRendering& rendering, int bandRows, const bool& cancel, const BandDrawn& drawn,
                         PageRenderer& helpers);
  // On the loader thread: file access, then the load lock, DoLoad; a failure marks the page.
  // Answers whether the page loaded.
  bool LoadFromLoader(PDFFile& file);
  // Whether the unloaded page is to be drawn in pieces, its gathered content then in `content`.
  // No page lock is held.
  std::unique_ptr<ContentStreamReader> SurveyPieceContent();
  // Draws the unloaded page with `content` in pieces under the load lock (see DrawLoaded); false,
  // drawing nothing, when another thread loaded it meanwhile.
  bool DrawInPieces(const std::function<void()>& draw, ContentStreamReader& content);
  // While the calling thread draws this page in pieces, the content it draws; else null (other
  // threads never see it).
  ContentStreamReader* PieceContentOfThisThread() const;

  PdfPage* leaf_;
  Document& document_;
  // Never null; one for all pages of a document (a copy a page was 144 bytes of every page).
  std::shared_ptr<const PageSupport> support_;
  std::atomic<bool> modified_{false};
  // Set with modified_ by every change but one of the dictionary alone.
  std::atomic<bool> contentModified_{false};
  // Written under the content lock.
  std::atomic<bool> textBlocksBuilt_{false};
  // The flags sit together, as every page of a document holds them.
  std::atomic<bool> loadedOnce_{false};
  // Whether the content came from the parser (a page without one never rewrites its content).
  bool contentParsed_ = false;
  // Whether resources_ is made.
  mutable std::atomic<bool> hasResources_{false};
  // Set once the annotations were read (or tried) since the page last let them go.
  std::atomic<bool> annotationsRead_{false};
  // The blocks, and why they stop short of the page's text (TextBlockLimitReached; empty for
  // most). Made when first asked for, dropped by Unload: most pages never build any.
  struct KeptTextBlocks {
    std::vector<TextBlock> blocks;
    std::string limit;
  };
  std::unique_ptr<KeptTextBlocks> textBlocks_;
  // Under the content lock.
  KeptTextBlocks& Blocks();
  std::atomic<int> renderState_{kNotRendered};
  std::atomic<int> loadState_{kNotLoaded};
  // Whether the header/footer manager has heard of the load: till then the page reads as loaded
  // while its stored headers and footers may still stand in its content.
  enum LoadNotice : int { kNoticeNone, kNoticeWaiting, kNoticeHearing };
  std::atomic<int> loadNotice_{kNoticeNone};
  mutable std::once_flag resourcesMade_;

  // Compact: every page of a document holds all five (std::mutex takes 40 bytes).
  CompactRecursiveMutex loadLock_;
  CompactRecursiveMutex contentLock_;
  CompactMutex annotationLock_;
  mutable CompactMutex renderLock_;
  mutable CompactMutex lastRenderingLock_;

  // Made on first use (GetRepository) and held by the page alone.
  mutable std::unique_ptr<PageRepository> resources_;
  // Made when first asked for and dropped by Unload (null reads as empty): an unloaded page of a
  // long document holds none, and a worker that unloads a page leaves nothing of it in its heap.
  std::unique_ptr<PageElementSequence> content_;
  // The content, made empty when there is none; under the content lock.
  PageElementSequence& Content();
  // Made when first asked for.
  LazyPageAnnotations annotations_{*this};

  // Under the render lock; written on the GUI thread only.
  PageRendering current_;
  // Made when a thumbnail is prepared, gone when it is dropped (null reads as none): most pages of
  // a long document never have one.
  std::unique_ptr<PageRendering> thumbnail_;
  Math::Matrix pageMatrix_;
  // Under the last-rendering lock. Made by the first rendering completed whole, gone when the
  // renderings are dropped (null reads as none): a page drawn in bands never has one.
  std::unique_ptr<PageRendering> lastCompleted_;

  // Read by any thread without a lock (a renderer may hold the render lock while it asks).
  std::atomic<float> scaleX_{0.0f};
  std::atomic<float> scaleY_{0.0f};
  std::atomic<std::uint32_t> screenPixelArea_{0};
};

}  // namespace Core
