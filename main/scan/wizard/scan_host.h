#pragma once
// What a scan job needs of the program around it: the owner window, the questions and messages,
// the workspace's documents and the places of files. The main frame gives the real one.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Core {
class Document;
class Image;
}  // namespace Core

namespace Scanner {

class ScanHost {
 public:
  virtual ~ScanHost() = default;

  virtual void EnableOwner(bool enabled) = 0;
  // A message box with one OK button.
  virtual void ShowMessage(const std::wstring& text) = 0;
  virtual bool AskYesNo(const std::wstring& text) = 0;
  // A question with the given buttons (caption, result); the chosen result, 0 when closed.
  virtual int AskButtons(const std::wstring& text, const std::vector<std::pair<std::wstring, int>>& buttons) = 0;
  // The save-file dialog (it asks before replacing); false on Cancel.
  virtual bool ChooseSaveFile(std::filesystem::path& path, const std::wstring& defaultExtension,
                              const std::wstring& filter) = 0;
  // The open-file dialog for an existing file; false on Cancel. None without a dialog.
  virtual bool ChooseOpenFile(std::filesystem::path& /*path*/, const std::wstring& /*defaultExtension*/,
                              const std::wstring& /*filter*/) {
    return false;
  }
  // The page image recognised into a searchable one-page PDF at `output`; whether the file was
  // made. Nothing without a recognition engine.
  virtual bool RecognizeImageToFile(const std::shared_ptr<Core::Image>& /*image*/,
                                    const std::filesystem::path& /*output*/) {
    return false;
  }
  // The text of a localisation key, `fallback` when it has none.
  virtual std::wstring Text(const std::wstring& key, const std::wstring& fallback) = 0;

  // A new, unsaved document in the workspace from the file, under `title`; with `numberTitle`
  // the title gets its running number.
  virtual void OpenAsNew(const std::filesystem::path& path, const std::wstring& title, bool numberTitle) = 0;
  // The file opened the normal way.
  virtual void OpenFile(const std::filesystem::path& path) = 0;
  // Whether the file is open in the workspace.
  virtual bool IsOpenInWorkspace(const std::filesystem::path& path) = 0;
  // Whether the open document at the path allows inserting pages.
  virtual bool OpenDocumentAllowsInsert(const std::filesystem::path& path) = 0;
  // The source's pages after the last page of the open document at the path, as one undoable
  // step, the document marked modified.
  virtual bool AppendToOpenDocument(const std::filesystem::path& path, Core::Document& source) = 0;
  // The file, or with several the folder, shown by the desktop.
  virtual void ShowFiles(const std::filesystem::path& fileOrFolder) = 0;

  virtual std::filesystem::path TemporaryFolder() = 0;
  virtual std::filesystem::path EmptyTemplatePath() = 0;
};

}  // namespace Scanner
