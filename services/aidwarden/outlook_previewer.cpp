#include "services/aidwarden/outlook_previewer.h"

#include <cstdio>

#include "services/aidwarden/component_lookup.h"
#include "services/aidwarden/installed_manifest.h"

namespace Aidwarden {

bool OutlookPreviewer::Register() {
  const auto program =
      GetProductComponentPath(kProductName, ComponentId(), Environment().products, Environment().components);
  if (program.empty()) return false;
  const std::string failure = Environment().registration.Register(program);
  if (!failure.empty()) std::fprintf(stderr, "kelo-pdf-5-aidwarden: %s\n", failure.c_str());
  return failure.empty();
}

bool OutlookPreviewer::Unregister() {
  const std::string failure = Environment().registration.Unregister();
  if (!failure.empty()) std::fprintf(stderr, "kelo-pdf-5-aidwarden: %s\n", failure.c_str());
  return failure.empty();
}

}  // namespace Aidwarden
