/*
 * Holds a list of vertices and draws it through the shape base class: UpdateAppearance there calls
 * BuildPath here, which first has FitVertices move the vertices onto the unrotated frame and then
 * traces them. Drawing therefore changes the stored vertices, and WriteOwnEntries saves them as
 * last fitted. A derived shape adjusts its outline by overriding FitVertices. The frame comes from
 * the base class's matrix, so code that moves vertices must keep that matrix in step.
 */
#include "core/annots/shapes/polyline_annotation.h"

#include <algorithm>

#include "core/annots/annotations/border_style.h"
#include "core/annots/shapes/border_effect.h"
#include "core/annots/shapes/shape_frame.h"
#include "core/content/elements/vector_image.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// DeviceRGB (0.301, 0.509, 0.721), packed 0x00BBGGRR.
constexpr std::uint32_t kShapeColor = 0xB8824D;

// Where `value` lies in [low, high] as 0..1; the middle for a range without length.
float Fraction(float value, float low, float high) { return high > low ? (value - low) / (high - low) : 0.5f; }

}  // namespace

PolylineAnnotation::PolylineAnnotation(Repository* repository) : ShapeAnnotation(repository, kPolyline) {
  SetModified(false);
}

PolylineAnnotation::PolylineAnnotation(Repository* repository, std::vector<Math::Point> vertices)
    : ShapeAnnotation(repository, kPolyline), vertices_(std::move(vertices)) {
  // The frame starts on the vertices.
  if (!vertices_.empty()) Annotation::SetRect(GetVerticesBound());
  SetModified(false);
}

// Only the count decides: any list of 5 vertices is a Triangle, whatever its outline.
std::wstring PolylineAnnotation::SubjectForVertexCount(std::size_t count) {
  switch (count) {
    case 5: return L"Triangle";
    case 8: return L"Block Arrow";
    case 12: return L"Star";
    case 14: return L"Multiply";
    case 26: return L"Explosion";
    case 44: return L"Braces";
    default: return L"Multipoint shape";
  }
}

// Runs on a finished object rather than in the constructor, where the virtual calls behind
// UpdateAppearance would not reach a derived FitVertices.
void PolylineAnnotation::PrepareShape(PolylineAnnotation& shape, const std::wstring& subject) {
  shape.CreatePopup();
  // The base setter is named because ShapeAnnotation's would draw right away. The one drawing
  // comes last, when colour, effect, style and subject are in place.
  shape.MarkupAnnotation::SetColor(kShapeColor);
  shape.SetBorderEffect(BorderEffect::CreateDefaultBorderEffect());
  shape.StoreBorderStyle(std::make_shared<BorderStyle>());
  shape.SetSubject(subject);
  shape.UpdateAppearance();
}

std::shared_ptr<PolylineAnnotation> PolylineAnnotation::CreateShape(Repository* repository,
                                                                    const std::vector<Math::Point>& vertices) {
  auto shape = std::make_shared<PolylineAnnotation>(repository, vertices);
  PrepareShape(*shape, SubjectForVertexCount(vertices.size()));
  return shape;
}

bool PolylineAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  polygon_ = GetSubtype() == "Polygon";
  // Runs before the vertices are read, and sets the matrix when the file brings a form as
  // appearance. Without an appearance the matrix is set from the vertices further down.
  LoadShapeEntries(dictionary);
  vertices_.clear();
  const PDFObject* entry = dictionary.Get("Vertices");
  if (entry && entry->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*entry);
    const auto isNumber = [](const PDFObject* value) {
      return value && (value->GetType() == EPOT_Int || value->GetType() == EPOT_Real);
    };
    for (std::size_t i = 0; i + 1 < array.Size(); i += 2) {
      const PDFObject* x = array.Get(i);
      const PDFObject* y = array.Get(i + 1);
      // A pair that is not two numbers is skipped and reading goes on with the next pair, unlike
      // ink, where it fails the load.
      if (!isNumber(x) || !isNumber(y)) continue;
      vertices_.emplace_back(static_cast<const PDFObjectNumber&>(*x).AsReal(),
                             static_cast<const PDFObjectNumber&>(*y).AsReal());
    }
  }
  if (!GetAppearance() && !vertices_.empty()) {
    // Drawn where the vertices lie: a file's Rect is often only a loose box around them.
    const PDFDate date = *Annotation::GetModificationDate();
    const bool modified = IsModified();
    // With the frame equal to the vertices' own box, FitVertices maps each vertex onto itself,
    // apart from rounding, so building the appearance does not move the shape.
    SetMatrix(ShapeFrame::Placed(GetVerticesBound(), 0.0f));
    *Annotation::GetModificationDate() = date;
    SetModified(modified);
  }
  BuildMissingAppearance();
  return true;
}

// Neither the rectangle nor the matrix follows. The next BuildPath fits the vertices to the frame
// again, so the frame has to be placed to match or the move is undone.
void PolylineAnnotation::TransformVertices(const Math::Matrix& matrix) {
  for (Math::Point& vertex : vertices_) matrix.TransformPoint(vertex);
}

Math::Rectangle PolylineAnnotation::GetVerticesBound() const {
  if (vertices_.empty()) return {};
  Math::Rectangle box(vertices_.front().x, vertices_.front().y, vertices_.front().x, vertices_.front().y);
  for (const Math::Point& vertex : vertices_) {
    box.left = std::min(box.left, vertex.x);
    box.right = std::max(box.right, vertex.x);
    box.bottom = std::min(box.bottom, vertex.y);
    box.top = std::max(box.top, vertex.y);
  }
  return box;
}

bool PolylineAnnotation::IsClosed() const {
  // A single vertex equals itself but does not count as closed, hence the minimum of two.
  return polygon_ || (vertices_.size() >= 2 && vertices_.front() == vertices_.back());
}

void PolylineAnnotation::SetInteriorColor(std::shared_ptr<Color> color) {
  // An open list ignores the call without a sign to the caller: nothing is stored, marked or
  // drawn.
  if (vertices_.size() < 2 || !IsClosed()) return;
  StoreInteriorColor(std::move(color));
  Touch();
  UpdateAppearance();
}

void PolylineAnnotation::FitVertices(const Math::Rectangle& frame) {
  // Taken once before the loop, which overwrites the vertices it is computed from.
  const Math::Rectangle bound = GetVerticesBound();
  for (Math::Point& vertex : vertices_) {
    // In a bound from 10 to 20, x = 15 lies at 0.5; on a frame with left 100 and width 50 it lands
    // at 125.
    vertex.x = frame.left + Fraction(vertex.x, bound.left, bound.right) * frame.GetWidth();
    vertex.y = frame.bottom + Fraction(vertex.y, bound.bottom, bound.top) * frame.GetHeight();
  }
}

bool PolylineAnnotation::BuildPath(VectorImage& path, const Math::Matrix& unrotated) {
  FitVertices(ShapeFrame::Bound(unrotated));
  // Still a success: UpdateAppearance then installs a form with an empty path, whereas false would
  // make it stop.
  if (vertices_.empty()) return true;
  path.MoveTo(vertices_.front().x, vertices_.front().y);
  // The loop begins with the first vertex again, so even a lone vertex gets a line, of zero
  // length.
  for (const Math::Point& vertex : vertices_) path.LineTo(vertex.x, vertex.y);
  if (IsClosed()) path.ClosePath();
  return true;
}

void PolylineAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>(IsClosed() ? "Polygon" : "PolyLine"));
  WriteShapeEntries(dictionary);
  auto array = std::make_unique<PDFObjectArray>();
  for (const Math::Point& vertex : vertices_) {
    array->Add(std::make_unique<PDFObjectReal>(vertex.x));
    array->Add(std::make_unique<PDFObjectReal>(vertex.y));
  }
  dictionary.Set("Vertices", std::move(array));
}

}  // namespace Core
