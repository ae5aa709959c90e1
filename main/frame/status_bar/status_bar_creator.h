#pragma once
// Builds the main frame's status bar: quick find, the page navigation group kept centred under
// the document, full screen, the fit, layout and zoom menus and the zoom slider, each pane bound
// to its command. It re-captions the bar on a language change. GUI thread only; the frame owns
// it and the bar, and the creator's controls go before the bar.

#include <memory>
#include <vector>

#include "main/command/command_ids.h"
#include "main/frame/status_bar/status_bar_context.h"
#include "main/frame/status_bar/status_bar_find_edit.h"
#include "platform/ui/status_bar_host.h"

namespace Command {
class ActionControl;
}  // namespace Command
namespace Frame {

class StatusBarPageEdit;
class XTActionLabel;
class XTActionMenuButton;
class XTActionEdit;
class XTActionZoomSlider;

class StatusBarCreator {
 public:
  // The ids of the panes that run no command, left to right; the others take their command's id.
  static constexpr int kFindLabel = 1905;
  static constexpr int kCentringSpacer = 1914;
  static constexpr int kPageCount = 1939;
  static constexpr int kStretchSpacer = 1915;
  static constexpr int kMinimumHeight = 24;

  StatusBarCreator(Platform::Ui::StatusBarHost& bar, StatusBarContext context,
                   StatusBarFindEdit::Services findServices = {});
  ~StatusBarCreator();
  StatusBarCreator(const StatusBarCreator&) = delete;
  StatusBarCreator& operator=(const StatusBarCreator&) = delete;

  void Create(bool visible);
  void Recaption();
  void CentreNavigationGroup();
  void ToggleVisible();

  StatusBarFindEdit* GetFindEdit() const { return findEdit_; }
  StatusBarPageEdit* GetPageEdit() const { return pageEdit_; }
  XTActionZoomSlider* GetZoomSlider() const { return slider_; }
  XTActionMenuButton* GetMenu(int id) const;
  // The bar's slider and click events reach the controls through these.
  void OnClick(int pane);
  void OnSlider(int pane, int code, int position);
  // A key or character typed into the find box or the page box; true when it was taken.
  bool OnEditInput(int pane, const Platform::Ui::InputEvent& event);

 private:
  bool EditInput(XTActionEdit& edit, const Platform::Ui::InputEvent& event);
  template <typename Control, typename... Args>
  Control* Add(Args&&... args);
  void AddButton(int id, Command::ActionControl* executor = nullptr);
  XTActionMenuButton* AddMenu(int id, int captionId, const std::vector<int>& items);
  void ShowCaption(int pane);

  Platform::Ui::StatusBarHost& bar_;
  StatusBarContext context_;
  StatusBarFindEdit::Services findServices_;
  std::vector<std::unique_ptr<Command::ActionControl>> controls_;
  StatusBarFindEdit* findEdit_ = nullptr;
  StatusBarPageEdit* pageEdit_ = nullptr;
  XTActionZoomSlider* slider_ = nullptr;
  std::vector<XTActionMenuButton*> menus_;
};

}  // namespace Frame
