/*
 * Builds the main window and connects it to the documents, the command registry and the program's
 * services. LoadFrame comes first: it creates the window, registers the instance, fills the bars
 * and panes and hooks up the callbacks; RestoreWindowPlacement then shows the window. After that,
 * control arrives through window events, keys, gallery picks and instance messages, which end
 * mostly as registry commands or calls on services_. The children_ map leads from a document
 * window to its frame, and the active document is looked up there at the moment it is needed, so
 * nothing here caches it.
 */
#include "main/frame/windows/main_frame.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/objects/base/pdf_core.h"
#include "core/text/caret.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_navigation_port.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "main/dialogs/files/select_destination_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/document/signatures/signature_manager.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/status_bar/xtp_message_bar.h"
#include "main/frame/windows/c_child_frame.h"
#include "main/frame/windows/child_document.h"
#include "main/frame/windows/custom_stamp_services.h"
#include "main/frame/windows/font_attributes.h"
#include "main/frame/windows/frame_search_target.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/instance_record.h"
#include "main/frame/windows/shape_popup.h"
#include "main/frame/windows/shortcut_table.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/recent_documents_view.h"
#include "main/panes/lists/search_pane_view.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "main/ribbon/bar/command_icons.h"
#include "main/ribbon/bar/hidden_mode_toolbar.h"
#include "main/ribbon/bar/pdf_ribbon_bar.h"
#include "main/ribbon/bar/ribbon_translation.h"
#include "main/ribbon/galleries/gallery_builders.h"
#include "main/ribbon/galleries/gallery_item_page_margin.h"
#include "main/ribbon/galleries/gallery_item_page_size.h"
#include "main/ribbon/galleries/gallery_item_signature.h"
#include "main/ribbon/galleries/stamps_gallery.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/view/window/cursor.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/docking_pane_host.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/icon_list.h"
#include "platform/ui/message_bar_window.h"
#include "platform/ui/modal.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/screen.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/tool_bar_window.h"
#include "platform/wide_path.h"

namespace Frame {

namespace {

namespace Key = Platform::Ui::VirtualKey;
using Platform::Ui::Modifier::Alt;
using Platform::Ui::Modifier::Control;
using Platform::Ui::Modifier::Shift;

constexpr int kF4 = 0x73;
// The text colour commands, refreshed together.
constexpr int kTextColors[] = {CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid};

}  // namespace

MainFrame::MainFrame(FrameServices& services, bool hiddenMode) : services_(services), hiddenMode_(hiddenMode) {
  // Connected before there is a window: OnLanguageChanged returns at once until LoadFrame has made
  // one.
  languageListener_ = Common::LocalizationManager::Instance().ConnectLanguageChanged([this] { OnLanguageChanged(); });
}

MainFrame::~MainFrame() {
  // Dialogs opened from here on have no main window to run over.
  if (window_ && Dialogs::SkinDialog::MainWindow() == window_.get()) Dialogs::SkinDialog::SetMainWindow(nullptr);
  // The ribbon's models go before the frame's windows.
  if (ribbon_) Ribbon::RibbonTranslation::Instance().Forget(ribbon_.get());
  ribbon_.reset();
  toolbar_.reset();
  // Zero means that no listener was connected, as when LoadFrame failed.
  if (clipboardCookie_ != 0) Platform::Ui::Clipboard::RemoveOnChange(clipboardCookie_);
  // OnClose clears the flag once it has removed the instance, so this covers a frame destroyed
  // without a completed close.
  if (instanceRegistered_) services_.RemoveInstance();
}

// Returns false when the window itself cannot be created; exceptions from the later steps reach
// the caller. The order matters: the slots, bars and panes need the window, and the refreshes at
// the end need the bars and panes.
bool MainFrame::LoadFrame() {
  try {
    window_ = std::make_unique<Platform::Ui::FrameWindow>();
  } catch (const std::exception&) {
    return false;
  }
  Platform::Ui::FrameWindow& frame = *window_;
  // Hidden while the bars and panes go in; RestoreWindowPlacement shows it once its place is set.
  frame.Hide();
  // Dialogs made without a parent (passwords, recognition, fonts, messages) run over the frame and
  // open centred on it.
  Dialogs::SkinDialog::SetMainWindow(&frame);
  frame.SetMinimumSize(kMinimumWidth, kMinimumHeight);
  frame.onClose = [this] { return OnClose(); };
  frame.onDrop = [this](const std::vector<std::filesystem::path>& paths) { OnDropFiles(paths); };
  frame.onDropAddresses = [this](const std::vector<std::string>& addresses) { OnDropAddresses(addresses); };
  frame.preTranslateKey = [this](const Platform::Ui::InputEvent& key) { return PreTranslateKey(key); };
  frame.onSessionEnd = [this] { return OnSessionEnd(); };
  frame.Documents().onActivate = [this](Platform::Ui::ChildFrame* active) {
    // Each attached document is told, not just the new one, so that the one losing activation
    // learns of it too. With a null `active` they all become inactive.
    for (const auto& [window, child] : children_) child->Document().SetActive(window == active);
    const auto found = children_.find(active);
    // The lookup also guards the null case: null is not a key, so `active` can be used inside the
    // branch.
    if (found != children_.end()) {
      found->second->OnChildActivate();
      // An active document window's view takes the keys.
      if (Platform::Ui::Window* content = active->Content()) content->SetFocus();
    } else {
      // No document is active: the panes show none.
      RefreshForActiveDocument();
    }
  };

  services_.RegisterInstance(frame.Id());
  // Set after the registration has returned: if that throws, the destructor does not try to remove
  // an instance that was never registered.
  instanceRegistered_ = true;
  // The galleries fill their slots when that subsystem lands; the shortcut table is tooltip data
  // only, so nothing is installed for it here.
  CreateCommandBars();
  CreateMessageBar();
  CreatePanes();
  if (!hiddenMode_) CreateStatusBar();
  Ribbon::RibbonTranslation::Instance().RestoreQuickAccess();
  Ribbon::RibbonTranslation::Retranslate();
  RefreshForActiveDocument();
  // Called directly so that the frame gets its captions even when localization is not initialized;
  // the notification below then serves the other listeners as well.
  OnLanguageChanged();
  Common::LocalizationManager& localization = Common::LocalizationManager::Instance();
  if (localization.IsInitialized()) localization.NotifyLanguageChanged();
  // What can be pasted or imported depends on the clipboard, so both commands are asked for their
  // state again on each change. The cookie lets the destructor disconnect the listener.
  clipboardCookie_ = Platform::Ui::Clipboard::OnChange([] {
    Command::ActionRegistry::Refresh(CommandId::kImportClipboardToPdf);
    Command::ActionRegistry::Refresh(CommandId::kPaste);
  });
  Command::ActionRegistry::RefreshAll();
  return true;
}

// Hidden mode gets a tool bar and leaves ribbon_ null; otherwise the ribbon is made and toolbar_
// stays null. Code that uses either must therefore test it first.
void MainFrame::CreateCommandBars() {
  Ribbon::CommandIcons::Register();
  // Before the ribbon: CreateRibbon receives this frame, whose Gallery() answers from the map
  // filled here, and the stamp hooks below need stamps_.
  CreateGalleries();
  if (hiddenMode_) {
    auto bar = std::make_unique<Platform::Ui::ToolBarWindow>();
    // The reference is taken before the pointer is moved into the slot. The object itself does not
    // move, so the reference stays good while the slot owns the bar. The other bars are made the
    // same way.
    Platform::Ui::ToolBarWindow& toolbar = *bar;
    window_->SetSlot(Platform::Ui::FrameSlot::TopBar, std::move(bar));
    toolbar_ = Ribbon::RibbonTranslation::Instance().CreateToolbar(toolbar);
    return;
  }
  auto window = std::make_unique<Platform::Ui::RibbonWindow>();
  Platform::Ui::RibbonWindow& host = *window;
  window_->SetSlot(Platform::Ui::FrameSlot::TopBar, std::move(window));
  ribbon_ = Ribbon::RibbonTranslation::Instance().CreateRibbon(host, *this);
  if (!ribbon_ || !stamps_) return;
  // The stamp the gallery's context menu acts on is the one right-clicked, else the one picked
  // last.
  const auto menuStamp = [this] {
    // A negative index means that no item was right-clicked. An index for which no item is found
    // gives -1 rather than falling back to the selected stamp, so a deletion cannot hit a stamp
    // the user did not point at.
    const int index = ribbon_->GetRightClickedItem();
    if (index < 0) return stamps_->GetSelectedId();
    const Platform::Ui::GalleryItem* item =
        stamps_->GetItems() ? stamps_->GetItems()->At(static_cast<std::size_t>(index)) : nullptr;
    return item ? item->GetId() : -1;
  };
  ribbon_->currentStampIsStored = [this, menuStamp] { return stamps_->IsUserStamp(menuStamp()); };
  // Wraps the ribbon's own command runner. The capture copies the old function before the
  // assignment replaces it, so the inner call does not lead back here. Deleting a stamp is handled
  // on the spot because it needs the stamp under the menu; other ids pass through.
  ribbon_->runCommand = [this, menuStamp, run = ribbon_->runCommand](int id) {
    if (id == Ribbon::PDFRibbonBar::kDeleteStamp)
      stamps_->DeleteStamp(menuStamp());
    else if (run)
      run(id);
  };
}

// Fills the map that Gallery() answers from. Hidden mode stops before the page, stamp and
// signature galleries, which leaves stamps_ and signatures_ null; the methods that use them treat
// that as having no stamps and no signatures.
void MainFrame::CreateGalleries() {
  // The map and the caller share one list, so items added after this call show up in the gallery
  // too. A second call with the same id would put a new list in the map, and holders of the old
  // one would no longer see changes.
  const auto make = [this](int id, int width, int height) {
    auto items = std::make_shared<Platform::Ui::GalleryItems>(id);
    items->SetItemSize(width, height);
    galleries_[id] = items;
    return items;
  };
  auto palette = make(CommandId::kPaletteGallery, 17, 17);
  palette->AddLabel(L"Theme Colors");
  Ribbon::GalleryBuilders::AddThemeColorItems(*palette, 0);
  palette->AddLabel(L"Standard Colors");
  Ribbon::GalleryBuilders::AddStandardColorItems(*palette);
  make(CommandId::kFontFaceGallery, 0, 26);
  make(CommandId::kLayoutGallery, 0, 26);
  Ribbon::GalleryBuilders::AddDefaultPageSizeItems(*make(CommandId::kDefaultPageSizeGallery, 0, 26));
  make(CommandId::kUnitsGallery, 0, 26);
  // The refill methods find their gallery in the map and return silently if it is missing, so each
  // must come after the make call for its id.
  RefillUnitItems();
  make(CommandId::kZoomGallery, 0, 26);
  Ribbon::GalleryBuilders::AddFontSizeItems(*make(CommandId::kFontSizeGallery, 0, 17));
  RefillLayoutItems();
  RefillZoomItems();
  // The page galleries stand on the ribbon only.
  if (hiddenMode_) return;
  // Sizes and margins show in the unit of the user's page setup, asked whenever they are drawn.
  const auto unit = [] { return Command::GetMeasurementUnit(); };
  Ribbon::GalleryBuilders::AddPageSizeItems(*make(CommandId::kPageSizeGallery, 270, 40), unit);
  const int dpi = Platform::Ui::Screen::Primary().dpi;
  const auto [marginWidth, marginHeight] = Ribbon::GalleryBuilders::MarginItemSize(dpi, dpi);
  Ribbon::GalleryBuilders::AddPageMarginItems(*make(CommandId::kPageMarginGallery, marginWidth, marginHeight), unit);
  // The stamp items receive a function instead of a document, so they ask for the active one
  // whenever they need it.
  stamps_ = std::make_shared<Controls::StampsGalleryManager>(
      nullptr, std::make_shared<Ribbon::StampGalleryItems>([this] { return GetActivePaneDocument().document; }));
  stamps_->onStampsChanged = [] { Command::ActionRegistry::Refresh(CommandId::kStamp); };
  // The manager's own list goes into the map, not one from make, so that the indexes the ribbon
  // reports match the list the context menu looks in.
  galleries_[CommandId::kStampsGallery] = stamps_->GetItems();
  Controls::InstallCustomStamps(stamps_);
  signatures_ = std::make_shared<Documents::SignatureManager>();
  // Scaled from 96 dpi: at 144 dpi the box is one and a half times kPreviewBox. Multiplying before
  // dividing keeps the fraction from being lost.
  const int signature = Documents::SignatureManager::kPreviewBox * dpi / 96;
  Ribbon::FillSignatureGallery(*make(CommandId::kSignatureGallery, signature, signature), signatures_);
}

int MainFrame::StoredSignatureCount() { return signatures_ ? signatures_->Count() : 0; }

// Stores the signature first and adds a gallery item for the stored file only if that worked, so
// the gallery shows it without being refilled. An empty path from the import means failure. The
// result tells whether the signature was stored, even when there is no gallery to show it in.
bool MainFrame::KeepSignature(Core::Document& source, Core::FormField& field) {
  if (!signatures_) return false;
  const std::filesystem::path stored = signatures_->Import(source, field);
  if (stored.empty()) return false;
  const auto gallery = galleries_.find(CommandId::kSignatureGallery);
  if (gallery != galleries_.end())
    gallery->second->Add(std::make_unique<Ribbon::GalleryItemSignature>(stored, signatures_));
  return true;
}

// Rebuilds the list from the command table. Emptying it first makes the call repeatable, as a
// second one would otherwise double the entries. The batch object lives to the end of the function
// and so spans the removal and all additions; the unit and zoom refills work alike.
void MainFrame::RefillLayoutItems() {
  const auto found = galleries_.find(CommandId::kLayoutGallery);
  if (found == galleries_.end()) return;
  const Platform::Ui::GalleryItems::Batch batch(*found->second);
  found->second->RemoveAll();
  for (int command : Ribbon::GalleryBuilders::LayoutCommands())
    found->second->Add(Ribbon::GalleryBuilders::CreateLayoutItem(command));
}

void MainFrame::RefillUnitItems() {
  const auto found = galleries_.find(CommandId::kUnitsGallery);
  if (found == galleries_.end()) return;
  const Platform::Ui::GalleryItems::Batch batch(*found->second);
  found->second->RemoveAll();
  for (int text : Ribbon::GalleryBuilders::UnitTexts())
    found->second->Add(Ribbon::GalleryBuilders::CreateMeasurmentUnitItem(text));
}

void MainFrame::RefillZoomItems() {
  const auto found = galleries_.find(CommandId::kZoomGallery);
  if (found == galleries_.end()) return;
  const Platform::Ui::GalleryItems::Batch batch(*found->second);
  found->second->RemoveAll();
  for (int command : Ribbon::GalleryBuilders::ZoomCommands())
    found->second->Add(Ribbon::GalleryBuilders::CreateLayoutItem(command));
}

std::shared_ptr<Controls::StampInfo> MainFrame::GetChosenStamp() {
  return stamps_ ? stamps_->GetSelectedStamp() : nullptr;
}

// `stamp` goes in as the dialog's starting value and comes out as its result. Cancelling leaves it
// untouched; OK without a stamp sets it to null and returns false, so use it only after true.
bool MainFrame::RunCustomStampDialog(std::shared_ptr<Controls::StampInfoCustom>& stamp) {
  Dialogs::CustomStampDialog dialog(stamp, ProgramCustomStampServices());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  stamp = dialog.GetStamp();
  return stamp != nullptr;
}

// The popup object is made once and kept, but it is given the current ribbon on each call, which
// is null in hidden mode. The caller gets it only if it finds its popup there, and must be ready
// for null.
Command::ShapePopupPort* MainFrame::GetShapePopup() {
  if (!shapePopup_) shapePopup_ = std::make_unique<ShapePopup>(nullptr);
  shapePopup_->SetBar(ribbon_.get());
  return shapePopup_->Find() ? shapePopup_.get() : nullptr;
}

// Null when there is no active document, when it is not loaded yet, or when its caret is of
// another type. The text methods below rely on this one check and do nothing on null.
Core::CCaret* MainFrame::ActiveCaret() {
  Core::Document* document = GetActivePaneDocument().document;
  if (!document || !document->IsLoaded()) return nullptr;
  return dynamic_cast<Core::CCaret*>(&document->GetCaret());
}

void MainFrame::RefillFontFaceItems() {
  const auto found = galleries_.find(CommandId::kFontFaceGallery);
  if (found == galleries_.end()) return;
  // Without a caret the method returns before touching the gallery, so the fonts listed last stay.
  Core::CCaret* caret = ActiveCaret();
  if (!caret) return;
  const Core::FontLookup& lookup = caret->GetFontLookup();
  Core::FontFamilyTable document, installed;
  lookup.AddDocumentFonts(document);
  lookup.AddInstalledFonts(installed);
  Ribbon::GalleryBuilders::FillFontFaceItems(document, installed, *found->second);
}

void MainFrame::ResetTypingAttributes(int language) {
  Core::CCaret* caret = ActiveCaret();
  if (!caret) return;
  caret->ResetTypingAttributes(language);
  ShowCaretTextAttributes();
}

// Translates the caret's text properties into what the controls show. What the text does not state
// stays marked as unknown: no family, size 0, no color. ApplyFontAttributes turns the first two
// into empty boxes.
void MainFrame::ShowCaretTextAttributes() {
  Core::CCaret* caret = ActiveCaret();
  if (!caret) return;
  const Core::FontAttributes text = caret->GetTextProperties();
  FontAttributes shown;
  if (text.HasFamily()) shown.family = Common::Utf8ToWide(text.family.name);
  shown.style = text.style;
  shown.size = text.HasSize() ? text.size : 0;
  if (text.HasColor()) shown.color = text.GetColor();
  ApplyFontAttributes(shown);
}

std::shared_ptr<Platform::Ui::GalleryItems> MainFrame::Gallery(int id) {
  const auto found = galleries_.find(id);
  return found == galleries_.end() ? nullptr : found->second;
}

// Turns a pick in a gallery into a command. Page sizes and margins pass the item's id, a signature
// passes the path of its file, and a stamp is selected first and the command run afterwards. Picks
// from other galleries are ignored here.
void MainFrame::GalleryItemPicked(int id, const Platform::Ui::GalleryItem& item) {
  // Only an item of the kind the gallery holds runs its command.
  if (id == CommandId::kPageSizeGallery && dynamic_cast<const Ribbon::GalleryItemPageSize*>(&item)) {
    Command::ActionRegistry::RunWith(CommandId::kPageSizeChange, Command::Params<int>(item.GetId()));
  } else if (id == CommandId::kPageMarginGallery && dynamic_cast<const Ribbon::GalleryItemPageMargin*>(&item)) {
    Command::ActionRegistry::RunWith(CommandId::kPageMarginChange, Command::Params<int>(item.GetId()));
  } else if (const auto* signature = dynamic_cast<const Ribbon::GalleryItemSignature*>(&item);
             id == CommandId::kSignatureGallery && signature) {
    Command::ActionRegistry::RunWith(CommandId::kSignature,
                                     Command::Params<std::filesystem::path>(signature->GetPath()));
  } else if (id == CommandId::kStampsGallery && stamps_) {
    // Selected before the command runs, so that GetChosenStamp already gives this stamp while it
    // does.
    stamps_->SetSelectedStamp(item.GetId());
    Command::ActionRegistry::Run(CommandId::kStamp);
  }
}

std::vector<std::wstring> MainFrame::RecentFiles() { return services_.RecentFileEntries(); }

void MainFrame::OpenRecentFile(std::size_t index) {
  const std::vector<std::wstring> entries = services_.RecentFileEntries();
  // The list is read afresh and may have become shorter since the index was shown; an index past
  // its end is ignored.
  if (index >= entries.size()) return;
  try {
    services_.LoadDocument(Platform::ToPath(entries[index]));
  } catch (const std::exception&) {
    // The file-open manager has told the user.
  }
}

void MainFrame::Exit() {
  // Posted, so that the command that asked for the exit has returned before the window starts to
  // close. The window is tested again when the call runs, because it may have gone by then.
  Platform::Ui::GuiThread::Post([this] {
    if (window_) window_->Close();
  });
}

void MainFrame::CreateMessageBar() {
  auto window = std::make_unique<Platform::Ui::MessageBarWindow>();
  Platform::Ui::MessageBarWindow& bar = *window;
  window_->SetSlot(Platform::Ui::FrameSlot::MessageBar, std::move(window));
  messageBar_ = std::make_unique<XTPMessageBar>(Command::ActionRegistry::Get(CommandId::kMessageBar), bar);
}

void MainFrame::CreateStatusBar() {
  auto window = std::make_unique<Platform::Ui::StatusBarWindow>();
  Platform::Ui::StatusBarWindow& bar = *window;
  window_->SetSlot(Platform::Ui::FrameSlot::StatusBar, std::move(window));
  StatusBarContext context;
  context.action = [](int id) { return Command::ActionRegistry::Get(id); };
  context.wholeText = [](int id) { return Common::LocalizationManager::Instance().GetStringById(id); };
  context.longText = [](int id) { return Common::LocalizationManager::Instance().LoadStringById(id); };
  context.activeLayout = [] { return -1; };
  context.focusActiveView = [] { return false; };
  // Sizes are given for 96 dpi: 20 pixels become 25 on a window at 120 dpi. Without a window they
  // stay as they are.
  context.scaleToScreenX = [this](int pixels) { return window_ ? pixels * window_->Dpi() / 96 : pixels; };
  context.faceName = [] { return Dialogs::UIFontProvider::GetCurrentFaceName(); };
  StatusBarFindEdit::Services find;
  find.message = [this](const std::string& key, bool okCancel) {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    // Each char becomes one wide character, which is right for keys in ASCII.
    const std::wstring text = texts.GetString(std::wstring(key.begin(), key.end()));
    if (!okCancel) return Message::Show(L"Quick Find", text, Message::Id::Ok, Message::Icon::Warning, window_.get());
    Message::Buttons buttons;
    // The inner call runs first, so OK is added before Cancel.
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Ok), Message::Id::Cancel);
    return Message::ShowButtons(L"Quick Find", text, buttons, Message::Icon::Warning, window_.get());
  };
  find.clipboardText = [] { return Platform::Ui::Clipboard::Text().value_or(std::wstring()); };
  find.afterEscape = [] {
    Command::ActionRegistry::Notify(CommandId::kEditGroup);
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  };
  statusBar_ = std::make_unique<StatusBarCreator>(bar, context, find);
  statusBar_->Create(true);
}

// Creates the hosts and views first and the pane manager last, because the manager takes the
// finished set of callbacks. The callbacks look up the active document when they are called, not
// now, when no document window need exist yet.
void MainFrame::CreatePanes() {
  paneHost_ = std::make_unique<Platform::Ui::DockingPaneHost>();
  paneHost_->SetOverlayParent(window_.get());
  using Side = Platform::Ui::PaneHost::Side;
  window_->SetSlot(Platform::Ui::FrameSlot::LeftPane, paneHost_->TakeSideWindow(Side::Left));
  window_->SetSlot(Platform::Ui::FrameSlot::RightPane, paneHost_->TakeSideWindow(Side::Right));
  window_->SetSlot(Platform::Ui::FrameSlot::BottomPane, paneHost_->TakeSideWindow(Side::Bottom));
  Panes::PaneManager::Views views;
  // A thumbnail's current mark is the active document window's page, for that window's document.
  const auto currentPageOf = [this](const Core::Document* document) {
    // Zero stands for no current page. It is returned for a document that is not the active one,
    // so that the active window's page number never marks a thumbnail of another document.
    if (!document || GetActivePaneDocument().document != document) return 0;
    const Command::ActiveViewPorts view = GetActiveViewPorts();
    return view.navigation ? view.navigation->GetCentralPage() : 0;
  };
  thumbnails_ =
      std::make_unique<Panes::ThumbnailPane>(Panes::ThumbnailPane::ProgramServices(hiddenMode_), currentPageOf);
  // The other document panes stay empty until their views exist.
  views.documentView = [this](int id) -> Platform::Ui::Window* {
    // Each document pane gets its window from the active document; null means that there is
    // nothing to show in it. Bookmarks and attachments have their own getters, and the four kinds
    // tested together share one lookup by id.
    if (id == Panes::PaneManager::kProperties) return services_.ActivePropertiesWindow();
    if (id == Panes::PaneManager::kBookmarks) return GetActiveBookmarksWindow();
    if (id == Panes::PaneManager::kAttachments) return GetActiveAttachmentsWindow();
    if (id == Panes::PaneManager::kComments || id == Panes::PaneManager::kLinks ||
        id == Panes::PaneManager::kSignatures || id == Panes::PaneManager::kLayers) {
      const auto found = window_ ? children_.find(window_->Documents().Active()) : children_.end();
      return found == children_.end() ? nullptr : found->second->Document().PaneWindow(id);
    }
    return id == Panes::PaneManager::kThumbnails ? thumbnails_->ViewFor(services_.ActivePaneDocument()) : nullptr;
  };
  Panes::RecentDocumentsView::Services recent;
  recent.recentFiles = [this] { return services_.RecentFileEntries(); };
  recent.thumbnailsFolder = Core::PDFCore::GetThumbnailsFolder();
  recent.loadDocument = [this](const std::wstring& path) {
    try {
      services_.LoadDocument(Platform::ToPath(path));
    } catch (const std::exception&) {
      // The file-open manager has told the user.
    }
  };
  recent.setCursor = [this](int shape) {
    // The cursor object is shared, so it is pointed at this view's window before the shape is set.
    // recentDocuments_ is assigned further down; it is read through `this` when the callback runs,
    // so it may still be empty here.
    View::Cursor::Instance().SetWindow(&recentDocuments_->Window());
    View::Cursor::Instance().SetShape(shape);
  };
  recent.faceName = [] { return Dialogs::UIFontProvider::GetCurrentFaceName(); };
  recentDocuments_ = std::make_unique<Panes::RecentDocumentsView>(recent);
  CreateSearchPane();
  views.applicationView = [this](int id) -> Platform::Ui::Window* {
    if (id == Panes::PaneManager::kSearch) return searchPane_.get();
    return id == Panes::PaneManager::kRecentDocuments ? &recentDocuments_->Window() : nullptr;
  };
  views.text = [](int id) { return Common::LocalizationManager::Instance().LoadStringById(id); };
  views.faceName = [] { return Dialogs::UIFontProvider::GetCurrentFaceName(); };
  panes_ = std::make_unique<Panes::PaneManager>(*paneHost_, views, hiddenMode_);
  panes_->Create();
  panes_->LoadPaneIcons(Platform::Ui::IconList::StripLength(Platform::Ui::PaneHost::kIconStrip, 16));
}

void MainFrame::CentreStatusBarGroup() {
  if (statusBar_) statusBar_->CentreNavigationGroup();
}

// Places and shows the window, and reports through `showCommand` whether it came up normal or
// maximized. A missing record and one that cannot be decoded are treated alike: the first
// placement is worked out from the primary screen's work area. LoadFrame must have succeeded, as
// window_ is not tested.
void MainFrame::RestoreWindowPlacement(int& showCommand) {
  showCommand = WindowPlacementRecord::kShowNormal;
  std::optional<Platform::Ui::WindowPlacement> placement;
  if (const auto record = Common::Settings::ReadWindowPosition()) placement = WindowPlacementRecord::Decode(*record);
  if (!placement) {
    placement =
        WindowPlacementRecord::FirstPlacement(Platform::Ui::Screen::Primary().workArea, kMinimumWidth, kMinimumHeight);
  }
  // A frame closed while minimised comes back normal, and one saved on a screen that has gone
  // comes back on the nearest one.
  placement->minimized = false;
  std::vector<Math::RECT> areas;
  for (const Platform::Ui::Screen& screen : Platform::Ui::Screen::All()) areas.push_back(screen.workArea);
  // Moves the normal rectangle even for a maximized window, since that is where it returns to when
  // it is restored.
  placement->normal = WindowPlacementRecord::OntoScreens(placement->normal, areas);
  window_->SetPlacement(*placement);
  if (placement->maximized) showCommand = WindowPlacementRecord::kShowMaximized;
  window_->Show();
}

void MainFrame::SaveWindowPlacement() {
  if (!window_) return;
  // In full screen the placement to keep is the one from before it.
  const Platform::Ui::WindowPlacement placement = IsFullScreen() ? savedPlacement_ : window_->Placement();
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode(placement));
}

// Entering notes the placement before anything changes, since afterwards the window would report
// its full-screen one. Leaving takes the steps back and sets the placement last, once the window
// is no longer in full screen. savedPlacement_ has a meaning only between the two.
void MainFrame::ToggleFullScreen() {
  if (!window_) return;
  const bool entering = !window_->IsFullScreen();
  if (entering) {
    savedPlacement_ = window_->Placement();
    services_.HidePanesForFullScreen();
    if (panes_) panes_->EnterFullScreen();
    window_->SetFullScreen(true);
  } else {
    services_.RestorePanesAfterFullScreen();
    if (panes_) panes_->LeaveFullScreen();
    window_->SetFullScreen(false);
    window_->SetPlacement(savedPlacement_);
  }
}

bool MainFrame::IsFullScreen() const { return window_ && window_->IsFullScreen(); }

void MainFrame::RefreshTitle() {
  if (!window_) return;
  // As a frame of document windows names itself: the product, then the active window's title.
  std::wstring title = services_.MainWindowTitle();
  Platform::Ui::ChildFrame* active = window_->Documents().Active();
  // With the main title "X" and an active window titled "a.pdf" the result is "X - a.pdf". A
  // window that is not attached or has no title adds nothing.
  if (active && children_.count(active) && !active->Title().empty()) title += L" - " + active->Title();
  window_->SetTitle(title);
}

void MainFrame::RefreshForActiveDocument() {
  RefreshTitle();
  if (panes_) panes_->AttachActivePanes();
  // Every control shows the state of the document now active (its zoom, its page).
  Command::ActionRegistry::RefreshAll();
}

void MainFrame::AttachSignaturesPane() {
  if (panes_) panes_->AttachSignaturesPane();
}

void MainFrame::RelayoutActiveView(bool relayout) {
  if (!relayout || !window_) return;
  const auto found = children_.find(window_->Documents().Active());
  if (found != children_.end()) found->second->Document().RelayoutView();
}

void MainFrame::SaveDocumentStates() { services_.SaveDocumentStates(); }

// Runs `call` and, if a modal window is still up afterwards, activates the child that was active
// before. `child` serves as a fallback when none was active.
void MainFrame::RunAndReactivate(const std::function<void()>& call, Platform::Ui::ChildFrame* child) {
  Platform::Ui::ChildFrame* noted = window_ ? window_->Documents().Active() : nullptr;
  if (child && !noted) noted = child;
  call();
  // `call` may have closed the noted child. Its pointer is therefore first looked up among the
  // open documents, and is used for activation only if it is still there.
  if (!noted || !window_) return;
  // A modal window that came up meanwhile may have left another child active.
  if (Platform::Ui::Modal::Depth() > 0 && window_->Documents().IndexOf(noted) >= 0)
    window_->Documents().Activate(noted);
}

void MainFrame::ApplyFontAttributes(const FontAttributes& attributes) {
  // As the controls' text: the font and size boxes show it.
  Command::ActionRegistry::RefreshWith(CommandId::kFontFace,
                                       Command::Params<Command::CString>(attributes.family.value_or(L"")));
  // An unknown style leaves both buttons as they are. Otherwise they are refreshed first and
  // checked afterwards, so that the refresh cannot overwrite the state set here. Bold italic
  // checks both.
  if (attributes.style != FontAttributes::kUnknownStyle) {
    Command::ActionRegistry::Refresh(CommandId::kBold);
    Command::ActionRegistry::Refresh(CommandId::kItalicize);
    const int style = attributes.style;
    if (auto bold = Command::ActionRegistry::Get(CommandId::kBold)) {
      bold->SetChecked(style == FontAttributes::kBold || style == FontAttributes::kBoldItalic);
    }
    if (auto italic = Command::ActionRegistry::Get(CommandId::kItalicize)) {
      italic->SetChecked(style == FontAttributes::kItalic || style == FontAttributes::kBoldItalic);
    }
  }
  std::wstring size;
  // Rounded to a whole number: 11.6 shows as "12". A size of 0 leaves the text empty, which clears
  // the box.
  if (attributes.size > 0) {
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.f", static_cast<double>(attributes.size));
    size = text;
  }
  Command::ActionRegistry::RefreshWith(CommandId::kTextSize, Command::Params<Command::CString>(size));
  for (int id : kTextColors)
    Command::ActionRegistry::RefreshWith(id, Command::Params<unsigned long>(attributes.color.value_or(0)));
}

void MainFrame::RunFind() { Command::ActionRegistry::Run(CommandId::kFind); }

void MainFrame::RunQuickFindNext() { Command::ActionRegistry::Run(CommandId::kQuickFind); }

void MainFrame::RunGoToPrevPage() { Command::ActionRegistry::Run(CommandId::kGoToPrevPage); }

void MainFrame::RunGoToNextPage() { Command::ActionRegistry::Run(CommandId::kGoToNextPage); }

// An empty set of ports when no attached document is active, so callers test the port they need.
// The getters that follow use the same lookup and give an empty document or null.
Command::ActiveViewPorts MainFrame::GetActiveViewPorts() {
  if (!window_) return {};
  const auto found = children_.find(window_->Documents().Active());
  return found == children_.end() ? Command::ActiveViewPorts{} : found->second->Document().ActiveView();
}

Panes::ThumbnailPane::Document MainFrame::GetActivePaneDocument() {
  if (!window_) return {};
  const auto found = children_.find(window_->Documents().Active());
  return found == children_.end() ? Panes::ThumbnailPane::Document{} : found->second->Document().PaneDocument();
}

Platform::Ui::Window* MainFrame::GetActivePropertiesWindow() {
  if (!window_) return nullptr;
  const auto found = children_.find(window_->Documents().Active());
  return found == children_.end() ? nullptr : found->second->Document().PropertiesWindow();
}

Platform::Ui::Window* MainFrame::GetActiveBookmarksWindow() {
  if (!window_) return nullptr;
  const auto found = children_.find(window_->Documents().Active());
  return found == children_.end() ? nullptr : found->second->Document().BookmarksWindow();
}

Platform::Ui::Window* MainFrame::GetActiveAttachmentsWindow() {
  if (!window_) return nullptr;
  const auto found = children_.find(window_->Documents().Active());
  return found == children_.end() ? nullptr : found->second->Document().AttachmentsWindow();
}

void MainFrame::ShowPane(int id) {
  if (!panes_) return;
  // The active document's view goes into the pane first: one never shown has none yet.
  panes_->OnShowing(id);
  panes_->ShowPane(id, true);
}

std::shared_ptr<Scanner::CreateFromScannerManager> MainFrame::GetScannerManager() {
  if (!scanner_) {
    // A missing host is not remembered: the next call asks again. Once made, the manager is kept
    // and shared.
    Scanner::ScanHost* host = services_.ScanHost();
    if (!host) return nullptr;
    scanner_ = std::make_shared<Scanner::CreateFromScannerManager>(window_.get(), *host);
  }
  return scanner_;
}

void MainFrame::TogglePane(int id) {
  if (panes_) panes_->TogglePane(id);
}

// The map does not own the child frames. Each must be detached before it is destroyed, since the
// loops over children_ and the lookups by active window use the stored pointer without further
// checks.
void MainFrame::AttachChild(CChildFrame& child) { children_[&child.Window()] = &child; }

void MainFrame::DetachChild(CChildFrame& child) {
  // From here on the search target's own lookup of this child gives null, as it goes through the
  // same map.
  children_.erase(&child.Window());
  // The pane lets the window's searches go (a running one ends first).
  if (const auto found = searchTargets_.find(&child.Window()); found != searchTargets_.end()) {
    if (searchPane_) searchPane_->RemoveDocument(found->second.get());
    searchTargets_.erase(found);
  }
}

// Gives the one search target of a document window, made at the first request and kept until the
// window is detached. A window that is not attached gets null and no entry in the map.
std::shared_ptr<FrameSearchTarget> MainFrame::SearchTargetFor(const Platform::Ui::ChildFrame* window) {
  if (!window || !children_.count(window)) return nullptr;
  // A reference to the map's slot, so the assignment below also stores the new target.
  std::shared_ptr<FrameSearchTarget>& target = searchTargets_[window];
  if (!target) {
    FrameSearchTarget::Services services;
    // The target keeps the window as a key and asks for the child frame on each use. If it
    // outlives the window, through a shared pointer held elsewhere, it gets null instead of a
    // pointer to something destroyed.
    services.child = [this](const Platform::Ui::ChildFrame* key) -> CChildFrame* {
      const auto found = children_.find(key);
      return found == children_.end() ? nullptr : found->second;
    };
    services.active = [this]() -> const Platform::Ui::ChildFrame* {
      return window_ ? window_->Documents().Active() : nullptr;
    };
    services.activate = [this](const Platform::Ui::ChildFrame* key) {
      const auto found = children_.find(key);
      if (window_ && found != children_.end()) window_->Documents().Activate(&found->second->Window());
    };
    target = std::make_shared<FrameSearchTarget>(window, std::move(services));
  }
  return target;
}

void MainFrame::CreateSearchPane() {
  Panes::SearchPaneView::Services services;
  services.activeTarget = [this]() -> std::shared_ptr<Panes::SearchPaneTarget> {
    return window_ ? SearchTargetFor(window_->Documents().Active()) : nullptr;
  };
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.refresh = [](int id) { Command::ActionRegistry::Refresh(id); };
  services.redrawViews = [this] {
    // Goes through all document windows, not just the active one. A window whose view offers no
    // navigation port is skipped.
    for (const auto& [window, child] : children_)
      if (Command::ViewNavigationPort* view = child->Document().ActiveView().navigation) view->Invalidate();
  };
  services.message = [this](const std::wstring& text) {
    Message::Show(Common::kProductNameW, text, Message::Id::Ok, 0, window_.get());
  };
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  searchPane_ = Panes::SearchPaneView::Create(std::move(services));
}

void MainFrame::OnLanguageChanged() {
  if (!window_) return;
  Command::ActionRegistry::Notify(CommandId::kNavigationGroup);
  RefreshTitle();
  if (statusBar_) statusBar_->Recaption();
  if (panes_) panes_->Recaption();
  services_.RecaptionFrameParts();
}

// Returning false keeps the window open. Everything worth keeping is saved before the documents
// are asked to close, while they and the panes are still there; a cancelled save question
// therefore leaves the settings already written.
bool MainFrame::OnClose() {
  // A link's destination being picked: the close ends the pick and the link's dialog comes back.
  if (Dialogs::SelectDestinationDialog::CancelActivePick()) return false;
  SaveWindowPlacement();
  // After the placement has been saved and before the pane layouts are. Full screen hides the
  // panes, so saving the layouts first would record them as hidden.
  if (IsFullScreen()) ToggleFullScreen();
  if (!hiddenMode_) {
    services_.SavePaneLayout();
    if (panes_) panes_->SaveLayout();
    if (ribbon_) ribbon_->SaveQuickAccessControls();
  }
  SaveDocumentStates();
  if (!services_.QueryCloseDocuments()) return false;
  // Only now is the closing certain: a cancelled save question keeps the instance registered.
  if (instanceRegistered_) {
    services_.RemoveInstance();
    // Keeps the destructor from removing the instance a second time.
    instanceRegistered_ = false;
  }
  return true;
}

void MainFrame::OnDropFiles(const std::vector<std::filesystem::path>& paths) {
  if (hiddenMode_) return;
  for (const std::filesystem::path& path : paths) {
    try {
      services_.LoadDocument(path);
    } catch (const std::exception&) {
      // The file-open manager has told the user; the other files still open.
    }
  }
}

void MainFrame::OnDropAddresses(const std::vector<std::string>& addresses) {
  if (hiddenMode_) return;
  for (const std::string& address : addresses) {
    try {
      services_.OpenDroppedAddress(Common::Utf8ToWide(address));
    } catch (const std::exception&) {
      // The file-open manager has told the user.
    }
  }
}

// The result is 0 whether or not there was a controller; without one nothing runs.
std::int32_t MainFrame::OnAfterOpen(std::shared_ptr<Documents::DocumentController> controller) {
  if (controller) services_.RunAfterOpen(controller);
  return 0;
}

void MainFrame::RestoreAndRaise() {
  if (window_ && !hiddenMode_) window_->RestoreAndRaise();
}

// Carries out a message that another process sent to this instance. For HandOver the payload is
// already the decoded path when it comes through InstanceRecord, which has also answered the
// sender by then, so the -1 of a failed open does not travel back. Unknown messages give 0.
std::int32_t MainFrame::OnInstanceMessage(std::uint32_t message, const std::string& payload) {
  namespace M = FrameMessage;
  // Turns an exception into false, so that a failed open becomes an answer and does not escape
  // into the code that delivers the messages.
  const auto open = [&]() {
    try {
      return services_.LoadSentDocument(std::filesystem::path(payload));
    } catch (const std::exception&) {
      // The file-open manager has told the user.
      return false;
    }
  };
  switch (message) {
    case M::HandOver: return open() ? 0 : -1;
    case M::OpenPath: return open() ? 0 : M::Fail;
    case M::CloseDocuments: services_.CloseAllDocuments(); return 0;
    case M::FirstView: return static_cast<std::int32_t>(services_.FirstDocumentView().value);
    case M::DocumentFrame: {
      std::int32_t number = 0;
      try {
        // Text without a leading number, or a number too large for an int, throws and is answered
        // with 0.
        number = std::stoi(payload);
      } catch (const std::exception&) {
        return 0;
      }
      return static_cast<std::int32_t>(services_.DocumentWindowByNumber(number).value);
    }
    case M::CloseApplication:
      services_.CloseAllDocuments();
      // Quits only after the window has really closed: a close that was refused keeps the program
      // running.
      if (window_ && window_->Close()) Platform::Ui::Application::Quit(0);
      return 0;
    case M::StampsChanged:
      // Hidden mode has no stamp gallery, so there is nothing to notify.
      if (galleries_.count(CommandId::kStampsGallery) != 0) Command::ActionRegistry::Notify(CommandId::kStampsGallery);
      return 0;
    case M::Close:
      // A frame held by a modal (a save question) does not close now: the closing side waits and
      // ends it if it must.
      if (window_ && Platform::Ui::Modal::Depth() == 0 && window_->Close()) Platform::Ui::Application::Quit(0);
      return 0;
    case M::Restore: RestoreAndRaise(); return 0;
    default: return 0;
  }
}

// Sees key presses before the focused window does; true means that the key is used up, false lets
// it go on. The order of the tests is the priority: full-screen blocks, the application's own
// keys, closing and switching documents, zoom, and last the shortcut table.
bool MainFrame::PreTranslateKey(const Platform::Ui::InputEvent& key) {
  if (key.kind != Platform::Ui::InputKind::KeyDown) return false;
  const bool fullScreen = IsFullScreen();
  // Looks at the Control bit alone, so Ctrl+Shift+Tab is swallowed in full screen as well.
  if (fullScreen && key.modifiers & Control && (key.virtualKey == Key::Tab || key.virtualKey == kF4)) return true;
  if (applicationKeys && applicationKeys(key)) return true;
  // Drops other modifier bits, so that the chords below can be compared for equality: Ctrl+Shift+W
  // is not taken for Ctrl+W.
  const unsigned chord = key.modifiers & (Control | Alt | Shift);
  // What desktops do in a window of documents: Ctrl+F4 and Ctrl+W close the active document,
  // Alt+F4 and Ctrl+Q the frame, Ctrl+Tab (with Shift backwards) goes to the next document.
  if ((key.virtualKey == kF4 || key.virtualKey == 'W') && chord == Control) {
    Command::ActionRegistry::Run(CommandId::kCloseFile);
    return true;
  }
  if ((key.virtualKey == kF4 && chord == Alt) || (key.virtualKey == 'Q' && chord == Control)) {
    // Posted, so that the handling of this key has finished before its window closes.
    Platform::Ui::GuiThread::Post([this] {
      if (window_) window_->Close();
    });
    return true;
  }
  // With fewer than two documents there is nothing to switch: the key goes on.
  if (key.virtualKey == Key::Tab && (chord == Control || chord == (Control | Shift)))
    return SwitchDocument((chord & Shift) ? -1 : 1);
  // In full screen the frame translates nothing more; the focused window's own handling runs.
  if (fullScreen || !window_) return false;
  // Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the active document.
  if (chord == Control || chord == (Control | Shift)) {
    // Shift is accepted with plus and minus because many keyboards need it to type a plus sign;
    // Ctrl+0 must come without it. If the active view offers no zoom port, the key goes on to the
    // shortcut table.
    int zoom = 0;
    if (key.virtualKey == Key::OemPlus || key.virtualKey == Key::Add) zoom = CommandId::kZoomIn;
    if (key.virtualKey == Key::OemMinus || key.virtualKey == Key::Subtract) zoom = CommandId::kZoomOut;
    if (key.virtualKey == '0' && chord == Control) zoom = CommandId::kActualSize;
    if (zoom != 0 && GetActiveViewPorts().zoom) {
      Command::ActionRegistry::Run(zoom);
      return true;
    }
  }
  // The shortcut table's chords run their commands, unless a text box holds the focus (its own
  // copy, paste and undo come first there).
  if ((chord & (Control | Alt)) == 0 || window_->TextEditHasFocus()) return false;
  for (const Shortcut& shortcut : ShortcutTable()) {
    for (const ShortcutKey& bound : {shortcut.first, shortcut.second}) {
      // A shortcut has up to two keys, and a virtual key of 0 marks an unused one. The modifiers
      // must match exactly, so an entry for Ctrl+S does not react to Ctrl+Shift+S. The first match
      // decides.
      if (bound.virtualKey == 0 || bound.virtualKey != key.virtualKey || bound.modifiers != chord) continue;
      // A key whose command has no action goes on to the focused window.
      const auto action = Command::ActionRegistry::Get(shortcut.command);
      if (!action) return false;
      action->Run(Command::EmptyParams);
      return true;
    }
  }
  return false;
}

// Moves by `step` through the open documents and wraps round at both ends. False tells
// PreTranslateKey that nothing was switched, and the key goes on.
bool MainFrame::SwitchDocument(int step) {
  if (!window_) return false;
  Platform::Ui::DocumentArea& documents = window_->Documents();
  const int count = documents.Count();
  if (count < 2) return false;
  const int at = documents.IndexOf(documents.Active());
  // Adding the count keeps the left side of the remainder from going negative: with three
  // documents, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 6 %
  // 3 = 0. With no active document the step counts from index 0.
  documents.Activate(documents.At(((at < 0 ? 0 : at) + step + count) % count));
  return true;
}

bool MainFrame::OnSessionEnd() {
  // Asked before anything is saved: a refusal returns false and leaves the stored placement
  // unchanged. Full screen need not be left first, as SaveWindowPlacement then takes the placement
  // noted before it.
  if (!services_.QueryCloseDocuments()) return false;
  SaveWindowPlacement();
  return true;
}

}  // namespace Frame
