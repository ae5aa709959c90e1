#pragma once
// A picture on the Word page: JPEG bytes that pass through unchanged (held by the object, since
// the image's decoder gives them as a copy) or a picture file the renderer made. Its bounds are the
// turned box's extent.

#include <cstddef>
#include <filesystem>
#include <string>

#include "main/convert/word/objects/extracted_object.h"
#include "main/convert/word/vml/image_placement.h"

namespace Converter::WordConverter {

class RasterImageObject : public ExtractedObject {
 public:
  RasterImageObject(const ImagePlacement& placement, std::string jpeg);
  RasterImageObject(const ImagePlacement& placement, std::filesystem::path file);

  void Write(GlobalContext& context, int layer) override;
  Math::Rectangle GetBounds() const override { return bounds_; }

  const ImagePlacement& GetPlacement() const { return placement_; }
  const std::filesystem::path& GetFile() const { return file_; }
  std::size_t GetByteCount() const { return jpeg_.size(); }

 private:
  Math::Rectangle bounds_;
  ImagePlacement placement_;
  std::filesystem::path file_;
  std::string jpeg_;
};

}  // namespace Converter::WordConverter
