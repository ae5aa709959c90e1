#pragma once
// A paper of the page size gallery: its name (caption and tooltip, the item id is the paper id)
// over a line with its width and height in the unit the user shows sizes in.

#include <functional>
#include <string>

#include "core/text/paper_sizes.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class GalleryItemPageSize : public Platform::Ui::GalleryItem {
 public:
  // `unit` gives the current unit (Measurment::Enum) whenever the line is asked for.
  GalleryItemPageSize(const Core::PaperSize& paper, std::function<int()> unit);

  const std::wstring& GetPaperName() const { return name_; }
  // "595.28 pt x 841.89 pt ": both sides to two decimals, each followed by the unit's text.
  std::wstring GetSizeLine() const;
  std::wstring GetDetail() const override { return GetSizeLine(); }
  static std::wstring SizeLine(int paperId, int unit);

 private:
  std::wstring name_;
  std::function<int()> unit_;
};

}  // namespace Ribbon
