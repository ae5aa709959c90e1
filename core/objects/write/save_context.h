#pragma once
// The progress and the cancel request of one save of a document. The GUI creates the context,
// observes it with a progress dialog and hands it to the save on a worker thread; the document,
// the embedded-file manager and the file writer report their step and their progress through it
// and test its cancel flag.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace Core {

class SaveContext : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // Steps of a save, in the order a full save runs through them.
  enum Step : std::int32_t {
    StepNone = 0,
    StepPages = 1,
    StepAttachments = 2,
    StepDocumentStructure = 3,
    StepFileStructure = 4,
    StepHeader = 5,
    StepObjects = 6,
    StepXrefTable = 7,
    StepSignature = 8,
    StepFinish = 9,
  };

  // Gives the localised text of a caption key such as "IDS_SAVE_OBJECTS".
  using TextLookup = std::function<std::wstring(const std::wstring& key)>;

  // Captions come from the default text lookup.
  SaveContext();
  // Captions come from `lookup`; an empty function means the default.
  explicit SaveContext(TextLookup lookup);
  ~SaveContext() override = default;

  // The percentage within the current step, rounded to the nearest integer (halves away from 0).
  int GetProgress() const override;
  bool HasText() const override { return true; }
  // The localised caption of the current step, looked up afresh on every call; empty before the
  // first step.
  std::wstring GetText() const override;

  bool IsDone() const override { return step_.load() == StepFinish; }
  bool IsCancellable() const override { return true; }
  // Sets the cancel flag and tells the observers; always taken.
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

  // Clears the percentage and the cancel flag before a save starts.
  void Reset();

  void BeginPages(std::uint32_t count);
  void PageSaved();
  void BeginAttachments(std::uint32_t count);
  void AttachmentSaved();
  void BeginDocumentStructure();
  void DocumentStructureSaved();
  void BeginFileStructure();
  void BeginHeader();
  void BeginObjects(std::uint32_t count);
  void ObjectSaved();
  void BeginXrefTable();
  void BeginSignature();
  // The current step is complete: 100 percent, the step stays.
  void SetComplete();
  // The save has ended, whatever its result.
  void Finish();

  // Raises CCore_Exception "Abort save thread" (code 0) naming `function` and the caller's
  // source line when the save has been cancelled; the savers call it before each item. The
  // defaults take the caller's place (the compiler built-ins, as clang cannot compile
  // std::source_location of the standard library we build with).
  void ThrowIfCancelled(const char* function, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const;

  std::int32_t GetStep() const { return step_.load(); }
  // The unrounded percentage within the current step.
  float GetPercentValue() const { return percent_.load(); }

  // The caption key of a step; empty for a value that is no step.
  static std::wstring GetCaptionKey(std::int32_t step);

 private:
  void BeginStep(Step step);
  void AddPercent(float increment);
  void NotifyChange();

  TextLookup lookup_;
  // Written by the worker, read by the GUI thread.
  std::atomic<std::int32_t> step_{StepNone};
  std::atomic<float> percent_{0.0f};
  std::atomic<bool> cancelled_{false};
  // Used by the worker thread alone.
  float pageIncrement_ = 0.0f;
  float attachmentIncrement_ = 0.0f;
  float structureIncrement_ = 0.0f;
  float objectIncrement_ = 0.0f;
};

}  // namespace Core
