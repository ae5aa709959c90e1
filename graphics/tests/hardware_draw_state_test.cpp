// The draw state of one hardware draw: records filled by hand become fragments, constants and
// sampler slots in the generated shader's order, and Execute draws them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_render_texture.h"
#include "graphics/exception.h"
#include "hardware_draw_helpers.h"
#include "hardware_fixture.h"
#include "pixel_test_helpers.h"

namespace {

using namespace GraphicsTest;
using Graphics::Color;
using Graphics::D3D9ColorSource;
using Graphics::D3D9DrawState;
using Graphics::Matrix;
using Graphics::SoftMaskType;

class HardwareDrawStateTest : public HardwareTest {
 protected:
  std::shared_ptr<Graphics::D3D9RenderTexture> Texture(Graphics::PixelFormat::Enum format, int size = 4) {
    return std::make_shared<Graphics::D3D9RenderTexture>(Graphics::Size<int>(size, size), format, 96.0f, 96.0f,
                                                         device_);
  }
  std::unique_ptr<D3D9DrawState> State(int composition) {
    auto state = std::make_unique<D3D9DrawState>(device_, std::make_shared<Graphics::D3D9ShaderCache>(device_));
    Graphics::D3D9TargetInputs inputs;
    inputs.composition = composition;
    state->SetTargetInputs(inputs);
    return state;
  }
};

TEST_F(HardwareDrawStateTest, RecordsBecomeFragmentsConstantsAndSamplers) {
  const auto straight = Texture(Graphics::PixelFormat::ARGB32);
  const auto premultiplied = Texture(Graphics::PixelFormat::PARGB32);
  D3D9ColorSource white;
  D3D9ColorSource red;
  red.color = Color(1, 0, 0, 0.5f);
  const auto straightBitmap = D3D9ColorSource::ForTexture(straight);
  const auto premultipliedBitmap = D3D9ColorSource::ForTexture(premultiplied);
  D3D9ColorSource clear;
  clear.color = Color(0.2f, 0.4f, 0.6f, 0);
  clear.texture = premultiplied;

  struct Case {
    const char* what;
    int composition;
    std::function<void(D3D9DrawState&)> fill;
    std::vector<std::int32_t> fragments;
    int pixelConstants;
    int samplers;
  };
  const Case cases[] = {
      {"opaque white, plain", 0, [&](D3D9DrawState& s) { s.AddColorSource(white, Matrix()); }, {}, 0, 0},
      {"opaque white, blended", 1, [&](D3D9DrawState& s) { s.AddColorSource(white, Matrix()); }, {}, 0, 0},
      {"a colour in a plain draw comes from the vertices",
       0,
       [&](D3D9DrawState& s) { s.AddColorSource(red, Matrix()); },
       {},
       0,
       0},
      {"a colour in a blended draw", 1, [&](D3D9DrawState& s) { s.AddColorSource(red, Matrix()); }, {1}, 1, 0},
      {"premultiplied bitmap",
       0,
       [&](D3D9DrawState& s) { s.AddColorSource(*premultipliedBitmap, Matrix()); },
       {3},
       0,
       1},
      {"straight bitmap", 0, [&](D3D9DrawState& s) { s.AddColorSource(*straightBitmap, Matrix()); }, {2}, 0, 1},
      {"identity transform", 0, [&](D3D9DrawState& s) { s.SetPositionTransform(Matrix()); }, {}, 0, 0},
      {"position transform", 0, [&](D3D9DrawState& s) { s.SetPositionTransform(Matrix(2, 0, 0, 2, 0, 0)); }, {0}, 0, 0},
      {"luminosity masks",
       0,
       [&](D3D9DrawState& s) {
         s.AddShapeMask(*straightBitmap, SoftMaskType::Luminosity, Matrix());
         s.AddShapeMask(*premultipliedBitmap, SoftMaskType::InverseLuminosity, Matrix());
         s.AddOpacityMask(*premultipliedBitmap, SoftMaskType::Luminosity, Matrix());
       },
       {14, 17, 9},
       0,
       3},
      {"alpha masks from a coloured source",
       0,
       [&](D3D9DrawState& s) {
         s.AddShapeMask(red, SoftMaskType::InverseAlpha, Matrix());
         s.AddOpacityMask(*straightBitmap, SoftMaskType::InverseAlpha, Matrix());
       },
       {11, 6},
       1,
       1},
      {"a transparent luminosity mask masks everything",
       0,
       [&](D3D9DrawState& s) { s.AddOpacityMask(clear, SoftMaskType::Luminosity, Matrix()); },
       {4, 9},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto state = State(c.composition);
    c.fill(*state);
    EXPECT_EQ(state->GetFragments(), c.fragments);
    EXPECT_EQ(state->GetPixelConstantCount(), c.pixelConstants);
    EXPECT_EQ(state->GetSamplers().GetCount(), c.samplers);
  }
  // The factor of the transparent mask is 0, not 0 / 0.
  const auto masked = State(0);
  masked->AddOpacityMask(clear, SoftMaskType::Luminosity, Matrix());
  EXPECT_EQ(masked->GetPixelConstants().GetRegisters().at(0)[0], 0.0f);
}

TEST_F(HardwareDrawStateTest, InputsComeFirstAndMatricesTakeTwoRegistersEach) {
  const auto texture = Texture(Graphics::PixelFormat::PARGB32);
  D3D9DrawState state(device_, std::make_shared<Graphics::D3D9ShaderCache>(device_));
  Graphics::D3D9TargetInputs inputs;
  inputs.composition = 4;
  inputs.clipTexture = texture;
  inputs.clipMatrix = Matrix(1, 2, 3, 4, 5, 6);
  inputs.layerTextures[0] = texture;
  inputs.layerTextures[1] = texture;
  inputs.layerMatrix = Matrix(7, 8, 9, 10, 11, 12);
  state.SetTargetInputs(inputs);
  state.SetPositionTransform(Matrix(2, 0, 0, 2, 1, 1));
  auto bitmap = D3D9ColorSource::ForTexture(texture);
  bitmap->matrix = Matrix(1, 0, 0, 1, 10, 20);
  state.AddColorSource(*bitmap, Matrix(2, 0, 0, 2, 0, 0));
  EXPECT_EQ(state.GetSamplers().GetCount(), 4);
  const auto& registers = state.GetVertexConstants().GetRegisters();
  ASSERT_EQ(registers.size(), 8u);
  EXPECT_EQ(registers[0], (Graphics::D3D9ConstantTable::Register{1, 3, 5, 0}));
  EXPECT_EQ(registers[3], (Graphics::D3D9ConstantTable::Register{8, 10, 12, 0}));
  EXPECT_EQ(registers[4], (Graphics::D3D9ConstantTable::Register{2, 0, 1, 0}));
  // The source's matrix applies after the one given: x' = 2 x + 10.
  EXPECT_EQ(registers[6], (Graphics::D3D9ConstantTable::Register{2, 0, 10, 0}));
  EXPECT_EQ(state.GetKey(), (Graphics::ShaderKey{4, 0, {0, 3}}));
}

TEST_F(HardwareDrawStateTest, NinthSamplerIsOutOfRangeAndChangesNothing) {
  Graphics::D3D9SamplerTable table;
  const auto texture = Texture(Graphics::PixelFormat::PARGB32);
  for (int i = 0; i < 8; ++i)
    table.Add(Graphics::ExtendMode::Clamp, Graphics::ExtendMode::Clamp, Graphics::InterpolationMode::NearestNeighbor,
              texture);
  try {
    table.Add(Graphics::ExtendMode::Repeat, Graphics::ExtendMode::Repeat, Graphics::InterpolationMode::Linear, nullptr);
    ADD_FAILURE() << "a ninth sampler was taken";
  } catch (const Graphics::Exception& e) {
    EXPECT_STREQ(e.what(), "Sampler index is out of range");
  }
  EXPECT_EQ(table.GetCount(), 8);
  EXPECT_EQ(table.GetSlot(7).texture, texture);
  EXPECT_EQ(table.GetSlot(7).extendX, Graphics::ExtendMode::Clamp);
}

TEST_F(HardwareDrawStateTest, ExecuteDrawsThePlainAndTheBlendedWay) {
  constexpr int kSize = 8;
  const float edge = kSize - 0.5f;
  struct Case {
    const char* what;
    int composition;
    std::uint32_t vertexColor;
    int vertexCount;
    Color constant;
    std::uint32_t expected;
  };
  // Backdrop (0.5, 1, 0.25) opaque; Multiply by the constant (0.5, 0.5, 1).
  const Case cases[] = {
      {"plain: the vertex colour", 0, 0xFF336699u, 4, Color(1, 1, 1, 1), 0xFF336699u},
      {"blended: multiply over the backdrop copy", 1, 0xFFFFFFFFu, 4, Color(0.5f, 0.5f, 1, 1), 0xFF408040u},
      {"blended: a transparent source leaves the backdrop as it was", 1, 0xFFFFFFFFu, 4, Color(0.5f, 0.5f, 1, 0),
       0xFF80FF40u},
      {"two vertices draw nothing", 0, 0xFF336699u, 2, Color(1, 1, 1, 1), 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto target = Texture(Graphics::PixelFormat::PARGB32, kSize);
    const auto backdrop = Texture(Graphics::PixelFormat::PARGB32, kSize);
    backdrop->ColorFill(nullptr, Color(0xFF80FF40u));
    std::lock_guard<Graphics::D3D9Device> guard(*device_);
    D3D9DrawState state(device_, std::make_shared<Graphics::D3D9ShaderCache>(device_));
    Graphics::D3D9TargetInputs inputs;
    inputs.composition = c.composition;
    if (c.composition == 1) {
      inputs.clipTexture = backdrop;
      inputs.clipMatrix = VertexToTexture(kSize, kSize);
    }
    state.SetTargetInputs(inputs);
    state.SetBlendMode(c.composition == 1 ? 1 : 0);
    state.SetPositionTransform(VertexToDevice(kSize, kSize));
    D3D9ColorSource source;
    source.color = c.constant;
    state.AddColorSource(source, Matrix());
    auto vertices = std::make_shared<Graphics::D3D9VertexBuffer>(device_);
    const std::vector<Graphics::D3D9Vertex> quad = {{-0.5f, -0.5f, c.vertexColor},
                                                    {edge, -0.5f, c.vertexColor},
                                                    {-0.5f, edge, c.vertexColor},
                                                    {edge, edge, c.vertexColor}};
    vertices->GetPending().assign(quad.begin(), quad.begin() + c.vertexCount);
    state.SetTarget(target);
    state.SetVertices(vertices);
    state.Execute();
    const std::vector<std::uint32_t> drawn = ReadBack(*device_, target->GetD3DTexture());
    for (int shift = 0; shift < 32; shift += 8) {
      EXPECT_NEAR(Channel(drawn[3 * kSize + 5], shift), Channel(c.expected, shift), c.constant.a == 0 ? 0 : 1)
          << "shift " << shift;
    }
  }
}

}  // namespace
