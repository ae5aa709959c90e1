// Every blend mode drawn on the device through the generated shaders, against the software blend
// functions on a grid of backdrop and source channels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "gles/d3d9_constant_table.h"
#include "gles/d3d9_shader_cache.h"
#include "gles/d3d9_vertex_buffer.h"
#include "hardware_draw_helpers.h"
#include "hardware_fixture.h"
#include "software/sw_blend_functions.h"

namespace {

using namespace GraphicsTest;

constexpr int kValues[5] = {0, 64, 128, 191, 255};
constexpr int kSize = 25;

// Opaque colour number i of 25: red and green run through every pair of the five values, blue
// through a third combination of them.
std::uint32_t GridColor(int i) {
  const int r = kValues[i % 5];
  const int g = kValues[i / 5];
  const int b = kValues[(i % 5 + 2 * (i / 5)) % 5];
  return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

using HardwareBlendTest = HardwareTest;

TEST_F(HardwareBlendTest, EveryBlendModeMatchesTheSoftwareBlendFunctions) {
  // The backdrop varies along x, the source along y, so every pixel is one (cb, cs) pair.
  std::vector<std::uint32_t> backdrop(kSize * kSize), source(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      backdrop[static_cast<std::size_t>(y * kSize + x)] = GridColor(x);
      source[static_cast<std::size_t>(y * kSize + x)] = GridColor(y);
    }
  }
  std::lock_guard<Graphics::D3D9Device> guard(*device_);
  Graphics::D3D9Device& device = *device_;
  const Graphics::GpuHandle cb = UploadTexture(device, kSize, kSize, backdrop);
  const Graphics::GpuHandle cs = UploadTexture(device, kSize, kSize, source);
  Graphics::D3D9ShaderCache cache(device_);
  auto vertices = std::make_shared<Graphics::D3D9VertexBuffer>(device_);
  const float edge = kSize - 0.5f;
  for (int mode = 0; mode < 16; ++mode) {
    SCOPED_TRACE(testing::Message() << "blend mode " << mode);
    const Graphics::GpuHandle target = device.CreateRenderTexture({kSize, kSize}, Graphics::PixelFormat::PARGB32);
    device.SetRenderTarget(0, Graphics::TextureSurface{target, 0});
    // Position, then the source bitmap (premultiplied), then the basic composition over Cb.
    cache.GetShader(Graphics::ShaderKey{1, mode, {0, 3}})->Bind(device);
    for (int stage = 0; stage < 2; ++stage) {
      device.SetTexture(stage, stage == 0 ? cb : cs);
      device.SetTextureFilter(stage, Graphics::InterpolationMode::NearestNeighbor);
      device.SetTextureAddressMode(stage, Graphics::ExtendMode::Clamp, Graphics::ExtendMode::Clamp);
    }
    Graphics::D3D9VertexShaderConstantTable constants;
    constants.SetMatrix(0, VertexToTexture(kSize, kSize));
    constants.SetMatrix(2, VertexToDevice(kSize, kSize));
    constants.SetMatrix(4, VertexToTexture(kSize, kSize));
    constants.Apply(device);
    device.SetAlphaBlendEnable(false);
    vertices->Clear();
    vertices->GetPending() = {
        {-0.5f, -0.5f, 0xFFFFFFFFu}, {edge, -0.5f, 0xFFFFFFFFu}, {-0.5f, edge, 0xFFFFFFFFu}, {edge, edge, 0xFFFFFFFFu}};
    vertices->Draw();
    device.ResetRenderTarget(0);
    const std::vector<std::uint32_t> drawn = ReadBack(device, target);
    const Graphics::SwBlendFunction blend = Graphics::GetSwBlendFunction(mode);
    const int tolerance = mode < 12 ? 2 : 3;
    int failures = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const std::uint32_t b = GridColor(x), s = GridColor(y);
        std::uint32_t expected = 0xFF000000u;
        blend(&b, &s, &expected);
        const std::uint32_t got = drawn[static_cast<std::size_t>(y * kSize + x)];
        for (int shift = 0; shift < 32; shift += 8) {
          if (std::abs(Channel(got, shift) - Channel(expected, shift)) > tolerance && failures++ < 8) {
            ADD_FAILURE() << std::hex << "cb " << b << " cs " << s << ": drawn " << got << ", software " << expected;
          }
        }
      }
    }
  }
}

}  // namespace
