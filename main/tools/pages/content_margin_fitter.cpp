#include "main/tools/pages/content_margin_fitter.h"

#include <memory>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/page/actions/matrix_object_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/caret.h"
#include "core/text/text_indices.h"
#include "core/text/text_position.h"
#include "core/textmodel/text_block.h"

namespace Tools {

namespace {

// The inline images and XObjects of the sequence, depth first through nested and marked-content
// sequences.
void CollectPlaced(const Core::PageElementSequence& sequence, std::vector<Core::GraphicsObject*>& found) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* element = sequence.GetChild(i);
    switch (element->GetKind()) {
      case Core::EPEK_Sequence:
      case Core::EPEK_BMC:
      case Core::EPEK_BDC: CollectPlaced(static_cast<const Core::PageElementSequence&>(*element), found); break;
      case Core::EPEK_InlineImage:
      case Core::EPEK_RasterImage: found.push_back(static_cast<Core::GraphicsObject*>(element)); break;
      default: break;
    }
  }
}

}  // namespace

Math::Rectangle ContentMarginFitter::MarginBox(const Math::Point& size, const Margins& margins) {
  return Math::Rectangle(margins[0], size.y - margins[1], size.x - margins[2], margins[3]);
}

Math::Point ContentMarginFitter::GetShiftIntoBox(const Math::Rectangle& box, const Math::Tetragon& outline) {
  const float width = box.right - box.left, height = box.top - box.bottom;
  Math::Tetragon moved = outline;
  moved.Offset(-box.left, -box.bottom);
  const Math::Rectangle bounds = moved.GetBound();
  if (Math::Rectangle(0, height, width, 0).Contains(moved)) return Math::Point(0, 0);
  float dx = 0, dy = 0;
  if (bounds.left < 0) {
    dx = -bounds.left;
  } else if (bounds.right > width) {
    // Not so far that the left edge leaves the box.
    dx = bounds.right - width >= bounds.left ? -bounds.left : -(bounds.right - width);
  }
  if (bounds.top > height) {
    dy = -(bounds.top - height);
  } else if (bounds.bottom < 0) {
    // Not so far that the top edge leaves the box.
    dy = -bounds.bottom >= height - bounds.top ? height - bounds.top : -bounds.bottom;
  }
  return Math::Point(dx, dy);
}

bool ContentMarginFitter::FitTextBlocks(Core::Page& page, const Math::Rectangle& box, int index,
                                        Core::MultipleAction& group) {
  auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  if (!caret) return false;
  const Core::PageContainer& container = caret->GetPageContainer();
  bool moved = false;
  for (int b = 0; b < page.GetTextBlockCount(); ++b) {
    const Core::TextBlock& block = page.GetTextBlock(b);
    const Math::Point shift = GetShiftIntoBox(box, block.GetOutline());
    if (shift.x == 0 && shift.y == 0) continue;
    const Math::Point at = block.ToPage(block.GetOrigin());
    const Math::Point origin = block.FromPage(Math::Point(at.x + shift.x, at.y + shift.y));
    auto step = std::make_unique<Core::FIFOMultipleAction>();
    step->SetPage(index);
    step->Add(std::make_unique<Core::MoveTextBlockAction>(container, index, b, origin));
    step->Add(std::make_unique<Core::UpdateTextBlockAction>(
        0, Core::TextPosition(&container, Core::TextIndices{index, b, 0, 0, 0, 0})));
    step->Apply(&document_);
    group.Add(std::move(step));
    moved = true;
  }
  return moved;
}

bool ContentMarginFitter::FitObjects(Core::Page& page, const Math::Rectangle& box, int index,
                                     Core::MultipleAction& group) {
  std::vector<Core::GraphicsObject*> placed;
  {
    const Core::Page::ContentLock hold(page);
    CollectPlaced(hold.GetContent(), placed);
  }
  bool moved = false;
  for (Core::GraphicsObject* element : placed) {
    const Math::Point shift = GetShiftIntoBox(box, element->GetUnitSquare());
    if (shift.x == 0 && shift.y == 0) continue;
    const Math::Matrix before = element->GetParams().matrix;
    Math::Matrix after = before;
    // Appended: the shift is in page space.
    after.Translate(shift.x, shift.y, false);
    auto step = std::make_unique<Core::MatrixObjectAction>(*element, index);
    step->SetMatrices(before, after);
    step->Apply(&document_);
    group.Add(std::move(step));
    moved = true;
  }
  return moved;
}

bool ContentMarginFitter::FitPages(const std::vector<int>& pages, const Margins& margins) {
  auto group = std::make_unique<Core::MultipleAction>();
  for (const int index : pages) {
    auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
    if (!page) continue;
    const bool wasLoaded = page->IsLoaded();
    page->EnsureLoaded();
    page->PrepareTextBlocks();
    const Math::Rectangle box = MarginBox(page->GetSize(), margins);
    const bool texts = FitTextBlocks(*page, box, index, *group);
    const bool objects = FitObjects(*page, box, index, *group);
    if (texts || objects) {
      page->Invalidate();
      page->SetModified(true);
    } else if (!wasLoaded && !page->IsModified()) {
      page->Unload();
    }
  }
  if (group->IsEmpty()) return false;
  document_.GetActionHistory().Push(std::move(group));
  document_.OnModified();
  return true;
}

}  // namespace Tools
