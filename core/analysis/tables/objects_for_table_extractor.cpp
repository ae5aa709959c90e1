/*
 * Walks an element sequence once and appends a wrapper for each thing table detection compares,
 * editing the sequence as it goes. VisitSequence publishes the sequence and its loop index through
 * two pointers, and the vector image handler uses them to replace a drawing and step over what it
 * inserted; that handler therefore depends on being reached through VisitSequence. Text is split
 * and then grouped into the last map of the caller's list, while images and drawings close the
 * current text run. One ordinal counter runs through text objects, whole elements and analysed
 * drawings alike.
 */
#include "core/analysis/tables/objects_for_table_extractor.h"

#include <algorithm>

#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/tables/vector_image_part_factory.h"
#include "core/analysis/tables/vector_image_piece.h"
#include "core/analysis/tables/vector_image_points_extractor.h"
#include "core/analysis/tables/vector_image_splitter.h"
#include "core/analysis/text/line_builder.h"
#include "core/analysis/text/page_element_wrapper.h"
#include "core/analysis/text/phrases_store_wrapper.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"

namespace Core {

namespace {

// True for an empty string as well; only the plain space counts as blank.
bool IsBlankText(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; });
}

}  // namespace

ObjectsForTableExtractor::ObjectsForTableExtractor(std::vector<PhraseGroupMap>& groupMaps,
                                                   std::vector<std::shared_ptr<ElementWrapper>>& wrappers,
                                                   std::vector<std::unique_ptr<PageElement>>& createdElements,
                                                   int& vectorWrapperCount)
    : groupMaps_(groupMaps),
      wrappers_(wrappers),
      createdElements_(createdElements),
      vectorWrapperCount_(vectorWrapperCount) {
  // Opens the first run at once, because StartTextRun and VisitTextObject call `back()` on the
  // list.
  groupMaps_.emplace_back();
}

void ObjectsForTableExtractor::VisitSequence(PageElementSequence& sequence) {
  // Handlers insert and remove children and move the index past what they inserted.
  for (std::size_t index = 0; index < sequence.GetCount(); ++index) {
    // Set again on each turn, since a nested sequence visited through a child would leave both
    // pointing at its own finished loop.
    currentSequence_ = &sequence;
    currentIndex_ = &index;
    sequence.GetChild(index)->Accept(static_cast<EditablePageElementVisitor&>(*this));
  }
}

// An empty last map is reused, so several images in a row open one run: grouped text, image,
// image, text gives two maps.
void ObjectsForTableExtractor::StartTextRun() {
  if (!groupMaps_.back().empty()) groupMaps_.emplace_back();
}

void ObjectsForTableExtractor::WrapWhole(PageElement& element) {
  wrappers_.push_back(std::make_shared<PageElementWrapper>(nextOrdinal_++, element));
}

void ObjectsForTableExtractor::VisitShadingImage(ShadingImage& element) {
  StartTextRun();
  WrapWhole(element);
}

void ObjectsForTableExtractor::VisitRasterImage(RasterImage& element) {
  StartTextRun();
  WrapWhole(element);
}

void ObjectsForTableExtractor::VisitInlineImage(InlineImage& element) {
  StartTextRun();
  WrapWhole(element);
}

void ObjectsForTableExtractor::VisitTextObject(TextObject& textObject) {
  // The pointers are gathered before any splitting, so the loop over the text object's phrases has
  // ended when the splitters change them.
  std::vector<CPhrase*> phrases;
  phrases.reserve(textObject.GetPhrases().size());
  for (const auto& phrase : textObject.GetPhrases()) phrases.push_back(phrase.get());
  SplitAtSpaces(phrases);
  // The characters a run sets apart start groups of their own.
  std::vector<CPhrase*> apart;
  SplitSpacedCharacters(phrases, &apart);
  // Must be filled before the grouping below, as CanJoin consults it.
  spacedApart_.insert(apart.begin(), apart.end());
  GroupTextObject(textObject, groupMaps_.back(), nextOrdinal_++);
}

bool ObjectsForTableExtractor::CanJoin(const PhrasesStoreWrapper& group, const CPhrase& phrase,
                                       const PhraseMeasures& measures) {
  // Spaces between cells stay apart from the words after them.
  if (group.IsBlank() && !IsBlankText(phrase.GetText())) return false;
  if (spacedApart_.count(&phrase)) return false;
  return ElementsExtractor::CanJoin(group, phrase, measures);
}

void ObjectsForTableExtractor::OnGroupClosed(const std::shared_ptr<PhrasesStoreWrapper>& group) {
  wrappers_.push_back(group);
}

// Skips a phrase that its clipping hides entirely. One with no clipping, or an empty one, is kept.
bool ObjectsForTableExtractor::SkipPhrase(const CPhrase& phrase) {
  const auto& clipping = phrase.GetParams().clipping;
  if (!clipping || clipping->GetCount() == 0) return false;
  const Math::Rectangle clip = clipping->GetBoundingBox();
  Math::Rectangle bounds = const_cast<CPhrase&>(phrase).GetBoundingRect();
  bounds.Normalize();
  // The overlap must reach 0.0001 on both axes, so touching edges do not count: a clip ending at x
  // 100 and a phrase starting there overlap by 0, and the phrase is skipped. The clip's top and
  // bottom are accepted in either order.
  const bool meets = std::min(clip.right, bounds.right) - std::max(clip.left, bounds.left) >= 0.0001f &&
                     std::min(std::max(clip.top, clip.bottom), bounds.top) -
                             std::max(std::min(clip.top, clip.bottom), bounds.bottom) >=
                         0.0001f;
  return !meets;
}

void ObjectsForTableExtractor::VisitVectorImage(VectorImage& image) {
  StartTextRun();
  VectorImageChecker checker(image);
  const VectorImageClass kind = checker.Classify();
  if (kind == WholeElement) {
    WrapWhole(image);
    return;
  }
  std::vector<VectorImagePiece> pieces;
  VectorImage* whole = &image;
  if (kind == MixedStroke) {
    VectorImageSplitter(image, pieces).Split();
    // Leaves before the drawing is removed, so it stays in the sequence as a whole; the index
    // arithmetic below also needs at least one piece.
    if (pieces.empty()) {
      WrapWhole(image);
      return;
    }
    const std::size_t at = *currentIndex_;
    currentSequence_->Remove(&image);
    // Ownership moves to the sequence, while WrapPieces later reads the separate `image` pointer.
    // With index 4 and three pieces they land at 4, 5 and 6; the index becomes 6 and the loop goes
    // on at 7.
    for (std::size_t i = 0; i < pieces.size(); ++i) currentSequence_->Insert(std::move(pieces[i].created), at + i);
    *currentIndex_ = at + pieces.size() - 1;
  } else if (kind == PureGrid) {
    VectorImagePiece piece;
    piece.image = &image;
    piece.analyse = true;
    pieces.push_back(std::move(piece));
  }
  if (kind == LinesInFill || kind == LinesAndRectsInFill) {
    VectorImagePartFactory(image, pieces).MakeParts();
    // No sequence holds the line parts, so the caller's list keeps them alive for their wrappers.
    for (auto& piece : pieces) createdElements_.push_back(std::move(piece.created));
    WrapPieces(pieces);
    // A drawing with both lines and rectangles goes on to the next block, which inserts and wraps
    // all that is in the vector; line parts left here would go in with their `created` already
    // moved out, and be wrapped twice.
    pieces.clear();
  }
  if (kind == RectsInFill || kind == LinesAndRectsInFill) {
    std::unique_ptr<VectorImage> reduced = ExtractRectangleParts(image, checker, pieces);
    const std::size_t at = *currentIndex_;
    for (std::size_t i = 0; i < pieces.size(); ++i) currentSequence_->Insert(std::move(pieces[i].created), at + i);
    // The drawing without its rectangles takes its place, after them.
    const std::size_t drawingAt = at + pieces.size();
    // Taken before the pointer is moved into the sequence; the remaining drawing is wrapped
    // through it below.
    whole = reduced.get();
    // With index 2 and three rectangles, these take 2, 3 and 4 and push the old drawing to 5,
    // where the reduced one replaces it. The index ends at 5, so no inserted element is visited
    // again.
    currentSequence_->Remove(&image);
    currentSequence_->Insert(std::move(reduced), drawingAt);
    *currentIndex_ = drawingAt;
  }
  // What is left of a filled drawing is added last and so gets the highest ordinal. The stroked
  // kinds are left out, as their pieces already stand for the whole drawing.
  if (kind == RectsInFill || kind == LinesInFill || kind == LinesAndRectsInFill) {
    VectorImagePiece piece;
    piece.image = whole;
    pieces.push_back(std::move(piece));
  }
  WrapPieces(pieces);
}

void ObjectsForTableExtractor::WrapPieces(std::vector<VectorImagePiece>& pieces) {
  for (const VectorImagePiece& piece : pieces) {
    if (piece.analyse) {
      VectorImageGeometry geometry;
      VectorImagePointsExtractor(*piece.image, geometry).Extract();
      wrappers_.push_back(
          std::make_shared<VectorImageWrapper>(nextOrdinal_++, *piece.image, std::move(geometry), piece.isLinePart));
      // Counts analysed pieces only, adding to whatever value the caller's counter had.
      ++vectorWrapperCount_;
    } else {
      WrapWhole(*piece.image);
    }
  }
}

}  // namespace Core
