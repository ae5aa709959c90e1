#include "main/commands/program/change_style_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/ribbon/bar/ribbon_translation.h"
#include "platform/ui/window_frame.h"

namespace Commands {

namespace {

Platform::Ui::ColorTheme ThemeOf(unsigned int style) {
  switch (style) {
    case ChangeStyleAction::kWhiteStyle: return Platform::Ui::ColorTheme::White;
    case ChangeStyleAction::kBlackStyle: return Platform::Ui::ColorTheme::Black;
    case ChangeStyleAction::kRedStyle: return Platform::Ui::ColorTheme::Red;
    default: return Platform::Ui::ColorTheme::Default;
  }
}

}  // namespace

void ChangeStyleAction::Execute(const Command::ActionParams& params) {
  if (const auto* style = Command::AsParams<unsigned int>(params)) ApplyStyle(style->value);
}

void ChangeStyleAction::Update(const Command::ActionParams&) {
  if (currentStyle_ == 0 || !applied_) {
    currentStyle_ = kDefaultStyle;
    ApplyStyle(kDefaultStyle);
  }
  SetEnabled(Command::HasMainFrame());
}

void ChangeStyleAction::GetValue(Command::ActionParams& out) {
  if (auto* style = dynamic_cast<Command::Params<unsigned int>*>(&out)) {
    style->value = currentStyle_;
  } else if (auto* light = dynamic_cast<Command::Params<bool>*>(&out)) {
    light->value = IsLightStyle(currentStyle_);
  }
}

void ChangeStyleAction::ApplyStyle(unsigned int style) {
  currentStyle_ = style;
  if (!Command::HasMainFrame()) return;
  // Every window takes the palette and redraws, the panes and the frame among them.
  Platform::Ui::SetApplicationColorTheme(ThemeOf(style));
  // The default style keeps the button as the ribbon was built with it, icon beside caption.
  Ribbon::RibbonTranslation::Instance().SetApplicationButtonCaptionOnly(IsLightStyle(style));
  applied_ = true;
}

}  // namespace Commands
