#pragma once
// The value records of the compound property kinds. Plain copyable values: copying copies the
// texts and lists and shares what the shared pointers point to.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Core {
class Document;
class PDFActionTree;
}  // namespace Core

// One choice out of named integer values; the drop-down lists the names by ascending value. -1:
// no current choice. A setter receives the chosen value and no items.
namespace Controls {

struct EnumList {
  int value = -1;
  std::map<int, std::wstring> items;
  bool operator==(const EnumList&) const = default;
};

// One text out of texts, matched by text. A setter receives the row's text and no items.
struct StringList {
  std::wstring value;
  std::vector<std::wstring> items;
  // A text of the user's own may be typed in place of one of the items.
  bool typed = false;
  bool operator==(const StringList&) const = default;
};

// An editable table of two-column rows.
struct StringPairList {
  std::wstring firstHeader;
  std::wstring secondHeader;
  std::vector<std::pair<std::wstring, std::wstring>> items;
  bool operator==(const StringPairList&) const = default;

  // Every first text followed by ";"; empty for no rows.
  std::wstring JoinNames() const;
};

// A file chosen through the file dialog. On the way back only `path` counts.
struct FileDialog {
  bool isOpenDialog = false;
  std::wstring path;
  // Pairs of description and patterns, each part ended by "|", the whole by one more "|".
  std::wstring filter;
  std::wstring fileName;
  std::wstring defaultExtension;
  bool operator==(const FileDialog&) const = default;
};

// A text that the row may mask; a setter receives it masked.
struct Password {
  std::wstring text;
  bool isMasked = false;
  bool operator==(const Password&) const = default;
};

// The event actions of an object, edited in place by the event dialog: shared with the owner,
// never copied. `tree` is what the dialog edits (null: nothing to edit); `actions` holds the shown
// name of each action's kind, in order, for owners without a tree.
struct EventDialog {
  std::wstring caption;
  std::shared_ptr<std::vector<std::wstring>> actions;
  std::shared_ptr<Core::PDFActionTree> tree;
  bool operator==(const EventDialog&) const = default;

  // Each action's name followed by ";", from the tree as it is now when there is one; empty for
  // none.
  std::wstring GetDisplayText() const;
};

// The face of a push button: the icon (empty: none) and how it is fitted and laid out. The icon's
// type is the button-icon dialog's; the row only asks whether there is one.
struct IconDialog {
  Core::Document* document = nullptr;
  std::shared_ptr<void> icon;
  int scaleWhen = 'A';  // 'A' always, 'N' never, 'B' when bigger, 'S' when smaller
  int scaleType = 'P';  // 'P' proportional, 'A' anamorphic
  int layout = 0;
  int reserved = 1;
  bool operator==(const IconDialog&) const = default;
};

// A standard stamp name by index (0 to 17); the other fields are carried along unchanged.
struct StampSubtype {
  int subtype = 0;
  void* owner = nullptr;
  std::shared_ptr<void> appearance;
  std::array<int, 4> carried{};
  bool operator==(const StampSubtype&) const = default;
};

// One font out of a list of (name, id). A setter receives no fonts, the row's text and the id of
// the chosen entry.
struct FontList {
  std::vector<std::pair<std::wstring, int>> fonts;
  std::wstring name;
  int id = 0;
  bool operator==(const FontList&) const = default;
};

// A number where 0 means automatic.
struct NumberWithAuto {
  int value = 0;
  bool operator==(const NumberWithAuto&) const = default;
};

// A date and time as days since 30 December 1899 with the time as the fraction.
struct DateTime {
  double days = 0;
  bool operator==(const DateTime&) const = default;
};

}  // namespace Controls
