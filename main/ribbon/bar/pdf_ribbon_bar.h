#pragma once
// The main window's ribbon: the command-bound tabs, groups and controls over the platform's ribbon
// host. It owns the controls' models, shows each model's state on its control as soon as it is
// made and on every change, runs a model when its control is used, selects the tool that a tab
// calls for when it becomes current, and gives the quick-access row to the quick-access classes.
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "main/command/command_ids.h"
#include "main/ribbon/bar/quick_access_buttons.h"
#include "platform/ui/ribbon_host.h"

namespace Command {
class ActionControl;
class XTPActionButton;
class XTPActionGroup;
class XTPActionTab;
}  // namespace Command

namespace Ribbon {

class PDFRibbonBar : public QuickAccessRow {
 public:
  static constexpr int kDeleteStamp = 2637;

  explicit PDFRibbonBar(Platform::Ui::RibbonHost& host);
  ~PDFRibbonBar() override;
  PDFRibbonBar(const PDFRibbonBar&) = delete;
  PDFRibbonBar& operator=(const PDFRibbonBar&) = delete;

  Platform::Ui::RibbonHost& Host() { return host_; }

  // A tab bound to the id, after the others, with an empty caption; its handle, 0 when the id has
  // no action.
  int AddActionTab(int id);
  // A group bound to the id at the end of the tab; its handle, 0 when it cannot be made.
  int AddActionGroup(int tab, int id);
  // Puts a control's model (and the models of its drop-down bar) under `parent`: a group, a popup's
  // handle, the application menu or the quick-access row; its handle, 0 for a null model.
  int AddControl(int parent, std::unique_ptr<Command::XTPActionButton> control);
  // Appends a control's model to the drop-down bar of the popup at `popup` and shows it there; its
  // handle, 0 when `popup` is no popup.
  int AddBarControl(int popup, std::unique_ptr<Command::XTPActionButton> control);
  // A control of the host that no command stands behind (a gallery, the recent files, exit).
  // Using one reaches onPlainExecute.
  int AddPlain(int parent, int id, Platform::Ui::RibbonHost::ControlKind kind);
  // Removes a tab, group or control with what it holds.
  void Remove(int handle);

  // The model of a control, or null (tabs, groups, plain controls).
  Command::XTPActionButton* ControlAt(int handle) const;
  Command::XTPActionTab* TabAt(int handle) const;
  Command::XTPActionGroup* GroupAt(int handle) const;
  // The handle of a tab by id, of a group of a tab by id; 0 when missing.
  int FindTab(int id) const;
  int FindGroup(int tab, int id) const;

  // A key in the field of an edit or combo (VirtualKey numbers, Modifier bits): Escape gives up
  // what was typed; Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes as in the document view, the
  // typing given up first. True when the key was taken.
  bool FieldKey(int handle, int key, unsigned modifiers);
  // The toolkit's notification: `index` became the current tab.
  void OnTabChanged(int index);
  bool IsEditTabSelected() const;
  // Tab changes run no command until the builder has finished.
  void SetBuilding(bool building) { building_ = building; }

  // The saved quick-access set, rebuilt through `factory`; and the set saved.
  void LoadQuickAccessControls(const QuickAccessFactory& factory);
  void SaveQuickAccessControls();

  std::function<void(int handle)> onPlainExecute;
  // An item of a gallery that no selector shows was picked (its index in the collection).
  std::function<void(int handle, int index)> onGalleryPick;
  // Whether the stamps gallery's current stamp is one the user stored (and so may delete); unset
  // while no stamp store stands behind the gallery.
  std::function<bool()> currentStampIsStored;
  // While the menu of a right click on a gallery item is up: that item's index in the gallery's
  // collection, which the menu acts on; -1 otherwise.
  int GetRightClickedItem() const { return rightClickedItem_; }
  // How a tab change runs its tool command, and a field's undo and redo theirs; the registry's by
  // default.
  std::function<void(int id)> runCommand;

  // QuickAccessRow
  int Count() const override;
  int Id(int index) const override;
  bool IsHidden(int index) const override;
  void SetHidden(int index, bool hidden) override;
  void RemoveAll() override;

 private:
  int Attach(int parent, Command::XTPActionButton& control);
  void Push(int handle, const Command::XTPActionButton& control);
  void Execute(int handle);
  // The menu of a right click on `handle` (0: the bar itself).
  void ShowContextMenu(int handle, int x, int y);

  Platform::Ui::RibbonHost& host_;
  // Models of the controls put in directly; the models of drop-down bars belong to their popup.
  std::map<int, std::unique_ptr<Command::XTPActionButton>> owned_;
  std::map<int, Command::XTPActionButton*> controls_;
  std::map<int, std::unique_ptr<Command::XTPActionTab>> tabs_;
  std::map<int, std::unique_ptr<Command::XTPActionGroup>> groups_;
  bool building_ = false;
  int rightClickedItem_ = -1;
};

}  // namespace Ribbon
