#pragma once
// Free-form triangle mesh (ShadingType 4): each vertex has a flag; 0 starts a new triangle of
// three vertices, 1 makes a triangle of the previous triangle's last two vertices and the new
// one, 2 of the previous triangle's first and last vertices and the new one. A flag 1 or 2
// before any triangle, or any other flag, is skipped.
#include "core/content/shadings/shading_gouraud.h"

namespace Core {

class ShadingFreeGouraud : public ShadingGouraud {
 public:
  ShadingFreeGouraud() = default;
  ~ShadingFreeGouraud() override;

  std::int32_t GetShadingType() const override { return 4; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  bool DecodeNext(MeshBitReader& reader) override;
};

}  // namespace Core
