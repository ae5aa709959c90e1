/*
 * Opens one Word paragraph and writes the three lists into it in a fixed order, handing each
 * object its layer constant, so the objects produce their own VML between the run tags.
 */
#include "main/convert/word/layout/page_objects_writer.h"

#include <ios>

#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"

namespace Converter::WordConverter {

void WritePageObjects(GlobalContext& context, const PageObjects& behindText, const PageObjects& inFront,
                      const PageObjects& headerFooter) {
  if (context.mainStream == nullptr) return;
  MainStream& stream = *context.mainStream;
  const auto put = [&](const wchar_t* text) {
    try {
      stream.GetStream() << text;
    } catch (const std::ios_base::failure&) {
      // The main stream's state tells the driver.
    }
  };
  put(L"<w:p>\n");
  const auto write = [&](const PageObjects& objects, int layer) {
    for (const auto& object : objects) {
      // A null entry is skipped before the run opens, so it leaves no empty run; the paragraph
      // itself is written even when the lists are empty.
      if (!object) continue;
      put(L"<w:r>\n");
      stream.BeginVML();
      object->Write(context, layer);
      stream.EndVML();
      put(L"</w:r>\n");
    }
  };
  write(behindText, kBehindText);
  write(inFront, kInFrontOfText);
  write(headerFooter, kHeaderFooter);
  put(L"</w:p>\n");
}

}  // namespace Converter::WordConverter
