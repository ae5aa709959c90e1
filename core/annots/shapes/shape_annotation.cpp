/*
 * Gives framed shapes their shared state and drawing cycle. The matrix holds the true frame with
 * its rotation; the rectangle may be larger, because UpdateAppearance grows it by a margin for the
 * line. A derived class supplies the outline in BuildPath, drawn unrotated, and the form's matrix
 * turns it. Two flags tell the states apart: margin_ says that the rectangle holds the margin,
 * stored_ that the appearance is still the form read from the file. Save takes the margin off
 * while writing and then puts it back.
 */
#include "core/annots/shapes/shape_annotation.h"

#include "core/annots/annotations/border_style.h"
#include "core/annots/shapes/border_effect.h"
#include "core/annots/shapes/shape_frame.h"
#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

ShapeAnnotation::ShapeAnnotation(Repository* repository, std::int32_t kind) : MarkupAnnotation(repository, kind) {}

float ShapeAnnotation::GetLineWidth() const { return borderStyle_ ? borderStyle_->GetWidth() : 1.0f; }

// Computed from the matrix, so the margin in the rectangle does not show here.
Math::Rectangle ShapeAnnotation::GetFrameRect() const { return ShapeFrame::Bound(ShapeFrame::Unrotated(GetMatrix())); }

// For bookkeeping changes of the rectangle: the matrix, date and modified flag are put back as
// they were, so the frame survives and no edit is recorded.
void ShapeAnnotation::SetRectQuietly(const Math::Rectangle& rect) {
  const Math::Matrix matrix = GetMatrix();
  const PDFDate date = *Annotation::GetModificationDate();
  const bool modified = IsModified();
  Annotation::SetRect(rect);
  SetMatrix(matrix);
  *Annotation::GetModificationDate() = date;
  SetModified(modified);
}

void ShapeAnnotation::LoadShapeEntries(const PDFObjectDictionary& dictionary) {
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  margin_ = false;
  stored_ = false;
  if (const std::shared_ptr<RasterImage> appearance = GetAppearance()) {
    if (const auto form = std::dynamic_pointer_cast<XObjectForm>(appearance->GetXObject())) {
      stored_ = true;
      // The rectangle as read is taken as the frame, and the rotation is recovered from the form's
      // matrix, where UpdateAppearance puts it.
      SetMatrix(ShapeFrame::Placed(GetRect(), ShapeFrame::Rotation(form->GetMatrix())));
    }
  }
  const PDFObject* style = dictionary.Get("BS");
  const PDFObject* resolvedStyle = style ? style->Resolve(file) : nullptr;
  borderStyle_.reset();
  if (resolvedStyle && resolvedStyle->GetType() == EPOT_Dictionary) {
    auto read = std::make_shared<BorderStyle>();
    if (read->Load(static_cast<const PDFObjectDictionary&>(*resolvedStyle), file)) borderStyle_ = std::move(read);
  }
  // BS wins over the older Border entry. After this call there is a border style in either case.
  if (!borderStyle_) DeriveBorderStyleFromBorder();
  if (const PDFObject* interior = dictionary.Get("IC")) {
    const PDFObject* resolved = interior->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Array) interiorColor_ = Color::FromArray(resolved, GetRepository());
  }
  if (const PDFObject* effect = dictionary.Get("BE")) {
    const PDFObject* resolved = effect->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Dictionary) {
      // Starts empty rather than from the default effect, so entries the file lacks stay unset and
      // are not added on saving.
      auto read = BorderEffect::CreateEmptyBorderEffect();
      if (read->Load(static_cast<const PDFObjectDictionary&>(*resolved), file)) borderEffect_ = std::move(read);
    }
  }
}

void ShapeAnnotation::DeriveBorderStyleFromBorder() {
  const std::shared_ptr<BorderProps>& border = GetBorder();
  if (!border) {
    borderStyle_ = std::make_shared<BorderStyle>();
    return;
  }
  auto style = std::make_shared<BorderStyle>(border->width);
  if (!border->dashes.empty()) {
    style->SetStyle(BorderStyle::kDashed);
    style->SetDashArray(border->dashes);
  }
  borderStyle_ = std::move(style);
}

// For use at the end of loading. UpdateAppearance marks the shape modified, so the date and flag
// are saved around it and a file that was only opened does not count as edited.
void ShapeAnnotation::BuildMissingAppearance() {
  if (GetAppearance()) return;
  const PDFDate date = *Annotation::GetModificationDate();
  const bool modified = IsModified();
  UpdateAppearance();
  *Annotation::GetModificationDate() = date;
  SetModified(modified);
}

void ShapeAnnotation::SetRect(const Math::Rectangle& rect) {
  // The rotation is read before the matrix is replaced, since the new rectangle carries none.
  const float degrees = ShapeFrame::Rotation(GetMatrix());
  // Always the frame: whether the rectangle shown holds the margin yet (a file's appearance kept,
  // or one built here) must not change what a rectangle taken earlier means, or an undo would
  // give back a frame one line width smaller.
  Annotation::SetRect(rect);
  SetMatrix(ShapeFrame::Placed(rect, degrees));
  // True only until the redraw: UpdateAppearance sets it again when it builds a form, while its
  // early returns leave it false.
  margin_ = false;
  UpdateAppearance();
}

void ShapeAnnotation::SetColor(std::uint32_t packed) {
  MarkupAnnotation::SetColor(packed);
  Touch();
  UpdateAppearance();
}

void ShapeAnnotation::SetBorderStyle(std::shared_ptr<BorderStyle> style) {
  borderStyle_ = std::move(style);
  Touch();
}

// Does not redraw, so several properties can be set before one UpdateAppearance, as PrepareShape
// does.
void ShapeAnnotation::SetBorderEffect(std::shared_ptr<BorderEffect> effect) {
  borderEffect_ = std::move(effect);
  Touch();
}

GraphicsStateParams ShapeAnnotation::PathParams() const {
  GraphicsStateParams params;
  params.strokeColor = MarkupAnnotation::GetColor();
  // The default only fills the field: without an interior colour UpdateAppearance picks a paint
  // kind that strokes and does not fill.
  params.fillColor = interiorColor_ ? interiorColor_ : MakeDefaultShapeColor();
  params.lineWidth = GetLineWidth();
  if (borderStyle_ && borderStyle_->GetStyle() == BorderStyle::kDashed)
    params.EditExtras().dashArray = borderStyle_->GetDashArray();
  params.strokeAlpha = GetOpacity();
  params.fillAlpha = GetOpacity();
  return params;
}

// Ends in one of three ways: a cloudy form from the file is kept and only placed on the frame,
// nothing changes when there is no repository or no path, or a new form replaces the old
// appearance. The flags and the rectangle are updated last, once the new form is in place.
void ShapeAnnotation::UpdateAppearance() {
  const Math::Matrix unrotated = ShapeFrame::Unrotated(GetMatrix());
  const Math::Rectangle frame = ShapeFrame::Bound(unrotated);
  if (stored_ && borderEffect_ && borderEffect_->IsCloudy()) {
    // The clouds as read, drawn onto the frame.
    SetRectQuietly(frame);
    margin_ = false;
    SetModified(true);
    return;
  }
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const std::shared_ptr<Repository> repository = document ? document->GetRepository() : nullptr;
  if (!repository) return;
  auto path = std::make_unique<VectorImage>(PathParams());
  // May change the shape itself: a polyline's vertices are moved onto the frame here.
  if (!BuildPath(*path, unrotated)) return;
  path->SetPaintKind(interiorColor_ ? EPK_FillStroke : EPK_Stroke);

  // A stroke reaches half its width outside its path, and a form clips at its box, so the box is
  // grown from the frame.
  const Math::Rectangle rect = ShapeFrame::Grown(frame, GetLineWidth());
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(rect);
  Math::Matrix turn;
  const float degrees = ShapeFrame::Rotation(GetMatrix());
  // The path stays unrotated and the turn is kept in the form's matrix alone, so LoadShapeEntries
  // can read the angle back from a saved file.
  if (degrees != 0.0f) turn.RotateAt(degrees, rect.GetCenter(), false);
  form->SetMatrix(turn);
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  form->GetContent()->Append(std::move(path));
  form->MarkChanged();
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
  // Only the rectangle takes the margin; the matrix still describes the bare frame. The next
  // update starts from that frame again, so repeated updates do not add one margin after another.
  SetRectQuietly(rect);
  margin_ = true;
  stored_ = false;
  // Comes after SetRectQuietly, which would otherwise put the earlier flag back.
  SetModified(true);
}

std::unique_ptr<PDFObject> ShapeAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) {
  // Written without the margin, computed from the frame; the rectangle in memory stays.
  const Math::Rectangle shown = GetRect();
  // Without the margin the rectangle is the frame as read: written as it is, not through the
  // turn and back, which would move it by rounding at every save.
  if (margin_) SetRectQuietly(GetFrameRect());
  std::unique_ptr<PDFObject> saved;
  try {
    saved = MarkupAnnotation::Save(array, inReplyTo);
  } catch (...) {
    // A failed save must not leave the smaller rectangle behind while margin_ still says it holds
    // the margin.
    SetRectQuietly(shown);
    throw;
  }
  SetRectQuietly(shown);
  return saved;
}

// Properties that are null add no entry. The same goes for an interior colour that yields no
// component array.
void ShapeAnnotation::WriteShapeEntries(PDFObjectDictionary& dictionary) const {
  if (borderStyle_) dictionary.Set("BS", borderStyle_->Save());
  if (interiorColor_) {
    if (std::unique_ptr<PDFObjectArray> components = interiorColor_->ToArray())
      dictionary.Set("IC", std::move(components));
  }
  if (borderEffect_) dictionary.Set("BE", borderEffect_->Save());
}

}  // namespace Core
