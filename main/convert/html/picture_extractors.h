#pragma once
// The HTML page's pictures: each writes the picture of an element (or a group) into the target
// folder and answers the object that shows it. Raster images pass their JPEG data through
// unchanged where the picture is neither turned, masked, clipped nor enlarged (ri_<k>.jpg), and
// are otherwise drawn (ri_<k>.png or .jpeg); vector graphics become vi_<k>.png, groups of
// overlapping graphics ci_<k>.png and shadings shi_<k>.png. Counters start at 1 and run over
// the whole conversion.

#include <memory>

#include "common/math/matrix.h"
#include "main/convert/html/picture_files.h"
#include "main/convert/html/raster_image_object.h"
#include "main/convert/preprocessing/classify/extracted_elements.h"

namespace Core {
class Document;
class GraphicsObject;
class Page;
}  // namespace Core

namespace Converter::HtmlConverter {

class RasterImageExtractor {
 public:
  RasterImageExtractor(Core::Document& document, std::filesystem::path folder, std::shared_ptr<CreatedFiles> created)
      : document_(document), pictures_(std::move(folder), std::move(created), 1) {}

  std::shared_ptr<RasterImageObject> Extract(const Core::GraphicsObject& element, const Math::Matrix& transform,
                                             Core::Page& page);

 private:
  Core::Document& document_;
  PictureFiles pictures_;
};

class VectorImageExtractor {
 public:
  VectorImageExtractor(std::filesystem::path folder, std::shared_ptr<CreatedFiles> created)
      : pictures_(std::move(folder), std::move(created), 1) {}

  std::shared_ptr<RasterImageObject> Extract(const Core::GraphicsObject& element, const Math::Matrix& transform,
                                             Core::Page& page);

 private:
  PictureFiles pictures_;
};

class ComplexImageExtractor {
 public:
  ComplexImageExtractor(std::filesystem::path folder, std::shared_ptr<CreatedFiles> created)
      : pictures_(std::move(folder), std::move(created), 1) {}

  std::shared_ptr<RasterImageObject> Extract(const Preprocessing::ElementGroup& group, const Math::Matrix& transform,
                                             Core::Page& page);

 private:
  PictureFiles pictures_;
};

class ShadingImageExtractor {
 public:
  ShadingImageExtractor(std::filesystem::path folder, std::shared_ptr<CreatedFiles> created)
      : pictures_(std::move(folder), std::move(created), 1) {}

  std::shared_ptr<RasterImageObject> Extract(const Core::GraphicsObject& element, const Math::Matrix& transform,
                                             Core::Page& page);

 private:
  PictureFiles pictures_;
};

}  // namespace Converter::HtmlConverter
