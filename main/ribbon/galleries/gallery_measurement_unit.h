#pragma once
// A measurement unit of the units gallery: the text id of its caption (read anew in the current
// language whenever asked) and the unit (Measurment::Enum) the selector runs its command with.

#include <string>

#include "platform/ui/gallery_items.h"

namespace Ribbon {

class CGallery_Measurment_Unit : public Platform::Ui::GalleryItem {
 public:
  CGallery_Measurment_Unit(int textId, int unit) : textId_(textId), unit_(unit) {}

  int GetTextId() const { return textId_; }
  int GetUnit() const { return unit_; }
  std::wstring GetCaption() const override;

 private:
  int textId_;
  int unit_;
};

}  // namespace Ribbon
