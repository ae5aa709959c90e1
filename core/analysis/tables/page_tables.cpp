/*
 * Turns one page's content into tables whose cells hold text, plus a list of free text blocks.
 * CollectPageElements flattens the page into a list; AnalysePageTables walks that list, searches
 * for tables when the page is small enough, and then runs the Sharing steps, which pass blocks
 * between cell entries and the context's free text. Those steps depend on their order: entries
 * first, then text building, then the filters that reject blocks, then placement into the real
 * cells, and only then the removal of tables. ExtractGroupedText is the shorter route, which
 * builds free text without looking for tables.
 */
#include "core/analysis/tables/page_tables.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "common/math/tetragon.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/cell_text_layer_builder.h"
#include "core/analysis/tables/cell_text_placer.h"
#include "core/analysis/tables/find_tables.h"
#include "core/analysis/tables/invisible_cell_border_averager.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/phrases_store_wrapper.h"
#include "core/analysis/text/text_block_builder.h"
#include "core/analysis/text/text_block_limit.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/vector_image.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

using Wrappers = std::vector<std::shared_ptr<ElementWrapper>>;
using Groups = std::vector<std::shared_ptr<PhrasesStoreWrapper>>;

// One cell of a table result and the text given to it.
struct CellEntry {
  Cell* cell = nullptr;
  Item* parent = nullptr;
  // The result the cell belongs to, and that result's key.
  std::size_t result = 0;
  int key = 0;
  // The lowest ordinal among the groups taken for the map key being handled, or -1 while none is
  // taken.
  int leastOrdinal = -1;
  Groups groups;
  // The blocks built from the groups given to the cell, under the least ordinal of the groups of
  // each building.
  std::map<int, std::vector<TextBlock>> text;
  // The row or column that took the cell's place when its text cut it.
  std::shared_ptr<Item> replacement;

  // The cells that now hold the entry's text.
  std::vector<Cell*> Cells() const {
    // Go through this after placement, because a cell that was cut leaves the entry's own pointer
    // null.
    std::vector<Cell*> cells;
    if (replacement) {
      replacement->CollectCells(cells);
    } else {
      cells.push_back(cell);
    }
    return cells;
  }
};

// Matches by element identifier rather than by pointer. An item that is not a Table, or whose
// anchor is not among the wrappers, gets 0, which as a lower bound lets drawings of every ordinal
// from 0 count as painted over it.
int FindAnchorOrdinal(const Wrappers& wrappers, const Item& item) {
  const auto* table = dynamic_cast<const Table*>(&item);
  if (!table) return 0;
  for (const auto& wrapper : wrappers) {
    const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get());
    if (drawing && ElementIdOf(&drawing->GetElement()) == table->GetAnchor()) return drawing->ordinal;
  }
  return 0;
}

// The block's phrases on the page: their bound turned out of the block's frame.
Math::Rectangle PhrasesOnPage(const TextBlock& block) {
  return block.ToPage(Math::Tetragon(block.GetPhrasesBound())).GetBound();
}

// The source is cleared because moving from its blocks leaves the emptied objects in the vector.
void MoveAll(std::vector<TextBlock>& from, std::vector<TextBlock>& to) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

// Each table is followed directly by the items nested in it. GiveGroupsToCells relies on that
// order when it looks further down the entries for an inner cell.
void CollectTableResults(PageTableContext& context, const Wrappers& wrappers, const std::vector<PhraseGroupMap>& maps) {
  std::vector<std::shared_ptr<Table>> tables;
  FindTables(wrappers, tables, context.elements.GetContent(), maps);
  std::vector<std::shared_ptr<Item>> nested;
  for (const auto& table : tables) {
    context.tables.push_back({table, FindAnchorOrdinal(wrappers, *table)});
    nested.clear();
    CollectNestedTables(*table, nested);
    for (const auto& item : nested) context.tables.push_back({item, FindAnchorOrdinal(wrappers, *item)});
  }
}

class Sharing {
 public:
  Sharing(PageTableContext& context, const PageTablesProgress& progress) : context_(context), progress_(progress) {}

  // Entries follow the order of the results. They hold plain pointers into items that the
  // context's tables own, so an entry is usable only while its result is kept.
  void MakeCellEntries() {
    for (std::size_t r = 0; r < context_.tables.size(); ++r) {
      Item::CellParents cells;
      context_.tables[r].item->CollectCellParents(cells, nullptr);
      for (const auto& [cell, parent] : cells) {
        CellEntry entry;
        entry.cell = cell;
        entry.parent = parent;
        entry.result = r;
        entry.key = context_.tables[r].key;
        entries_.push_back(std::move(entry));
      }
    }
  }

  void AssignTextToCells(std::vector<PhraseGroupMap>& maps) {
    const float share = maps.empty() ? 0.0f : 100.0f / static_cast<float>(maps.size());
    for (PhraseGroupMap& map : maps) {
      for (auto& [key, groups] : map) {
        GiveGroupsToCells(groups);
        // The leftover groups count as one more part, so three entries with leftovers make four.
        // Zero parts means there are no entries and nothing left over, and the step is then 0
        // instead of a division by zero.
        const std::size_t parts = entries_.size() + (groups.empty() ? 0 : 1);
        const float step = parts == 0 ? 0.0f : share / static_cast<float>(parts);
        for (CellEntry& entry : entries_) {
          if (entry.groups.empty()) continue;
          // Groups with ordinals 12, 9 and 15 are built together and filed under 9, the ordinal
          // MoveTextUnderOtherDrawings later compares with those of the drawings.
          BuildTextBlocksRegrouping(entry.groups, key, entry.text[entry.leastOrdinal], progress_, step, accumulated_);
          entry.groups.clear();
        }
        if (!groups.empty()) {
          BuildTextBlocksRegrouping(groups, key, context_.freeText, progress_, step, accumulated_);
        }
        // The least ordinal holds for one key only. Left standing, it would file the next key's
        // blocks under an ordinal that none of their groups has.
        for (CellEntry& entry : entries_) entry.leastOrdinal = -1;
      }
    }
  }

  // Blocks the analyser rejects leave before the overlap check, so they cannot push accepted text
  // out of a cell.
  void SeparateRotatedText(const BaseCellTextParamAnalyser& analyser) {
    for (CellEntry& entry : entries_) {
      for (auto& [ordinal, blocks] : entry.text) analyser.SeparateBlocks(blocks, context_.freeText);
    }
  }

  // Text that a drawing painted after the table's anchor and before the text lies under: hidden
  // in the cell, so laid out as free text.
  void MoveTextUnderOtherDrawings(const Wrappers& wrappers) {
    for (std::size_t r = 0; r < context_.tables.size(); ++r) {
      const PageTableResult& result = context_.tables[r];
      // A table's own drawings, such as its borders, run along its cells and would otherwise count
      // as drawings over their text.
      ElementIds own;
      result.item->CollectElementIds(own, false);
      std::set<const PageElement*> excluded;
      for (const auto& wrapper : wrappers) {
        const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get());
        if (drawing && own.count(ElementIdOf(&drawing->GetElement())) != 0) excluded.insert(&drawing->GetElement());
      }
      std::map<int, Math::Rectangle> rects;
      for (const auto& wrapper : wrappers) wrapper->StoreRect(rects, excluded);
      for (CellEntry& entry : entries_) {
        if (entry.result != r) continue;
        for (auto& [ordinal, blocks] : entry.text) {
          // Both ends are inclusive: with key 5 and text ordinal 9, the rectangles stored under 5
          // to 9 are tested.
          const auto first = rects.lower_bound(result.key);
          const auto last = rects.upper_bound(ordinal);
          // Text older than the anchor has no such range. The two iterators could then stand in
          // reverse order, and a search between them would run past the end, so these blocks stay
          // in the cell.
          if (result.key > ordinal) continue;
          std::vector<TextBlock> kept;
          for (TextBlock& block : blocks) {
            const Math::Rectangle bound = PhrasesOnPage(block);
            const bool under =
                std::any_of(first, last, [&bound](const auto& stored) { return bound.IntersectsWith(stored.second); });
            (under ? context_.freeText : kept).push_back(std::move(block));
          }
          blocks = std::move(kept);
        }
      }
    }
  }

  // Of blocks that overlap in one cell the lighter side of the overlap goes to the free text.
  void MoveOverlappingText() {
    for (CellEntry& entry : entries_) {
      std::vector<TextBlock*> blocks;
      for (auto& [ordinal, vector] : entry.text) {
        for (TextBlock& block : vector) blocks.push_back(&block);
      }
      if (blocks.size() < 2) continue;
      // The builder answers with pointers to the blocks it keeps, so the vectors must not change
      // until the set is made.
      std::vector<TextBlock*> kept;
      Converter::CellTextLayerBuilder(blocks, kept).Build();
      const std::set<const TextBlock*> keep(kept.begin(), kept.end());
      for (auto& [ordinal, vector] : entry.text) {
        // Runs backwards because the kept blocks are known by address. Erasing shifts only later
        // blocks, which are already judged: dropping block 1 of three moves block 2 into its slot,
        // and the next one examined is block 0, still at its old address.
        for (std::size_t i = vector.size(); i-- > 0;) {
          if (keep.count(&vector[i]) != 0) continue;
          context_.freeText.push_back(std::move(vector[i]));
          vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    }
  }

  // Cells without blocks are left as they are. The placer gets pointers into the entry's text, so
  // that text may be cleared only after Run has returned.
  void PlaceCellText(const std::shared_ptr<const BaseCellTextParamAnalyser>& analyser) {
    for (CellEntry& entry : entries_) {
      std::vector<TextBlock*> blocks;
      for (auto& [ordinal, vector] : entry.text) {
        for (TextBlock& block : vector) blocks.push_back(&block);
      }
      if (blocks.empty()) continue;
      // A cut cell goes with the placer: from here on the entry reads the item in its place.
      entry.replacement =
          CellTextPlacer(*entry.cell, *entry.parent, std::move(blocks), context_.freeText, analyser).Run();
      if (entry.replacement) entry.cell = nullptr;
      entry.text.clear();
    }
  }

  void RemoveTablesWithoutText() {
    // Maps old result numbers to new ones. If the middle one of three tables has no text, this
    // holds 0, kNone, 1.
    std::vector<std::size_t> renumbered(context_.tables.size());
    std::vector<PageTableResult> kept;
    for (std::size_t r = 0; r < context_.tables.size(); ++r) {
      renumbered[r] = context_.tables[r].item->HasText() ? kept.size() : kNone;
      if (renumbered[r] != kNone) kept.push_back(std::move(context_.tables[r]));
    }
    context_.tables = std::move(kept);
    // Entries of dropped tables go before the renumbering, because the test reads the old numbers
    // and kNone must not become an entry's result.
    std::erase_if(entries_, [&renumbered](const CellEntry& entry) { return renumbered[entry.result] == kNone; });
    for (CellEntry& entry : entries_) entry.result = renumbered[entry.result];
  }

  // Tables wider than the converter's format allows give their text to the free text.
  void DissolveWideTables(const BaseCellTextParamAnalyser& analyser) {
    std::vector<PageTableResult> kept;
    for (PageTableResult& result : context_.tables) {
      std::vector<Math::Rectangle> rects;
      result.item->CollectCellRects(rects);
      std::set<float> edges;
      for (const Math::Rectangle& rect : rects) {
        edges.insert(rect.left);
        edges.insert(rect.right);
      }
      // Distinct vertical edges less one give the columns: cells from 0 to 50 and 50 to 120 have
      // the edges 0, 50 and 120, so two columns. The cast comes before the subtraction, since an
      // unsigned size of 0 would wrap around.
      if (static_cast<int>(edges.size()) - 1 <= analyser.GetMaxColumns()) {
        kept.push_back(std::move(result));
        continue;
      }
      std::vector<Cell*> cells;
      result.item->CollectCells(cells);
      // Moved, not copied: the cells' text must not reach the free text a second time.
      for (Cell* cell : cells) MoveAll(cell->GetTextBlocks(), context_.freeText);
    }
    context_.tables = std::move(kept);
  }

  void MoveCellTextToFreeText() {
    for (const CellEntry& entry : entries_) {
      for (Cell* cell : entry.Cells()) MoveAll(cell->GetTextBlocks(), context_.freeText);
    }
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Gives each group to the innermost cell that contains its whole rectangle and leaves the rest
  // in `groups`, in their order. A group that straddles two cells fits neither and so ends as free
  // text.
  void GiveGroupsToCells(Groups& groups) {
    if (entries_.empty()) return;
    Groups left;
    for (auto& group : groups) {
      const int ordinal = group->ordinal;
      const Math::Rectangle rect = group->GetRect();
      const auto takes = [&](const CellEntry& entry) {
        const CellBackground& background = entry.cell->GetBackground();
        // A background painted after the text hides it, so a cell with a background of ordinal 12
        // refuses a group of ordinal 8 but takes one of ordinal 12 or above.
        return (!background.present || background.ordinal <= ordinal) && entry.cell->GetRect().Contains(rect);
      };
      auto taker = std::find_if(entries_.begin(), entries_.end(), takes);
      // A table nested in the cell comes later in the list: the innermost cell that holds the
      // group takes it.
      for (auto inner = taker; inner != entries_.end(); ++inner) {
        // The taker is replaced as the loop goes on, so each further candidate must lie inside the
        // innermost cell found so far. This follows tables nested several levels deep.
        if (inner->result != taker->result && takes(*inner) && taker->cell->GetRect().Contains(inner->cell->GetRect()))
          taker = inner;
      }
      if (taker == entries_.end()) {
        left.push_back(std::move(group));
        continue;
      }
      taker->groups.push_back(std::move(group));
      taker->leastOrdinal = taker->leastOrdinal == -1 ? ordinal : std::min(taker->leastOrdinal, ordinal);
    }
    groups = std::move(left);
  }

  PageTableContext& context_;
  const PageTablesProgress& progress_;
  std::vector<CellEntry> entries_;
  float accumulated_ = 0;
};

}  // namespace

void CollectPageElements(Page& page, PageElementList& list) {
  Page::ContentLock hold(page);
  // Depth first with a stack of its own: marked content can nest as deep as the content says.
  struct Place {
    const PageElementSequence* sequence;
    std::size_t index;
  };
  std::vector<Place> stack{{&hold.GetContent(), 0}};
  while (!stack.empty()) {
    Place& place = stack.back();
    if (place.index == place.sequence->GetCount()) {
      stack.pop_back();
      continue;
    }
    // The index advances before anything is pushed: push_back may reallocate the stack and leave
    // `place` dangling.
    PageElement* child = place.sequence->GetChild(place.index++);
    switch (child->GetKind()) {
      case EPEK_Sequence:
      case EPEK_BMC:
      case EPEK_BDC:
        if (const auto* nested = dynamic_cast<const PageElementSequence*>(child)) stack.push_back({nested, 0});
        break;
      case EPEK_VectorImage: list.GetContent().Append(static_cast<const VectorImage&>(*child).Clone()); break;
      case EPEK_TextObject:
      case EPEK_MP:
      case EPEK_DP:
      case EPEK_InlineImage:
      case EPEK_RasterImage:
      case EPEK_ShadingImage: list.GetContent().Append(std::make_unique<BorrowedPageElement>(*child)); break;
      default: break;  // phrases belong to their text objects
    }
  }
}

void AnalysePageTables(PageTableContext& context, std::vector<std::unique_ptr<PageElement>>& created,
                       const std::shared_ptr<const BaseCellTextParamAnalyser>& analyser,
                       const PageTablesProgress& progress) {
  Page::ContentLock hold(*context.page);
  // Must span every block built below, and is asked at the end whether the ceiling was reached.
  const TextBlockLimit::Scope limit;
  std::vector<PhraseGroupMap> maps;
  Wrappers wrappers;
  int drawings = 0;
  ObjectsForTableExtractor(maps, wrappers, created, drawings).VisitSequence(context.elements.GetContent());
  // Without a drawing there is nothing to anchor a table, and a page with 2000 drawings is past
  // the limit. In both cases no entries are made and the steps below leave all text as free text.
  if (drawings >= 1 && drawings <= kMaxTableDrawings && wrappers.size() <= kMaxTableObjects)
    CollectTableResults(context, wrappers, maps);

  Sharing sharing(context, progress);
  sharing.MakeCellEntries();
  sharing.AssignTextToCells(maps);
  sharing.SeparateRotatedText(*analyser);
  sharing.MoveTextUnderOtherDrawings(wrappers);
  sharing.MoveOverlappingText();
  sharing.PlaceCellText(analyser);
  sharing.RemoveTablesWithoutText();
  // Runs after placement and removal, so it works on the final items, including rows or columns
  // that replaced cut cells.
  for (const PageTableResult& result : context.tables) InvisibleCellBorderAverager(result.item, analyser->angle).Run();
  if (analyser->HasColumnLimit()) sharing.DissolveWideTables(*analyser);
  if (!analyser->KeepsTextInCells()) sharing.MoveCellTextToFreeText();
  context.textLimit = limit.Reached();
}

void ExtractGroupedText(PageTableContext& context, const PageTablesProgress& progress) {
  Page::ContentLock hold(*context.page);
  const TextBlockLimit::Scope limit;
  PhraseGroupMap map;
  FormTextElementsExtractor(&map).Extract(hold.GetContent());
  if (map.empty()) return;
  // Each key counts for an equal part of the progress, 25 percent with four keys. The early return
  // above keeps this from dividing by zero.
  const float span = 100.0f / static_cast<float>(map.size());
  float accumulated = 0;
  for (const auto& [key, groups] : map)
    BuildTextBlocksRegrouping(groups, key, context.freeText, progress, span, accumulated);
  context.textLimit = limit.Reached();
}

void ReleasePageElements(PageElementList& list, std::vector<std::unique_ptr<PageElement>>& created) {
  list.Clear();
  created.clear();
}

}  // namespace Core
