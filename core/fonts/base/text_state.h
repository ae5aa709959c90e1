#pragma once
// The PDF text state of one phrase: spacings, horizontal scaling, leading, font and size, render
// mode, rise, knockout and the text matrix. A value: the content parser keeps one and gives every
// phrase a copy; copies share only the font.
//
// Write brings an output stream from the text state it has (the top of the content writer's state
// stack) to this one with the fewest operators, in the order Tf Tc Tw Tz TL Tr Ts.

#include <cstdint>

#include "common/math/matrix.h"
#include "core/fonts/base/core_font.h"

namespace Core {

class OutputBuffer;
class PageRepository;
class PDFFile;
class WriterStateStack;

class TextState {
 public:
  TextState() = default;

  float charSpacing = 0;
  float wordSpacing = 0;
  // Percent.
  float horizontalScaling = 100;
  float leading = 0;
  CCore_Font font;
  std::int32_t renderMode = 0;
  float rise = 0;
  bool knockout = true;
  Math::Matrix textMatrix;

  // Writes the operators whose values differ from the state on top of the stack (every
  // operator whose value is not the default when the top has no text state, and always the
  // font), then leaves what the output now has on top of the stack. Values that are not finite
  // are not written, and the font only when it is registered under a name; the state recorded is
  // what was written.
  void Write(OutputBuffer& out, PageRepository& repository, WriterStateStack& stack, PDFFile* file = nullptr);
};

}  // namespace Core
