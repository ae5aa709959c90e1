#pragma once
// The user's stored stamps: the PDF files (with PNG thumbnails beside them) of the custom and the
// dynamic stamps folders, listed once, and new stamps saved there as "Custom Stamp N.pdf" or
// "Dynamic Stamp N.pdf" under the first N for which neither the PDF nor the thumbnail exists. A
// save that fails leaves neither file behind. GUI thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "main/controls/stamps/stamp_info.h"

namespace Controls {

class StampStorage {
 public:
  using Folder = std::function<std::filesystem::path()>;
  using List = std::vector<std::shared_ptr<StampInfoCustom>>;

  // The per-user folders of the program (created when missing; empty when they cannot be).
  StampStorage();
  // Other folders (tests).
  StampStorage(Folder custom, Folder dynamic);

  // Lists both folders once; false when a folder cannot be had (the storage is then unavailable).
  bool Load();
  // Writes the record's document and thumbnail and lists the record; false (nothing written,
  // nothing listed) on failure.
  bool SaveCustom(const std::shared_ptr<StampInfoCustom>& stamp);
  bool SaveDynamic(const std::shared_ptr<StampInfoCustom>& stamp);
  // Deletes a listed record's files and drops it; false when it is in neither list.
  bool Remove(const std::shared_ptr<StampInfoCustom>& stamp);
  List GetCustomStamps() const { return lists_.at(StampInfo::kCustom); }
  List GetDynamicStamps() const { return lists_.at(StampInfo::kDynamic); }

 private:
  bool Scan(const std::filesystem::path& folder, int kind);
  bool Save(const std::shared_ptr<StampInfoCustom>& stamp, int kind);

  std::map<int, List> lists_;
  Folder customFolder_;
  Folder dynamicFolder_;
  bool loaded_ = false;
};

}  // namespace Controls
