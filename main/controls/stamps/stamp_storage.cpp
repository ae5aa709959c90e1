/*
 * Keeps the custom and dynamic stamp records, listed by kind, in step with the files in their two
 * folders. Loading lists records that hold only paths; no PDF is opened until a record is asked
 * for its document. Saving finds a free number, writes the PDF, lets the record draw its own
 * thumbnail, and lists the record last. Removing lets the record delete its files and then drops
 * it. The lists share their records with the callers.
 */
#include "main/controls/stamps/stamp_storage.h"

#include <stdexcept>
#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "platform/wide_path.h"

namespace Controls {

namespace {

namespace fs = std::filesystem;

// Changes only A to Z, whatever the locale, so ".PDF" matches ".pdf".
std::wstring LowerAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

// A path that cannot be queried counts as taken, so that Save does not pick a name it knows
// nothing about.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error) || error;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
}

}  // namespace

// Passes the folder functions themselves; they run at each load or save, not here.
StampStorage::StampStorage()
    : StampStorage(&Core::PDFCore::GetCustomStampsFolder, &Core::PDFCore::GetDynamicStampsFolder) {}

StampStorage::StampStorage(Folder custom, Folder dynamic)
    : customFolder_(std::move(custom)), dynamicFolder_(std::move(dynamic)) {
  // Creates both keys at once, because the const getters use at(), which would throw on a missing
  // key before the first load.
  lists_[StampInfo::kCustom];
  lists_[StampInfo::kDynamic];
}

bool StampStorage::Scan(const fs::path& folder, int kind) {
  if (folder.empty()) return false;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return false;
  // The directory gives its entries in no promised order, so the listing need not follow the stamp
  // numbers.
  for (const fs::directory_entry& entry : entries) {
    const fs::path path = entry.path();
    if (LowerAscii(Platform::FromPath(path.extension())) != L".pdf") continue;
    fs::path thumbnail = path;
    thumbnail.replace_extension(".png");
    std::error_code missing;
    // A PDF without its PNG is still listed, with an empty thumbnail path: "Custom Stamp 3.pdf"
    // looks for "Custom Stamp 3.png".
    const std::wstring thumbnailPath = fs::exists(thumbnail, missing) ? Platform::FromPath(thumbnail) : std::wstring();
    if (kind == StampInfo::kDynamic)
      lists_[kind].push_back(std::make_shared<StampInfoDynamic>(L"", Platform::FromPath(path), thumbnailPath));
    else
      lists_[kind].push_back(std::make_shared<StampInfoCustom>(kind, L"", Platform::FromPath(path), thumbnailPath));
  }
  return true;
}

bool StampStorage::Load() {
  if (loaded_) return true;
  // Only a full success is remembered. If the dynamic folder failed last time, the custom records
  // are already listed, and clearing keeps them from being listed twice.
  for (auto& [kind, list] : lists_) list.clear();
  if (!Scan(customFolder_ ? customFolder_() : fs::path(), StampInfo::kCustom)) return false;
  if (!Scan(dynamicFolder_ ? dynamicFolder_() : fs::path(), StampInfo::kDynamic)) return false;
  loaded_ = true;
  return true;
}

bool StampStorage::SaveCustom(const std::shared_ptr<StampInfoCustom>& stamp) { return Save(stamp, StampInfo::kCustom); }

bool StampStorage::SaveDynamic(const std::shared_ptr<StampInfoCustom>& stamp) {
  return Save(stamp, StampInfo::kDynamic);
}

bool StampStorage::Save(const std::shared_ptr<StampInfoCustom>& stamp, int kind) {
  if (!stamp) return false;
  const fs::path folder = kind == StampInfo::kDynamic ? (dynamicFolder_ ? dynamicFolder_() : fs::path())
                                                      : (customFolder_ ? customFolder_() : fs::path());
  if (folder.empty()) return false;
  const std::wstring prefix = kind == StampInfo::kDynamic ? L"Dynamic Stamp " : L"Custom Stamp ";
  fs::path pdf, png;
  // Gaps are filled: with 1 and 3 taken, the new stamp gets 2. A lone PNG also blocks its number,
  // so it is never overwritten.
  for (int n = 1;; ++n) {
    pdf = folder / Platform::ToPath(prefix + std::to_wstring(n) + L".pdf");
    png = folder / Platform::ToPath(prefix + std::to_wstring(n) + L".png");
    if (!Exists(pdf) && !Exists(png)) break;
  }
  const std::lock_guard guard(stamp->lock);
  // Must come before the paths change, since a document not yet opened is read from the old file
  // path. Opening it may also replace the name used for the author info below.
  const std::shared_ptr<Core::Document> document = stamp->GetDocument();
  if (!document) return false;
  const std::wstring oldPath = stamp->filePath, oldThumbnail = stamp->thumbnailPath;
  try {
    document->SetAuthorInfo({Common::GetCurrentUserName(), Common::kProductNameW, stamp->name});
    Core::SaveContext context;
    // The document's save writes the file whole or leaves none; a later failure removes it below.
    if (document->Save(pdf, false, context) != Core::Document::kSaved) throw std::runtime_error("not saved");
    // Both paths are set before drawing because RenderThumbnail writes to the record's thumbnail
    // path.
    stamp->filePath = Platform::FromPath(pdf);
    stamp->thumbnailPath = Platform::FromPath(png);
    if (!stamp->RenderThumbnail()) throw std::runtime_error("the thumbnail cannot be written");
  } catch (const std::exception&) {
    // Neither file stays behind a stamp that is not listed.
    RemoveQuietly(pdf);
    RemoveQuietly(png);
    // The record points at its former files again, so the caller can retry with it.
    stamp->filePath = oldPath;
    stamp->thumbnailPath = oldThumbnail;
    return false;
  }
  lists_[kind].push_back(stamp);
  return true;
}

// Finds the record by identity, not by name or path; a copy with the same paths is not found and
// its files stay.
bool StampStorage::Remove(const std::shared_ptr<StampInfoCustom>& stamp) {
  for (auto& [kind, list] : lists_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it != stamp) continue;
      stamp->DeleteFiles();
      list.erase(it);
      // Returns at once because the erase has invalidated the iterator.
      return true;
    }
  }
  return false;
}

}  // namespace Controls
