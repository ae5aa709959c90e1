#pragma once
// What the export dialog learnt about the chosen pages (DocumentAnalyzer::AnalyzeDocument): the
// highest content kind among them, one entry per chosen page, and the user's choice to convert
// with recognition. An entry that the analysis skipped (early stop) holds no statistics until the
// conversion asks for it. The statistics do not follow later edits of the document.

#include <map>
#include <memory>
#include <mutex>

#include "main/convert/preprocessing/classify/page_statistics.h"

namespace Core {
class Document;
}

namespace Converter::DocumentAnalyzer {

class DocumentStatistics {
 public:
  // `document` is borrowed; null for statistics that analyse nothing.
  explicit DocumentStatistics(Core::Document* document = nullptr) : document_(document) {}
  virtual ~DocumentStatistics() = default;
  DocumentStatistics(const DocumentStatistics&) = delete;
  DocumentStatistics& operator=(const DocumentStatistics&) = delete;

  // The highest ContentKind of the analysed pages.
  int contentKind = NoImages;
  // Convert with recognition; cleared when no recognition engine can be had.
  bool ocr = false;

  // Raises the overall kind to the entry's and stores it under `index`, unless the index has an
  // entry already (the first one stays). `statistics` may be null: not analysed yet.
  void AddPage(int index, std::shared_ptr<PageStatistics> statistics);
  // The statistics of the page (0-based); none for an index that was not among the analysed
  // ones. An entry without statistics is analysed now (the page stays loaded) and kept.
  std::shared_ptr<PageStatistics> GetPageStatistics(int index);
  // The name the conversion driver knows it by.
  std::shared_ptr<PageStatistics> GetPage(int index) { return GetPageStatistics(index); }
  // Whether the index was among the analysed ones.
  bool HasPage(int index) const;
  Core::Document* GetDocument() const { return document_; }

 private:
  Core::Document* document_;
  mutable std::mutex mutex_;
  std::map<int, std::shared_ptr<PageStatistics>> pages_;
};

}  // namespace Converter::DocumentAnalyzer
