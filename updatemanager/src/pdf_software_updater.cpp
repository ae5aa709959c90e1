#include "updatemanager/pdf_software_updater.h"

namespace UpdateManager {

bool PdfSoftwareCurrentProductVersionPolicy::GetCurrentVersion(Version& version) {
  return ParseVersionText(kPdfSoftwareVersion, version);
}

PdfSoftwareUpdater::PdfSoftwareUpdater()
    : UpdaterBase(kPdfSoftwareProductId, std::make_shared<PdfSoftwareCurrentProductVersionPolicy>()) {}

}  // namespace UpdateManager
