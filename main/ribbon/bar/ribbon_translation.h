#pragma once
// The ribbon builder: one process-wide object that builds the main frame's ribbon (or, in hidden
// mode, its fixed toolbar) from the layout table, gives every tab, group and control its texts
// from the translation tables and again on every change of the interface language, keeps the
// quick-access row and fills the user's custom group. It points at the bar the frame owns and
// forgets it when the bar goes. GUI thread only.

#include <boost/signals2/connection.hpp>
#include <memory>
#include <span>
#include <vector>

#include "main/ribbon/bar/ribbon_layout.h"

namespace Command {
class ActionControl;
class XTPActionButton;
}  // namespace Command

namespace Platform::Ui {
class RibbonHost;
class ToolBarHost;
}  // namespace Platform::Ui

namespace Ribbon {

class HiddenModeToolbar;
class PDFRibbonBar;
class RibbonServices;

// namespace Platform::Ui

class RibbonTranslation {
 public:
  static RibbonTranslation& Instance();

  // Builds the ribbon into `host`; the frame keeps the bar, which must go before `services`.
  std::unique_ptr<PDFRibbonBar> CreateRibbon(Platform::Ui::RibbonHost& host, RibbonServices& services);
  // Builds the hidden mode's toolbar with its texts.
  std::unique_ptr<HiddenModeToolbar> CreateToolbar(Platform::Ui::ToolBarHost& bar);
  // The frame's bar goes.
  void Forget(const PDFRibbonBar* ribbon);

  // Rebuilds the quick-access row from the saved settings; nothing without a ribbon.
  void RestoreQuickAccess();
  // Every text of the ribbon again in the current language; nothing without a ribbon.
  static void Retranslate();

  // The commands of the custom group (2594 on the Custom tab), in order.
  std::vector<int> GetCustomTabCommands() const;
  // Replaces the custom group's controls: an empty list removes the group, ids that are no
  // commands are left out.
  void SetCustomTabCommands(const std::vector<int>& ids);
  void SelectTab(int index);
  // The application button shows its caption alone, or its icon beside it; nothing without a
  // ribbon.
  void SetApplicationButtonCaptionOnly(bool captionOnly);

  // Null in hidden mode and without a frame.
  PDFRibbonBar* GetRibbon() const { return ribbon_; }
  // A button bound to the id under `parent` with the source; `style` -1 keeps the automatic one.
  // Its handle, 0 when the id has no action.
  int AddButton(int parent, int id, int style, Command::ActionControl* source);

 private:
  RibbonTranslation();
  void Connect();
  void CreateTabs();
  void BuildControls(int parent, std::span<const RibbonControlRow> rows, int tab);
  std::unique_ptr<Command::XTPActionButton> MakeControl(const RibbonControlRow& row,
                                                        std::span<Command::XTPActionButton* const> made);
  void TranslateControl(int handle);
  void TranslateSubControls(int handle);
  void TranslateAll();

  PDFRibbonBar* ribbon_ = nullptr;
  RibbonServices* services_ = nullptr;
  // The recent-files list of the application menu.
  int recentFiles_ = 0;
  boost::signals2::connection languageChanged_;
};

}  // namespace Ribbon
