/*
 * Turns page text into a VML text box: the constructor decides from the rotation whether the text
 * may flow, and Write builds the paragraphs in a separate string before the box goes to the main
 * stream.
 */
#include "main/convert/word/objects/text_object.h"

#include <cmath>
#include <sstream>

#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/properties/text_paragraphs.h"
#include "main/convert/word/vml/text_box_writer.h"

namespace Converter::WordConverter {

TextObject::TextObject(const Placement& placement) : Preprocessing::TextObject(placement) {
  const float r = placement.rotation;
  flowText_ = !(r == 90.0f || r == -90.0f || r == 270.0f || r == -270.0f);
}

void TextObject::Write(GlobalContext& context, int layer) {
  if (context.mainStream == nullptr) return;
  const float r = rotation;
  // Rounds half away from zero before the cast, which truncates: 89.6 becomes 90 and -89.6 becomes
  // -90, not 89 and -89.
  const auto whole = static_cast<float>(r >= 0 ? std::floor(r + 0.5f) : std::ceil(r - 0.5f));
  const TextDirectionBox direction = MakeTextDirectionBox(static_cast<int>(whole), bounds);
  std::wostringstream paragraphs;
  paragraphs.imbue(std::locale::classic());
  WriteTextBoxParagraphs(context, paragraphs, lines, direction);
  WriteTextBox(context, context.mainStream->GetStream(), paragraphs.str(), bounds, rotation, layer);
}

}  // namespace Converter::WordConverter
