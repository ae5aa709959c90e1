#pragma once
// The writers of copied page text the pages are made with: the RTF of a running-text copy and
// both texts of a table copy.

#include <memory>
#include <string>
#include <vector>

#include "core/page/page/page_support.h"

namespace Core {

class InterfaceFaceProvider;

class SelectionCopy : public ISelectionCopy {
 public:
  // Widths of the table copy are measured with the provider; null for the machine's fonts.
  explicit SelectionCopy(InterfaceFaceProvider* provider = nullptr) : provider_(provider) {}

  std::string WriteRTF(const std::vector<CopiedRun>& runs, const Symbol& start, const Symbol& end) const override;
  void CopyAsTable(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf) const override;

  static std::shared_ptr<const ISelectionCopy> Make() { return std::make_shared<SelectionCopy>(); }

 private:
  InterfaceFaceProvider* provider_;
};

}  // namespace Core
