#pragma once
// A paper of the default page size selector: its id (also the item's id) and its name as caption
// and tooltip. The names are not translated.

#include "core/text/paper_sizes.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class CGallery_Default_Page_Size : public Platform::Ui::GalleryItem {
 public:
  explicit CGallery_Default_Page_Size(const Core::PaperSize& paper);

  int GetPaperId() const { return paperId_; }

 private:
  int paperId_;
};

}  // namespace Ribbon
