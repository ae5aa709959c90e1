#pragma once
// The float4 registers a draw passes to one shader stage, collected on the CPU while the draw is
// prepared and uploaded in one call just before it. Writing past the end grows the table with
// zero registers; it never shrinks.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <array>
#include <memory>
#include <vector>

#include "graphics/matrix.h"

namespace Graphics {

class D3D9Device;

class D3D9ConstantTable {
 public:
  using Register = std::array<float, 4>;

  D3D9ConstantTable(const D3D9ConstantTable&) = delete;
  D3D9ConstantTable& operator=(const D3D9ConstantTable&) = delete;

  void SetRegister(int index, const Register& value);
  // (a, c, e, 0) at `index` and (b, d, f, 0) at `index` + 1, so that a shader transforms a point
  // (x, y, 1, 0) with two dot products.
  void SetMatrix(int index, const Matrix& matrix);
  const std::vector<Register>& GetRegisters() const { return registers_; }

  // Uploads every register from register 0; an empty table uploads nothing.
  virtual void Apply(D3D9Device& device) const = 0;

 protected:
  D3D9ConstantTable() = default;
  ~D3D9ConstantTable() = default;

 private:
  std::vector<Register> registers_;
};

class D3D9VertexShaderConstantTable final : public D3D9ConstantTable {
 public:
  void Apply(D3D9Device& device) const override;
};

class D3D9PixelShaderConstantTable final : public D3D9ConstantTable {
 public:
  void Apply(D3D9Device& device) const override;
};

}  // namespace Graphics
