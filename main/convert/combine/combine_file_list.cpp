/*
 * Picks the files that can be combined, turns them into rows and keeps the rows in combining
 * order. Paths come from a folder walk or a chosen list, filtered by extension, and LoadFiles
 * makes rows of them, handing each to a callback instead of storing it. That lets loading run on a
 * worker while rows_, which has no lock, stays with one thread. A page range is kept as text on
 * its row and parsed again by RangePages whenever its pages are wanted.
 */
#include "main/convert/combine/combine_file_list.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>
#include <utility>

#include "common/files/file_size.h"
#include "common/installer/installed_products.h"
#include "common/page_number_list.h"
#include "core/document/document/document.h"
#include "core/objects/base/caught_exception.h"
#include "platform/wide_path.h"

namespace Converter::Combine {

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::uint64_t SizeOf(const fs::path& path) { return Common::FileSize(Platform::FromPath(path)).Value(); }

void Collect(const fs::path& folder, const OfficeProbe& office, int depth, std::set<fs::path>& walked,
             std::vector<fs::path>& paths) {
  std::error_code error;
  // The canonical path resolves symbolic links, so two routes to one folder give the same key and
  // the second is refused. Without it, a link to a parent folder would be walked again and again
  // down to the depth limit.
  const fs::path real = fs::canonical(folder, error);
  if (error || !walked.insert(real).second) return;
  fs::directory_iterator entries(folder, error);
  for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    // The type queries have their own error code: an entry whose type cannot be read is passed
    // over, where sharing the loop's code would end the walk of this folder.
    std::error_code kind;
    if (entry.is_directory(kind)) {
      // The chosen folder is depth 0, so a folder at depth 32 is still read but its subfolders are
      // not.
      if (depth < CombineFileList::kMaxFolderDepth) Collect(entry.path(), office, depth + 1, walked, paths);
    } else if (entry.is_regular_file(kind) && CombineFileList::IsSupportedFile(entry.path(), office)) {
      paths.push_back(entry.path());
    }
  }
}

}  // namespace

OfficeProbe OfficeProbe::System() {
  return {[](int app) { return Common::IsOfficeAppInstalledAnyGeneration(app); },
          [](int app, int generation) { return Common::IsOfficeAppInstalled(app, generation); }};
}

bool CombineFileList::IsSupportedFile(const fs::path& path, const OfficeProbe& office) {
  const std::string extension = LowerExtension(path);
  // An empty probe function counts as no application installed, so a default OfficeProbe leaves
  // just the types in the fixed set below.
  const auto any = [&](int app) { return office.anyGeneration && office.anyGeneration(app); };
  const auto recent = [&](int app) {
    return office.generation &&
           (office.generation(app, Common::Office2007) || office.generation(app, Common::Office2010));
  };
  if (extension == ".doc") return any(Common::OfficeWord);
  if (extension == ".docx") return recent(Common::OfficeWord);
  if (extension == ".xls") return any(Common::OfficeExcel);
  if (extension == ".xlsx") return recent(Common::OfficeExcel);
  if (extension == ".ppt") return any(Common::OfficePowerPoint);
  if (extension == ".pptx") return recent(Common::OfficePowerPoint);
  static const std::set<std::string> always = {".pdf", ".txt", ".jpg", ".jpeg", ".bmp", ".gif", ".png", ".cbr", ".cbz"};
  return always.count(extension) != 0;
}

std::vector<fs::path> CombineFileList::CollectFolderFiles(const fs::path& folder, const OfficeProbe& office) {
  std::vector<fs::path> paths;
  std::set<fs::path> walked;
  Collect(folder, office, 0, walked, paths);
  return paths;
}

std::vector<fs::path> CombineFileList::SupportedFiles(const std::vector<fs::path>& paths, const OfficeProbe& office) {
  std::vector<fs::path> supported;
  for (const fs::path& path : paths)
    if (IsSupportedFile(path, office)) supported.push_back(path);
  return supported;
}

std::wstring CombineFileList::MakeRangeText(int pageCount) { return L"1-" + std::to_wstring(std::max(pageCount, 1)); }

void CombineFileList::LoadFiles(const std::vector<fs::path>& paths, const std::atomic<bool>& stop,
                                const PdfLoader& load, const std::function<void(CombineRow)>& add,
                                const std::function<void(int)>& progress) {
  const std::size_t count = paths.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Tested between files only: a file already loading is finished first, and rows handed over
    // before the stop remain with the caller.
    if (stop.load()) break;
    const fs::path& path = paths[i];
    if (LowerExtension(path) == ".pdf") {
      std::shared_ptr<Core::Document> document;
      // A throwing loader and a null result end alike, without a row, and the remaining files are
      // still loaded.
      try {
        document = load ? load(path) : nullptr;
      } catch (...) {
        Core::LogCaught("main/convert", "a file to combine did not load");
      }
      if (document) {
        // The row is built before the pointer is moved away; row.loaded then keeps alive the
        // document that row.document points to.
        CombineRow row = DocumentRow(*document);
        row.loaded = std::move(document);
        add(std::move(row));
      }
    } else {
      add(PathRow(path));
    }
    // Files that gave no row are counted too, so a full run ends at 100: three files report 33, 66
    // and 100.
    if (progress) progress(static_cast<int>((i + 1) * 100 / count));
  }
}

CombineRow CombineFileList::PathRow(const fs::path& path) {
  CombineRow row;
  row.path = path;
  row.name = Platform::FromPath(path.filename());
  row.size = SizeOf(path);
  return row;
}

CombineRow CombineFileList::DocumentRow(Core::Document& document, const std::wstring& title) {
  CombineRow row;
  row.document = &document;
  const fs::path file = document.GetFilePath();
  if (!title.empty()) {
    fs::path named = Platform::ToPath(title);
    named.replace_extension(".pdf");
    row.name = Platform::FromPath(named);
  } else {
    row.name = Platform::FromPath(file.filename());
  }
  // Both texts start as the full range; range follows what is typed, while firstRange stays as the
  // value CommitRange falls back to.
  row.range = row.firstRange = MakeRangeText(document.GetPageCount());
  if (!file.empty()) row.size = SizeOf(file);
  return row;
}

std::vector<int> CombineFileList::MoveUp(const std::vector<int>& selected) {
  std::vector<int> rows = selected;
  std::sort(rows.begin(), rows.end());
  if (rows.empty() || rows.front() <= 0 || rows.back() >= static_cast<int>(rows_.size())) return selected;
  // Going from the lowest index up keeps neighbours together: with A B C and rows 1 and 2
  // selected, the swaps give B A C, then B C A, and the result is 0 and 1.
  for (int& row : rows) {
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row - 1)]);
    --row;
  }
  return rows;
}

std::vector<int> CombineFileList::MoveDown(const std::vector<int>& selected) {
  std::vector<int> rows = selected;
  std::sort(rows.begin(), rows.end());
  if (rows.empty() || rows.front() < 0 || rows.back() + 1 >= static_cast<int>(rows_.size())) return selected;
  // Mirrors MoveUp from the highest index down, so a selected row does not swap with its selected
  // neighbour: A B C with 0 and 1 selected becomes A C B, then C A B.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    std::swap(rows_[static_cast<std::size_t>(*row)], rows_[static_cast<std::size_t>(*row + 1)]);
    ++*row;
  }
  return rows;
}

void CombineFileList::Remove(std::vector<int> selected) {
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  // Erasing from the back leaves the smaller indexes still to come valid. The duplicates had to go
  // first, since a repeated index would erase the row that moved into the gap.
  for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    if (*row >= 0 && *row < static_cast<int>(rows_.size())) rows_.erase(rows_.begin() + *row);
}

bool CombineFileList::CommitRange(int index, const std::wstring& text) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return false;
  CombineRow& row = rows_[static_cast<std::size_t>(index)];
  if (!row.HasDocument()) return false;
  // The text is tried on a copy, so the stored row changes only once the outcome is known. A
  // refused text brings back firstRange, not the range accepted before it.
  CombineRow typed = row;
  typed.range = text;
  if (RangePages(typed).empty()) {
    row.range = row.firstRange;
    return false;
  }
  row.range = text;
  return true;
}

std::vector<std::uint32_t> CombineFileList::RangePages(const CombineRow& row) {
  if (!row.HasDocument()) return {};
  const int count = row.document->GetPageCount();
  // Tested before the cast below, where a negative count would turn into a huge unsigned page
  // limit.
  if (count <= 0) return {};
  const Common::NumberList pages = Common::ParseNumberList(row.range, static_cast<std::uint32_t>(count));
  return Common::IsValidNumberList(pages, true) ? pages : Common::NumberList{};
}

}  // namespace Converter::Combine
