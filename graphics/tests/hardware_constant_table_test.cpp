#include <gtest/gtest.h>

#include <atomic>

#include "base/new_shared.h"
#include "bitmaps/bitmap_lock.h"
#include "gles/d3d9_constant_table.h"
#include "gles/d3d9_render_texture.h"
#include "gles/scoped_resource_lock.h"
#include "graphics/exception.h"
#include "hardware_fixture.h"

namespace hardware_constant_table_test {
namespace {

using namespace Graphics;
using GraphicsTest::HardwareTest;
using GraphicsTest::PixelAt;
using Register = D3D9ConstantTable::Register;

TEST(ConstantTableTest, MatricesTakeTwoRegistersAndTheTableGrowsWithZeros) {
  D3D9VertexShaderConstantTable table;
  table.SetMatrix(4, Matrix(1, 2, 3, 4, 5, 6));
  ASSERT_EQ(table.GetRegisters().size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table.GetRegisters()[static_cast<std::size_t>(i)], (Register{0, 0, 0, 0}));
  EXPECT_EQ(table.GetRegisters()[4], (Register{1, 3, 5, 0}));
  EXPECT_EQ(table.GetRegisters()[5], (Register{2, 4, 6, 0}));
  // Writing the same index again overwrites and does not grow.
  table.SetMatrix(4, Matrix::Identity());
  EXPECT_EQ(table.GetRegisters().size(), 6u);
  table.SetMatrix(0, Matrix::Identity());
  EXPECT_EQ(table.GetRegisters()[0], (Register{1, 0, 0, 0}));
  EXPECT_EQ(table.GetRegisters()[1], (Register{0, 1, 0, 0}));
}

const char* const kVertexShader = R"(#version 300 es
in vec2 a_position;
uniform vec4 vsRegs[1];
void main() { gl_Position = vec4(a_position, 0.0, 1.0) + vsRegs[0]; }
)";

const char* const kPixelShader = R"(#version 300 es
precision mediump float;
uniform vec4 psRegs[2];
out vec4 color;
void main() { color = psRegs[1]; }
)";

struct Uploads {
  static inline PFNGLUNIFORM4FVPROC real = nullptr;
  static inline std::atomic<int> calls{0};
  static void GL_APIENTRY Count(GLint location, GLsizei count, const GLfloat* values) {
    ++calls;
    real(location, count, values);
  }
};

using HardwareProgramTest = HardwareTest;

TEST_F(HardwareProgramTest, AProgramDrawsWithTheRegistersOfBothTablesUploadedOncePerStage) {
  {
    ScopedResourceLock lock(device_);
    Uploads::real = device_->GetGL().Uniform4fv;
    device_->GetGL().Uniform4fv = Uploads::Count;
  }
  const GpuHandle program = device_->LinkProgram(device_->CompileVertexShader(kVertexShader),
                                                 device_->CompilePixelShader(kPixelShader), {"a_position"});
  auto target = NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device_);
  const float strip[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GpuHandle vertices = device_->CreateVertexBuffer(sizeof(strip));
  device_->UploadVertices(vertices, strip, sizeof(strip));
  D3D9VertexShaderConstantTable vertexConstants;
  D3D9PixelShaderConstantTable pixelConstants;
  vertexConstants.SetRegister(0, {0, 0, 0, 0});
  pixelConstants.SetRegister(1, {0.2f, 0.4f, 0.6f, 1.0f});  // 51, 102, 153, 255
  {
    ScopedResourceLock lock(device_);
    device_->SetRenderTarget(0, target->GetSurface(0));
    device_->SetProgram(program);
    Uploads::calls = 0;
    D3D9PixelShaderConstantTable().Apply(*device_);  // empty: no upload
    EXPECT_EQ(Uploads::calls, 0);
    vertexConstants.Apply(*device_);
    pixelConstants.Apply(*device_);
    EXPECT_EQ(Uploads::calls, 2);
    device_->SetVertexSource(device_->CreateVertexDeclaration({{0, VertexElement::Float2}}), vertices, 8);
    device_->DrawTriangleStrip(2);
    device_->ResetRenderTarget(0);
  }
  BitmapLock lock(*target, nullptr, LockMode::Read);
  EXPECT_EQ(PixelAt(lock.Data(), 0, 0), 0xFF336699u);
  EXPECT_EQ(PixelAt(lock.Data(), 3, 3), 0xFF336699u);
}

TEST_F(HardwareProgramTest, ShadersThatDoNotCompileRaise) {
  try {
    device_->CompilePixelShader("#version 300 es\nvoid main() { undefined(); }\n");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Failed to compile shader");
  }
}

}  // namespace
}  // namespace hardware_constant_table_test
