/*
 * Keeps pencil strokes as lists of page points and turns them into one stroked path inside a form
 * XObject. The points, the border style and the base class's rectangle and colour are the source;
 * the appearance is derived from them by GenerateAppearance, which the setters here call after
 * storing their value. It draws relative to the rectangle's lower left corner, so the rectangle
 * must be right before it runs. Both the constructor and Load put a real object behind each stroke
 * pointer, and the loops dereference them without a check.
 */
#include "core/annots/shapes/ink_annotation.h"

#include <algorithm>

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

InkAnnotation::InkAnnotation(Repository* repository) : MarkupAnnotation(repository, kInk) { SetModified(false); }

InkAnnotation::InkAnnotation(Repository* repository, const Strokes& strokes, const std::wstring& author,
                             std::uint32_t color, float lineWidth, float opacity)
    : MarkupAnnotation(repository, kInk), borderStyle_(std::make_shared<BorderStyle>(lineWidth)) {
  for (const std::shared_ptr<Stroke>& stroke : strokes) {
    // Each stroke is copied, so later scaling does not move the caller's points. A null entry
    // becomes an empty stroke.
    strokes_.push_back(std::make_shared<Stroke>(stroke ? *stroke : Stroke()));
  }
  // The rectangle comes before GenerateAppearance, which subtracts its corner from each point.
  RecalculateRect();
  CreatePopup();
  SetAuthor(author);
  SetSubject(L"Pencil");
  // The base setter is named because the override here would build an appearance at once, before
  // the opacity is set.
  MarkupAnnotation::SetColor(color);
  SetOpacity(opacity);
  GenerateAppearance();
}

// The InkList is checked before the old strokes are cleared, but a bad stroke further on returns
// false with the strokes before it already stored.
bool InkAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  borderStyle_.reset();
  if (const PDFObject* style = dictionary.Get("BS")) {
    const PDFObject* resolved = style->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Dictionary) {
      auto read = std::make_shared<BorderStyle>();
      // A style that fails to load leaves the pointer null, and GetLineWidth then falls back to
      // the base class's border width.
      if (read->Load(static_cast<const PDFObjectDictionary&>(*resolved), file)) borderStyle_ = std::move(read);
    }
  }
  const PDFObject* list = dictionary.Get("InkList");
  list = list ? list->Resolve(file) : nullptr;
  if (!list || list->GetType() != EPOT_Array) return false;
  strokes_.clear();
  const auto& array = static_cast<const PDFObjectArray&>(*list);
  const auto isNumber = [](const PDFObject* value) {
    return value && (value->GetType() == EPOT_Int || value->GetType() == EPOT_Real);
  };
  for (std::size_t i = 0; i < array.Size(); ++i) {
    // A stroke may be an indirect reference, so it is resolved before its type is tested.
    const PDFObject* entry = array.Get(i)->Resolve(file);
    if (!entry || entry->GetType() != EPOT_Array) return false;
    const auto& numbers = static_cast<const PDFObjectArray&>(*entry);
    auto stroke = std::make_shared<Stroke>();
    // A last x without its y is left out.
    for (std::size_t j = 0; j + 1 < numbers.Size(); j += 2) {
      const PDFObject* x = numbers.Get(j);
      const PDFObject* y = numbers.Get(j + 1);
      if (!isNumber(x) || !isNumber(y)) return false;
      stroke->emplace_back(static_cast<const PDFObjectNumber&>(*x).AsReal(),
                           static_cast<const PDFObjectNumber&>(*y).AsReal());
    }
    strokes_.push_back(std::move(stroke));
  }
  if (GetAppearance()) return true;
  // Built once here so the strokes show; the loaded ink stays unmodified with its date.
  const PDFDate date = *Annotation::GetModificationDate();
  const bool built = GenerateAppearance();
  *Annotation::GetModificationDate() = date;
  // GenerateAppearance ends by marking the annotation modified, so the flag is cleared after it.
  SetModified(false);
  return built;
}

void InkAnnotation::RecalculateRect() {
  if (strokes_.empty() || strokes_.front()->empty()) return;
  const Math::Point& first = strokes_.front()->front();
  // Starts as a box of no size on a real point. Starting from zeros would pull the page origin
  // into every box.
  Math::Rectangle box(first.x, first.y, first.x, first.y);
  for (const std::shared_ptr<Stroke>& stroke : strokes_) {
    for (const Math::Point& point : *stroke) {
      box.left = std::min(box.left, point.x);
      box.right = std::max(box.right, point.x);
      box.bottom = std::min(box.bottom, point.y);
      box.top = std::max(box.top, point.y);
    }
  }
  // Points (10, 10) and (50, 30) give a box from (-2, -2) to (62, 42).
  box.left -= kRectMargin;
  box.bottom -= kRectMargin;
  box.right += kRectMargin;
  box.top += kRectMargin;
  // The override would scale the points onto the new box; here the box follows the points.
  Annotation::SetRect(box);
}

// An unchanged rectangle returns early, so it neither rebuilds the appearance nor marks the ink
// modified.
void InkAnnotation::SetRect(const Math::Rectangle& rect) {
  const Math::Rectangle old = GetRect();
  if (rect.left == old.left && rect.top == old.top && rect.right == old.right && rect.bottom == old.bottom) return;
  // An old side without length cannot be scaled: the points only move along it.
  const float sx = old.GetWidth() > 0.0f ? rect.GetWidth() / old.GetWidth() : 1.0f;
  const float sy = old.GetHeight() > 0.0f ? rect.GetHeight() / old.GetHeight() : 1.0f;
  // The smaller side is taken as the origin, so a rectangle with swapped sides still maps from its
  // lower left corner.
  const float oldLeft = std::min(old.left, old.right);
  const float oldBottom = std::min(old.bottom, old.top);
  const float newLeft = std::min(rect.left, rect.right);
  const float newBottom = std::min(rect.bottom, rect.top);
  // Stored before the rebuild at the end, which reads the rectangle back through GetRect.
  Annotation::SetRect(rect);
  for (const std::shared_ptr<Stroke>& stroke : strokes_) {
    for (Math::Point& point : *stroke) {
      // With an old left of 10 and width of 100, and a new left of 20 and width of 50, the scale
      // is 0.5 and x = 60 becomes (60 - 10) * 0.5 + 20 = 45.
      point.x = (point.x - oldLeft) * sx + newLeft;
      point.y = (point.y - oldBottom) * sy + newBottom;
    }
  }
  GenerateAppearance();
}

void InkAnnotation::SetColor(std::uint32_t packed) {
  MarkupAnnotation::SetColor(packed);
  // The strokes take the new colour now, not at the next move.
  GenerateAppearance();
}

void InkAnnotation::SetLineWidth(float width) {
  // Replaces the style object instead of changing it, so someone who holds the old one from
  // GetBorderStyle sees no change.
  borderStyle_ = std::make_shared<BorderStyle>(width);
  GenerateAppearance();
  Touch();
}

float InkAnnotation::GetLineWidth() const { return borderStyle_ ? borderStyle_->GetWidth() : GetBorderWidth(); }

// Also returns false when no document or repository can be reached, since the form's resources
// need one. Both checks come before anything is changed, so a failed call leaves the old
// appearance in place.
bool InkAnnotation::GenerateAppearance() {
  if (strokes_.empty()) return false;
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const std::shared_ptr<Repository> repository = document ? document->GetRepository() : nullptr;
  if (!repository) return false;
  GraphicsStateParams params;
  params.strokeColor = MarkupAnnotation::GetColor();
  params.fillColor = params.strokeColor;
  if (borderStyle_) {
    params.lineWidth = borderStyle_->GetWidth();
    if (borderStyle_->GetStyle() == BorderStyle::kDashed) params.EditExtras().dashArray = borderStyle_->GetDashArray();
  }
  auto path = std::make_unique<VectorImage>(params);
  Math::Rectangle rect = GetRect();
  // After this left and bottom are the smaller sides, as the shift of the points expects.
  rect.Normalize();
  for (const std::shared_ptr<Stroke>& stroke : strokes_) {
    // An empty stroke has no front() to read.
    if (stroke->empty()) continue;
    const Math::Point& first = stroke->front();
    // Page coordinates become form coordinates: with the rectangle's corner at (88, 188), the
    // point (100, 200) is drawn at (12, 12).
    const float x = first.x - rect.left;
    const float y = first.y - rect.bottom;
    path->MoveTo(x, y);
    // A dot: a small square whose upper right corner is the point.
    if (stroke->size() == 1) path->AppendRectangle(x - 0.5f, y - 0.5f, 0.5f, 0.5f);
    for (std::size_t i = 1; i < stroke->size(); ++i)
      path->LineTo((*stroke)[i].x - rect.left, (*stroke)[i].y - rect.bottom);
  }
  path->SetPaintKind(EPK_Stroke);
  auto form = std::make_shared<XObjectForm>();
  // The box starts at the origin to match the shifted points. Page coordinates here would clip the
  // drawing away from its box.
  form->SetFormBBox(Math::Rectangle(0.0f, rect.GetHeight(), rect.GetWidth(), 0.0f));
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  form->GetContent()->Append(std::move(path));
  form->MarkChanged();
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
  // Set on every successful build, so a caller that must not count as an edit has to reset it, as
  // Load does.
  SetModified(true);
  return true;
}

void InkAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>("Ink"));
  auto list = std::make_unique<PDFObjectArray>();
  // One flat array x, y, x, y per stroke, the layout Load reads. An empty stroke is written as an
  // empty array, which Load accepts, so the number of strokes survives.
  for (const std::shared_ptr<Stroke>& stroke : strokes_) {
    auto numbers = std::make_unique<PDFObjectArray>();
    for (const Math::Point& point : *stroke) {
      numbers->Add(std::make_unique<PDFObjectReal>(point.x));
      numbers->Add(std::make_unique<PDFObjectReal>(point.y));
    }
    list->Add(std::move(numbers));
  }
  dictionary.Set("InkList", std::move(list));
  if (borderStyle_) dictionary.Set("BS", borderStyle_->Save());
}

}  // namespace Core
