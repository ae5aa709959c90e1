#include "core/fonts/standard14/standard_faces.h"

#include <array>
#include <atomic>
#include <mutex>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/standard14/standard_fonts.h"

namespace Core {

namespace {

struct Slot {
  std::once_flag opened;
  std::shared_ptr<FreeTypeFace> face;
};

struct Table {
  // Faces keep their library alive, so fonts holding one may outlive this table.
  CFree_Type freeType;
  std::array<Slot, StandardFonts::kCount> slots;
  std::atomic<std::size_t> opened{0};
};

Table& Faces() {
  static Table table;
  return table;
}

}  // namespace

std::shared_ptr<FreeTypeFace> StandardFaces::Find(const FontProgramBytes& program) {
  if (!program || program->empty()) return nullptr;
  // Only the records' own bytes: a program equal to one but embedded in a file is that file's.
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const FontProgramBytes* built = StandardFonts::Instance().BuiltProgram(i);
    if (!built || *built != program) continue;
    Table& table = Faces();
    Slot& slot = table.slots[static_cast<std::size_t>(i)];
    std::call_once(slot.opened, [&] {
      slot.face = table.freeType.CreateFaceFromMemory(program);
      table.opened.fetch_add(1, std::memory_order_relaxed);
    });
    return slot.face;
  }
  return nullptr;
}

std::size_t StandardFaces::OpenedCount() { return Faces().opened.load(std::memory_order_relaxed); }

}  // namespace Core
