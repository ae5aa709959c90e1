#pragma once
// Small drawing steps for the shader tests: textures from 0xAARRGGBB pixels, the read-back of a
// render texture and the matrices that take strip vertices (pixel centres on integers) to the
// device's -1..1 space and to texture coordinates.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gles/d3d9_device.h"
#include "gles/sys_mem_surface.h"
#include "graphics/matrix.h"

namespace GraphicsTest {

inline Graphics::GpuHandle UploadTexture(Graphics::D3D9Device& device, int width, int height,
                                         const std::vector<std::uint32_t>& pixels) {
  Graphics::GpuHandle texture = device.CreateTexture({width, height}, Graphics::PixelFormat::PARGB32, false);
  Graphics::SysMemSurface staging({width, height}, Graphics::PixelFormat::PARGB32);
  for (int y = 0; y < height; ++y) {
    std::memcpy(staging.Row(y), pixels.data() + static_cast<std::ptrdiff_t>(y) * width,
                static_cast<std::size_t>(width) * 4);
  }
  device.UpdateSurface(staging, nullptr, Graphics::TextureSurface{texture, 0}, nullptr);
  return texture;
}

inline std::vector<std::uint32_t> ReadBack(Graphics::D3D9Device& device, const Graphics::GpuHandle& texture) {
  const Graphics::Size<int> size = texture->size;
  Graphics::SysMemSurface staging(size, Graphics::PixelFormat::PARGB32);
  EXPECT_TRUE(device.GetRenderTargetData(Graphics::TextureSurface{texture, 0}, staging));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * size.width, staging.Row(y),
                static_cast<std::size_t>(size.width) * 4);
  }
  return pixels;
}

// Vertex position (pixel minus 0.5) to -1..1, row 0 first in the texture.
inline Graphics::Matrix VertexToDevice(int width, int height) {
  const float sx = 2.0f / static_cast<float>(width);
  const float sy = 2.0f / static_cast<float>(height);
  return Graphics::Matrix(sx, 0, 0, sy, 0.5f * sx - 1.0f, 0.5f * sy - 1.0f);
}

// Vertex position to the texture coordinate of the same pixel of a width x height texture.
inline Graphics::Matrix VertexToTexture(int width, int height) {
  const float sx = 1.0f / static_cast<float>(width);
  const float sy = 1.0f / static_cast<float>(height);
  return Graphics::Matrix(sx, 0, 0, sy, 0.5f * sx, 0.5f * sy);
}

inline int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); }

}  // namespace GraphicsTest
