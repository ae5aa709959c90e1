/*
 * Turns the layout's rows into live controls in the host and later walks the host's tree again to
 * set their texts. CreateRibbon stores the bar and the services, hooks the host's callbacks,
 * builds the application menu and the tabs, and fills the custom group last. BuildControls places
 * controls and calls itself for drop-down bars, while MakeControl makes one control bound to a
 * registered action. Handles link the steps, and 0 stands for an entry that was not made. The bar
 * and the services are held as plain pointers until Forget clears them, so the callbacks and the
 * public methods test them first.
 */
#include "main/ribbon/bar/ribbon_translation.h"

#include <iostream>
#include <utility>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/controls/action_link_label.h"
#include "main/command/controls/color_popup_button.h"
#include "main/command/controls/xtp_action_check_box.h"
#include "main/command/controls/xtp_action_color_selector.h"
#include "main/command/controls/xtp_action_combo.h"
#include "main/command/controls/xtp_action_edit.h"
#include "main/command/controls/xtp_action_radio.h"
#include "main/command/controls/xtp_action_split_popup.h"
#include "main/command/controls/xtp_action_value_button.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/ribbon/bar/hidden_mode_toolbar.h"
#include "main/ribbon/bar/pdf_ribbon_bar.h"
#include "main/ribbon/bar/quick_access_buttons.h"
#include "main/ribbon/bar/ribbon_control_text.h"
#include "main/ribbon/bar/ribbon_services.h"
#include "main/ribbon/custom/custom_tab_commands.h"
#include "main/ribbon/galleries/default_layout_selector.h"
#include "main/ribbon/galleries/default_page_size_selector.h"
#include "main/ribbon/galleries/measurement_unit_selector.h"
#include "main/ribbon/galleries/selector_combo.h"
#include "main/ribbon/galleries/text_font_selector.h"
#include "main/ribbon/galleries/xtp_color_button.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/ribbon_host.h"
#include "platform/ui/screen.h"

namespace Ribbon {

namespace {

using Host = Platform::Ui::RibbonHost;
using K = RibbonControlKind;

// A stored signature's picture, square, at 96 dots per inch.
constexpr int kSignatureItem = 200;
// The selectors that pick from a gallery show their choice in a field that cannot be typed in.
constexpr int kSelectorWidth = 250;

// Callers skip the entry after logging it, so one unregistered command does not stop the rest of
// the build.
void LogMissing(int id) { std::clog << "kelo-pdf-5: ribbon: command " << id << " has no action\n"; }

}  // namespace

// The object is made on the first call, and its constructor already tries to connect to the
// language signal.
RibbonTranslation& RibbonTranslation::Instance() {
  static RibbonTranslation instance;
  return instance;
}

RibbonTranslation::RibbonTranslation() { Connect(); }

void RibbonTranslation::Connect() {
  // Before the localisation module is loaded nothing can be connected; the next build tries again.
  if (languageChanged_.connected()) return;
  // Retranslate is static and fetches the instance itself, so the slot carries no object pointer.
  languageChanged_ = Common::LocalizationManager::Instance().ConnectLanguageChanged(&RibbonTranslation::Retranslate);
}

// The caller owns the returned bar, and this object keeps only plain pointers to it and to the
// services. Both are stored before the first BuildControls call, which reaches the host through
// `ribbon_` and the galleries through `services_`.
std::unique_ptr<PDFRibbonBar> RibbonTranslation::CreateRibbon(Platform::Ui::RibbonHost& host,
                                                              RibbonServices& services) {
  Connect();
  auto ribbon = std::make_unique<PDFRibbonBar>(host);
  ribbon_ = ribbon.get();
  services_ = &services;
  // The building flag and the minimized state span the whole build and are taken back in reverse
  // order at the end.
  ribbon->SetBuilding(true);
  host.SetMinimized(true);

  // The white and the red style show the application button's caption alone.
  Command::Params<bool> captionOnly(false);
  // Without a registered style action the value stays false, and the button keeps the automatic
  // style.
  if (std::shared_ptr<Command::Action> style = Command::ActionRegistry::Get(CommandId::kChangeStyle))
    style->GetValue(captionOnly);
  SetApplicationButtonCaptionOnly(captionOnly.value);
  host.SetIconId(Host::kApplicationMenu, Ribbon::RibbonLayout::kApplicationIcon);
  host.SetBarIconSize(Host::kApplicationMenu, 32);
  BuildControls(Host::kApplicationMenu, Ribbon::RibbonLayout::ApplicationMenu(), 0);
  // The list is read again at each opening, so documents opened since the build appear in it.
  // `recentFiles_` is 0 when no such list was built, and then nothing is set.
  host.onMenuOpening = [this](int) {
    if (ribbon_ && recentFiles_ && services_) ribbon_->Host().SetEntries(recentFiles_, services_->RecentFiles());
  };
  // A negative entry must be stopped before the cast, which would turn -1 into the largest index.
  host.onEntry = [this](int, int entry) {
    if (services_ && entry >= 0) services_->OpenRecentFile(static_cast<std::size_t>(entry));
  };
  // The services know a gallery by its id, so the handle is turned back into one. The local shared
  // pointer keeps the collection alive while the picked item is passed on by reference.
  ribbon->onGalleryPick = [this](int handle, int index) {
    if (!ribbon_ || !services_) return;
    const int id = ribbon_->Host().GetId(handle);
    const std::shared_ptr<Platform::Ui::GalleryItems> items = services_->Gallery(id);
    if (const Platform::Ui::GalleryItem* item = items ? items->At(static_cast<std::size_t>(index)) : nullptr)
      services_->GalleryItemPicked(id, *item);
  };
  // Plain buttons have no action behind them, so their ids are told apart here. Exit is the one
  // that does something.
  ribbon->onPlainExecute = [this](int handle) {
    if (ribbon_ && services_ && ribbon_->Host().GetId(handle) == Ribbon::RibbonLayout::kExit) services_->Exit();
  };

  // The tabs must stand before the custom commands are set: SetCustomTabCommands looks for the
  // Custom tab and takes buttons already attached to an action as models for its own.
  CreateTabs();
  SetCustomTabCommands(LoadCustomTabCommands());
  host.SetMinimized(false);
  ribbon->SetBuilding(false);
  return ribbon;
}

// `ribbon_` is left as it is, so without a ribbon the methods that test it keep doing nothing
// while the toolbar is shown.
std::unique_ptr<HiddenModeToolbar> RibbonTranslation::CreateToolbar(Platform::Ui::ToolBarHost& bar) {
  auto toolbar = std::make_unique<HiddenModeToolbar>(bar);
  toolbar->Build();
  return toolbar;
}

// This works through `ribbon_`, so during a build it has an effect only after CreateRibbon has
// stored the new bar.
void RibbonTranslation::SetApplicationButtonCaptionOnly(bool captionOnly) {
  if (ribbon_)
    ribbon_->Host().SetStyle(Host::kApplicationMenu, captionOnly ? Host::kStyleCaption : Host::kStyleAutomatic);
}

// The comparison keeps the late end of an older bar from clearing the pointers to a newer one.
// After the clearing, the callbacks that test these members fall through without touching the bar
// or the services.
void RibbonTranslation::Forget(const PDFRibbonBar* ribbon) {
  if (ribbon != ribbon_) return;
  ribbon_ = nullptr;
  services_ = nullptr;
  recentFiles_ = 0;
}

// A tab that cannot be added is skipped with all its groups, and a group that fails is skipped
// alone. A group id without a row in the layout counts as a failure too.
void RibbonTranslation::CreateTabs() {
  for (const RibbonTabRow& tabRow : Ribbon::RibbonLayout::Tabs()) {
    const int tab = ribbon_->AddActionTab(tabRow.id);
    if (tab == 0) {
      LogMissing(tabRow.id);
      continue;
    }
    for (int groupId : tabRow.groups) {
      const RibbonGroupRow* groupRow = Ribbon::RibbonLayout::FindGroup(groupId);
      const int group = groupRow ? ribbon_->AddActionGroup(tab, groupId) : 0;
      if (group == 0) {
        LogMissing(groupId);
        continue;
      }
      // 4 is the default in the row, so the host is told only of groups that differ, such as 0 for
      // a group that never folds.
      if (groupRow->reduceLevel != 4) ribbon_->Host().SetReduceLevel(group, groupRow->reduceLevel);
      // The tab's id goes along because the same group row can stand on several tabs and show
      // different controls on each, as StandsOn decides.
      BuildControls(group, groupRow->controls, tabRow.id);
      if (groupId != CommandId::kSignGroup) continue;
      // The split popup with the stored signatures, or the plain button while there are none.
      const bool stored = services_ && services_->StoredSignatureCount() > 0;
      // The stored signatures' gallery: one item high, two items and its scroll bar wide, a
      // wheel notch scrolling by one item.
      const int item = kSignatureItem * Platform::Ui::Screen::Primary().dpi / 96;
      // Both signature controls have been built by now, and one of them is hidden. The count is
      // read during the build, so a signature stored later does not switch them by itself.
      for (int handle : ribbon_->Host().Children(group)) {
        Command::XTPActionButton* control = ribbon_->ControlAt(handle);
        if (!control) continue;
        if (control->GetId() == CommandId::kSignature && !stored) control->Hide();
        if (control->GetId() == CommandId::kSignatureButton && stored) control->Hide();
        // The gallery is a child of the control, on its drop-down bar, so it is looked for one
        // level below the group.
        for (int gallery : ribbon_->Host().Children(handle)) {
          if (ribbon_->Host().GetKind(gallery) != Host::ControlKind::Gallery) continue;
          ribbon_->Host().SetHeight(gallery, item);
          // At 144 dots per inch `item` is 200 * 144 / 96 = 300, which makes the gallery 2 * 300 +
          // 21 = 621 wide and 300 high.
          ribbon_->Host().SetWidth(gallery, 2 * item + 21);
          ribbon_->Host().SetWheelStep(gallery, item);
          ribbon_->Host().SetCheckedItem(gallery, -1);
        }
      }
    }
  }
}

// Makes one control but does not place it; BuildControls does that. `made` holds the controls of
// the same list by row index, with null for rows that have none so far. The result is null when
// the row's command has no action, and this holds even for the two colour kinds whose constructors
// do not take the action.
std::unique_ptr<Command::XTPActionButton> RibbonTranslation::MakeControl(
    const RibbonControlRow& row, std::span<Command::XTPActionButton* const> made) {
  std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(row.Command());
  if (!action) {
    // No control bound to nothing.
    LogMissing(row.Command());
    return nullptr;
  }
  std::unique_ptr<Command::XTPActionButton> control;
  switch (row.kind) {
    case K::ValueButton:
      // The value 0 means "not given", so a row with id 500 and value 0 runs with 500. A button
      // that should run with the value 0 cannot be described this way.
      control = std::make_unique<Command::XTPActionValueButton<unsigned int>>(
          action, row.id, row.value ? row.value : static_cast<unsigned>(row.id));
      break;
    case K::Popup: control = std::make_unique<Command::XTPActionPopup>(action, row.id); break;
    case K::SplitPopup: control = std::make_unique<Command::XTPActionSplitPopup>(action, row.id); break;
    case K::ColorPopup: control = std::make_unique<Command::ColorPopupButton>(row.id); break;
    case K::ColorButton: control = std::make_unique<XTPColorButton>(action, row.id); break;
    case K::CheckBox: control = std::make_unique<Command::XTPActionCheckBox>(action, row.id); break;
    case K::Radio: control = std::make_unique<Command::XTPActionRadio>(action, row.id); break;
    case K::ColorGrid: control = std::make_unique<Command::XTPActionColorSelector>(row.id); break;
    case K::MarkupLabel: control = std::make_unique<Command::ActionLinkLabel>(action, row.id); break;
    case K::Edit: {
      auto edit = std::make_unique<Command::XTPActionEdit>(action, row.id);
      // One field of the row drives both settings: an edit that shows its own label also aligns
      // its text to the right.
      edit->SetShowLabel(row.showLabel);
      edit->SetRightAligned(row.showLabel);
      control = std::move(edit);
      break;
    }
    case K::Combo:
    case K::Selector: {
      std::unique_ptr<Command::XTPActionCombo> combo;
      // A plain combo switches on 0 and so gets the general class, even if its id is one of those
      // listed below.
      switch (row.kind == K::Selector ? row.id : 0) {
        case CommandId::kDefaultPageSize: combo = std::make_unique<DefaultPageSizeSelector>(action, row.id); break;
        case CommandId::kMeasurmentUnits: combo = std::make_unique<MeasurmentUnitSelector>(action, row.id); break;
        case CommandId::kDocumentViewSelector:
        case CommandId::kPageViewSelector: combo = std::make_unique<DefaultLayoutSelector>(action, row.id); break;
        case CommandId::kFontFace: combo = std::make_unique<TextFontSelector>(action, row.id); break;
        default: combo = std::make_unique<Command::XTPActionCombo>(action, row.id); break;
      }
      if (row.kind == K::Selector) {
        combo->SetDropDownUnderEdit(true);
        // The font face is typed; the other selectors pick from their gallery.
        combo->SetReadOnly(row.style < 0);
        // These are a selector's defaults. The row's own style and width are applied after the
        // switch and replace them when given. A row that gives a style also makes the field one
        // that can be typed in, by the test above.
        combo->SetStyle(Command::XTPActionButton::kStyleIconAndCaption);
        combo->SetWidth(kSelectorWidth);
      }
      control = std::move(combo);
      break;
    }
    default: {
      // The source must be an index within the same list, and its row must come earlier: `made` is
      // filled in order, so a later, skipped or failed row gives null and the button has no
      // source.
      Command::ActionControl* source = row.source >= 0 ? made[static_cast<std::size_t>(row.source)] : nullptr;
      control = std::make_unique<Command::XTPActionButton>(action, row.id, source);
      break;
    }
  }
  // The settings common to all kinds come last, so they override what a case above has set. A
  // width or height of 0 and a style of -1 leave the control as it is, while style 0 is a real
  // style and is applied.
  control->SetBeginGroup(row.beginGroup);
  if (row.style >= 0) control->SetStyle(row.style);
  if (row.width > 0) control->SetWidth(row.width);
  if (row.height > 0) control->SetHeight(row.height);
  if (row.iconId != 0) control->SetIconId(row.iconId);
  // The cast picks out the kinds that derive from the popup class; the others have no drop-down
  // bar to size.
  if (auto* popup = dynamic_cast<Command::XTPActionPopup*>(control.get()))
    popup->SetBarIconSize(row.barIconSize ? row.barIconSize : 16);
  return control;
}

// `parent` is the application menu, a group or a control with a drop-down bar. `tab` is a command
// id, not a handle; the application menu passes 0.
void RibbonTranslation::BuildControls(int parent, std::span<const RibbonControlRow> rows, int tab) {
  Host& host = ribbon_->Host();
  // There is one slot for each row, including skipped ones, so that a row's `source` can be used
  // directly as an index here.
  std::vector<Command::XTPActionButton*> made(rows.size(), nullptr);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const RibbonControlRow& row = rows[index];
    if (!row.StandsOn(tab)) continue;
    int handle = 0;
    // Galleries, recent files and plain buttons bypass MakeControl and need no action. Their slot
    // in `made` stays null, so they cannot serve as a source.
    switch (row.kind) {
      case K::Gallery: {
        // The frame's collection; a gallery whose collection the frame does not have stands empty.
        std::shared_ptr<Platform::Ui::GalleryItems> items = services_ ? services_->Gallery(row.id) : nullptr;
        if (auto* selector = dynamic_cast<SelectorCombo*>(ribbon_->ControlAt(parent))) {
          // A selector lists the collection in its own drop-down.
          selector->SetGallery(items);
          host.SetGalleryItems(parent, items);
          continue;
        }
        handle = ribbon_->AddPlain(parent, row.id, Host::ControlKind::Gallery);
        if (handle == 0) continue;
        if (row.width > 0) host.SetWidth(handle, row.width);
        if (row.height > 0) host.SetHeight(handle, row.height);
        host.SetGalleryItems(handle, std::move(items));
        continue;
      }
      case K::RecentFiles:
        handle = ribbon_->AddPlain(parent, row.id, Host::ControlKind::RecentFiles);
        if (handle == 0) continue;
        // The handle is kept so that the callback for the opening menu can refill the list.
        recentFiles_ = handle;
        host.SetBeginGroup(handle, row.beginGroup);
        if (services_) host.SetEntries(handle, services_->RecentFiles());
        continue;
      case K::PlainButton:
        handle = ribbon_->AddPlain(parent, row.id, Host::ControlKind::Button);
        if (handle) host.SetBeginGroup(handle, row.beginGroup);
        continue;
      case K::Bitmap: continue;
      default: break;
    }
    std::unique_ptr<Command::XTPActionButton> control = MakeControl(row, made);
    if (!control) continue;
    // The pointer is taken before the control is moved into the bar, since `control` is empty
    // afterwards. If adding fails it is cleared again, so that no later row gets it as its source.
    made[index] = control.get();
    // A control under a popup belongs on the popup's drop-down bar, which has its own way of
    // adding. A group or the application menu takes it directly.
    handle = dynamic_cast<Command::XTPActionPopup*>(ribbon_->ControlAt(parent))
                 ? ribbon_->AddBarControl(parent, std::move(control))
                 : ribbon_->AddControl(parent, std::move(control));
    if (handle == 0) {
      made[index] = nullptr;
      continue;
    }
    // The nested call has its own `made`, so a `source` on a drop-down bar counts within that bar.
    // The tab is handed down and filters the nested rows as well.
    if (!row.bar.empty()) BuildControls(handle, row.bar, tab);
  }
}

// The button gets no texts here. TranslateAll sets them for the quick-access row after making it
// again.
int RibbonTranslation::AddButton(int parent, int id, int style, Command::ActionControl* source) {
  if (!ribbon_) return 0;
  std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(id);
  if (!action) {
    LogMissing(id);
    return 0;
  }
  auto button = std::make_unique<Command::XTPActionButton>(std::move(action), id, source);
  if (style != -1) button->SetStyle(style);
  return ribbon_->AddControl(parent, std::move(button));
}

void RibbonTranslation::RestoreQuickAccess() {
  if (!ribbon_) return;
  // The callback answers with the new button's index in the row, or -1 when it could not be added.
  // The count is read after the adding, so a count of 4 gives the index 3.
  ribbon_->LoadQuickAccessControls([this](QuickAccessRow& row, int id) {
    return AddButton(Host::kQuickAccess, id, -1, nullptr) ? row.Count() - 1 : -1;
  });
}

// The ids are read from the controls now in the group, not from a saved list, so ids that
// SetCustomTabCommands left out do not come back. Without a ribbon or a custom group the list is
// empty.
std::vector<int> RibbonTranslation::GetCustomTabCommands() const {
  std::vector<int> ids;
  if (!ribbon_) return ids;
  const int group = ribbon_->FindGroup(ribbon_->FindTab(CommandId::kCustomTab), CommandId::kCustomGroup);
  if (group == 0) return ids;
  for (int handle : ribbon_->Host().Children(group)) ids.push_back(ribbon_->Host().GetId(handle));
  return ids;
}

// The group exists only while it is needed: it is made for the first non-empty list, kept and
// refilled for later ones, and removed for an empty one. Without the Custom tab nothing happens.
void RibbonTranslation::SetCustomTabCommands(const std::vector<int>& ids) {
  if (!ribbon_) return;
  const int tab = ribbon_->FindTab(CommandId::kCustomTab);
  if (tab == 0) return;
  int group = ribbon_->FindGroup(tab, CommandId::kCustomGroup);
  if (group == 0) {
    if (ids.empty()) return;
    group = ribbon_->AddActionGroup(tab, CommandId::kCustomGroup);
    if (group == 0) return;
    ribbon_->Host().SetReduceLevel(group, 0);
  } else {
    if (ids.empty()) {
      ribbon_->Remove(group);
      return;
    }
    // The old controls go first, so the group ends up with the new list alone and in its order.
    for (int handle : ribbon_->Host().Children(group)) ribbon_->Remove(handle);
  }
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  for (int id : ids) {
    // Only command entries count: tabs, groups and unknown numbers drop out.
    if (!Command::ActionRegistry::Contains(id)) continue;
    std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(id);
    if (!action) continue;
    std::unique_ptr<Command::XTPActionButton> control;
    // A command already in the ribbon shows in the same form, with its drop-down.
    for (Command::ActionControl* attached : action->GetControls()) {
      // The first attached control that is a button serves as the model; controls of other classes
      // are passed over.
      if (const auto* shown = dynamic_cast<const Command::XTPActionButton*>(attached)) {
        control = shown->Clone();
        // The model may carry an id other than its command's, as when a layout row with id 10 runs
        // command 20. The id is set so that GetCustomTabCommands reports the command asked for.
        control->SetId(id);
        break;
      }
    }
    if (!control) {
      control = std::make_unique<Command::XTPActionButton>(action, id);
      control->SetCaption(texts.LoadStringById(id));
      control->SetDescription(texts.LoadPromptById(id));
    }
    // The model may begin a group in its own place; here the separator is dropped so that the
    // custom commands stand in one run.
    control->SetBeginGroup(false);
    ribbon_->AddControl(group, std::move(control));
  }
}

void RibbonTranslation::SelectTab(int index) {
  if (ribbon_) ribbon_->Host().SelectTab(index);
}

void RibbonTranslation::Retranslate() { Instance().TranslateAll(); }

// Sets the texts of one entry but not of its children. The application menu has a fixed handle, so
// its text id comes from the layout instead of the host. Plain entries have no control object, and
// then only the host gets the texts.
void RibbonTranslation::TranslateControl(int handle) {
  Host& host = ribbon_->Host();
  const int id = handle == Host::kApplicationMenu ? Ribbon::RibbonLayout::kApplicationButton : host.GetId(handle);
  Command::XTPActionButton* control = ribbon_->ControlAt(handle);
  // A selector shows its choice in the new language.
  if (auto* selector = dynamic_cast<SelectorCombo*>(control)) selector->Relabel();
  const bool actionEdit = dynamic_cast<Command::XTPActionEdit*>(control) != nullptr;
  const RibbonControlTexts texts = RibbonControlText::Split(RibbonControlText::Of(id), id, actionEdit);
  // A part that the split text does not have leaves the present text in place. The others go to
  // both the host and the control object, to keep the two in step.
  if (texts.caption) {
    host.SetCaption(handle, *texts.caption);
    if (control) control->SetCaption(*texts.caption);
  }
  if (texts.tooltip) {
    host.SetTooltip(handle, *texts.tooltip);
    if (control) control->SetTooltip(*texts.tooltip);
  }
  if (texts.description) {
    host.SetDescription(handle, *texts.description);
    if (control) control->SetDescription(*texts.description);
  }
}

// Goes down through all levels of drop-down bars and ends where an entry has no children. The
// entry itself is not translated, so callers do that first.
void RibbonTranslation::TranslateSubControls(int handle) {
  for (int child : ribbon_->Host().Children(handle)) {
    TranslateControl(child);
    TranslateSubControls(child);
  }
}

void RibbonTranslation::TranslateAll() {
  if (!ribbon_) return;
  Host& host = ribbon_->Host();
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  const int language = texts.GetCurrentLanguage();
  host.SetFontFace(Dialogs::UIFontProvider::GetCurrentFaceName());
  for (int tab : host.Children(Host::kTabs)) {
    std::wstring caption = texts.LoadStringById(host.GetId(tab));
    // The language is passed along because the rules for upper case differ between languages.
    Common::ToUpperForLanguage(caption, language);
    host.SetCaption(tab, caption);
    for (int group : host.Children(tab)) {
      // A group shows its short text; its fold button takes the same.
      host.SetCaption(group, texts.LoadStringById(host.GetId(group)));
      for (int control : host.Children(group)) {
        TranslateControl(control);
        TranslateSubControls(control);
      }
    }
  }
  TranslateControl(Host::kApplicationMenu);
  // TranslateControl has just set the caption in its ordinary case, so it is read back and raised
  // afterwards. In the other order the capitals would be overwritten.
  std::wstring application = host.GetCaption(Host::kApplicationMenu);
  Common::ToUpperForLanguage(application, language);
  host.SetCaption(Host::kApplicationMenu, application);
  TranslateSubControls(Host::kApplicationMenu);

  // The quick-access buttons are made again in the new language, each keeping its visibility.
  if (ribbon_->Count() == 0) return;
  TranslateControl(Host::kQuickAccessMenu);
  QuickAccessBottons quick;
  // The visibility mask is worked out as an argument, before Restore begins, so it still describes
  // the old row.
  quick.Restore(quick.GetVisibleMask(ribbon_), ribbon_, [this](QuickAccessRow& row, int id) {
    return AddButton(Host::kQuickAccess, id, -1, nullptr) ? row.Count() - 1 : -1;
  });
  // This has to follow the rebuilding, because the new buttons come from AddButton without texts.
  for (int control : host.Children(Host::kQuickAccess)) TranslateControl(control);
}

}  // namespace Ribbon
