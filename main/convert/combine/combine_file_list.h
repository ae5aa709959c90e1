#pragma once
// The rows to combine, in the order they are combined: filled from chosen files, from a folder's
// supported files and from the open documents, arranged by moves and removals, with each
// document's page range checked as it is typed. GUI thread, except LoadFiles.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/convert/combine/combine_row.h"

namespace Converter::Combine {

// Which Office applications convert files: any generation of one, or a given generation.
struct OfficeProbe {
  std::function<bool(int app)> anyGeneration;
  std::function<bool(int app, int generation)> generation;
  // The installer's answers.
  static OfficeProbe System();
};

class CombineFileList {
 public:
  // A folder walk goes no deeper than this below the chosen folder.
  static constexpr int kMaxFolderDepth = 32;

  // By the lower-cased extension: PDF, text, the images and comic books always; Office files when
  // an application converts them; nothing else (".wwf" included).
  static bool IsSupportedFile(const std::filesystem::path& path, const OfficeProbe& office);
  // The supported files under `folder`, depth first in the order the folder lists them, each
  // subfolder's where it stands. A folder reached again through a symbolic link is skipped, and
  // an error ends the walk of its folder only.
  static std::vector<std::filesystem::path> CollectFolderFiles(const std::filesystem::path& folder,
                                                               const OfficeProbe& office);
  // The supported ones of `paths`, in their order.
  static std::vector<std::filesystem::path> SupportedFiles(const std::vector<std::filesystem::path>& paths,
                                                           const OfficeProbe& office);
  // "1-N" for a document of N pages.
  static std::wstring MakeRangeText(int pageCount);

  // Loads a PDF file, asking for its passwords; null when it does not load or is refused.
  using PdfLoader = std::function<std::shared_ptr<Core::Document>(const std::filesystem::path& path)>;
  // Rows for `paths`, handed to `add` one by one, `progress` told (i + 1) * 100 / n after each;
  // `stop` is read before each file. PDF files become document rows (those that do not load are
  // left out), others path rows. Any thread; `add` is the caller's to bring to the list.
  static void LoadFiles(const std::vector<std::filesystem::path>& paths, const std::atomic<bool>& stop,
                        const PdfLoader& load, const std::function<void(CombineRow)>& add,
                        const std::function<void(int)>& progress);
  static CombineRow PathRow(const std::filesystem::path& path);
  // A row of `document`, named by its file, or by `title` when given (a document never saved:
  // "pdf" becomes its extension).
  static CombineRow DocumentRow(Core::Document& document, const std::wstring& title = {});

  const std::vector<CombineRow>& Rows() const { return rows_; }
  std::size_t Size() const { return rows_.size(); }
  void Add(CombineRow row) { rows_.push_back(std::move(row)); }

  // Each selected row one place up (down); nothing when the first (last) of them is already
  // first (last). The rows' new indexes.
  std::vector<int> MoveUp(const std::vector<int>& selected);
  std::vector<int> MoveDown(const std::vector<int>& selected);
  void Remove(std::vector<int> selected);
  void RemoveAll() { rows_.clear(); }

  // The typed range of a document row: kept when it names pages of the document (repeats
  // allowed), else false and the row's first range back.
  bool CommitRange(int row, const std::wstring& text);
  // The 0-based pages a document row names, in the order written; empty when none or no document.
  static std::vector<std::uint32_t> RangePages(const CombineRow& row);

 private:
  std::vector<CombineRow> rows_;
};

}  // namespace Converter::Combine
