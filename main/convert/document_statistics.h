#pragma once
// What the export dialog learnt about the chosen pages: whether they are to be recognised, and
// each page's statistics, made on first request. The recognition pipeline fills it in; the
// conversion driver only reads the switch and hands the page statistics on.

#include <map>
#include <memory>
#include <mutex>

#include "common/math/rectangle.h"

namespace Core {
class RasterImage;
}

namespace Converter::DocumentAnalyzer {

// One page's figures; the recognition step asks them which images to recognise.
class PageStatistics {
 public:
  virtual ~PageStatistics() = default;
  virtual bool HasSignificantImages() const { return false; }
  // Whether the image, drawn on a page of that crop box, is to be recognised.
  virtual bool IsSignificantImage(const Core::RasterImage&, const Math::Rectangle&) const { return false; }
};

class DocumentStatistics {
 public:
  virtual ~DocumentStatistics() = default;

  // Pages whose images need recognition.
  int pagesToRecognise = 0;
  // Convert with recognition; cleared when no recognition engine can be had.
  bool ocr = false;

  // The page's statistics (0-based index), analysed on first request; null without analysis.
  std::shared_ptr<PageStatistics> GetPage(int index) {
    std::lock_guard lock(mutex_);
    auto found = pages_.find(index);
    if (found == pages_.end()) found = pages_.emplace(index, AnalysePage(index)).first;
    return found->second;
  }

 protected:
  virtual std::shared_ptr<PageStatistics> AnalysePage(int) { return nullptr; }

 private:
  std::mutex mutex_;
  std::map<int, std::shared_ptr<PageStatistics>> pages_;
};

}  // namespace Converter::DocumentAnalyzer
