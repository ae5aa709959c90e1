#include "gles/d3d9_constant_table.h"

#include "gles/d3d9_device.h"

namespace Graphics {

void D3D9ConstantTable::SetRegister(int index, const Register& value) {
  if (index < 0) return;
  if (registers_.size() <= static_cast<std::size_t>(index)) registers_.resize(static_cast<std::size_t>(index) + 1);
  registers_[static_cast<std::size_t>(index)] = value;
}

void D3D9ConstantTable::SetMatrix(int index, const Matrix& matrix) {
  SetRegister(index, {matrix.a, matrix.c, matrix.e, 0.0f});
  SetRegister(index + 1, {matrix.b, matrix.d, matrix.f, 0.0f});
}

void D3D9VertexShaderConstantTable::Apply(D3D9Device& device) const {
  if (GetRegisters().empty()) return;
  device.SetVertexShaderConstants(GetRegisters().front().data(), static_cast<int>(GetRegisters().size()));
}

void D3D9PixelShaderConstantTable::Apply(D3D9Device& device) const {
  if (GetRegisters().empty()) return;
  device.SetPixelShaderConstants(GetRegisters().front().data(), static_cast<int>(GetRegisters().size()));
}

}  // namespace Graphics
