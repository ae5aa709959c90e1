// The comments the tools make from the view: text markups over the text dragged across, notes,
// squares, circles, lines, named shapes, stamps and links. Each annotation is named by a new UUID, signed with the user
// name and handed to the view's annotation services, which put it on the page as one undo step.

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/process/session.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/link_annotation.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/annots/shapes/block_arrow_annotation.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/objects/model/pdf_date.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "main/command/command_ids.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/snapshot.h"
#include "main/tools/selection/line_annotation_selection.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/scroll_view_window.h"

namespace Tools {

namespace {

// What ShapeDown returns once its band has begun; its other paths return -1.
constexpr int kCrossCursor = 3;

// Both sides are lengths in page space. The boxes built from them run right and down from a point,
// so the side is added to x and taken from y.
constexpr float kNoteSide = 18.0f;
constexpr float kDefaultShapeSide = 100.0f;

// The cast cuts the fraction off towards zero and does not round: (10.9, 4.2) becomes (10, 4), and
// -0.5 becomes 0. The bands take their points in this form.
Math::IntegerPoint Whole(const Math::Point& point) {
  return Math::IntegerPoint{static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)};
}

std::string NewName() { return Common::WideToUtf8(Common::NewUuidString()); }

// The pointer is borrowed: it carries no share of ownership in the repository.
Core::Repository* RepositoryOf(Core::Document& document) { return document.GetRepository().get(); }

// The rectangle two page points span, top above bottom.
Math::Rectangle Span(const Math::Point& a, const Math::Point& b) {
  // Page y grows upwards, so the larger y is the top: (10, 5) and (50, 20) give left 10, top 20,
  // right 50, bottom 5. Callers pass any two opposite corners, in either order.
  return Math::Rectangle(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
}

// A point of an outline drawn upright on the screen, in the space of a page shown turned
// clockwise by that many quarter turns.
Math::Point TurnedBack(const Math::Point& p, int turns) {
  // With one turn the page's x axis points down the screen and its y axis to the right. An outline
  // point (1, 0), to the right on the screen, therefore becomes (0, 1) on the page. Three turns
  // give (0, -1), and any other value, 0 included, leaves the point alone.
  switch (turns) {
    case 1: return Math::Point(-p.y, p.x);
    case 2: return Math::Point(-p.x, -p.y);
    case 3: return Math::Point(p.y, -p.x);
    default: return p;
  }
}

}  // namespace

int EditTools::QuarterTurnsShown(int page) const {
  // Where the page's x axis points on the screen (y grows downwards there) tells the turn, the
  // page's own rotation and the view's together.
  Math::Matrix matrix;
  // A page without a matrix counts as upright, so outlines placed on it are not turned.
  if (!PageMatrix(page, matrix)) return 0;
  Math::Point origin(0, 0);
  Math::Point x(1, 0);
  matrix.TransformPoint(origin);
  matrix.TransformPoint(x);
  // Subtracting the transformed origin removes the matrix's translation and leaves only the
  // direction of the axis.
  const float dx = x.x - origin.x;
  const float dy = x.y - origin.y;
  // The longer component decides, so a small rounding remainder in the other does no harm. With dx
  // = -0.0001 and dy = 1 the answer is 1, the x axis pointing down. Equal lengths, zero included,
  // are settled by dx.
  if (std::fabs(dx) >= std::fabs(dy)) return dx >= 0 ? 0 : 2;
  return dy > 0 ? 1 : 3;
}

// On failure, with no view or with the page not visible, pagePoint keeps its old value, so callers
// must look at the result before they use it.
bool EditTools::ClientToPage(int page, const Math::Point& point, Math::Point& pagePoint) const {
  if (!view_) return false;
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  if (!info) return false;
  pagePoint = view_->ViewToPage(*info, point, true);
  return true;
}

void EditTools::RunEditMode() {
  if (view_) view_->RunCommand(CommandId::kEditMode);
}

// --- Text markups ---

bool EditTools::CreateTextMarkup(int kind, int page) {
  // The caret, reached through the document, holds the selected text. Without a view, a document
  // or a selection nothing is made and false is returned.
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  auto* caret = document ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr;
  if (!view_ || !caret || !caret->HasSelection()) return false;
  // The style goes to GetSelectionQuads with the request: 1 for an underline, 2 for a strike-out
  // and 0 for any other kind. LinkOverSelection also asks with 0.
  const int style = kind == Core::TextMarkupAnnotation::kUnderline   ? 1
                    : kind == Core::TextMarkupAnnotation::kStrikeOut ? 2
                                                                     : 0;
  Core::TextMarkupAnnotation::Creation creation;
  caret->GetSelectionQuads(page, creation.bounds, creation.quads, style);
  // No quads means there is nothing selected to mark on this page. Stopping here keeps an empty
  // markup off the page and off the undo list.
  if (creation.quads.empty()) return false;
  creation.type = kind;
  creation.name = NewName();
  creation.author = Common::GetCurrentUserName();
  // Each of the three tools has its own colour in the view; any kind that is neither underline nor
  // strike-out takes the highlight colour.
  creation.color = kind == Core::TextMarkupAnnotation::kUnderline   ? view_->GetUnderlineColor()
                   : kind == Core::TextMarkupAnnotation::kStrikeOut ? view_->GetStrikeOutColor()
                                                                    : view_->GetHighlightColor();
  creation.repository = RepositoryOf(*document);
  auto markup = std::make_shared<Core::TextMarkupAnnotation>(creation);
  if (!annotations_->AddAnnotation(markup, page, *view_)) return false;
  view_->RefreshCommands({CommandId::kHighlight, CommandId::kUnderline, CommandId::kStrikeOut});
  return true;
}

// Marks text that is already selected, without a drag. Only the page where the selection's range
// begins is marked, even if the range runs on to later pages.
bool EditTools::MarkupSelection(int kind) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  auto* caret = document ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr;
  if (!view_ || !caret || !caret->HasSelection()) return false;
  const int page = caret->GetSelectionRange().first.ClampedPage();
  // This return comes before the selection is touched, so a selection that begins on a page not
  // visible stays as it was.
  if (!view_->GetPageManager().GetVisiblePage(page)) return false;
  const bool made = CreateTextMarkup(kind, page);
  // The selection goes whether or not a markup was made, but only after CreateTextMarkup, which
  // reads its quads from it.
  caret->CollapseSelection();
  view_->ClearSelection();
  view_->InvalidateAnnotations(false);
  view_->Invalidate();
  return made;
}

// Ends a drag with one of the three markup tools. The page marked is the one under the release
// point, not the one where the drag began.
int EditTools::FinishMarkupDrag(int tool, const Math::Point& point) {
  Capture(false);
  // With no text drag under way the release is handled as the edit tool would handle it.
  if (!textDrag_) return EditButtonUp(tool, point);
  // The drag gets the release point before it is dropped, so the caret's selection is complete by
  // the time CreateTextMarkup reads it.
  textDrag_->OnButtonUp(point);
  textDrag_.reset();
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (info) {
    // The view's tool numbers and the annotation's kinds are separate sets, so one is mapped to
    // the other here.
    const int kind = tool == View::DocumentView::kUnderline   ? Core::TextMarkupAnnotation::kUnderline
                     : tool == View::DocumentView::kStrikeOut ? Core::TextMarkupAnnotation::kStrikeOut
                                                              : Core::TextMarkupAnnotation::kHighlight;
    const bool made = CreateTextMarkup(kind, info->GetPageIndex());
    Core::Document* document = annotations_->GetDocument();
    if (auto* caret = document ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr)
      if (caret->GetBoundContainer()) caret->CollapseSelection();
    view_->ClearSelection();
    view_->InvalidateAnnotations(false);
    view_->Invalidate();
    // Nothing marked: the tool stays for another try.
    if (!made) return 0;
  }
  // Reached after a markup was made, and also when the button was released off every visible page.
  // In the second case the selection is left alone.
  RunEditMode();
  return 0;
}

// Sends the release to the method that finishes the tool's drag. Squares, circles, lines and links
// are not handled here and get -1; ShapeUp and LinkUp finish those.
int EditTools::MarkupUp(int tool, const Math::Point& point) {
  if (!view_) return -1;
  switch (tool) {
    case View::DocumentView::kHighlight:
    case View::DocumentView::kUnderline:
    case View::DocumentView::kStrikeOut: return FinishMarkupDrag(tool, point);
    case View::DocumentView::kStamp: return FinishStampDrag(point);
    case View::DocumentView::kShape: return FinishShapeDrag(point);
    default: return -1;
  }
}

// --- Named shapes ---

bool EditTools::CreateShapeAnnotation(int page, const Math::Rectangle& rect, const std::wstring& kind, bool mirrorX,
                                      bool mirrorY) {
  // Shared by both ways of FinishShapeDrag: a dragged band passes its mirroring along, a click
  // passes none.
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return false;
  // This selection is never begun or drawn. It is built only to supply the outline of the named
  // kind and to tell whether it is a block arrow.
  const LineAnnotationSelection shape(view_, kind);
  std::vector<Math::Point> points = shape.GetPoints();
  // A kind that has no outline makes no annotation.
  if (points.empty()) return false;
  // The outline fits the rectangle; a mirrored drag turns it over first. On a page shown turned,
  // the outline is turned back so that it looks as the band drew it.
  const int turns = QuarterTurnsShown(page);
  for (Math::Point& p : points) {
    // Mirroring is a matter of the screen, so it has to come before the turn into page space. With
    // mirrorX and one turn, (3, 2) becomes (-3, 2) and then (-2, -3). In the other order the shape
    // would be flipped along the wrong axis.
    if (mirrorX) p.x = -p.x;
    if (mirrorY) p.y = -p.y;
    p = TurnedBack(p, turns);
  }
  std::shared_ptr<Core::PolylineAnnotation> annotation;
  if (shape.IsBlockArrow())
    annotation = Core::BlockArrowAnnotation::CreateBlockArrow(RepositoryOf(*document), points);
  else
    annotation = Core::PolylineAnnotation::CreateShape(RepositoryOf(*document), points);
  annotation->SetRect(rect);
  annotation->SetName(NewName());
  annotation->SetAuthor(Common::GetCurrentUserName());
  if (!annotations_->AddAnnotation(annotation, page, *view_)) return false;
  view_->RefreshCommands({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo});
  return true;
}

// Ends a drag of the named-shape tool. It returns -1 on every path, so the result does not tell
// whether a shape was made.
int EditTools::FinishShapeDrag(const Math::Point& point) {
  Capture(false);
  // Moving the band out leaves selection_ empty on every path below, and the band is destroyed
  // when the method returns.
  std::unique_ptr<ViewSelection> band = std::move(selection_);
  // The cast gives null both for a band of another type and for no band at all, so this one test
  // covers a release without a press.
  auto* shape = dynamic_cast<LineAnnotationSelection*>(band.get());
  if (!shape) {
    view_->Invalidate();
    return -1;
  }
  const Math::Point client = view_->GetClientSize();
  const bool dragged = shape->End(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y));
  // The page is the one the band was begun on, even if the button is released over another.
  const auto info = view_->GetPageManager().GetVisiblePage(shape->GetPageNumber());
  Math::Rectangle rect;
  bool made = false;
  if (dragged && info && shape->GetPageRect(*info, rect)) {
    rect.Normalize();
    made = CreateShapeAnnotation(shape->GetPageNumber(),
                                 Span(Math::Point(rect.left, rect.top), Math::Point(rect.right, rect.bottom)),
                                 shape->GetSubtype(), shape->IsMirroredX(), shape->IsMirroredY());
  } else if (const auto target = view_->GetPageManager().FindVisiblePage(point)) {
    // A click: the shape in a 100-unit box whose upper left corner is the point.
    const Math::Point at = view_->ViewToPage(*target, point, true);
    made = CreateShapeAnnotation(target->GetPageIndex(),
                                 Math::Rectangle(at.x, at.y, at.x + kDefaultShapeSide, at.y - kDefaultShapeSide),
                                 shape->GetSubtype(), false, false);
  }
  if (made) view_->InvalidateAnnotations(false);
  view_->Invalidate();
  return -1;
}

// --- Stamps ---

std::shared_ptr<Core::Annotation> EditTools::MakeStamp(const Math::Point& corner, const Math::Rectangle* rect) {
  // Builds the stamp but does not add it; the two callers below do that. With a rect the stamp
  // fills it, without one it takes its own size at the corner. Null means there is no document, no
  // stamp was chosen or its appearance could not be made.
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  const std::shared_ptr<Controls::StampInfo> chosen = chooseStamp_ ? chooseStamp_() : nullptr;
  if (!document || !chosen) return nullptr;
  auto stamp = std::make_shared<Core::StampAnnotation>(RepositoryOf(*document), document->GetPredefinedAppStreamsMan());
  Math::Rectangle own;
  if (const auto* business = dynamic_cast<const Controls::StampInfoBusiness*>(chosen.get())) {
    stamp->SetStandardStamp(business->index);
    // The own rectangle is worked out for each kind of stamp even when the caller gave one; the
    // choice between them falls once, at SetRect.
    own = Core::StampAnnotation::GetStandardStampRect(corner, business->index);
  } else if (auto* stored = dynamic_cast<Controls::StampInfoCustom*>(chosen.get())) {
    const bool dynamic = stored->kind == Controls::StampInfo::kDynamic;
    // The guard lives to the end of this branch, so the path, the document and the name are all
    // read under one lock.
    const std::lock_guard guard(stored->lock);
    // Only a dynamic stamp with an empty path is drawn from text. A dynamic stamp that has a file
    // takes the other branch and is given its kind there.
    if (dynamic && stored->filePath.empty()) {
      // A new dynamic stamp, without a file of its own yet: drawn from its text.
      stamp->MakeDynamic();
      own = Core::StampAnnotation::GetStampRectAt(corner, Core::StampAnnotation::DynamicStampBox());
    } else {
      // A stamp from a file: its first page is the appearance, in its own size at a point. A file
      // that cannot be opened places nothing.
      const std::shared_ptr<Core::Document> source = stored->GetDocument();
      const std::shared_ptr<Core::XObjectForm> form =
          source ? document->CreateFormXObjectFromPage(*source, 0) : nullptr;
      if (!form) return nullptr;
      stamp->SetCustomAppearance(form, dynamic);
      if (dynamic) stamp->SetStampKind(Core::StampAnnotation::kDynamic);
      // Only the size of the form's box matters, so it is moved to the origin. A box from (10, 10)
      // to (110, 60) becomes left 0, top 50, right 100, bottom 0, and fabs keeps the sides
      // positive whichever way round the box is stored.
      const Math::Rectangle box = form->GetFormBBox();
      own = Core::StampAnnotation::GetStampRectAt(
          corner, Math::Rectangle(0, std::fabs(box.top - box.bottom), std::fabs(box.right - box.left), 0));
      // The title of the stamp's file names the stamp.
      if (!stored->name.empty()) stamp->SetSubject(stored->name);
    }
  } else {
    return nullptr;
  }
  // The rectangle has to be set before the pop-up is created, because the pop-up is placed beside
  // it.
  stamp->SetRect(rect ? *rect : own);
  // Every new comment has its pop-up, beside its rectangle.
  stamp->CreatePopup();
  stamp->SetName(NewName());
  stamp->SetAuthor(Common::GetCurrentUserName());
  return stamp;
}

bool EditTools::CreateStampInRect(int page, const Math::Rectangle& rect) {
  if (!view_) return false;
  const auto stamp = MakeStamp(Math::Point(rect.left, rect.top), &rect);
  // MakeStamp returns a stamp only if annotations_ is set and has a document, so the test of the
  // stamp also covers the call on annotations_.
  return stamp && annotations_->AddAnnotation(stamp, page, *view_);
}

bool EditTools::CreateStampAtPoint(int page, const Math::Point& pagePoint) {
  if (!view_) return false;
  const auto stamp = MakeStamp(pagePoint, nullptr);
  return stamp && annotations_->AddAnnotation(stamp, page, *view_);
}

// Ends a drag or a click of the stamp tool. Whatever happens, the view is redrawn and goes back to
// edit mode, so one press places at most one stamp.
int EditTools::FinishStampDrag(const Math::Point& point) {
  Capture(false);
  // Smaller than this both ways a drag counts as a click.
  constexpr float kLeast = 20.0f;
  if (selection_) {
    std::unique_ptr<ViewSelection> band = std::move(selection_);
    const Math::Point client = view_->GetClientSize();
    const int page = band->GetPageNumber();
    const auto info = view_->GetPageManager().GetVisiblePage(page);
    Math::Rectangle rect;
    // End runs before the page is tested, so the band is finished even if its page is no longer
    // visible. In that case no stamp is placed.
    const bool dragged = band->End(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y));
    if (info) {
      if (dragged && band->GetPageRect(*info, rect)) rect.Normalize();
      const Math::Rectangle box = Span(Math::Point(rect.left, rect.top), Math::Point(rect.right, rect.bottom));
      // Both sides must exceed the limit. A band 60 wide and 15 high is treated as a click, and
      // the stamp goes to the release point in its own size.
      if (dragged && box.right - box.left > kLeast && box.top - box.bottom > kLeast)
        CreateStampInRect(page, box);
      else
        CreateStampAtPoint(page, view_->ViewToPage(*info, point, true));
    }
  } else if (const auto info = view_->GetPageManager().FindVisiblePage(point)) {
    CreateStampAtPoint(info->GetPageIndex(), view_->ViewToPage(*info, point, true));
  }
  view_->InvalidateAnnotations(false);
  view_->Invalidate();
  RunEditMode();
  return 0;
}

// --- Notes ---

bool EditTools::CreateNote(const Math::Point& pagePoint, int page) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return false;
  // The click is the upper left corner: at (100, 700) the note covers 100 to 118 across and 700
  // down to 682.
  const Math::Rectangle rect(pagePoint.x, pagePoint.y, pagePoint.x + kNoteSide, pagePoint.y - kNoteSide);
  auto note =
      std::make_shared<Core::TextAnnotation>(rect, L"", NewName(), Core::PDFDate(), Common::GetCurrentUserName(),
                                             RepositoryOf(*document), document->GetPredefinedAppStreamsMan());
  // The pop-up is opened only for a note that is on the page; if adding fails, nothing opens.
  if (!annotations_->AddAnnotation(note, page, *view_)) return false;
  // A note is made to be written: what the user types next goes into it.
  annotations_->OpenNewCommentPopup(*note);
  return true;
}

int EditTools::NoteClick(const Math::Point& point) {
  if (!view_ || !annotations_ || !annotations_->GetDocument()) return -1;
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  // While comments are hidden no note is made, since the user would not see it.
  if (!info || view_->AreCommentsHidden()) return -1;
  // The transformer of the object selected so far goes before the note is made.
  DestroyTransformer();
  if (!CreateNote(view_->ViewToPage(*info, point, true), info->GetPageIndex())) return -1;
  Capture(true);
  view_->InvalidateAnnotations(false);
  view_->Relayout();
  return 0;
}

// --- Squares, circles and lines ---

bool EditTools::CreateSquareAnnotation(int page, const Math::Rectangle& rect, bool circle) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return false;
  auto square = Core::SquareAnnotation::CreateSquare(RepositoryOf(*document));
  // A circle is the same annotation class switched over, so both shapes share the rectangle, the
  // name and the way they are added.
  if (circle) square->MakeCircle();
  square->SetRect(rect);
  square->SetName(NewName());
  square->SetAuthor(Common::GetCurrentUserName());
  if (!annotations_->AddAnnotation(square, page, *view_)) return false;
  view_->RefreshCommands({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo});
  return true;
}

bool EditTools::CreateLineAnnotation(int page, const Math::Point& start, const Math::Point& end) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return false;
  // The endings chosen for the line tool; none until one is chosen.
  const Core::LineAnnotation::Endings endings = annotations_->GetLineEndings();
  // The endings count only as a pair. If either name is empty, null is passed and the line is
  // created without chosen endings.
  const bool chosen = !endings.first.empty() && !endings.second.empty();
  auto line = Core::LineAnnotation::CreateLineAnnotation(RepositoryOf(*document), chosen ? &endings : nullptr);
  line->SetPoints(start.x, start.y, end.x, end.y);
  line->SetName(NewName());
  line->SetAuthor(Common::GetCurrentUserName());
  if (!annotations_->AddAnnotation(line, page, *view_)) return false;
  view_->RefreshCommands({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo});
  return true;
}

// Begins the band for a square or a circle; ShapeUp finishes it. Any tool other than kCircle draws
// a rectangle.
int EditTools::ShapeDown(int tool, const Math::Point& point) {
  if (!view_) return -1;
  Capture(true);
  const auto info = view_->GetPageManager().FindVisiblePage(point);
  if (!info) {
    // A press beside every visible page gives up the shape tool for the edit tool.
    view_->SetTool(View::DocumentView::kEdit);
    return -1;
  }
  DestroyTransformer();
  selection_ =
      std::make_unique<LineAnnotationSelection>(view_, tool == View::DocumentView::kCircle ? L"CIRCLE" : L"RECTANGLE");
  // The band is bound to the page under the press; ShapeUp later asks the band for that page.
  selection_->Begin(Whole(point), info->GetPageIndex());
  return kCrossCursor;
}

// Makes the band that suits the tool and begins it at the press, replacing any earlier one.
// TrackSelection then follows the pointer, and the release handlers take the band over.
void EditTools::StartSelection(int tool, const Math::Point& point, int page) {
  // The snapshot's band is bound to no page: a new one at every press.
  if (view_ && tool == View::DocumentView::kSnapshot) {
    selection_ = std::make_unique<Snapshot>(view_);
    selection_->Begin(Whole(point), -1);
    return;
  }
  // This test must follow the snapshot's branch, which works without a page. For the other tools a
  // negative page starts nothing.
  if (!view_ || page < 0) return;
  switch (tool) {
    case View::DocumentView::kLine: selection_ = std::make_unique<LineAnnotationSelection>(view_, L"", true); break;
    case View::DocumentView::kShape:
      selection_ = std::make_unique<LineAnnotationSelection>(view_, annotations_ ? annotations_->GetShapeKind() : L"");
      break;
    case View::DocumentView::kLink:
    case View::DocumentView::kStamp: selection_ = std::make_unique<ViewSelection>(view_); break;
    default:
      // The form-field tools draw their box with the same band.
      if (tool < View::DocumentView::kSignatureField || tool > View::DocumentView::kComboBox) return;
      selection_ = std::make_unique<ViewSelection>(view_);
      break;
  }
  selection_->Begin(Whole(point), page);
}

bool EditTools::TrackSelection(const Math::Point& point, const Math::Point& client) {
  // False tells the caller that no band is being drawn, so the move was not used here.
  if (!selection_ || !selection_->IsActive()) return false;
  return selection_->Track(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y));
}

// Finishes the band of the line, square and circle tools. As in FinishShapeDrag, the result is -1
// whether or not something was made.
int EditTools::ShapeUp(int tool, const Math::Point& point) {
  if (!view_) return -1;
  Capture(false);
  if (!selection_) return -1;
  std::unique_ptr<ViewSelection> band = std::move(selection_);
  const Math::Point client = view_->GetClientSize();
  const bool dragged = band->End(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y));
  const int page = band->GetPageNumber();
  const auto info = view_->GetPageManager().GetVisiblePage(page);
  bool made = false;
  // The line tool does not look at the result of End. A level line has a band without height, so
  // it is judged by its two end points instead.
  if (tool == View::DocumentView::kLine) {
    // The line runs between the corners of its band cut to the page: one drawn past the page ends
    // at its edge. A click draws none; a level or upright line has a band without area.
    if (info) {
      const Math::Rectangle sheet = info->GetRect();
      // std::clamp needs its lower limit first, and min and max see to that whichever way the
      // edges are ordered. On a sheet from 100 to 700, a release at x = 950 is moved to 700.
      const auto clamp = [&](float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); };
      const Math::Point from(static_cast<float>(band->GetStartPoint().x), static_cast<float>(band->GetStartPoint().y));
      // The release point is cut to the sheet in view space, before it is turned into page space,
      // because the sheet's rectangle is compared with view points.
      const Math::Point to(clamp(point.x, sheet.left, sheet.right), clamp(point.y, sheet.top, sheet.bottom));
      const Math::Point start = view_->ViewToPage(*info, from, true);
      const Math::Point end = view_->ViewToPage(*info, to, true);
      if (start.x != end.x || start.y != end.y) made = CreateLineAnnotation(page, start, end);
    }
  } else {
    const bool circle = tool == View::DocumentView::kCircle;
    // A circle smaller than this is taken for a click.
    const float least = circle ? 20.0f : 1.0f;
    std::shared_ptr<View::PageInfo> target = info;
    Math::Rectangle rect;
    bool useBand = false;
    if (dragged && info && band->GetPageRect(*info, rect)) {
      rect.Normalize();
      // Both sides must exceed the limit. A circle band of 30 by 15 fails, so the circle gets the
      // default box at the release point, while target is still the page the band was begun on.
      useBand = std::abs(rect.right - rect.left) > least && std::abs(rect.top - rect.bottom) > least;
    } else {
      // Without a usable band the page under the release point takes the shape; if there is none,
      // nothing is made.
      target = view_->GetPageManager().FindVisiblePage(point);
    }
    if (target) {
      if (!useBand) {
        const Math::Point at = view_->ViewToPage(*target, point, true);
        rect = Math::Rectangle(at.x, at.y, at.x + kDefaultShapeSide, at.y - kDefaultShapeSide);
      }
      made = CreateSquareAnnotation(
          target->GetPageIndex(), Span(Math::Point(rect.left, rect.top), Math::Point(rect.right, rect.bottom)), circle);
    }
  }
  if (made) {
    view_->InvalidateAnnotations(false);
    view_->Relayout();
  }
  view_->Invalidate();
  return -1;
}

// --- The pencil ---

void EditTools::SetPencilSettings(std::shared_ptr<Common::Settings::ISettingsNode> node) {
  pencilSettings_ = std::move(node);
  // The flag tells a node that was set, even a null one, from none set at all; only in the second
  // case are the default settings used.
  pencilSettingsSet_ = true;
}

// The pencil is made at first use and reads the settings then, so SetPencilSettings has to be
// called before that. It dereferences view_, so callers check the view first.
Pencil& EditTools::GetPencil() {
  if (!pencil_) {
    pencil_ = std::make_unique<Pencil>(*view_, pencilSettingsSet_ ? pencilSettings_ : Pencil::DefaultSettings(),
                                       [this](int page, const Pencil::Strokes& strokes) {
                                         // The strokes come back through this callback, and the
                                         // view is redrawn only if they became an annotation.
                                         if (CreateInkFromPencil(page, strokes)) {
                                           view_->InvalidateAnnotations(false);
                                           view_->Invalidate();
                                         }
                                       });
  }
  return *pencil_;
}

void EditTools::PencilDown(const Math::Point& point, int page) {
  if (!view_) return;
  Pencil& pencil = GetPencil();
  // An ink annotation belongs to one page, so strokes waiting on another page are committed before
  // the new stroke begins.
  if (pencil.GetPage() != page) pencil.Commit();
  pencil.SetDrawing(true);
  pencil.BeginStroke(point, page);
}

void EditTools::PencilDraw(const Math::Point& point) {
  if (pencil_) pencil_->AddPoint(point);
}

// Ends the drawing but does not ask for a commit. Strokes can so gather over several presses until
// PencilCommit, or a press on another page, asks for one.
void EditTools::PencilFinish() {
  if (pencil_) pencil_->SetDrawing(false);
}

void EditTools::PencilCommit() {
  if (pencil_) pencil_->Commit();
}

// The pencil is needed here as well as its strokes, because colour, width and opacity are read
// from it when the annotation is built.
bool EditTools::CreateInkFromPencil(int page, const Pencil::Strokes& strokes) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document || strokes.empty() || !pencil_) return false;
  Core::InkAnnotation::Strokes lists;
  // Null and empty strokes are left out and the rest are copied, so the annotation shares no
  // stroke with the pencil. If nothing remains, no annotation is made.
  for (const auto& stroke : strokes)
    if (stroke && !stroke->empty()) lists.push_back(std::make_shared<Core::InkAnnotation::Stroke>(*stroke));
  if (lists.empty()) return false;
  auto ink = std::make_shared<Core::InkAnnotation>(RepositoryOf(*document), lists, Common::GetCurrentUserName(),
                                                   pencil_->GetColor(), pencil_->GetWidth(), pencil_->GetOpacity());
  ink->SetName(NewName());
  if (!annotations_->AddAnnotation(ink, page, *view_)) return false;
  view_->RefreshCommands({CommandId::kSaveFile});
  return true;
}

// --- Links ---

bool EditTools::CreateLink(int page, const Math::Rectangle& rect) {
  // The order matters: the link is added to the page first, then it is selected by the middle of
  // its rectangle, and its actions are asked for last.
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return false;
  auto link = std::make_shared<Core::LinkAnnotation>(RepositoryOf(*document), document->GetRoot().get());
  link->SetRect(rect);
  if (!annotations_->AddAnnotation(link, page, *view_)) return false;
  view_->InvalidateAnnotations(false);
  view_->Relayout();
  // The new link is the selected object; then its actions are asked for.
  SelectAt(Math::Point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), page, true);
  // The link is already on the page, so the result is true whatever the callback does, and also
  // when no callback is set.
  if (editLinkActions_) editLinkActions_(link);
  return true;
}

// Makes the same tests as LinkOverSelection, text first and then the transformer; the two must be
// changed together.
bool EditTools::CanLinkSelection() const {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  const auto* caret = document ? dynamic_cast<const Core::CCaret*>(&document->GetCaret()) : nullptr;
  if (caret && caret->GetBoundContainer() && caret->HasSelection()) return true;
  // The kind is a set of bits, and either of the two is enough.
  return transformer_ && (transformer_->GetKind() & (Transformer::kImage | Transformer::kMultiSelection)) != 0;
}

bool EditTools::LinkOverSelection() {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  auto* caret = document ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr;
  if (!view_ || !document) return false;
  if (caret && caret->GetBoundContainer() && caret->HasSelection()) {
    // Only the page where the selection begins gets a link. It covers one rectangle around the
    // text, even over several lines; the quads serve only to tell whether there is text to cover.
    const int page = caret->GetSelectionRange().first.ClampedPage();
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    caret->GetSelectionQuads(page, bound, quads, 0);
    if (quads.empty()) return false;
    // The text selection is dropped once its bounds are known, before CreateLink selects the new
    // link.
    caret->CollapseSelection();
    view_->ClearSelection();
    return CreateLink(page, bound);
  }
  if (!transformer_ || (transformer_->GetKind() & (Transformer::kImage | Transformer::kMultiSelection)) == 0)
    return false;
  const int page = transformer_->GetPageIndex();
  Math::Rectangle bound = transformer_->GetBound();
  bound.Normalize();
  // The page and the bounds were copied above because the transformer is gone after this call.
  DestroyTransformer();
  return CreateLink(page, Span(Math::Point(bound.left, bound.top), Math::Point(bound.right, bound.bottom)));
}

bool EditTools::AddLinkAtPoint(const Math::Point& point) {
  constexpr float kWidth = 73.0f;
  constexpr float kHeight = 20.0f;
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  const auto info = view_ ? view_->GetPageManager().FindVisiblePage(point) : nullptr;
  Core::Page* page = info ? LoadedPage(document, info->GetPageIndex()) : nullptr;
  // A page is found only if there is a view and a visible page under the point, so past this test
  // both can be used freely.
  if (!page) return false;
  const Math::Point at = view_->ViewToPage(*info, point, true);
  Math::Rectangle box;
  // The remainder is brought into 0 to 359, as a rotation may be negative or more than a full
  // turn: -90 becomes 270 and 450 becomes 90.
  switch (((page->GetRotation() % 360) + 360) % 360) {
    // Each case keeps the box 73 wide and 20 high as the rotated page is read, with the point at
    // its upper left. For 90 degrees at (100, 500) the box is left 100, top 573, right 120, bottom
    // 500, since the page's y then runs to the right.
    case 90: box = Math::Rectangle(at.x, at.y + kWidth, at.x + kHeight, at.y); break;
    case 180: box = Math::Rectangle(at.x - kWidth, at.y + kHeight, at.x, at.y); break;
    case 270: box = Math::Rectangle(at.x - kHeight, at.y, at.x, at.y - kWidth); break;
    default: box = Math::Rectangle(at.x, at.y, at.x + kWidth, at.y - kHeight); break;
  }
  const bool made = CreateLink(info->GetPageIndex(), box);
  view_->NotifyCommands(CommandId::kCommentsGroup);
  return made;
}

int EditTools::LinkUp(const Math::Point& point) {
  if (!view_) return -1;
  if (selection_) {
    std::unique_ptr<ViewSelection> band = std::move(selection_);
    const Math::Point client = view_->GetClientSize();
    const auto info = view_->GetPageManager().GetVisiblePage(band->GetPageNumber());
    Math::Rectangle rect;
    // End stands first in the condition, so the band is finished even if its page is no longer
    // visible. A release that End does not report as a drag makes no link.
    if (band->End(Whole(point), static_cast<int>(client.x), static_cast<int>(client.y)) && info &&
        band->GetPageRect(*info, rect)) {
      rect.Normalize();
      CreateLink(band->GetPageNumber(), Span(Math::Point(rect.left, rect.top), Math::Point(rect.right, rect.bottom)));
    }
    view_->Invalidate();
    view_->NotifyCommands(CommandId::kCommentsGroup);
  }
  // The link tool serves for one press: edit mode returns whether or not a link was made.
  RunEditMode();
  return 0;
}

}  // namespace Tools
