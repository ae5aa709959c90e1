#pragma once
// The icons of push buttons copied to the clipboard, kept for their paste: the record carries the
// icon by value, and a paste into any document gives the new button the same picture. A paste
// into the document the newest copy came from shares that copy's form instead of making another.
// GUI thread only.

#include <memory>
#include <string>

namespace Core {
class Document;
class XObjectForm;
}  // namespace Core

namespace Annots {

class CopiedIcons {
 public:
  // The data of the document's icon; empty for no icon.
  static std::string Keep(Core::Document& document, const std::shared_ptr<Core::XObjectForm>& icon);
  // The icon the data gives in `document`; null for no icon or data that does not read.
  static std::shared_ptr<Core::XObjectForm> Find(const std::string& data, Core::Document& document);
};

}  // namespace Annots
