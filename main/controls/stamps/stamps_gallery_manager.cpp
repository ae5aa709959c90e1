/*
 * Keeps the gallery's items in step with the stamp records and gives the rest of the program
 * access to the installed source of custom stamps. Ids serve both as map keys and as item ids,
 * which is how a picked item leads back to its record. Adding and deleting go to the storage
 * first; the maps change only when it succeeds, and then the items are built anew. Deleting also
 * posts a change notice, which adding does not.
 */
#include "main/controls/stamps/stamps_gallery_manager.h"

#include "common/localization/localization_manager.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/gui_thread.h"

namespace Controls {

namespace {

// A local static is ready at its first use, whatever order the program's globals start in. Being
// weak, it gives null once the owner has gone.
std::weak_ptr<CustomStampSource>& Installed() {
  static std::weak_ptr<CustomStampSource> installed;
  return installed;
}

std::wstring Translated(const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); }

std::unique_ptr<Platform::Ui::GalleryItem> PlainItem(int id, const std::wstring& caption) {
  auto item = std::make_unique<Platform::Ui::GalleryItem>();
  item->SetId(id);
  item->SetCaption(caption);
  item->SetTooltip(caption);
  return item;
}

}  // namespace

// The caller gets a shared pointer, which keeps the source alive while it is held.
std::shared_ptr<CustomStampSource> GetInstalledCustomStamps() { return Installed().lock(); }

void InstallCustomStamps(std::weak_ptr<CustomStampSource> source) { Installed() = std::move(source); }

// A plain item has no use for the picture number; a factory that shows pictures overrides this.
std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItemFactory::MakeCreateEntry(const std::wstring& text, int id,
                                                                                    int) {
  return PlainItem(id, text);
}

std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItemFactory::MakeBusinessStamp(
    const std::shared_ptr<StampInfoBusiness>& stamp) {
  // The index doubles as the item id and matches the key in the manager's business map.
  return PlainItem(stamp->index, stamp->name);
}

std::unique_ptr<Platform::Ui::GalleryItem> StampGalleryItemFactory::MakeStoredStamp(
    int id, const std::shared_ptr<StampInfoCustom>& stamp) {
  // The name of a record listed from disk is empty until its document is opened, so the caption
  // can be empty too.
  return PlainItem(id, stamp->name);
}

StampsGalleryManager::StampsGalleryManager(std::unique_ptr<StampStorage> storage,
                                           std::shared_ptr<StampGalleryItemFactory> factory, Post post)
    : items_(std::make_shared<Platform::Ui::GalleryItems>(CommandId::kStampsGallery)),
      storage_(storage ? std::move(storage) : std::make_unique<StampStorage>()),
      factory_(factory ? std::move(factory) : std::make_shared<StampGalleryItemFactory>()),
      post_(post ? std::move(post)
                 : Post([](std::function<void()> task) { Platform::Ui::GuiThread::Post(std::move(task)); })) {
  items_->SetItemSize(kItemWidth, kItemHeight);
  // The handler captures this manager; the scoped connection ends it when the manager is
  // destroyed.
  language_ = Common::LocalizationManager::Instance().ConnectLanguageChanged([this] { RebuildItems(); });
  Initialize();
}

// A queued notice checks this flag before it touches the manager.
StampsGalleryManager::~StampsGalleryManager() { *alive_ = false; }

void StampsGalleryManager::Initialize() {
  // Without the storage the gallery still works, but offers business stamps only.
  unavailable_ = !storage_->Load();
  business_.clear();
  for (int index = 0; index < kStandardStampCount; ++index)
    business_[index] = std::make_shared<StampInfoBusiness>(index, StandardStampName(index));
  if (!unavailable_) {
    Reload(custom_, storage_->GetCustomStamps());
    Reload(dynamic_, storage_->GetDynamicStamps());
  }
  RebuildItems();
}

void StampsGalleryManager::Reload(std::map<int, std::shared_ptr<StampInfoCustom>>& map,
                                  const StampStorage::List& list) {
  map.clear();
  // The counter runs on across both maps: two custom stamps get 18 and 19, one dynamic stamp gets
  // 20, and the next one saved gets 21. As ids are not reused, an old selection never points at a
  // different stamp.
  for (const auto& stamp : list) map[nextId_++] = stamp;
}

void StampsGalleryManager::RebuildItems() {
  const Platform::Ui::GalleryItems::Batch batch(*items_);
  items_->RemoveAll();
  // The creation entries go too when the storage is unavailable, since a new stamp could not be
  // saved.
  if (!unavailable_) {
    items_->AddLabel(Translated(L"IDS_STAMP_CUSTOMIZATION"));
    items_->Add(factory_->MakeCreateEntry(Translated(L"IDS_STAMP_CREATE_CUSTOM"), kCreateCustom, kCreateCustomPicture));
    items_->Add(
        factory_->MakeCreateEntry(Translated(L"IDS_STAMP_CREATE_DYNAMIC"), kCreateDynamic, kCreateDynamicPicture));
    items_->AddLabel(Translated(L"IDS_STAMP_CUSTOM_STAMPS"));
    // The map runs by ascending id, so newly saved stamps come last in their group.
    for (const auto& [id, stamp] : custom_) items_->Add(factory_->MakeStoredStamp(id, stamp));
    for (const auto& [id, stamp] : dynamic_) items_->Add(factory_->MakeStoredStamp(id, stamp));
  }
  items_->AddLabel(Translated(L"IDS_STAMP_BUSINESS"));
  for (const auto& [key, stamp] : business_) items_->Add(factory_->MakeBusinessStamp(stamp));
}

bool StampsGalleryManager::IsStampSelected() const {
  // False for the creation entries, for the initial -1 and for a stamp deleted since it was
  // picked.
  return business_.count(selected_) || custom_.count(selected_) || dynamic_.count(selected_);
}

std::shared_ptr<StampInfo> StampsGalleryManager::GetSelectedStamp() const {
  // The order of the lookups does not matter, because business ids end at 17 and stored ids start
  // at 18.
  if (const auto found = business_.find(selected_); found != business_.end()) return found->second;
  if (const auto found = custom_.find(selected_); found != custom_.end()) return found->second;
  if (const auto found = dynamic_.find(selected_); found != dynamic_.end()) return found->second;
  // Each call makes a new record, so a caller that fills it must keep the pointer. The custom
  // creation entry gives null instead.
  if (selected_ == kCreateDynamic) return std::make_shared<StampInfoDynamic>(L"", L"", L"");
  return nullptr;
}

bool StampsGalleryManager::AddCustomStamp(const std::shared_ptr<StampInfoCustom>& stamp) {
  // The storage lists the record itself; the map below adds only the id.
  if (unavailable_ || !storage_->SaveCustom(stamp)) return false;
  custom_[nextId_++] = stamp;
  RebuildItems();
  return true;
}

bool StampsGalleryManager::AddDynamicStamp(const std::shared_ptr<StampInfoCustom>& stamp) {
  if (unavailable_ || !storage_->SaveDynamic(stamp)) return false;
  dynamic_[nextId_++] = stamp;
  RebuildItems();
  return true;
}

// Business ids and unknown ids are in neither map and do nothing.
void StampsGalleryManager::DeleteStamp(int id) {
  for (auto* map : {&custom_, &dynamic_}) {
    const auto found = map->find(id);
    if (found == map->end()) continue;
    // The storage gets a reference to the map's own pointer, so the map entry may be erased only
    // after this call. If the storage does not know the record, the entry stays.
    if (!storage_->Remove(found->second)) return;
    map->erase(found);
    RebuildItems();
    NotifyChanged();
  }
}

void StampsGalleryManager::NotifyChanged() {
  // Posted, never run inside the caller: the frame refreshes its control from its own queue.
  const std::weak_ptr<bool> alive = alive_;
  post_([this, alive] {
    const auto living = alive.lock();
    // The handler is looked up when the task runs, so one that is set or cleared after posting
    // still counts.
    if (living && *living && onStampsChanged) onStampsChanged();
  });
}

void NotifyStandardStampsBuilt() {
  // The gallery is looked up inside the task, so the installed pointer is read on the GUI thread.
  // With none installed, or a source of another class, the cast gives null and nothing is rebuilt.
  Platform::Ui::GuiThread::Post([] {
    if (auto* manager = dynamic_cast<StampsGalleryManager*>(GetInstalledCustomStamps().get())) manager->RebuildItems();
  });
}

}  // namespace Controls
