#pragma once
// A margin preset of the page margin gallery: its caption (the text of its string id, also the
// item id) over two rows with the four margins in the unit the user shows sizes in.

#include <array>
#include <functional>
#include <string>

#include "core/text/margin_presets.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class GalleryItemPageMargin : public Platform::Ui::GalleryItem {
 public:
  // `unit` gives the current unit (Measurment::Enum) whenever the rows are asked for.
  GalleryItemPageMargin(const Core::MarginPreset& preset, std::function<int()> unit);

  const Core::MarginPreset& GetPreset() const { return preset_; }
  // The margin in inches as "%.2f" in the unit, followed by the unit's text.
  static std::wstring FormatMargin(float inches, int unit);
  // Top, bottom, left, right, each "label: margin", in the current unit and language.
  std::array<std::wstring, 4> GetMarginTexts() const;
  // The four margins on one line.
  std::wstring GetDetail() const override;

 private:
  Core::MarginPreset preset_;
  std::function<int()> unit_;
};

}  // namespace Ribbon
