/*
 * Decodes a patch mesh stream into control points and corner colours at load, and turns them into
 * a triangle mesh brush on request. Loading reads the layout first, then takes patches off one bit
 * reader until it has no more; a patch may borrow an edge and two colours from the last one kept,
 * so stream order matters. Building a brush works on transformed copies of the points and leaves
 * the decoded patches as they are.
 */
#include "core/content/shadings/shading_patch.h"

#include "core/content/elements/draw_context.h"
#include "core/content/shadings/mesh_bit_reader.h"
#include "core/content/shadings/patch_subdivision.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/gradient_brush.h"
#include "graphics/render_target.h"
#include "graphics/tri_mesh_gradient.h"

namespace Core {
namespace {

constexpr int Index(int i, int j) { return 4 * i + j; }

// Stream order of the points after the first edge: the rest of the boundary, then (tensor) the
// inner points.
constexpr int kBoundary[] = {Index(1, 3), Index(2, 3), Index(3, 3), Index(3, 2),
                             Index(3, 1), Index(3, 0), Index(2, 0), Index(1, 0)};
// The order runs round the inner square, 5, 6, 10, 9, and not row by row; reading it by rows would
// swap the last two points and twist the patch.
constexpr int kInner[] = {Index(1, 1), Index(1, 2), Index(2, 2), Index(2, 1)};
// The previous patch's edge that a flag continues, as the new P(0,0) to P(0,3), and the
// previous colours that become the new colours 0 and 1.
constexpr int kEdges[3][4] = {{Index(0, 3), Index(1, 3), Index(2, 3), Index(3, 3)},
                              {Index(3, 3), Index(3, 2), Index(3, 1), Index(3, 0)},
                              {Index(3, 0), Index(2, 0), Index(1, 0), Index(0, 0)}};
// Row flag - 1 must name the corners at the two ends of the same row of kEdges: flag 1 continues
// P(0,3) to P(3,3), whose colours are 1 and 2.
constexpr int kEdgeColors[3][2] = {{1, 2}, {2, 3}, {3, 0}};

// Each inner point is a weighted sum of boundary points whose weights add up to 9, so an evenly
// spaced patch stays even: with x equal to i, p11 is (6 * 1 - 2 * 3 + 3 * 4 - 3) / 9 = 1. All
// twelve boundary points must be set before the call.
void FillCoonsInner(ShadingPatch::Patch& patch) {
  for (std::size_t k = 0; k < 2; ++k) {
    auto p = [&](int i, int j) { return patch.points[static_cast<std::size_t>(Index(i, j))][k]; };
    const float p11 =
        (-4 * p(0, 0) + 6 * (p(0, 1) + p(1, 0)) - 2 * (p(0, 3) + p(3, 0)) + 3 * (p(3, 1) + p(1, 3)) - p(3, 3)) / 9;
    const float p12 =
        (-4 * p(0, 3) + 6 * (p(0, 2) + p(1, 3)) - 2 * (p(0, 0) + p(3, 3)) + 3 * (p(3, 2) + p(1, 0)) - p(3, 0)) / 9;
    const float p21 =
        (-4 * p(3, 0) + 6 * (p(3, 1) + p(2, 0)) - 2 * (p(3, 3) + p(0, 0)) + 3 * (p(0, 1) + p(2, 3)) - p(0, 3)) / 9;
    const float p22 =
        (-4 * p(3, 3) + 6 * (p(3, 2) + p(2, 3)) - 2 * (p(3, 0) + p(0, 3)) + 3 * (p(0, 2) + p(2, 0)) - p(0, 0)) / 9;
    patch.points[Index(1, 1)][k] = p11;
    patch.points[Index(1, 2)][k] = p12;
    patch.points[Index(2, 1)][k] = p21;
    patch.points[Index(2, 2)][k] = p22;
  }
}

}  // namespace

ShadingPatch::~ShadingPatch() = default;

void ShadingPatch::DoLoad(const PDFObject& object, Repository* repository) {
  patches_.clear();
  if (object.GetType() != EPOT_Stream) return;
  Shading::DoLoad(object, repository);
  IObjectSource* file = FileOf(repository);
  layout_.Read(object, file, GetColorSpace().get(), true, "Core::ShadingPatch::DoLoad");
  // The reader gets a span over these bytes, so the string must outlive the decoding loop.
  const std::string data = const_cast<PDFObjectStream&>(static_cast<const PDFObjectStream&>(object)).GetData(file);
  MeshBitReader reader(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  while (reader.HasMore()) DecodeNext(reader);
}

void ShadingPatch::DoUnload() {
  layout_.Clear();
  patches_.clear();
  patches_.shrink_to_fit();
  Shading::DoUnload();
}

// A failed read returns before push_back, so a half-read patch never enters the list. The loader
// ignores the result and goes on while the reader has more, which lets patches after a dropped one
// still load.
bool ShadingPatch::DecodeNext(MeshBitReader& reader) {
  reader.Align();
  std::uint32_t flag = 0;
  if (!reader.ReadBits(layout_.bitsPerFlag, flag)) return false;
  Patch patch;
  auto readPoint = [&](int index) {
    auto& point = patch.points[static_cast<std::size_t>(index)];
    return layout_.ReadPoint(reader, point[0], point[1]);
  };
  // Flag 0 and flags above 3 start a new patch with its own first edge and four colours; only 1 to
  // 3 may index the edge tables.
  const bool continues = flag >= 1 && flag <= 3;
  if (!continues) {
    for (int j = 0; j < 4; ++j) {
      if (!readPoint(Index(0, j))) return false;
    }
  } else if (!patches_.empty()) {
    const Patch& previous = patches_.back();
    for (int j = 0; j < 4; ++j)
      patch.points[static_cast<std::size_t>(Index(0, j))] =
          previous.points[static_cast<std::size_t>(kEdges[flag - 1][j])];
    patch.colors[0] = previous.colors[static_cast<std::size_t>(kEdgeColors[flag - 1][0])];
    patch.colors[1] = previous.colors[static_cast<std::size_t>(kEdgeColors[flag - 1][1])];
  }
  for (const int index : kBoundary) {
    if (!readPoint(index)) return false;
  }
  if (HasInnerPoints()) {
    for (const int index : kInner) {
      if (!readPoint(index)) return false;
    }
  } else {
    FillCoonsInner(patch);
  }
  for (std::size_t c = continues ? 2 : 0; c < 4; ++c) {
    if (!layout_.ReadColor(reader, patch.colors[c].data())) return false;
  }
  // A patch that continues the edge of no patch is read past and dropped.
  if (continues && patches_.empty()) return false;
  patches_.push_back(patch);
  return true;
}

std::shared_ptr<Graphics::Brush> ShadingPatch::MakeBrush(const DrawContext& context, float) {
  const Graphics::Matrix toDevice = context.GetTarget()->GetTransform();
  const ColorSpace* space = GetColorSpace().get();
  PatchSubdivision subdivision(layout_.valuesPerVertex,
                               [&](const float* values) { return layout_.ToRGB(values, space); });
  std::vector<Graphics::Vertex> strip;
  for (const Patch& patch : patches_) {
    DevicePatch device;
    for (std::size_t i = 0; i < 16; ++i) {
      const Graphics::Point<float> mapped =
          toDevice.TransformPoint(Graphics::Point<float>(patch.points[i][0], patch.points[i][1]));
      device.points[2 * i] = mapped.x;
      device.points[2 * i + 1] = mapped.y;
    }
    device.colors = patch.colors;
    subdivision.Add(device, strip);
  }
  // Concurrent brush requests may all store here, so the count is that of whichever stored last.
  lastCells_ = subdivision.GetFinalCells();
  // Fewer than three vertices make no triangle, so a mesh without patches or cells yields no
  // brush.
  if (strip.size() < 3) return nullptr;
  auto gradient = std::make_shared<Graphics::TriMeshGradient>(strip.data(), static_cast<unsigned int>(strip.size()));
  // The points are device pixels already: the brush keeps the identity transform.
  return std::make_shared<Graphics::GradientBrush>(gradient);
}

}  // namespace Core
