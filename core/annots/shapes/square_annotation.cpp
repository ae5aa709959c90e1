/*
 * Draws a rectangle or an ellipse into the upright frame, and reads and writes the entries that
 * tell the two apart. One flag, circle_, decides the path and the subtype written; it can differ
 * from GetKind once a drawn square has been turned into a circle. Loading settles the flag before
 * it asks for a missing appearance, because that drawing goes through BuildPath.
 */
#include "core/annots/shapes/square_annotation.h"

#include "common/localization/localization_manager.h"
#include "core/annots/annotations/border_style.h"
#include "core/annots/shapes/border_effect.h"
#include "core/annots/shapes/shape_frame.h"
#include "core/content/color/color.h"
#include "core/content/elements/vector_image.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// DeviceRGB (0.301, 0.509, 0.721), packed 0x00BBGGRR.
constexpr std::uint32_t kShapeColor = 0xB8824D;

}  // namespace

SquareAnnotation::SquareAnnotation(Repository* repository, std::int32_t kind)
    : ShapeAnnotation(repository, kind), circle_(kind == kCircle) {
  // A new object counts as unedited until something changes it.
  SetModified(false);
}

std::shared_ptr<SquareAnnotation> SquareAnnotation::CreateEmptySquare(Repository* repository) {
  return std::make_shared<SquareAnnotation>(repository);
}

std::shared_ptr<SquareAnnotation> SquareAnnotation::CreateSquare(Repository* repository) {
  return MakeForTool(std::make_shared<SquareAnnotation>(repository));
}

std::shared_ptr<SquareAnnotation> SquareAnnotation::CreateCircle(Repository* repository) {
  std::shared_ptr<SquareAnnotation> circle = MakeForTool(std::make_shared<SquareAnnotation>(repository, kCircle));
  // MakeForTool has just named it Rectangle, so the subject has to be replaced afterwards.
  circle->SetSubject(L"Oval");
  return circle;
}

std::shared_ptr<SquareAnnotation> SquareAnnotation::MakeForTool(std::shared_ptr<SquareAnnotation> square) {
  square->CreatePopup();
  square->SetBorderEffect(BorderEffect::CreateDefaultBorderEffect());
  square->StoreBorderStyle(std::make_shared<BorderStyle>());
  // Named through MarkupAnnotation, the call bypasses the override in ShapeAnnotation.
  square->MarkupAnnotation::SetColor(kShapeColor);
  square->SetSubject(L"Rectangle");
  return square;
}

void SquareAnnotation::MakeCircle() {
  // Our drawing of a circle is named Oval, as the circle tool shows it.
  SetSubject(L"Oval");
  circle_ = true;
  Touch();
}

std::wstring SquareAnnotation::GetDisplayName() const {
  // Only a square turned into a circle needs the Oval name; one made as kCircle takes the
  // inherited name, and so does a plain square.
  if (!circle_ || GetKind() == kCircle) return ShapeAnnotation::GetDisplayName();
  const std::wstring text = Common::LocalizationManager::Instance().LoadString(L"IDS_PROPERTIES_PANE_OVAL");
  return text.empty() ? L"Oval" : text;
}

bool SquareAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  // A missing Subtype leaves circle_ as the constructor set it, but one that is present must be a
  // name, and either Square or Circle.
  if (const PDFObject* subtype = dictionary.Get("Subtype")) {
    const PDFObject* resolved = subtype->Resolve(file);
    if (!resolved || resolved->GetType() != EPOT_Name) return false;
    const std::string& name = static_cast<const PDFObjectName&>(*resolved).GetName();
    if (name == "Square") {
      circle_ = false;
    } else if (name == "Circle") {
      circle_ = true;
    } else {
      return false;
    }
  }
  LoadShapeEntries(dictionary);
  if (const PDFObject* differences = dictionary.Get("RD")) {
    const PDFObject* resolved = differences->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Array && static_cast<const PDFObjectArray&>(*resolved).Size() == 4) {
      const auto& array = static_cast<const PDFObjectArray&>(*resolved);
      float values[4] = {};
      bool numbers = true;
      for (std::size_t i = 0; i < 4; ++i) {
        const PDFObjectNumber* number = array.Get(i)->ToNumber(file);
        numbers = numbers && number;
        if (number) values[i] = number->AsReal();
      }
      // The array runs left, bottom, right, top while Rectangle takes left, top, right, bottom: [1
      // 2 3 4] becomes Rectangle(1, 4, 3, 2). A single entry that is not a number discards the
      // whole array.
      if (numbers) differences_ = Math::Rectangle(values[0], values[3], values[2], values[1]);
    }
  }
  // Comes last, since the drawing depends on circle_ and on the border and colours read above.
  BuildMissingAppearance();
  return true;
}

void SquareAnnotation::SetInteriorColor(std::shared_ptr<Color> color) {
  StoreInteriorColor(std::move(color));
  Touch();
  UpdateAppearance();
}

void SquareAnnotation::AddEllipse(VectorImage& path, const Math::Rectangle& box) {
  const float cx = (box.left + box.right) / 2.0f;
  const float cy = (box.bottom + box.top) / 2.0f;
  const float rx = (box.right - box.left) / 2.0f;
  const float ry = (box.top - box.bottom) / 2.0f;
  const float k = kCircleK;
  // For a box 100 wide and 50 high at the origin the path starts at (50, 50); the first curve
  // leaves along the top with a control point near (77.6, 50) and ends at (100, 25).
  path.MoveTo(cx, cy + ry);
  path.CurveTo(cx + k * rx, cy + ry, cx + rx, cy + k * ry, cx + rx, cy);
  path.CurveTo(cx + rx, cy - k * ry, cx + k * rx, cy - ry, cx, cy - ry);
  path.CurveTo(cx - k * rx, cy - ry, cx - rx, cy - k * ry, cx - rx, cy);
  path.CurveTo(cx - rx, cy + k * ry, cx - k * rx, cy + ry, cx, cy + ry);
  path.ClosePath();
}

bool SquareAnnotation::BuildPath(VectorImage& path, const Math::Matrix& unrotated) {
  // The unrotated frame is axis-aligned: its box is the unit square mapped.
  const Math::Rectangle frame = ShapeFrame::Bound(unrotated);
  if (circle_) {
    AddEllipse(path, frame);
  } else {
    path.MoveTo(frame.left, frame.bottom);
    path.LineTo(frame.right, frame.bottom);
    path.LineTo(frame.right, frame.top);
    path.LineTo(frame.left, frame.top);
    path.LineTo(frame.left, frame.bottom);
    path.ClosePath();
  }
  return true;
}

void SquareAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  // Taken from circle_ and not from GetKind, so that a square turned into a circle is saved as a
  // circle.
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>(circle_ ? "Circle" : "Square"));
  WriteShapeEntries(dictionary);
  if (differences_) {
    auto array = std::make_unique<PDFObjectArray>();
    for (const float value : {differences_->left, differences_->bottom, differences_->right, differences_->top})
      array->Add(std::make_unique<PDFObjectReal>(value));
    dictionary.Set("RD", std::move(array));
  }
}

}  // namespace Core
