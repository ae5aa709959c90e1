#include "main/tools/pages/content_margin_fitter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/page/actions/matrix_object_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/paragraph_scale_action.h"
#include "core/text/actions/text_block_scale_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_scale_action.h"
#include "core/text/caret.h"
#include "core/text/text_indices.h"
#include "core/text/text_position.h"
#include "core/textmodel/text_block.h"

namespace Tools {

namespace {

// Every painting element of the sequence (images, forms, drawings, shadings), depth first through
// nested and marked-content sequences; text is fitted through its blocks.
void CollectPainted(const Core::PageElementSequence& sequence, std::vector<Core::GraphicsObject*>& found) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* element = sequence.GetChild(i);
    switch (element->GetKind()) {
      case Core::EPEK_Sequence:
      case Core::EPEK_BMC:
      case Core::EPEK_BDC: CollectPainted(static_cast<const Core::PageElementSequence&>(*element), found); break;
      case Core::EPEK_VectorImage:
      case Core::EPEK_InlineImage:
      case Core::EPEK_RasterImage:
      case Core::EPEK_ShadingImage: found.push_back(static_cast<Core::GraphicsObject*>(element)); break;
      default: break;
    }
  }
}

void Unite(Math::Rectangle& bounds, Math::Rectangle more) {
  more.Normalize();
  if (more.IsEmpty()) return;
  if (bounds.IsEmpty()) {
    bounds = more;
    return;
  }
  bounds = Math::Rectangle(std::min(bounds.left, more.left), std::max(bounds.top, more.top),
                           std::max(bounds.right, more.right), std::min(bounds.bottom, more.bottom));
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

Math::Matrix ContentMarginFitter::GetFitTransform(const Math::Rectangle& box, const Math::Rectangle& bounds) {
  const float width = bounds.right - bounds.left, height = bounds.top - bounds.bottom;
  float scale = 1;
  if (width > 0) scale = std::min(scale, (box.right - box.left) / width);
  if (height > 0) scale = std::min(scale, (box.top - box.bottom) / height);
  const Math::Rectangle scaled(bounds.left, bounds.top, bounds.left + width * scale, bounds.top - height * scale);
  const Math::Point shift = GetShiftIntoBox(box, Math::Tetragon(scaled));
  Math::Matrix fit(1, 0, 0, 1, -bounds.left, -bounds.top);
  fit.Multiply(Math::Matrix(scale, 0, 0, scale, bounds.left + shift.x, bounds.top + shift.y));
  return fit;
}

Math::Rectangle ContentMarginFitter::ContentBounds(Core::Page& page) {
  Math::Rectangle bounds;
  for (int b = 0; b < page.GetTextBlockCount(); ++b) Unite(bounds, page.GetTextBlock(b).GetOutline().GetBound());
  {
    const Core::Page::ContentLock hold(page);
    std::vector<Core::GraphicsObject*> painted;
    CollectPainted(hold.GetContent(), painted);
    for (Core::GraphicsObject* element : painted) Unite(bounds, element->GetBoundingRect());
  }
  // What lies off the page is not shown: it does not make the shown content smaller.
  Math::Rectangle crop = page.GetCropBox();
  crop.Normalize();
  if (!bounds.IsEmpty() && !bounds.Intersect(crop)) return Math::Rectangle();
  return bounds;
}

void ContentMarginFitter::FitTextBlocks(Core::Page& page, const Math::Matrix& fit, int index,
                                        Core::MultipleAction& group) {
  auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  if (!caret) return;
  const Core::PageContainer& container = caret->GetPageContainer();
  const float scale = fit.GetElements().a;
  for (int b = 0; b < page.GetTextBlockCount(); ++b) {
    const Core::TextBlock& block = page.GetTextBlock(b);
    Math::Point at = block.ToPage(block.GetOrigin());
    fit.TransformPoint(at);
    const Math::Point origin = block.FromPage(at);
    const auto position = [&](int paragraph, int word, int part) {
      return Core::TextPosition(&container, Core::TextIndices{index, b, paragraph, word, part, 0});
    };
    auto step = std::make_unique<Core::FIFOMultipleAction>();
    step->SetPage(index);
    if (scale < 1) {
      // As the text tool scales a block: the block, its paragraphs and every part of every word.
      step->Add(std::make_unique<Core::TextBlockScaleAction>(position(0, 0, 0), scale));
      for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
        const Core::Paragraph& paragraph = block.GetParagraph(p);
        step->Add(std::make_unique<Core::ParagraphScaleAction>(position(static_cast<int>(p), 0, 0), scale));
        for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w)
          for (std::size_t part = 0; part <= paragraph.GetWord(w).GetPartCount(); ++part)
            step->Add(std::make_unique<Core::WordPartScaleAction>(
                position(static_cast<int>(p), static_cast<int>(w), static_cast<int>(part)), scale));
      }
    }
    step->Add(std::make_unique<Core::MoveTextBlockAction>(container, index, b, origin));
    step->Add(std::make_unique<Core::UpdateTextBlockAction>(0, position(0, 0, 0)));
    step->Apply(&document_);
    group.Add(std::move(step));
  }
}

void ContentMarginFitter::FitObjects(Core::Page& page, const Math::Matrix& fit, int index,
                                     Core::MultipleAction& group) {
  std::vector<Core::GraphicsObject*> painted;
  {
    const Core::Page::ContentLock hold(page);
    CollectPainted(hold.GetContent(), painted);
  }
  for (Core::GraphicsObject* element : painted) {
    const Math::Matrix before = element->GetParams().matrix;
    auto step = std::make_unique<Core::MatrixObjectAction>(*element, index);
    // The fit applies after the element's own matrix: it is in page space.
    step->SetMatrices(before, before * fit);
    step->Apply(&document_);
    group.Add(std::move(step));
  }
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
    const Math::Rectangle bounds = ContentBounds(*page);
    if (!bounds.IsEmpty() && !box.Contains(bounds)) {
      const Math::Matrix fit = GetFitTransform(box, bounds);
      FitTextBlocks(*page, fit, index, *group);
      FitObjects(*page, fit, index, *group);
      page->Invalidate();
      page->SetModified(true);
    } else if (!wasLoaded && !page->IsModified()) {
      page->Unload();
    }
  }
  if (group->IsEmpty()) return false;
  record_(std::move(group));
  document_.OnModified();
  return true;
}

}  // namespace Tools
