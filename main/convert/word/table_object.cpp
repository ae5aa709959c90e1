#include "main/convert/word/table_object.h"

#include <ios>
#include <sstream>

#include "main/convert/word/global_context.h"
#include "main/convert/word/main_stream.h"
#include "main/convert/word/table_writer.h"
#include "main/convert/word/text_box_writer.h"

namespace Converter::WordConverter {

void TableObject::Write(GlobalContext& context, int layer) {
  if (columnBoundaries.size() > kMaxColumnBoundaries || context.mainStream == nullptr) return;
  const std::wstring table = markup_ ? markup_(context, *this, 0.0f, 0.0f) : GenerateTable(context, *this);
  std::wostringstream box;
  box.imbue(std::locale::classic());
  WriteTextBox(context, box, table, bounds, layer);
  try {
    context.mainStream->GetStream() << box.str();
  } catch (const std::ios_base::failure&) {
    // The main stream's state tells the driver.
  }
}

}  // namespace Converter::WordConverter
