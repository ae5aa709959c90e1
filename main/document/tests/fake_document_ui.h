/*
 * Stands in for the user and the desktop in document tests. A test fills the queues of the fake
 * UI; each question takes the front answer of its queue, or counts as cancelled when that queue is
 * empty, and what was asked stays in public fields for checking. On the window side, the factory
 * makes windows that write to one shared log, each owning a view that it registers with its
 * controller. A view's record reaches the log only when its window is destroyed, so the log must
 * outlive the factory and its windows.
 */
#pragma once
// Scripted answers for what documents ask of the user, a window that records its activations,
// and a view that records what opening set.

#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/objects/write/save_context.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/controller/document_window.h"

namespace DocumentTest {

class FakeUi : public Documents::DocumentUi {
 public:
  void ShowMessage(const std::wstring& text, unsigned) override { messages.push_back(text); }
  int AskYesNoCancel(const std::wstring& text) override {
    questions.push_back(text);
    return Next(yesNoCancel, kCancel);
  }
  std::optional<std::wstring> AskPassword(const std::wstring& prompt) override {
    ++passwordPrompts;
    prompts.push_back(prompt);
    if (passwords.empty()) return std::nullopt;
    auto answer = passwords.front();
    passwords.pop_front();
    return answer;
  }
  std::optional<std::filesystem::path> AskOpenPath() override {
    if (openPaths.empty()) return std::nullopt;
    auto answer = openPaths.front();
    openPaths.pop_front();
    return answer;
  }
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>& formats, const std::filesystem::path& folder,
                                        const std::wstring& initialName, int filterIndex) override {
    // Replaced at each call, as are the proposed values below, so they describe the last dialog
    // only; the codes come in ascending order from the map.
    offered.clear();
    for (const auto& [code, text] : formats) offered.push_back(code);
    proposedFolder = folder;
    proposedName = initialName;
    proposedIndex = filterIndex;
    ++saveDialogs;
    if (savePaths.empty()) return std::nullopt;
    auto answer = savePaths.front();
    savePaths.pop_front();
    return answer;
  }
  // The job runs on a thread of its own, but join holds the caller until it ends, so its results
  // are ready on return. A job that waits for the calling thread would hang, and an exception
  // leaving it ends the process.
  void RunWithProgress(Core::SaveContext&, const std::wstring& caption, const std::function<void()>& job) override {
    captions.push_back(caption);
    std::thread worker(job);
    worker.join();
  }
  void ShellOpen(const std::filesystem::path& path) override { launched.push_back(path); }
  void ShowCaptionedMessage(const std::wstring& caption, const std::wstring& text, unsigned) override {
    messages.push_back(caption + L": " + text);
  }
  // Takes its answer from openPaths too, so a test queues both kinds of open dialog in the order
  // they will be asked.
  std::optional<std::filesystem::path> AskOpenFormData(const std::filesystem::path& folder,
                                                       const std::wstring& name) override {
    proposedFolder = folder;
    proposedName = name;
    return AskOpenPath();
  }

  std::vector<std::wstring> messages, questions, captions, prompts;
  std::deque<int> yesNoCancel;
  // An empty optional in the queue scripts a cancel between two answers.
  std::deque<std::optional<std::wstring>> passwords;
  std::deque<std::filesystem::path> openPaths;
  std::deque<std::optional<SaveChoice>> savePaths;
  std::vector<std::filesystem::path> launched;
  std::vector<int> offered;
  std::filesystem::path proposedFolder;
  std::wstring proposedName;
  int proposedIndex = -1;
  int passwordPrompts = 0;
  int saveDialogs = 0;

 private:
  // With one answer queued, the first question gets it and the second gets the fallback.
  static int Next(std::deque<int>& answers, int fallback) {
    if (answers.empty()) return fallback;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

struct ViewRecord {
  int layout = 1;
  // Stays -1 until a fitting is set.
  int fitting = -1;
  int rotation = 0;
  int currentPage = 1;
  std::vector<std::pair<int, Math::Point>> shown;
  int actionsRun = 0;
  int cleared = 0;
};

class RecordingView : public Documents::DocumentViewLink {
 public:
  explicit RecordingView(ViewRecord& record) : record_(record) {}
  int GetLayout() const override { return record_.layout; }
  void SetLayout(int layout) override { record_.layout = layout; }
  void SetFitting(int fitting, bool) override { record_.fitting = fitting; }
  void ShowPagePoint(int index, const Math::Point& point) override { record_.shown.emplace_back(index, point); }
  int GetCurrentPage() const override { return record_.currentPage; }
  int GetRotation() const override { return record_.rotation; }
  void ClearSelection() override { ++record_.cleared; }
  void Relayout() override {}
  // Actions are counted, not run: calls with two and then one leave 3.
  void RunActions(const std::vector<std::shared_ptr<Core::PDFAction>>& actions) override {
    record_.actionsRun += static_cast<int>(actions.size());
  }

 private:
  ViewRecord& record_;
};

struct WindowLog {
  int created = 0;
  int destroyed = 0;
  int activated = 0;
  // When set, the factory returns null and counts no window.
  bool refuse = false;
  // In order of destruction, not creation.
  std::vector<ViewRecord> views{};
};

class RecordingWindow : public Documents::DocumentWindow {
 public:
  RecordingWindow(WindowLog& log, std::shared_ptr<Documents::DocumentController> controller)
      : log_(log), controller_(controller), view_(record_) {
    controller->AddView(&view_);
  }
  ~RecordingWindow() override {
    // The controller holds a plain pointer to the view, so it is withdrawn before the view dies; a
    // controller already gone needs nothing.
    if (const auto controller = controller_.lock()) controller->RemoveView(&view_);
    ++log_.destroyed;
    log_.views.push_back(record_);
  }
  void Activate() override { ++log_.activated; }
  void RefreshTitle() override {}
  ViewRecord& Record() { return record_; }

 private:
  WindowLog& log_;
  std::weak_ptr<Documents::DocumentController> controller_;
  // Declared before the view that refers to it, so it is destroyed after that view.
  ViewRecord record_;
  RecordingView view_;
};

class RecordingWindows : public Documents::DocumentWindowFactory {
 public:
  explicit RecordingWindows(WindowLog& log) : log_(log) {}
  std::unique_ptr<Documents::DocumentWindow> CreateWindow(
      const std::shared_ptr<Documents::DocumentController>& controller) override {
    if (log_.refuse) return nullptr;
    ++log_.created;
    return std::make_unique<RecordingWindow>(log_, controller);
  }

 private:
  WindowLog& log_;
};

}  // namespace DocumentTest
