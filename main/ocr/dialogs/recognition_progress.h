#pragma once
// Where a document recognition is: the page and image of the run, the share of the engine's
// current state and its own progress within it, and the event that wakes the page loop when an
// engine run has ended. The page loop, the engine's worker and the progress window read and
// write it from their threads; every operation takes its lock.

#include <mutex>
#include <string>

#include "main/ocr/engine/manual_reset_event.h"

namespace OCR {

class RecognitionProgress {
 public:
  // Clears the engine run's values; 0 counts as 1.
  void SetPageCount(unsigned count);
  void SetImageCount(unsigned count);
  void NextPage();
  // Before an engine run: its values and the wake event start cleared.
  void StartRun();
  void NextImage();
  void SetPageName(const std::wstring& name);
  // States 1 to 6 weigh k/7, 8 weighs 1, 0 nothing; each of them starts the engine's own
  // progress again. State 7 changes nothing.
  void SetState(int state);
  // In percent; the engine's fraction never goes back within a state.
  void SetEngineProgress(unsigned percent);
  // The engine run reported its end: the page loop is woken.
  void MarkFinished();
  // Wakes the page loop without a finished run (a message, a resume).
  void Wake() { wake_.Set(); }
  void WaitForWake() const { wake_.Wait(); }

  int GetPercent() const;
  std::wstring GetText() const;
  std::wstring GetPageName() const;
  bool IsFinishedOk() const;
  unsigned GetPageIndex() const;
  unsigned GetImageIndex() const;
  unsigned GetImageCount() const;

 private:
  void ClearRun();
  void BuildText();

  mutable std::recursive_mutex lock_;
  unsigned pageCount_ = 1;
  unsigned imageCount_ = 1;
  unsigned pageIndex_ = 0;
  unsigned imageIndex_ = 0;
  std::wstring pageName_;
  std::wstring text_;
  bool finishedOk_ = false;
  float engineFraction_ = 0;
  float stateWeight_ = 0;
  ManualResetEvent wake_;
};

}  // namespace OCR
