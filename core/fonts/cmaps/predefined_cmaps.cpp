/*
 * Turns a CMap name into a parsed FontCMap that callers share. A request passes the name check,
 * then the cache, then an index of the folders that is built on first use, and only then opens a
 * file; Locate and GetNames stop at the index. The index, the cache and the list of names being
 * parsed share one recursive lock. Find holds it while parsing, because the parse is given this
 * store and can come back to Find for the CMaps the file uses.
 */
#include "core/fonts/cmaps/predefined_cmaps.h"

#include <algorithm>
#include <system_error>

#include "common/path_helpers.h"
#include "common/temp_files.h"
#include "core/fonts/cmaps/font_cmap.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_input_buffer.h"

namespace Core {

namespace {

namespace fs = std::filesystem;

// Where Debian's poppler-data installs the CMaps of the character collections.
constexpr const char* kSystemCMapFolder = "/usr/share/poppler/cMap";

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsNameChar(char c) { return IsNameStart(c) || c == '.' || c == '_' || c == '+' || c == '-'; }

// Regular files and real sub-folders of a folder, each sorted by name; links are not followed.
void ListFolder(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>* folders) {
  // With the error_code overloads a missing or unreadable folder lists nothing instead of
  // throwing, and an error midway keeps the paths already gathered.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::file_type type = it->symlink_status(error).type();
    if (error) break;
    if (type == fs::file_type::regular) {
      files.push_back(it->path());
    } else if (type == fs::file_type::directory && folders) {
      folders->push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  if (folders) std::sort(folders->begin(), folders->end());
}

}  // namespace

PredefinedCMaps::PredefinedCMaps(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

PredefinedCMaps& PredefinedCMaps::Instance() {
  static PredefinedCMaps instance(DefaultFolders());
  return instance;
}

std::vector<fs::path> PredefinedCMaps::DefaultFolders() {
  std::vector<fs::path> folders;
  try {
    folders.push_back(Common::JoinPath(PathHelpers::GetModuleFolder(), "CMap"));
  } catch (const std::exception&) {
    // The program's folder cannot be told: only the system's CMaps are searched.
  }
  folders.emplace_back(kSystemCMapFolder);
  return folders;
}

bool PredefinedCMaps::IsPlainName(std::string_view name) {
  // The empty test comes before front(), which needs a character. "Identity-H" passes, ".x" fails
  // on its first character, and "a..b" has only allowed characters, so the search for ".." below
  // is what refuses it.
  if (name.empty() || name.size() > kMaxNameLength || !IsNameStart(name.front())) return false;
  if (!std::all_of(name.begin(), name.end(), IsNameChar)) return false;
  return name.find("..") == std::string_view::npos;
}

void PredefinedCMaps::IndexLocked() {
  if (indexed_) return;
  // Set before the scan, so a folder that lists nothing is not scanned again; files added later
  // stay unseen by this instance.
  indexed_ = true;
  for (const fs::path& folder : folders_) {
    std::vector<fs::path> files, subfolders;
    ListFolder(folder, files, &subfolders);
    for (const fs::path& sub : subfolders) ListFolder(sub, files, nullptr);
    // The first folder that holds a name wins.
    for (const fs::path& file : files) {
      const std::string name = file.filename().string();
      if (IsPlainName(name)) files_.emplace(name, file);
    }
  }
}

fs::path PredefinedCMaps::Locate(std::string_view name) {
  if (!IsPlainName(name)) return {};
  std::lock_guard lock(lock_);
  IndexLocked();
  const auto it = files_.find(name);
  return it == files_.end() ? fs::path() : it->second;
}

std::vector<std::string> PredefinedCMaps::GetNames() {
  std::lock_guard lock(lock_);
  IndexLocked();
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& [name, path] : files_) names.push_back(name);
  return names;
}

bool PredefinedCMaps::ReadFile(const fs::path& path, FontCMap& cmap) {
  FileHandle file;
  if (!file.OpenRegular(path) || file.GetSize() > kMaxFileSize) return false;
  FileInputBuffer input(&file, 0);
  return cmap.ParseIn(&input, {}, nullptr, false, FontCMap::LoadContext{this, 0});
}

PredefinedCMaps::Entry PredefinedCMaps::Find(std::string_view name) {
  if (!IsPlainName(name)) return {};
  std::lock_guard lock(lock_);
  // The cache is asked before the chain test, so a CMap already parsed is returned even at the
  // depth limit.
  if (const auto it = parsed_.find(name); it != parsed_.end()) return it->second;
  IndexLocked();
  const auto file = files_.find(name);
  if (file == files_.end()) return {};
  // If A uses B and B uses A, the list holds A and B when A is asked for again, and that inner
  // request gets an empty entry. The refusal is not cached.
  if (inProgress_.size() >= kMaxChain || std::find(inProgress_.begin(), inProgress_.end(), name) != inProgress_.end()) {
    return {};
  }
  inProgress_.emplace_back(name);
  // Takes the name off again even when parsing throws. Nested calls have removed theirs by then,
  // so the last name is this call's own.
  struct Done {
    std::vector<std::string>& names;
    ~Done() { names.pop_back(); }
  } done{inProgress_};
  auto cmap = std::make_shared<FontCMap>();
  cmap->SetName(std::string(name));
  const bool loaded = ReadFile(file->second, *cmap);
  Entry entry{std::move(cmap), loaded};
  // Stored even when loaded is false, so a file that fails to parse is not read again at each
  // request.
  parsed_.emplace(std::string(name), entry);
  return entry;
}

}  // namespace Core
