#pragma once
// The Word page's pictures and drawings made from page elements. JPEG images drawn upright pass
// their own bytes through; what must be drawn (forms, masked, enlarged, sheared or mirrored images,
// groups of overlapping graphics, shadings) is rendered into a temporary picture file held by the
// conversion's file locker. Vector graphics become VML drawings of their outline, except one with
// more points than readers open in time, which is rendered into a picture as well.

#include <memory>

#include "common/math/matrix.h"
#include "main/convert/preprocessing/classify/extracted_elements.h"
#include "main/convert/word/objects/extracted_object.h"

namespace Common {
class FileLocker;
}

namespace Core {
class Document;
class GraphicsObject;
class Page;
class VectorImage;
}  // namespace Core

namespace Converter::WordConverter {

// More points than this make a drawing a picture.
inline constexpr std::size_t kMaxDrawingPoints = 100000;

class RasterImageExtractor {
 public:
  RasterImageExtractor(Core::Document& document, Common::FileLocker* locker) : document_(document), locker_(locker) {}

  std::shared_ptr<ExtractedObject> Extract(const Core::GraphicsObject& element, const Math::Matrix& transform,
                                           Core::Page& page) const;

 private:
  Core::Document& document_;
  Common::FileLocker* locker_;
};

class VectorImageExtractor {
 public:
  explicit VectorImageExtractor(Common::FileLocker* locker) : locker_(locker) {}

  std::shared_ptr<ExtractedObject> Extract(const Core::VectorImage& element, const Math::Matrix& transform,
                                           Core::Page& page) const;

 private:
  Common::FileLocker* locker_;
};

class ComplexImageExtractor {
 public:
  explicit ComplexImageExtractor(Common::FileLocker* locker) : locker_(locker) {}

  std::shared_ptr<ExtractedObject> Extract(const Preprocessing::ElementGroup& group, const Math::Matrix& transform,
                                           Core::Page& page) const;

 private:
  Common::FileLocker* locker_;
};

class ShadingImageExtractor {
 public:
  explicit ShadingImageExtractor(Common::FileLocker* locker) : locker_(locker) {}

  std::shared_ptr<ExtractedObject> Extract(const Core::GraphicsObject& element, const Math::Matrix& transform,
                                           Core::Page& page) const;

 private:
  Common::FileLocker* locker_;
};

}  // namespace Converter::WordConverter
