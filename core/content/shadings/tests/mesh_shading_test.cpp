// Mesh shadings: the triangles that free-form and lattice data make, the decoding of codes and
// Decode ranges, the cells of patch subdivision, the checks on hostile layouts, and several
// threads building brushes from one patch mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <thread>

#include "core/content/shadings/mesh_layout.h"
#include "core/content/shadings/patch_subdivision.h"
#include "core/content/shadings/shading_coons_patch.h"
#include "core/content/shadings/shading_free_gouraud.h"
#include "core/content/shadings/shading_lattice_gouraud.h"
#include "core/content/shadings/tests/shading_fixture.h"
#include "core/objects/base/core_exception.h"
#include "graphics/gradient_brush.h"
#include "graphics/tri_mesh_gradient.h"

namespace mesh_shading_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ShadingPages::ShadingFile;
using ShadingPages::TargetWith;

// Vertices are named by their position: x is the letter's index, y a fixed height per name.
struct Named {
  // NameAt finds a vertex by its exact position, so no two entries of one list may share both x
  // and y.
  char name;
  std::uint8_t x, y;
};

// A free-form mesh with 8-bit flags, coordinates and one gray component.
std::string FreeForm(const std::vector<std::pair<std::uint8_t, Named>>& vertices, const std::string& extra = "") {
  // Each vertex takes four bytes: flag, x, y and gray. The Decode range 0 to 255 matches the 8-bit
  // codes, so a byte of 60 comes back as coordinate 60 and the names can be looked up.
  Bytes data;
  for (const auto& [flag, v] : vertices) data.insert(data.end(), {flag, v.x, v.y, 128});
  return ShadingPages::HexStream(
      "/ShadingType 4 /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
      "/Decode [0 255 0 255 0 1] " +
          extra,
      data);
}

// Exact float comparison works because the coordinates are small whole numbers; a vertex that
// matches no entry shows up as a question mark in the result.
std::string NameAt(const Graphics::Vertex& v, const std::vector<Named>& names) {
  for (const auto& n : names) {
    if (v.point.x == n.x && v.point.y == n.y) return std::string(1, n.name);
  }
  return "?";
}

// The triangles of the strip with an area, each as its sorted corner names.
std::set<std::string> Triangles(const std::vector<Graphics::Vertex>& strip, const std::vector<Named>& names) {
  std::set<std::string> found;
  // In a strip each window of three neighbouring vertices is a triangle. Repeated vertices join
  // separate triangles, and the windows over them have no area. Writing i + 2 < size keeps strips
  // of fewer than three vertices from wrapping the unsigned size.
  for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
    const auto &a = strip[i].point, &b = strip[i + 1].point, &c = strip[i + 2].point;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) continue;
    std::string corners = NameAt(strip[i], names) + NameAt(strip[i + 1], names) + NameAt(strip[i + 2], names);
    // Sorting makes the name independent of winding and of the corner it starts with, so FGH and
    // HGF count as one.
    std::sort(corners.begin(), corners.end());
    found.insert(corners);
  }
  return found;
}

// Flag 1 keeps the last two vertices of the previous triangle, flag 2 its first and last: after
// EFG, H makes FGH or EGH. A skipped vertex leaves the state alone, so J with flag 1 after the
// unknown flag 7 still joins F and G.
TEST(FreeFormMeshTest, FlagsMakeTheTrianglesOfTheirTable) {
  const std::vector<Named> names = {{'E', 10, 10}, {'F', 60, 12},   {'G', 30, 50},   {'H', 80, 70},
                                    {'J', 20, 90}, {'K', 100, 100}, {'L', 140, 110}, {'M', 120, 150}};
  // The result of find_if is dereferenced at once, so only letters in names may be asked for.
  auto v = [&](char name) {
    return *std::find_if(names.begin(), names.end(), [&](const Named& n) { return n.name == name; });
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint8_t, Named>> data;
    std::set<std::string> triangles;
  } cases[] = {
      {"flags 0 0 0 1 1", {{0, v('E')}, {0, v('F')}, {0, v('G')}, {1, v('H')}, {1, v('J')}}, {"EFG", "FGH", "GHJ"}},
      {"flags 0 0 0 2 2", {{0, v('E')}, {0, v('F')}, {0, v('G')}, {2, v('H')}, {2, v('J')}}, {"EFG", "EGH", "EHJ"}},
      {"two separate triangles never connect",
       {{0, v('E')}, {0, v('F')}, {0, v('G')}, {0, v('K')}, {0, v('L')}, {0, v('M')}},
       {"EFG", "KLM"}},
      {"a flag 1 before any triangle is skipped", {{1, v('H')}, {0, v('E')}, {0, v('F')}, {0, v('G')}}, {"EFG"}},
      {"an unknown flag is skipped", {{0, v('E')}, {0, v('F')}, {0, v('G')}, {7, v('H')}, {1, v('J')}}, {"EFG", "FGJ"}},
      {"data ending inside a triangle ends the mesh", {{0, v('E')}, {0, v('F')}}, {}},
  };
  std::vector<std::string> objects;
  for (const auto& c : cases) objects.push_back(FreeForm(c.data));
  ShadingFile file(objects);
  ASSERT_TRUE(file.IsLoaded());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    auto mesh = file.Get<Core::ShadingFreeGouraud>(static_cast<int>(i));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(Triangles(mesh->GetStrip(), names), cases[i].triangles);
  }
}

// Read in windows of three, the strip aabABBbbcBCC gives aab without area, then abA and bAB as the
// triangles of the first cell, ABB to bbc as joins, and bcB and cBC as the second cell.
TEST(LatticeMeshTest, RowsPairUpIntoTheStripOfTheirTable) {
  // VerticesPerRow 2, three rows a, b, c; no BitsPerFlag.
  Bytes data;
  // Lower case is the left column and upper case the right; the list is in stream order, row by
  // row.
  const std::vector<Named> names = {{'a', 0, 0},   {'A', 50, 0}, {'b', 0, 40},
                                    {'B', 50, 40}, {'c', 0, 80}, {'C', 50, 80}};
  for (const auto& n : names) data.insert(data.end(), {n.x, n.y, 200});
  ShadingFile file({ShadingPages::HexStream(
      "/ShadingType 5 /BitsPerCoordinate 8 /BitsPerComponent 8 /VerticesPerRow 2 /Decode [0 255 0 255 0 1]", data)});
  auto mesh = file.Get<Core::ShadingLatticeGouraud>(0);
  ASSERT_TRUE(mesh);
  std::string strip;
  for (const auto& vertex : mesh->GetStrip()) strip += NameAt(vertex, names);
  EXPECT_EQ(strip, "aabABBbbcBCC") << "a(0) a(0) b(0) a(1) b(1) b(1), rows one and two, then two and three";
  EXPECT_EQ(Triangles(mesh->GetStrip(), names), (std::set<std::string>{"Aab", "ABb", "Bbc", "BCc"}));
  EXPECT_NEAR(mesh->GetStrip().front().color.r, 200.0f / 255, 1.5f / 255) << "gray 200/255 as RGB";
}

// A code maps to min + code / (2^bits - 1) * (max - min): 51 of 255 is 0.2, and -10 + 0.2 * 20 =
// -6. The two codes next to the middle of the 32-bit range both land on 0 within the tolerance.
TEST(MeshLayoutTest, CodesMapOntoTheirDecodeRanges) {
  struct Case {
    std::uint32_t code;
    int bits;
    float expected;
  } cases[] = {
      {0, 8, -10.0f},          {255, 8, 10.0f},         {51, 8, -6.0f}, {0xFFFFFFFFu, 32, 10.0f},
      {0x80000000u, 32, 0.0f}, {0x7FFFFFFFu, 32, 0.0f}, {1, 1, 10.0f},
  };
  for (const auto& c : cases) {
    // The shift is done in 64 bits because shifting a 32-bit value by 32 is undefined. A double
    // holds the 32-bit maximum exactly, which a float could not.
    const double maximum = static_cast<double>((std::uint64_t{1} << c.bits) - 1);
    EXPECT_NEAR(Core::MeshLayout::DecodeValue(c.code, maximum, -10, 10), c.expected, 1e-5)
        << c.code << " in " << c.bits << " bits";
  }
}

// Each case spoils one entry of an otherwise complete layout. Decode needs a pair each for x, y
// and the gray component, so four numbers are too few.
TEST(MeshLayoutTest, HostileLayoutsRaiseTheLoadError) {
  const std::string good = "/BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 1 0 1 0 1]";
  const Bytes data = {0, 1, 2, 3};
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"coordinates of 0 bits",
       "/ShadingType 4 /BitsPerCoordinate 0 /BitsPerComponent 8 /BitsPerFlag 8 "
       "/Decode [0 1 0 1 0 1]"},
      {"components of 33 bits",
       "/ShadingType 4 /BitsPerCoordinate 8 /BitsPerComponent 33 /BitsPerFlag 8 "
       "/Decode [0 1 0 1 0 1]"},
      {"no BitsPerFlag", "/ShadingType 4 /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 1 0 1 0 1]"},
      {"a real for a width",
       "/ShadingType 4 /BitsPerCoordinate 8.0 /BitsPerComponent 8 /BitsPerFlag 8 "
       "/Decode [0 1 0 1 0 1]"},
      {"Decode without the colour",
       "/ShadingType 4 /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
       "/Decode [0 1 0 1]"},
      {"no Decode", "/ShadingType 4 /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8"},
      {"one vertex a row", "/ShadingType 5 /VerticesPerRow 1 " + good},
      {"rows without VerticesPerRow", "/ShadingType 5 " + good},
  };
  std::vector<std::string> objects;
  for (const auto& c : cases) objects.push_back(ShadingPages::HexStream(c.second, data));
  ShadingFile file(objects);
  ASSERT_TRUE(file.IsLoaded());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::unique_ptr<Core::Shading> mesh;
    if (cases[i].second.find("/ShadingType 5") != std::string::npos) {
      mesh = std::make_unique<Core::ShadingLatticeGouraud>();
    } else {
      mesh = std::make_unique<Core::ShadingFreeGouraud>();
    }
    EXPECT_THROW(file.LoadInto(*mesh, static_cast<int>(i)), Core::CObjects_Exception) << cases[i].first;
  }
}

// The 30 bytes hold ten vertices of three bytes each, against a row of 2000000000. Such a mesh
// still loads and is simply empty; no error is raised.
TEST(LatticeMeshTest, ARowLongerThanTheDataIsNeverAllocated) {
  ShadingFile file(
      {ShadingPages::HexStream("/ShadingType 5 /VerticesPerRow 2000000000 /BitsPerCoordinate 8 "
                               "/BitsPerComponent 8 /Decode [0 1 0 1 0 1]",
                               Bytes(30, 7))});
  auto mesh = file.Get<Core::ShadingLatticeGouraud>(0);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->GetStrip().empty());
}

// One flat Coons patch on 0..side in both directions, coordinates of 8 bits, gray corners.
std::string FlatCoons(float side, std::uint8_t firstFlag = 0) {
  Bytes data;
  auto patch = [&](std::uint8_t flag) {
    data.push_back(flag);
    // The grid steps 0 to 3 become the bytes 0, 85, 170 and 255, exact thirds of the range, in the
    // order the decoder reads them: the first edge, then the rest of the boundary back towards
    // P(0,0).
    const int boundary[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                               {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    for (const auto& p : boundary)
      data.insert(data.end(), {static_cast<std::uint8_t>(p[0] * 85), static_cast<std::uint8_t>(p[1] * 85)});
    // One gray value for each corner, in the order P(0,0), P(0,3), P(3,3), P(3,0).
    data.insert(data.end(), {0, 85, 170, 255});
  };
  if (firstFlag != 0) patch(firstFlag);
  patch(0);
  return ShadingPages::HexStream("/ShadingType 6 /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 " +
                                     std::to_string(side) + " 0 " + std::to_string(side) + " 0 1]",
                                 data);
}

unsigned int VertexCount(const std::shared_ptr<Graphics::Brush>& brush) {
  auto gradient = std::dynamic_pointer_cast<Graphics::GradientBrush>(brush)->GetGradient();
  return std::dynamic_pointer_cast<Graphics::TriMeshGradient>(gradient)->GetVertexCount();
}

// At six vertices a cell, 16 cells make 96 vertices. The second patch spans 200 * 3 = 600 pixels
// and still gets 16 cells, as size alone does not split a flat patch.
TEST(PatchMeshTest, SubdivisionFollowsTheDeviceSizeAndNeverGoesBelowSixteenCells) {
  ShadingFile file({FlatCoons(0.5f), FlatCoons(200), FlatCoons(10, 1)});
  ASSERT_TRUE(file.IsLoaded());
  auto tiny = file.Get<Core::ShadingCoonsPatch>(0);
  ASSERT_TRUE(tiny);
  const auto brush = tiny->CreateBrush(TargetWith(Graphics::Matrix()), 0.01f);
  EXPECT_EQ(tiny->GetLastCellCount(), 16u) << "a flat patch below one pixel";
  EXPECT_EQ(VertexCount(brush), 16u * 6) << "two triangles a cell";
  EXPECT_TRUE(brush->GetTransform().IsIdentity()) << "the points are device pixels";

  auto flat = file.Get<Core::ShadingCoonsPatch>(1);
  flat->CreateBrush(TargetWith(Graphics::Matrix(3, 0, 0, 3, 0, 0)), 0.01f);
  EXPECT_EQ(flat->GetLastCellCount(), 16u) << "a flat patch needs no more than the forced splits";

  auto orphan = file.Get<Core::ShadingCoonsPatch>(2);
  EXPECT_EQ(orphan->GetPatches().size(), 1u) << "a first patch that continues nothing is dropped";
}

TEST(PatchMeshTest, ACurvedPatchSplitsUntilFlatWithinHalfAPixelAndStaysBoundedWhenHuge) {
  // The far corners coincide with the near ones, P(3,0) with P(0,0) and P(3,3) with P(0,3), so the
  // patch is the area between a straight edge on y = 0 and the curve above it. Byte 255 decodes to
  // 100 units.
  Bytes data = {0};
  // A bulging top edge: P(0,1) and P(0,2) far above the corners.
  const int boundary[][2] = {{0, 0},   {60, 255}, {200, 255}, {255, 0}, {255, 0}, {255, 0},
                             {255, 0}, {255, 0},  {255, 0},   {0, 0},   {0, 0},   {0, 0}};
  for (const auto& p : boundary)
    data.insert(data.end(), {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1])});
  data.insert(data.end(), {0, 85, 170, 255});
  ShadingFile file({ShadingPages::HexStream(
      "/ShadingType 6 /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 100 0 100 0 1]", data)});
  auto patch = file.Get<Core::ShadingCoonsPatch>(0);
  ASSERT_TRUE(patch);
  // The cell count changes only when a brush is actually built, so each step uses a transform this
  // mesh has not seen yet.
  patch->CreateBrush(TargetWith(Graphics::Matrix()), 0.01f);
  const std::size_t atOne = patch->GetLastCellCount();
  patch->CreateBrush(TargetWith(Graphics::Matrix(8, 0, 0, 8, 0, 0)), 0.01f);
  const std::size_t atEight = patch->GetLastCellCount();
  EXPECT_GT(atOne, 16u);
  EXPECT_GT(atEight, atOne) << "more cells at a higher zoom";
  // At this scale the patch is about 1e9 pixels wide, so the cell limit has to end the splitting.
  // The check allows the count to pass kMaxCells by up to kMaxDepth + 1.
  patch->CreateBrush(TargetWith(Graphics::Matrix(1e7f, 0, 0, 1e7f, 0, 0)), 0.01f);
  EXPECT_LE(patch->GetLastCellCount(), Core::PatchSubdivision::kMaxCells + Core::PatchSubdivision::kMaxDepth + 1);
  // Infinity times a zero coordinate is NaN, so the mapped points are unusable; the strip stays
  // empty and MakeBrush returns null.
  EXPECT_FALSE(
      patch->CreateBrush(TargetWith(Graphics::Matrix(std::numeric_limits<float>::infinity(), 0, 0, 1, 0, 0)), 0.01f))
      << "points that are not finite make no cells";
}

// Each thread writes only its own element of counts, and the main thread reads them after the
// joins, so the array needs no lock. The patch is flat, so 16 cells are expected at each zoom.
TEST(PatchMeshTest, ThreadsBuildBrushesFromOneMeshAtOnce) {
  ShadingFile file({FlatCoons(40)});
  auto mesh = file.Get<Core::ShadingCoonsPatch>(0);
  ASSERT_TRUE(mesh);
  std::array<unsigned int, 4> counts{};
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < counts.size(); ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        // The zoom cycles through 1 to 5 and each thread starts one step further on, so the
        // threads ask for different zooms at first and for repeated ones later: thread 3 in round
        // 4 uses 1 + 7 % 5 = 3.
        const float zoom = 1.0f + static_cast<float>((round + static_cast<int>(t)) % 5);
        counts[t] = VertexCount(mesh->CreateBrush(TargetWith(Graphics::Matrix(zoom, 0, 0, zoom, 0, 0)), 0.01f));
      }
    });
  }
  for (auto& worker : workers) worker.join();
  for (const unsigned int count : counts) EXPECT_EQ(count, 16u * 6);
}

}  // namespace
}  // namespace mesh_shading_test
