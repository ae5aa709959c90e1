#pragma once
// Polylines and polygons (subtypes PolyLine and Polygon) and the multi-point shapes of the shape
// tools. The vertices are drawn stretched from their own box onto the unrotated frame and are
// kept where they are drawn, so Vertices always says what the appearance shows. A list whose
// first and last vertex are equal, or one read as a Polygon, is closed and written as a Polygon.
// A box without width or height puts its vertices on the frame's middle line.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/point.h"
#include "core/annots/shapes/shape_annotation.h"

namespace Core {

class PolylineAnnotation : public ShapeAnnotation {
 public:
  explicit PolylineAnnotation(Repository* repository);
  PolylineAnnotation(Repository* repository, std::vector<Math::Point> vertices);
  // For the shape tools: the shape colour, default border effect and style, and the subject the
  // vertex count names.
  static std::shared_ptr<PolylineAnnotation> CreateShape(Repository* repository,
                                                         const std::vector<Math::Point>& vertices);
  static std::wstring SubjectForVertexCount(std::size_t count);
  static std::wstring GetBracesSubject() { return L"Braces"; }

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;

  const std::vector<Math::Point>& GetVertices() const { return vertices_; }
  // Maps every vertex (the tools place a new shape with it).
  void TransformVertices(const Math::Matrix& matrix);
  // Bottom-up; empty without vertices.
  Math::Rectangle GetVerticesBound() const;
  bool IsClosed() const;
  // Only a closed list of two vertices or more takes an interior colour.
  void SetInteriorColor(std::shared_ptr<Color> color);

 protected:
  // Set up as a tool's shape.
  static void PrepareShape(PolylineAnnotation& shape, const std::wstring& subject);
  bool BuildPath(VectorImage& path, const Math::Matrix& unrotated) override;
  // The vertices as they lie on the unrotated frame, before they are drawn.
  virtual void FitVertices(const Math::Rectangle& frame);
  std::vector<Math::Point>& Vertices() { return vertices_; }
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "BS", "IC", "BE", "Vertices"}; }

 private:
  std::vector<Math::Point> vertices_;
  // Read as a Polygon: closed whatever the vertices.
  bool polygon_ = false;
};

}  // namespace Core
