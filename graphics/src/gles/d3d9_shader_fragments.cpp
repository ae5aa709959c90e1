#include "gles/d3d9_shader_fragments.h"

#include <array>

namespace Graphics::D3D9ShaderFragments {

namespace {

using Type = ShaderConstantType;

// A point (x, y) meets a float4x2 constant as (x, y, 1, 0) times its two registers.
#define KELO_TRANSFORMED(position, matrix) "vec4(" position ", 1.0, 0.0) * " matrix

// The vertex part of every bitmap fragment: the texture coordinate is the transformed position.
#define KELO_TEXTURE_TRANSFORM(name)            \
  "(vec2 position, " name                       \
  "_VSConstData data, inout vec2 texcoord) {\n" \
  "  texcoord = " KELO_TRANSFORMED("position", "data.transform") ";\n}"

#define KELO_BITMAP_COLOR(statement)                                \
  "(vec2 texcoord, sampler2D bitmapSampler, inout vec4 result) {\n" \
  "  vec4 texel = texture(bitmapSampler, texcoord);\n" statement "\n}"
#define KELO_BITMAP_SHAPE(statement)                                 \
  "(vec2 texcoord, sampler2D bitmapSampler, inout float result) {\n" \
  "  vec4 texel = texture(bitmapSampler, texcoord);\n" statement "\n}"

// Premultiplied mask bitmaps: a transparent texel has no luminosity to divide, it masks fully.
#define KELO_LUM_OVER_ALPHA "(texel.a > 0.0 ? Luminosity(texel.rgb) / texel.a : 0.0)"

constexpr std::array<int, 3> kTransformVertexInputs = {0, 2, 6};
constexpr std::array<int, 3> kT2DVertexInputs = {0, 2, 4};
constexpr std::array<int, 3> kBitmapColorInputs = {1, 3, 5};
constexpr std::array<int, 3> kBitmapShapeInputs = {1, 3, 6};
constexpr std::array<int, 2> kColorConstantInputs = {4, 5};
constexpr std::array<int, 2> kShapeConstantInputs = {4, 6};

constexpr std::array<ShaderConstant, 1> kTransform = {{{Type::Float4x2, "transform"}}};
constexpr std::array<ShaderConstant, 1> kColor = {{{Type::Float4, "color"}}};
constexpr std::array<ShaderConstant, 1> kOpacity = {{{Type::Float, "opacity"}}};
constexpr std::array<ShaderConstant, 1> kShape = {{{Type::Float, "shape"}}};

constexpr ShaderFragmentPart kT2DVertex = {
    "(vec2 position, T2D_VSConstData data, inout vec4 outPos) {\n"
    "  outPos = vec4(" KELO_TRANSFORMED("position", "data.transform") ", 0.0, 1.0);\n}",
    kT2DVertexInputs, kTransform};
constexpr ShaderFragmentPart kSCPixel = {
    "(SC_PSConstData data, inout vec4 result) {\n  result = result * data.color;\n}", kColorConstantInputs, kColor};
constexpr ShaderFragmentPart kSOPixel = {
    "(SO_PSConstData data, inout vec4 result) {\n  result = result * data.opacity;\n}", kColorConstantInputs, kOpacity};
constexpr ShaderFragmentPart kSSPixel = {
    "(SS_PSConstData data, inout float result) {\n  result = result * data.shape;\n}", kShapeConstantInputs, kShape};

#define KELO_TRANSFORM_PART(name) \
  constexpr ShaderFragmentPart k##name##Vertex = {KELO_TEXTURE_TRANSFORM(#name), kTransformVertexInputs, kTransform};
#define KELO_COLOR_PART(name, statement) \
  constexpr ShaderFragmentPart k##name##Pixel = {KELO_BITMAP_COLOR(statement), kBitmapColorInputs, {}};
#define KELO_SHAPE_PART(name, statement) \
  constexpr ShaderFragmentPart k##name##Pixel = {KELO_BITMAP_SHAPE(statement), kBitmapShapeInputs, {}};

KELO_TRANSFORM_PART(BC)
KELO_TRANSFORM_PART(BCP)
KELO_TRANSFORM_PART(BOAlpha)
KELO_TRANSFORM_PART(BOIAlpha)
KELO_TRANSFORM_PART(BOLum)
KELO_TRANSFORM_PART(BOILum)
KELO_TRANSFORM_PART(BOLumP)
KELO_TRANSFORM_PART(BOILumP)
KELO_TRANSFORM_PART(BSAlpha)
KELO_TRANSFORM_PART(BSIAlpha)
KELO_TRANSFORM_PART(BSLum)
KELO_TRANSFORM_PART(BSILum)
KELO_TRANSFORM_PART(BSLumP)
KELO_TRANSFORM_PART(BSILumP)

KELO_COLOR_PART(BC, "  texel.rgb = texel.rgb * texel.a;\n  result = result * texel;")
KELO_COLOR_PART(BCP, "  result = result * texel;")
KELO_COLOR_PART(BOAlpha, "  result = result * texel.a;")
KELO_COLOR_PART(BOIAlpha, "  result = result * (1.0 - texel.a);")
KELO_COLOR_PART(BOLum, "  result = result * Luminosity(texel.rgb);")
KELO_COLOR_PART(BOILum, "  result = result * (1.0 - Luminosity(texel.rgb));")
KELO_COLOR_PART(BOLumP, "  result = result * " KELO_LUM_OVER_ALPHA ";")
KELO_COLOR_PART(BOILumP, "  result = result * (1.0 - " KELO_LUM_OVER_ALPHA ");")
KELO_SHAPE_PART(BSAlpha, "  result = result * texel.a;")
KELO_SHAPE_PART(BSIAlpha, "  result = result * (1.0 - texel.a);")
KELO_SHAPE_PART(BSLum, "  result = result * Luminosity(texel.rgb);")
KELO_SHAPE_PART(BSILum, "  result = result * (1.0 - Luminosity(texel.rgb));")
KELO_SHAPE_PART(BSLumP, "  result = result * " KELO_LUM_OVER_ALPHA ";")
KELO_SHAPE_PART(BSILumP, "  result = result * (1.0 - " KELO_LUM_OVER_ALPHA ");")

constexpr std::array<ShaderFragment, kEffectCount> kEffects = {{
    {"T2D", &kT2DVertex, nullptr},
    {"SC", nullptr, &kSCPixel},
    {"BC", &kBCVertex, &kBCPixel},
    {"BCP", &kBCPVertex, &kBCPPixel},
    {"SO", nullptr, &kSOPixel},
    {"BOAlpha", &kBOAlphaVertex, &kBOAlphaPixel},
    {"BOIAlpha", &kBOIAlphaVertex, &kBOIAlphaPixel},
    {"BOLum", &kBOLumVertex, &kBOLumPixel},
    {"BOILum", &kBOILumVertex, &kBOILumPixel},
    {"BOLumP", &kBOLumPVertex, &kBOLumPPixel},
    {"BOILumP", &kBOILumPVertex, &kBOILumPPixel},
    {"SS", nullptr, &kSSPixel},
    {"BSAlpha", &kBSAlphaVertex, &kBSAlphaPixel},
    {"BSIAlpha", &kBSIAlphaVertex, &kBSIAlphaPixel},
    {"BSLum", &kBSLumVertex, &kBSLumPixel},
    {"BSILum", &kBSILumVertex, &kBSILumPixel},
    {"BSLumP", &kBSLumPVertex, &kBSLumPPixel},
    {"BSILumP", &kBSILumPVertex, &kBSILumPPixel},
}};

// Compositions. Their vertex parts transform the position into the layer textures.
constexpr std::array<int, 4> kTwoTransformInputs = {0, 2, 6, 6};
constexpr std::array<ShaderConstant, 1> kCbTransform = {{{Type::Float4x2, "Cb_transform"}}};
constexpr std::array<ShaderConstant, 1> kCgTransform = {{{Type::Float4x2, "Cg_transform"}}};
constexpr std::array<ShaderConstant, 2> kCoCgTransforms = {
    {{Type::Float4x2, "Co_transform"}, {Type::Float4x2, "Cg_transform"}}};

#define KELO_CB_TRANSFORM(name)                    \
  "(vec2 position, " name                          \
  "_VSConstData data, inout vec2 Cb_texcoord) {\n" \
  "  Cb_texcoord = " KELO_TRANSFORMED("position", "data.Cb_transform") ";\n}"
#define KELO_CG_TRANSFORM(name)                    \
  "(vec2 position, " name                          \
  "_VSConstData data, inout vec2 Cg_texcoord) {\n" \
  "  Cg_texcoord = " KELO_TRANSFORMED("position", "data.Cg_transform") ";\n}"
#define KELO_CO_CG_TRANSFORMS(name) \
  "(vec2 position, " name "_VSConstData data, inout vec2 Co_texcoord, inout vec2 Cg_texcoord) {\n" \
  "  Co_texcoord = " KELO_TRANSFORMED("position", "data.Co_transform") ";\n"                       \
  "  Cg_texcoord = " KELO_TRANSFORMED("position", "data.Cg_transform") ";\n}"

#define KELO_GROUP_PIXEL_PARAMETERS                                                                      \
  "(vec4 Cs, float fs, vec2 Co_texcoord, sampler2D Co_sampler, vec2 Cg_texcoord, sampler2D Cg_sampler, " \
  "sampler2D fg_sampler, inout PSOutput result) {\n"                                                     \
  "  vec4 fg = texture(fg_sampler, Cg_texcoord);\n"                                                      \
  "  vec4 Cg = texture(Cg_sampler, Cg_texcoord);\n"                                                      \
  "  vec4 Co = texture(Co_sampler, Co_texcoord);\n"
#define KELO_ISOLATED_PIXEL_PARAMETERS                                                                           \
  "(vec4 Cs, float fs, vec2 Cg_texcoord, sampler2D Cg_sampler, sampler2D fg_sampler, inout PSOutput result) {\n" \
  "  vec4 fg = texture(fg_sampler, Cg_texcoord);\n"                                                              \
  "  vec4 Cg = texture(Cg_sampler, Cg_texcoord);\n"

// A source that the shape leaves transparent keeps the destination exactly as sampled.
#define KELO_KEEP_WHEN_TRANSPARENT \
  "  Cs = Cs * fs;\n"              \
  "  if (Cs.a == 0.0) {\n"         \
  "    result.shape = fg;\n"       \
  "    result.color = Cg;\n"       \
  "    return;\n"                  \
  "  }\n"

constexpr std::array<int, 3> kBasicFastInputs = {5, 6, 7};
constexpr std::array<int, 5> kBasicInputs = {5, 6, 1, 3, 7};
constexpr std::array<int, 8> kGroupInputs = {5, 6, 1, 3, 1, 3, 3, 7};
constexpr std::array<int, 6> kIsolatedInputs = {5, 6, 1, 3, 3, 7};

constexpr ShaderFragmentPart kBasicFastPixel = {
    "(vec4 Cs, float fs, inout PSOutput result) {\n  result.color = Cs * fs;\n}", kBasicFastInputs, {}};

constexpr ShaderFragmentPart kBasicVertex = {KELO_CB_TRANSFORM("BasicComposition"), kTransformVertexInputs,
                                             kCbTransform};
constexpr ShaderFragmentPart kBasicPixel = {
    "(vec4 Cs, float fs, vec2 Cb_texcoord, sampler2D Cb_sampler, inout PSOutput result) {\n"
    "  vec4 Cb = texture(Cb_sampler, Cb_texcoord);\n"
    "  Cs = Cs * fs;\n"
    "  if (Cs.a == 0.0) {\n"
    "    result.color = Cb;\n"
    "    return;\n"
    "  }\n"
    "  vec3 B = Blend(Unpremultiply(Cb), Unpremultiply(Cs));\n"
    "  result.color.rgb = (1.0 - Cs.a) * Cb.rgb + (1.0 - Cb.a) * Cs.rgb + Cs.a * Cb.a * B;\n"
    "  result.color.a = Cb.a + Cs.a - Cb.a * Cs.a;\n}",
    kBasicInputs,
    {}};

constexpr ShaderFragmentPart kLayerResultVertex = {KELO_CO_CG_TRANSFORMS("LayerResultComposition"), kTwoTransformInputs,
                                                   kCoCgTransforms};
constexpr ShaderFragmentPart kLayerResultPixel = {
    KELO_GROUP_PIXEL_PARAMETERS
    "  if (fg.r == 0.0 || fg.a == 0.0 || Cg.a == 0.0) {\n"
    "    result.color = vec4(0.0);\n"
    "    return;\n"
    "  }\n"
    "  vec3 g = Cg.rgb / Cg.a;\n"
    "  if (Co.a == 0.0) {\n"
    "    result.color.rgb = g;\n"
    "  } else {\n"
    "    result.color.rgb = g + (g - Co.rgb / Co.a) * (Co.a / fg.a - Co.a);\n"
    "  }\n"
    "  result.color.a = 1.0;\n"
    "  result.color = result.color * fg.a / fg.r;\n}",
    kGroupInputs,
    {}};

constexpr ShaderFragmentPart kIsolatedLayerResultVertex = {KELO_CG_TRANSFORM("IsolatedLayerResultComposition"),
                                                           kTransformVertexInputs, kCgTransform};
constexpr ShaderFragmentPart kIsolatedLayerResultPixel = {KELO_ISOLATED_PIXEL_PARAMETERS
                                                          "  if (fg.r == 0.0 || fg.a == 0.0 || Cg.a == 0.0) {\n"
                                                          "    result.color = vec4(0.0);\n"
                                                          "    return;\n"
                                                          "  }\n"
                                                          "  result.color = vec4(Cg.rgb / fg.r, fg.a / fg.r);\n}",
                                                          kIsolatedInputs,
                                                          {}};

constexpr ShaderFragmentPart kLayerVertex = {KELO_CO_CG_TRANSFORMS("LayerComposition"), kTwoTransformInputs,
                                             kCoCgTransforms};
constexpr ShaderFragmentPart kLayerPixel = {
    KELO_GROUP_PIXEL_PARAMETERS KELO_KEEP_WHEN_TRANSPARENT
    "  vec3 B = Blend(Unpremultiply(Cg), Unpremultiply(Cs));\n"
    "  result.shape.rgb = fg.rgb + fs * (1.0 - fg.rgb);\n"
    "  result.shape.a = (1.0 - Cs.a) * fg.a + Cs.a;\n"
    "  result.color.rgb = (1.0 - Cs.a) * Cg.rgb + (1.0 - Cg.a) * Cs.rgb + Cg.a * Cs.a * B;\n"
    "  result.color.a = Co.a + result.shape.a * (1.0 - Co.a);\n}",
    kGroupInputs,
    {}};

constexpr ShaderFragmentPart kIsolatedLayerVertex = {KELO_CG_TRANSFORM("IsolatedLayerComposition"),
                                                     kTransformVertexInputs, kCgTransform};
constexpr ShaderFragmentPart kIsolatedLayerPixel = {
    KELO_ISOLATED_PIXEL_PARAMETERS KELO_KEEP_WHEN_TRANSPARENT
    "  vec3 B = Blend(Unpremultiply(Cg), Unpremultiply(Cs));\n"
    "  result.shape.rgb = fg.rgb + fs * (1.0 - fg.rgb);\n"
    "  result.shape.a = (1.0 - Cs.a) * fg.a + Cs.a;\n"
    "  result.color.rgb = (1.0 - Cs.a) * Cg.rgb + (1.0 - Cg.a) * Cs.rgb + Cg.a * Cs.a * B;\n"
    "  result.color.a = result.shape.a;\n}",
    kIsolatedInputs,
    {}};

constexpr ShaderFragmentPart kKnockoutLayerVertex = {KELO_CO_CG_TRANSFORMS("KnockoutLayerComposition"),
                                                     kTwoTransformInputs, kCoCgTransforms};
constexpr ShaderFragmentPart kKnockoutLayerPixel = {
    KELO_GROUP_PIXEL_PARAMETERS
    "  vec4 Cb = vec4(Co.rgb * Co.a, Co.a);\n" KELO_KEEP_WHEN_TRANSPARENT
    "  vec3 B = Blend(Unpremultiply(Co), Unpremultiply(Cs));\n"
    "  result.shape.rgb = fg.rgb + fs * (1.0 - fg.rgb);\n"
    "  result.shape.a = (1.0 - fs) * fg.a + Cs.a;\n"
    "  result.color.rgb = (1.0 - fs) * Cg.rgb + (fs - Cs.a) * Cb.rgb + (1.0 - Co.a) * Cs.rgb + Co.a * Cs.a * B;\n"
    "  result.color.a = Co.a + result.shape.a * (1.0 - Co.a);\n}",
    kGroupInputs,
    {}};

constexpr ShaderFragmentPart kIsolatedKnockoutLayerVertex = {KELO_CG_TRANSFORM("IsolatedKnockoutLayerComposition"),
                                                             kTransformVertexInputs, kCgTransform};
constexpr ShaderFragmentPart kIsolatedKnockoutLayerPixel = {KELO_ISOLATED_PIXEL_PARAMETERS KELO_KEEP_WHEN_TRANSPARENT
                                                            "  result.shape.rgb = fg.rgb + fs * (1.0 - fg.rgb);\n"
                                                            "  result.shape.a = (1.0 - fs) * fg.a + Cs.a;\n"
                                                            "  result.color.rgb = (1.0 - fs) * Cg.rgb + Cs.rgb;\n"
                                                            "  result.color.a = result.shape.a;\n}",
                                                            kIsolatedInputs,
                                                            {}};

constexpr std::array<ShaderFragment, kCompositionCount> kCompositions = {{
    {"BasicFastComposition", nullptr, &kBasicFastPixel},
    {"BasicComposition", &kBasicVertex, &kBasicPixel},
    {"LayerResultComposition", &kLayerResultVertex, &kLayerResultPixel},
    {"IsolatedLayerResultComposition", &kIsolatedLayerResultVertex, &kIsolatedLayerResultPixel},
    {"LayerComposition", &kLayerVertex, &kLayerPixel},
    {"IsolatedLayerComposition", &kIsolatedLayerVertex, &kIsolatedLayerPixel},
    {"KnockoutLayerComposition", &kKnockoutLayerVertex, &kKnockoutLayerPixel},
    {"IsolatedKnockoutLayerComposition", &kIsolatedKnockoutLayerVertex, &kIsolatedKnockoutLayerPixel},
}};

// ColorBurn and ColorDodge pick their limits by comparison before dividing, so the corners where
// both terms are 0 give the software back end's answer instead of 0 / 0.
constexpr std::array<std::string_view, kBlendModeCount> kBlendBodies = {{
    "\n  return cs;",
    "\n  return cb * cs;",
    "\n  return cb + cs - cb * cs;",
    "\n  vec3 t = step(cb, vec3(0.5));"
    "\n  return t * (2.0 * cb * cs) + (1.0 - t) * (2.0 * cs + 2.0 * cb - 2.0 * cb * cs - 1.0);",
    "\n  return min(cb, cs);",
    "\n  return max(cb, cs);",
    "\n  vec3 safe = max(cs, vec3(1e-6));"
    "\n  return mix(vec3(1.0) - min(vec3(1.0), (vec3(1.0) - cb) / safe), vec3(0.0), lessThanEqual(cs, vec3(0.0)));",
    "\n  vec3 safe = max(vec3(1.0) - cs, vec3(1e-6));"
    "\n  return mix(min(vec3(1.0), cb / safe), vec3(1.0), greaterThanEqual(cs, vec3(1.0)));",
    "\n  vec3 t = step(cs, vec3(0.5));"
    "\n  return t * (2.0 * cb * cs) + (1.0 - t) * (2.0 * cs + 2.0 * cb - 2.0 * cb * cs - 1.0);",
    "\n  vec3 dt = step(cb, vec3(0.25));"
    "\n  vec3 d = dt * (((16.0 * cb - 12.0) * cb + 4.0) * cb) + (1.0 - dt) * sqrt(cb);"
    "\n  vec3 t = step(cs, vec3(0.5));"
    "\n  return t * (cb - (1.0 - 2.0 * cs) * cb * (1.0 - cb)) + (1.0 - t) * (cb - (1.0 - 2.0 * cs) * (d - cb));",
    "\n  return abs(cb - cs);",
    "\n  return cb + cs - 2.0 * cb * cs;",
    "\n  return SetLum(SetSat(cs, Saturation(cb)), Luminosity(cb));",
    "\n  return SetLum(SetSat(cb, Saturation(cs)), Luminosity(cb));",
    "\n  return SetLum(cs, Luminosity(cb));",
    "\n  return SetLum(cb, Luminosity(cs));",
}};

}  // namespace

std::span<const ShaderFragment> Effects() { return kEffects; }
std::span<const ShaderFragment> Compositions() { return kCompositions; }
std::span<const std::string_view> BlendBodies() { return kBlendBodies; }

}  // namespace Graphics::D3D9ShaderFragments
