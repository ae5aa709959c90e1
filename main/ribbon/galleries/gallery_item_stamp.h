#pragma once
// The items of the stamps gallery: the two entries that start a new custom or dynamic stamp, a
// business stamp drawn from the active document's standard stamp appearances at three-quarter
// opacity, and a stored custom or dynamic stamp drawn from its thumbnail (else its first page).
// Captions serve as tooltips; a stored stamp takes its name once its file is first opened. An item
// whose picture is not there yet (no loaded document, a stamp still being built, a file that cannot
// be read) draws only its background.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/gallery_items.h"

namespace Core {
class Document;
}

namespace Graphics {
class Bitmap;
}

namespace Controls {
struct StampInfoCustom;
}

// The item rectangle less this on every side holds the picture.
namespace Ribbon {

constexpr int kStampPreviewMargin = 10;

// Copies `bitmap` into the surface with its top-left corner at (x, y), mixed over white at
// `opacity`; what falls outside the surface or `clip` is left out.
void DrawStampPicture(Platform::Ui::PaintSurface& surface, const Math::RECT& clip, const Graphics::Bitmap& bitmap,
                      int x, int y, float opacity);

class GalleryItemCustomIcon : public Platform::Ui::GalleryItem {
 public:
  GalleryItemCustomIcon(const std::wstring& text, int id, int picture);
  int GetPicture() const { return picture_; }
  // The program carries no picture for the entries: the gallery writes the caption.
  bool Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
            const Platform::Ui::GalleryItemState& state) const override;

 private:
  int picture_;
};

class GalleryItemBusinessStamp : public Platform::Ui::GalleryItem {
 public:
  using ActiveDocument = std::function<Core::Document*()>;
  GalleryItemBusinessStamp(int index, const std::wstring& name, ActiveDocument document);
  bool Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
            const Platform::Ui::GalleryItemState& state) const override;

 private:
  ActiveDocument document_;
};

class GalleryItemCustomStamp : public Platform::Ui::GalleryItem {
 public:
  GalleryItemCustomStamp(int id, std::shared_ptr<Controls::StampInfoCustom> stamp);
  const std::shared_ptr<Controls::StampInfoCustom>& GetStamp() const { return stamp_; }
  bool Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
            const Platform::Ui::GalleryItemState& state) const override;

 private:
  std::shared_ptr<Controls::StampInfoCustom> stamp_;
  mutable bool namesSet_ = false;
};

// The same drawing for a dynamic stamp's record.
class GalleryItemDynamicStamp : public GalleryItemCustomStamp {
 public:
  using GalleryItemCustomStamp::GalleryItemCustomStamp;
};

}  // namespace Ribbon
