#pragma once
// One stored signature in the ribbon's signature gallery: its preview scaled to fit the item less
// a margin, centred, over the item's background. The preview is read once and kept in the store.

#include <filesystem>
#include <memory>

#include "common/math/win_rect.h"
#include "platform/ui/gallery_items.h"

namespace Documents {
class SignatureManager;
}

namespace Ribbon {

class GalleryItemSignature : public Platform::Ui::GalleryItem {
 public:
  static constexpr int kMargin = 10;

  GalleryItemSignature(std::filesystem::path pdf, std::shared_ptr<Documents::SignatureManager> store);

  const std::filesystem::path& GetPath() const { return pdf_; }
  bool Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
            const Platform::Ui::GalleryItemState& state) const override;

  // Where a width x height picture goes in the item: the item less the margin, the picture's
  // longer side across it and the shorter one centred.
  static Math::RECT FitPicture(const Math::RECT& item, int width, int height);

 private:
  std::filesystem::path pdf_;
  std::shared_ptr<Documents::SignatureManager> store_;
};

// One item per stored signature, in the store's order, after what the gallery holds.
void FillSignatureGallery(Platform::Ui::GalleryItems& items, const std::shared_ptr<Documents::SignatureManager>& store);

}  // namespace Ribbon
