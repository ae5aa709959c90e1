#include "main/ocr/engine/abby_image_viewer.h"

#include <algorithm>

#include "core/content/images/core_image.h"
#include "main/ocr/engine/ocr_image.h"

namespace OCR {

void ABBYImageViewer::ShowPage(const std::shared_ptr<Core::Image>& image,
                               const std::vector<Platform::OcrBlock>& blocks) {
  // The pixels as the engine reads them: grey or RGB, whatever the image's own colour space.
  const std::optional<Platform::OcrImage> pixels = image ? ToOcrImage(image) : std::nullopt;
  if (!pixels) {
    view_.SetImage(0, 0, 1, {});
    view_.SetBlocks({});
    return;
  }
  view_.SetImage(pixels->width, pixels->height, pixels->channels, pixels->pixels);
  std::vector<Platform::Ui::ImageBlock> shown;
  shown.reserve(blocks.size());
  for (const Platform::OcrBlock& block : blocks) {
    shown.push_back({static_cast<int>(block.kind), {block.left, block.top, block.right, block.bottom}});
  }
  view_.SetBlocks(std::move(shown));
  // What the user draws is read as text.
  view_.SetNewBlockKind(static_cast<int>(Platform::OcrBlock::Kind::kText));
}

std::vector<Platform::OcrBlock> ABBYImageViewer::GetBlocks() const {
  std::vector<Platform::OcrBlock> blocks;
  for (const Platform::Ui::ImageBlock& block : view_.Blocks()) {
    const int kind = std::clamp(block.kind, 0, static_cast<int>(Platform::OcrBlock::Kind::kOther));
    blocks.push_back({static_cast<Platform::OcrBlock::Kind>(kind), block.rect.left, block.rect.top, block.rect.right,
                      block.rect.bottom});
  }
  return blocks;
}

}  // namespace OCR
