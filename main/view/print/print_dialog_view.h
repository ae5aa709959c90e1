#pragma once
// The print dialog's preview: one sheet at a time, the chosen page drawn on it as the print job
// draws it (the same placement, scale, turn and content), the paper the page leaves blank tinted
// green over a hatch and the part of the page that falls off the paper tinted red; rulers along
// the top and left edges give the paper's width and height. The vertical bar steps through the
// chosen pages in print order. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/view/print/dialog_view.h"
#include "main/view/print/print_placement.h"

namespace Core {
class Document;
class Rulers;
}  // namespace Core
namespace Graphics {
class Bitmap;
}

namespace View {

class ViewHost;

class PrintDialogView : public DialogView {
 public:
  // Around the sheet.
  static constexpr std::uint32_t kDeskColour = 0xFFA4C3F0;
  static constexpr std::uint32_t kPaperBorder = 0x64000000;
  static constexpr std::uint32_t kBlankArea = 0x1500FF00;
  static constexpr std::uint32_t kOutsidePaper = 0x15FF0000;
  // The hatch under the blank paper's tint.
  static constexpr std::uint32_t kHatchLine = 0xFFB4B4B4;
  static constexpr int kHatchPitch = 8;
  // The paper lies right of and below the rulers; pixels kept free right of and below it.
  static constexpr float kMargin = 8.0f;
  // What is drawn of a page, as the print dialog numbers it.
  enum Content : int { kDocument = 0, kDocumentAndMarkups = 1, kMarkupsOnly = 2 };

  // `onCurrentPage` hears the 1-based position shown (0 for none) after each change; the rulers
  // count in the host's measurement unit (inches without one).
  PrintDialogView(Core::Document* document, std::function<void(int position)> onCurrentPage,
                  std::shared_ptr<ViewHost> host = nullptr);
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
  std::unique_ptr<Core::Rulers> rulers_;
};

}  // namespace View
