#pragma once
// Turns the header/footer artifacts stored in pages back into items as pages load. A page's
// Pagination artifacts (subtype Header, drawing one form) that stand, alike, on every page of its
// parity become items of that parity, and those that stand on every page become items of all
// pages; the recognised artifacts leave the pages' content so they are not drawn twice. A page
// that loads once items exist loses the artifacts that show them (on the items' own pages only).
//
// A pass runs on the thread that loaded the page, under the manager's recognition lock, and may
// load other pages to compare them; it unloads only the pages it loaded itself (keeping their
// annotations), and reads a page's decoded content for "/Pagination" before parsing it, so a
// document without headers costs one scan of bytes per page.

#include <cstdint>
#include <memory>
#include <vector>

namespace Core {

class BDCElement;
class Colontitle;
class CoreColontitleMng;
class Document;
class Page;
class PageElement;

class ColontitleRecognizer {
 public:
  explicit ColontitleRecognizer(Document& document) : document_(document) {}

  // Under the manager's recognition lock, after `page` loaded.
  void OnPageLoaded(Page& page, CoreColontitleMng& manager);
  // Whether a pass runs (on the thread that holds the recognition lock).
  bool IsBusy() const { return busy_; }
  // The page's artifacts that show an existing item, removed from its content (saving).
  void StripKnownArtifacts(Page& page, CoreColontitleMng& manager);

  // Top-level marked content tagged Artifact, of type Pagination and subtype Header, whose only
  // child draws an XObject.
  static std::vector<BDCElement*> FindPaginationArtifacts(Page& page);
  // Both draw forms with content, and every element of the first pairs one to one with an alike
  // element of the second.
  static bool ArtifactsAlike(const BDCElement& first, const BDCElement& second);
  // Whether the page's stored content may hold an artifact at all, read without parsing it.
  static bool MayHoldArtifacts(Page& page);

 private:
  void Recognise(Page& page, CoreColontitleMng& manager);
  // Removes from the page (of index `pageIndex`) the first artifact each item shows; answers the
  // artifacts left.
  std::vector<BDCElement*> RemoveKnown(Page& page, int pageIndex, std::vector<BDCElement*> artifacts,
                                       CoreColontitleMng& manager);
  void MarkPresence(Page& page);
  void ClearMarks();
  bool AnyMarked() const;
  bool ScanParity(int start);
  bool CreateItems(CoreColontitleMng& manager);
  void StripRecognised(Page& page);
  static void RemoveFromPage(Page& page, const std::vector<BDCElement*>& artifacts);

  Document& document_;
  bool busy_ = false;
  int currentIndex_ = -1;
  std::vector<BDCElement*> candidates_;
  std::vector<bool> present_;
  std::vector<std::int32_t> kinds_;
  std::vector<std::shared_ptr<Colontitle>> newItems_;
  std::vector<Page*> keptPages_;
};

}  // namespace Core
