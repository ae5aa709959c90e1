#pragma once
// A page image shown whole in the window with rectangular blocks over it, which the user
// corrects with the mouse: a drag inside a block moves it, on a selected block's edge or corner
// resizes it, on bare image draws a new one; Delete removes the selected block. Blocks are in
// pixels of the image. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

struct ImageBlock {
  // The caller's kind; it picks the frame colour (0 green, 1 red, 2 blue, others grey).
  int kind = 0;
  Math::RECT rect;
  bool operator==(const ImageBlock&) const = default;
};

class ImageBlockView : public Window {
 public:
  ImageBlockView();
  ~ImageBlockView() override;

  // 8-bit grey (1 channel) or RGB (3 channels), rows top down without padding; a buffer of
  // another size shows nothing.
  void SetImage(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);
  bool HasImage() const;
  // The blocks, cut to the image.
  void SetBlocks(std::vector<ImageBlock> blocks);
  const std::vector<ImageBlock>& Blocks() const;
  // The kind of the blocks the user draws.
  void SetNewBlockKind(int kind);
  // The selected block; -1 for none.
  int Selected() const;
  void Select(int index);
  void DeleteSelected();
  // Where an image pixel lies in the client area.
  Math::IntegerPoint ToClient(int x, int y) const;
  // After every change the user made to the blocks.
  void SetChangeHandler(std::function<void()> handler);

 private:
  class Widget;
  Widget* widget_;
};

}  // namespace Platform::Ui
