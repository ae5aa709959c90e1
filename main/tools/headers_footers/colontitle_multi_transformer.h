#pragma once
// Several objects of one header or footer item selected together: its text blocks live on the
// item's own page (page 0 of its layout container), the frame is shown on the page the item is
// displayed on, and every change goes through the document's header/footer manager.

#include <memory>

#include "main/tools/transform/multi_selection_transformer.h"

namespace Core {
class Colontitle;
}

namespace Tools {

class ColontitleMultiTransformer : public MultiSelectionTransformer {
 public:
  ColontitleMultiTransformer(Core::Document* document, std::shared_ptr<Core::Colontitle> item, int shownPageIndex);

  const std::shared_ptr<Core::Colontitle>& GetItem() const { return item_; }

 protected:
  const Core::PageContainer* Container() const override;
  int BlockPageIndex() const override { return 0; }
  Core::Page* BlockPage() const override;
  bool OnLayout() const override { return true; }
  void CommitStep(const void* first, std::unique_ptr<Core::RollableAction> step) override;

 private:
  std::shared_ptr<Core::Colontitle> item_;
};

}  // namespace Tools
