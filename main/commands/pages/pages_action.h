#pragma once
// The base of the page commands: around the command's own dialog and change it selects the edit
// tool; the document's controller marks the document modified after a change and tells its views,
// which lay themselves and the thumbnails out anew. The commands are off without a view, in the page-flip layout, under
// the crop and clipping tools, and when the document's permissions do not offer their kind.

#include <initializer_list>

#include "main/command/actions/action_params.h"
#include "main/commands/table/command_action.h"

namespace Platform::Ui {
class Window;
}
namespace Command {
class DocumentPort;
class ViewPagesPort;
}  // namespace Command

namespace Commands {

class PagesAction : public CommandAction {
 public:
  // `kind` is the permission kind of the command; `pageList` whether the change can alter the page
  // list (the page number box and the zoom depend on it then).
  PagesAction(unsigned kind, bool pageList);

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams&) override { UpdateFor(kind_); }

  // The command's dialog and change; `currentPage` 1-based. True when the document changed.
  virtual bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
                       const Command::ActionParams& params) = 0;

  // The 0-based page a dialog opens on: the run's page (the thumbnails give theirs), else the
  // current page's.
  static int StartPage(int currentPage, const Command::ActionParams& params);

 protected:
  void UpdateFor(unsigned kind);
  // Asks the permissions, showing the refusal.
  static bool Allowed(unsigned kind);
  // The active view's document once it has finished loading; null otherwise.
  static Command::DocumentPort* LoadedDocument();
  unsigned Kind() const { return kind_; }

 private:
  unsigned kind_;
};

}  // namespace Commands
