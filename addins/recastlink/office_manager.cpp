#include "addins/recastlink/office_manager.h"

namespace RecasterLib {

void OfficeManager::CloseAllDocuments() {
  const auto opened = std::move(opened_);
  opened_.clear();
  for (const auto& name : opened) CloseDocument(name);
}

}  // namespace RecasterLib
