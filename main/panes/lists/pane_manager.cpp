/*
 * Builds the panes from a fixed table on a host that keeps their state, and decides when each
 * pane's content is attached. Create makes the panes and applies the stored layout.
 * AttachActivePanes then empties the document panes and refills them, leaving the collapsed or
 * closed ones that are costly to fill to OnShowing, which attaches a view only while a pane has no
 * content. Tab clicks, focus loss, toggling and full screen share slidOut_, the id of the pane
 * opened from its tab, or 0 for none. The full-screen layout stays in memory, apart from the
 * stored one.
 */
#include "main/panes/lists/pane_manager.h"

#include <string>

#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_read.h"
#include "platform/registry.h"

namespace Panes {

using Platform::Ui::PaneHost;
using Side = Platform::Ui::PaneHost::Side;

namespace {

constexpr auto kLayoutKeyText = Common::JoinText(Common::Settings::Keys::ProfilePath, L"\\DockingPaneLayouts");
constexpr auto& kLayoutKey = kLayoutKeyText.text;
constexpr wchar_t kLayoutValue[] = L"NormalLayout";
constexpr int kPaneWidth = 200;
constexpr int kPaneHeight = 120;
constexpr int kCommentsHeight = 170;
constexpr int kOtherPane = 8;
constexpr int kOtherPaneTitle = 60410;

// A missing value becomes an empty blob, which LoadLayout takes as nothing stored, so the panes
// keep the places Create gave them.
std::vector<std::uint8_t> ReadStoredLayout() {
  const std::string stored =
      Common::Settings::ReadBinary(Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, kLayoutKey),
                                   kLayoutValue)
          .value_or(std::string());
  return std::vector<std::uint8_t>(stored.begin(), stored.end());
}

void WriteStoredLayout(const std::vector<std::uint8_t>& blob) {
  Platform::Registry::SetValue(Platform::Registry::RootKey::CurrentUser, kLayoutKey, kLayoutValue,
                               Platform::Registry::ValueType::Binary, std::string(blob.begin(), blob.end()));
}

}  // namespace

namespace {
// The document panes whose views read the whole document (every page's annotations, every
// signature, every layer): a collapsed or closed one is filled when it is first shown, not with
// each document that becomes active.
bool FilledWhenShown(int id) {
  return id == PaneManager::kLinks || id == PaneManager::kComments || id == PaneManager::kSignatures ||
         id == PaneManager::kLayers;
}
}  // namespace

const std::vector<PaneManager::PaneEntry>& PaneManager::Panes() {
  // The order matters in hidden mode: Create stops at the first entry without inHiddenMode, so the
  // entries that have it must come first. With this table it makes attachments, bookmarks and
  // thumbnails and stops at properties.
  static const std::vector<PaneEntry> panes = {
      {kAttachments, 60407, Side::Bottom, true, true},    {kBookmarks, 4603, Side::Left, true, true},
      {kThumbnails, 8901, Side::Left, true, true},        {kProperties, 5167, Side::Right, false, true},
      {kRecentDocuments, 9717, Side::Left, false, false}, {kSearch, 60408, Side::Right, false, true},
      {kSignatures, 6062, Side::Left, false, true},       {kLinks, 9715, Side::Left, false, true},
      {kLayers, 60470, Side::Left, false, true},          {kComments, 9709, Side::Bottom, false, true},
  };
  return panes;
}

PaneManager::PaneManager(PaneHost& host, Views views, bool hiddenMode)
    : host_(host), views_(std::move(views)), hiddenMode_(hiddenMode) {
  // The registry functions only fill gaps, so a caller can supply its own storage. SaveLayout and
  // LoadLayout call both members without a null check and rely on this.
  if (!views_.loadBlob) views_.loadBlob = ReadStoredLayout;
  if (!views_.saveBlob) views_.saveBlob = WriteStoredLayout;
  host_.onTabClicked = [this](int id) { OnTabClicked(id); };
  host_.onSlidOutFocusLost = [this](int id) { OnSlidOutFocusLost(id); };
  host_.onShowing = [this](int id) { OnShowing(id); };
}

bool PaneManager::Create() {
  for (const PaneEntry& pane : Panes()) {
    // Leaving here also skips the stored layout, which describes the full set of panes.
    if (hiddenMode_ && !pane.inHiddenMode) return true;
    const int height = pane.id == kComments ? kCommentsHeight : kPaneHeight;
    if (!host_.CreatePane(pane.id, pane.side, kPaneWidth, height)) return false;
    host_.SetTitle(pane.id, views_.text ? views_.text(pane.titleId) : std::wstring());
    host_.SetClosable(pane.id, false);
    if (pane.collapsed) host_.Collapse(pane.id);
  }
  LoadLayout();
  // A stored layout may hold closed panes. They are brought back as collapsed tabs, so after a
  // start each pane can be reached.
  for (const PaneEntry& pane : Panes()) {
    if (host_.GetState(pane.id) != PaneHost::State::Closed) continue;
    host_.Show(pane.id, false);
    host_.Collapse(pane.id);
  }
  return true;
}

void PaneManager::SaveLayout() {
  // Hidden mode has only some of the panes; saving then would replace the user's full layout.
  if (!hiddenMode_) views_.saveBlob(host_.SaveLayout());
}

bool PaneManager::LoadLayout() {
  if (hiddenMode_) return false;
  const std::vector<std::uint8_t> blob = views_.loadBlob();
  return !blob.empty() && host_.LoadLayout(blob);
}

Platform::Ui::Window* PaneManager::ViewFor(int id) const {
  if (id == kRecentDocuments || id == kSearch) return views_.applicationView ? views_.applicationView(id) : nullptr;
  return views_.documentView ? views_.documentView(id) : nullptr;
}

void PaneManager::AttachActivePanes() {
  // Recent documents and search are left out because their views come from the application and
  // don't change with the active document.
  for (int id : {kAttachments, kBookmarks, kThumbnails, kSignatures, kLinks, kComments, kProperties, kLayers}) {
    if (id == kSignatures) {
      AttachSignaturesPane();
      continue;
    }
    if (!host_.HasPane(id)) continue;
    // The old view goes first, even from a pane that is not refilled now. OnShowing fills only an
    // empty pane, so a view left here would keep showing the previous document.
    host_.Attach(id, nullptr);
    // Filled when shown (OnShowing, ShowPane): FilledWhenShown.
    const PaneHost::State state = host_.GetState(id);
    if (FilledWhenShown(id) && (state == PaneHost::State::Collapsed || state == PaneHost::State::Closed)) continue;
    host_.Attach(id, ViewFor(id));
  }
}

void PaneManager::SetPaneSize(int id, int width, int height) {
  if (host_.HasPane(id)) host_.SetPaneSize(id, width, height);
}

void PaneManager::AttachSignaturesPane() {
  if (!host_.HasPane(kSignatures)) return;
  host_.Attach(kSignatures, nullptr);
  const PaneHost::State state = host_.GetState(kSignatures);
  if (state == PaneHost::State::Collapsed || state == PaneHost::State::Closed) return;
  host_.Attach(kSignatures, ViewFor(kSignatures));
}

void PaneManager::OnShowing(int id) {
  // Content already attached is kept, so showing a pane again does not ask for its view a second
  // time.
  if (!host_.GetContent(id)) host_.Attach(id, ViewFor(id));
}

void PaneManager::OnTabClicked(int id) {
  // Second click on the open tab. slidOut_ is cleared before the collapse, so a focus-lost event
  // raised meanwhile finds no match in OnSlidOutFocusLost and does nothing.
  if (slidOut_ == id) {
    slidOut_ = 0;
    host_.Collapse(id);
    return;
  }
  // One pane is slid out at a time. The state is checked because the earlier pane may have been
  // docked or closed since, and must then stay as it is.
  if (slidOut_ != 0 && host_.GetState(slidOut_) == PaneHost::State::SlidOut) host_.Collapse(slidOut_);
  slidOut_ = id;
  OnShowing(id);
  host_.SlideOut(id, true);
}

void PaneManager::OnSlidOutFocusLost(int id) {
  // A late event for a pane that is no longer the open one is ignored; otherwise it would collapse
  // a pane that was just docked.
  if (slidOut_ != id) return;
  slidOut_ = 0;
  host_.Collapse(id);
}

void PaneManager::TogglePane(int id) {
  if (!host_.HasPane(id)) return;
  switch (host_.GetState(id)) {
    case PaneHost::State::Collapsed:
    case PaneHost::State::SlidOut:
    case PaneHost::State::Floating:
    case PaneHost::State::Closed:
      // The pane becomes docked, so it is forgotten as the slid-out one; a later focus loss would
      // otherwise collapse it.
      if (slidOut_ == id) slidOut_ = 0;
      // Filled before docking, since a pane that was collapsed may still be empty.
      OnShowing(id);
      host_.Dock(id);
      break;
    case PaneHost::State::Docked:
      host_.Collapse(id);
      RunDeferredStep();
      break;
  }
  Refresh();
}

bool PaneManager::ShowPane(int id, bool show) {
  if (!host_.HasPane(id)) return false;
  // The panes left empty while collapsed (AttachActivePanes) are filled as they are shown.
  if (show && FilledWhenShown(id)) OnShowing(id);
  // A pane without content is neither shown nor closed, and the caller gets false.
  if (!host_.GetContent(id)) return false;
  // In full screen a request to show closes the pane instead and still returns true.
  if (show && !fullScreen_) {
    host_.Show(id, false);
  } else {
    host_.Close(id);
  }
  return true;
}

void PaneManager::OpenIfClosed(int id) {
  if (!host_.HasPane(id) || host_.GetState(id) != PaneHost::State::Closed) return;
  // Filled as on its first display; full screen keeps every pane closed.
  OnShowing(id);
  ShowPane(id, true);
}

void PaneManager::Refresh() { host_.Relayout(); }

void PaneManager::RunDeferredStep() {
  if (!deferredStep_) return;
  const std::function<void()> step = std::move(deferredStep_);
  deferredStep_ = nullptr;
  step();
  Refresh();
}

bool PaneManager::ForwardMouseWheel(int id, int x, int y, int delta, unsigned modifiers) {
  return host_.HasPane(id) && host_.ForwardWheel(id, x, y, delta, modifiers);
}

void PaneManager::Recaption() {
  const auto text = [this](int id) { return views_.text ? views_.text(id) : std::wstring(); };
  for (int id : {kProperties, kAttachments, kSearch, kBookmarks, kThumbnails, kOtherPane, kSignatures, kLinks,
                 kComments, kRecentDocuments, kLayers}) {
    if (!host_.HasPane(id)) continue;
    // This id is not in Panes(), so the loop below would find no title for it; its text id is a
    // constant of its own.
    if (id == kOtherPane) {
      host_.SetTitle(id, text(kOtherPaneTitle));
      continue;
    }
    for (const PaneEntry& pane : Panes())
      if (pane.id == id) host_.SetTitle(id, text(pane.titleId));
  }
  if (views_.faceName) host_.SetFontFace(views_.faceName());
}

bool PaneManager::LoadPaneIcons(int imageCount) {
  // The strip must match the id list below one to one: 11 ids, 11 images. A new pane icon needs
  // both the list and kIconCount changed.
  if (imageCount != kIconCount) return false;
  return host_.SetIcons({2, kProperties, kRecentDocuments, kAttachments, kSearch, kBookmarks, kThumbnails, kLinks,
                         kSignatures, kComments, kLayers},
                        imageCount);
}

void PaneManager::EnterFullScreen() {
  // A second call would save the layout with the panes already closed and lose the one to return
  // to.
  if (fullScreen_) return;
  // Taken before the panes are closed below, as LeaveFullScreen restores exactly this state.
  fullScreenLayout_ = host_.SaveLayout();
  fullScreen_ = true;
  slidOut_ = 0;
  for (const PaneEntry& pane : Panes())
    if (host_.HasPane(pane.id)) host_.Close(pane.id);
}

void PaneManager::LeaveFullScreen() {
  if (!fullScreen_) return;
  fullScreen_ = false;
  host_.LoadLayout(fullScreenLayout_);
  fullScreenLayout_.clear();
}

}  // namespace Panes
