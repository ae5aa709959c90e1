#pragma once
// Where every road that opens a file ends: it checks that the file exists, classifies it by its
// extension, opens PDF-like files as documents (activating one that is open already), reports
// what cannot be opened, and numbers the titles of documents made from templates. Other file
// types are converted into a temporary PDF file by the environment's converter and open as new,
// unsaved documents; what it cannot convert is reported as a failed conversion. GUI thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "main/document/controller/document_controller.h"

namespace Documents {

class DocumentRegistry;
class DocumentUi;
struct FormTemplateAnswers;
class DocumentWindowFactory;

class FileOpenManager {
 public:
  // File classes: bits, so that callers can test groups.
  enum FileClass : int { kPdf = 2, kWwf = 4, kTemplate = 8, kConvertible = 16, kOther = 32 };

  FileOpenManager(DocumentUi& ui, DocumentRegistry& registry, DocumentWindowFactory& windows,
                  DocumentEnvironment environment);

  // By the lower-cased extension; links are followed to their target first.
  static int Classify(const std::filesystem::path& path);
  static bool IsConvertible(const std::wstring& extension);

  // False, after the "not found" message, when the file does not exist.
  bool FileExists(const std::filesystem::path& path);
  // The general open: reports its own failures; null when nothing opened.
  std::shared_ptr<DocumentController> LoadDocument(const std::filesystem::path& path);
  // Opens a PDF, form template or template as a new document under `title`; raises
  // std::runtime_error with the unsupported-file text for other classes. With
  // `applyDefaultPageSize` every page takes the environment's default page size.
  std::shared_ptr<DocumentController> Open(const std::filesystem::path& path, const std::wstring& title,
                                           bool markUnsaved, bool numberTitle, bool applyDefaultPageSize = false);
  // The open-file dialog, then LoadDocument.
  std::shared_ptr<DocumentController> ChooseAndOpen();
  // Where a web address typed into the open dialog goes; unset, it is taken as a path.
  std::function<std::shared_ptr<DocumentController>(const std::wstring& address)> openFromWeb;
  // Attachments and links: documents open here; other files go to the desktop, after a question,
  // unless they could run code.
  std::shared_ptr<DocumentController> OpenOrLaunch(const std::filesystem::path& path);
  // A new document from "Templates/Empty.template" in `programFolder`, titled with a number.
  std::shared_ptr<DocumentController> CreateNewDocument(const std::filesystem::path& programFolder);
  // A new form from "Templates/<name>.template" in `programFolder`, titled "New Form" with a
  // number, filled with the assistant's answers; a template that is missing or a filling that fails
  // is reported (what was filled stays).
  std::shared_ptr<DocumentController> CreateNewForm(const std::filesystem::path& programFolder, const std::string& name,
                                                    const FormTemplateAnswers& answers);
  // `title`, a space and the number of documents opened under it with this one (from 1); the
  // count rises only when `count` is set.
  std::wstring NumberedTitle(const std::wstring& title, bool count);

 private:
  std::shared_ptr<DocumentController> OpenConverted(const std::filesystem::path& path);
  std::shared_ptr<DocumentController> OpenWithErrors(const std::filesystem::path& path, bool reportAsCorrupt);
  // A normal document: an open one is activated, a new one loaded, then shown under its stem.
  std::shared_ptr<DocumentController> OpenFromTemplate(const std::filesystem::path& path);
  // A document the user never chose as a PDF: no already-open check, titled by the caller.
  std::shared_ptr<DocumentController> OpenTemporary(const std::filesystem::path& path);
  std::shared_ptr<DocumentController> OpenInWindow(const std::filesystem::path& path, bool temporary);
  // Names the file that could not be read.
  void ReportCorrupt(const std::filesystem::path& path);
  void ReportUnsupported();
  void ReportConversionFailed(const std::filesystem::path& path);

  DocumentUi& ui_;
  DocumentRegistry& registry_;
  DocumentWindowFactory& windows_;
  DocumentEnvironment environment_;
  std::map<std::wstring, int> titleCounters_;
};

}  // namespace Documents
