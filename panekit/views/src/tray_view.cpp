#include "panekit/views/tray_view.h"

#include <boost/make_shared.hpp>

#include "panekit/common/registered_message.h"
#include "platform/resources.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/tray_icon.h"

namespace Panekit {

namespace {

// The endpoint's messages, numbered as the window messages they stand for.
constexpr MessageCode kTrayCreate = 0x0001, kTrayDestroy = 0x0002, kTrayClose = 0x0010, kTrayCallback = 0x0400;

std::wstring CutTo(const std::wstring& text, std::size_t length) { return text.substr(0, length); }

}  // namespace

TrayView::TrayView(const HtmlView::Parameters& parameters) : TrayView(parameters, Platform::Ui::MakeTrayIcon()) {}

TrayView::TrayView(const HtmlView::Parameters& parameters, std::shared_ptr<Platform::Ui::TrayIcon> icon)
    : taskbarCreatedMessage_(Common::RegisterMessageName(L"TaskbarCreated")),
      parameters_(parameters),
      icon_(std::move(icon)) {
  if (parameters_.localizer) {
    localeConnection_ = parameters_.localizer->AttachOnLocaleChanged(
        [this](boost::shared_ptr<ILocale> locale) { OnLocalize(std::move(locale)); });
    if (!parameters_.localizer->IsLoaded() && parameters_.storage) parameters_.localizer->Load(parameters_.storage);
  }
  if (icon_) {
    icon_->onMouse = [this](unsigned message, int x, int y) {
      clickX_ = x;
      clickY_ = y;
      SendMessage(kTrayCallback, 0, static_cast<MessageLParam>(message));
    };
    // The notification area made anew (a panel restarted) takes the icon again.
    icon_->onAvailabilityChanged = [this](bool available) {
      if (available) SendMessage(taskbarCreatedMessage_, 0, 0);
    };
  }
  CreateHtmlWindow();
}

TrayView::~TrayView() {
  alive_.reset();
  Destroy();
  if (icon_) {
    icon_->onMouse = nullptr;
    icon_->onAvailabilityChanged = nullptr;
  }
}

void TrayView::CreateHtmlWindow() {
  SendMessage(kTrayCreate, 0, 0);
  if (parameters_.localizer) OnLocalize(parameters_.localizer->GetLocale());
}

void TrayView::Destroy() {
  if (open_) SendMessage(kTrayDestroy, 0, 0);
}

void TrayView::Show() {
  shown_ = true;
  ShellNotify(Notify::Add);
}

void TrayView::Hide() {
  ShellNotify(Notify::Delete);
  shown_ = false;
}

void TrayView::SetTip(const std::wstring& tip) {
  tip_ = tip;
  ShellNotify(Notify::Modify);
}

void TrayView::SetIcon(int iconId) {
  iconId_ = iconId;
  ShellNotify(Notify::Modify);
}

void TrayView::AddMenu(const std::wstring& text, Action action, unsigned flags) {
  auto item = boost::make_shared<MenuItem>();
  item->action = std::move(action);
  item->text = text;
  item->flags = flags;
  menuItems_.push_back(std::move(item));
}

void TrayView::ClearMenuContainer() { menuItems_.clear(); }

void TrayView::OnLocalize(boost::shared_ptr<ILocale>) { ShellNotify(Notify::Modify); }

std::wstring TrayView::tr(const std::wstring& key) {
  return parameters_.localizer ? parameters_.localizer->GetString(key) : key;
}

void TrayView::ShellNotify(Notify what) {
  if (!shown_ || !icon_) return;
  if (what == Notify::Delete) {
    icon_->Hide();
    return;
  }
  std::span<const std::uint8_t> picture;
  if (parameters_.hInstance != nullptr) {
    const auto found = parameters_.hInstance->Find(L"ICON", std::to_wstring(iconId_ & 0xFFFF));
    if (found) picture = *found;
  }
  // The area's answer is not examined: without one the icon comes back with the area.
  icon_->Show(picture, CutTo(tr(tip_), kTipLength));
}

void TrayView::ShowToolTip(const std::wstring& title, const std::wstring& text) {
  if (!shown_ || !icon_) return;
  icon_->ShowMessage(CutTo(tr(title), kBalloonTitleLength), CutTo(tr(text), kBalloonTextLength), kBalloonMilliseconds);
}

void TrayView::Close() {
  Platform::Ui::GuiThread::Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) SendMessage(kTrayClose, 0, 0);
  });
}

void TrayView::ProcessMessage(unsigned message) {
  if (message == Platform::Ui::TrayIcon::kRightButtonUp) ShowPopupMenu();
}

void TrayView::ShowPopupMenu() {
  if (menuItems_.empty()) return;
  Platform::Ui::Menu menu;
  for (std::size_t i = 0; i < menuItems_.size(); ++i) {
    const MenuItem& item = *menuItems_[i];
    if ((item.flags & kMenuSeparator) != 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(static_cast<int>(i + 1), item.text, (item.flags & (kMenuGrayed | kMenuDisabled)) == 0,
                (item.flags & kMenuChecked) != 0);
  }
  const int chosen = Platform::Ui::Modal::PopupMenu(menu, clickX_, clickY_);
  if (chosen < 1 || static_cast<std::size_t>(chosen) > menuItems_.size()) return;
  // The list may change while the action runs: the item stays alive for it.
  const auto item = menuItems_[static_cast<std::size_t>(chosen) - 1];
  if (item->action) item->action();
}

MessageResult TrayView::SendMessage(MessageCode message, MessageWParam wParam, MessageLParam lParam) {
  return WndProc(message, wParam, lParam);
}

MessageResult TrayView::WndProc(MessageCode message, MessageWParam wParam, MessageLParam lParam) {
  if (DispatchWindowMessage(message, wParam, lParam)) return 0;
  if (message == taskbarCreatedMessage_ && shown_) ShellNotify(Notify::Add);
  switch (message) {
    case kTrayCreate:
      open_ = true;
      SetInvokeTargetOpen(true);
      // Without a loop there is nothing to keep running.
      if (parameters_.guiLoop) parameters_.guiLoop->Lock();
      return 0;
    case kTrayDestroy:
      if (!open_) return 0;
      open_ = false;
      SetInvokeTargetOpen(false);
      if (parameters_.guiLoop) parameters_.guiLoop->UnLock();
      return 0;
    case kTrayClose:
      ShellNotify(Notify::Delete);
      Destroy();
      return 0;
    case kTrayCallback:
      if (open_) ProcessMessage(static_cast<unsigned>(lParam));
      return 0;
    default: return 0;
  }
}

}  // namespace Panekit
