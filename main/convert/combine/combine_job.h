#pragma once
// Combines the rows into one new PDF on the calling (worker) thread: the chosen pages of each
// document, every page of each other file once converted, and each document's attachments,
// carried over or, when asked, converted and added as pages. A row that cannot be added asks
// whether to go on. Stop ends at the next row or cancels the save; a Stop that comes while the
// last row is added still fails the combine. The result is saved in the work folder's parent;
// what is made on the way stays in the work folder.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/document/info/document_author_info.h"
#include "main/convert/combine/combine_file_list.h"
#include "main/convert/combine/combine_row.h"

namespace Core {
class Document;
class SaveContext;
}  // namespace Core

namespace Converter::Combine {

class CombineWorkFolder;

struct CombineJobPorts {
  std::filesystem::path templatePath;
  // The result's author record.
  Core::DocumentAuthorInfo author;
  // Loads a PDF (asking for an open password); null when it does not load.
  std::function<std::shared_ptr<Core::Document>(const std::filesystem::path&)> load;
  // Whether the document may be combined (its owner password entered where it has one).
  std::function<bool(Core::Document&)> ownerPassword;
  // Whether an open document has changes not saved to its file.
  std::function<bool(Core::Document&)> isModified;
  // Converts another file into a PDF at the target; true when it was written.
  std::function<bool(const std::filesystem::path& source, const std::filesystem::path& target)> convert;
  // "Could not add": true to go on (the last row is only told).
  std::function<bool(const std::wstring& path, bool lastRow)> askContinue;
  std::function<void(int percent)> progress;
  // Where the result is saved (a new file name).
  std::function<std::filesystem::path()> resultName;
  // Which attachments convert.
  OfficeProbe office;
};

class CombineJob {
 public:
  enum class Outcome { Completed, Failed, Closed };

  CombineJob(std::vector<CombineRow> rows, bool convertAttachments, CombineJobPorts ports, CombineWorkFolder& work);
  ~CombineJob();

  // The job's body, on its worker.
  Outcome Run();
  // Any thread: Stop fails the combine at its next test or cancels the save; Close also ends the
  // dialog without a result.
  void Stop();
  void Close();

  // Set once the result is saved and the outcome is Completed.
  const std::filesystem::path& ResultPath() const { return resultPath_; }
  // The open documents combined from a copy because they had unsaved changes.
  const std::vector<Core::Document*>& CopiedDocuments() const { return copied_; }

 private:
  bool CollectPages(Core::Document& result);
  bool AddRow(Core::Document& result, const CombineRow& row);
  bool AddDocumentPages(Core::Document& result, Core::Document& source, const std::vector<std::uint32_t>& pages,
                        bool attachments);
  bool AddConvertedFile(Core::Document& result, const std::filesystem::path& path);
  bool InsertPages(Core::Document& result, Core::Document& source, const std::vector<std::uint32_t>& pages,
                   bool attachments);
  std::vector<std::filesystem::path> ExtractAttachments(Core::Document& source);
  void AttachFiles(Core::Document& result, const std::vector<std::filesystem::path>& files);
  void AddSupportedAttachments(Core::Document& result, const std::vector<std::filesystem::path>& files);
  std::shared_ptr<Core::Document> SaveModifiedCopy(Core::Document& open);
  bool SaveResult(Core::Document& result);

  std::vector<CombineRow> rows_;
  bool convertAttachments_;
  CombineJobPorts ports_;
  CombineWorkFolder& work_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> close_{false};
  std::mutex saveLock_;
  std::shared_ptr<Core::SaveContext> save_;
  std::filesystem::path resultPath_;
  std::vector<Core::Document*> copied_;
  // Documents loaded on the way live until the job ends: the result's pages may refer to them
  // until it is saved.
  std::vector<std::shared_ptr<Core::Document>> keep_;
};

}  // namespace Converter::Combine
