#include "main/frame/status_bar/status_bar_creator.h"

#include <algorithm>
#include <cwchar>

#include "main/command/actions/action.h"
#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_value_button.h"
#include "main/command/settings/zoom_steps.h"
#include "main/frame/status_bar/status_bar_page_edit.h"
#include "main/frame/status_bar/xt_action_button.h"
#include "main/frame/status_bar/xt_action_label.h"
#include "main/frame/status_bar/xt_action_menu_button.h"
#include "main/frame/status_bar/xt_action_zoom_slider.h"

namespace Frame {

using Platform::Ui::StatusBarHost;
using PaneKind = Platform::Ui::StatusBarHost::PaneKind;

namespace {

constexpr int kFindEditWidth = 84;
constexpr int kSpacerWidth = 5;

std::wstring ZoomCaption(int percent) { return std::to_wstring(percent) + L" %"; }

}  // namespace

StatusBarCreator::StatusBarCreator(StatusBarHost& bar, StatusBarContext context,
                                   StatusBarFindEdit::Services findServices)
    : bar_(bar), context_(std::move(context)), findServices_(std::move(findServices)) {}

// The controls detach from their actions before the bar goes.
StatusBarCreator::~StatusBarCreator() { controls_.clear(); }

template <typename Control, typename... Args>
Control* StatusBarCreator::Add(Args&&... args) {
  auto control = std::make_unique<Control>(std::forward<Args>(args)...);
  Control* raw = control.get();
  controls_.push_back(std::move(control));
  return raw;
}

void StatusBarCreator::AddButton(int id, Command::ActionControl* executor) {
  Add<XTActionButton>(context_.action(id), id, bar_, executor);
}

XTActionMenuButton* StatusBarCreator::AddMenu(int id, int captionId, const std::vector<int>& items) {
  auto* menu = Add<XTActionMenuButton>(context_.action(id), id, bar_);
  menu->SetCaptionLabel(captionId, L"");
  for (int item : items) menu->AddControl(std::make_unique<Command::XTPActionButton>(context_.action(item), item));
  menus_.push_back(menu);
  return menu;
}

void StatusBarCreator::Create(bool visible) {
  bar_.SetVisible(visible);
  bar_.SetMinimumHeight(kMinimumHeight);

  const int label = bar_.AddPane(kFindLabel, PaneKind::Text);
  bar_.SetPadding(label, {0, 0, 5, 0});
  bar_.SetMargins(label, {10, 0, 0, 3});
  const int findPane = bar_.AddPane(CommandId::kQuickFind, PaneKind::Edit);
  bar_.SetWidth(findPane, kFindEditWidth);
  findEdit_ = Add<StatusBarFindEdit>(context_.action(CommandId::kQuickFind), CommandId::kQuickFind, bar_, findPane,
                                     context_, findServices_);
  // The search button runs the search with the box's text.
  AddButton(CommandId::kQuickFind, findEdit_);

  const int spacer = bar_.AddPane(kCentringSpacer, PaneKind::Spacer);
  bar_.SetWidth(spacer, kSpacerWidth);
  bar_.SetBorders(spacer, false);

  AddButton(CommandId::kGoToHomePage);
  AddButton(CommandId::kGoToPrevPage);
  const int pagePane = bar_.AddPane(CommandId::kGoToPage, PaneKind::Edit);
  bar_.SetWidth(pagePane, 0);
  pageEdit_ =
      Add<StatusBarPageEdit>(context_.action(CommandId::kGoToPage), CommandId::kGoToPage, bar_, pagePane, context_);
  const int countPane = bar_.AddPane(kPageCount, PaneKind::Label);
  bar_.SetMargins(countPane, {0, 0, 0, 3});
  Add<XTActionLabel>(context_.action(CommandId::kGoToPage), bar_)->SetPane(countPane);
  AddButton(CommandId::kGoToNextPage);
  AddButton(CommandId::kGoToEndPage);

  const int stretch = bar_.AddPane(kStretchSpacer, PaneKind::Spacer);
  bar_.SetWidth(stretch, kSpacerWidth);
  bar_.SetStretch(stretch, true);
  bar_.SetBorders(stretch, false);

  AddButton(CommandId::kFullscreen);
  AddMenu(CommandId::kFittingMenu, CommandId::kFittingGroup,
          {CommandId::kFitPage, CommandId::kFitWidth, CommandId::kActualSize});
  AddMenu(CommandId::kPageLayoutMenu, CommandId::kPageLayoutGroup,
          {CommandId::kSingle, CommandId::kContinuous, CommandId::kFacing, CommandId::kFacingContinuous,
           CommandId::kFlipper});
  XTActionMenuButton* zoomMenu = Add<XTActionMenuButton>(context_.action(CommandId::kZoom), CommandId::kZoom, bar_);
  zoomMenu->SetCaptionLabel(CommandId::kZoomGroup, L"");
  for (auto step = Command::ZoomSteps::kSteps.rbegin(); step != Command::ZoomSteps::kSteps.rend(); ++step) {
    auto button = std::make_unique<Command::XTPActionValueButton<int>>(context_.action(CommandId::kZoom),
                                                                       CommandId::kZoom, *step);
    button->SetCaption(ZoomCaption(*step));
    zoomMenu->AddControl(std::move(button));
  }
  menus_.push_back(zoomMenu);
  slider_ = Add<XTActionZoomSlider>(context_.action(CommandId::kZoom), CommandId::kZoom, bar_);

  bar_.onClick = [this](int pane) { OnClick(pane); };
  bar_.onSlider = [this](int pane, int code, int position) { OnSlider(pane, code, position); };
  bar_.onEditInput = [this](int pane, const Platform::Ui::InputEvent& event) { return OnEditInput(pane, event); };
  bar_.onResized = [this] { CentreNavigationGroup(); };
  bar_.onEditFocusLost = [this](int pane) {
    if (pageEdit_ && pageEdit_->GetPane() == pane) pageEdit_->OnKillFocus();
  };
  Recaption();
}

// The buttons have no pictures yet: each shows its short text instead (the zoom menu until its
// action reports the zoom).
void StatusBarCreator::ShowCaption(int pane) {
  const PaneKind kind = bar_.GetPaneKind(pane);
  if (kind != PaneKind::Button && kind != PaneKind::MenuButton) return;
  const int id = bar_.GetPaneId(pane);
  if (context_.longText) bar_.SetText(pane, context_.longText(id == CommandId::kQuickFind ? CommandId::kFind : id));
}

XTActionMenuButton* StatusBarCreator::GetMenu(int id) const {
  for (XTActionMenuButton* menu : menus_)
    if (menu->GetId() == id) return menu;
  return nullptr;
}

void StatusBarCreator::OnClick(int pane) {
  for (const auto& control : controls_) {
    if (auto* button = dynamic_cast<XTActionButton*>(control.get()); button && button->GetPane() == pane) {
      button->Execute();
      return;
    }
  }
}

bool StatusBarCreator::OnEditInput(int pane, const Platform::Ui::InputEvent& event) {
  XTActionEdit* edit = nullptr;
  if (findEdit_ && findEdit_->GetPane() == pane) edit = findEdit_;
  if (pageEdit_ && pageEdit_->GetPane() == pane) edit = pageEdit_;
  if (!edit) return false;
  // The edit moves its caret and selection itself: the text is changed where it shows them, and
  // shows the caret where the change left it.
  std::size_t start = 0;
  std::size_t end = 0;
  bar_.GetEditSelection(pane, start, end);
  edit->SetSelection(start, end);
  const bool consumed = EditInput(*edit, event);
  if (consumed) bar_.SetEditSelection(pane, edit->GetSelectionStart(), edit->GetSelectionEnd());
  return consumed;
}

bool StatusBarCreator::EditInput(XTActionEdit& edit, const Platform::Ui::InputEvent& event) {
  const bool control = (event.modifiers & Platform::Ui::Modifier::Control) != 0;
  if (event.kind == Platform::Ui::InputKind::KeyDown) {
    // Enter runs the command; Escape comes as a character, which the find box acts on.
    if (event.virtualKey == XTActionEdit::kEnter) return edit.OnKeyDown(XTActionEdit::kEnter);
    if (event.virtualKey == Platform::Ui::VirtualKey::Back) return edit.OnChar(8);
    if (event.virtualKey == Platform::Ui::VirtualKey::Delete && !control) {
      edit.DeleteForward();
      return true;
    }
    if (event.virtualKey == 'A' && control) {
      edit.SetSelection(0, edit.GetText().size());
      return true;
    }
    if (event.virtualKey == 'V' && control) return edit.OnChar(22);
    return false;
  }
  if (event.kind != Platform::Ui::InputKind::Char) return false;
  return edit.OnChar(static_cast<wchar_t>(event.character));
}

void StatusBarCreator::OnSlider(int pane, int code, int position) {
  if (slider_ && slider_->GetPane() == pane) slider_->OnScroll(code, position);
}

void StatusBarCreator::Recaption() {
  const auto whole = [this](int id) { return context_.wholeText ? context_.wholeText(id) : std::wstring(); };
  const auto longText = [this](int id) { return context_.longText ? context_.longText(id) : std::wstring(); };
  for (int pane = 0; pane < bar_.GetPaneCount(); ++pane) {
    const int id = bar_.GetPaneId(pane);
    if (id == kFindLabel) {
      bar_.SetText(pane, whole(id));
      bar_.SetWidth(pane, bar_.MeasureText(whole(id)));
    } else if (id == CommandId::kQuickFind) {
      bar_.SetTooltip(pane, longText(CommandId::kFind));
    } else if (bar_.GetPaneKind(pane) == PaneKind::Slider) {
      bar_.SetTooltip(pane, longText(CommandId::kZoomIn) + L"\n" + longText(CommandId::kZoomOut));
    } else {
      bar_.SetTooltip(pane, whole(id));
    }
    ShowCaption(pane);
  }
  for (XTActionMenuButton* menu : menus_) {
    menu->SetCaptionLabelText(longText(menu->GetCaptionLabelId()));
    for (const auto& item : menu->GetControls()) {
      // The zoom steps keep their percentages.
      if (!dynamic_cast<Command::XTPActionValueButton<int>*>(item.get())) item->SetCaption(longText(item->GetId()));
    }
  }
  if (context_.faceName) bar_.SetFontFace(context_.faceName());
  for (int id : {CommandId::kGoToPage, CommandId::kZoom})
    if (const std::shared_ptr<Command::Action> action = context_.action(id)) action->Refresh(Command::EmptyParams);
  CentreNavigationGroup();
}

void StatusBarCreator::CentreNavigationGroup() {
  const int spacer = bar_.FindPane(kCentringSpacer);
  const int page = bar_.FindPane(CommandId::kGoToPage);
  const int count = bar_.FindPane(kPageCount);
  if (spacer < 0 || page < 0 || count < 0) return;
  const auto width = [this](int id) {
    const int pane = bar_.FindPane(id);
    return pane < 0 ? 0 : bar_.GetWidth(pane);
  };
  int d = 0;
  if (bar_.GetText(page).empty() && bar_.GetText(count).empty()) {
    const int prev = bar_.FindPane(CommandId::kGoToPrevPage);
    const int next = bar_.FindPane(CommandId::kGoToNextPage);
    if (prev >= 0 && next >= 0) d = bar_.GetLeft(next) - (bar_.GetLeft(prev) + bar_.GetWidth(prev));
  } else {
    d = (width(kPageCount) + width(CommandId::kGoToPage)) / 2;
  }
  const int w = bar_.GetFrameClientWidth();
  const int g = width(CommandId::kGoToHomePage) + width(CommandId::kGoToEndPage) + width(kPageCount) +
                width(CommandId::kGoToNextPage) + width(CommandId::kGoToPrevPage) + width(CommandId::kGoToPage);
  int f = 0;
  for (int pane = 0; pane < bar_.GetPaneCount(); ++pane) {
    const int id = bar_.GetPaneId(pane);
    if (id == kFindLabel || id == CommandId::kQuickFind) f += bar_.GetWidth(pane);
  }
  // A narrow frame would make the width negative.
  bar_.SetWidth(spacer, std::max(w / 2 - g / 2 - d - f, 0));
}

void StatusBarCreator::ToggleVisible() { bar_.SetVisible(!bar_.IsVisible()); }

}  // namespace Frame
