#pragma once
// The text-block transformer of a header or footer item: the block lives on the item's own page,
// reached as page 0 of its layout container, while the frame is shown and dragged on the page the
// item is displayed on. A finished edit goes through the document's header/footer manager, which
// lays every page of the item out again and keeps the step undoable.

#include <memory>

#include "main/tools/transform/text_block_transformer.h"

namespace Core {
class Colontitle;
}

namespace Tools {

class ColontitleTextTransformer : public TextBlockTransformer {
 public:
  ColontitleTextTransformer(Core::Document* document, std::shared_ptr<Core::Colontitle> item, int shownPageIndex,
                            int blockIndex);

  const std::shared_ptr<Core::Colontitle>& GetItem() const { return item_; }

 protected:
  const Core::PageContainer* Container() const override;
  int BlockPageIndex() const override { return 0; }
  Core::Page* BlockPage() const override;
  void CommitStep(std::unique_ptr<Core::RollableAction> step) override;

 private:
  std::shared_ptr<Core::Colontitle> item_;
};

}  // namespace Tools
