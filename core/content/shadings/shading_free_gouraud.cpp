/*
 * Decodes a free-form triangle mesh one flagged record at a time. LoadMesh calls DecodeNext until
 * the data runs out, and each triangle goes to the shared strip through AppendTriangle.
 */
#include "core/content/shadings/shading_free_gouraud.h"

#include "core/content/shadings/mesh_bit_reader.h"

namespace Core {

ShadingFreeGouraud::~ShadingFreeGouraud() = default;

void ShadingFreeGouraud::DoLoad(const PDFObject& object, Repository* repository) {
  LoadMesh(object, repository, true, "Core::ShadingGouraud::DoLoad");
}

bool ShadingFreeGouraud::DecodeNext(MeshBitReader& reader) {
  reader.Align();
  std::uint32_t flag = 0;
  if (!reader.ReadBits(layout_.bitsPerFlag, flag)) return false;
  if (flag == 0) {
    Graphics::Vertex e, f, g;
    // The flags of the second and third vertices are read only to move past them; the first flag
    // has already decided on a new triangle.
    std::uint32_t ignored = 0;
    if (!ReadVertex(reader, e)) return false;
    reader.Align();
    if (!reader.ReadBits(layout_.bitsPerFlag, ignored) || !ReadVertex(reader, f)) return false;
    reader.Align();
    if (!reader.ReadBits(layout_.bitsPerFlag, ignored) || !ReadVertex(reader, g)) return false;
    AppendTriangle(e, f, g);
    return true;
  }
  if (flag == 1 || flag == 2) {
    Graphics::Vertex w;
    if (!ReadVertex(reader, w)) return false;
    // A vertex that continues no triangle is dropped.
    if (strip_.size() < 3) return false;
    const std::size_t n = strip_.size();
    // AppendTriangle adds its three vertices last, so the strip's tail is the previous triangle.
    // They are copied because appending can move the strip's storage and leave references
    // dangling.
    const Graphics::Vertex x = strip_[n - 3], y = strip_[n - 2], z = strip_[n - 1];
    if (flag == 1) {
      AppendTriangle(y, z, w);
    } else {
      AppendTriangle(x, z, w);
    }
    return true;
  }
  return false;
}

}  // namespace Core
