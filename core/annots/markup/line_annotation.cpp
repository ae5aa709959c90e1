/*
 * Keeps a line's points, its rectangle and its drawn form in step. The setters change a field and
 * go through UpdateAppearance to BuildAppearance, which moves the points onto the rectangle's
 * centre, computes the rectangle again from them and draws a new form. Load fills the same fields
 * from a dictionary and draws only when the file gave no appearance; WriteOwnEntries puts them
 * back. Code that changes the points must set the rectangle before calling UpdateAppearance, or
 * the points are pulled back to the old centre.
 */
#include "core/annots/markup/line_annotation.h"

#include <algorithm>
#include <cmath>

#include "common/math/matrix.h"
#include "core/annots/annotations/border_style.h"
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

namespace {

// DeviceRGB (0.301, 0.509, 0.721) packed 0x00BBGGRR.
constexpr std::uint32_t kLineColor = 0xB8824D;

}  // namespace

LineAnnotation::LineAnnotation(Repository* repository, const Endings* endings) : MarkupAnnotation(repository, kLine) {
  if (endings) endings_ = *endings;
  // The base version is named because this class's SetRect would also build an appearance and
  // touch the line. With the default points, leader length 10 and width 1 (no border style yet),
  // the rectangle runs from -11 to 31 both ways.
  Annotation::SetRect(ComputeRect());
  // A line about to be loaded is no edit; a new one is written anyway, having no object yet.
  SetModified(false);
}

std::shared_ptr<LineAnnotation> LineAnnotation::CreateLineAnnotation(Repository* repository, const Endings* endings) {
  auto line = std::make_shared<LineAnnotation>(repository, endings);
  line->CreatePopup();
  line->SetSubject(L"Line");
  // This and the interior colour are stored directly; SetColor, called after them, builds the
  // appearance with the border style's width already in force.
  line->borderStyle_ = std::make_shared<BorderStyle>();
  line->interiorColor_ = MakeDefaultShapeColor();
  line->SetColor(kLineColor);
  return line;
}

bool LineAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const Math::Rectangle rect = GetRect();
  const PDFObject* points = dictionary.Get("L");
  if (!points) {
    // Without L the line is the rectangle's diagonal, from top left to bottom right.
    x1_ = rect.left;
    y1_ = rect.top;
    x2_ = rect.right;
    y2_ = rect.bottom;
  } else if (points->GetType() == EPOT_Array && static_cast<const PDFObjectArray&>(*points).Size() == 4) {
    const auto& array = static_cast<const PDFObjectArray&>(*points);
    float* coordinates[] = {&x1_, &y1_, &x2_, &y2_};
    for (std::size_t i = 0; i < 4; ++i) {
      // An entry that is not a number leaves its coordinate as it was.
      if (const PDFObjectNumber* number = array.Get(i)->ToNumber(file)) *coordinates[i] = number->AsReal();
    }
  }
  // A missing LE means no endings.
  const PDFObject* endings = dictionary.Get("LE");
  if (endings && endings->GetType() == EPOT_Array && static_cast<const PDFObjectArray&>(*endings).Size() == 2) {
    const auto& array = static_cast<const PDFObjectArray&>(*endings);
    std::string* targets[] = {&endings_.first, &endings_.second};
    for (std::size_t i = 0; i < 2; ++i) {
      const PDFObject* name = array.Get(i);
      if (name->GetType() == EPOT_Name) *targets[i] = static_cast<const PDFObjectName&>(*name).GetName();
    }
  }
  // Starts from 0, not the constructor's 10: a line whose file has no LL gets no arrow arms, and
  // its margin is the line width alone.
  leaderLength_ = 0;
  if (const PDFObject* length = dictionary.Get("LL")) {
    if (const PDFObjectNumber* number = length->ToNumber(file))
      leaderLength_ = static_cast<std::int32_t>(number->AsInteger());
  }
  const PDFObject* style = dictionary.Get("BS");
  const PDFObject* resolvedStyle = style ? style->Resolve(file) : nullptr;
  if (!style) {
    DeriveBorderStyleFromBorder();
  } else if (resolvedStyle && resolvedStyle->GetType() == EPOT_Dictionary) {
    // Read into a fresh object, so that a failed load leaves nothing half read in borderStyle_.
    auto read = std::make_shared<BorderStyle>();
    if (read->Load(static_cast<const PDFObjectDictionary&>(*resolvedStyle), file)) {
      borderStyle_ = std::move(read);
    } else {
      DeriveBorderStyleFromBorder();
    }
  }
  if (const PDFObject* interior = dictionary.Get("IC")) {
    const PDFObject* resolved = interior->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Array) interiorColor_ = Color::FromArray(resolved, GetRepository());
  }
  if (!GetAppearance()) {
    // Built once here so the line shows; the loaded line stays unmodified with its date.
    const PDFDate date = *Annotation::GetModificationDate();
    // Not UpdateAppearance, which would touch the line. With false the points decide and the
    // rectangle from the file is replaced: points from (0, 0) to (100, 100) with width 2 and no LL
    // give -2 to 102 both ways.
    BuildAppearance(false);
    *Annotation::GetModificationDate() = date;
    SetModified(false);
  }
  return true;
}

// Carries the width and dashes of the Border entry over to a border style. If a style is already
// set or there is no border, a default style is put in place instead.
void LineAnnotation::DeriveBorderStyleFromBorder() {
  const std::shared_ptr<BorderProps>& border = GetBorder();
  if (borderStyle_ || !border) {
    borderStyle_ = std::make_shared<BorderStyle>();
    return;
  }
  auto style = std::make_shared<BorderStyle>(border->width);
  style->SetDashArray(border->dashes);
  style->SetStyle(border->dashes.empty() ? BorderStyle::kSolid : BorderStyle::kDashed);
  // A solid style still holds a dash array; BuildAppearance ignores it unless the style is dashed.
  if (border->dashes.empty()) style->SetDashArray({3.0f});
  borderStyle_ = std::move(style);
}

float LineAnnotation::GetLineWidth() const { return borderStyle_ ? borderStyle_->GetWidth() : 1.0f; }

// The points may lie in any order, hence min and max. The margin is equal on all sides, so the
// rectangle's centre is also the points' centre, which BuildAppearance relies on.
Math::Rectangle LineAnnotation::ComputeRect() const {
  const float widen = static_cast<float>(leaderLength_) + GetLineWidth();
  Math::Rectangle rect;
  rect.left = std::min(x1_, x2_) - widen;
  rect.right = std::max(x1_, x2_) + widen;
  rect.bottom = std::min(y1_, y2_) - widen;
  rect.top = std::max(y1_, y2_) + widen;
  return rect;
}

void LineAnnotation::SetPoints(float x1, float y1, float x2, float y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Must come before UpdateAppearance: with the rectangle already centred on the new points, the
  // shift there is zero.
  Annotation::SetRect(ComputeRect());
  UpdateAppearance();
}

// Only the centre of the given rectangle counts, since its size is computed again from the points.
// A default line of width 1 given 89 to 131 both ways has its centre moved from 10 to 110, so its
// points become (100, 100) and (120, 120).
void LineAnnotation::SetRect(const Math::Rectangle& rect) {
  Annotation::SetRect(rect);
  UpdateAppearance();
}

void LineAnnotation::SetColor(std::uint32_t packed) {
  MarkupAnnotation::SetColor(packed);
  UpdateAppearance();
}

void LineAnnotation::SetEndings(Endings endings) {
  endings_ = std::move(endings);
  UpdateAppearance();
}

// The points stay put, because the old rectangle has the same centre; only the margin changes.
// Going from 10 to 20 at width 1 widens it from 11 to 21.
void LineAnnotation::SetLeaderLength(std::int32_t length) {
  leaderLength_ = length;
  UpdateAppearance();
}

void LineAnnotation::SetBorderStyle(std::shared_ptr<BorderStyle> style) {
  borderStyle_ = std::move(style);
  UpdateAppearance();
}

void LineAnnotation::UpdateAppearance() {
  BuildAppearance(true);
  Touch();
}

void LineAnnotation::BuildAppearance(bool follow) {
  // The line follows its rectangle: the points' centre moves onto the rectangle's.
  const Math::Rectangle placed = follow ? GetRect() : ComputeRect();
  // The same shift is added to both points, so length and direction are kept. When follow is
  // false, both centres come from the points and the shift is zero apart from rounding.
  const float dx = (placed.left + placed.right) / 2.0f - (x1_ + x2_) / 2.0f;
  const float dy = (placed.bottom + placed.top) / 2.0f - (y1_ + y2_) / 2.0f;
  x1_ += dx;
  x2_ += dx;
  y1_ += dy;
  y2_ += dy;
  const Math::Rectangle rect = ComputeRect();
  Annotation::SetRect(rect);

  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const std::shared_ptr<Repository> repository = document ? document->GetRepository() : nullptr;
  // Without a document's repository the points and rectangle are still updated, but the previous
  // appearance stays.
  if (!repository) return;
  GraphicsStateParams params;
  params.strokeColor = GetColor();
  params.fillColor = MakeDefaultShapeColor();
  params.strokeAlpha = GetOpacity();
  params.fillAlpha = GetOpacity();
  params.lineWidth = GetLineWidth();
  if (borderStyle_ && borderStyle_->GetStyle() == BorderStyle::kDashed)
    params.EditExtras().dashArray = borderStyle_->GetDashArray();

  auto path = std::make_unique<VectorImage>(params);
  path->MoveTo(x1_, y1_);
  path->LineTo(x2_, y2_);
  const float length = std::hypot(x2_ - x1_, y2_ - y1_);
  // Coinciding points have no direction, and arms of length 0 show nothing: no arrowheads.
  if (length > 0.0f && leaderLength_ != 0) {
    // The line's direction scaled to the leader length: from (0, 0) to (30, 40) the length is 50,
    // so a leader length of 10 gives (6, 8).
    const float ux = (x2_ - x1_) / length * static_cast<float>(leaderLength_);
    const float uy = (y2_ - y1_) / length * static_cast<float>(leaderLength_);
    const auto arrow = [&](const Math::Point& tip, const Math::Point& along) {
      // Both arms start as the same point on the line and are turned about the tip in opposite
      // directions. They keep the leader length, so they end within the margin that ComputeRect
      // adds.
      Math::Point arms[2] = {along, along};
      for (int i = 0; i < 2; ++i) {
        Math::Matrix rotation;
        rotation.RotateAt(i == 0 ? kArrowDegrees : -kArrowDegrees, tip, false);
        rotation.TransformPoint(arms[i]);
      }
      path->MoveTo(arms[0].x, arms[0].y);
      path->LineTo(tip.x, tip.y);
      path->LineTo(arms[1].x, arms[1].y);
    };
    if (endings_.first == "OpenArrow") arrow({x1_, y1_}, {x1_ + ux, y1_ + uy});
    // Subtracted here, so that the arms at the second point lie back along the line too.
    if (endings_.second == "OpenArrow") arrow({x2_, y2_}, {x2_ - ux, y2_ - uy});
  }
  // Stroke only, so the fill colour and fill alpha set above leave no mark.
  path->SetPaintKind(EPK_Stroke);

  // The form's box is the rectangle in page space: drawn onto the rectangle, it maps 1:1.
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(rect);
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  form->GetContent()->Append(std::move(path));
  form->MarkChanged();
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  // The new normal appearance is set without a state name, so the state is cleared and the mode
  // returned to normal to match.
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
}

// Writes the current fields under the keys that OwnKeys lists; a key added here belongs there as
// well. A missing border style or interior colour, or a colour that gives no array, leaves its
// entry out.
void LineAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>("Line"));
  if (borderStyle_) dictionary.Set("BS", borderStyle_->Save());
  if (interiorColor_) {
    if (std::unique_ptr<PDFObjectArray> components = interiorColor_->ToArray())
      dictionary.Set("IC", std::move(components));
  }
  auto points = std::make_unique<PDFObjectArray>();
  // The order x1, y1, x2, y2 is the one Load reads back.
  for (const float value : {x1_, y1_, x2_, y2_}) points->Add(std::make_unique<PDFObjectReal>(value));
  dictionary.Set("L", std::move(points));
  auto endings = std::make_unique<PDFObjectArray>();
  endings->Add(std::make_unique<PDFObjectName>(endings_.first));
  endings->Add(std::make_unique<PDFObjectName>(endings_.second));
  dictionary.Set("LE", std::move(endings));
  dictionary.Set("LL", std::make_unique<PDFObjectInt>(leaderLength_));
}

}  // namespace Core
