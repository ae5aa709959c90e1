#include "gles/shader_source_builder.h"

#include <set>
#include <string_view>

#include "base/error_texts.h"
#include "gles/d3d9_shader_fragments.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {

struct Instance {
  const ShaderFragment* fragment;
  int index;
  std::string name;
};

constexpr std::string_view kPrologue = "#version 300 es\nprecision highp float;\n";

constexpr std::string_view kColorFunctions =
    "\nfloat Luminosity(vec3 c) {\n  c *= vec3(0.3, 0.59, 0.11);\n  return c.r + c.g + c.b;\n}\n"
    "\nfloat Saturation(vec3 c) {\n  return max(c.r, max(c.g, c.b)) - min(c.r, min(c.g, c.b));\n}\n"
    // A transparent colour has no hue to blend with: it counts as black.
    "\nvec3 Unpremultiply(vec4 c) {\n  return c.a > 0.0 ? c.rgb / c.a : vec3(0.0);\n}\n";
constexpr std::string_view kLuminosityFunctions =
    "\nvec3 ClipColor(vec3 c) {\n  float l = Luminosity(c);\n  float n = min(c.r, min(c.g, c.b));\n"
    "  float x = max(c.r, max(c.g, c.b));\n  if (n < 0.0)\n    c = l + (l * (c - l) / (l - n));\n"
    "  if (x > 1.0)\n    c = l + ((1.0 - l) * (c - l) / (x - l));\n  return c;\n}\n"
    "\nvec3 SetLum(vec3 c, float l) {\n  float d = l - Luminosity(c);\n  return ClipColor(c + d);\n}\n";
// Channels tied for the maximum all take s and those tied for the minimum 0, as the software
// blend functions do; a grey gives black.
constexpr std::string_view kSaturationFunction =
    "\nvec3 SetSat(vec3 c, float s) {\n  float x = max(c.r, max(c.g, c.b));\n  float n = min(c.r, min(c.g, c.b));\n"
    "  return x > n ? (c - n) * s / (x - n) : vec3(0.0);\n}\n";

const char* ConstantTypeWord(ShaderConstantType type) {
  switch (type) {
    case ShaderConstantType::Float: return "float";
    case ShaderConstantType::Float4: return "vec4";
    case ShaderConstantType::Float4x2: break;
  }
  return "mat2x4";
}

int RegisterCount(ShaderConstantType type) { return type == ShaderConstantType::Float4x2 ? 2 : 1; }

std::string ConstantValue(ShaderConstantType type, const char* registers, int first) {
  const std::string r = std::string(registers) + "[" + std::to_string(first) + "]";
  if (type == ShaderConstantType::Float) return r + ".x";
  if (type == ShaderConstantType::Float4) return r;
  return "mat2x4(" + r + ", " + registers + "[" + std::to_string(first + 1) + "])";
}

const char* VaryingTypeWord(int sizeCode) {
  if (sizeCode == 0) return "float";
  if (sizeCode == 1) return "vec2";
  return "vec4";
}

std::string VaryingName(const Instance& instance, std::size_t input) {
  return "uv_" + std::to_string(instance.index) + "_" + std::to_string(input);
}

// Writes one stage's constant types, its shader-wide record and the members' registers.
struct StageConstants {
  std::string declarations;
  std::string initializer;  // the value of the shader-wide record
  int registers = 0;
};

StageConstants WriteConstants(const std::vector<Instance>& declared, const ShaderFragment& composition,
                              const std::vector<const ShaderFragment*>& distinct, bool vertex,
                              std::vector<std::string>& types, std::vector<ShaderSource::Member>& members) {
  const char* suffix = vertex ? "_VSConstData" : "_PSConstData";
  const char* registers = vertex ? "vsRegs" : "psRegs";
  const auto partOf = [vertex](const ShaderFragment& f) { return vertex ? f.vertex : f.pixel; };
  StageConstants out;
  std::vector<const ShaderFragment*> typed{&composition};
  typed.insert(typed.end(), distinct.begin(), distinct.end());
  for (const ShaderFragment* fragment : typed) {
    const ShaderFragmentPart* part = partOf(*fragment);
    if (!part || part->constants.empty()) continue;
    const std::string type = std::string(fragment->name) + suffix;
    types.push_back(type);
    out.declarations += "\nstruct " + type + " {";
    for (const ShaderConstant& constant : part->constants) {
      out.declarations +=
          "\n  " + std::string(ConstantTypeWord(constant.type)) + " " + std::string(constant.name) + ";";
    }
    out.declarations += "\n};\n";
  }
  std::string record;
  std::string values;
  for (const Instance& instance : declared) {
    const ShaderFragmentPart* part = partOf(*instance.fragment);
    if (!part || part->constants.empty()) continue;
    const std::string type = std::string(instance.fragment->name) + suffix;
    const std::string member = "constants_" + instance.name;
    members.push_back({type, member, out.registers});
    record += "\n  " + type + " " + member + ";";
    std::string arguments;
    for (const ShaderConstant& constant : part->constants) {
      if (!arguments.empty()) arguments += ", ";
      arguments += ConstantValue(constant.type, registers, out.registers);
      out.registers += RegisterCount(constant.type);
    }
    if (!values.empty()) values += ", ";
    values += type + "(" + arguments + ")";
  }
  if (!record.empty()) {
    const std::string name = vertex ? "VSConstData" : "PSConstData";
    out.declarations += "\nstruct " + name + " {" + record + "\n};\n";
    out.initializer = "\n  " + name + " " + (vertex ? "vsData" : "psData") + " = " + name + "(" + values + ");";
  }
  return out;
}

}  // namespace

ShaderSource ShaderSourceBuilder::Build(const ShaderKey& key) {
  const auto effects = D3D9ShaderFragments::Effects();
  const auto compositions = D3D9ShaderFragments::Compositions();
  if (key.composition < 0 || key.composition >= static_cast<int>(compositions.size()) || key.blendMode < 0 ||
      key.blendMode >= static_cast<int>(D3D9ShaderFragments::BlendBodies().size())) {
    throw Exception(ErrorText::FailedToCompileShader);
  }
  std::vector<Instance> calls;
  std::set<int> ids;
  for (const std::int32_t id : key.ids) {
    if (id < 0 || id >= static_cast<int>(effects.size())) throw Exception(ErrorText::FailedToCompileShader);
    const int index = static_cast<int>(calls.size());
    calls.push_back({&effects[static_cast<std::size_t>(id)], index, ""});
    ids.insert(id);
  }
  const ShaderFragment& composition = compositions[static_cast<std::size_t>(key.composition)];
  calls.push_back({&composition, static_cast<int>(key.ids.size()), ""});
  for (Instance& instance : calls)
    instance.name = std::string(instance.fragment->name) + "_" + std::to_string(instance.index);
  std::vector<Instance> declared{calls.back()};
  declared.insert(declared.end(), calls.begin(), calls.end() - 1);
  std::vector<const ShaderFragment*> distinct;
  for (const int id : ids) distinct.push_back(&effects[static_cast<std::size_t>(id)]);

  ShaderSource source;
  for (const Instance& instance : declared) source.instances.push_back(instance.name);

  // Vertex stage.
  const StageConstants vertexConstants =
      WriteConstants(declared, composition, distinct, true, source.vertexTypes, source.vertexMembers);
  source.vertexRegisterCount = vertexConstants.registers;
  std::string varyings = "\nout vec4 v_color;";
  std::string locals;
  std::string outputs;
  for (const Instance& instance : declared) {
    const ShaderFragmentPart* part = instance.fragment->vertex;
    if (!part) continue;
    for (std::size_t i = 0; i < part->inputs.size(); ++i) {
      const int kind = part->inputs[i];
      if (kind < 5) continue;
      const int slot = static_cast<int>(source.vertexVaryings.size());
      const std::string name = VaryingName(instance, i);
      const std::string type = VaryingTypeWord(kind - 5);
      source.vertexVaryings.push_back({name, slot});
      varyings += "\nout " + type + " v_tc" + std::to_string(slot) + ";";
      locals += "\n  " + type + " " + name + " = " + type + "(0.0);";
      outputs += "\n  v_tc" + std::to_string(slot) + " = " + name + ";";
    }
  }
  std::string& vs = source.vertex;
  vs += kPrologue;
  if (vertexConstants.registers > 0) vs += "uniform vec4 vsRegs[" + std::to_string(vertexConstants.registers) + "];\n";
  vs += "in vec2 a_position;\nin vec4 a_color;" + varyings + "\n" + vertexConstants.declarations;
  for (const Instance& instance : declared) {
    if (instance.fragment->vertex)
      vs += "\nvoid VS_" + instance.name + std::string(instance.fragment->vertex->code) + "\n";
  }
  // The vertex colour arrives as the bytes of 0xAARRGGBB in memory order.
  vs += "\nvoid main() {" + vertexConstants.initializer +
        "\n  vec4 vertexColor = a_color.bgra;\n  vec4 outPos = vec4(a_position, 0.0, 1.0);\n  vec4 outColor = "
        "vertexColor;" +
        locals;
  for (const Instance& instance : calls) {
    const ShaderFragmentPart* part = instance.fragment->vertex;
    if (!part) continue;
    std::string arguments;
    for (std::size_t i = 0; i < part->inputs.size(); ++i) {
      if (i > 0) arguments += ", ";
      switch (part->inputs[i]) {
        case 0: arguments += "a_position"; break;
        case 1: arguments += "vertexColor"; break;
        case 2: arguments += "vsData.constants_" + instance.name; break;
        case 3: arguments += "outColor"; break;
        case 4: arguments += "outPos"; break;
        default: arguments += VaryingName(instance, i);
      }
    }
    source.vertexCalls.push_back("VS_" + instance.name);
    vs += "\n  VS_" + instance.name + "(" + arguments + ");";
  }
  vs += "\n  gl_Position = outPos;\n  v_color = outColor;" + outputs + "\n}\n";

  // Pixel stage.
  const StageConstants pixelConstants =
      WriteConstants(declared, composition, distinct, false, source.pixelTypes, source.pixelMembers);
  source.pixelRegisterCount = pixelConstants.registers;
  const bool shapeOutput = key.composition > 3;
  std::string& ps = source.pixel;
  ps += kPrologue;
  if (pixelConstants.registers > 0) ps += "uniform vec4 psRegs[" + std::to_string(pixelConstants.registers) + "];\n";
  locals.clear();
  for (const Instance& instance : declared) {
    const ShaderFragmentPart* part = instance.fragment->pixel;
    if (!part) continue;
    for (std::size_t i = 0; i < part->inputs.size(); ++i) {
      const int kind = part->inputs[i];
      if (kind == 3) {
        const std::string name = "sampler_" + instance.name + "_" + std::to_string(i);
        source.samplers.push_back(name);
        ps += "uniform sampler2D " + name + ";\n";
      } else if (kind <= 2) {
        const int slot = static_cast<int>(source.pixelVaryings.size());
        const std::string name = VaryingName(instance, i);
        const std::string type = VaryingTypeWord(kind);
        source.pixelVaryings.push_back({name, slot});
        ps += "in " + type + " v_tc" + std::to_string(slot) + ";\n";
        locals += "\n  " + type + " " + name + " = v_tc" + std::to_string(slot) + ";";
      }
    }
  }
  ps += "in vec4 v_color;\nlayout(location = 0) out vec4 o_color;\n";
  if (shapeOutput) ps += "layout(location = 1) out vec4 o_shape;\n";
  ps += pixelConstants.declarations;
  ps += shapeOutput ? "\nstruct PSOutput {\n  vec4 color;\n  vec4 shape;\n};\n"
                    : "\nstruct PSOutput {\n  vec4 color;\n};\n";
  ps += kColorFunctions;
  if (key.blendMode >= 12) ps += kLuminosityFunctions;
  if (key.blendMode == 12 || key.blendMode == 13) ps += kSaturationFunction;
  ps += "\nvec3 Blend(vec3 cb, vec3 cs) {" +
        std::string(D3D9ShaderFragments::BlendBodies()[static_cast<std::size_t>(key.blendMode)]) + "\n}\n";
  for (const Instance& instance : declared) {
    if (instance.fragment->pixel)
      ps += "\nvoid PS_" + instance.name + std::string(instance.fragment->pixel->code) + "\n";
  }
  ps += "\nvoid main() {" + pixelConstants.initializer +
        (shapeOutput ? "\n  PSOutput psOutput = PSOutput(vec4(0.0), vec4(0.0));"
                     : "\n  PSOutput psOutput = PSOutput(vec4(0.0));") +
        "\n  vec4 color = v_color;\n  float shape = 1.0;" + locals;
  for (const Instance& instance : calls) {
    const ShaderFragmentPart* part = instance.fragment->pixel;
    if (!part) continue;
    std::string arguments;
    for (std::size_t i = 0; i < part->inputs.size(); ++i) {
      if (i > 0) arguments += ", ";
      switch (part->inputs[i]) {
        case 3: arguments += "sampler_" + instance.name + "_" + std::to_string(i); break;
        case 4: arguments += "psData.constants_" + instance.name; break;
        case 5: arguments += "color"; break;
        case 6: arguments += "shape"; break;
        case 7: arguments += "psOutput"; break;
        default: arguments += VaryingName(instance, i);
      }
    }
    source.pixelCalls.push_back("PS_" + instance.name);
    ps += "\n  PS_" + instance.name + "(" + arguments + ");";
  }
  ps += "\n  o_color = psOutput.color;";
  if (shapeOutput) ps += "\n  o_shape = psOutput.shape;";
  ps += "\n}\n";
  return source;
}

}  // namespace Graphics
