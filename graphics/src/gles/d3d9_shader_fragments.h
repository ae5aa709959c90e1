#pragma once
// The fragment library: 18 effect fragments, 8 compositions and 16 blend bodies, in GLSL ES 3.00.
// All of it is constant data, so nothing runs when the library loads.

#include <span>
#include <string_view>

#include "gles/shader_fragment.h"

namespace Graphics::D3D9ShaderFragments {

inline constexpr int kEffectCount = 18;
inline constexpr int kCompositionCount = 8;
inline constexpr int kBlendModeCount = 16;

// In id order: T2D, SC, BC, BCP, SO, BOAlpha, BOIAlpha, BOLum, BOILum, BOLumP, BOILumP, SS,
// BSAlpha, BSIAlpha, BSLum, BSILum, BSLumP, BSILumP.
std::span<const ShaderFragment> Effects();
// BasicFast, Basic, LayerResult, IsolatedLayerResult, Layer, IsolatedLayer, KnockoutLayer,
// IsolatedKnockoutLayer (each name ending in "Composition").
std::span<const ShaderFragment> Compositions();
// In blend mode order; each body is the statements of "vec3 Blend(vec3 cb, vec3 cs)".
std::span<const std::string_view> BlendBodies();

}  // namespace Graphics::D3D9ShaderFragments
