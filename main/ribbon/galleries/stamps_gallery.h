#pragma once
// The stamp popup's gallery control (2416) bound to the stamp command (2417): picking an item runs
// the command, which reads the picked stamp from the manager. The hot id is the stamp the ribbon's
// context menu acts on. And the item factory that gives the manager this folder's item classes.

#include <functional>
#include <memory>

#include "main/command/command_ids.h"
#include "main/command/controls/action_control.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "main/ribbon/galleries/gallery_item_stamp.h"

namespace Ribbon {

class StampsGallery : public Command::ActionControl {
 public:
  explicit StampsGallery(int command = CommandId::kStamp);
  ~StampsGallery() override;

  int GetHotStampId() const { return hotId_; }
  // The item under the pointer at a right-button event; -1 for none.
  void SetHotStampId(int id) { hotId_ = id; }

  void Enable() override { enabled_ = true; }
  void Disable() override { enabled_ = false; }
  void Check() override { checked_ = true; }
  void Uncheck() override { checked_ = false; }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Execute() override;
  void Refresh(const Command::ActionParams&) override {}
  void FillParams(Command::ActionParams&) override {}
  bool IsEnabled() const { return enabled_; }

 private:
  int hotId_ = -1;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
};

class StampGalleryItems : public Controls::StampGalleryItemFactory {
 public:
  // The business previews draw from the active document's standard stamps.
  explicit StampGalleryItems(GalleryItemBusinessStamp::ActiveDocument document) : document_(std::move(document)) {}

  std::unique_ptr<Platform::Ui::GalleryItem> MakeCreateEntry(const std::wstring& text, int id, int picture) override;
  std::unique_ptr<Platform::Ui::GalleryItem> MakeBusinessStamp(
      const std::shared_ptr<Controls::StampInfoBusiness>& stamp) override;
  std::unique_ptr<Platform::Ui::GalleryItem> MakeStoredStamp(
      int id, const std::shared_ptr<Controls::StampInfoCustom>& stamp) override;

 private:
  GalleryItemBusinessStamp::ActiveDocument document_;
};

}  // namespace Ribbon
