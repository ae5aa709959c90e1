#pragma once
// An engine for the adapter's tests: it recognises "lines" (one per 10 image rows), asking its
// cancel check and reporting progress after each, writes a small file, and counts its calls.

#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ocr_engine.h"

namespace OcrTest {

struct FakeEngineLog {
  bool libraryMissing = false;
  bool layoutFails = false;
  std::set<std::string> languages{"eng", "fra"};
  std::atomic<int> loads{0};
  std::atomic<int> lines{0};
  // Runs started.
  std::atomic<int> documents{0};
  std::vector<int> imageWidths;
  // The blocks each image was to be read in (none: the whole image).
  std::vector<std::vector<Platform::OcrBlock>> imageRegions;
  std::string language;
};

class FakeOcrEngine : public Platform::OcrEngine {
 public:
  explicit FakeOcrEngine(std::shared_ptr<FakeEngineLog> log) : log_(std::move(log)) {}

  void Load() override {
    if (loaded_) return;
    ++log_->loads;
    if (log_->libraryMissing) {
      throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kLibraryMissing, "OCR Engine load error");
    }
    loaded_ = true;
  }
  bool IsLoaded() const override { return loaded_; }
  bool IsInstalled(const std::string& language) override { return !log_->libraryMissing && HasLanguage(language); }
  std::vector<std::string> Languages() const override { return {log_->languages.begin(), log_->languages.end()}; }
  bool HasLanguage(const std::string& language) const override { return log_->languages.count(language) > 0; }
  void StartDocument(const std::string& language) override {
    const std::string code = language.empty() ? "eng" : language;
    if (!HasLanguage(code)) {
      throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kLanguageMissing,
                                     "OCR language data not installed: " + code);
    }
    log_->language = code;
    ++log_->documents;
    log_->imageWidths.clear();
    images_.clear();
    recognised_ = false;
  }
  void AddImage(Platform::OcrImage image) override {
    log_->imageWidths.push_back(image.width);
    log_->imageRegions.push_back(image.regions);
    images_.push_back(std::move(image));
  }
  bool Recognize(const Progress& progress, const Cancel& cancel) override {
    int total = 0;
    for (const auto& image : images_) total += image.height / 10;
    int done = 0;
    for (const auto& image : images_) {
      for (int line = 0; line < image.height / 10; ++line) {
        ++log_->lines;
        ++done;
        if (progress) progress(static_cast<unsigned>(100 * done / total));
        if (cancel && cancel()) return false;
      }
    }
    recognised_ = true;
    return true;
  }
  void WritePdf(const std::filesystem::path& path) override {
    if (!recognised_ || images_.empty()) {
      throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kFailed,
                                     "OCR Engine: there is no recognized page to export");
    }
    std::ofstream(path) << "%PDF-1.4 " << images_.size() << " pages\n";
  }
  std::vector<Platform::OcrBlock> LayoutBlocks(const Platform::OcrImage& image, const std::string&) override {
    if (log_->layoutFails) throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kFailed, "no layout");
    return {{Platform::OcrBlock::Kind::kText, 0, 0, image.width, image.height}};
  }

 private:
  std::shared_ptr<FakeEngineLog> log_;
  bool loaded_ = false;
  std::vector<Platform::OcrImage> images_;
  bool recognised_ = false;
};

}  // namespace OcrTest
