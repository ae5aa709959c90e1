/*
 * Each entry lives in its own numbered string value, and the list is read and written slot by slot
 * up to its size. Add and Remove change the copy in memory only, so a change lasts once Save has
 * run, and Load drops whatever was not saved.
 */
#include "main/app/startup/recent_file_list.h"

#include <algorithm>

#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"
#include "platform/wide_path.h"

namespace App {

namespace {

std::shared_ptr<Common::Settings::ISettingsNode> Section() {
  return Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, Common::Settings::Keys::ProfilePath)
      ->GetChild(RecentFileList::kSection);
}

std::wstring EntryName(std::size_t index) { return L"File" + std::to_wstring(index + 1); }

}  // namespace

void RecentFileList::Load() {
  entries_.clear();
  const auto section = Section();
  for (std::size_t i = 0; i < size_; ++i) {
    // A missing entry ends nothing: later ones still count.
    std::wstring path = Common::Settings::ReadString(section, EntryName(i)).value_or(std::wstring());
    if (!path.empty()) entries_.push_back(std::move(path));
  }
}

// A delete is tried for every slot within the size, so a shortened list leaves no old tail: with
// size 6 and two entries, File1 and File2 are rewritten while File3 to File6 are only deleted.
void RecentFileList::Save() const {
  const auto section = Section();
  for (std::size_t i = 0; i < size_; ++i) {
    // Deleted first, so that a value of another type cannot refuse the entry.
    try {
      section->DeleteValue(EntryName(i));
    } catch (const Common::WinEx&) {}
    if (i >= entries_.size()) continue;
    try {
      section->SetString(EntryName(i), entries_[i]);
    } catch (const Common::WinEx&) {}
  }
}

void RecentFileList::Add(const std::filesystem::path& path) {
  const std::wstring text = Platform::FromPath(path);
  if (text.empty() || size_ == 0) return;
  // Paths match by exact text, so another spelling of the same file stays as its own entry.
  entries_.erase(std::remove(entries_.begin(), entries_.end(), text), entries_.end());
  entries_.insert(entries_.begin(), text);
  if (entries_.size() > size_) entries_.resize(size_);
}

void RecentFileList::Remove(std::size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace App
