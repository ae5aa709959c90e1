// Shadings of types 1 to 7 painted by "sh" look as pdftoppm (and, for the meshes, mutool)
// renders the same file, at 72 and 288 dpi: Domain, Extend, Background, BBox, a Function array,
// flags that continue triangles and patches.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/content/shadings/tests/shading_pages.h"

namespace shading_render_oracle_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, double value, double range) {
  const auto code = static_cast<std::uint32_t>(std::lround(value / range * 65535.0));
  out.push_back(static_cast<std::uint8_t>(code >> 8));
  out.push_back(static_cast<std::uint8_t>(code & 0xFF));
}

void PutRGB(Bytes& out, std::uint8_t r, std::uint8_t g, std::uint8_t b) { out.insert(out.end(), {r, g, b}); }

// Meshes are laid out on 0..90 in both directions.
constexpr double kSide = 90;
const std::string kMeshDecode = "/Decode [0 90 0 90 0 1 0 1 0 1]";

Bytes FreeFormData() {
  Bytes out;
  auto vertex = [&](std::uint8_t flag, double x, double y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    out.push_back(flag);
    Put16(out, x, kSide);
    Put16(out, y, kSide);
    PutRGB(out, r, g, b);
  };
  vertex(0, 5, 5, 255, 0, 0);
  vertex(0, 85, 10, 0, 255, 0);
  vertex(0, 20, 60, 0, 0, 255);
  vertex(1, 80, 70, 255, 255, 0);  // (F, G, H)
  vertex(2, 40, 88, 0, 255, 255);  // (F, H, J)
  return out;
}

Bytes LatticeData() {
  Bytes out;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Put16(out, 5 + column * 40 + (row == 1 ? 8 : 0), kSide);
      Put16(out, 5 + row * 40, kSide);
      PutRGB(out, static_cast<std::uint8_t>(column * 127), static_cast<std::uint8_t>(row * 127),
             static_cast<std::uint8_t>(255 - row * 100));
    }
  }
  return out;
}

// A curved patch: the boundary in stream order after the flag, then the corner colours.
Bytes PatchData(bool tensor) {
  Bytes out;
  out.push_back(0);
  const double points[][2] = {{5, 5},   {5, 35},  {15, 65}, {5, 85},  // P(0,0) .. P(0,3)
                              {35, 75}, {60, 88}, {85, 85},  // P(1,3) P(2,3) P(3,3)
                              {75, 55}, {88, 25}, {85, 5},  // P(3,2) P(3,1) P(3,0)
                              {55, 15}, {30, 0}};  // P(2,0) P(1,0)
  for (const auto& p : points) {
    Put16(out, p[0], kSide);
    Put16(out, p[1], kSide);
  }
  if (tensor) {
    const double inner[][2] = {{30, 30}, {25, 60}, {60, 65}, {55, 20}};  // P(1,1) P(1,2) P(2,2) P(2,1)
    for (const auto& p : inner) {
      Put16(out, p[0], kSide);
      Put16(out, p[1], kSide);
    }
  }
  PutRGB(out, 255, 0, 0);
  PutRGB(out, 0, 200, 0);
  PutRGB(out, 0, 0, 255);
  PutRGB(out, 255, 220, 0);
  // A second patch continuing the first one's right edge (flag 2: P(3,3) .. P(3,0)).
  out.push_back(2);
  const double next[][2] = {{88, 85}, {90, 85}, {90, 85}, {90, 60}, {90, 30}, {90, 5}, {88, 5}, {86, 5}};
  for (const auto& p : next) {
    Put16(out, p[0], kSide);
    Put16(out, p[1], kSide);
  }
  if (tensor) {
    for (int i = 0; i < 4; ++i) {
      Put16(out, 87, kSide);
      Put16(out, 30 + i * 10, kSide);
    }
  }
  PutRGB(out, 255, 255, 255);
  PutRGB(out, 0, 0, 0);
  return out;
}

constexpr float kWidth = 400, kHeight = 200;

struct Cell {
  const char* name;
  std::string object;
  // The cell's content: its clip and placement around "/Name sh".
  bool mesh = false;
};

TEST(ShadingRenderOracleTest, ShadingTypesOneToSevenPaintAsTheToolsRenderThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  const std::string exponential = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0.2 0] /C1 [0 0.3 1] /N 1 >>";
  const std::vector<Cell> cells = {
      {"Function",
       "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [90 0 0 90 0 0] "
       "/Function 13 0 R >>"},
      {"Axial", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 80 0] /Extend [true true] /Function " +
                    exponential + " >>"},
      {"AxialReversed",
       "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 10 0 80] /Domain [1 0] "
       "/Extend [true false] /Background [0 0 0] /Function [<< /FunctionType 2 /Domain [0 1] "
       "/C0 [0] /C1 [1] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 2 >> "
       "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >>] >>"},
      {"Radial",
       "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [35 40 5 45 45 40] /Extend [false true] "
       "/BBox [5 5 85 85] /Function " +
           exponential + " >>"},
      {"FreeForm",
       ShadingPages::HexStream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                               "/BitsPerComponent 8 /BitsPerFlag 8 " +
                                   kMeshDecode,
                               FreeFormData()),
       true},
      {"Lattice",
       ShadingPages::HexStream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                               "/BitsPerComponent 8 /VerticesPerRow 3 " +
                                   kMeshDecode,
                               LatticeData()),
       true},
      {"Coons",
       ShadingPages::HexStream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                               "/BitsPerComponent 8 /BitsPerFlag 8 " +
                                   kMeshDecode,
                               PatchData(false)),
       true},
      {"Tensor",
       ShadingPages::HexStream("/ShadingType 7 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                               "/BitsPerComponent 8 /BitsPerFlag 8 " +
                                   kMeshDecode,
                               PatchData(true)),
       true},
  };
  // Every type against pdftoppm; the meshes alone against mutool too, which also paints the
  // Background of an "sh" and so is no referee for the rest.
  for (const bool meshesOnly : {false, true}) {
    SCOPED_TRACE(meshesOnly ? "meshes" : "all types");
    std::ostringstream resources, content;
    std::vector<std::string> objects;
    resources << "<< /Shading <<";
    std::size_t placed = 0;
    for (const Cell& cell : cells) {
      if (meshesOnly && !cell.mesh) continue;
      resources << " /" << cell.name << " " << 5 + placed << " 0 R";
      const float x = 5 + static_cast<float>(placed % 4) * 98, y = 105 - static_cast<float>(placed / 4) * 100;
      content << "q " << x << " " << y << " 90 90 re W n 1 0 0 1 " << x << " " << y << " cm /" << cell.name
              << " sh Q\n";
      objects.push_back(cell.object);
      ++placed;
    }
    resources << " >> >>";
    // The function-based shading's colours: x and y to red and green.
    const std::size_t function = 5 + placed;
    objects.push_back(ShadingPages::TextStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                               "{ 2 copy add 2 div 1 exch sub }"));
    std::string text = resources.str();
    for (auto& object : objects) {
      const auto at = object.find("13 0 R");
      if (at != std::string::npos) object.replace(at, 6, std::to_string(function) + " 0 R");
    }

    KeloTest::ScratchFolder folder;
    const auto pdf = folder / (meshesOnly ? "meshes.pdf" : "shadings.pdf");
    KeloTest::WriteFile(pdf, ShadingPages::PagePdf(kWidth, kHeight, text, content.str(), objects));
    ShadingPages::LoadedPage page(pdf);
    ASSERT_TRUE(page.IsLoaded());
    ASSERT_EQ(page.Root().GetCount(), placed) << "one element per sh";
    for (int dpi : {72, 288}) {
      ShadingPages::ExpectRendersLike("pdftoppm", pdf, page, kWidth, kHeight, dpi, folder);
      if (meshesOnly) ShadingPages::ExpectRendersLike("mutool", pdf, page, kWidth, kHeight, dpi, folder);
    }
  }
}

}  // namespace
}  // namespace shading_render_oracle_test
