#include "main/convert/preprocessing/colontitle_items.h"

#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"

namespace Converter::Preprocessing {

std::vector<ColontitleItem> CollectColontitleItems(Core::Document& document, int pageIndex) {
  std::vector<ColontitleItem> items;
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
  if (manager == nullptr) return items;
  for (const auto& item : manager->GetItems()) {
    if (item && item->AppliesToPage(pageIndex)) items.push_back({&item->GetColontitlePage(), item});
  }
  return items;
}

}  // namespace Converter::Preprocessing
