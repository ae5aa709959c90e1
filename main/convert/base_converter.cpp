#include "main/convert/base_converter.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/text_conversion.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/document/document/document.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/objects/base/caught_exception.h"
#include "core/page/page/page.h"
#include "main/convert/conversion_port.h"
#include "main/convert/document_statistics.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/ocr/engine/recognition_image.h"

namespace Converter {

namespace {

float Clamp(float fraction) {
  if (!(fraction > 0.0f)) return 0.0f;  // NaN too
  return std::min(fraction, 1.0f);
}

}  // namespace

BaseConverter::BaseConverter(Core::Document& document, std::vector<int> pageIndices,
                             std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics, ConversionPort& port)
    : document_(document),
      port_(port),
      statistics_(std::move(statistics)),
      pageIndices_(std::move(pageIndices)),
      currentPage_(pageIndices_.empty() ? -1 : pageIndices_.front()) {}

BaseConverter::~BaseConverter() { Join(); }

void BaseConverter::Start() {
  if (worker_.joinable() || done_) return;
  worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void BaseConverter::Join() {
  if (!worker_.joinable()) return;
  // The thread that would answer a question is the one waiting here.
  worker_.request_stop();
  worker_.join();
}

double BaseConverter::Overall() const {
  if (pageIndices_.empty()) return done_ ? 100.0 : 0.0;
  const float stages = kLoadWeight * fractions_[kLoad] + kExtractionWeight * fractions_[kExtraction] +
                       kConversionWeight * fractions_[kConversion];
  const double value = (std::min(stages, 1.0f) + pagesDone_) * 100.0 / static_cast<double>(pageIndices_.size());
  return std::clamp(value, 0.0, 100.0);
}

int BaseConverter::GetProgress() const {
  std::lock_guard lock(progressLock_);
  return static_cast<int>(Overall());
}

std::wstring BaseConverter::GetText() const {
  std::lock_guard lock(progressLock_);
  std::wstring label;
  if (const Core::PDFPageLabels* labels = document_.GetPageLabels()) label = labels->GetLabel(currentPage_ + 1);
  if (label.empty()) label = std::to_wstring(currentPage_ + 1);
  return L"\"" + label + L"\" (" + Dialogs::DialogText(L"IDS_PAGE_", L"Page ") + std::to_wstring(pagesDone_ + 1) +
         L" " + Dialogs::DialogText(L"IDS_OF", L" of ") + L" " + std::to_wstring(pageIndices_.size()) + L") ";
}

bool BaseConverter::Cancel() {
  if (done_ || cancelled_.exchange(true)) return false;
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  return true;
}

std::shared_ptr<DocumentAnalyzer::PageStatistics> BaseConverter::GetPageStatistics(int pageIndex) const {
  if (!statistics_ || !statistics_->ocr) return nullptr;
  return statistics_->GetPageStatistics(pageIndex);
}

bool BaseConverter::UsesOcr() const { return statistics_ && statistics_->ocr; }

bool BaseConverter::EnsureOCREngine(const std::function<void()>& install) {
  if (!statistics_ || !statistics_->ocr || statistics_->contentKind == DocumentAnalyzer::NoImages) return false;
  if (!OCR::IsEngineAvailable() && install) install();
  const bool available = OCR::IsEngineAvailable();
  if (!available) statistics_->ocr = false;
  return available;
}

void BaseConverter::SetLoadProgress(float fraction) {
  std::lock_guard lock(progressLock_);
  fractions_[kLoad] = std::max(fractions_[kLoad], Clamp(fraction));
}

void BaseConverter::SetExtractionProgress(const float& percent) { SetStage(kExtraction, percent / 100.0f); }

void BaseConverter::SetProgress(float fraction) { SetStage(kConversion, fraction); }

void BaseConverter::SetStage(Stage stage, float fraction) {
  {
    std::lock_guard lock(progressLock_);
    const float stored = fractions_[stage];
    fraction = Clamp(fraction);
    if (fraction <= stored) return;  // never backwards
    const double before = Overall();
    fractions_[stage] = fraction;
    const double after = Overall();
    if (std::fabs(after - before) < 1.0 && after < 100.0) {
      // Too small to show: left to add up against the value last announced.
      fractions_[stage] = stored;
      return;
    }
  }
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

void BaseConverter::CompletePage() {
  {
    std::lock_guard lock(progressLock_);
    std::fill(std::begin(fractions_), std::end(fractions_), 1.0f);
  }
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

void BaseConverter::NextPage(int pageIndex) {
  {
    std::lock_guard lock(progressLock_);
    ++pagesDone_;
    currentPage_ = pageIndex;
    std::fill(std::begin(fractions_), std::end(fractions_), 0.0f);
  }
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

bool BaseConverter::Guard(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    Report(Common::Utf8ToWide(e.what()));
  } catch (...) {
    Core::LogCaught("main/convert", "a conversion step failed");
    Report(L"Unknown error");
  }
  Cancel();
  return false;
}

void BaseConverter::Report(const std::wstring& text) {
  if (reported_) return;
  reported_ = true;
  ShowMessage(text, ConversionPort::kIconError);
}

void BaseConverter::Finish() {
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

bool BaseConverter::Run(std::stop_token stop) {
  if (done_) return false;
  stop_ = stop;
  bool begun = false;
  if (!Guard([&] { begun = BeginConversion(); }) || !begun) {
    Finish();
    return false;
  }
  const ProgressCallback callback = [this](const float& percent) { SetExtractionProgress(percent); };
  const Core::PageDecodingLimit::ElementCap cap(GetPageElementCap());
  for (std::size_t i = 0; i < pageIndices_.size() && !cancelled_; ++i) {
    const int index = pageIndices_[i];
    if (i > 0) NextPage(index);
    auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
    if (page == nullptr) continue;  // no such page: nothing to convert
    Guard([&] {
      page->Load();
      SetLoadProgress(1.0f);
      if (cancelled_) return;
      ProcessPage(*page, index, callback);
    });
    // A page the user changed keeps its edits in memory until they are saved.
    if (!page->IsModified()) Guard([&] { page->Unload(true); });
  }
  // Each page's end is counted as the next one starts; the last one's here.
  if (!cancelled_ && !pageIndices_.empty()) CompletePage();
  Guard([&] { EndConversion(); });
  Finish();
  return true;
}

void BaseConverter::ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress) {
  PageData data;
  data.pageIndex = pageIndex;
  data.page = &page;
  CollectPageElements(page, data.elements);
  // No text-block or table analysis runs on the page yet: the stage is done once collected.
  progress(100.0f);
  if (!cancelled_) ConvertPage(data);
}

bool BaseConverter::ConfirmSaveAfterCancel(bool ask) {
  if (!cancelled_) return true;
  if (!ask) return false;
  return Ask(Dialogs::DialogText(L"IDS_CONVERT_SAVE_PROGRESS", L"Do you want to save completed conversion?"),
             {ConversionPort::kYes, ConversionPort::kNo}, ConversionPort::kIconWarning) == ConversionPort::kYes;
}

void BaseConverter::ShowMessage(const std::wstring& text, unsigned iconKind) {
  port_.ShowMessage(text, iconKind, stop_);
}

int BaseConverter::Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind) {
  return port_.Ask(text, buttons, iconKind, stop_);
}

}  // namespace Converter
