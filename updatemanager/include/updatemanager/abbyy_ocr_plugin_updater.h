#pragma once
// The OCR add-in's update: product 10 of the update web service.
// The add-in brings Tesseract's language data; the ABBYY name is kept.

#include "updatemanager/updater_base.h"

namespace UpdateManager {

inline constexpr wchar_t kOcrPluginName[] = L"Kelo PDF OCR";
inline constexpr int kOcrPluginProductId = 10;

// The installed add-in's version; unknown while its engine is not installed.
class AbbyyOcrPluginCurrentProductVersionPolicy : public IGetCurrentProductVersion {
 public:
  bool GetCurrentVersion(Version& version) override;
};

class AbbyyOcrPluginUpdater : public UpdaterBase {
 public:
  AbbyyOcrPluginUpdater();
  std::wstring GetProductName() const override { return kOcrPluginName; }
};

}  // namespace UpdateManager
