#pragma once
// The stamps gallery's items and stamp lists: the entries that start a new custom or dynamic
// stamp, the user's stored custom and dynamic stamps (ids from 18 up, one counter for both, never
// given twice), and the eighteen business stamps (ids 0 to 17); which one the user picked last;
// adding and deleting stored stamps. The items are rebuilt after each change and on a language
// change. The main frame owns one for the program's life. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "main/controls/stamps/custom_stamp_source.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/controls/stamps/stamp_storage.h"

namespace Platform::Ui {
class GalleryItem;
class GalleryItems;
}  // namespace Platform::Ui

// The gallery's item classes live with the ribbon; the manager makes its items through this. The
// default makes plain items that carry the ids and captions.
namespace Controls {

class StampGalleryItemFactory {
 public:
  virtual ~StampGalleryItemFactory() = default;
  virtual std::unique_ptr<Platform::Ui::GalleryItem> MakeCreateEntry(const std::wstring& text, int id, int picture);
  virtual std::unique_ptr<Platform::Ui::GalleryItem> MakeBusinessStamp(const std::shared_ptr<StampInfoBusiness>& stamp);
  // A custom or a dynamic stamp (the record's kind tells).
  virtual std::unique_ptr<Platform::Ui::GalleryItem> MakeStoredStamp(int id,
                                                                     const std::shared_ptr<StampInfoCustom>& stamp);
};

class StampsGalleryManager : public CustomStampSource {
 public:
  static constexpr int kItemWidth = 192;
  static constexpr int kItemHeight = 56;
  static constexpr int kCreateCustom = 2000000;
  static constexpr int kCreateDynamic = 2000001;
  static constexpr int kCreateCustomPicture = 2622;
  static constexpr int kCreateDynamicPicture = 2623;
  static constexpr int kFirstStoredId = 18;

  // Tells the program that the gallery changed (the frame refreshes its control); run through
  // `post`, which queues it for the GUI thread.
  using Post = std::function<void(std::function<void()>)>;

  // Loads the storage and fills the items; `factory` null gives plain items, `post` empty the GUI
  // thread's queue.
  StampsGalleryManager(std::unique_ptr<StampStorage> storage = nullptr,
                       std::shared_ptr<StampGalleryItemFactory> factory = nullptr, Post post = {});
  ~StampsGalleryManager() override;
  StampsGalleryManager(const StampsGalleryManager&) = delete;
  StampsGalleryManager& operator=(const StampsGalleryManager&) = delete;

  const std::shared_ptr<Platform::Ui::GalleryItems>& GetItems() const { return items_; }
  void RebuildItems();

  void SetSelectedStamp(int id) { selected_ = id; }
  int GetSelectedId() const { return selected_; }
  bool IsStampSelected() const;
  bool IsCreateCustomSelected() const { return selected_ == kCreateCustom; }
  bool IsCreateDynamicSelected() const { return selected_ == kCreateDynamic; }
  bool IsUserStamp(int id) const { return custom_.count(id) || dynamic_.count(id); }
  bool IsStorageUnavailable() const { return unavailable_; }
  // The picked stamp's record; a new empty dynamic record for the dynamic creation entry; null
  // for anything else.
  std::shared_ptr<StampInfo> GetSelectedStamp() const;

  // Saves the record (holding a document) and lists it under the next id; false, nothing changed,
  // when the save fails.
  bool AddCustomStamp(const std::shared_ptr<StampInfoCustom>& stamp);
  bool AddDynamicStamp(const std::shared_ptr<StampInfoCustom>& stamp);
  void DeleteStamp(int id);

  const std::map<int, std::shared_ptr<StampInfoCustom>>& GetCustomStamps() const { return custom_; }
  const std::map<int, std::shared_ptr<StampInfoCustom>>& GetDynamicStamps() const { return dynamic_; }
  // CustomStampSource
  std::map<int, std::shared_ptr<StampInfoCustom>> GetCustomStampMap() const override { return custom_; }

  // Raised on the GUI thread after a stored stamp was deleted (through `post`).
  std::function<void()> onStampsChanged;

 private:
  void Initialize();
  void Reload(std::map<int, std::shared_ptr<StampInfoCustom>>& map, const StampStorage::List& list);
  void NotifyChanged();

  std::shared_ptr<Platform::Ui::GalleryItems> items_;
  int selected_ = -1;
  int nextId_ = kFirstStoredId;
  std::map<int, std::shared_ptr<StampInfoBusiness>> business_;
  std::map<int, std::shared_ptr<StampInfoCustom>> custom_;
  std::map<int, std::shared_ptr<StampInfoCustom>> dynamic_;
  std::unique_ptr<StampStorage> storage_;
  std::shared_ptr<StampGalleryItemFactory> factory_;
  Post post_;
  bool unavailable_ = false;
  boost::signals2::scoped_connection language_;
  // Cleared when the manager goes, so that a change notice still queued does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Any thread: a document's background loader has built the standard stamps asked of it. The
// installed gallery draws its business items again, on the GUI thread.
void NotifyStandardStampsBuilt();

}  // namespace Controls
