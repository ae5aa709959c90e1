#pragma once
// The scan jobs' host in the program: the main window, the program's message boxes and save
// dialog, its translated texts, and the workspace's documents through the file-open road and the
// open-document registry. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>

#include "main/scan/wizard/scan_host.h"

namespace Documents {
class DocumentController;
}
namespace Documents {
class DocumentRegistry;
}
namespace Documents {
class FileOpenManager;
}

namespace Scanner {

class ProgramScanHost : public ScanHost {
 public:
  using Recognize = std::function<bool(const std::shared_ptr<Core::Image>& image, const std::filesystem::path& output)>;

  // `showFiles` hands a file or folder to the desktop; `templatePath` is the blank template beside
  // the program; `recognize` makes a searchable page (empty: no engine). All outlive the host.
  ProgramScanHost(Documents::FileOpenManager& files, Documents::DocumentRegistry& documents,
                  std::function<void(const std::filesystem::path&)> showFiles, std::filesystem::path templatePath,
                  Recognize recognize = {});

  void EnableOwner(bool enabled) override;
  void ShowMessage(const std::wstring& text) override;
  bool AskYesNo(const std::wstring& text) override;
  int AskButtons(const std::wstring& text, const std::vector<std::pair<std::wstring, int>>& buttons) override;
  bool ChooseSaveFile(std::filesystem::path& path, const std::wstring& defaultExtension,
                      const std::wstring& filter) override;
  bool ChooseOpenFile(std::filesystem::path& path, const std::wstring& defaultExtension,
                      const std::wstring& filter) override;
  bool RecognizeImageToFile(const std::shared_ptr<Core::Image>& image, const std::filesystem::path& output) override;
  std::wstring Text(const std::wstring& key, const std::wstring& fallback) override;
  void OpenAsNew(const std::filesystem::path& path, const std::wstring& title, bool numberTitle) override;
  void OpenFile(const std::filesystem::path& path) override;
  bool IsOpenInWorkspace(const std::filesystem::path& path) override;
  bool OpenDocumentAllowsInsert(const std::filesystem::path& path) override;
  bool AppendToOpenDocument(const std::filesystem::path& path, Core::Document& source) override;
  void ShowFiles(const std::filesystem::path& fileOrFolder) override;
  std::filesystem::path TemporaryFolder() override;
  std::filesystem::path EmptyTemplatePath() override { return templatePath_; }

 private:
  std::shared_ptr<Documents::DocumentController> OpenDocumentAt(const std::filesystem::path& path) const;

  Documents::FileOpenManager& files_;
  Documents::DocumentRegistry& documents_;
  std::function<void(const std::filesystem::path&)> showFiles_;
  std::filesystem::path templatePath_;
  Recognize recognize_;
};

}  // namespace Scanner
