#include "main/tools/selection/multi_selection.h"

#include <algorithm>
#include <memory>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/page/page/page.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/text_block_build_mng.h"

namespace Tools {

namespace {

std::shared_ptr<Graphics::Geometry> Figure(const Math::Tetragon& t) {
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->BeginFigure(Graphics::Point<float>(t.q[1].x, t.q[1].y));
  for (int i : {2, 3, 0}) geometry->LineTo(Graphics::Point<float>(t.q[i].x, t.q[i].y));
  geometry->EndFigureClose();
  return geometry;
}

}  // namespace

MultiSelection::MultiSelection(View::BaseDocumentView* view, const Math::Matrix& pageView, Core::Document* document)
    : ViewSelection(view), document_(document), pageView_(pageView) {}

void MultiSelection::CollectElements(Core::PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* element = sequence.GetChild(i);
    Math::Tetragon outline;
    switch (element->GetKind()) {
      case Core::EPEK_Sequence:
      case Core::EPEK_BMC:
      case Core::EPEK_BDC:
        if (auto* inner = dynamic_cast<Core::PageElementSequence*>(element)) CollectElements(*inner);
        continue;
      case Core::EPEK_VectorImage: {
        Math::Rectangle box = element->GetBoundingRect();
        box.Normalize();
        outline = Math::Tetragon(box);
        break;
      }
      case Core::EPEK_InlineImage: outline = static_cast<Core::InlineImage*>(element)->GetUnitSquare(); break;
      case Core::EPEK_RasterImage: {
        auto* image = static_cast<Core::RasterImage*>(element);
        // A form drawn by "Do" is not an image.
        if (!dynamic_cast<Core::XObjectImage*>(image->GetXObject().get())) continue;
        outline = image->GetUnitSquare();
        break;
      }
      default: continue;
    }
    elements_[element] = pageView_.TransformTetragon(outline);
  }
}

void MultiSelection::Begin(const Math::IntegerPoint& point, int page) {
  ViewSelection::Begin(point, page);
  Core::Page* content = LoadedPage(document_, page);
  if (!content) return;
  const bool built = TextBlockBuildMng(*content).Run();
  Core::Page::ContentLock lock(*content);
  CollectElements(lock.GetContent());
  if (!built) return;
  for (int i = 0; i < content->GetTextBlockCount(); ++i) {
    Math::Tetragon outline = content->GetTextBlock(i).GetOutline();
    blocks_[i] = pageView_.TransformTetragon(outline);
  }
}

void MultiSelection::UpdateHits() {
  hitBlocks_.clear();
  hitElements_.clear();
  // Touching is enough: a crossing edge, a corner inside the band or a band corner inside.
  const Math::Rectangle& band = GetBand();
  for (const auto& [index, outline] : blocks_)
    if (band.IntersectsWith(outline)) hitBlocks_.push_back(index);
  for (const auto& [element, outline] : elements_)
    if (band.IntersectsWith(outline)) hitElements_.push_back(element);
}

bool MultiSelection::Track(const Math::IntegerPoint& point, int width, int height) {
  const bool tracked = BaseSelection::Track(point, width, height);
  if (tracked) UpdateHits();
  return tracked;
}

bool MultiSelection::End(const Math::IntegerPoint& point, int width, int height) {
  const bool ended = ViewSelection::End(point, width, height);
  return ended && hitBlocks_.size() + hitElements_.size() > 0;
}

void MultiSelection::Reset() {
  ViewSelection::Reset();
  blocks_.clear();
  elements_.clear();
  hitBlocks_.clear();
  hitElements_.clear();
}

void MultiSelection::Draw(Graphics::RenderTarget& target, View::PageManager& pages) {
  if (GetCurrentPoint().x == GetStartPoint().x && GetCurrentPoint().y == GetStartPoint().y) return;
  const auto stroke = std::make_shared<Graphics::SolidBrush>(0xFF3058A6u);
  const auto fill = std::make_shared<Graphics::SolidBrush>(0x6C419BEAu);
  Graphics::StrokeParameters parameters;
  parameters.miterLimit = 10;
  auto isHitBlock = [&](int index) {
    return std::find(hitBlocks_.begin(), hitBlocks_.end(), index) != hitBlocks_.end();
  };
  auto isHitElement = [&](Core::PageElement* element) {
    return std::find(hitElements_.begin(), hitElements_.end(), element) != hitElements_.end();
  };
  for (const auto& [index, outline] : blocks_)
    if (!isHitBlock(index)) target.StrokeGeometry(Figure(outline), stroke, 1.0f, parameters);
  for (const auto& [element, outline] : elements_)
    if (!isHitElement(element)) target.StrokeGeometry(Figure(outline), stroke, 1.0f, parameters);
  for (int index : hitBlocks_) target.FillGeometry(Figure(blocks_[index]), fill);
  for (Core::PageElement* element : hitElements_) target.FillGeometry(Figure(elements_[element]), fill);
  ViewSelection::Draw(target, pages);
}

}  // namespace Tools
