#include "main/ocr/dialogs/recognition_progress.h"

#include <algorithm>

#include "main/ocr/dialogs/recognition_texts.h"

namespace OCR {

void RecognitionProgress::ClearRun() {
  finishedOk_ = false;
  engineFraction_ = 0;
  stateWeight_ = 0;
  wake_.Reset();
}

void RecognitionProgress::SetPageCount(unsigned count) {
  std::lock_guard guard(lock_);
  ClearRun();
  pageCount_ = count == 0 ? 1 : count;
  pageIndex_ = 0;
}

void RecognitionProgress::SetImageCount(unsigned count) {
  std::lock_guard guard(lock_);
  ClearRun();
  imageCount_ = count == 0 ? 1 : count;
  imageIndex_ = 0;
}

void RecognitionProgress::NextPage() {
  std::lock_guard guard(lock_);
  ClearRun();
  ++pageIndex_;
  imageIndex_ = 0;
  BuildText();
}

void RecognitionProgress::StartRun() {
  std::lock_guard guard(lock_);
  ClearRun();
}

void RecognitionProgress::NextImage() {
  std::lock_guard guard(lock_);
  ClearRun();
  ++imageIndex_;
  BuildText();
}

void RecognitionProgress::SetPageName(const std::wstring& name) {
  std::lock_guard guard(lock_);
  pageName_ = name;
  BuildText();
}

void RecognitionProgress::SetState(int state) {
  std::lock_guard guard(lock_);
  if (state == 7) return;
  if (state >= 1 && state <= 6) {
    stateWeight_ = static_cast<float>(state) / 7.0f;
  } else if (state == 8) {
    stateWeight_ = 1;
  } else if (state == 0) {
    stateWeight_ = 0;
  } else {
    return;
  }
  engineFraction_ = 0;
}

void RecognitionProgress::SetEngineProgress(unsigned percent) {
  std::lock_guard guard(lock_);
  engineFraction_ = std::max(engineFraction_, static_cast<float>(percent) / 100.0f);
}

void RecognitionProgress::MarkFinished() {
  std::lock_guard guard(lock_);
  finishedOk_ = true;
  wake_.Set();
}

int RecognitionProgress::GetPercent() const {
  std::lock_guard guard(lock_);
  const double images = imageCount_;
  const double percent =
      100.0 * (pageIndex_ + imageIndex_ / images + (engineFraction_ / 7.0 + stateWeight_) / images) / pageCount_;
  return static_cast<int>(percent);
}

std::wstring RecognitionProgress::GetText() const {
  std::lock_guard guard(lock_);
  return text_;
}

std::wstring RecognitionProgress::GetPageName() const {
  std::lock_guard guard(lock_);
  return pageName_;
}

bool RecognitionProgress::IsFinishedOk() const {
  std::lock_guard guard(lock_);
  return finishedOk_;
}

unsigned RecognitionProgress::GetPageIndex() const {
  std::lock_guard guard(lock_);
  return pageIndex_;
}

unsigned RecognitionProgress::GetImageIndex() const {
  std::lock_guard guard(lock_);
  return imageIndex_;
}

unsigned RecognitionProgress::GetImageCount() const {
  std::lock_guard guard(lock_);
  return imageCount_;
}

void RecognitionProgress::BuildText() {
  text_ = L"\"" + pageName_ + L"\" (" + RecognitionText(L"IDS_PAGE_", L"Page ") + std::to_wstring(pageIndex_ + 1) +
          L" " + RecognitionText(L"IDS_OF", L" of ") + L" " + std::to_wstring(pageCount_) + L") ";
}

}  // namespace OCR
