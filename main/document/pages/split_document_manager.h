#pragma once
// The job that writes each page list of an open document into a file of its own: the document as
// it stands (unsaved changes too) is written to a private temporary file and loaded as a working
// copy; each part starts from the blank template, takes its pages from the copy and is saved as
// TITLE_splitN.pdf (".wwf" for a WWF source) in the chosen folder, N counting from the start
// number for every part made, also one whose file was declined. An existing file is replaced only
// when the user agrees (ReplaceFilePrompt); a part that cannot be made or saved is skipped. Cancel
// takes effect after the part in progress. When any part was written the folder is opened.
//
// Progress counts parts in halves. Started once its progress dialog is up; a second start waits
// for the first run. The destructor waits for the thread. The open document is not touched after
// its copy is written.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/document/pages/replace_file_prompt.h"

namespace Documents {

class PDFDocument;

class SplitDocumentManager : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  struct Services {
    // An empty document of the program's kind.
    std::function<std::unique_ptr<PDFDocument>()> makeDocument;
    std::filesystem::path emptyTemplate;
    ReplaceFilePrompt::Ask ask;
    ReplaceFilePrompt::ChooseFile choose;
    // Shows the output folder; may be empty.
    std::function<void(const std::filesystem::path& folder)> openFolder;
  };

  SplitDocumentManager(PDFDocument& source, std::filesystem::path folder, unsigned startNumber,
                       std::vector<std::vector<unsigned>> parts, Services services);
  ~SplitDocumentManager() override;
  SplitDocumentManager(const SplitDocumentManager&) = delete;
  SplitDocumentManager& operator=(const SplitDocumentManager&) = delete;

  void Start();
  void Wait();
  void Run();

  // Parts processed times 100 over the parts, truncated.
  int GetProgress() const override;
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

  // The file name of a part: the title without path separators or "..", "_split" and the number.
  static std::wstring PartFileName(const std::wstring& title, unsigned number, bool wwf);
  // The files written, in order.
  const std::vector<std::filesystem::path>& GetWrittenFiles() const { return written_; }

 private:
  bool PrepareWorkingCopy();
  void SavePart(PDFDocument& part, unsigned number);
  void AddProcessed(float parts);

  PDFDocument& source_;
  std::filesystem::path folder_;
  unsigned startNumber_;
  std::vector<std::vector<unsigned>> parts_;
  Services services_;
  std::wstring title_;
  bool wwf_;
  std::filesystem::path workingFile_;
  std::unique_ptr<PDFDocument> workingCopy_;
  bool replaceAll_ = false;
  bool anySaved_ = false;
  std::vector<std::filesystem::path> written_;
  std::atomic<float> processed_{0.0f};
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace Documents
