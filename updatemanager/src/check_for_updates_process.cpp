#include "updatemanager/check_for_updates_process.h"

#include <algorithm>

#include "updatemanager/pdf_software_updater.h"
#include "updatemanager/update_manager.h"

namespace UpdateManager {

namespace {

bool Outdated(const UpdaterBase& updater) {
  return updater.IsValid() && updater.GetState() == UpdaterBase::UpdateAvailable;
}

}  // namespace

bool AutomaticModeUpdate::Process(Updaters::const_iterator first, Updaters::const_iterator last) {
  if (!IsAutomaticUpdateAllowed() || first == last) return false;
  auto main = first;
  if ((*main)->GetProductName() != kPdfSoftwareName) {
    main = std::find_if(first, last, [](const auto& updater) { return updater->GetProductName() == kPdfSoftwareName; });
    if (main == last) return false;
  }
  if (Outdated(**main) && (*main)->OfferUpdate()) return true;
  for (auto it = first; it != last; ++it) {
    if (it != main && Outdated(**it)) (*it)->OfferUpdate();
  }
  return false;
}

bool ManualModeUpdate::Process(Updaters::const_iterator first, Updaters::const_iterator last) {
  bool failed = false;
  std::size_t upToDate = 0;
  std::size_t count = 0;
  std::vector<std::wstring> names;
  for (auto it = first; it != last; ++it, ++count) {
    UpdaterBase& updater = **it;
    if (!updater.IsValid()) {
      failed = true;
    } else if (updater.GetState() == UpdaterBase::NotCompared) {
      Error();
      return false;
    } else if (updater.GetState() == UpdaterBase::UpToDate) {
      ++upToDate;
      if (updater.GetProductName() != kPdfSoftwareName) names.push_back(updater.GetProductName());
    } else {
      updater.OfferUpdate();
    }
  }
  if (failed) {
    Error();
    return false;
  }
  if (upToDate == count && onUpToDate_) onUpToDate_(names);
  return true;
}

}  // namespace UpdateManager
