#pragma once
// Pictures into the own package: the bytes become a media part, and a picture shape that refers to
// it by relationship id goes into the main stream. A picture whose shape could not be written is
// not registered, so the package never relates a part it does not show.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "main/convert/preprocessing/text/link_object.h"
#include "main/convert/word/vml/image_placement.h"

namespace Converter::WordConverter {

struct GlobalContext;
class MainStream;

// JPEG data passed through unchanged: written as "media/imageN.jpeg".
void Export(GlobalContext& context, MainStream& stream, const unsigned char* bytes, std::size_t count,
            const ImagePlacement& placement, const std::shared_ptr<Preprocessing::LinkObject>& link, int zIndex);
// A picture file the renderer made: copied as a media part with its own extension, then deleted.
void ExportImageFile(GlobalContext& context, MainStream& stream, const std::filesystem::path& file,
                     const ImagePlacement& placement, const std::shared_ptr<Preprocessing::LinkObject>& link,
                     int zIndex);

}  // namespace Converter::WordConverter
