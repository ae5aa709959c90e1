// The generated GLSL ES shaders: the layout of a key's text, and every reachable key compiled and
// linked on the machine's EGL driver.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "gles/d3d9_shader_cache.h"
#include "gles/d3d9_shader_fragments.h"
#include "gles/shader_source_builder.h"
#include "graphics/exception.h"
#include "hardware_fixture.h"

namespace {

using Graphics::ShaderKey;
using Graphics::ShaderSource;
using Graphics::ShaderSourceBuilder;

std::vector<std::string> MemberNames(const std::vector<ShaderSource::Member>& members) {
  std::vector<std::string> names;
  for (const auto& member : members) names.push_back(member.name + "@" + std::to_string(member.firstRegister));
  return names;
}

std::vector<std::string> VaryingNames(const std::vector<ShaderSource::Varying>& varyings) {
  std::vector<std::string> names;
  for (const auto& varying : varyings) names.push_back(varying.name + "@" + std::to_string(varying.slot));
  return names;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ShaderSourceBuilderTest, ExampleKeyListsInstancesSamplersAndRegistersInOrder) {
  const ShaderSource source = ShaderSourceBuilder::Build(ShaderKey{1, 1, {0, 2, 4}});
  EXPECT_EQ(source.instances, (std::vector<std::string>{"BasicComposition_3", "T2D_0", "BC_1", "SO_2"}));
  EXPECT_EQ(source.samplers, (std::vector<std::string>{"sampler_BasicComposition_3_3", "sampler_BC_1_1"}));
  EXPECT_EQ(source.vertexTypes,
            (std::vector<std::string>{"BasicComposition_VSConstData", "T2D_VSConstData", "BC_VSConstData"}));
  EXPECT_EQ(MemberNames(source.vertexMembers),
            (std::vector<std::string>{"constants_BasicComposition_3@0", "constants_T2D_0@2", "constants_BC_1@4"}));
  EXPECT_EQ(source.vertexRegisterCount, 6);
  EXPECT_EQ(source.pixelTypes, (std::vector<std::string>{"SO_PSConstData"}));
  EXPECT_EQ(MemberNames(source.pixelMembers), (std::vector<std::string>{"constants_SO_2@0"}));
  EXPECT_EQ(source.pixelRegisterCount, 1);
  EXPECT_EQ(VaryingNames(source.vertexVaryings), (std::vector<std::string>{"uv_3_2@0", "uv_1_2@1"}));
  EXPECT_EQ(VaryingNames(source.pixelVaryings), (std::vector<std::string>{"uv_3_2@0", "uv_1_0@1"}));
  EXPECT_EQ(source.vertexCalls, (std::vector<std::string>{"VS_T2D_0", "VS_BC_1", "VS_BasicComposition_3"}));
  EXPECT_EQ(source.pixelCalls, (std::vector<std::string>{"PS_BC_1", "PS_SO_2", "PS_BasicComposition_3"}));
  // The texts declare what the layout says, in the same order.
  EXPECT_TRUE(Has(source.vertex, "uniform vec4 vsRegs[6];"));
  EXPECT_TRUE(Has(source.pixel, "uniform vec4 psRegs[1];"));
  EXPECT_LT(source.pixel.find("uniform sampler2D sampler_BasicComposition_3_3;"),
            source.pixel.find("uniform sampler2D sampler_BC_1_1;"));
  EXPECT_LT(source.vertex.find("VS_T2D_0("), source.vertex.find("VS_BasicComposition_3(a_position"));
  EXPECT_TRUE(Has(source.vertex, "T2D_VSConstData(mat2x4(vsRegs[2], vsRegs[3]))"));
  EXPECT_TRUE(Has(source.pixel, "SO_PSConstData(psRegs[0].x)"));
}

TEST(ShaderSourceBuilderTest, RepeatedFragmentGetsOneTypeAndTwoMembers) {
  const ShaderSource source = ShaderSourceBuilder::Build(ShaderKey{0, 0, {4, 4}});
  EXPECT_EQ(source.pixelTypes, (std::vector<std::string>{"SO_PSConstData"}));
  EXPECT_EQ(MemberNames(source.pixelMembers), (std::vector<std::string>{"constants_SO_0@0", "constants_SO_1@1"}));
  EXPECT_EQ(source.pixelCalls, (std::vector<std::string>{"PS_SO_0", "PS_SO_1", "PS_BasicFastComposition_2"}));
  std::size_t declarations = 0;
  for (std::size_t at = source.pixel.find("struct SO_PSConstData"); at != std::string::npos;
       at = source.pixel.find("struct SO_PSConstData", at + 1)) {
    ++declarations;
  }
  EXPECT_EQ(declarations, 1u);
}

TEST(ShaderSourceBuilderTest, EmptyListAndFragmentsWithoutAVertexPart) {
  const ShaderSource empty = ShaderSourceBuilder::Build(ShaderKey{0, 0, {}});
  EXPECT_EQ(empty.instances, (std::vector<std::string>{"BasicFastComposition_0"}));
  EXPECT_TRUE(empty.vertexCalls.empty());
  EXPECT_EQ(empty.pixelCalls, (std::vector<std::string>{"PS_BasicFastComposition_0"}));
  EXPECT_FALSE(Has(empty.vertex, "vsRegs"));
  EXPECT_FALSE(Has(empty.pixel, "psRegs"));

  const ShaderSource solid = ShaderSourceBuilder::Build(ShaderKey{0, 0, {1}});
  EXPECT_TRUE(solid.vertexMembers.empty());
  EXPECT_FALSE(Has(solid.vertex, "VS_SC_0"));
  EXPECT_EQ(MemberNames(solid.pixelMembers), (std::vector<std::string>{"constants_SC_0@0"}));
}

TEST(ShaderSourceBuilderTest, ColourFunctionsAndShapeOutputFollowTheKey) {
  struct Row {
    int composition;
    int blendMode;
    bool clipColor;
    bool setSat;
    bool shape;
  };
  const Row rows[] = {
      {0, 0, false, false, false}, {1, 11, false, false, false}, {3, 12, true, true, false},
      {4, 13, true, true, true},   {5, 14, true, false, true},   {7, 15, true, false, true},
  };
  for (const Row& row : rows) {
    const ShaderSource source = ShaderSourceBuilder::Build(ShaderKey{row.composition, row.blendMode, {}});
    SCOPED_TRACE(testing::Message() << "composition " << row.composition << ", blend mode " << row.blendMode);
    EXPECT_TRUE(Has(source.pixel, "float Luminosity(vec3 c)"));
    EXPECT_TRUE(Has(source.pixel, "float Saturation(vec3 c)"));
    EXPECT_EQ(Has(source.pixel, "vec3 ClipColor("), row.clipColor);
    EXPECT_EQ(Has(source.pixel, "vec3 SetLum("), row.clipColor);
    EXPECT_EQ(Has(source.pixel, "vec3 SetSat("), row.setSat);
    EXPECT_EQ(Has(source.pixel, "layout(location = 1) out vec4 o_shape;"), row.shape);
    EXPECT_TRUE(Has(source.pixel, "vec3 Blend(vec3 cb, vec3 cs) {"));
  }
}

TEST(ShaderSourceBuilderTest, KeysOutsideTheCatalogueAreRefused) {
  const ShaderKey keys[] = {{8, 0, {}}, {-1, 0, {}}, {0, 16, {}}, {0, -1, {}}, {0, 0, {18}}, {0, 0, {0, -1}}};
  for (const ShaderKey& key : keys) {
    try {
      ShaderSourceBuilder::Build(key);
      ADD_FAILURE() << "a key outside the catalogue was built";
    } catch (const Graphics::Exception& e) {
      EXPECT_STREQ(e.what(), "Failed to compile shader");
    }
  }
}

TEST(ShaderKeyTest, OrderIsCompositionThenBlendModeThenIds) {
  EXPECT_LT((ShaderKey{0, 15, {5}}), (ShaderKey{1, 0, {}}));
  EXPECT_LT((ShaderKey{1, 0, {9}}), (ShaderKey{1, 1, {}}));
  EXPECT_LT((ShaderKey{1, 1, {0, 2}}), (ShaderKey{1, 1, {0, 2, 4}}));
  EXPECT_LT((ShaderKey{1, 1, {0, 2, 4}}), (ShaderKey{1, 1, {0, 3}}));
  EXPECT_EQ((ShaderKey{1, 1, {0, 2, 4}}), (ShaderKey{1, 1, {0, 2, 4}}));
}

using HardwareShaderTest = GraphicsTest::HardwareTest;

TEST_F(HardwareShaderTest, EveryReachableKeyCompilesAndLinks) {
  std::vector<ShaderKey> keys{{1, 1, {0, 2, 4}}};
  for (int composition = 0; composition < Graphics::D3D9ShaderFragments::kCompositionCount; ++composition) {
    for (int mode = 0; mode < Graphics::D3D9ShaderFragments::kBlendModeCount; ++mode)
      keys.push_back({composition, mode, {}});
    for (int id = 0; id < Graphics::D3D9ShaderFragments::kEffectCount; ++id) keys.push_back({composition, 0, {id}});
  }
  std::lock_guard<Graphics::D3D9Device> guard(*device_);
  Graphics::D3D9ShaderCache cache(device_);
  for (const ShaderKey& key : keys) {
    try {
      const auto shader = cache.GetShader(key);
      EXPECT_TRUE(shader->IsAllocated());
    } catch (const Graphics::Exception& e) {
      const ShaderSource source = ShaderSourceBuilder::Build(key);
      ADD_FAILURE() << "composition " << key.composition << ", blend mode " << key.blendMode << ", " << key.ids.size()
                    << " ids: " << e.what() << "\n"
                    << source.vertex << "\n"
                    << source.pixel;
    }
  }
  EXPECT_EQ(cache.GetSize(), keys.size());
}

GLboolean failLinks = 0;
PFNGLGETPROGRAMIVPROC realGetProgramiv = nullptr;
void GL_APIENTRY FailingGetProgramiv(GLuint program, GLenum name, GLint* value) {
  realGetProgramiv(program, name, value);
  if (name == GL_LINK_STATUS && failLinks) *value = GL_FALSE;
}

TEST_F(HardwareShaderTest, CacheLinksOnceAndRetriesAFailedKey) {
  std::lock_guard<Graphics::D3D9Device> guard(*device_);
  Graphics::D3D9ShaderCache cache(device_);
  const ShaderKey key{1, 3, {0, 3, 11}};
  Graphics::GLFunctions& gl = device_->GetGL();
  realGetProgramiv = gl.GetProgramiv;
  gl.GetProgramiv = FailingGetProgramiv;
  failLinks = 1;
  try {
    cache.GetShader(key);
    ADD_FAILURE() << "a failed link was reported as a program";
  } catch (const Graphics::Exception& e) {
    EXPECT_STREQ(e.what(), "Failed to compile shader");
  }
  EXPECT_EQ(cache.GetSize(), 0u);
  failLinks = 0;
  const auto first = cache.GetShader(key);
  gl.GetProgramiv = realGetProgramiv;
  EXPECT_TRUE(first->IsAllocated());
  EXPECT_EQ(cache.GetShader(key), first);
  EXPECT_EQ(cache.GetSize(), 1u);
}

int resetsToReport = 0;
GLenum GL_APIENTRY ReportReset() {
  if (resetsToReport == 0) return GL_NO_ERROR;
  --resetsToReport;
  return GL_GUILTY_CONTEXT_RESET;
}

TEST_F(HardwareShaderTest, AResetContextBuildsItsProgramsAgain) {
  std::lock_guard<Graphics::D3D9Device> guard(*device_);
  Graphics::D3D9ShaderCache cache(device_);
  const ShaderKey key{5, 13, {0, 2, 16}};
  const auto before = cache.GetShader(key);
  device_->GetGL().GetGraphicsResetStatus = ReportReset;
  resetsToReport = 1;
  // The swap chain's creation sees the reset and makes a new context.
  EXPECT_EQ(device_->CreateSwapChain(std::make_shared<GraphicsTest::FakeWindow>(4, 4, 0u)), nullptr);
  resetsToReport = 0;
  ASSERT_TRUE(device_->IsReady());
  EXPECT_FALSE(before->IsAllocated());
  const auto after = cache.GetShader(key);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after->IsAllocated());
  EXPECT_EQ(cache.GetShader(key), after);
}

}  // namespace
