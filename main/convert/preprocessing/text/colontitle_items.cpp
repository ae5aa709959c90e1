#include "main/convert/preprocessing/text/colontitle_items.h"

#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/convert/page_data.h"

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

std::vector<TextBlockEntry> ColontitleTextBlocks(const std::vector<ColontitleItem>& items) {
  std::vector<TextBlockEntry> blocks;
  for (const auto& item : items) {
    if (item.page == nullptr) continue;
    Core::Page::ContentLock lock(*item.page);
    if (!item.page->AreTextBlocksBuilt()) continue;
    const int count = item.page->GetTextBlockCount();
    for (int i = 0; i < count; ++i) blocks.push_back({&item.page->GetTextBlock(i), {}});
  }
  return blocks;
}

}  // namespace Converter::Preprocessing
