#include "panekit/dom/find_all_elements.h"

#include <cstring>

namespace jquery {

void find_all_elements(const Panekit::Engine::Element& root, std::vector<Panekit::Engine::Element>& out,
                       const char* selector) {
  if (selector == nullptr) return;
  const auto document = root.Document();
  if (document == nullptr) return;
  // A page's selector is used up to its first 4095 bytes.
  const std::string_view text(selector, strnlen(selector, 4095));
  for (const auto id : document->Select(root.Id(), text)) out.emplace_back(document, id);
}

}  // namespace jquery
