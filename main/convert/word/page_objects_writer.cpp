#include "main/convert/word/page_objects_writer.h"

#include <ios>

#include "main/convert/word/global_context.h"
#include "main/convert/word/main_stream.h"

namespace Converter::WordConverter {

void WritePageObjects(GlobalContext& context, const PageObjects& behindText, const PageObjects& inFront,
                      const PageObjects& headerFooter) {
  if (context.mainStream == nullptr) return;
  MainStream& stream = *context.mainStream;
  try {
    stream.GetStream() << L"<w:p><w:r>\n";
  } catch (const std::ios_base::failure&) {}
  stream.BeginVML();
  const auto write = [&](const PageObjects& objects, int layer) {
    for (const auto& object : objects) {
      if (object) object->Write(context, layer);
    }
  };
  write(behindText, kBehindText);
  write(inFront, kInFrontOfText);
  write(headerFooter, kHeaderFooter);
  stream.EndVML();
  try {
    stream.GetStream() << L"</w:r></w:p>\n";
  } catch (const std::ios_base::failure&) {}
}

}  // namespace Converter::WordConverter
