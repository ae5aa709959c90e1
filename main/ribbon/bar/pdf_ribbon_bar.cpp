/*
 * Binds command models to the platform's ribbon host in both directions. Attach enters a control,
 * gives the host its texts and state, and listens for onChange, so that Push repeats the state
 * when a model reports a change. Host events come back with a handle, which ControlAt turns into
 * the model to run or fill, or they end in a command run by id. controls_ holds plain pointers,
 * while owned_ or a parent popup owns the models; Remove keeps the maps in step. The quick-access
 * row is also reached by position, for saving and restoring.
 */
#include "main/ribbon/bar/pdf_ribbon_bar.h"

#include <algorithm>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/controls/action_link_label.h"
#include "main/command/controls/xtp_action_check_box.h"
#include "main/command/controls/xtp_action_color_selector.h"
#include "main/command/controls/xtp_action_combo.h"
#include "main/command/controls/xtp_action_edit.h"
#include "main/command/controls/xtp_action_group.h"
#include "main/command/controls/xtp_action_radio.h"
#include "main/command/controls/xtp_action_split_popup.h"
#include "main/command/controls/xtp_action_tab.h"
#include "main/ribbon/bar/host_edit_measure.h"
#include "main/ribbon/bar/quick_access_control_serializer.h"
#include "main/ribbon/galleries/selector_combo.h"
#include "platform/ui/input_event.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"

namespace Ribbon {

namespace {

using Host = Platform::Ui::RibbonHost;
using Kind = Host::ControlKind;

constexpr int kMinimizeRibbon = 9612;

// The first cast that fits decides the kind, with popups tried first; a class that none of them
// fits is shown as a plain button.
Kind KindOf(const Command::XTPActionButton& control) {
  if (const auto* popup = dynamic_cast<const Command::XTPActionPopup*>(&control)) {
    return popup->IsSplit() ? Kind::SplitPopup : Kind::Popup;
  }
  if (dynamic_cast<const Command::XTPActionCheckBox*>(&control)) return Kind::CheckBox;
  if (dynamic_cast<const Command::XTPActionRadio*>(&control)) return Kind::Radio;
  if (dynamic_cast<const Command::XTPActionEdit*>(&control)) return Kind::Edit;
  if (dynamic_cast<const Command::XTPActionCombo*>(&control)) return Kind::Combo;
  if (dynamic_cast<const Command::XTPActionColorSelector*>(&control)) return Kind::ColorGrid;
  if (dynamic_cast<const Command::ActionLinkLabel*>(&control)) return Kind::MarkupLabel;
  return Kind::Button;
}

}  // namespace

PDFRibbonBar::PDFRibbonBar(Platform::Ui::RibbonHost& host) : host_(host) {
  runCommand = [](int id) { Command::ActionRegistry::Run(id); };
  host_.onExecute = [this](int handle) { Execute(handle); };
  host_.onTextChanged = [this](int handle, const std::wstring& text) {
    Command::XTPActionButton* control = ControlAt(handle);
    if (auto* edit = dynamic_cast<Command::XTPActionEdit*>(control)) edit->SetText(text);
    if (auto* combo = dynamic_cast<Command::XTPActionCombo*>(control)) combo->SetText(text);
  };
  host_.onFieldKey = [this](int handle, int key, unsigned modifiers) { return FieldKey(handle, key, modifiers); };
  host_.onColorPicked = [this](int handle, unsigned color) {
    if (auto* grid = dynamic_cast<Command::XTPActionColorSelector*>(ControlAt(handle))) grid->SelectColor(color);
  };
  host_.onTabChanged = [this](int index) { OnTabChanged(index); };
  // A selector combo keeps its own choice; a pick from any other control goes to the onGalleryPick
  // callback.
  host_.onItemPicked = [this](int handle, int index) {
    if (auto* selector = dynamic_cast<SelectorCombo*>(ControlAt(handle))) {
      selector->Choose(index);
    } else if (onGalleryPick) {
      onGalleryPick(handle, index);
    }
  };
  host_.onContextMenu = [this](int handle, int x, int y) { ShowContextMenu(handle, x, y); };
  host_.onGalleryContextMenu = [this](int handle, int index, int x, int y) {
    // Nothing under the click: no item for the menu to act on.
    if (index < 0) return;
    // The item is set just for the length of the menu call, so that a command run from the menu
    // can tell which one was clicked; -1 means none.
    rightClickedItem_ = index;
    ShowContextMenu(handle, x, y);
    rightClickedItem_ = -1;
  };
  host_.measureEdit = MeasureHostEdit;
}

PDFRibbonBar::~PDFRibbonBar() {
  // The host is held by reference and its callbacks capture `this`, so they are cleared before the
  // bar goes.
  host_.onExecute = nullptr;
  host_.onTextChanged = nullptr;
  host_.onFieldKey = nullptr;
  host_.onColorPicked = nullptr;
  host_.onTabChanged = nullptr;
  host_.onItemPicked = nullptr;
  host_.onContextMenu = nullptr;
  host_.onGalleryContextMenu = nullptr;
  host_.measureEdit = nullptr;
  // The models go before the host's controls, which the frame destroys later.
  for (auto& [handle, control] : controls_) control->onChange = nullptr;
}

int PDFRibbonBar::AddActionTab(int id) {
  std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(id);
  if (!action) return 0;
  const int handle = host_.AddTab(id);
  if (handle == 0) return 0;
  auto tab = std::make_unique<Command::XTPActionTab>(std::move(action), id);
  tab->onVisibility = [this, handle](bool hidden) { host_.SetHidden(handle, hidden); };
  // onVisibility reports later changes; the present state has to be passed on once here.
  host_.SetHidden(handle, tab->IsHidden());
  tabs_[handle] = std::move(tab);
  return handle;
}

int PDFRibbonBar::AddActionGroup(int tab, int id) {
  std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(id);
  // `tab` must be a handle from AddActionTab that is still in place; with any other no group is
  // made.
  if (!action || !tabs_.count(tab)) return 0;
  const int handle = host_.AddGroup(tab, id);
  if (handle == 0) return 0;
  auto group = std::make_unique<Command::XTPActionGroup>(std::move(action), id);
  group->onVisibility = [this, handle](bool hidden) { host_.SetHidden(handle, hidden); };
  host_.SetHidden(handle, group->IsHidden());
  groups_[handle] = std::move(group);
  return handle;
}

int PDFRibbonBar::AddControl(int parent, std::unique_ptr<Command::XTPActionButton> control) {
  if (!control) return 0;
  const int handle = Attach(parent, *control);
  // Kept only once the host has given a handle; on 0 the model is destroyed with the parameter.
  if (handle != 0) owned_[handle] = std::move(control);
  return handle;
}

// The popup owns the model, so the handle enters controls_ but not owned_, and the model lives as
// long as the popup keeps it.
int PDFRibbonBar::AddBarControl(int popup, std::unique_ptr<Command::XTPActionButton> control) {
  auto* owner = dynamic_cast<Command::XTPActionPopup*>(ControlAt(popup));
  if (!owner || !control) return 0;
  return Attach(popup, *owner->AddBarControl(std::move(control)));
}

// No model is made, so ControlAt gives null for this handle and a click on it reaches
// onPlainExecute.
int PDFRibbonBar::AddPlain(int parent, int id, Platform::Ui::RibbonHost::ControlKind kind) {
  return host_.AddControl(parent, id, kind);
}

// Enters a control under `parent` and registers it by handle without taking ownership, so the
// model must outlive its entry in controls_.
int PDFRibbonBar::Attach(int parent, Command::XTPActionButton& control) {
  const int handle = host_.AddControl(parent, control.GetId(), KindOf(control));
  if (handle == 0) return 0;
  controls_[handle] = &control;
  host_.SetBeginGroup(handle, control.BeginsGroup());
  host_.SetStyle(handle, control.GetStyle());
  if (control.GetHeight() > 0) host_.SetHeight(handle, control.GetHeight());
  // AddControl was given the control's id, so an icon id is sent just where it differs from that.
  if (control.GetIconId() != control.GetId()) host_.SetIconId(handle, control.GetIconId());
  host_.SetCaption(handle, control.GetCaption());
  host_.SetTooltip(handle, control.GetTooltip());
  host_.SetDescription(handle, control.GetDescription());
  if (auto* edit = dynamic_cast<Command::XTPActionEdit*>(&control)) {
    host_.SetRightAligned(handle, edit->IsRightAligned());
    if (!edit->measureText) edit->measureText = [this](const std::wstring& text) { return host_.MeasureText(text); };
  }
  if (auto* combo = dynamic_cast<Command::XTPActionCombo*>(&control)) host_.SetReadOnly(handle, combo->IsReadOnly());
  if (auto* popup = dynamic_cast<Command::XTPActionPopup*>(&control)) {
    host_.SetBarIconSize(handle, popup->GetBarIconSize());
    // The popup's handle becomes the parent, and nested popups repeat the step: a popup with three
    // buttons makes four entries in controls_.
    for (const auto& item : popup->GetBarControls()) Attach(handle, *item);
  }
  control.onChange = [this, handle](const Command::XTPActionButton& changed) { Push(handle, changed); };
  // Shown as the action stands before the control is ever painted.
  Push(handle, control);
  return handle;
}

void PDFRibbonBar::Push(int handle, const Command::XTPActionButton& control) {
  host_.SetEnabled(handle, control.IsEnabled());
  host_.SetChecked(handle, control.IsChecked());
  // The quick-access row's visibility is the user's choice, kept by the row.
  const std::vector<int> quick = host_.Children(Host::kQuickAccess);
  if (std::find(quick.begin(), quick.end(), handle) == quick.end()) host_.SetHidden(handle, control.IsHidden());
  if (control.GetWidth() > 0) host_.SetWidth(handle, control.GetWidth());
  if (const auto* edit = dynamic_cast<const Command::XTPActionEdit*>(&control)) {
    host_.SetText(handle, edit->GetText());
    host_.SetLabel(handle, edit->HasLabel() ? edit->GetLabel() : std::wstring());
  }
  if (const auto* combo = dynamic_cast<const Command::XTPActionCombo*>(&control))
    host_.SetText(handle, combo->GetText());
  if (const auto* selector = dynamic_cast<const SelectorCombo*>(&control))
    host_.SetCheckedItem(handle, selector->GetSelected());
}

void PDFRibbonBar::Remove(int handle) {
  // Gathers the whole subtree before the host drops it. The list grows while it is walked, hence
  // the index: from 5 with children 6 and 7 it becomes 5, 6, 7, and then their children follow.
  std::vector<int> tree{handle};
  for (std::size_t at = 0; at < tree.size(); ++at) {
    for (int child : host_.Children(tree[at])) tree.push_back(child);
  }
  host_.Remove(handle);
  for (int gone : tree) {
    controls_.erase(gone);
    groups_.erase(gone);
    tabs_.erase(gone);
  }
  // Models go last. Erasing an owned popup also destroys its bar controls, so the plain pointers
  // to them must have left controls_ first.
  for (int gone : tree) owned_.erase(gone);
}

// Null for tabs, groups, plain controls and unknown handles.
Command::XTPActionButton* PDFRibbonBar::ControlAt(int handle) const {
  const auto found = controls_.find(handle);
  return found == controls_.end() ? nullptr : found->second;
}

Command::XTPActionTab* PDFRibbonBar::TabAt(int handle) const {
  const auto found = tabs_.find(handle);
  return found == tabs_.end() ? nullptr : found->second.get();
}

Command::XTPActionGroup* PDFRibbonBar::GroupAt(int handle) const {
  const auto found = groups_.find(handle);
  return found == groups_.end() ? nullptr : found->second.get();
}

int PDFRibbonBar::FindTab(int id) const {
  for (int tab : host_.Children(Host::kTabs))
    if (host_.GetId(tab) == id) return tab;
  return 0;
}

int PDFRibbonBar::FindGroup(int tab, int id) const {
  // Takes FindTab's 0 for a missing tab, so the two calls can be chained.
  if (tab == 0) return 0;
  for (int group : host_.Children(tab))
    if (host_.GetId(group) == id) return group;
  return 0;
}

void PDFRibbonBar::Execute(int handle) {
  Command::XTPActionButton* control = ControlAt(handle);
  if (!control) {
    if (onPlainExecute) onPlainExecute(handle);
    return;
  }
  // A plain popup only opens its bar.
  if (const auto* popup = dynamic_cast<const Command::XTPActionPopup*>(control); popup && !popup->IsSplit()) return;
  control->Execute();
}

bool PDFRibbonBar::FieldKey(int handle, int key, unsigned modifiers) {
  namespace Key = Platform::Ui::VirtualKey;
  namespace Mod = Platform::Ui::Modifier;
  Command::XTPActionButton* control = ControlAt(handle);
  auto* edit = dynamic_cast<Command::XTPActionEdit*>(control);
  auto* combo = dynamic_cast<Command::XTPActionCombo*>(control);
  if (!edit && !combo) return false;
  // Ctrl without Alt: AltGr arrives as both on Windows and must stay free for typing characters.
  const bool ctrl = (modifiers & (Mod::Control | Mod::Alt)) == Mod::Control;
  const bool history = ctrl && (key == 'Z' || key == 'Y');
  if (key != Key::Escape && !history) return false;
  // What was typed is let go, so that leaving the field afterwards runs nothing.
  if (edit) edit->Revert();
  if (combo) combo->Revert();
  // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. This runs after the reverts above, so the command
  // does not meet half-typed text.
  if (history) runCommand(key == 'Z' && (modifiers & Mod::Shift) == 0 ? CommandId::kUndo : CommandId::kRedo);
  return true;
}

void PDFRibbonBar::OnTabChanged(int index) {
  // Tabs that change while the bar is being built must not switch the mode.
  if (building_) return;
  const std::vector<int> tabs = host_.Children(Host::kTabs);
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  // The host reports a position, turned here into the tab's id, so the choice does not depend on
  // the order of the tabs.
  switch (host_.GetId(tabs[static_cast<std::size_t>(index)])) {
    case CommandId::kCreateAndConvertTab:
    case CommandId::kReviewTab:
    case CommandId::kSecureAndSignTab:
    case CommandId::kViewTab:
    case CommandId::kFormsTab: runCommand(CommandId::kHandMode); break;
    case CommandId::kEditAndInsertTab: runCommand(CommandId::kEditMode); break;
    default: break;
  }
}

bool PDFRibbonBar::IsEditTabSelected() const {
  const int index = host_.GetCurrentTab();
  const std::vector<int> tabs = host_.Children(Host::kTabs);
  return index >= 0 && index < static_cast<int>(tabs.size()) &&
         host_.GetId(tabs[static_cast<std::size_t>(index)]) == CommandId::kEditAndInsertTab;
}

void PDFRibbonBar::ShowContextMenu(int handle, int x, int y) {
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  Platform::Ui::Menu menu;
  // Handle 0 is no control, so its id is not asked for, and the general menu below is shown.
  if (handle != 0 && host_.GetId(handle) == CommandId::kStampsGallery) {
    // Only a stamp the user stored can be deleted; any other shows no menu at all.
    if (!currentStampIsStored || !currentStampIsStored()) return;
    menu.Append(kDeleteStamp, texts.GetString(L"ID_STAMP_GALLERY_DELETE"));
    // For a click that came through onGalleryContextMenu, rightClickedItem_ is still set while
    // this runs.
    if (Platform::Ui::Modal::PopupMenu(menu, x, y) == kDeleteStamp) runCommand(kDeleteStamp);
    return;
  }
  menu.Append(CommandId::kModifyCustomTab, texts.LoadStringById(CommandId::kModifyCustomTab));
  menu.Append(kMinimizeRibbon, texts.GetString(L"ID_RIBBONCUSTOMIZE_MINIMIZE"), true, host_.IsMinimized());
  const int chosen = Platform::Ui::Modal::PopupMenu(menu, x, y);
  if (chosen == CommandId::kModifyCustomTab) Command::ActionRegistry::Run(CommandId::kModifyCustomTab);
  if (chosen == kMinimizeRibbon) host_.SetMinimized(!host_.IsMinimized());
}

void PDFRibbonBar::LoadQuickAccessControls(const QuickAccessFactory& factory) {
  QuickAccessControlSerializer().RestoreSaved(this, factory);
}

void PDFRibbonBar::SaveQuickAccessControls() { QuickAccessControlSerializer().Save(this); }

// From here the quick-access row is addressed by position, not by handle. The host is asked afresh
// at each call, so a position holds until the row changes.
int PDFRibbonBar::Count() const { return static_cast<int>(host_.Children(Host::kQuickAccess).size()); }

int PDFRibbonBar::Id(int index) const {
  // at() throws std::out_of_range for a bad index; -1 becomes a huge unsigned value and throws
  // too.
  return host_.GetId(host_.Children(Host::kQuickAccess).at(static_cast<std::size_t>(index)));
}

bool PDFRibbonBar::IsHidden(int index) const {
  return host_.IsHidden(host_.Children(Host::kQuickAccess).at(static_cast<std::size_t>(index)));
}

void PDFRibbonBar::SetHidden(int index, bool hidden) {
  // Goes straight to the host, as Push leaves this row's visibility alone.
  host_.SetHidden(host_.Children(Host::kQuickAccess).at(static_cast<std::size_t>(index)), hidden);
}

void PDFRibbonBar::RemoveAll() {
  // Remove also drops the models and their handles, which removing from the host alone would leave
  // behind.
  for (int handle : host_.Children(Host::kQuickAccess)) Remove(handle);
}

}  // namespace Ribbon
