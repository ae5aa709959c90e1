/*
 * Lets the user compose the Custom tab from two lists held as vectors, whose indexes are the row
 * numbers of the list boxes. Opening fills the available list from the action registry and copies
 * the running ribbon's commands into the chosen one. The button handlers change that copy, then
 * refill the list box, set the selection and refresh the button states, in that order. OK hands
 * the ids to the ribbon and then to the settings; Cancel just closes, leaving the copy unused.
 */
#include "main/ribbon/custom/custom_tab_dlg.h"

#include <algorithm>
#include <cwctype>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/ribbon/bar/ribbon_translation.h"
#include "main/ribbon/custom/custom_tab_commands.h"
#include "platform/ui/paint_surface.h"

namespace Ribbon {

namespace {

// The small buttons' own images: normal and under the mouse.
struct SmallButton {
  int control;
  int normal;
  int hot;
};
// The order is fixed: buttons_[i] is bound to row i, and the enabling code addresses the buttons
// by number, 0 Add, 1 Remove, 2 Remove all, 3 Move up, 4 Move down. Reordering the rows alone
// would enable the wrong buttons.
constexpr std::array<SmallButton, 5> kSmallButtons{{
    {CustomTabDlg::kAdd, 6281, 6280},
    {CustomTabDlg::kRemove, 6269, 6270},
    {CustomTabDlg::kRemoveAll, 6271, 6272},
    {CustomTabDlg::kMoveUp, 6265, 6266},
    {CustomTabDlg::kMoveDown, 6267, 6268},
}};
// An image above its (empty) text.
constexpr unsigned kImageOnlyStyle = 5;
constexpr int kCommandImageSize = 32;

// 1942 to 1946 are no commands of this program's table; kept out as the list has them.
constexpr int kNeverOffered[] = {1942,
                                 1943,
                                 1944,
                                 1945,
                                 1946,
                                 CommandId::kDefault,
                                 CommandId::kFontFace,
                                 CommandId::kTextSize,
                                 CommandId::kTextColorButton,
                                 CommandId::kHighlightColorButton,
                                 CommandId::kWelcomer,
                                 CommandId::kSecurity,
                                 CommandId::kArrow,
                                 CommandId::kRectangle,
                                 CommandId::kEllipse,
                                 CommandId::kLine,
                                 CommandId::kMoveFront,
                                 CommandId::kMoveBack,
                                 CommandId::kSupport,
                                 CommandId::kPermission,
                                 CommandId::kHighlightPopup,
                                 CommandId::kHighlightDelete,
                                 CommandId::kChangeStyle,
                                 CommandId::kPrintResolution,
                                 CommandId::kOfficeResolution,
                                 CommandId::kWebResolution,
                                 CommandId::kLinkDelete,
                                 CommandId::kStampShowPopup,
                                 CommandId::kStampDelete,
                                 CommandId::kValidateSignature,
                                 CommandId::kViewSignedVersion,
                                 CommandId::kCompareSignedVersion,
                                 CommandId::kFieldHighlight,
                                 CommandId::kSetClip,
                                 CommandId::kHeaderRetain,
                                 CommandId::kPencilPopup,
                                 CommandId::kPencilDelete,
                                 CommandId::kStickerPopup,
                                 CommandId::kStickerDelete,
                                 CommandId::kMergeTextBlocks,
                                 CommandId::kSplitTextBlock,
                                 CommandId::kPageSizeSetup,
                                 CommandId::kPageMarginSetup,
                                 CommandId::kOnlineHelp,
                                 CommandId::kRectanglePopup,
                                 CommandId::kRectangleDelete,
                                 CommandId::kEllipsePopup,
                                 CommandId::kEllipseDelete,
                                 CommandId::kStampSaveDynamic,
                                 CommandId::kUseGpuAcceleratedGraphics,
                                 CommandId::kSmoothImages,
                                 CommandId::kRecognizeLanguage,
                                 CommandId::kShowWelcomer,
                                 CommandId::kDocumentViewSelector,
                                 CommandId::kRemovePageNumbers,
                                 CommandId::kOpenFileFromWeb,
                                 CommandId::kCreateHeader,
                                 CommandId::kCreateAllPagesHeader,
                                 CommandId::kCreateOddEvenPagesHeader,
                                 CommandId::kPencilColorButton,
                                 CommandId::kMeasurmentUnits,
                                 CommandId::kUnderlineColorButton,
                                 CommandId::kStrikeOutColorButton,
                                 CommandId::kImportSignature,
                                 CommandId::kAddEmailButton,
                                 CommandId::kAddSubmitButton,
                                 CommandId::kAddPrintButton,
                                 CommandId::kAllowAutomaticUpdate,
                                 CommandId::kDoubleArrow,
                                 CommandId::kTriangle,
                                 CommandId::kBlockArrow,
                                 CommandId::kBraces,
                                 CommandId::kMultiply,
                                 CommandId::kExplosion,
                                 CommandId::kStar,
                                 CommandId::kPrintOptions};

Platform::Ui::DialogTemplate CustomTabTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Custom";
  layout.width = 318;
  layout.height = 186;
  // Add sits in the gap between the lists (the left one ends at 7 + 122 = 129, the right one
  // starts at 164); the other four small buttons stack in steps of 17 to the right of the chosen
  // list.
  layout.controls = {
      {CustomTabDlg::kAvailable, ControlKind::ListBox, L"", 7, 7, 122, 150},
      {CustomTabDlg::kAdd, ControlKind::PushButton, L"", 138, 75, 18, 17},
      {CustomTabDlg::kChosen, ControlKind::ListBox, L"", 164, 7, 122, 150},
      {CustomTabDlg::kMoveUp, ControlKind::PushButton, L"", 293, 7, 18, 17},
      {CustomTabDlg::kMoveDown, ControlKind::PushButton, L"", 293, 24, 18, 17},
      {CustomTabDlg::kRemove, ControlKind::PushButton, L"", 293, 41, 18, 17},
      {CustomTabDlg::kRemoveAll, ControlKind::PushButton, L"", 293, 58, 18, 17},
      {CustomTabDlg::kOk, ControlKind::DefaultPushButton, L"OK", 164, 165, 50, 14},
      {CustomTabDlg::kCancel, ControlKind::PushButton, L"Cancel", 236, 165, 50, 14},
  };
  return layout;
}

// The list's order: by text, letters compared without case.
bool SortsBefore(const CustomTabDlg::Entry& a, const CustomTabDlg::Entry& b) {
  // Texts that differ only in case compare as equal here, so their order is left to the stable
  // sort, which keeps them as the registry lists them.
  return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                      [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
}

// Row i of the result is entry i, which lets the handlers use a list box row directly as an index
// into the vector.
std::vector<std::wstring> Texts(const std::vector<CustomTabDlg::Entry>& entries) {
  std::vector<std::wstring> texts;
  for (const CustomTabDlg::Entry& entry : entries) texts.push_back(entry.text);
  return texts;
}

// Serves both the rows' images and the list that OK stores, so it keeps order and duplicates.
std::vector<int> Ids(const std::vector<CustomTabDlg::Entry>& entries) {
  std::vector<int> ids;
  for (const CustomTabDlg::Entry& entry : entries) ids.push_back(entry.id);
  return ids;
}

}  // namespace

CustomTabDlg::CustomTabDlg(Platform::Ui::Window* parent) : SkinDialog(CustomTabTemplate(), parent) {}

CustomTabDlg::~CustomTabDlg() = default;

std::wstring CustomTabDlg::GetCommandText(int id) {
  // The shapes gallery shows the text of its drop-down.
  return Common::LocalizationManager::Instance().LoadStringById(id == CommandId::kShapes ? CommandId::kShapesGroup
                                                                                         : id);
}

// The list names exceptions, so a newly registered command that has a text is offered on the tab
// unless it is added there.
bool CustomTabDlg::IsOfferedCommand(int id) { return std::ranges::find(kNeverOffered, id) == std::end(kNeverOffered); }

void CustomTabDlg::OnInitDialog() {
  SkinDialog::OnInitDialog();
  std::wstring caption = Common::LocalizationManager::Instance().LoadStringById(CommandId::kCustomTab);
  // An empty result means there is no text for the id, and the fixed English title is used
  // instead.
  SetCaption(caption.empty() ? L"Custom" : caption);
  SetItemText(kCancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));
  for (std::size_t i = 0; i < kSmallButtons.size(); ++i) {
    buttons_[i].Bind(*this, kSmallButtons[i].control);
    buttons_[i].SetXButtonStyle(kImageOnlyStyle, true);
  }
  SetButtonPictures();

  for (const int id : Command::ActionRegistry::List()) {
    if (!IsOfferedCommand(id)) continue;
    std::wstring text = GetCommandText(id);
    // A command without text would be a blank row, so it is left out.
    if (!text.empty()) available_.push_back({std::move(text), id});
  }
  // Must come before the list box is filled: OnAdd looks rows up in available_, so the vector and
  // the box need the same order from then on.
  std::stable_sort(available_.begin(), available_.end(), SortsBefore);
  SetItemMultiSelect(kAvailable, true);
  SetItemStrings(kAvailable, Texts(available_));
  SetItemEntryImages(kAvailable, Ids(available_), kCommandImageSize);

  // Taken from the running ribbon, not from the settings, and without the filters above: a command
  // already on the tab stays in the list even if it is not offered or has no text, so OK does not
  // silently drop it.
  for (const int id : RibbonTranslation::Instance().GetCustomTabCommands()) chosen_.push_back({GetCommandText(id), id});
  ShowChosen(-1);
  UpdateDialogFont();
}

void CustomTabDlg::SetButtonPictures() {
  for (const SmallButton& button : kSmallButtons) {
    Platform::Ui::PaintSurface normal, hot;
    LoadPicture(button.normal, normal);
    LoadPicture(button.hot, hot);
    // The first two places are the normal picture and the one under the mouse; the other two
    // states get none.
    SetItemPictures(button.control, {&normal, &hot, nullptr, nullptr});
  }
}

// Has to follow a change to chosen_, or the box's rows no longer match the vector's indexes. The
// buttons come last because their states are read from the new selection.
void CustomTabDlg::ShowChosen(int selected) {
  SetItemStrings(kChosen, Texts(chosen_));
  SetItemEntryImages(kChosen, Ids(chosen_), kCommandImageSize);
  SelectItem(kChosen, selected);
  UpdateButtons();
}

void CustomTabDlg::UpdateMoveButtons() {
  const int s = SelectedItem(kChosen);
  const int n = static_cast<int>(chosen_.size());
  // With three rows, row 0 can only go down, row 2 only up and row 1 both ways. No selection (-1)
  // or a single row turns both buttons off.
  const bool up = s > 0 && s < n;
  const bool down = s >= 0 && s < n - 1;
  up ? buttons_[3].Enable() : buttons_[3].Disable();
  down ? buttons_[4].Enable() : buttons_[4].Disable();
}

void CustomTabDlg::UpdateButtons() {
  UpdateMoveButtons();
  const bool any = !chosen_.empty();
  // Remove needs a selected row, while Remove all only needs a row to exist.
  any&& SelectedItem(kChosen) >= 0 ? buttons_[1].Enable() : buttons_[1].Disable();
  any ? buttons_[2].Enable() : buttons_[2].Disable();
  // Add stays enabled whatever is selected; OnAdd itself copes with an empty selection.
  buttons_[0].Enable();
}

void CustomTabDlg::OnAdd() {
  const std::vector<int> rows = SelectedItems(kAvailable);
  if (rows.empty()) return UpdateButtons();
  for (const int row : rows) {
    const Entry& entry = available_[static_cast<std::size_t>(row)];
    // Nothing checks whether the command is already chosen, and the available list keeps its row,
    // so a command can be added more than once.
    chosen_.push_back({GetCommandText(entry.id), entry.id});
  }
  // Selects the last row added, so Move up can be used on it at once.
  ShowChosen(static_cast<int>(chosen_.size()) - 1);
}

void CustomTabDlg::OnRemove() {
  const int s = SelectedItem(kChosen);
  if (s < 0 || s >= static_cast<int>(chosen_.size())) return UpdateButtons();
  chosen_.erase(chosen_.begin() + s);
  const int n = static_cast<int>(chosen_.size());
  // The row that moves into the gap gets selected, so repeated clicks remove one after another. Of
  // three rows, removing row 1 selects row 1 again; removing row 2 gives min(2, 1) = 1.
  ShowChosen(n == 0 ? -1 : std::min(s, n - 1));
}

void CustomTabDlg::OnRemoveAll() {
  chosen_.clear();
  ShowChosen(-1);
}

void CustomTabDlg::OnMove(int step) {
  const int s = SelectedItem(kChosen);
  const int target = s + step;
  // The test of s is needed beside the one of target: with nothing selected, moving down gives -1
  // + 1 = 0, which would pass as a valid target.
  if (s < 0 || target < 0 || target >= static_cast<int>(chosen_.size())) return UpdateButtons();
  // Copied first, because the erase below destroys the entry in its old place.
  Entry moved = chosen_[static_cast<std::size_t>(s)];
  chosen_.erase(chosen_.begin() + s);
  moved.text = GetCommandText(moved.id);
  // The target also holds after the erase. Moving A down in A, B, C has target 1: the erase leaves
  // B, C and the insert gives B, A, C. The largest target equals the shortened size, which inserts
  // at the end.
  chosen_.insert(chosen_.begin() + target, std::move(moved));
  ShowChosen(target);
}

void CustomTabDlg::OnOK() {
  const std::vector<int> ids = Ids(chosen_);
  // The ribbon changes before the settings are written, so the new tab shows even if the write
  // fails.
  RibbonTranslation::Instance().SetCustomTabCommands(ids);
  SaveCustomTabCommands(ids);
  EndDialog(kOk);
}

bool CustomTabDlg::OnCommand(int id) {
  switch (id) {
    case kAdd: OnAdd(); return true;
    case kRemove: OnRemove(); return true;
    case kRemoveAll: OnRemoveAll(); return true;
    case kMoveUp: OnMove(-1); return true;
    case kMoveDown: OnMove(1); return true;
    // A notice from the chosen list may mean another selected row, on which Remove and the move
    // buttons depend. The available list needs no such case, since no button state rests on it.
    case kChosen: UpdateButtons(); return true;
    case kOk: OnOK(); return true;
    case kCancel: EndDialog(kCancel); return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Ribbon
