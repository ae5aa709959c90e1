#pragma once
// What the page commands use of a document view's files: other files opened or converted for an
// insert, the blank template, the document itself, its file and title, and the extract and split
// that write pages into files of their own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Core {
class Document;
}

namespace Command {

class ViewDocumentFilesPort {
 public:
  virtual ~ViewDocumentFilesPort() = default;
  // What the insert dialog reads through: a file opened as a document of its own (its passwords
  // asked), a file of another kind converted into a new private PDF, the blank template, and the
  // document itself (not owned by the pointer).
  virtual std::shared_ptr<Core::Document> OpenDocumentFile(const std::filesystem::path& /*pdf*/) { return nullptr; }
  virtual std::optional<std::filesystem::path> ConvertToPdfFile(const std::filesystem::path& /*file*/) {
    return std::nullopt;
  }
  virtual std::filesystem::path GetEmptyTemplatePath() const { return {}; }
  virtual std::shared_ptr<Core::Document> GetSharedDocument() { return nullptr; }
  // The document's file (empty while it has none) and its title, for the page dialogs.
  virtual std::filesystem::path GetDocumentPath() const { return {}; }
  virtual std::wstring GetDocumentTitle() const { return {}; }
  // The extract dialog from the 0-based page and the extraction it asks for.
  virtual void ExtractPagesToDocument(int /*page*/) {}
  // Each list of pages into a file of its own in `folder`, numbered from `startNumber`, under a
  // progress dialog; the document is not changed.
  virtual void SplitDocument(const std::filesystem::path& /*folder*/, unsigned /*startNumber*/,
                             const std::vector<std::vector<unsigned>>& /*parts*/) {}
};

}  // namespace Command
