#include "platform/ui/icon_list.h"

#include <map>
#include <utility>

#include "icon_store.h"

namespace Platform::Ui {

namespace {

std::map<std::pair<int, int>, QPixmap>& Store() {
  static std::map<std::pair<int, int>, QPixmap> store;
  return store;
}

}  // namespace

bool IconList::Add(int id, int size, const unsigned char* png, std::size_t length) {
  QPixmap pixmap;
  if (!png || !pixmap.loadFromData(png, static_cast<unsigned>(length), "PNG")) return false;
  Store()[{id, size}] = std::move(pixmap);
  return true;
}

bool IconList::Has(int id, int size) { return Store().count({id, size}) != 0; }

void IconList::Clear() { Store().clear(); }

QPixmap CommandPixmap(int id, int size) {
  const auto found = Store().find({id, size});
  return found == Store().end() ? QPixmap() : found->second;
}

}  // namespace Platform::Ui
