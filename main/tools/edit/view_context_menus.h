#pragma once
// The context menus of the document view as data: for the tool and what lies under the pointer,
// the menu's items in order with their commands, captions, separators and enabled states. Showing
// the menu and running the chosen command is the view's work. GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "main/command/tool.h"
#include "platform/ui/menu.h"

namespace Tools {

// What a right click found.
enum class ContextHit : int {
  kNothing,
  kLink,
  kStamp,
  kInk,
  kNote,
  kShape,
  kTextMarkup,
  kCaretAnnotation,
  kSignatureField,
  kFormField,
  kFieldText,
  kImage,
  kVector,
  kMultiSelection,
  kText,
  kEmptyPage,
};

// The state the menus depend on.
struct ContextMenuState {
  int tool = Command::Tool::kEdit;
  ContextHit hit = ContextHit::kNothing;
  bool commentsHidden = false;
  bool hideMode = false;
  bool pageFlip = false;
  // The 0-based page under the pointer; -1 off every page.
  int page = -1;
  // The select-text tool's click lies inside the selected text.
  bool textHit = false;
  // The multi-selection menu leaves the header items out.
  bool withoutHeaders = false;
  // The selected stamp is dynamic and the stamps gallery does not hold it yet.
  bool offerSaveDynamic = false;
  // The signature field holds a signature value, and one that can be verified.
  bool signedField = false;
  bool verifiable = false;
};

// A menu and the page number its page commands carry (-1: none).
struct ContextMenu {
  Platform::Ui::Menu menu;
  int page = -1;
};

class ViewContextMenus {
 public:
  // A command's own caption (from its id) and whether it is enabled now; a caption looked up by a
  // localisation key (empty when the key has none). Empty functions: the program's texts and
  // command registry.
  struct Sources {
    std::function<std::wstring(int id)> caption;
    std::function<std::wstring(const std::wstring& key)> keyText;
    std::function<bool(int id)> enabled;
  };

  explicit ViewContextMenus(Sources sources = {});

  // The menu for the state; a menu without items does not open.
  ContextMenu Build(const ContextMenuState& state) const;

 private:
  class Builder;

  Sources sources_;
};

}  // namespace Tools
