/*
 * Holds a picture as JPEG bytes or as a file and hands it to the matching export function. The
 * placement keeps the unturned box and its angle for the shape, while the turned extent is worked
 * out once, in the constructor, for GetBounds.
 */
#include "main/convert/word/objects/raster_image_object.h"

#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/tetragon.h"
#include "main/convert/word/objects/image_export.h"
#include "main/convert/word/objects/output_box.h"
#include "main/convert/word/package/global_context.h"

namespace Converter::WordConverter {

RasterImageObject::RasterImageObject(const ImagePlacement& placement, std::string jpeg)
    : placement_(placement), jpeg_(std::move(jpeg)) {
  Math::Matrix turn;
  turn.RotateRectangle(-placement.rotation, placement.box, false);
  Math::Tetragon corners(placement.box);
  turn.TransformTetragon(corners);
  bounds_ = DownwardsBox(corners.GetBound());
}

RasterImageObject::RasterImageObject(const ImagePlacement& placement, std::filesystem::path file)
    : placement_(placement), file_(std::move(file)) {
  Math::Matrix turn;
  // Turning about the centre keeps the picture in place: a 4 by 2 box at the origin, given a
  // quarter turn, covers x 1 to 3 and y -1 to 3.
  turn.RotateAt(-placement.rotation, placement.box.GetCenter(), false);
  Math::Tetragon corners(placement.box);
  turn.TransformTetragon(corners);
  bounds_ = DownwardsBox(Math::Rectangle(std::vector<Math::Point>(corners.q.begin(), corners.q.end())));
}

void RasterImageObject::Write(GlobalContext& context, int layer) {
  if (context.mainStream == nullptr) return;
  const Link link = GetHyperlink();
  // Empty bytes mean the object was made from a file.
  if (!jpeg_.empty()) {
    Export(context, *context.mainStream, reinterpret_cast<const unsigned char*>(jpeg_.data()), jpeg_.size(), placement_,
           link, layer);
  } else {
    ExportImageFile(context, *context.mainStream, file_, placement_, link, layer);
  }
}

}  // namespace Converter::WordConverter
