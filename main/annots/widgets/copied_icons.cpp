#include "main/annots/widgets/copied_icons.h"

#include <cstdint>
#include <map>

#include "core/content/xobjects/xobject_form.h"
#include "platform/session.h"

namespace Annots {

namespace {

struct Kept {
  const Core::Document* document = nullptr;
  // Held weakly: a closed document takes its icons with it.
  std::weak_ptr<Core::XObjectForm> icon;
};

// Only the newest copy can be pasted: one entry is enough.
struct Table {
  std::string token;
  Kept kept;
  std::uint64_t counter = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

std::string CopiedIcons::Keep(const Core::Document& document, const std::shared_ptr<Core::XObjectForm>& icon) {
  if (!icon) return {};
  Table& table = TheTable();
  table.token = "icon:" + std::to_string(Platform::CurrentProcessId()) + ":" + std::to_string(++table.counter);
  table.kept = Kept{&document, icon};
  return table.token;
}

std::shared_ptr<Core::XObjectForm> CopiedIcons::Find(const std::string& token, const Core::Document& document) {
  const Table& table = TheTable();
  if (token.empty() || token != table.token || table.kept.document != &document) return nullptr;
  return table.kept.icon.lock();
}

}  // namespace Annots
