/*
 * Decodes a lattice mesh row by row and stitches each row to the one before it. DoLoad has to set
 * verticesPerRow_ before LoadMesh, which calls DecodeNext during the load. previousRow_ carries
 * state between those calls and is emptied once decoding ends.
 */
#include "core/content/shadings/shading_lattice_gouraud.h"

#include "core/content/shadings/mesh_bit_reader.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

ShadingLatticeGouraud::~ShadingLatticeGouraud() = default;

void ShadingLatticeGouraud::DoLoad(const PDFObject& object, Repository* repository) {
  constexpr const char* kLoader = "Core::ShadingLatticeGouraud::DoLoad";
  if (object.GetType() != EPOT_Stream) ThrowShadingLoadError(kLoader);
  verticesPerRow_ =
      PDFObjectLoad::GetPDFObjectInt(PDFObjectLoad::GetEntry(object, "VerticesPerRow"), FileOf(repository));
  // One vertex a row makes no triangle.
  if (verticesPerRow_ < 2) ThrowShadingLoadError(kLoader);
  previousRow_.clear();
  LoadMesh(object, repository, false, kLoader);
  previousRow_.clear();
}

void ShadingLatticeGouraud::DoUnload() {
  previousRow_.clear();
  ShadingGouraud::DoUnload();
}

bool ShadingLatticeGouraud::DecodeNext(MeshBitReader& reader) {
  reader.Align();
  // A row longer than the data left is never read: its vertices are not allocated either.
  const std::uint64_t vertexBits =
      2 * static_cast<std::uint64_t>(layout_.bitsPerCoordinate) +
      static_cast<std::uint64_t>(layout_.valuesPerVertex) * static_cast<std::uint64_t>(layout_.bitsPerComponent);
  // With 16-bit coordinates and three 8-bit values a vertex takes 56 bits, so a row of 3 needs
  // 168. The product is formed in 64 bits to keep a huge VerticesPerRow from overflowing.
  if (static_cast<std::uint64_t>(verticesPerRow_) * vertexBits > reader.GetBitsLeft()) {
    // Needed to end the loop in LoadMesh, which goes on while data is left, whatever is returned
    // here.
    reader.SkipToEnd();
    return false;
  }
  std::vector<Graphics::Vertex> row(static_cast<std::size_t>(verticesPerRow_));
  for (auto& vertex : row) {
    if (!ReadVertex(reader, vertex)) return false;
  }
  // The first row has no partner yet, so it is only remembered.
  if (previousRow_.empty()) {
    previousRow_ = std::move(row);
    return true;
  }
  // Repeating the first and last vertex joins this band to its neighbours with zero-area
  // triangles. Rows of 3 add 8 vertices a band.
  strip_.push_back(previousRow_.front());
  for (std::size_t i = 0; i < row.size(); ++i) {
    strip_.push_back(previousRow_[i]);
    strip_.push_back(row[i]);
  }
  strip_.push_back(row.back());
  // The row becomes the upper edge of the next band, so n rows give n - 1 bands.
  previousRow_ = std::move(row);
  return true;
}

}  // namespace Core
