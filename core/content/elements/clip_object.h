#pragma once
// One contribution to a clipping path: a path made a clip with W or W*, or a text object whose
// render mode clips. The effective clip is the intersection of a list of them (CClipping).
#include <cstdint>

#include "common/math/rectangle.h"

namespace Core {

class DrawContext;
class OutputBuffer;
class PageRepository;
class PDFFile;

class CClip_Object {
 public:
  enum Kind : std::int32_t { EPath = 0, EText = 1 };

  virtual ~CClip_Object() = default;
  // In page space.
  virtual Math::Rectangle GetBoundingBox() = 0;
  // Intersects the render target's clip with this clip.
  virtual void Apply(const DrawContext& context, const bool& cancel) = 0;
  // Shows the clip area.
  virtual void Draw(const DrawContext& context, const bool& cancel) = 0;
  // The clipping operators.
  virtual void Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) = 0;

  std::int32_t GetClipKind() const { return kind_; }

 protected:
  explicit CClip_Object(std::int32_t kind) : kind_(kind) {}
  CClip_Object(const CClip_Object&) = default;
  CClip_Object& operator=(const CClip_Object&) = default;

 private:
  std::int32_t kind_;
};

}  // namespace Core
