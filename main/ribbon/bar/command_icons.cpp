/*
 * Serves PNG images built into the program from three constant tables. Register hands the command
 * and strip tables to the platform's icon list, while Load and LoadPicture walk the command and
 * picture tables and load the first matching row straight into the caller's bitmap. A search that
 * finds nothing empties that bitmap.
 */
#include "main/ribbon/bar/command_icons.h"

#include <cstddef>

#include "graphics/smart_bitmap.h"
#include "platform/ui/icon_list.h"

// The images drawn at build time (command_icons_generator).
namespace CommandIconData {
// One row per image, found by `id` and `size` together, so an id drawn at 16 and 32 pixels has two
// rows.
struct Entry {
  int id;
  int size;
  const unsigned char* png;
  std::size_t length;
};
extern const Entry kEntries[];
extern const std::size_t kEntryCount;
struct StripEntry {
  int strip;
  int index;
  int size;
  const unsigned char* png;
  std::size_t length;
};
extern const StripEntry kStripEntries[];
extern const std::size_t kStripEntryCount;
// No size here: the id alone picks the picture.
struct PictureEntry {
  int id;
  const unsigned char* png;
  std::size_t length;
};
extern const PictureEntry kPictureEntries[];
extern const std::size_t kPictureEntryCount;
}  // namespace CommandIconData

namespace Ribbon {

void CommandIcons::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (std::size_t i = 0; i < CommandIconData::kEntryCount; ++i) {
    const CommandIconData::Entry& entry = CommandIconData::kEntries[i];
    Platform::Ui::IconList::Add(entry.id, entry.size, entry.png, entry.length);
  }
  for (std::size_t i = 0; i < CommandIconData::kStripEntryCount; ++i) {
    const CommandIconData::StripEntry& entry = CommandIconData::kStripEntries[i];
    Platform::Ui::IconList::AddToStrip(entry.strip, entry.index, entry.size, entry.png, entry.length);
  }
}

bool CommandIcons::Load(int id, int size, Graphics::SmartBitmap& picture) {
  for (std::size_t i = 0; i < CommandIconData::kEntryCount; ++i) {
    const CommandIconData::Entry& entry = CommandIconData::kEntries[i];
    if (entry.id == id && entry.size == size) return picture.LoadFromMemory(entry.png, entry.length);
  }
  // Without this a bitmap used before would keep its old image after a miss.
  picture.Release();
  return false;
}

bool CommandIcons::LoadPicture(int id, Graphics::SmartBitmap& picture) {
  for (std::size_t i = 0; i < CommandIconData::kPictureEntryCount; ++i) {
    const CommandIconData::PictureEntry& entry = CommandIconData::kPictureEntries[i];
    if (entry.id == id) return picture.LoadFromMemory(entry.png, entry.length);
  }
  picture.Release();
  return false;
}

}  // namespace Ribbon
