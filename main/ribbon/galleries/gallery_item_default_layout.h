#pragma once
// A view layout or zoom mode of the selector galleries: the command whose text is the caption
// (read anew in the current language whenever asked) and the value the selector runs it with (a
// page layout, or a fitting).

#include <string>

#include "platform/ui/gallery_items.h"

namespace Ribbon {

class CGallery_Item_Default_Layout : public Platform::Ui::GalleryItem {
 public:
  CGallery_Item_Default_Layout(int command, int value) : command_(command), value_(value) {}

  int GetCommand() const { return command_; }
  int GetValue() const { return value_; }
  std::wstring GetCaption() const override;

 private:
  int command_;
  int value_;
};

}  // namespace Ribbon
