/*
 * Lets commands run in tests without the real program, answering their questions from fields and
 * noting their requests in counters or in lists of strings. FakeWorkspace links application,
 * frame, view, document and controller, then installs the ports, so the usual accessors reach the
 * fakes. A test sets fields, refreshes or runs an action through the ActionRegistry, and reads the
 * fields back. Changing a field does not itself update a command: its enabled and checked state
 * follow at the next refresh.
 */
#pragma once
// A workspace for command tests: an application, a main frame, one view over a document and its
// controller, with the state the commands read held in plain fields. The view moves between
// pages, zoom steps, fittings and layouts the way the real view does; the file-open manager
// and the localisation are gmock fakes.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/objects/crypt/crypt_system.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/document_port.h"
#include "main/command/file_open_port.h"
#include "main/command/frame_port.h"
#include "main/command/localization_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/settings/view_modes.h"
#include "main/command/settings/zoom_steps.h"
#include "main/command/shape_popup_port.h"
#include "main/command/tool.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_document_files_port.h"
#include "main/command/view_document_port.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_pages_port.h"
#include "main/command/view_signatures_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/controls/stamps/stamp_info.h"

namespace KeloTest {

// Starts loaded and unmodified, so LoadedActiveDocument returns it at once. Setting `loaded` to
// false makes that helper return null, as for a document still being opened.
struct FakeDocument : Command::DocumentPort {
  bool loaded = true;
  bool modified = false;
  bool wwf = false;
  int saves = 0;
  int savesAs = 0;
  // Holds the argument of the latest SaveAs, so it says something only when `savesAs` is above 0.
  bool lastPreselect = false;
  int closes = 0;
  int propertiesShown = 0;
  bool IsLoaded() const override { return loaded; }
  bool IsModified() const override { return modified; }
  bool IsWwf() const override { return wwf; }
  // Reports success each time and leaves `modified` as the test set it.
  bool DoFileSave() override {
    ++saves;
    return true;
  }
  void SaveAs(bool preselect) override {
    ++savesAs;
    lastPreselect = preselect;
  }
  void CloseWithPrompt() override { ++closes; }
  void ShowProperties() override { ++propertiesShown; }
  // Each conversion asked, as "Word <target> <page>" and the like; `convertOk` answers them.
  std::vector<std::string> conversions;
  bool convertOk = true;
  // Notes the request before answering, so a conversion that is told to fail is listed too.
  // ConvertToWord with L"a.docx" and page 3 gives "Word a.docx 3". The target is narrowed
  // character by character, which keeps plain ASCII names readable but not others.
  bool Record(const std::string& kind, const std::wstring& target, int page) {
    conversions.push_back(kind + " " + std::string(target.begin(), target.end()) + " " + std::to_string(page));
    return convertOk;
  }
  bool ConvertToWord(const std::wstring& target, int page) override { return Record("Word", target, page); }
  bool ConvertToExcel(const std::wstring& target, int page) override { return Record("Excel", target, page); }
  bool ConvertToHtml(const std::wstring& target, int page) override { return Record("Html", target, page); }
  bool ConvertToTxt(const std::wstring& target, int page) override { return Record("Txt", target, page); }
  // The target is empty but both separators remain, so page 3 is recorded as "Images  3", with two
  // spaces.
  bool ExportImages(int page) override { return Record("Images", {}, page); }
};

// Holds a real DocumentPermissions, not a fake one. GetPermissions returns it by reference, so
// what a test changes in `permissions` is what the next caller sees.
struct FakeController : Command::DocumentControllerPort {
  Command::DocumentPermissions permissions;
  int propertiesCleared = 0;
  int signaturesRefreshed = 0;
  Command::DocumentPermissions& GetPermissions() override { return permissions; }
  void ClearPropertiesView() override { ++propertiesCleared; }
  void RefreshSignaturesView() override { ++signaturesRefreshed; }
};

// Every role of a view at once, for the commands' tests that do not fake only some roles.
struct FakeView : Command::ViewToolsPort,
                  Command::ViewNavigationPort,
                  Command::ViewZoomPort,
                  Command::ViewImagesPort,
                  Command::ViewEditPort,
                  Command::ViewTextPort,
                  Command::ViewCommentsPort,
                  Command::ViewPagesPort,
                  Command::ViewSignaturesPort,
                  Command::ViewDocumentFilesPort,
                  Command::ViewDocumentPort {
  // The view does not own its document or controller. Both stay null until FakeWorkspace links
  // them, or a test that uses the view alone does so.
  FakeDocument* document = nullptr;
  FakeController* controller = nullptr;
  // The edit tool is the starting point and also what SwitchTool and FinishCrop fall back to.
  int tool = Command::Tool::kEdit;
  bool searching = false;
  // Pages count from 1 here, so the valid range is 1 to `pageCount`.
  int page = 1;
  int pageCount = 10;
  float zoom = 100;
  int fitting = PageManager::kNone;
  int layout = PageManager::kContinuous;
  bool fullScreen = false;
  int rotation = 0;
  int fieldEditingEnded = 0;
  int tabOrderCommits = 0;
  bool tabOrderFields = true;
  // One log for all roles, in the order of the calls, so a test can check the sequence across
  // roles as well as the single requests. Calls that only set a field or raise a counter do not
  // appear in it.
  std::vector<std::string> calls;
  // The faces of every family asked about; none: unknown.
  std::optional<std::array<bool, 4>> familyStyles;
  bool textSelected = false;
  bool multiSelection = false;
  // What SelectText answers: the pages hold text.
  bool pagesHoldText = true;
  // Each set of attributes is kept whole and in order, as it has no text form for `calls`.
  std::vector<Core::FontAttributes> applied;
  std::optional<std::array<bool, 4>> selectionStyles;
  bool caretPlaced = false;
  bool messageBar = false;
  bool canMerge = false;
  bool canSplit = false;
  // The selected object as the image commands see it.
  unsigned transformerKind = 0;
  bool transformerSelected = false;
  bool vectorImage = false;
  std::optional<float> resolution;

  unsigned GetTransformerKind() const override { return transformerKind; }
  // With any kind set the object is on page 0, and -1 stands for no object. This does not look at
  // `transformerSelected`, so a test that wants a selected object sets both fields.
  int GetTransformerPage() const override { return transformerKind ? 0 : -1; }
  bool IsTransformerSelected() const override { return transformerSelected; }
  bool IsVectorImageSelected() const override { return vectorImage; }
  std::optional<float> GetSelectedImageResolution() const override { return resolution; }
  // The log drops the fraction while the field keeps it: 149.5 is recorded as
  // "ChangeImageResolution 149", but GetSelectedImageResolution then answers 149.5.
  bool ChangeImageResolution(float dpi) override {
    calls.push_back("ChangeImageResolution " + std::to_string(static_cast<int>(dpi)));
    resolution = dpi;
    return true;
  }
  // Tool and kind change together, so commands that read either one see the crop as running.
  bool StartCrop() override {
    calls.push_back("StartCrop");
    tool = Command::Tool::kCrop;
    transformerKind = 0x10;
    return true;
  }
  // Ends in the edit tool with a fixed kind, whatever the tool and the kind were before StartCrop.
  void FinishCrop() override {
    calls.push_back("FinishCrop");
    tool = Command::Tool::kEdit;
    transformerKind = 0x2;
  }
  // Only recorded: the selection fields stay, and a test that needs the object gone clears them.
  void DeleteSelectedElement() override { calls.push_back("DeleteSelectedElement"); }
  bool CopySelectedImage() override {
    calls.push_back("CopySelectedImage");
    return true;
  }
  void PasteFromClipboard() override { calls.push_back("PasteFromClipboard"); }

  // The edit group.
  bool canCopy = false, canCut = false, canPaste = false, canUndo = false, canRedo = false;
  bool canFront = false, canBack = false, multiEmpty = false;
  int clipboardKind = 0;
  bool CanCopy() const override { return canCopy; }
  bool CanCut() const override { return canCut; }
  bool CanPaste() const override { return canPaste; }
  int GetClipboardKind() const override { return clipboardKind; }
  void Copy() override { calls.push_back("Copy"); }
  void Cut() override { calls.push_back("Cut"); }
  // The two log texts let a test tell a paste from the popup menu from an ordinary one.
  void Paste(bool atPopupPoint) override { calls.push_back(atPopupPoint ? "Paste at menu" : "Paste"); }
  bool CanUndo() const override { return canUndo; }
  bool CanRedo() const override { return canRedo; }
  // The history is not simulated: `canUndo` and `canRedo` keep their values after Undo and Redo.
  void Undo() override { calls.push_back("Undo"); }
  void Redo() override { calls.push_back("Redo"); }
  // One query serves both directions, each with its own flag, so a test can allow bringing to the
  // front while refusing to send to the back.
  bool CanReorder(bool front) const override { return front ? canFront : canBack; }
  void BringToFront() override { calls.push_back("BringToFront"); }
  void SendToBack() override { calls.push_back("SendToBack"); }
  bool IsMultiSelectionEmpty() const override { return multiEmpty; }
  void AddNoteAtLastRightClick() override { calls.push_back("AddNote"); }
  void AddTextAtLastRightClick() override { calls.push_back("AddText"); }
  void AddBookmarkAtLastRightClick() override { calls.push_back("AddBookmark"); }
  void CopyTextAsTable() override { calls.push_back("CopyTextAsTable"); }

  // Comments.
  bool commentsHidden = false;
  // Switching off returns to the edit tool without looking at `t` or at the tool held before. Two
  // runs of SignatureAction from the edit tool show this: the first logs "SwitchTool on" with the
  // tool's number and makes it current, the second logs "SwitchTool off" with the same number and
  // leaves kEdit.
  void SwitchTool(bool on, int t) override {
    calls.push_back(std::string("SwitchTool ") + (on ? "on " : "off ") + std::to_string(t));
    tool = on ? t : Command::Tool::kEdit;
  }
  bool AreCommentsHidden() const override { return commentsHidden; }
  bool ApplyTextMarkup(int kind) override {
    calls.push_back("ApplyTextMarkup " + std::to_string(kind));
    // The markup uses up the text selection, so a command refreshed afterwards finds none.
    textSelected = false;
    return true;
  }
  void SetMarkupColor(std::uint32_t color, int kind) override {
    // Colours are logged in decimal: 0xFF0000 with kind 2 gives "SetMarkupColor 16711680 2".
    calls.push_back("SetMarkupColor " + std::to_string(color) + " " + std::to_string(kind));
  }
  void FinishPencil() override { calls.push_back("FinishPencil"); }
  void SetPencilColor(std::uint32_t color) override { calls.push_back("SetPencilColor " + std::to_string(color)); }
  void ToggleSelectedCommentPopup(int family) override { calls.push_back("TogglePopup " + std::to_string(family)); }
  void DeleteSelectedComment(int family) override { calls.push_back("Delete " + std::to_string(family)); }
  // The stamp the view shows selected; none unless set.
  std::optional<SelectedStamp> selectedStamp;
  std::optional<SelectedStamp> GetSelectedStamp() const override { return selectedStamp; }
  void SetLineEndings(const std::string& first, const std::string& second) override {
    calls.push_back("SetLineEndings " + first + " " + second);
  }
  void SetShapeKind(const std::wstring& kind) override {
    calls.push_back("SetShapeKind " + std::string(kind.begin(), kind.end()));
  }
  bool AddLinkAtLastRightClick() override {
    calls.push_back("AddLinkAtLastRightClick");
    return true;
  }
  void SetCommentsHidden(bool hidden) override {
    calls.push_back(std::string("SetCommentsHidden ") + (hidden ? "true" : "false"));
    // Stored as well as logged, so that AreCommentsHidden gives the new state at the next refresh.
    commentsHidden = hidden;
  }

  Command::DocumentPort* GetDocument() override { return document; }
  // The core document the form commands reach; none unless set.
  Core::Document* coreDocument = nullptr;
  Core::Document* GetCoreDocument() const override { return coreDocument; }
  std::filesystem::path documentPath;
  std::wstring documentTitle;
  std::filesystem::path GetDocumentPath() const override { return documentPath; }
  std::wstring GetDocumentTitle() const override { return documentTitle; }
  // The family asked about is ignored, so one setting answers for all of them.
  std::optional<std::array<bool, 4>> GetFontFamilyStyles(const Core::FontFamily&) const override {
    return familyStyles;
  }
  bool HasTextSelection() const override { return textSelected; }
  bool HasMultiSelection() const override { return multiSelection; }
  void ApplyTextProperties(const Core::FontAttributes& attributes) override { applied.push_back(attributes); }
  std::optional<std::array<bool, 4>> GetSelectionFontStyles() const override { return selectionStyles; }
  void ChangeFontSize(bool grow) override { calls.push_back(grow ? "ChangeFontSize grow" : "ChangeFontSize shrink"); }
  bool IsCaretPlaced() const override { return caretPlaced; }
  void SelectCaretBlockText() override { calls.push_back("SelectCaretBlockText"); }
  // Records the range and answers from `pagesHoldText`, but does not set `textSelected`. Pages 1
  // to 10 with reporting on are logged as "SelectText 1 10 report".
  bool SelectText(int first, int last, bool report) override {
    calls.push_back("SelectText " + std::to_string(first) + " " + std::to_string(last) + (report ? " report" : ""));
    return pagesHoldText;
  }
  void DeselectText() override { calls.push_back("DeselectText"); }
  void QuickFind(const std::wstring& text, bool backwards) override {
    calls.push_back("QuickFind " + std::string(text.begin(), text.end()) + (backwards ? " back" : ""));
  }
  void SetQuickFindNewSearch(bool newSearch) override { calls.push_back(newSearch ? "NewSearch" : "GoOnSearch"); }
  bool CanMergeTextBlocks() const override { return canMerge; }
  void MergeTextBlocks() override { calls.push_back("MergeTextBlocks"); }
  bool CanSplitTextBlock() const override { return canSplit; }
  void SplitTextBlock() override { calls.push_back("SplitTextBlock"); }
  bool IsMessageBarShown() const override { return messageBar; }
  void SetMessageBarShown(bool shown) override { messageBar = shown; }
  Command::DocumentControllerPort* GetDocumentController() override { return controller; }
  int GetTool() const override { return tool; }
  // Sets the given tool directly, unlike SwitchTool, which has an off state. The different log
  // text shows which of the two a command used.
  void SetTool(int t) override {
    calls.push_back("SetTool " + std::to_string(t));
    tool = t;
  }
  bool IsSearching() const override { return searching; }
  void EndFieldEditing() override { ++fieldEditingEnded; }
  void CommitTabOrder() override { ++tabOrderCommits; }
  bool HasTabOrderFields() const override { return tabOrderFields; }
  void OrderTabsAutomatically() override { calls.push_back("OrderTabsAutomatically"); }
  // The comparison is not a plain equality, so a page below 1 set by a test still counts as the
  // first.
  bool IsAtFirstPage() const override { return page <= 1; }
  bool IsAtLastPage() const override { return page >= pageCount; }
  int GetCentralPage() const override { return page; }
  int GetPageCount() const override { return pageCount; }
  std::vector<int> GetShownPages() const override {
    // Only the page-flipping layout names its pages, two at a time. With 10 pages, page 3 gives
    // {3, 4} and page 10 gives {10} alone, as no page follows it. Other layouts give an empty
    // list.
    if (layout == PageManager::kFlipper)
      return page < pageCount ? std::vector<int>{page, page + 1} : std::vector<int>{page};
    return {};
  }
  // Goes through GoToPage, so the log shows a page number and not the name of this call. On page 1
  // it records "GoToPage 0" and the page stays 1.
  void PrevPage() override { GoToPage(page - 1); }
  void NextPage() override { GoToPage(page + 1); }
  void GoToPage(int target) override {
    calls.push_back("GoToPage " + std::to_string(target));
    // A target out of range is logged but not followed, which keeps `page` valid.
    if (target >= 1 && target <= pageCount) page = target;
  }
  void UpdateCaret() override { calls.push_back("UpdateCaret"); }
  void UpdateTransformer() override { calls.push_back("UpdateTransformer"); }
  void InvalidateAnnotations() override { calls.push_back("InvalidateAnnotations"); }
  void Invalidate() override { calls.push_back("Invalidate"); }
  float GetZoom() const override { return zoom; }
  float GetMinZoom() const override { return PageManager::kMinZoom; }
  float GetMaxZoom() const override { return PageManager::kMaxZoom; }
  // An explicit zoom ends any fitting. The value is stored as given, without being held between
  // GetMinZoom and GetMaxZoom.
  void SetZoomFactor(float z) override {
    zoom = z;
    fitting = PageManager::kNone;
  }
  // The next step comes from the program's own ZoomSteps, so tests see its real steps, and
  // SetZoomFactor clears the fitting here too.
  void ZoomIn() override { SetZoomFactor(Command::ZoomSteps::In(zoom)); }
  void ZoomOut() override { SetZoomFactor(Command::ZoomSteps::Out(zoom)); }
  int GetFitting() const override { return fitting; }
  void SetFitting(int f) override {
    // Any value other than these three fittings is stored as kNone. The zoom factor itself does
    // not change.
    const bool valid = f == PageManager::kActualSize || f == PageManager::kFitWidth || f == PageManager::kFitPage;
    fitting = valid ? f : PageManager::kNone;
  }
  int GetLayout() const override { return layout; }
  void SetLayout(int l) override {
    layout = l;
    // Entering the page-flipping layout forces the whole-page fitting; leaving it does not bring
    // the former fitting back.
    if (l == PageManager::kFlipper) fitting = PageManager::kFitPage;
  }
  bool IsFullScreen() const override { return fullScreen; }
  void SetFullScreen(bool on) override { fullScreen = on; }
  void RotateLeft() override { rotation = (rotation + 90) % 360; }
  // A right turn adds 270 instead of taking 90 away, so the result never becomes negative: from 0
  // it goes to 270, and a left turn from there gives 360 % 360, which is 0.
  void RotateRight() override { rotation = (rotation + 270) % 360; }

  // The pages role: each change is recorded as "DeletePages 1,4" and the like, then, as the
  // document's controller tells its views after a change, the view's new layout.
  static std::string List(const std::vector<unsigned>& pages) {
    std::string text;
    // The comma goes before each page but the first: pages 1 and 4 give "1,4", and an empty list
    // gives an empty text.
    for (const unsigned page : pages) text += (text.empty() ? "" : ",") + std::to_string(page);
    return text;
  }
  // The /Rotate of every page, and the pages with a background.
  int pageRotation = 0;
  std::vector<unsigned> backgrounds;
  bool canSetUpPages = false;
  // What the view does when told that the pages changed: laid out anew, its annotation objects
  // dropped with `annotations` (a change of the page list). No command calls it.
  void AfterPagesChanged(bool annotations) {
    calls.push_back(std::string("AfterPagesChanged") + (annotations ? " annotations" : ""));
  }
  // The request and the new layout are logged, while `pageCount` and `page` stay as they were.
  void DeletePages(const std::vector<unsigned>& pages) override {
    calls.push_back("DeletePages " + List(pages));
    AfterPagesChanged(true);
  }
  void MovePages(const std::vector<unsigned>& pages, int target) override {
    calls.push_back("MovePages " + List(pages) + " " + std::to_string(target));
    AfterPagesChanged(true);
  }
  bool RotatePages(const std::vector<unsigned>& pages, int angle) override {
    calls.push_back("RotatePages " + List(pages) + " " + std::to_string(angle));
    // Turning to the angle the pages already have counts as no change: the request is in the log,
    // but no new layout follows and the answer is false. `pageRotation` is not updated, so a
    // repeated call gets the same answer.
    if (angle == pageRotation) return false;
    AfterPagesChanged(false);
    return true;
  }
  void SetPageBackground(const std::vector<unsigned>& pages, std::uint32_t color) override {
    calls.push_back("SetPageBackground " + List(pages) + " " + std::to_string(color));
    AfterPagesChanged(false);
  }
  bool PageHasBackground(unsigned page) override {
    // Reads only the list a test fills; SetPageBackground does not add to it.
    return std::find(backgrounds.begin(), backgrounds.end(), page) != backgrounds.end();
  }
  int GetPageRotation(int) const override { return pageRotation; }
  bool CanSetUpPages() const override { return canSetUpPages; }
  void ApplyPageSize(const std::vector<unsigned>& pages, float width, float height) override {
    // Sizes lose their fraction in the log: 595.28 by 841.89 for page 1 reads "ApplyPageSize 1
    // 595x841".
    calls.push_back("ApplyPageSize " + List(pages) + " " + std::to_string(static_cast<int>(width)) + "x" +
                    std::to_string(static_cast<int>(height)));
    AfterPagesChanged(false);
  }
  // The margins of the last margin change.
  std::optional<Margins> margins;
  bool ApplyPageMargins(const std::vector<unsigned>& pages, const Margins& m) override {
    calls.push_back("ApplyPageMargins " + List(pages));
    // The log names only the pages, so the values are kept here for a test to compare.
    margins = m;
    AfterPagesChanged(false);
    return true;
  }
  void SplitDocument(const std::filesystem::path& folder, unsigned startNumber,
                     const std::vector<std::vector<unsigned>>& parts) override {
    // Only the last part of the folder's path is logged, so the text does not depend on where a
    // test keeps its scratch folder. Folder "out", start number 1 and the parts {1, 2} and {3}
    // give "SplitDocument out 1 1,2 3".
    std::string text = "SplitDocument " + folder.filename().string() + " " + std::to_string(startNumber);
    for (const auto& part : parts) text += " " + List(part);
    calls.push_back(text);
  }
  void ExtractPagesToDocument(int start) override {
    calls.push_back("ExtractPagesToDocument " + std::to_string(start));
  }
  // Whether something is marked for a header, and whether a header is made of it.
  bool headerMarks = false;
  bool headerMade = true;
  bool HasHeaderMarks() const override { return headerMarks; }
  bool CreateHeader(bool allPages) override {
    calls.push_back(allPages ? "CreateHeader all" : "CreateHeader parity");
    // `headerMade` decides both the answer and whether a new layout follows, so a failed header
    // leaves only the request in the log. `headerMarks` is not looked at, so a test sets the two
    // to agree.
    if (headerMade) AfterPagesChanged(false);
    return headerMade;
  }
  bool RetainHeader() override {
    calls.push_back("RetainHeader");
    if (headerMade) AfterPagesChanged(false);
    return headerMade;
  }
};

// The shape popup as it shows: the shape, the checked menu entry (0: none) and its own check.
struct FakeShapePopup : Command::ShapePopupPort {
  int shape = CommandId::kLine;
  int checkedEntry = 0;
  bool checked = false;
  int GetShape() const override { return shape; }
  void ShowShape(int id) override { shape = id; }
  void CheckEntry(int id) override { checkedEntry = id; }
  void SetChecked(bool on) override { checked = on; }
};

// Stands between application and view: the active view's roles are taken from here, so the `view`
// pointer decides whether commands find a view at all.
struct FakeFrame : Command::FramePort {
  FakeView* view = nullptr;
  int layoutRefills = 0;
  int zoomRefills = 0;
  int unitRefills = 0;
  int fontFaceRefills = 0;
  std::vector<int> typingResets;
  int searchesStopped = 0;
  int signaturesAttached = 0;
  // The stamp the gallery shows chosen.
  std::shared_ptr<Controls::StampInfo> chosenStamp;
  // When set, the roles handed in place of the view's: a test that fakes only the roles it uses.
  std::optional<Command::ActiveViewPorts> roles;
  // `roles`, when set, replaces the whole set, and a role left null in it is not filled in from
  // `view`. Otherwise the roles are derived from `view` on each call, so CloseView takes effect
  // without reinstalling the ports.
  Command::ActiveViewPorts GetActiveViewPorts() override { return roles ? *roles : Command::ActiveViewPorts::Of(view); }
  std::shared_ptr<Controls::StampInfo> GetChosenStamp() override { return chosenStamp; }
  // Not owned; a test that needs a gallery keeps it alive itself.
  Controls::StampsGalleryManager* gallery = nullptr;
  Controls::StampsGalleryManager* GetStampGallery() override { return gallery; }
  // What the custom-stamp dialog does with the record; unset: it is cancelled.
  std::function<bool(std::shared_ptr<Controls::StampInfoCustom>&)> customStampDialog;
  bool RunCustomStampDialog(std::shared_ptr<Controls::StampInfoCustom>& stamp) override {
    return customStampDialog && customStampDialog(stamp);
  }
  FakeShapePopup shapePopup;
  bool hasShapePopup = true;
  // Clearing `hasShapePopup` gives commands a frame without the popup.
  Command::ShapePopupPort* GetShapePopup() override { return hasShapePopup ? &shapePopup : nullptr; }
  void RefillLayoutItems() override { ++layoutRefills; }
  void RefillZoomItems() override { ++zoomRefills; }
  void RefillUnitItems() override { ++unitRefills; }
  void RefillFontFaceItems() override { ++fontFaceRefills; }
  void ResetTypingAttributes(int language) override { typingResets.push_back(language); }
  void StopSearch() override { ++searchesStopped; }
  void AttachSignaturesPane() override { ++signaturesAttached; }
  std::vector<int> toggledPanes;
  void TogglePane(int id) override { toggledPanes.push_back(id); }
  std::vector<int> shownPanes;
  // Ids are kept in order, repeats included. ShowSignaturePropertiesAction, for one, adds a 1
  // here.
  void ShowPane(int id) override { shownPanes.push_back(id); }
};

// The root of the chain: commands get the main frame from here, and a null `frame` means there is
// none.
struct FakeApplication : Command::ApplicationPort {
  FakeFrame* frame = nullptr;
  bool hidden = false;
  int newDocuments = 0;
  int templates = 0;
  int printSetups = 0;
  Command::PageSetupPreferences pageSetup;
  Command::FramePort* GetMainFrame() override { return frame; }
  bool IsHiddenMode() const override { return hidden; }
  void CreateNewDocument() override { ++newDocuments; }
  void CreateFromTemplate() override { ++templates; }
  void PrintSetup() override { ++printSetups; }
  // Returns what SetDefaultPageSize last stored, so a test can seed the preferences and also read
  // back what a command saved.
  Command::PageSetupPreferences GetDefaultPageSize() const override { return pageSetup; }
  void SetDefaultPageSize(const Command::PageSetupPreferences& settings) override { pageSetup = settings; }
  // Other programs and the clipboard count as absent until a test says otherwise.
  bool word = false, excel = false, powerPoint = false, pastable = false;
  bool IsWordAvailable() const override { return word; }
  bool IsExcelAvailable() const override { return excel; }
  bool IsPowerPointAvailable() const override { return powerPoint; }
  bool ClipboardHasPastableData() const override { return pastable; }
};

// Mocked instead of recorded, so that a test can state which calls it expects and script the
// answers, such as a web address or a cancelled prompt.
class MockFileOpen : public Command::FileOpenPort {
 public:
  MOCK_METHOD(bool, OpenWithDialog, (const Command::FileFilterMap& filters), (override));
  MOCK_METHOD(std::optional<std::wstring>, AskWebAddress, (), (override));
  MOCK_METHOD(bool, OpenFileFromWeb, (const std::wstring& address), (override));
};

// Answers every key with the key itself in brackets, and numeric ids as "#id".
class EchoLocalization : public Command::LocalizationPort {
 public:
  // Tests can thus check which key a command asked for without relying on any translation. The key
  // is widened character by character, which suits ASCII keys.
  std::wstring GetString(std::string_view key) override { return L"[" + std::wstring(key.begin(), key.end()) + L"]"; }
  std::wstring LoadStringById(int id) override { return L"#" + std::to_wstring(id); }
};

// A handler of a protected file whose owner password is not known, with the P flags given.
inline std::shared_ptr<Core::CryptSystem> ProtectedHandler(std::int32_t flags) {
  // Assembles the encryption dictionary by hand, so no protected file is needed. `flags` goes in
  // unchanged as P, which lets a test choose exactly the permissions it wants to see granted or
  // refused.
  Core::PDFObjectDictionary encrypt;
  encrypt.Set("Filter", std::make_unique<Core::PDFObjectName>("Standard"));
  encrypt.Set("V", std::make_unique<Core::PDFObjectInt>(2));
  encrypt.Set("R", std::make_unique<Core::PDFObjectInt>(3));
  encrypt.Set("Length", std::make_unique<Core::PDFObjectInt>(128));
  encrypt.Set("P", std::make_unique<Core::PDFObjectInt>(flags));
  // U and O have the 32-byte length the standard handler uses, but are filled with one repeated
  // letter instead of being computed from passwords.
  encrypt.Set("U", std::make_unique<Core::PDFObjectLiteral>(std::string(32, 'u')));
  encrypt.Set("O", std::make_unique<Core::PDFObjectLiteral>(std::string(32, 'o')));
  Core::PDFObjectArray id;
  // A file identifier is an array of two strings, and both halves are the same here.
  id.Add(std::make_unique<Core::PDFObjectHexString>("0123456789abcdef"));
  id.Add(std::make_unique<Core::PDFObjectHexString>("0123456789abcdef"));
  return std::make_shared<Core::CryptSystem>(&encrypt, &id);
}

// The whole workspace, installed as the process's ports for the object's lifetime.
class FakeWorkspace {
 public:
  // The links are made before the ports are installed, and the refresh comes last, because
  // updating the actions reads the whole chain through those ports. A test that changes fields
  // after this point has to refresh again.
  FakeWorkspace() {
    application.frame = &frame;
    frame.view = &view;
    view.document = &document;
    view.controller = &controller;
    // The former ports are kept for the destructor. The last entry is null, as this workspace has
    // no fake for it.
    previous_ = Command::InstallWorkspacePorts({&application, &fileOpen, &localization, nullptr});
    // The registry outlives each test; the frame refreshes everything when it is created.
    Command::ActionRegistry::RefreshAll();
  }
  // Runs before the members are destroyed, so the installed ports never point at dead fakes.
  // Nothing is refreshed here: the actions keep their last state until the next refresh. Nested
  // workspaces have to end in reverse order, as each one puts back what it found.
  ~FakeWorkspace() { Command::InstallWorkspacePorts(previous_); }
  // The installed ports hold the addresses of this object's members, so a copy would not be the
  // workspace in use, yet its destructor would restore the ports as well.
  FakeWorkspace(const FakeWorkspace&) = delete;
  FakeWorkspace& operator=(const FakeWorkspace&) = delete;

  // No document view is active.
  void CloseView() { frame.view = nullptr; }

  FakeDocument document;
  FakeController controller;
  FakeView view;
  FakeFrame frame;
  FakeApplication application;
  // NiceMock keeps calls without an expectation quiet. They get gmock's defaults: false from the
  // opening calls and no address from AskWebAddress.
  testing::NiceMock<MockFileOpen> fileOpen;
  EchoLocalization localization;

 private:
  Command::WorkspacePorts previous_;
};

}  // namespace KeloTest
