#pragma once
// The program's own update: product 21 of the update web service.

#include "common/product_name.h"
#include "updatemanager/updater_base.h"

namespace UpdateManager {

inline constexpr auto& kPdfSoftwareName = Common::kProductNameW;
inline constexpr int kPdfSoftwareProductId = 21;
// The version of this build.
inline constexpr wchar_t kPdfSoftwareVersion[] = L"5.0.2.1040";

class PdfSoftwareCurrentProductVersionPolicy : public IGetCurrentProductVersion {
 public:
  bool GetCurrentVersion(Version& version) override;
};

class PdfSoftwareUpdater : public UpdaterBase {
 public:
  PdfSoftwareUpdater();
  std::wstring GetProductName() const override { return kPdfSoftwareName; }
};

}  // namespace UpdateManager
