// Strip vertices from coverage rows, their upload, and fills drawn through them on the device
// against the software target.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/new_shared.h"
#include "geometry/coverage_buffer.h"
#include "geometry/rasterizer.h"
#include "gles/d3d9_constant_table.h"
#include "gles/d3d9_rasterization_sink.h"
#include "gles/d3d9_shader_cache.h"
#include "gles/d3d9_vertex_buffer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "hardware_draw_helpers.h"
#include "hardware_fixture.h"
#include "pixel_test_helpers.h"

namespace {

using namespace GraphicsTest;
using Graphics::D3D9Vertex;

using HardwareGeometryUploadTest = HardwareTest;

// A coverage row from (first sample column, end sample column) spans of all eight sample rows.
std::shared_ptr<Graphics::CoverageBuffer> Row(std::initializer_list<std::pair<int, int>> spans) {
  auto row = std::make_shared<Graphics::CoverageBuffer>();
  for (int i = 0; i < 8; ++i) {
    for (const auto& span : spans) row->AddSpan(span.first, span.second);
  }
  return row;
}

TEST_F(HardwareGeometryUploadTest, RunsBecomeThinTrianglesWithCoverageInTheColour) {
  auto vertices = std::make_shared<Graphics::D3D9VertexBuffer>(device_);
  Graphics::D3D9RasterizationSink sink(vertices, 0xFF80FE02u);
  EXPECT_FALSE(sink.AcceptsTrapezoids());

  // One full run, pixels 2 to 4 of row 3: five vertices in the fill colour.
  sink.AddCoverageRow(3, Row({{16, 40}}));
  const std::vector<D3D9Vertex> full = {{1.5f, 3, 0xFF80FE02u},
                                        {1.5f, 3, 0xFF80FE02u},
                                        {4.5f, 3.5f, 0xFF80FE02u},
                                        {4.5f, 2.5f, 0xFF80FE02u},
                                        {4.5f, 2.5f, 0xFF80FE02u}};
  ASSERT_EQ(vertices->GetPending().size(), full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(vertices->GetPending()[i].x, full[i].x);
    EXPECT_EQ(vertices->GetPending()[i].y, full[i].y);
    EXPECT_EQ(vertices->GetPending()[i].color, full[i].color);
  }

  // Half coverage then full coverage side by side: 4 + 5 vertices, the first run's channels
  // halved (truncated), h of opposite signs.
  vertices->Clear();
  auto& pending = vertices->GetPending();
  auto halfThenFull = std::make_shared<Graphics::CoverageBuffer>();
  for (int i = 0; i < 4; ++i) halfThenFull->AddSpan(0, 8);
  for (int i = 0; i < 8; ++i) halfThenFull->AddSpan(8, 16);
  sink.AddCoverageRow(5, halfThenFull);
  ASSERT_EQ(pending.size(), 9u);
  EXPECT_EQ(pending[0].color, 0x7F407F01u);
  EXPECT_EQ(pending[4].color, 0xFF80FE02u);
  EXPECT_EQ(pending[2].y - 5, -(pending[6].y - 5));
  EXPECT_EQ(pending[8].x, 1.5f);

  // A row without coverage emits nothing.
  pending.clear();
  sink.AddCoverageRow(7, std::make_shared<Graphics::CoverageBuffer>());
  EXPECT_TRUE(pending.empty());

  // Trapezoids: six vertices without ramps, ten with, four of them transparent.
  sink.AddTrapezoid(0, 1, 5, 4, 1, 5, 0, 0);
  EXPECT_EQ(pending.size(), 6u);
  pending.clear();
  sink.AddTrapezoid(0, 1, 5, 4, 2, 6, 0.75f, 0.75f);
  ASSERT_EQ(pending.size(), 10u);
  int transparent = 0;
  for (const D3D9Vertex& v : pending) transparent += v.color == 0 ? 1 : 0;
  // Three on each ramp: the outer edge and the repeated joint vertex.
  EXPECT_EQ(transparent, 6);
}

TEST_F(HardwareGeometryUploadTest, TheBufferGrowsToALargerBatchAndIsReusedOtherwise) {
  std::lock_guard<Graphics::D3D9Device> guard(*device_);
  Graphics::D3D9VertexBuffer vertices(device_);
  ASSERT_TRUE(vertices.IsAllocated());
  const struct {
    int count;
    int capacity;
  } uploads[] = {{50, 600}, {100, 1200}, {80, 1200}};
  for (const auto& upload : uploads) {
    vertices.Clear();
    vertices.GetPending().assign(static_cast<std::size_t>(upload.count), D3D9Vertex{0, 0, 0});
    vertices.Bind();
    EXPECT_EQ(vertices.GetCapacity(), upload.capacity);
    EXPECT_EQ(vertices.GetUploadedCount(), upload.count);
    EXPECT_TRUE(vertices.GetPending().empty());
  }
  // Nothing pending: the existing buffer is bound again.
  vertices.Bind();
  EXPECT_EQ(vertices.GetUploadedCount(), 80);
}

// Fills the polygon in white on both back ends and compares alpha pixel by pixel.
void CompareWithSoftware(Graphics::D3D9Device& device, const std::shared_ptr<Graphics::D3D9Device>& shared, int width,
                         int height, const std::vector<Graphics::Point<float>>& polygon) {
  auto bitmap = Graphics::NewShared<Graphics::Bitmap>(Graphics::Size<int>(width, height),
                                                      Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0);
  {
    Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
    target.BeginPaint();
    auto geometry = Graphics::NewShared<Graphics::Geometry>();
    geometry->BeginFigure(polygon.front());
    for (std::size_t i = 1; i < polygon.size(); ++i) geometry->LineTo(polygon[i]);
    geometry->EndFigureClose();
    target.FillGeometry(geometry, Graphics::NewShared<Graphics::SolidBrush>(0xFFFFFFFFu));
    ASSERT_TRUE(target.EndPaint());
  }

  std::lock_guard<Graphics::D3D9Device> guard(device);
  auto vertices = std::make_shared<Graphics::D3D9VertexBuffer>(shared);
  auto sink = std::make_shared<Graphics::D3D9RasterizationSink>(vertices, 0xFFFFFFFFu);
  Graphics::Rasterizer rasterizer(0, 0, static_cast<float>(width), static_cast<float>(height), 0.25f, sink);
  rasterizer.BeginGeometry();
  rasterizer.SetFillRule(Graphics::FillRule::NonZero);
  rasterizer.BeginFigure(polygon.front());
  for (std::size_t i = 1; i < polygon.size(); ++i) rasterizer.LineTo(polygon[i]);
  rasterizer.EndFigureClose();
  rasterizer.EndGeometry();

  const Graphics::GpuHandle target = device.CreateRenderTexture({width, height}, Graphics::PixelFormat::PARGB32);
  device.SetRenderTarget(0, Graphics::TextureSurface{target, 0});
  Graphics::D3D9ShaderCache cache(shared);
  cache.GetShader(Graphics::ShaderKey{0, 0, {0}})->Bind(device);
  Graphics::D3D9VertexShaderConstantTable constants;
  constants.SetMatrix(0, VertexToDevice(width, height));
  constants.Apply(device);
  device.SetAlphaBlendEnable(false);
  vertices->Draw();
  device.ResetRenderTarget(0);
  const std::vector<std::uint32_t> drawn = ReadBack(device, target);

  const Graphics::LockedData data = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  int failures = 0;
  int covered = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int expected = Channel(PixelTest::PixelAt(data, bitmap->GetPixelFormat(), x, y), 24);
      const int got = Channel(drawn[static_cast<std::size_t>(y * width + x)], 24);
      covered += expected > 0 ? 1 : 0;
      if (got != expected && failures++ < 8)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << got << " != " << expected;
    }
  }
  bitmap->Unlock();
  EXPECT_GT(covered, 0);
}

TEST_F(HardwareGeometryUploadTest, FillsMatchTheSoftwareTargetsCoverageExactly) {
  SCOPED_TRACE("triangle");
  CompareWithSoftware(*device_, device_, 40, 30, {{3.3f, 2.7f}, {36.6f, 9.1f}, {12.2f, 27.45f}});
  SCOPED_TRACE("5,000 pixels wide");
  CompareWithSoftware(*device_, device_, 5010, 9, {{1.3f, 0.6f}, {5001.4f, 2.2f}, {4990.8f, 8.3f}, {7.9f, 6.6f}});
}

}  // namespace
