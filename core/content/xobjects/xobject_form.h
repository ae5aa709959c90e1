#pragma once
// A form XObject: a self-contained piece of content with its own resources, bounding box,
// matrix, optional transparency group, metadata and optional-content membership. Its content is
// parsed once at load and drawn by every "Do" that names it, clipped to the bounding box, inside a
// layer where the result would differ without one. A form loaded under DeferParsing (an
// annotation's appearance: a page may hold a hundred thousand of them) parses its content when
// first drawn or asked for (from the small content it kept while loaded, when it kept any: see
// KeptFormContent), and lets it go again after a drawing as long as nobody has asked for
// its content or resources and it was not changed; on screen it is drawn from a bitmap rendered once per linear device
// transform (zoom and rotation; scrolling reuses it), drawn with the alpha of each use, and kept in a cache bounded in
// total bytes. Saving a changed form writes its content anew; an unchanged loaded one keeps its reference.
//
// Threads: one lock per form serialises rendering into its cache, so that two threads drawing
// one form render it once; the cached bitmap is shared and drawn outside the lock. The content
// itself is drawn by many threads at once and not changed while drawn. A deferred form's content
// is parsed outside its content lock (parsing takes the repository's lock, under which a save or
// an unload reaches the form) and published under it; the last of the threads drawing it lets it
// go.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "common/math/matrix.h"
#include "core/content/images/xobject.h"
#include "core/document/document/resource_repository.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class ColorSpace;
class DrawingBitmapCache;
class KeptFormContent;
class PageElementSequence;
class PageRepository;
class PDFObjectDictionary;
class PDFObjectReference;

class XObjectForm : public XObject {
 public:
  struct Group {
    std::shared_ptr<ColorSpace> colorSpace;
    bool isolated = false;
    bool knockout = false;
  };

  // Screen renderings larger than this in either direction (border included) are drawn directly.
  static constexpr int kMaxCacheSide = 1024;
  static constexpr std::int64_t kMaxCachePixels = 8388608;
  // Forms nest through their content: loading one parses the forms it draws, and drawing one
  // draws them. Both stop at this depth, so hostile nesting cannot exhaust the stack.
  static constexpr int kMaxNesting = 64;
  // A reader's walk through the forms a page draws goes through at most this many of their
  // elements, counted each time a form is walked: forms that draw each other twice over thirty
  // deep would be walked 2^30 times.
  static constexpr std::size_t kMaxWalkedElements = std::size_t{1} << 22;

  // While one is open on a thread, the forms that thread loads defer parsing their content.
  class DeferParsing {
   public:
    DeferParsing();
    ~DeferParsing();
    DeferParsing(const DeferParsing&) = delete;
    DeferParsing& operator=(const DeferParsing&) = delete;
  };

  // An empty form (FormType 1, identity matrix, empty box, no content), cached in the shared
  // cache; a test may name its own.
  explicit XObjectForm(DrawingBitmapCache* cache = nullptr);
  ~XObjectForm() override;

  // The XObject kind's factory for forms: streams whose Subtype is Form, missing or names no
  // other kind. Empty for anything else, and when loading fails.
  static ResourceFactory Factory();

  std::int32_t GetSubtype() const override { return EXOS_Form; }
  void Draw(const DrawContext& context, const GraphicsStateParams& params, const bool& cancel) override;
  // The content under the form's matrix straight onto the target, without a layer of its own: for
  // a target that holds nothing but a backdrop (a soft mask's rendering), where a non-knockout
  // group composites as its content drawn directly does. Clipped to the box only when asked (a
  // caller whose target already ends at the box saves the clip).
  void DrawContentOnly(const DrawContext& context, bool clipToBox, const bool& cancel);
  // The box mapped by the matrix.
  Math::Rectangle GetBBox() const override;
  // The box's corners (left, bottom), (left, top), (right, top), (right, bottom) mapped by the
  // matrix.
  Math::Tetragon GetTetragon() const override;
  void DropCache() override;

  std::int32_t GetFormType() const { return formType_; }
  const Math::Rectangle& GetFormBBox() const { return bbox_; }
  void SetFormBBox(const Math::Rectangle& bbox);
  const Math::Matrix& GetMatrix() const { return matrix_; }
  void SetMatrix(const Math::Matrix& matrix);
  const std::shared_ptr<Group>& GetGroup() const { return group_; }
  void SetGroup(std::shared_ptr<Group> group);
  // A deferred form parses its content here when it has none, and keeps it from then on.
  const std::shared_ptr<PageElementSequence>& GetContent() const;
  void SetContent(std::shared_ptr<PageElementSequence> content);
  const std::shared_ptr<PageRepository>& GetResources() const;
  void SetResources(std::shared_ptr<PageRepository> resources);
  // The content for a road that reads only its text: a deferred form holding none parses it now
  // without its painted paths, into content (with its resources) of the caller's alone, kept by
  // nobody else, so that a form of vector art read for its text never holds its drawing; any
  // other form answers its content. Text past the page decoding limit raises its error
  // (PageDecodingLimitExceeded), as the form's parse at its load would.
  std::shared_ptr<const PageElementSequence> GetTextContent() const;
  const std::shared_ptr<Resource>& GetOCMembership() const { return ocMembership_; }
  void SetOCMembership(std::shared_ptr<Resource> membership);
  const PDFObjectReference* GetMetadata() const { return metadata_.get(); }
  // After the content or its elements were changed: the next save writes the form anew (and
  // the cache is dropped).
  void MarkChanged();
  bool IsChanged() const { return changed_; }
  // Whether the content is parsed and held now (a deferred form between drawings holds none).
  bool HoldsContent() const;

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // The bitmap for the device transform `device`, rendered now when the cache has none for its
  // linear part; null when it cannot be cached (blend mode, size) and is to be drawn directly.
  std::shared_ptr<Graphics::Bitmap> CachedRendering(const DrawContext& context, const GraphicsStateParams& params,
                                                    const Math::Matrix& device,
                                                    const std::shared_ptr<PageElementSequence>& content,
                                                    const bool& cancel, bool& drawn);
  // Visible and not already being drawn on this thread (nor too deeply nested).
  bool MayDraw(const DrawContext& context) const;
  // The content for one drawing, parsed now when a deferred form holds none; EndDrawing ends
  // each such use. `handOut`: the caller keeps what it gets, so it is never let go.
  std::shared_ptr<PageElementSequence> UseContent(bool handOut) const;
  void EndDrawing() const;
  // Runs `replace` (which sets the content or the resources) under the content lock on what a
  // deferred form parsed first, and marks the form changed.
  void ReplaceParsed(const std::function<void()>& replace);
  // Parses the stream the form was loaded from into new content and resources.
  void ParseDeferred(std::shared_ptr<PageRepository>& resources, std::shared_ptr<PageElementSequence>& content) const;
  // The same from the stream, its painted paths left out; false, with nothing parsed, for a form
  // that has no stream to read.
  bool ParseDeferredText(std::shared_ptr<PageRepository>& resources,
                         std::shared_ptr<PageElementSequence>& content) const;
  void DrawDirectly(const DrawContext& context, const GraphicsStateParams& params,
                    const std::shared_ptr<PageElementSequence>& content, const bool& cancel) const;
  // Draws the content clipped to the box, in a layer when drawing it straight onto the target
  // would give other pixels (see NeedsLayer).
  void DrawInLayer(const DrawContext& context, const GraphicsStateParams& params,
                   const std::shared_ptr<PageElementSequence>& content, const bool& cancel) const;
  // An alpha, a soft mask, an isolated or knockout group, a group under a blend mode, a form
  // inside a knockout group, or one drawn into a screen rendering: a layer of its own.
  bool NeedsLayer(const DrawContext& context, const GraphicsStateParams& params) const;

  DrawingBitmapCache* cache_;
  std::mutex renderLock_;
  // Guards the content and resources of a deferred form, which drawing threads parse and let go.
  mutable std::mutex contentLock_;
  mutable std::shared_ptr<PageRepository> resources_;
  mutable std::shared_ptr<PageElementSequence> content_;
  // A deferred form's content as read while it was loaded, until its first parse takes it.
  mutable std::unique_ptr<KeptFormContent> kept_;
  // For a form without Resources of its own: those of the content that painted it first.
  std::unique_ptr<PDFObjectDictionary> inheritedResources_;
  // The threads drawing the content now, and how often it was parsed or let go (a parse that
  // meets another count than it started from publishes nothing).
  mutable std::int32_t drawers_ = 0;
  mutable std::uint32_t contentGeneration_ = 0;
  // The store the form was loaded through, which a deferred form parses with.
  Repository* store_ = nullptr;
  // Loaded under DeferParsing; handed out: asked for its content or resources since.
  bool deferred_ = false;
  mutable bool handedOut_ = false;
  std::int32_t formType_ = 1;
  Math::Rectangle bbox_;
  Math::Matrix matrix_;
  std::shared_ptr<Group> group_;
  std::unique_ptr<PDFObjectReference> metadata_;
  std::shared_ptr<Resource> ocMembership_;
  // A form made or edited in memory: saved anew even though it has a reference.
  bool changed_ = false;
  // While DoSave writes the content (saving runs on one thread under the document's lock).
  bool saving_ = false;
};

}  // namespace Core
