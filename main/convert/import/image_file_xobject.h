#pragma once
// An image file as the image XObject of a new PDF page, stored without loss: a JPEG whose
// components the page can keep (grey or colour) keeps its own bytes under DCTDecode; every other
// picture keeps its samples under Flate in its own mode (black and white as 1 bit, grey as grey,
// a palette as an Indexed space, colour as RGB), and an alpha channel, or a palette's
// transparent entries, becomes its soft mask. The image carries the resolution its file states;
// each page of a multi-page TIFF file is a picture of its own, at its own resolution.

#include <filesystem>
#include <memory>

namespace Core {
class XObjectImage;
}

namespace Converter::Import {

class ImageFileXObject {
 public:
  // How many pictures the file holds: a TIFF file's pages, else 1.
  static int PageCount(const std::filesystem::path& path);
  // The picture at `page` (counted from 0); null when the file has no such page or cannot be read
  // as an image.
  static std::shared_ptr<Core::XObjectImage> Load(const std::filesystem::path& path, int page = 0);
};

}  // namespace Converter::Import
