#pragma once
// The resource maps of one content stream (a page's /Resources, a form's or appearance
// stream's, or a form's default resources): resource names to shared resources in seven kinds,
// resolved lazily from the stored /Resources dictionary, with the enclosing content's maps as
// fallback, new names that never clash, and the maps written back as a /Resources dictionary.
// The resources themselves are shared through the document's repository.
//
// Use counts: every entry of a map holds one use of its resource in the document's repository,
// taken when the entry is stored and given back when the maps are emptied (ReleaseResources,
// ClearEntries, destruction); lookups do not count.
//
// No lock of its own: a page's maps are used under the page's content lock.

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/document/resource_kind.h"

namespace Core {

class PDFFile;
class PDFObject;
class PDFObjectDictionary;
class Repository;
class Resource;

class PageRepository {
 public:
  using NameMap = std::map<std::string, std::shared_ptr<Resource>, std::less<>>;

  // The default colour spaces (DeviceGray, DeviceCMYK, DeviceRGB, Pattern) come from the store
  // when first asked for: most forms' content never names one, and each is made anew.
  explicit PageRepository(std::shared_ptr<Repository> store);
  ~PageRepository();
  PageRepository(const PageRepository&) = delete;
  PageRepository& operator=(const PageRepository&) = delete;

  // With `registerInParent`, names made here are made in the parent too.
  void SetParent(std::shared_ptr<PageRepository> parent, bool registerInParent);
  const std::shared_ptr<PageRepository>& GetParent() const { return parent_; }
  Repository* GetStore() const { return store_.get(); }
  PDFFile* GetFile() const;

  // Keeps a copy of the /Resources dictionary (a reference is resolved first) that names are
  // resolved from; anything but a dictionary keeps none.
  void LoadResources(const PDFObject* resources);
  const PDFObjectDictionary* GetResourcesDictionary() const { return resources_.get(); }

  // The resource of a name: a default colour space by its name; this repository's entry; the
  // entry resolved from the /Resources dictionary; the parent's answer; else none.
  std::shared_ptr<Resource> GetResource(std::string_view name, std::int32_t kind);
  // Resolves the name from the /Resources dictionary through the store and stores the result.
  std::shared_ptr<Resource> LoadResource(std::string_view name, std::int32_t kind);
  // While an XObject named here is made on this thread: the /Resources dictionary of the
  // content that names it (this repository's, else its nearest ancestor's), which a form without
  // resources of its own draws with, as readers have done since forms had resources; null at
  // other times.
  static const PDFObjectDictionary* PaintingResources();
  // Whether the name is taken here or in an ancestor: in a map, or in a /Resources dictionary
  // not yet resolved.
  bool HasResource(std::int32_t kind, std::string_view name) const;
  // The name of this very resource here (a default colour space by its family name); empty when
  // it has none.
  std::string GetResourceName(const std::shared_ptr<Resource>& resource) const;
  // Registers a resource that content is going to use and answers its name: the one it has here,
  // else the parent's name for it, else a new name of the kind's prefix and the first free number.
  std::string AddResource(const std::shared_ptr<Resource>& resource);
  // The maps as a /Resources dictionary, each name mapped to what its resource saves as; null
  // when there is nothing to write.
  std::unique_ptr<PDFObjectDictionary> BuildResourcesDictionary();

  // Gives every entry's use back to the store and empties the maps. The defaults and the
  // /Resources dictionary stay, so names resolve again.
  void ReleaseResources();
  // The same, and the maps' memory goes too (a page unloaded keeps none of it: a file of
  // thousands of pages would keep seven empty maps a page). Nothing may fill the maps meanwhile.
  void ClearEntries();
  // As ClearEntries, but each entry's use is handed to the caller instead of given back: content
  // written anew names its resources again before ReleaseTaken gives the old uses back, so that a
  // resource it still draws is never unloaded in between (losing changes not yet saved).
  // Until then a resource named again gets back the name it had (content written back keeps its
  // names), and new resources are not given those names.
  std::vector<std::shared_ptr<Resource>> TakeEntries();
  void ReleaseTaken(const std::vector<std::shared_ptr<Resource>>& taken);

  // Raises std::out_of_range for a kind outside the seven.
  const NameMap& GetEntries(std::int32_t kind) const;

 private:
  void Store(std::int32_t kind, const std::string& name, const std::shared_ptr<Resource>& resource, bool acquire);
  // The kind's sub-dictionary of the /Resources dictionary, resolved; null when absent.
  const PDFObjectDictionary* KindDictionary(std::int32_t kind) const;

  std::shared_ptr<Repository> store_;
  std::shared_ptr<PageRepository> parent_;
  bool registerInParent_ = false;
  using NameMaps = std::array<NameMap, kResourceKindCount>;
  // The kind's map; null before the first entry.
  NameMap* FindMap(std::int32_t kind) const;
  // Makes the maps once, atomically: a page's maps of different kinds have been filled from
  // different threads (a loader and a drawer), which separate maps allowed and which a map array
  // made twice would break.
  NameMap& MakeMap(std::int32_t kind);

  // Made with the first entry: most forms (an appearance stream each on a page of many
  // annotations) name no resource, and seven empty maps would cost them more than their content.
  std::atomic<NameMaps*> maps_{nullptr};
  // The names of the entries taken last, kept for them until ReleaseTaken; the resources are
  // compared by identity only (their uses are the caller's).
  struct TakenNames {
    std::map<const Resource*, std::string> names;
    std::array<std::set<std::string, std::less<>>, kResourceKindCount> used;
  };
  std::unique_ptr<TakenNames> taken_;
  // The name the resource had when its entries were taken, when no entry has taken it since.
  std::string TakenName(const Resource& resource) const;
  std::unique_ptr<PDFObjectDictionary> resources_;
  static thread_local const PDFObjectDictionary* paintingResources_;
  // The default colour space of a family name; null for any other name.
  std::shared_ptr<Resource> DefaultColorSpace(std::string_view name);

  // The defaults (DeviceGray, DeviceRGB, DeviceCMYK, Pattern), each made at its first use; a
  // loader and a drawer may ask at once, and both must be answered the same one. Held apart,
  // made with the first: a page of a long document that is not loaded names none.
  static constexpr std::size_t kDefaultCount = 4;
  struct Defaults {
    std::mutex lock;
    std::array<std::shared_ptr<Resource>, kDefaultCount> spaces;
    std::array<bool, kDefaultCount> made{};
  };
  // Owned; of two threads making it at once, the first one's stays.
  std::atomic<Defaults*> defaults_{nullptr};
  Defaults& MakeDefaults();
};

}  // namespace Core
