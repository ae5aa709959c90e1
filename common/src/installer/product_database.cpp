#include "common/installer/product_database.h"

#include "common/installer/office_suite_products.h"
#include "platform/child_process.h"

namespace Common {

// Linux has no installer database: the office suite's modules, as found when first asked, are
// the Office products.
const ProductDatabase& SystemProducts() {
  static const OfficeSuiteProducts suite(InstalledSuiteModules(Platform::FindProgram("soffice")));
  return suite;
}

}  // namespace Common
