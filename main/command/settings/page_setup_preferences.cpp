#include "main/command/settings/page_setup_preferences.h"

#include "common/settings/settings_values.h"
#include "core/text/paper_sizes.h"

namespace Command {

void PageSetupPreferences::Load() {
  // The reader answers 1 for a missing value and for anything past the last unit.
  unit = static_cast<int>(Common::Settings::ReadMeasurementUnit());
  paper = kDefaultPaper;
  const auto name = Common::Settings::ReadDefaultPageSize();
  if (name && !name->empty()) {
    const Core::PaperSize found = Core::FindPaperSizeByName(*name);
    if (found.id >= 0) paper = found.id;
  }
}

void PageSetupPreferences::Save() const {
  Common::Settings::WriteMeasurementUnit(static_cast<std::uint32_t>(unit));
  Common::Settings::WriteDefaultPageSize(Core::FindPaperSizeById(paper).name);
}

}  // namespace Command
