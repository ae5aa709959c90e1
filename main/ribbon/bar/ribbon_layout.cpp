#include "main/ribbon/bar/ribbon_layout.h"

#include <algorithm>
#include <vector>

#include "main/command/command_ids.h"

namespace Ribbon {

namespace {

using K = RibbonControlKind;
using Row = RibbonControlRow;

constexpr Row C(K kind, int id) {
  Row row;
  row.kind = kind;
  row.id = id;
  return row;
}
constexpr Row B(int id) { return C(K::Button, id); }
constexpr Row Begin(Row row) {
  row.beginGroup = true;
  return row;
}
constexpr Row Style(Row row, int style) {
  row.style = style;
  return row;
}
constexpr Row Width(Row row, int width) {
  row.width = width;
  return row;
}
constexpr Row Height(Row row, int height) {
  row.height = height;
  return row;
}
constexpr Row Size(Row row, int width, int height) { return Height(Width(row, width), height); }
constexpr Row Icon(Row row, int id) {
  row.iconId = id;
  return row;
}
constexpr Row Runs(Row row, int id) {
  row.runs = id;
  return row;
}
constexpr Row Value(Row row, unsigned value) {
  row.value = value;
  return row;
}
constexpr Row Source(Row row, int index) {
  row.source = index;
  return row;
}
constexpr Row Label(Row row) {
  row.showLabel = true;
  return row;
}
constexpr Row Bar(Row row, std::span<const Row> bar, int iconSize = 0) {
  row.bar = bar;
  row.barIconSize = iconSize;
  return row;
}
constexpr Row OnlyOn(Row row, int first, int second) {
  row.onlyOnTabs = {first, second};
  return row;
}
constexpr Row NotOn(Row row, int tab) {
  row.notOnTab = tab;
  return row;
}
// A value button of a 32-pixel menu, whose value is its own id.
constexpr Row Large(int id) { return Height(Value(C(K::ValueButton, id), static_cast<unsigned>(id)), 32); }
constexpr Row ColorButton(int id) { return Width(C(K::ColorButton, id), 150); }

// --- application menu ------------------------------------------------------------------------

constexpr Row kNewMenu[] = {B(CommandId::kNewFile), B(CommandId::kNewFileFromTemplate)};
constexpr Row kApplicationMenu[] = {
    Bar(C(K::Popup, CommandId::kNewFileMenu), kNewMenu, 32),
    B(CommandId::kOpenFile),
    B(CommandId::kOpenFileFromWeb),
    B(CommandId::kCloseFile),
    Begin(B(CommandId::kSaveFile)),
    B(CommandId::kSaveFileAs),
    B(CommandId::kOptimizedSave),
    B(CommandId::kDocumentProperties),
    Begin(B(CommandId::kSendFile)),
    Begin(B(CommandId::kPrintFile)),
    Begin(C(K::RecentFiles, Ribbon::RibbonLayout::kRecentFiles)),
    Begin(C(K::PlainButton, Ribbon::RibbonLayout::kExit)),
};

// --- groups ----------------------------------------------------------------------------------

constexpr Row kModes[] = {B(CommandId::kHandMode), B(CommandId::kCopyMode), B(CommandId::kEditMode)};
constexpr Row kZoom[] = {B(CommandId::kZoomIn), B(CommandId::kZoomOut)};
constexpr Row kSearch[] = {B(CommandId::kFind),
                           OnlyOn(Begin(B(CommandId::kFieldHighlight)), CommandId::kViewTab, CommandId::kFormsTab)};
constexpr Row kNavigation[] = {
    B(CommandId::kBookmarks),
    B(CommandId::kPagePreview),
    B(CommandId::kGoToPrevPage),
    B(CommandId::kGoToNextPage),
    Label(Width(Runs(C(K::Edit, CommandId::kPageNumberField), CommandId::kGoToPage), 40)),
    Source(B(CommandId::kGoToPage), 4),
};
constexpr Row kDocumentView[] = {B(CommandId::kSingle),         B(CommandId::kContinuous),
                                 B(CommandId::kFacing),         B(CommandId::kFacingContinuous),
                                 Begin(B(CommandId::kFlipper)), Begin(B(CommandId::kFullscreen))};
constexpr Row kPageView[] = {B(CommandId::kActualSize), B(CommandId::kFitPage), B(CommandId::kFitWidth)};
constexpr Row kRotate[] = {B(CommandId::kLeftRotate), B(CommandId::kRightRotate)};
constexpr Row kTools[] = {NotOn(B(CommandId::kSnapshot), CommandId::kReviewTab), B(CommandId::kCompareDocuments)};
constexpr Row kCreatePdf[] = {B(CommandId::kNewFile),          B(CommandId::kNewFileFromTemplate),
                              B(CommandId::kImport),           B(CommandId::kImportClipboardToPdf),
                              B(CommandId::kCombine),          B(CommandId::kBatchProcess),
                              B(CommandId::kCreateFromScanner)};
constexpr Row kConvert[] = {B(CommandId::kConvertToMSWord), B(CommandId::kConvertToMSExcel),
                            B(CommandId::kConvertToHtml), B(CommandId::kConvertToTxt), B(CommandId::kExportImage)};
constexpr Row kOptimize[] = {B(CommandId::kOptimizedSave)};

constexpr Row kFontFaces[] = {Size(C(K::Gallery, CommandId::kFontFaceGallery), 290, 508)};
constexpr Row kFontSizes[] = {Size(C(K::Gallery, CommandId::kFontSizeGallery), 62, 272)};
constexpr Row kTextColor[] = {ColorButton(CommandId::kTextColorButton), C(K::ColorGrid, CommandId::kTextColorGrid)};
constexpr Row kHighlightColor[] = {ColorButton(CommandId::kHighlightColorButton),
                                   C(K::ColorGrid, CommandId::kHighlightColorGrid)};
constexpr Row kUnderlineColor[] = {ColorButton(CommandId::kUnderlineColorButton),
                                   C(K::ColorGrid, CommandId::kUnderlineColorGrid)};
constexpr Row kStrikeOutColor[] = {ColorButton(CommandId::kStrikeOutColorButton),
                                   C(K::ColorGrid, CommandId::kStrikeOutColorGrid)};
constexpr Row kPencilColor[] = {ColorButton(CommandId::kPencilColorButton),
                                C(K::ColorGrid, CommandId::kPencilColorGrid)};
constexpr Row kFont[] = {
    Bar(Width(Style(Begin(C(K::Selector, CommandId::kFontFace)), 2), 270), kFontFaces),
    Begin(B(CommandId::kBold)),
    B(CommandId::kItalicize),
    Bar(Style(Begin(C(K::ColorPopup, CommandId::kTextColor)), 2), kTextColor),
    Bar(Style(C(K::ColorPopup, CommandId::kHighlight), 2), kHighlightColor),
    Bar(Style(C(K::ColorPopup, CommandId::kUnderline), 2), kUnderlineColor),
    Bar(Style(C(K::ColorPopup, CommandId::kStrikeOut), 2), kStrikeOutColor),
    Bar(Width(Style(Begin(C(K::Combo, CommandId::kTextSize)), 2), 60), kFontSizes),
    B(CommandId::kFontGrow),
    B(CommandId::kFontShrink),
};
constexpr Row kText[] = {B(CommandId::kTypeText), B(CommandId::kSelectText)};
constexpr Row kResolutions[] = {C(K::Radio, CommandId::kPrintResolution), C(K::Radio, CommandId::kOfficeResolution),
                                C(K::Radio, CommandId::kWebResolution), C(K::Radio, CommandId::kCustomResolution)};
constexpr Row kImages[] = {B(CommandId::kInsertImage),
                           Bar(C(K::SplitPopup, CommandId::kCustomResolution), kResolutions), B(CommandId::kClipping),
                           B(CommandId::kCrop)};
constexpr Row kLinks[] = {B(CommandId::kLink)};
constexpr Row kClipboard[] = {B(CommandId::kCut), B(CommandId::kCopy), B(CommandId::kPaste)};
constexpr Row kPageSizes[] = {Size(C(K::Gallery, CommandId::kPageSizeGallery), 270, 280), B(CommandId::kPageSizeSetup)};
// One margin item wide (375 pixels at 96 dpi), four items high.
constexpr Row kPageMargins[] = {Size(C(K::Gallery, CommandId::kPageMarginGallery), 375, 4 * 55),
                                B(CommandId::kPageMarginSetup)};
constexpr Row kPageNumbers[] = {Large(CommandId::kPageNumber), Large(CommandId::kRemovePageNumbers)};
constexpr Row kPages[] = {
    B(CommandId::kInsertPage),
    B(CommandId::kMovePage),
    B(CommandId::kDeletePage),
    B(CommandId::kExtractPages),
    B(CommandId::kSplitDocument),
    B(CommandId::kRotatePage),
    B(CommandId::kPageBackground),
    Bar(C(K::Popup, CommandId::kPageSizeChange), kPageSizes),
    Bar(C(K::Popup, CommandId::kPageMarginChange), kPageMargins),
    Bar(C(K::SplitPopup, CommandId::kPageNumber), kPageNumbers, 32),
};
constexpr Row kStamps[] = {Runs(Size(C(K::Gallery, CommandId::kStampsGallery), 412, 224), CommandId::kStamp)};
constexpr Row kHighlightSplit[] = {ColorButton(CommandId::kHighlightColorButton),
                                   C(K::ColorGrid, CommandId::kHighlightColorGrid)};
constexpr Row kComment[] = {
    B(CommandId::kHideComments),
    Begin(B(CommandId::kSticker)),
    B(CommandId::kLink),
    Bar(C(K::Popup, CommandId::kStamp), kStamps),
    Bar(C(K::SplitPopup, CommandId::kPencil), kPencilColor),
    Bar(Begin(C(K::SplitPopup, CommandId::kHighlightSplit)), kHighlightSplit),
    Bar(C(K::SplitPopup, CommandId::kUnderlineSplit), kUnderlineColor),
    Bar(C(K::SplitPopup, CommandId::kStrikeOutSplit), kStrikeOutColor),
};
constexpr Row kShapeMenu[] = {
    Large(CommandId::kLine),     Large(CommandId::kArrow),      Large(CommandId::kDoubleArrow),
    Large(CommandId::kTriangle), Large(CommandId::kBlockArrow), Large(CommandId::kBraces),
    Large(CommandId::kMultiply), Large(CommandId::kExplosion),  Large(CommandId::kStar),
    Large(CommandId::kEllipse),  Large(CommandId::kRectangle)};
constexpr Row kShapes[] = {Bar(Icon(C(K::SplitPopup, CommandId::kShapes), CommandId::kArrow), kShapeMenu, 32)};
constexpr Row kAttach[] = {B(CommandId::kAttachment)};
constexpr Row kFields[] = {B(CommandId::kNewFileFromTemplate), Begin(B(CommandId::kAddTextField)),
                           B(CommandId::kAddCheckBox),         B(CommandId::kAddRadioButton),
                           B(CommandId::kAddComboBox),         B(CommandId::kAddListBox),
                           B(CommandId::kAddPushButton),       Begin(B(CommandId::kAddSubmitButton)),
                           B(CommandId::kAddEmailButton),      B(CommandId::kAddPrintButton)};
constexpr Row kSetup[] = {B(CommandId::kSetTabOrder), B(CommandId::kSetCalculationOrder)};
constexpr Row kFormData[] = {Begin(B(CommandId::kFormImport)), B(CommandId::kFormExport), B(CommandId::kFormReset)};
constexpr Row kSecure[] = {B(CommandId::kSecurity), B(CommandId::kPermission)};
constexpr Row kSignatures[] = {C(K::Gallery, CommandId::kSignatureGallery)};
constexpr Row kSign[] = {Bar(C(K::SplitPopup, CommandId::kSignature), kSignatures),
                         Icon(Runs(B(CommandId::kSignatureButton), CommandId::kSignature), CommandId::kSignature)};
constexpr Row kRecognise[] = {B(CommandId::kRecognize),          B(CommandId::kRecognizeWithBlockSelection),
                              B(CommandId::kRecognizePageRange), B(CommandId::kRecognizeAllPage),
                              B(CommandId::kRecognizeBatch),     B(CommandId::kRecognizeImageFile),
                              B(CommandId::kScanAndRecognize)};
constexpr Row kOcrDownload[] = {Runs(C(K::MarkupLabel, CommandId::kOcrDownloadLabel), CommandId::kOcrDownloadGroup)};
constexpr Row kLanguages[] = {
    Runs(Large(2431), CommandId::kLanguage), Runs(Large(2432), CommandId::kLanguage),
    Runs(Large(2433), CommandId::kLanguage), Runs(Large(2434), CommandId::kLanguage),
    Runs(Large(2435), CommandId::kLanguage), Runs(Large(2436), CommandId::kLanguage),
    Runs(Large(2437), CommandId::kLanguage), Runs(Large(2438), CommandId::kLanguage),
};
constexpr Row kLanguage[] = {Bar(C(K::Popup, CommandId::kLanguage), kLanguages, 32)};
constexpr Row kDefault[] = {B(CommandId::kDefault)};
constexpr Row kSettings[] = {C(K::CheckBox, CommandId::kAllowAutomaticUpdate),
                             C(K::CheckBox, CommandId::kShowWelcomer)};
constexpr Row kGraphics[] = {C(K::CheckBox, CommandId::kUseGpuAcceleratedGraphics),
                             C(K::CheckBox, CommandId::kSmoothImages)};
constexpr Row kDocumentLayouts[] = {Size(C(K::Gallery, CommandId::kLayoutGallery), 170, 130)};
constexpr Row kPageViews[] = {Size(C(K::Gallery, CommandId::kZoomGallery), 170, 78)};
constexpr Row kUnits[] = {Size(C(K::Gallery, CommandId::kUnitsGallery), 170, 100)};
constexpr Row kDefaultPageSizes[] = {Size(C(K::Gallery, CommandId::kDefaultPageSizeGallery), 200, 230)};
constexpr Row kDefaultLayout[] = {
    Bar(Begin(C(K::Selector, CommandId::kDocumentViewSelector)), kDocumentLayouts),
    Bar(C(K::Selector, CommandId::kPageViewSelector), kPageViews),
    Bar(C(K::Selector, CommandId::kMeasurmentUnits), kUnits),
    Bar(Begin(C(K::Selector, CommandId::kDefaultPageSize)), kDefaultPageSizes),
    C(K::CheckBox, CommandId::kLeftToRightReading),
    C(K::CheckBox, CommandId::kOpenInFullScreen),
};
constexpr Row kCustomTabButton[] = {B(CommandId::kModifyCustomTab)};
constexpr Row kHelp[] = {B(CommandId::kSupport), B(CommandId::kOnlineHelp), B(CommandId::kWelcomer)};
constexpr Row kProduct[] = {B(CommandId::kCheckUpdate), B(CommandId::kBetaFeedBack), B(CommandId::kBugReport),
                            B(CommandId::kAbout)};

constexpr RibbonGroupRow kGroups[] = {
    {CommandId::kModesGroup, kModes},
    {CommandId::kZoomGroup, kZoom},
    {CommandId::kFindGroup, kSearch},
    {CommandId::kNavigationGroup, kNavigation},
    {CommandId::kPageLayoutGroup, kDocumentView},
    {CommandId::kFittingGroup, kPageView},
    {CommandId::kRotateGroup, kRotate},
    {CommandId::kToolsGroup, kTools},
    {CommandId::kCreateGroup, kCreatePdf},
    {CommandId::kConvertGroup, kConvert},
    {CommandId::kOptimizeGroup, kOptimize},
    {CommandId::kFontGroup, kFont},
    {CommandId::kTextGroup, kText},
    {CommandId::kImagesGroup, kImages},
    {CommandId::kLinksGroup, kLinks},
    {CommandId::kClipboardGroup, kClipboard},
    {CommandId::kPagesGroup, kPages},
    {CommandId::kCommentsGroup, kComment},
    {CommandId::kShapesGroup, kShapes},
    {CommandId::kAttachGroup, kAttach},
    {CommandId::kFormFieldsGroup, kFields},
    {CommandId::kFieldOrderGroup, kSetup},
    {CommandId::kFormDataGroup, kFormData},
    {CommandId::kSecurityGroup, kSecure},
    {CommandId::kSignGroup, kSign},
    {CommandId::kRecognitionGroup, kRecognise},
    {CommandId::kOcrDownloadGroup, kOcrDownload},
    {CommandId::kLanguageGroup, kLanguage},
    {CommandId::kDefaultGroup, kDefault},
    {CommandId::kStartupGroup, kSettings},
    {CommandId::kGraphicsGroup, kGraphics},
    {CommandId::kViewOptionsGroup, kDefaultLayout},
    {CommandId::kCustomTabGroup, kCustomTabButton},
    {CommandId::kCustomGroup, {}, 0},
    {CommandId::kHelpGroup, kHelp},
    {CommandId::kOptionsAndHelpGroup, kProduct},
};

// --- tabs ------------------------------------------------------------------------------------

constexpr int kViewTab[] = {CommandId::kModesGroup,      CommandId::kZoomGroup,       CommandId::kFindGroup,
                            CommandId::kNavigationGroup, CommandId::kPageLayoutGroup, CommandId::kFittingGroup,
                            CommandId::kRotateGroup,     CommandId::kToolsGroup};
constexpr int kCreateTab[] = {CommandId::kModesGroup,  CommandId::kZoomGroup,    CommandId::kFindGroup,
                              CommandId::kCreateGroup, CommandId::kConvertGroup, CommandId::kOptimizeGroup};
constexpr int kEditTab[] = {CommandId::kModesGroup, CommandId::kZoomGroup,      CommandId::kFindGroup,
                            CommandId::kFontGroup,  CommandId::kTextGroup,      CommandId::kImagesGroup,
                            CommandId::kLinksGroup, CommandId::kClipboardGroup, CommandId::kPagesGroup};
constexpr int kReviewTab[] = {CommandId::kModesGroup,    CommandId::kZoomGroup,   CommandId::kFindGroup,
                              CommandId::kCommentsGroup, CommandId::kShapesGroup, CommandId::kToolsGroup,
                              CommandId::kAttachGroup};
constexpr int kFormsTab[] = {CommandId::kModesGroup,      CommandId::kZoomGroup,       CommandId::kFindGroup,
                             CommandId::kFormFieldsGroup, CommandId::kFieldOrderGroup, CommandId::kFormDataGroup};
constexpr int kSecureTab[] = {CommandId::kModesGroup, CommandId::kZoomGroup, CommandId::kFindGroup,
                              CommandId::kSecurityGroup, CommandId::kSignGroup};
constexpr int kOcrTab[] = {CommandId::kModesGroup, CommandId::kZoomGroup, CommandId::kFindGroup,
                           CommandId::kRecognitionGroup, CommandId::kOcrDownloadGroup};
constexpr int kOptionsTab[] = {CommandId::kLanguageGroup, CommandId::kDefaultGroup, CommandId::kStartupGroup,
                               CommandId::kGraphicsGroup, CommandId::kViewOptionsGroup};
// The user's group 2594 is added by the custom-tab commands, not here.
constexpr int kCustomTab[] = {CommandId::kCustomTabGroup};
constexpr int kHelpTab[] = {CommandId::kHelpGroup, CommandId::kOptionsAndHelpGroup};

constexpr RibbonTabRow kTabs[] = {
    {CommandId::kViewTab, kViewTab},
    {CommandId::kCreateAndConvertTab, kCreateTab},
    {CommandId::kEditAndInsertTab, kEditTab},
    {CommandId::kReviewTab, kReviewTab},
    {CommandId::kFormsTab, kFormsTab},
    {CommandId::kSecureAndSignTab, kSecureTab},
    {CommandId::kOcrTab, kOcrTab},
    {CommandId::kOptionsTab, kOptionsTab},
    {CommandId::kCustomTab, kCustomTab},
    {CommandId::kHelpTab, kHelpTab},
};

// --- hidden mode -----------------------------------------------------------------------------

constexpr Row kToolbar[] = {
    C(K::Bitmap, Ribbon::RibbonLayout::kProductLogo),
    B(CommandId::kSaveFileAs),
    B(CommandId::kPrintFile),
    B(CommandId::kBookmarks),
    B(CommandId::kPagePreview),
    B(CommandId::kAttachment),
    B(CommandId::kSendFile),
    Begin(B(CommandId::kHandMode)),
    B(CommandId::kCopyMode),
    Begin(B(CommandId::kGoToPrevPage)),
    Label(Width(C(K::Edit, CommandId::kGoToPage), 40)),
    B(CommandId::kGoToNextPage),
    Begin(B(CommandId::kZoomIn)),
    B(CommandId::kZoomOut),
    B(CommandId::kActualSize),
    B(CommandId::kFitPage),
    B(CommandId::kFitWidth),
    Begin(B(CommandId::kSingle)),
    B(CommandId::kContinuous),
    B(CommandId::kFacing),
    B(CommandId::kFacingContinuous),
    B(CommandId::kFlipper),
    Begin(B(CommandId::kLeftRotate)),
    B(CommandId::kRightRotate),
    Begin(C(K::Edit, CommandId::kQuickFind)),
    Source(B(CommandId::kQuickFindPrev), 24),
    Source(B(CommandId::kQuickFindNext), 24),
};

void Collect(std::vector<int>& ids, std::span<const Row> rows) {
  for (const Row& row : rows) {
    if (row.kind != K::Bitmap && std::find(ids.begin(), ids.end(), row.id) == ids.end()) ids.push_back(row.id);
    Collect(ids, row.bar);
  }
}

}  // namespace

namespace RibbonLayout {

std::span<const RibbonTabRow> Tabs() { return kTabs; }

const RibbonGroupRow* FindGroup(int id) {
  for (const RibbonGroupRow& group : kGroups)
    if (group.id == id) return &group;
  return nullptr;
}

std::span<const RibbonControlRow> ApplicationMenu() { return kApplicationMenu; }

std::span<const RibbonControlRow> HiddenModeToolbar() { return kToolbar; }

std::span<const int> AllIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> all{kApplicationButton};
    Collect(all, kApplicationMenu);
    for (const RibbonTabRow& tab : kTabs) {
      if (std::find(all.begin(), all.end(), tab.id) == all.end()) all.push_back(tab.id);
    }
    for (const RibbonGroupRow& group : kGroups) {
      if (std::find(all.begin(), all.end(), group.id) == all.end()) all.push_back(group.id);
      Collect(all, group.controls);
    }
    Collect(all, kToolbar);
    return all;
  }();
  return ids;
}

}  // namespace RibbonLayout

}  // namespace Ribbon
