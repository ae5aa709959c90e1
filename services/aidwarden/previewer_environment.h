#pragma once
// What the previewers of one request work with: the user's settings, the installer's view of the
// product, and the thumbnailer's registration.

#include <memory>

#include "common/installer/product_database.h"
#include "common/settings/i_settings_root.h"
#include "services/aidwarden/component_database.h"
#include "services/aidwarden/preview_registration.h"

namespace Aidwarden {

struct PreviewerEnvironment {
  // The settings root of the session's user ("Software\Kelo PDF 5\Settings").
  std::shared_ptr<Common::Settings::ISettingsRoot> settings;
  const Common::ProductDatabase& products;
  const ComponentDatabase& components;
  PreviewRegistration& registration;
};

}  // namespace Aidwarden
