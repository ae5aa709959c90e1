#pragma once
// An icon in the desktop's notification area, served for a program of views: a tip and a balloon
// message translated through the parameters' localizer, and on a right click a pop-up menu of
// commands. Its message endpoint stands where a view's window does: it is open from construction
// until Close has run (the GUI loop is locked meanwhile), the invoker's calls from other threads
// run on it, and the icon's clicks and the notification area's return arrive as its messages.
// It shows no page. GUI thread only, but for BeginInvoke.

#include <boost/core/noncopyable.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <memory>
#include <string>
#include <vector>

#include "panekit/common/invoker.h"
#include "panekit/view/html_view.h"

namespace Platform::Ui {
class TrayIcon;
}

namespace Panekit {

class TrayView : private boost::noncopyable, public Common::Invoker<TrayView> {
 public:
  using Action = boost::function<void()>;
  // Menu item flags, as the menus of the system take them.
  static constexpr unsigned kMenuGrayed = 0x1, kMenuDisabled = 0x2, kMenuChecked = 0x8, kMenuSeparator = 0x800;
  // The longest texts the notification area takes.
  static constexpr std::size_t kTipLength = 127, kBalloonTextLength = 127, kBalloonTitleLength = 63;
  static constexpr int kBalloonMilliseconds = 3000;

  struct MenuItem {
    Action action;
    std::wstring text;  // shown as it is, not translated
    unsigned flags = 0;
  };

  // The desktop's tray icon, or `icon` in its place.
  explicit TrayView(const HtmlView::Parameters& parameters);
  TrayView(const HtmlView::Parameters& parameters, std::shared_ptr<Platform::Ui::TrayIcon> icon);
  // Ends the endpoint when Close has not; the icon leaves the area with the view.
  virtual ~TrayView();

  void Show();
  void Hide();
  void SetTip(const std::wstring& tip);
  // The icon's picture: resource "ICON" named by the number (its low 16 bits) in the parameters' module.
  void SetIcon(int iconId);
  void AddMenu(const std::wstring& text, Action action, unsigned flags = 0);
  void ClearMenuContainer();
  void ShowToolTip(const std::wstring& title, const std::wstring& text);
  // Queues the end: the icon is removed and the endpoint closed on the GUI thread; returns at once.
  void Close();
  bool IsOpen() const { return open_; }
  void OnLocalize(boost::shared_ptr<ILocale> locale);

  virtual std::wstring tr(const std::wstring& key);
  // A click on the icon (a mouse message number): the right button's release opens the menu.
  virtual void ProcessMessage(unsigned message);

  // Runs the endpoint's procedure now (the invoker's calls and the icon's clicks arrive this way).
  MessageResult SendMessage(MessageCode message, MessageWParam wParam, MessageLParam lParam);

 private:
  virtual void ShowPopupMenu();
  // The one way to the notification area: add, modify or delete the icon.
  enum class Notify { Add, Modify, Delete };
  void ShellNotify(Notify what);
  void CreateHtmlWindow();
  void Destroy();
  MessageResult WndProc(MessageCode message, MessageWParam wParam, MessageLParam lParam);
  const wchar_t* GetWindowdClassName() const { return L"Panekit::TrayView"; }

  const unsigned taskbarCreatedMessage_;
  bool shown_ = false;
  int iconId_ = 0;
  std::wstring tip_;
  std::vector<boost::shared_ptr<MenuItem>> menuItems_;
  HtmlView::Parameters parameters_;
  std::shared_ptr<Platform::Ui::TrayIcon> icon_;
  bool open_ = false;
  // Where the pointer was at the icon's last click, in desktop pixels.
  int clickX_ = 0, clickY_ = 0;
  boost::signals2::scoped_connection localeConnection_;
  // Cleared with the view, so that a Close posted before it ended finds nothing to do.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Panekit
