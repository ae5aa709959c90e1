#pragma once
// Base of the pattern resources: the tiling pattern (PatternType 1), a content stream repeated
// over the plane, and the shading pattern (PatternType 2), a shading used as paint. Both paint
// through a brush of the imaging library made for the render target's transform; the pattern
// matrix maps pattern space to the pattern's base space.
//
// Threads. CreateBrush may run on several render workers at once for one shared pattern: it only
// reads the loaded fields and builds new objects (or hands out a cached one). Loading and
// releasing run under the document repository's lock.
#include <cstdint>
#include <memory>

#include "common/math/matrix.h"
#include "core/content/resources/resource.h"
#include "core/content/shadings/pattern_services.h"
#include "core/document/document/resource_repository.h"

namespace Core {

class IObjectSource;

class Pattern : public Resource, public PatternServices {
 public:
  ~Pattern() override;

  // Makes and loads the pattern of a stream (PatternType 1) or dictionary (PatternType 2); for
  // the document's repository. No pattern for another object, another type, or one that fails
  // to load.
  static ResourceFactory Factory();

  std::int32_t GetPaintType() const override { return 1; }
  const Math::Matrix& GetMatrix() const { return matrix_; }

 protected:
  Pattern() : Resource(ERK_Pattern) {}

  // Matrix, when it is an array; both kinds run it first. The object is resolved.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The reference the pattern came from: a pattern is never rewritten.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;

  static IObjectSource* FileOf(Repository* repository);

  Math::Matrix matrix_;
};

}  // namespace Core
