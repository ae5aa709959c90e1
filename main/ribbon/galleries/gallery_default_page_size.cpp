#include "main/ribbon/galleries/gallery_default_page_size.h"

namespace Ribbon {

CGallery_Default_Page_Size::CGallery_Default_Page_Size(const Core::PaperSize& paper) : paperId_(paper.id) {
  SetId(paper.id);
  SetCaption(paper.name);
  SetTooltip(paper.name);
}

}  // namespace Ribbon
