/*
 * Decodes triangle meshes into one strip and paints that strip. A derived DoLoad calls LoadMesh,
 * which reads the layout and then calls the derived DecodeNext until the data is used up;
 * DecodeNext takes vertices from ReadVertex and adds to strip_. MakeBrush hands the finished strip
 * to a mesh gradient.
 */
#include "core/content/shadings/shading_gouraud.h"

#include "core/content/elements/draw_context.h"
#include "core/content/shadings/mesh_bit_reader.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/gradient_brush.h"
#include "graphics/render_target.h"
#include "graphics/tri_mesh_gradient.h"

namespace Core {

ShadingGouraud::~ShadingGouraud() = default;

void ShadingGouraud::LoadMesh(const PDFObject& object, Repository* repository, bool readFlag, const char* loader) {
  if (object.GetType() != EPOT_Stream) ThrowShadingLoadError(loader);
  Shading::DoLoad(object, repository);
  IObjectSource* file = FileOf(repository);
  // Must follow Shading::DoLoad, because the layout is read against the colour space.
  layout_.Read(object, file, GetColorSpace().get(), readFlag, loader);
  strip_.clear();
  // A copy of the decoded data: the stream itself stays as the file keeps it.
  const std::string data = const_cast<PDFObjectStream&>(static_cast<const PDFObjectStream&>(object)).GetData(file);
  // The reader only views data, which therefore has to outlive it.
  MeshBitReader reader(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  while (reader.HasMore()) DecodeNext(reader);
}

void ShadingGouraud::DoUnload() {
  layout_.Clear();
  strip_.clear();
  // clear() keeps the capacity; this asks for the memory back as well.
  strip_.shrink_to_fit();
  Shading::DoUnload();
}

bool ShadingGouraud::ReadVertex(MeshBitReader& reader, Graphics::Vertex& vertex) const {
  float x = 0, y = 0;
  float values[MeshLayout::kMaxColorValues] = {};
  if (!layout_.ReadPoint(reader, x, y) || !layout_.ReadColor(reader, values)) return false;
  vertex.point = Graphics::Point<float>(x, y);
  vertex.color = Graphics::Color(layout_.ToRGB(values, GetColorSpace().get()));
  return true;
}

// The arguments must not refer to elements of strip_, since the first push_back may move them.
// Joining p, q, r to a strip ending in a, b, c gives a, b, c, c, p, p, q, r: the four triangles
// between abc and pqr each repeat a vertex and have no area.
void ShadingGouraud::AppendTriangle(const Graphics::Vertex& p, const Graphics::Vertex& q, const Graphics::Vertex& r) {
  if (!strip_.empty()) {
    const Graphics::Vertex last = strip_.back();
    strip_.push_back(last);
    strip_.push_back(p);
  }
  strip_.push_back(p);
  strip_.push_back(q);
  strip_.push_back(r);
}

std::shared_ptr<Graphics::Brush> ShadingGouraud::MakeBrush(const DrawContext& context, float) {
  if (strip_.size() < 3) return nullptr;
  auto gradient = std::make_shared<Graphics::TriMeshGradient>(strip_.data(), static_cast<unsigned int>(strip_.size()));
  auto brush = std::make_shared<Graphics::GradientBrush>(gradient);
  brush->SetTransform(context.GetTarget()->GetTransform());
  return brush;
}

}  // namespace Core
