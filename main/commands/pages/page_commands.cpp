// The page commands that run a page-range dialog and hand its choice to the view.

#include "core/text/caret.h"
#include "core/text/paper_sizes.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/document_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_document_files_port.h"
#include "main/command/view_pages_port.h"
#include "main/commands/pages/delete_page_action.h"
#include "main/commands/pages/move_page_action.h"
#include "main/commands/pages/page_background_action.h"
#include "main/commands/pages/page_margin_change_action.h"
#include "main/commands/pages/page_margin_setup_action.h"
#include "main/commands/pages/page_number_action.h"
#include "main/commands/pages/page_size_change_action.h"
#include "main/commands/pages/page_size_setup_action.h"
#include "main/commands/pages/remove_page_numbers_action.h"
#include "main/commands/pages/rotate_page_action.h"
#include "main/dialogs/pages/operations/delete_pages_dialog.h"
#include "main/dialogs/pages/operations/relocate_pages_dialog.h"
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"
#include "main/dialogs/pages/setup/page_background_dialog.h"
#include "main/dialogs/pages/setup/page_margin_setup_dialog.h"
#include "main/dialogs/pages/setup/page_number_dialog.h"
#include "main/dialogs/pages/setup/page_size_setup_dialog.h"
#include "main/dialogs/pages/setup/remove_page_numbers_dialog.h"
#include "platform/fontconfig_source.h"

namespace Commands {

namespace {

// Inches to points.
constexpr float kPointsPerInch = 72.0f;

}  // namespace

DeletePageAction::DeletePageAction() : PagesAction(Command::Permission::kDeletePages, true) {}

// Typical of the dialog commands here: the permission is checked before the dialog opens, anything
// but OK returns false with the view untouched, and the chosen pages then go to the view in one
// call.
bool DeletePageAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                               Command::ViewPagesPort& view, const Command::ActionParams& params) {
  if (!Allowed(Kind())) return false;
  Dialogs::DeletePagesDialog dialog(pageCount, StartPage(currentPage, params), owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  view.DeletePages(dialog.GetPageRange());
  return true;
}

MovePageAction::MovePageAction() : PagesAction(Command::Permission::kReplacePages, true) {}

// Ignores its parameters. The current page counts from 1 and the dialog's start from 0, so on page
// 5 it opens with 4.
bool MovePageAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
                             const Command::ActionParams&) {
  if (!Allowed(Kind())) return false;
  Dialogs::RelocatePagesDialog dialog(pageCount, currentPage - 1, owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  view.MovePages(dialog.GetPageRange(), dialog.GetTargetIndex());
  return true;
}

RotatePageAction::RotatePageAction() : PagesAction(Command::Permission::kRotatePages, true) {}

// The loaded document is checked before the start page's rotation is read for the dialog. The
// result is the view's own answer, so an OK alone does not count as a change.
bool RotatePageAction::Perform(int pageCount, int currentPage, Platform::Ui::Window*, Command::ViewPagesPort& view,
                               const Command::ActionParams& params) {
  if (!Allowed(Kind()) || !LoadedDocument()) return false;
  const int start = StartPage(currentPage, params);
  Dialogs::RotatePagesDialog dialog(pageCount, start, view.GetPageRotation(start));
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  const std::vector<unsigned> pages = dialog.GetPageRange();
  return view.RotatePages(pages, dialog.GetAngle());
}

PageBackgroundAction::PageBackgroundAction() : PagesAction(Command::Permission::kModifyContents, false) {}

bool PageBackgroundAction::Perform(int pageCount, int currentPage, Platform::Ui::Window*, Command::ViewPagesPort& view,
                                   const Command::ActionParams& params) {
  if (!Allowed(Kind())) return false;
  // Stays an empty function without a loaded document, so the dialog still opens but gets nothing
  // to ask about existing backgrounds.
  std::function<bool(unsigned)> hasBackground;
  // Holds the view by reference, which suffices because the dialog is local to this method.
  if (LoadedDocument()) hasBackground = [&view](unsigned page) { return view.PageHasBackground(page); };
  Dialogs::PageBackgroundDialog dialog(pageCount, StartPage(currentPage, params), hasBackground);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  view.SetPageBackground(dialog.GetPageRange(), dialog.GetColor());
  return true;
}

PageSizeChangeAction::PageSizeChangeAction() : PagesAction(Command::Permission::kModifyContents, false) {}

// The base class decides first and this only narrows its answer: a command it disabled is never
// enabled here.
void PageSizeChangeAction::Update(const Command::ActionParams& params) {
  PagesAction::Update(params);
  Command::ViewPagesPort* view = Command::GetActiveView<Command::ViewPagesPort>();
  if (IsEnabled() && !(view && view->CanSetUpPages())) Disable();
}

// Opens no dialog: the paper comes as Params<int>, and a run without it does nothing. Only the
// current page is resized.
bool PageSizeChangeAction::Perform(int, int currentPage, Platform::Ui::Window*, Command::ViewPagesPort& view,
                                   const Command::ActionParams& params) {
  const auto* paper = dynamic_cast<const Command::Params<int>*>(&params);
  if (!Allowed(Kind()) || !paper) return false;
  const Core::PaperDimensions size = Core::GetPaperSize(paper->value, Core::PaperUnit::Points);
  // A list of one page, from 0: current page 3 becomes {2}.
  view.ApplyPageSize({static_cast<unsigned>(currentPage - 1)}, size.width, size.height);
  return true;
}

PageMarginChangeAction::PageMarginChangeAction() : PagesAction(Command::Permission::kModifyContents, false) {}

// Same order as for the page size: the base class first, then the view must be able to set up
// pages.
void PageMarginChangeAction::Update(const Command::ActionParams& params) {
  PagesAction::Update(params);
  Command::ViewPagesPort* view = Command::GetActiveView<Command::ViewPagesPort>();
  if (IsEnabled() && !(view && view->CanSetUpPages())) Disable();
}

// The presets are written in inches and returned in points, so kModerate's 0.75 and 1.0 become 54
// and 72. An item outside the four keeps the zeros of the initialiser and yields margins of 0.
Command::ViewPagesPort::Margins PageMarginChangeAction::PresetMargins(int item) {
  Command::ViewPagesPort::Margins inches{};
  switch (item) {
    case kNormal: inches = {1.18f, 0.79f, 0.59f, 0.79f}; break;
    case kNarrow: inches = {0.5f, 0.5f, 0.5f, 0.5f}; break;
    case kModerate: inches = {0.75f, 1.0f, 0.75f, 1.0f}; break;
    case kWide: inches = {2.0f, 1.0f, 2.0f, 1.0f}; break;
    default: break;
  }
  // The reference matters: a copy would be scaled and thrown away, leaving inches.
  for (float& margin : inches) margin *= kPointsPerInch;
  return inches;
}

// The preset's item comes as Params<int>; without it nothing is applied. Unlike the page size
// command this returns the view's answer, so a false from the view is passed on.
bool PageMarginChangeAction::Perform(int, int currentPage, Platform::Ui::Window*, Command::ViewPagesPort& view,
                                     const Command::ActionParams& params) {
  const auto* item = dynamic_cast<const Command::Params<int>*>(&params);
  if (!Allowed(Kind()) || !item) return false;
  return view.ApplyPageMargins({static_cast<unsigned>(currentPage - 1)}, PresetMargins(item->value));
}

PageSizeSetupAction::PageSizeSetupAction() : PagesAction(Command::Permission::kModifyContents, false) {}

// The dialog starts from the page count and start page alone; the view receives one width and
// height for all chosen pages.
bool PageSizeSetupAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                                  Command::ViewPagesPort& view, const Command::ActionParams& params) {
  if (!Allowed(Kind()) || !LoadedDocument()) return false;
  Dialogs::PageSizeSetupDialog dialog(pageCount, StartPage(currentPage, params), owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  view.ApplyPageSize(dialog.GetPageRange(), dialog.GetWidth(), dialog.GetHeight());
  return true;
}

PageMarginSetupAction::PageMarginSetupAction() : PagesAction(Command::Permission::kModifyContents, false) {}

bool PageMarginSetupAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                                    Command::ViewPagesPort& view, const Command::ActionParams& params) {
  if (!Allowed(Kind()) || !LoadedDocument()) return false;
  Dialogs::PageMarginSetupDialog dialog(
      pageCount, StartPage(currentPage, params),
      [&view](unsigned page) {
        // The dialog can ask for the size of a given page while it is open; the first two elements
        // are repacked as the point type the callback returns.
        const auto size = view.GetPageSize(page);
        return Math::Point(size[0], size[1]);
      },
      owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  return view.ApplyPageMargins(dialog.GetPageRange(), dialog.GetMargins());
}

RemovePageNumbersAction::RemovePageNumbersAction() : PagesAction(Command::Permission::kModifyContents, false) {}

// Adds a loaded document to the base class's conditions; Perform tests it again, since the state
// may have changed between the two.
void RemovePageNumbersAction::Update(const Command::ActionParams& params) {
  PagesAction::Update(params);
  if (IsEnabled() && !LoadedDocument()) Disable();
}

bool RemovePageNumbersAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                                      Command::ViewPagesPort& view, const Command::ActionParams& params) {
  if (!Allowed(Kind()) || !LoadedDocument()) return false;
  // A window given as a parameter replaces the owner, so the dialog can open over a window of the
  // caller's choice; a null one keeps the owner.
  if (const auto* window = Command::AsParams<Platform::Ui::Window*>(params); window && window->value)
    owner = window->value;
  Dialogs::RemovePageNumbersDialog dialog(pageCount, StartPage(currentPage, params), owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  // The view returns a count: 0 gives false even after OK, so a run that removed nothing is not
  // reported as a change.
  return view.RemovePageNumbers(dialog.GetPageRange()) > 0;
}

PageNumberAction::PageNumberAction() : PagesAction(Command::Permission::kModifyContents, false) {}

void PageNumberAction::Update(const Command::ActionParams& params) {
  PagesAction::Update(params);
  if (IsEnabled() && !LoadedDocument()) Disable();
}

bool PageNumberAction::Perform(int pageCount, int currentPage, Platform::Ui::Window* owner,
                               Command::ViewPagesPort& view, const Command::ActionParams& params) {
  if (!Allowed(Kind()) || !LoadedDocument()) return false;
  Command::ViewDocumentFilesPort* files = Command::GetActiveView<Command::ViewDocumentFilesPort>();
  // The shared pointer keeps the document alive while the dialog is open.
  const std::shared_ptr<Core::Document> document = files ? files->GetSharedDocument() : nullptr;
  if (!document) return false;
  Dialogs::PageNumberDialog::Fonts fonts;
  // The font lookup is reached through CCaret. With another kind of caret both lists stay empty,
  // and the dialog still opens with the preferred names.
  if (auto* caret = dynamic_cast<Core::CCaret*>(&document->GetCaret())) {
    caret->GetFontLookup().AddDocumentFonts(fonts.document);
    caret->GetFontLookup().AddInstalledFonts(fonts.installed);
  }
  // Where Times New Roman is not installed, the family that stands in for it with its metrics.
  fonts.preferred = {"Times New Roman"};
  // Times New Roman stays first in the list and its aliases follow. The loop variable is a
  // non-const reference so that each name can be moved out.
  for (std::string& alias : Platform::FontconfigSource().GetMetricAliases("Times New Roman"))
    fonts.preferred.push_back(std::move(alias));
  Dialogs::PageNumberDialog dialog(pageCount, StartPage(currentPage, params), std::move(fonts), owner);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  const Dialogs::PageNumberDialog::Result& chosen = dialog.GetResult();
  // Translates the dialog's names into the command's: format becomes kind, firstNumber becomes
  // startNumber, and the family splits into fontFamily and fontFlag.
  Command::PageNumberSettings settings;
  settings.kind = chosen.format;
  settings.position = chosen.position;
  settings.startNumber = chosen.firstNumber;
  settings.fontFamily = chosen.family.name;
  settings.fontFlag = chosen.family.kind;
  settings.fontSize = chosen.fontSize;
  // Unlike the removal, every confirmed run returns true.
  view.InsertPageNumbers(dialog.GetPageRange(), settings);
  return true;
}

}  // namespace Commands
