#include "main/tools/pages/page_number_group.h"

#include "main/tools/pages/recent_page_resources.h"

namespace Tools {

namespace {

// Gives the kept uses back however the steps end.
struct ClearedAtEnd {
  RecentPageResources& recent;
  ~ClearedAtEnd() { recent.Clear(); }
};

}  // namespace

PageNumberGroup::PageNumberGroup() : recent_(std::make_shared<RecentPageResources>()) {}

PageNumberGroup::~PageNumberGroup() = default;

void PageNumberGroup::Apply(Core::Document* document) {
  const ClearedAtEnd cleared{*recent_};
  MultipleAction::Apply(document);
}

void PageNumberGroup::Revert(Core::Document* document) {
  const ClearedAtEnd cleared{*recent_};
  MultipleAction::Revert(document);
}

}  // namespace Tools
