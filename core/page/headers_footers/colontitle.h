#pragma once
// One header or footer of an open document: text and images drawn over every page of a set (all
// pages, the even page numbers or the odd page numbers). While the document is open the item
// lives in its header/footer manager, outside the pages' content; a save writes it into every page
// of its set as an Artifact of type Pagination and subtype Header that draws one form.
//
// The text lives in the content of the item's own page (a Core::Page without a leaf, in the
// coordinates of the pages it is drawn on): its first element is the item's text object. The
// images are a list of their own under the image lock. Whoever holds both takes the page's
// content lock first. Render workers draw items from a snapshot of the manager's list, so an
// item is shared and goes with its last holder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class BDCElement;
class CPhrase;
class DrawContext;
class Document;
class GraphicsStateStack;
class OutputBuffer;
class Page;
class PageElement;
class PageRepository;
class PDFFile;
class Repository;
class TextObject;
class XObjectForm;

// The pages an item applies to. Page kind of a page index: 2 for an odd index, 3 for an even one.
enum ColontitleKind : std::int32_t { AllPages = 1, EvenPages = 2, OddPages = 3 };

class Colontitle {
 public:
  // `page` is the item's own page (no leaf); it receives the item's empty text object.
  Colontitle(std::int32_t kind, std::unique_ptr<Page> page);
  ~Colontitle();
  Colontitle(const Colontitle&) = delete;
  Colontitle& operator=(const Colontitle&) = delete;

  // The page kind of a page index (-1, a page not in the list, counts as 2).
  static std::int32_t PageKindOf(int pageIndex) { return pageIndex % 2 != 0 ? EvenPages : OddPages; }

  std::int32_t GetKind() const { return kind_; }
  bool AppliesToPage(int pageIndex) const { return AppliesToKind(PageKindOf(pageIndex)); }
  bool AppliesToKind(std::int32_t pageKind) const { return kind_ == AllPages || kind_ == pageKind; }
  Page& GetColontitlePage() const { return *page_; }

  // One of the images, or one of the phrases of the text.
  bool Contains(const void* elementOrPhrase);
  // Before the image at `position`; -1 or a position at or past the count appends.
  void InsertImage(std::unique_ptr<PageElement> element, int position = -1);
  // Hands the element back; null when it is not among the images.
  std::unique_ptr<PageElement> RemoveImage(const PageElement* element);
  // The count when absent.
  int IndexOfImage(const PageElement* element);
  int GetImageCount();
  // The images in order; they stay the item's.
  std::vector<const PageElement*> GetImages();
  // The text object takes the phrases over, in order.
  void AddPhrases(std::vector<std::unique_ptr<CPhrase>> phrases);
  // Keeps a copy of the text as it stands now as the text the stored artifacts show. Building the
  // blocks splits the item's phrases at spaces, while the artifacts of pages loaded later still
  // hold them whole; an item read from an artifact keeps it before its blocks are built.
  void KeepStoredText();
  int GetPhraseCount();
  void ClearText();
  bool HasContent();
  // The editable text blocks of the item's page: built again from its text, built when needed
  // and then all removed.
  void RebuildTextBlocks();
  void ClearTextBlocks();

  // The bound of the images, the text and its blocks when built (as turned on the page) in page
  // space; zero without any.
  Math::Rectangle GetBoundingRect();
  // The images, then the text over them, when the item applies to the page kind.
  void Draw(const DrawContext& context, const bool& cancel, std::int32_t pageKind);
  // The selection outline of the text joined with those of the selected images, filled with
  // kHighlightColor, when the item applies to the page kind.
  void DrawHighlight(Graphics::RenderTarget& target, std::int32_t pageKind);
  static constexpr std::uint32_t kHighlightColor = 0x6C419BEAu;
  // The text first, then the images from the topmost down.
  bool HitTest(const Math::Point& point, PageElement** hit, std::int32_t pageKind);
  // A device point under the page-to-device matrix.
  bool HitTestAt(const Math::Point& devicePoint, const Math::Matrix& pageToDevice, std::int32_t pageKind);
  // Within the bounding rectangle mapped to device space and grown by kFrameMargin.
  bool HitTestFrame(const Math::Point& devicePoint, const Math::Matrix& pageToDevice, std::int32_t pageKind);
  static constexpr float kFrameMargin = 14.0f;
  // The selection frame the view draws around the active or hovered item: the same rectangle as
  // HitTestFrame, stroked one unit wide.
  void DrawFrame(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, std::int32_t pageKind);
  static constexpr std::uint32_t kFrameColor = 0x7D00FF64u;

  // Builds the form a save writes, over the item's own elements (nothing without content; the
  // form before stays); its box runs from the page origin to the content's top right.
  void BuildForm(const std::shared_ptr<Repository>& store);
  void ReleaseForm();
  const std::shared_ptr<XObjectForm>& GetForm() const { return form_; }
  // The artifact drawing the form, when the item applies to the page kind and has content.
  void WriteToContent(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file,
                      std::int32_t pageKind);
  // Whether a stored Pagination artifact shows this item: its form holds a text object alike to
  // the item's text, or to the text kept from the artifact it was read from, and every image
  // alike, nothing more.
  bool MatchesArtifact(const BDCElement& artifact);

 private:
  // The bounding rectangle in device space grown by the frame margin; empty without content.
  bool FrameRect(const Math::Matrix& pageToDevice, std::int32_t pageKind, Math::Rectangle& frame);
  // The text object (first content element); the caller holds the page's content lock.
  TextObject* Text(const class PageElementSequence& content) const;

  std::int32_t kind_;
  std::unique_ptr<Page> page_;
  std::mutex imageLock_;
  std::vector<std::unique_ptr<PageElement>> images_;
  std::shared_ptr<XObjectForm> form_;
  // Under the page's content lock; null unless the item was read from an artifact.
  std::unique_ptr<TextObject> storedText_;
};

}  // namespace Core
