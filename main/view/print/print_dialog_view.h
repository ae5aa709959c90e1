#pragma once
// The print dialog's preview: one sheet at a time, the chosen page drawn on it as the print job
// draws it (the same placement, scale, turn and content), the paper the page leaves blank tinted
// green and the part of the page that falls off the paper tinted red. The vertical bar steps
// through the chosen pages in print order. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/view/print/dialog_view.h"
#include "main/view/print/print_placement.h"

namespace Core {
class Document;
}
namespace Graphics {
class Bitmap;
}

namespace View {

class PrintDialogView : public DialogView {
 public:
  // Around the sheet.
  static constexpr std::uint32_t kDeskColour = 0xFFA4C3F0;
  static constexpr std::uint32_t kPaperBorder = 0x64000000;
  static constexpr std::uint32_t kBlankArea = 0x1500FF00;
  static constexpr std::uint32_t kOutsidePaper = 0x15FF0000;
  // Pixels kept free around the sheet.
  static constexpr float kMargin = 8.0f;
  // What is drawn of a page, as the print dialog numbers it.
  enum Content : int { kDocument = 0, kDocumentAndMarkups = 1, kMarkupsOnly = 2 };

  // `onCurrentPage` hears the 1-based position shown (0 for none) after each change.
  PrintDialogView(Core::Document* document, std::function<void(int position)> onCurrentPage);
  ~PrintDialogView() override;

  void SetPages(std::vector<int> pages);
  void SetReversed(bool reversed);
  void SetPlacement(const PrintPlacement::Choice& choice);
  void SetContent(int content);

  // The pages in the order they print.
  std::vector<int> PrintOrder() const;
  // The page shown (0-based), -1 for none.
  int ShownPage() const;

  // What the window shows at the client size: drawn afresh.
  std::shared_ptr<Graphics::Bitmap> Picture();
  // In the last picture, view pixels: the paper, and the page on it (empty without a page).
  Math::Rectangle PaperRect() const { return paperRect_; }
  Math::Rectangle PageRect() const { return pageRect_; }

  void Relayout() override;
  void OnLayoutChanged() override;

 protected:
  void PaintSurface(Platform::Ui::PaintSurface& surface) override;

 private:
  Core::Document* document_;
  std::function<void(int)> onCurrentPage_;
  std::vector<int> pages_;
  bool reversed_ = false;
  PrintPlacement::Choice choice_;
  int content_ = kDocumentAndMarkups;
  Math::Rectangle paperRect_;
  Math::Rectangle pageRect_;
};

}  // namespace View
