#include "gles/d3d9_draw_state.h"

#include "gles/d3d9_device.h"
#include "gles/scoped_resource_lock.h"
#include "platform/diagnostic_log.h"

namespace Graphics {

namespace {

constexpr std::int32_t kT2D = 0;
constexpr std::int32_t kSC = 1;
constexpr std::int32_t kBC = 2;
constexpr std::int32_t kBCP = 3;
constexpr std::int32_t kSO = 4;
constexpr std::int32_t kBOAlpha = 5;
constexpr std::int32_t kSS = 11;
constexpr std::int32_t kBSAlpha = 12;

bool Premultiplied(const D3D9Texture& texture) { return texture.GetPixelFormat() == PixelFormat::PARGB32; }

// Offsets from the Alpha fragment of the six mask fragments.
int MaskOffset(SoftMaskType::Enum type, bool premultiplied) {
  switch (type) {
    case SoftMaskType::Alpha: return 0;
    case SoftMaskType::InverseAlpha: return 1;
    case SoftMaskType::Luminosity: return premultiplied ? 4 : 2;
    case SoftMaskType::InverseLuminosity: break;
  }
  return premultiplied ? 5 : 3;
}

}  // namespace

D3D9DrawState::D3D9DrawState(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9ShaderCache> cache)
    : device_(device), cache_(std::move(cache)) {}

void D3D9DrawState::AddMatrix(const Matrix& matrix) {
  vertexConstants_.SetMatrix(nextVertexRegister_, matrix);
  nextVertexRegister_ += 2;
}

void D3D9DrawState::AddPixelConstant(float x, float y, float z, float w) {
  pixelConstants_.SetRegister(pixelCount_++, {x, y, z, w});
}

void D3D9DrawState::SetTargetInputs(const D3D9TargetInputs& inputs) {
  inputs_ = inputs;
  if (inputs.clipTexture) {
    samplers_.Add(ExtendMode::Clamp, ExtendMode::Clamp, InterpolationMode::NearestNeighbor, inputs.clipTexture);
    AddMatrix(inputs.clipMatrix);
  }
  if (inputs.layerTextures[0] && inputs.layerTextures[1]) {
    for (const auto& texture : inputs.layerTextures) {
      samplers_.Add(ExtendMode::Clamp, ExtendMode::Clamp, InterpolationMode::NearestNeighbor, texture);
    }
    AddMatrix(inputs.layerMatrix);
  }
}

void D3D9DrawState::SetPositionTransform(const Matrix& matrix) {
  if (matrix.IsIdentity()) return;
  fragments_.push_back(kT2D);
  AddMatrix(matrix);
}

void D3D9DrawState::AddTexture(const D3D9ColorSource& source) {
  samplers_.Add(source.extendX, source.extendY, source.interpolation, source.texture);
}

void D3D9DrawState::AddColorSource(const D3D9ColorSource& source, const Matrix& matrix) {
  const Color& c = source.color;
  // A plain draw takes the constant colour from its vertex colours instead.
  if (inputs_.composition != 0 && !(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1)) {
    fragments_.push_back(kSC);
    AddPixelConstant(c.r, c.g, c.b, c.a);
  }
  if (!source.texture) return;
  fragments_.push_back(Premultiplied(*source.texture) ? kBCP : kBC);
  AddMatrix(source.matrix * matrix);
  AddTexture(source);
}

void D3D9DrawState::AddMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix,
                            int factorFragment, int textureFirst) {
  const Color& c = source.color;
  float factor = c.a;
  if (type == SoftMaskType::Luminosity || type == SoftMaskType::InverseLuminosity) {
    // A transparent mask colour has no luminosity to divide: it masks everything.
    factor = c.a > 0 ? (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / c.a : 0.0f;
  }
  if (factor != 1.0f) {
    fragments_.push_back(factorFragment);
    AddPixelConstant(factor, 0, 0, 0);
  }
  if (!source.texture) return;
  fragments_.push_back(textureFirst + MaskOffset(type, Premultiplied(*source.texture)));
  AddMatrix(source.matrix * matrix);
  AddTexture(source);
}

void D3D9DrawState::AddShapeMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix) {
  AddMask(source, type, matrix, kSS, kBSAlpha);
}

void D3D9DrawState::AddOpacityMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix) {
  AddMask(source, type, matrix, kSO, kBOAlpha);
}

void D3D9DrawState::Execute() {
  const std::shared_ptr<D3D9Device> device = device_.lock();
  if (!device || !cache_) return;
  ScopedResourceLock guard(device);
  if (!target_ || !target_->IsAllocated()) return;
  // Both slots go back to none however the draw ends.
  struct Restore {
    D3D9Device& device;
    bool second = false;
    ~Restore() {
      try {
        if (second) device.ResetRenderTarget(1);
        device.ResetRenderTarget(0);
      } catch (...) {
        Platform::LogCaught("graphics/gles", "the render-target slots were not reset after a draw");
      }
    }
  } restore{*device};
  device->SetRenderTarget(0, target_->GetSurface(0));
  if (secondTarget_ && secondTarget_->IsAllocated()) {
    restore.second = true;
    device->SetRenderTarget(1, secondTarget_->GetSurface(0));
  }
  cache_->GetShader(GetKey())->Bind(*device);
  samplers_.Apply(*device);
  vertexConstants_.Apply(*device);
  pixelConstants_.Apply(*device);
  device->SetAlphaBlendEnable(inputs_.composition == 0);
  if (vertices_) vertices_->Draw();
}

}  // namespace Graphics
