#include "main/annots/widgets/copied_icons.h"

#include "core/content/xobjects/xobject_form.h"
#include "main/tools/clipboard/icon_clipboard.h"

namespace Annots {

namespace {

// Only the newest copy can be pasted: one entry is enough.
struct KeptIcon {
  std::string data;
  const Core::Document* document = nullptr;
  // Held weakly: a closed document takes its icons with it.
  std::weak_ptr<Core::XObjectForm> icon;
};

KeptIcon& TheKeptIcon() {
  static KeptIcon kept;
  return kept;
}

}  // namespace

std::string CopiedIcons::Keep(Core::Document& document, const std::shared_ptr<Core::XObjectForm>& icon) {
  KeptIcon& kept = TheKeptIcon();
  kept = KeptIcon{Tools::IconClipboard::Encode(document, icon), &document, icon};
  return kept.data;
}

std::shared_ptr<Core::XObjectForm> CopiedIcons::Find(const std::string& data, Core::Document& document) {
  if (data.empty()) return nullptr;
  const KeptIcon& kept = TheKeptIcon();
  if (data == kept.data && &document == kept.document)
    if (auto icon = kept.icon.lock()) return icon;
  return Tools::IconClipboard::Decode(data, document);
}

}  // namespace Annots
