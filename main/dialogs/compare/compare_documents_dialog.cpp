/*
 * Lets the user pick two documents and a page range for each, and checks the choice before the
 * dialog closes. For each side, index_ holds the chosen entry, and SelectDocument brings the list
 * and page fields in line with it. User edits arrive through OnEditChanged and list picks and
 * buttons through OnCommand; updating_ masks the changes the dialog makes itself. OK runs
 * ValidateAndResolve, which fills selection_ only after every check has passed.
 */
#include "main/dialogs/compare/compare_documents_dialog.h"

#include <algorithm>
#include <cwctype>

#include "common/product_name.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using D = CompareDocumentsDialog;

Platform::Ui::DialogTemplate CompareTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 211;
  layout.height = 158;
  // Lays out one side relative to its top `y`. The calls use 7 and 72: the first group is 62 high
  // and ends at 69, the second ends at 134, above the buttons at 139.
  const auto side = [&](int y, int group, int list, int browse, int firstLabel, int first, int lastLabel, int last) {
    layout.controls.push_back({group, ControlKind::GroupBox, L"", 7, y, 197, 62});
    layout.controls.push_back({list, ControlKind::ComboBox, L"", 14, y + 14, 128, 14});
    layout.controls.push_back({browse, ControlKind::PushButton, L"Browse", 148, y + 14, 50, 14});
    layout.controls.push_back({firstLabel, ControlKind::Static, L"First page", 14, y + 40, 42, 8});
    layout.controls.push_back({first, ControlKind::Edit, L"", 58, y + 38, 36, 14});
    layout.controls.push_back({lastLabel, ControlKind::Static, L"Last page", 106, y + 40, 42, 8});
    layout.controls.push_back({last, ControlKind::Edit, L"", 150, y + 38, 36, 14});
  };
  side(7, D::kFromGroup, D::kFromList, D::kFromBrowse, D::kFromFirstLabel, D::kFromFirst, D::kFromLastLabel,
       D::kFromLast);
  side(72, D::kToGroup, D::kToList, D::kToBrowse, D::kToFirstLabel, D::kToFirst, D::kToLastLabel, D::kToLast);
  layout.controls.push_back({Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 98, 139, 50, 14});
  layout.controls.push_back({Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 139, 50, 14});
  return layout;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

}  // namespace

// openCount_ is read from entries_, since the parameter has been moved from by then. This needs
// entries_ to stay declared before openCount_ in the class. The count stays fixed afterwards and
// marks where loaded files begin in entries_.
CompareDocumentsDialog::CompareDocumentsDialog(std::vector<std::wstring> openTexts, Source& source,
                                               Platform::Ui::Window* parent)
    : SkinDialog(CompareTemplate(), parent),
      entries_(std::move(openTexts)),
      openCount_(entries_.size()),
      source_(source) {}

CompareDocumentsDialog::SideIds CompareDocumentsDialog::IdsOf(Side side) {
  if (side == kFrom) return {kFromList, kFromBrowse, kFromFirst, kFromLast};
  return {kToList, kToBrowse, kToFirst, kToLast};
}

void CompareDocumentsDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  // Filling the lists and fields must not be taken for typing, which would look up half-built
  // entries.
  updating_ = true;
  SetCaption(DialogShortText(L"IDC_COMPARE_DLG_TITLE", L"Compare Documents"));
  SetItemText(kFromGroup, DialogText(L"IDC_COMPARE_DLG_FROM", L"From (older)"));
  SetItemText(kToGroup, DialogText(L"IDC_COMPARE_DLG_TO", L"To (newer)"));
  for (const int id : {kFromBrowse, kToBrowse}) SetItemText(id, DialogText(L"IDS_BROWSE", L"Browse"));
  for (const int id : {kFromFirstLabel, kToFirstLabel})
    SetItemText(id, DialogText(L"IDC_COMPARE_DLG_FIRST_PAGE", L"First page"));
  for (const int id : {kFromLastLabel, kToLastLabel})
    SetItemText(id, DialogText(L"IDC_COMPARE_DLG_LAST_PAGE", L"Last page"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  for (const int id : {kFromFirst, kFromLast, kToFirst, kToLast}) {
    SetItemFilter(id, Controls::DigitsFilter());
    SetItemLimit(id, kPageDigits);
  }
  fromTip_.emplace(*this, kFromList);
  toTip_.emplace(*this, kToList);
  SetItemStrings(kFromList, entries_);
  SetItemStrings(kToList, entries_);
  // No selection matches the initial -1 in index_, so a side without a document starts out
  // unchosen.
  SelectItem(kFromList, -1);
  SelectItem(kToList, -1);
  updating_ = false;
  // These calls come after the flag is cleared because SelectDocument sets and clears updating_
  // itself. With a single open document the To side stays empty, and OK then asks for two
  // documents.
  if (openCount_ >= 1) SelectDocument(0, kFrom);
  if (openCount_ >= 2) SelectDocument(1, kTo);
  UpdateDialogFont();
}

// Makes `entry` the side's choice and resets its range to the whole document: 5 pages give "1" and
// "5", dropping any range entered before. It leaves updating_ false, so a caller with more guarded
// changes to make must set the flag again.
void CompareDocumentsDialog::SelectDocument(int entry, Side side) {
  const SideIds ids = IdsOf(side);
  updating_ = true;
  index_[side] = entry;
  SelectItem(ids.list, entry);
  SetItemText(ids.first, L"1");
  SetItemText(ids.last, std::to_wstring(source_.PageCount(entry)));
  updating_ = false;
}

// The list and Browse button are left enabled, so that another document can still be picked for a
// disabled side.
void CompareDocumentsDialog::EnableSide(bool enabled, Side side) {
  const SideIds ids = IdsOf(side);
  EnableItem(Platform::Ui::DialogResult::Ok, enabled);
  EnableItem(ids.first, enabled);
  EnableItem(ids.last, enabled);
}

// Appends a loaded file and chooses it for `side`. Appending keeps the indexes already held in
// index_ valid, and keeps loaded file n at entry openCount_ + n. A failed load returns before
// anything is changed.
void CompareDocumentsDialog::AddDocumentFromFile(const std::wstring& path, Side side) {
  if (!source_.LoadFile(path)) return;
  entries_.push_back(path);
  updating_ = true;
  // The typed text stays in the box it was typed in.
  const std::wstring fromText = ItemText(kFromList), toText = ItemText(kToList);
  SetItemStrings(kFromList, entries_);
  SetItemStrings(kToList, entries_);
  // Both lists have been given the longer entries, so each side's choice is selected again by its
  // index, including the side that did not ask for the file.
  SelectItem(kFromList, index_[kFrom]);
  SelectItem(kToList, index_[kTo]);
  if (index_[kFrom] < 0) SetItemText(kFromList, fromText);
  if (index_[kTo] < 0) SetItemText(kToList, toText);
  updating_ = false;
  // Runs last because it ends the guarded stretch by itself and must override the choice restored
  // above for this side.
  SelectDocument(static_cast<int>(entries_.size()) - 1, side);
}

// Matches typed text against the open documents first, then the loaded files, then the disk. Only
// the last step can load a file, so text that names a listed entry costs no load.
void CompareDocumentsDialog::OnTextTyped(Side side) {
  const std::wstring text = ItemText(IdsOf(side).list);
  for (std::size_t i = 0; i < openCount_; ++i)
    if (entries_[i] == text) {
      SelectDocument(static_cast<int>(i), side);
      EnableSide(true, side);
      return;
    }
  // Loaded files are matched by the name the source reports, not by their text in entries_. The
  // source counts them from 0: with two open documents, entry 3 is loaded file 1.
  for (std::size_t i = openCount_; i < entries_.size(); ++i)
    if (source_.LoadedFileName(static_cast<int>(i - openCount_)) == text) {
      SelectDocument(static_cast<int>(i), side);
      EnableSide(true, side);
      return;
    }
  if (!text.empty() && source_.FileExists(text)) {
    AddDocumentFromFile(text, side);
    EnableSide(true, side);
    return;
  }
  EnableSide(false, side);
}

void CompareDocumentsDialog::OnBrowse(Side side) {
  const std::optional<std::wstring> path = source_.Browse(this);
  if (!path || !source_.FileExists(*path)) return;
  const std::size_t dot = path->find_last_of(L'.');
  // Lower-casing the extension makes ".WWF" ignored as well. The side keeps its choice, as it does
  // when browsing is cancelled.
  if (dot != std::wstring::npos && Lower(path->substr(dot)) == L".wwf") return;
  EnableSide(true, side);
  // A path already listed is only selected, which avoids loading it twice. The comparison is
  // exact, case included.
  const auto listed = std::find(entries_.begin(), entries_.end(), *path);
  if (listed != entries_.end()) {
    SelectDocument(static_cast<int>(listed - entries_.begin()), side);
    return;
  }
  AddDocumentFromFile(*path, side);
}

// Reads the leading digits and stops at the first other character: "12a" gives 12, and an empty
// field gives 0. Nine digits reach at most 999999999, which fits a 32-bit int; a tenth could
// overflow it.
int CompareDocumentsDialog::ReadPage(int field) const {
  const std::wstring text = ItemText(field).substr(0, kPageDigits);
  int value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

// Corrects a page while it is being typed. For a document of 3 pages, "0" becomes "1", "4" becomes
// "3" and "2" is left alone.
void CompareDocumentsDialog::ClampPageField(int field, Side side) {
  const int entry = SelectedItem(IdsOf(side).list);
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
  const std::wstring text = ItemText(field);
  // An empty field is left empty so that the user can clear it and type anew; ValidateAndResolve
  // supplies the default.
  if (text.empty()) return;
  const int count = source_.PageCount(entry);
  const int value = ReadPage(field);
  // Without the flag, the corrected text would come back through OnEditChanged as another edit.
  updating_ = true;
  if (value < 1)
    SetItemText(field, L"1");
  else if (value > count)
    SetItemText(field, std::to_wstring(count));
  updating_ = false;
}

void CompareDocumentsDialog::OnEditChanged(int id) {
  if (updating_) return;
  switch (id) {
    case kFromList: OnTextTyped(kFrom); break;
    case kToList: OnTextTyped(kTo); break;
    case kFromFirst:
    case kFromLast: ClampPageField(id, kFrom); break;
    case kToFirst:
    case kToLast: ClampPageField(id, kTo); break;
    default: break;
  }
}

bool CompareDocumentsDialog::OnCommand(int id) {
  switch (id) {
    case kFromBrowse: OnBrowse(kFrom); return true;
    case kToBrowse: OnBrowse(kTo); return true;
    case kFromList:
    case kToList: {
      const Side side = id == kFromList ? kFrom : kTo;
      const int entry = SelectedItem(id);
      // Without a selected entry there is nothing to take over, and -1 must not reach
      // SelectDocument.
      if (entry < 0) return true;
      EnableSide(true, side);
      SelectDocument(entry, side);
      return true;
    }
    case Platform::Ui::DialogResult::Ok:
      if (ValidateAndResolve()) EndDialog(id);
      return true;
    default: return SkinDialog::OnCommand(id);
  }
}

// Returns true only when both sides are chosen, differ enough and are resolved; otherwise the
// dialog stays open with its fields untouched. A reversed range is passed on as entered: 5 to 2
// stays first 5, last 2.
bool CompareDocumentsDialog::ValidateAndResolve() {
  if (index_[kFrom] < 0 || index_[kTo] < 0) {
    Message::Show(Common::kProductNameW,
                  DialogText(L"IDC_COMPARE_DLG_SEL_TWO_DOC", L"Please select two documents to compare."),
                  Message::Id::Ok, Message::Icon::Warning, this);
    return false;
  }
  // Collected in a local, so a refusal further down leaves selection_ as it was.
  Selection chosen;
  chosen.from = index_[kFrom];
  chosen.to = index_[kTo];
  chosen.firstFrom = ReadPage(kFromFirst);
  chosen.lastFrom = ReadPage(kFromLast);
  chosen.firstTo = ReadPage(kToFirst);
  chosen.lastTo = ReadPage(kToLast);
  // ReadPage gives 0 for an empty field. A missing first page becomes 1 and a missing last page
  // the document's last, so empty fields on 5 pages mean 1 to 5.
  if (chosen.firstFrom == 0) chosen.firstFrom = 1;
  if (chosen.firstTo == 0) chosen.firstTo = 1;
  if (chosen.lastFrom == 0) chosen.lastFrom = source_.PageCount(chosen.from);
  if (chosen.lastTo == 0) chosen.lastTo = source_.PageCount(chosen.to);
  // Only the lower ends are compared: the same document from another first page is accepted.
  if (ItemText(kFromList) == ItemText(kToList) &&
      std::min(chosen.firstFrom, chosen.lastFrom) == std::min(chosen.firstTo, chosen.lastTo)) {
    Message::Show(Common::kProductNameW,
                  DialogText(L"IDC_COMPARE_DLG_SEL_DIF_DOC",
                             L"Please select two different documents to compare or different page range."),
                  Message::Id::Ok, Message::Icon::Warning, this);
    return false;
  }
  // A refusal for the first document skips the second. Pressing OK again resolves both from the
  // start, so Resolve can be called more than once for the same entry.
  if (!source_.Resolve(chosen.from, this) || !source_.Resolve(chosen.to, this)) return false;
  selection_ = chosen;
  return true;
}

}  // namespace Dialogs
