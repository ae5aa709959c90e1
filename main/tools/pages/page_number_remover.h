#pragma once
// Takes page numbers out of the listed pages, as one undo step, and tells the user on how many
// pages it found any. A page number is marked content tagged Artifact whose properties (inline,
// or a /Properties resource of the page named by the sequence) have Type Pagination and Subtype
// "Page numbering", wherever it lies in the content. Pages without one are not counted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/tools/pages/page_step_record.h"

namespace Core {
class Document;
class MultipleAction;
}  // namespace Core

namespace Tools {

class PageNumberRemover {
 public:
  // Shows the result text; by default in the program's message box.
  using Report = std::function<void(const std::wstring& text)>;

  PageNumberRemover(Core::Document& document, Report report, PageStepRecord record);

  // The number of pages that lost numbers.
  int RemoveFromPages(const std::vector<int>& pages);
  // The removals of one loaded page, last number first; null when it has none.
  std::unique_ptr<Core::MultipleAction> RemoveFromPage(int page);
  // What the user is told for a count of pages.
  static std::wstring ResultText(int count);

 private:
  Core::Document& document_;
  Report report_;
  PageStepRecord record_;
};

}  // namespace Tools
