#pragma once
// What the combine dialog does apart from its window: the rows, the loading and combining
// workers, which controls each state enables, Stop and Cancel, and the result's title. The
// workers run on threads of their own, joined when they end (never detached) and by the
// destructor; they reach the GUI thread through `post` alone. GUI thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "main/convert/combine/combine_file_list.h"
#include "main/convert/combine/combine_job.h"
#include "main/convert/combine/combine_work_folder.h"

namespace Converter::Combine {

class CombineFilesController {
 public:
  enum class State { Idle, Loading, Combining, Ended };

  // Which controls are enabled (shown, for the progress bar), as the state and the rows have it.
  struct Controls {
    bool addFiles = false, addFolder = false, addOpenedFiles = false;
    bool moveUp = false, moveDown = false, remove = false, removeAll = false, attachments = false;
    bool list = false, combine = false, stop = false, progressShown = false;
    bool operator==(const Controls&) const = default;
  };

  struct Ports {
    // Runs a task on the GUI thread later.
    std::function<void(std::function<void()>)> post;
    // The state or the rows changed: the window shows them again.
    std::function<void()> changed;
    // The dialog ends; the result, when there is one, is ResultPath.
    std::function<void()> end;
    // A combine ended, before the dialog ends or goes idle ("Combine is complete", "Combine failed").
    std::function<void(CombineJob::Outcome)> combined;
    std::function<bool()> hasOpenDocuments;
    // The open documents Add Opened Files lists, in the program's order, each with the title
    // that names it when it was never saved (else empty).
    std::function<std::vector<std::pair<Core::Document*, std::wstring>>()> openDocuments;
    CombineFileList::PdfLoader load;
    // The job's ports; its progress goes to the GUI thread through `post`.
    CombineJobPorts job;
    std::function<void(int percent)> progress;
    // Where the work folder is made.
    std::filesystem::path workParent;
  };

  explicit CombineFilesController(Ports ports);
  ~CombineFilesController();
  CombineFilesController(const CombineFilesController&) = delete;
  CombineFilesController& operator=(const CombineFilesController&) = delete;

  State GetState() const { return state_; }
  Controls GetControls() const;
  CombineFileList& List() { return list_; }

  // The rows of `paths` are loaded on the loading worker; nothing when busy or none is given.
  void AddFiles(std::vector<std::filesystem::path> paths);
  // A row for each open document, on the GUI thread; nothing when busy.
  void AddOpenedFiles();
  // The combine job on its worker; nothing when busy or without rows.
  void Combine(bool convertAttachments);
  // The worker stops at its next test.
  void Stop();
  // Idle: the dialog ends at once (true). Busy: the worker is told to stop and ends the dialog
  // itself, without a result.
  bool Cancel();

  // Set once a combine completed; the dialog opens it.
  const std::filesystem::path& ResultPath() const { return resultPath_; }
  // The open documents combined from a copy of their unsaved state.
  const std::vector<Core::Document*>& CopiedDocuments() const { return copied_; }

 private:
  void Finished(bool endDialog);
  void Join();
  // `post` of a task that is dropped once this controller is gone.
  void Post(std::function<void()> task);

  Ports ports_;
  CombineFileList list_;
  CombineWorkFolder work_;
  State state_ = State::Idle;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> close_{false};
  std::unique_ptr<CombineJob> job_;
  std::filesystem::path resultPath_;
  std::vector<Core::Document*> copied_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  // Read by the workers while the destructor drops alive_.
  const std::weak_ptr<int> aliveToken_ = alive_;
};

}  // namespace Converter::Combine
