// The select-text tool and the hand tool over text: a drag selects page text through the
// document's caret, the selection is drawn over the pages and offered as the X selection. The hits
// of the last find all are drawn too, apart from the selected one.

#include <memory>
#include <string>
#include <vector>

#include "core/text/caret.h"
#include "core/text/search_result.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/command/command_ids.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/clipboard.h"

namespace Tools {

namespace {

// The desktop's selection blue, translucent so that the words stay readable.
constexpr std::uint32_t kSelectionColor = 0x663399FF;
// The other hits of the last find all: a translucent amber, apart from the selection's blue.
constexpr std::uint32_t kSearchHitColor = 0x66FFB000;

// Whether the caret's selection is that hit, in either direction.
bool IsSelected(const Core::CCaret& caret, const Core::SearchResult& hit) {
  const Core::TextPosition& anchor = caret.GetAnchor();
  const Core::TextPosition& position = caret.GetPosition();
  return (anchor == hit.start && position == hit.end) || (anchor == hit.end && position == hit.start);
}

std::shared_ptr<Graphics::Geometry> Figure(const Math::Tetragon& t) {
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->BeginFigure(Graphics::Point<float>(t.q[0].x, t.q[0].y));
  for (int i : {1, 2, 3}) geometry->LineTo(Graphics::Point<float>(t.q[i].x, t.q[i].y));
  geometry->EndFigureClose();
  return geometry;
}

}  // namespace

Core::Document* EditTools::TextDocument() const {
  Core::Document* document = content_ ? content_->GetDocument() : nullptr;
  if (!document && annotations_) document = annotations_->GetDocument();
  return document;
}

bool EditTools::IsOverText(const Math::Point& point) {
  Core::Document* document = TextDocument();
  if (!view_ || !document || !document->IsLoaded()) return false;
  return TextSelectionDrag(*view_, *document).HitText(point).phrase != nullptr;
}

int EditTools::TextSelectionDown(const Math::Point& point) {
  Core::Document* document = TextDocument();
  if (!view_ || !document || !document->IsLoaded()) return -1;
  DestroyTransformer();
  selection_.reset();
  textDrag_ = std::make_unique<TextSelectionDrag>(*view_, *document);
  const int cursor = textDrag_->OnButtonDown(point);
  SetQuickFindNewSearch(true);
  return cursor;
}

int EditTools::TextSelectionMove(const Math::Point& point, bool leftDown) {
  if (textDrag_) return textDrag_->OnMove(leftDown, point);
  return IsOverText(point) ? 2 : 0;
}

int EditTools::TextSelectionUp(const Math::Point& point) {
  if (!textDrag_) return -1;
  const int cursor = textDrag_->OnButtonUp(point);
  textDrag_.reset();
  if (Core::CCaret* caret = Caret(); caret && caret->HasSelection()) {
    std::wstring text;
    caret->GetSelectedText(text);
    if (!text.empty()) Platform::Ui::Clipboard::SetSelectionText(text);
  }
  view_->RefreshCommands({CommandId::kCopy});
  view_->Invalidate();
  return cursor;
}

void EditTools::DrawTextSelection(Graphics::RenderTarget& target) {
  Core::CCaret* caret = Caret();
  if (!view_ || !caret || !caret->GetBoundContainer()) return;
  const bool selected = caret->HasSelection();
  std::vector<std::shared_ptr<Core::SearchResult>> hits = caret->GetFindAllResults();
  // The hit the view moved to is the selection, drawn as one; the others in their own colour.
  std::erase_if(hits, [&](const std::shared_ptr<Core::SearchResult>& hit) {
    return !hit->IsValid() || (selected && IsSelected(*caret, *hit));
  });
  if (!selected && hits.empty()) return;
  const auto selection = std::make_shared<Graphics::SolidBrush>(Graphics::Color(kSelectionColor));
  const auto other = std::make_shared<Graphics::SolidBrush>(Graphics::Color(kSearchHitColor));
  for (const int page : view_->GetPageManager().GetVisiblePageIndices()) {
    Math::Matrix pageView;
    if (!PageMatrix(page, pageView)) continue;
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    for (const auto& hit : hits) {
      if (page < hit->start.ClampedPage() || page > hit->end.ClampedPage()) continue;
      caret->GetRangeQuads(hit->start, hit->end, page, bound, quads, 0);
    }
    for (Math::Tetragon quad : quads) target.FillGeometry(Figure(pageView.TransformTetragon(quad)), other);
    if (!selected) continue;
    quads.clear();
    caret->GetSelectionQuads(page, bound, quads, 0);
    for (Math::Tetragon quad : quads) target.FillGeometry(Figure(pageView.TransformTetragon(quad)), selection);
  }
}

}  // namespace Tools
