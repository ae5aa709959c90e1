/*
 * Finds header and footer artifacts that repeat across pages and turns them into items. Recognise
 * runs a pass: artifacts that existing items show are removed, the rest become candidates,
 * ScanParity strikes out those missing on other pages, CreateItems copies the survivors into items
 * and StripRecognised removes the originals. candidates_, present_ and kinds_ run in parallel by
 * index; a kind of 0 means not recognised. The candidates are raw pointers into the page's
 * content, so they are valid only until their artifacts are removed. This state belongs to one
 * pass and is cleared before the pass repeats on other loaded pages.
 */
#include "core/page/headers_footers/colontitle_recognizer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/caught_exception.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/page/page/pagination_artifact.h"

namespace Core {

namespace {

std::shared_ptr<XObjectForm> FormOf(const BDCElement& artifact) {
  // The kind test also guards the cast to RasterImage. A null answer covers both a wrong structure
  // and an XObject that is not a form.
  if (artifact.GetCount() != 1 || artifact.GetChild(0)->GetKind() != EPEK_RasterImage) return nullptr;
  return std::dynamic_pointer_cast<XObjectForm>(static_cast<RasterImage*>(artifact.GetChild(0))->GetXObject());
}

bool IsImageKind(std::int32_t kind) {
  return kind == EPEK_VectorImage || kind == EPEK_InlineImage || kind == EPEK_RasterImage;
}

// A form that shows nothing: no element, or only a text object without phrases.
bool IsEmptyForm(const XObjectForm& form) {
  const PageElementSequence& content = *form.GetContent();
  if (content.GetCount() == 0) return true;
  return content.GetCount() == 1 && content.GetChild(0)->GetKind() == EPEK_TextObject &&
         static_cast<TextObject*>(content.GetChild(0))->GetPhrases().empty();
}

// A copy of an image element for an item; the form it came from stays as it is (its XObject is
// shared by every page that draws it). Inline images, which have no copy, are taken over.
std::unique_ptr<PageElement> TakeImage(PageElementSequence& content, std::size_t& index) {
  // The index moves on only for copies. At index 2 of 5, a cloned vector image leaves it at 3; a
  // removed inline image leaves it at 2, where the next element has slid in.
  PageElement* element = content.GetChild(index);
  switch (element->GetKind()) {
    case EPEK_VectorImage: ++index; return static_cast<VectorImage*>(element)->Clone();
    case EPEK_RasterImage: {
      auto* image = static_cast<RasterImage*>(element);
      ++index;
      return std::make_unique<RasterImage>(image->GetName(), image->GetXObject(), image->GetParams());
    }
    default: return content.Remove(element);
  }
}

}  // namespace

// The pointers outlive the lock taken here but do not own the elements, so they must be used
// before anything removes those elements.
std::vector<BDCElement*> ColontitleRecognizer::FindPaginationArtifacts(Page& page) {
  std::vector<BDCElement*> found;
  Page::ContentLock hold(page);
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    PageElement* element = content.GetChild(index);
    if (!IsPaginationArtifact(*element, kHeaderSubtype)) continue;
    auto* artifact = static_cast<BDCElement*>(element);
    if (artifact->GetCount() == 1 && artifact->GetChild(0)->GetKind() == EPEK_RasterImage) found.push_back(artifact);
  }
  return found;
}

bool ColontitleRecognizer::ArtifactsAlike(const BDCElement& first, const BDCElement& second) {
  const auto a = FormOf(first);
  const auto b = FormOf(second);
  if (!a || !b || !a->GetContent() || !b->GetContent()) return false;
  const PageElementSequence& left = *a->GetContent();
  const PageElementSequence& right = *b->GetContent();
  if (left.GetCount() != right.GetCount()) return false;
  // Each element on the right can be used once. With equal counts, pairing every left element
  // therefore uses up the right side too, and no final check is needed.
  std::vector<bool> used(right.GetCount(), false);
  for (std::size_t i = 0; i < left.GetCount(); ++i) {
    PageElement* element = left.GetChild(i);
    const std::int32_t kind = element->GetKind();
    bool paired = false;
    for (std::size_t j = 0; j < right.GetCount() && !paired; ++j) {
      PageElement* partner = right.GetChild(j);
      if (used[j] || partner->GetKind() != kind) continue;
      // Elements of other kinds are never paired, so a form that holds one is alike to no form,
      // itself included.
      if (kind == EPEK_TextObject) {
        paired = TextObjectsAlike(*static_cast<TextObject*>(element), *static_cast<TextObject*>(partner));
      } else if (IsImageKind(kind)) {
        paired = ImagesAlike(*element, *partner);
      }
      if (paired) used[j] = true;
    }
    if (!paired) return false;
  }
  return true;
}

bool ColontitleRecognizer::MayHoldArtifacts(Page& page) {
  if (page.IsLoaded()) return true;
  PdfPage* leaf = page.GetLeafOrNull();
  // Nothing stored means nothing to find; for ScanParity this answer ends the scan and clears the
  // marks.
  if (!leaf || !leaf->GetContents()) return false;
  try {
    // A match only means that parsing is worthwhile, since the word may stand anywhere in the
    // content; FindPaginationArtifacts decides.
    return GatherContent(*leaf->GetContents(), &page.GetDocument().GetPDFFile()).find("/Pagination") !=
           std::string::npos;
  } catch (...) {
    // Bytes that cannot be read are left to the parser to judge.
    LogCaught("core/page", "a page's content could not be read to look for headers and footers");
    return true;
  }
}

void ColontitleRecognizer::RemoveFromPage(Page& page, const std::vector<BDCElement*>& artifacts) {
  if (artifacts.empty()) return;
  {
    Page::ContentLock hold(page);
    // Remove hands back ownership that is not kept here, so the artifact is destroyed and pointers
    // to it dangle afterwards.
    for (BDCElement* artifact : artifacts) hold.GetContent().Remove(artifact);
  }
  // Drawn anew without them (the items draw in their place).
  page.Invalidate();
}

void ColontitleRecognizer::OnPageLoaded(Page& page, CoreColontitleMng& manager) {
  // A page a running pass loads is compared by the pass itself.
  if (busy_) return;
  Recognise(page, manager);
}

void ColontitleRecognizer::StripKnownArtifacts(Page& page, CoreColontitleMng& manager) {
  // The artifacts left over are ignored: unlike a full pass, this creates no items.
  RemoveKnown(page, document_.GetPageIndex(&page), FindPaginationArtifacts(page), manager);
}

std::vector<BDCElement*> ColontitleRecognizer::RemoveKnown(Page& page, int pageIndex,
                                                           std::vector<BDCElement*> artifacts,
                                                           CoreColontitleMng& manager) {
  // An item claims at most one artifact, and a claimed one leaves the list, so two equal artifacts
  // go only if two items match them. Removal waits until the loop is over, keeping the pointers
  // valid for matching.
  std::vector<BDCElement*> removed;
  for (const auto& item : manager.GetItems()) {
    if (artifacts.empty()) break;
    // Only the item's own pages: an artifact on another page is that page's own content.
    if (!item->AppliesToPage(pageIndex)) continue;
    const auto match = std::find_if(artifacts.begin(), artifacts.end(),
                                    [&](BDCElement* artifact) { return item->MatchesArtifact(*artifact); });
    if (match == artifacts.end()) continue;
    removed.push_back(*match);
    artifacts.erase(match);
  }
  RemoveFromPage(page, removed);
  return artifacts;
}

void ColontitleRecognizer::MarkPresence(Page& page) {
  std::vector<BDCElement*> artifacts = FindPaginationArtifacts(page);
  Page::ContentLock hold(page);
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    // Marks only ever fall during the scans. Three candidates start as 1, 1, 1; a page with the
    // first and third gives 1, 0, 1, and a later page with only the third gives 0, 0, 1.
    if (!present_[i]) continue;
    present_[i] = false;
    const auto match = std::find_if(artifacts.begin(), artifacts.end(),
                                    [&](BDCElement* artifact) { return ArtifactsAlike(*candidates_[i], *artifact); });
    if (match == artifacts.end()) continue;
    // One artifact of the page confirms one candidate at most.
    present_[i] = true;
    artifacts.erase(match);
  }
}

void ColontitleRecognizer::ClearMarks() { std::fill(present_.begin(), present_.end(), false); }

bool ColontitleRecognizer::AnyMarked() const {
  return std::find(present_.begin(), present_.end(), true) != present_.end();
}

bool ColontitleRecognizer::ScanParity(int start) {
  const int count = document_.GetPageCount();
  // In a document of 7 pages with current index 4, start 0 visits 0, 2 and 6, and start 1 visits
  // 1, 3 and 5. With no other page to visit the marks stay and the answer is true.
  for (int index = start; index < count; index += 2) {
    if (index == currentIndex_) continue;
    auto* page = dynamic_cast<Page*>(document_.GetPage(index));
    if (!page) {
      // Clearing matters besides the return value: Recognise ignores the answer of its second scan
      // and reads the marks alone.
      ClearMarks();
      return false;
    }
    // Read before Load, because afterwards it could not tell a page that was already in memory
    // from one loaded for the comparison.
    const bool wasLoaded = page->IsLoaded();
    if (!wasLoaded && !MayHoldArtifacts(*page)) {
      ClearMarks();
      return false;
    }
    if (!wasLoaded) {
      try {
        page->Load();
      } catch (...) {
        // A page that cannot be read holds no artifact.
        LogCaught("core/page", "a page compared for headers and footers did not load");
        ClearMarks();
        return false;
      }
    }
    MarkPresence(*page);
    // Pages that were loaded before, or were modified, stay in memory and are remembered, so that
    // their copies of the artifacts can be removed too.
    if (wasLoaded || page->IsModified()) {
      if (std::find(keptPages_.begin(), keptPages_.end(), page) == keptPages_.end()) keptPages_.push_back(page);
    } else {
      // Loaded for the comparison only; its annotations (edited or not) stay as they are.
      page->Unload(false);
    }
    // Once no candidate is left, the remaining pages need not be loaded.
    if (!AnyMarked()) return false;
  }
  return true;
}

bool ColontitleRecognizer::CreateItems(CoreColontitleMng& manager) {
  // Checked for all candidates first, so that a missing form stops the work before any item
  // exists.
  for (BDCElement* candidate : candidates_) {
    if (!FormOf(*candidate)) return false;
  }
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    if (kinds_[i] == 0) continue;
    const auto form = FormOf(*candidates_[i]);
    std::shared_ptr<Colontitle> item = manager.CreateItem(kinds_[i]);
    newItems_.push_back(item);
    if (!form->GetContent()) return false;
    // Page space: the form's matrix, then the matrix it is drawn with.
    const Math::Matrix placement =
        form->GetMatrix() * static_cast<RasterImage*>(candidates_[i]->GetChild(0))->GetParams().matrix;
    PageElementSequence& content = *form->GetContent();
    std::vector<std::unique_ptr<CPhrase>> phrases;
    // The loop has no step of its own, because TakeImage may remove the current element instead of
    // passing it.
    for (std::size_t index = 0; index < content.GetCount();) {
      PageElement* element = content.GetChild(index);
      if (element->GetKind() == EPEK_TextObject) {
        // Copies: the form is shared with every page that draws it.
        for (const auto& phrase : static_cast<TextObject*>(element)->GetPhrases()) {
          auto copy = std::make_unique<CPhrase>(*phrase);
          // The phrase's own matrix applies first, then the placement. In a form scaled by 2 and
          // drawn at offset (100, 700), a point at (10, 5) goes to (20, 10) and then to (120,
          // 710).
          copy->EditParams().matrix = copy->GetParams().matrix * placement;
          phrases.push_back(std::move(copy));
        }
        ++index;
      } else if (IsImageKind(element->GetKind())) {
        std::unique_ptr<PageElement> image = TakeImage(content, index);
        auto& params = static_cast<GraphicsObject&>(*image).EditParams();
        params.matrix = params.matrix * placement;
        // Appending with -1 keeps the images in the form's drawing order.
        item->InsertImage(std::move(image), -1);
      } else {
        ++index;
      }
    }
    // Read before the move below, which empties the vector.
    const bool hasText = !phrases.empty();
    item->AddPhrases(std::move(phrases));
    if (!hasText) continue;
    // The artifacts of pages loaded later show the phrases as read, not as the blocks split them.
    item->KeepStoredText();
    manager.RebuildTextBlocks(*item);
  }
  return true;
}

// The other pages come first: they are compared with candidates_, whose artifacts the last call
// destroys.
void ColontitleRecognizer::StripRecognised(Page& page) {
  for (Page* kept : keptPages_) {
    std::vector<BDCElement*> artifacts = FindPaginationArtifacts(*kept);
    std::vector<BDCElement*> removed;
    {
      Page::ContentLock hold(*kept);
      for (std::size_t i = 0; i < candidates_.size(); ++i) {
        // Candidates of one parity are not removed from kept pages here; the repeated pass meets
        // them in RemoveKnown, when their items are listed.
        if (!present_[i] || kinds_[i] != AllPages) continue;
        const auto match = std::find_if(artifacts.begin(), artifacts.end(), [&](BDCElement* artifact) {
          return ArtifactsAlike(*candidates_[i], *artifact);
        });
        if (match == artifacts.end()) continue;
        removed.push_back(*match);
        artifacts.erase(match);
      }
    }
    RemoveFromPage(*kept, removed);
  }
  std::vector<BDCElement*> recognised;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    if (kinds_[i] != 0) recognised.push_back(candidates_[i]);
  }
  RemoveFromPage(page, recognised);
}

void ColontitleRecognizer::Recognise(Page& page, CoreColontitleMng& manager) {
  busy_ = true;
  std::vector<Page*> revisit;
  bool recognised = false;
  const int pageIndex = document_.GetPageIndex(&page);
  std::vector<BDCElement*> artifacts = FindPaginationArtifacts(page);
  if (!artifacts.empty()) {
    // Artifacts that show nothing go; those whose form cannot be read stay.
    std::vector<BDCElement*> empty;
    for (auto it = artifacts.begin(); it != artifacts.end();) {
      const auto form = FormOf(**it);
      if (form && form->GetContent() && IsEmptyForm(*form)) {
        empty.push_back(*it);
        it = artifacts.erase(it);
      } else {
        ++it;
      }
    }
    RemoveFromPage(page, empty);
    // Existing items take their artifacts first, so that only what no item shows can become a new
    // item.
    artifacts = RemoveKnown(page, pageIndex, std::move(artifacts), manager);
  }
  if (!artifacts.empty() && pageIndex >= 0) {
    currentIndex_ = pageIndex;
    candidates_ = std::move(artifacts);
    // All marks start true because the page itself holds every candidate; the scans skip it
    // through currentIndex_.
    present_.assign(candidates_.size(), true);
    kinds_.assign(candidates_.size(), 0);
    // The page's own parity comes first, index 4 starting at 0 and index 3 at 1. If no candidate
    // survives it, the other parity is not scanned.
    if (ScanParity(pageIndex % 2 != 0 ? 1 : 0)) {
      const std::int32_t parity = Colontitle::PageKindOf(pageIndex);
      for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (present_[i]) kinds_[i] = parity;
      }
      // Continues from the surviving marks, so a mark left now stands for both parities. A
      // candidate lost here keeps the parity kind set above. In a document of one page neither
      // scan visits anything, and every candidate becomes AllPages.
      ScanParity(pageIndex % 2 != 0 ? 0 : 1);
      for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (present_[i]) kinds_[i] = AllPages;
      }
    }
    recognised = std::any_of(kinds_.begin(), kinds_.end(), [](std::int32_t kind) { return kind != 0; });
    // Items are built before the artifacts go, since they are copied from the forms those
    // artifacts draw.
    if (recognised && CreateItems(manager)) {
      // Copied to a local list because keptPages_ is cleared below and filled again by each nested
      // pass.
      revisit = keptPages_;
      StripRecognised(page);
    }
  }
  keptPages_.clear();
  busy_ = false;
  currentIndex_ = -1;
  kinds_.clear();
  present_.clear();
  candidates_.clear();
  // Has to precede the nested passes, whose RemoveKnown looks for these items in the manager's
  // list.
  manager.AppendItems(newItems_);
  newItems_.clear();
  if (!recognised) return;
  for (Page* kept : revisit) {
    if (kept->IsLoaded()) Recognise(*kept, manager);
  }
}

}  // namespace Core
