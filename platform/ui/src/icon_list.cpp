#include "platform/ui/icon_list.h"

#include <map>
#include <tuple>
#include <utility>

#include "icon_store.h"

namespace Platform::Ui {

namespace {

std::map<std::pair<int, int>, QPixmap>& Store() {
  static std::map<std::pair<int, int>, QPixmap> store;
  return store;
}

// Strip images by (strip, size, index).
std::map<std::tuple<int, int, int>, QPixmap>& Strips() {
  static std::map<std::tuple<int, int, int>, QPixmap> strips;
  return strips;
}

}  // namespace

bool IconList::Add(int id, int size, const unsigned char* png, std::size_t length) {
  QPixmap pixmap;
  if (!png || !pixmap.loadFromData(png, static_cast<unsigned>(length), "PNG")) return false;
  Store()[{id, size}] = std::move(pixmap);
  return true;
}

bool IconList::Has(int id, int size) { return Store().count({id, size}) != 0; }

bool IconList::AddToStrip(int strip, int index, int size, const unsigned char* png, std::size_t length) {
  QPixmap pixmap;
  if (index < 0 || !png || !pixmap.loadFromData(png, static_cast<unsigned>(length), "PNG")) return false;
  Strips()[{strip, size, index}] = std::move(pixmap);
  return true;
}

int IconList::StripLength(int strip, int size) {
  int length = 0;
  while (Strips().count({strip, size, length})) ++length;
  return length;
}

void IconList::Clear() {
  Store().clear();
  Strips().clear();
}

QPixmap CommandPixmap(int id, int size) {
  const auto found = Store().find({id, size});
  return found == Store().end() ? QPixmap() : found->second;
}

QPixmap StripPixmap(int strip, int index, int size) {
  const auto found = Strips().find({strip, size, index});
  return found == Strips().end() ? QPixmap() : found->second;
}

}  // namespace Platform::Ui
