/*
 * Builds the table's markup, wraps it in a text box and adds the finished box to the main stream
 * in one insertion.
 */
#include "main/convert/word/objects/table_object.h"

#include <ios>
#include <sstream>

#include "main/convert/word/objects/table_writer.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/vml/text_box_writer.h"

namespace Converter::WordConverter {

void TableObject::Write(GlobalContext& context, int layer) {
  if (columnBoundaries.size() > kMaxColumnBoundaries || context.mainStream == nullptr) return;
  // The offsets are zero because the text box already carries the table's position.
  const std::wstring table = markup_ ? markup_(context, *this, 0.0f, 0.0f) : GenerateTable(context, *this);
  std::wostringstream box;
  // The classic locale keeps numbers free of digit grouping and decimal commas.
  box.imbue(std::locale::classic());
  WriteTextBox(context, box, table, bounds, layer);
  try {
    context.mainStream->GetStream() << box.str();
  } catch (const std::ios_base::failure&) {
    // The main stream's state tells the driver.
  }
}

}  // namespace Converter::WordConverter
