/*
 * Runs the stamp command for the popup control and builds the items that the gallery shows. The
 * factory hands its document function on to business items, and a stored stamp's kind decides
 * which item class wraps it.
 */
#include "main/ribbon/galleries/stamps_gallery.h"

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"

namespace Ribbon {

StampsGallery::StampsGallery(int command) : Command::ActionControl(command) { Attach(); }

StampsGallery::~StampsGallery() = default;

void StampsGallery::Execute() {
  if (const auto& action = GetAction()) action->Run(Command::EmptyParams);
}

std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItems::MakeCreateEntry(const std::wstring& text, int id,
                                                                              int picture) {
  return std::make_unique<GalleryItemCustomIcon>(text, id, picture);
}

std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItems::MakeBusinessStamp(
    const std::shared_ptr<Controls::StampInfoBusiness>& stamp) {
  // The stamp must not be null, as its index and name are read directly.
  return std::make_unique<GalleryItemBusinessStamp>(stamp->index, stamp->name, document_);
}

std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItems::MakeStoredStamp(
    int id, const std::shared_ptr<Controls::StampInfoCustom>& stamp) {
  // A null stamp skips the kind test and gets the plain custom item.
  if (stamp && stamp->kind == Controls::StampInfo::kDynamic)
    return std::make_unique<GalleryItemDynamicStamp>(id, stamp);
  return std::make_unique<GalleryItemCustomStamp>(id, stamp);
}

}  // namespace Ribbon
