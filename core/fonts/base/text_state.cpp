#include "core/fonts/base/text_state.h"

#include <cmath>

#include "core/fonts/base/writer_state_stack.h"
#include "core/objects/base/output_buffer.h"

namespace Core {
namespace {

// Writes "value operator\n" when the value differs from what the output has and is finite, and
// records it as the output's value.
void WriteValue(OutputBuffer& out, float value, float& written, const char* op) {
  if (value == written || !std::isfinite(value)) return;
  out.WriteReal(value);
  out.WriteString(op);
  written = value;
}

}  // namespace

WriterStateEntry WriterStateStack::Pop() {
  if (entries_.empty()) return {};
  WriterStateEntry top = std::move(entries_.back());
  entries_.pop_back();
  return top;
}

void TextState::Write(OutputBuffer& out, PageRepository& repository, WriterStateStack& stack, PDFFile*) {
  WriterStateEntry entry = stack.Pop();
  // What the output has: the recorded state, else the defaults with no font selected.
  const bool known = entry.text.has_value();
  TextState written = known ? *entry.text : TextState();
  const CCore_Font& had = written.font;
  // The resource name follows from the font (the page's resources give it one name), so a phrase
  // read under another name with the same font needs no Tf of its own; a font without a name (set
  // by a graphics state) is named again.
  const bool fontDiffers = !known || !had.GetFont() || font.GetName().empty() || font.GetSize() != had.GetSize() ||
                           font.GetFont() != had.GetFont();
  if (fontDiffers && font.Write(out, repository)) written.font = font;
  WriteValue(out, charSpacing, written.charSpacing, " Tc\n");
  WriteValue(out, wordSpacing, written.wordSpacing, " Tw\n");
  WriteValue(out, horizontalScaling, written.horizontalScaling, " Tz\n");
  WriteValue(out, leading, written.leading, " TL\n");
  if (renderMode != written.renderMode) {
    out.WriteInteger(renderMode);
    out.WriteString(" Tr\n");
    written.renderMode = renderMode;
  }
  WriteValue(out, rise, written.rise, " Ts\n");
  written.knockout = knockout;
  written.textMatrix = textMatrix;
  entry.text = std::move(written);
  stack.Push(std::move(entry));
}

}  // namespace Core
