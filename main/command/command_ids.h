#pragma once
// The names of the command ids: the ids of main/commands/table/command_table.cpp (the registry's rows)
// by what they run, grouped as the table groups them. scripts/check-command-ids holds this header
// and the table together and finds raw ids anywhere else in main/.

namespace CommandId {

// Ribbon tabs.
inline constexpr int kViewTab = 2211;
inline constexpr int kCreateAndConvertTab = 2202;
inline constexpr int kEditAndInsertTab = 2203;
inline constexpr int kReviewTab = 2209;
inline constexpr int kFormsTab = 2558;
inline constexpr int kOcrTab = 2640;
inline constexpr int kSecureAndSignTab = 2210;
inline constexpr int kOptionsTab = 2208;
inline constexpr int kCustomTab = 2590;
inline constexpr int kHelpTab = 2205;
inline constexpr int kReaderAdvancedTab = 2663;
inline constexpr int kReaderAdvancedTabAlternate = 2740;

// Ribbon groups and the command groups of the table.
inline constexpr int kOcrDownloadGroup = 2729;
inline constexpr int kModesGroup = 2212;
inline constexpr int kFileGroup = 2213;
inline constexpr int kFindGroup = 2215;
inline constexpr int kZoomGroup = 2216;
inline constexpr int kClipboardGroup = 2217;
inline constexpr int kTextGroup = 2218;
inline constexpr int kLinksGroup = 2220;
inline constexpr int kCreateGroup = 2221;
inline constexpr int kConvertGroup = 2222;
inline constexpr int kSecurityGroup = 2225;
inline constexpr int kNavigationGroup = 2226;
inline constexpr int kPageLayoutGroup = 2227;
inline constexpr int kRotateGroup = 2228;
inline constexpr int kFittingGroup = 2229;
inline constexpr int kHelpGroup = 2230;
inline constexpr int kOptionsAndHelpGroup = 2232;
inline constexpr int kEditGroup = 2234;
inline constexpr int kDefaultGroup = 2235;
inline constexpr int kPagesGroup = 2236;
inline constexpr int kFontGroup = 2238;
inline constexpr int kImagesGroup = 2239;
inline constexpr int kLanguageGroup = 2240;
inline constexpr int kCommentsGroup = 2241;
inline constexpr int kAttachGroup = 2243;
inline constexpr int kToolsGroup = 2247;
inline constexpr int kShapesGroup = 2248;
inline constexpr int kOptimizeGroup = 2249;
inline constexpr int kFormFieldsGroup = 2559;
inline constexpr int kSignGroup = 2589;
inline constexpr int kCustomTabGroup = 2591;
inline constexpr int kCustomGroup = 2594;
inline constexpr int kFieldOrderGroup = 2613;
inline constexpr int kFormDataGroup = 2617;
inline constexpr int kRecognitionGroup = 2641;
inline constexpr int kGraphicsGroup = 2654;
inline constexpr int kRecognitionLanguageGroup = 2657;
inline constexpr int kStartupGroup = 2660;
inline constexpr int kViewOptionsGroup = 2684;
inline constexpr int kUnitsGroup = 2764;

// Custom tab.
inline constexpr int kModifyCustomTab = 9607;

// View options.
inline constexpr int kDocumentViewSelector = 2682;
inline constexpr int kPageViewSelector = 2683;
inline constexpr int kLeftToRightReading = 2784;
inline constexpr int kOpenInFullScreen = 2792;
inline constexpr int kDefaultPageSize = 11549;

// File.
inline constexpr int kOpenFile = 57601;
inline constexpr int kOpenFileAlternate = 2732;
inline constexpr int kCloseFile = 57602;
inline constexpr int kNewFileMenu = 2452;
inline constexpr int kNewFile = 57600;
inline constexpr int kNewFileFromTemplate = 2451;
inline constexpr int kSaveFile = 57603;
inline constexpr int kSaveFileAs = 57604;
inline constexpr int kSendFile = 57612;
inline constexpr int kPrintFile = 57607;
inline constexpr int kPrintOptions = 57606;
inline constexpr int kOpenFileFromWeb = 2738;

// Mouse modes.
inline constexpr int kHandMode = 2306;
inline constexpr int kCopyMode = 2307;
inline constexpr int kEditMode = 2308;

// Find.
inline constexpr int kFind = 57636;
inline constexpr int kQuickFind = 1931;
inline constexpr int kQuickFindNext = 2678;
inline constexpr int kQuickFindPrev = 2677;

// Navigation.
inline constexpr int kBookmarks = 2407;
inline constexpr int kPagePreview = 2598;
inline constexpr int kGoToPrevPage = 2313;
inline constexpr int kGoToNextPage = 2312;
inline constexpr int kGoToHomePage = 1935;
inline constexpr int kGoToEndPage = 1936;
inline constexpr int kGoToPage = 2314;

// Zoom.
inline constexpr int kZoom = 2573;
inline constexpr int kZoomIn = 2324;
inline constexpr int kZoomOut = 2325;

// Fitting.
inline constexpr int kActualSize = 2328;
inline constexpr int kFitPage = 2326;
inline constexpr int kFitWidth = 2327;
inline constexpr int kFittingMenu = 1937;

// Page layout.
inline constexpr int kSingle = 2316;
inline constexpr int kContinuous = 2317;
inline constexpr int kFacing = 2318;
inline constexpr int kFacingContinuous = 2319;
inline constexpr int kFlipper = 2320;
inline constexpr int kFullscreen = 2323;
inline constexpr int kPageLayoutMenu = 1938;

// Rotate view.
inline constexpr int kLeftRotate = 2359;
inline constexpr int kRightRotate = 2360;

// Create.
inline constexpr int kImport = 2367;
inline constexpr int kImportWord = 2664;
inline constexpr int kImportExcel = 2665;
inline constexpr int kImportPowerpoint = 2666;
inline constexpr int kImportClipboardToPdf = 2368;
inline constexpr int kCombine = 2374;
inline constexpr int kBatchProcess = 2556;
inline constexpr int kCreateFromScanner = 2687;

// Convert.
inline constexpr int kConvertToMSWord = 2370;
inline constexpr int kConvertToMSExcel = 2373;
inline constexpr int kConvertToHtml = 2371;
inline constexpr int kConvertToTxt = 2692;
inline constexpr int kExportImage = 2372;

// Edit.
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kPopupPaste = 2450;
inline constexpr int kCut = 57635;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kMoveFront = 2405;
inline constexpr int kMoveBack = 2406;
inline constexpr int kCopyTextAsTable = 2412;
inline constexpr int kPopupMenuAddBookmark = 2780;
inline constexpr int kPopupMenuAddNote = 2781;
inline constexpr int kPopupMenuAddText = 2782;
inline constexpr int kPopupMenuAddLink = 2783;

// Images.
inline constexpr int kInsertImage = 2380;
inline constexpr int kCopyOriginalImage = 2402;
inline constexpr int kCustomResolution = 2548;
inline constexpr int kPrintResolution = 2545;
inline constexpr int kOfficeResolution = 2546;
inline constexpr int kWebResolution = 2547;
inline constexpr int kClipping = 2572;
inline constexpr int kCrop = 2586;
inline constexpr int kSetClip = 2570;
inline constexpr int kRecognizeImage = 2404;
inline constexpr int kDeleteVectorImage = 11408;

// Pages.
inline constexpr int kInsertPage = 2375;
inline constexpr int kMovePage = 2376;
inline constexpr int kDeletePage = 2377;
inline constexpr int kExtractPages = 2453;
inline constexpr int kSplitDocument = 2739;
inline constexpr int kRotatePage = 2401;
inline constexpr int kPageBackground = 2576;
inline constexpr int kPageSizeChange = 2601;
inline constexpr int kPageSizeSetup = 2602;
inline constexpr int kPageMarginChange = 2604;
inline constexpr int kPageMarginSetup = 2605;
inline constexpr int kPageNumber = 2612;
inline constexpr int kRemovePageNumbers = 2699;

// Text.
inline constexpr int kFontFace = 2331;
inline constexpr int kBold = 2339;
inline constexpr int kItalicize = 2340;
inline constexpr int kTextColor = 2333;
inline constexpr int kTextColorButton = 2334;
inline constexpr int kTextColorGrid = 2335;
inline constexpr int kTextSize = 2332;
inline constexpr int kFontGrow = 2599;
inline constexpr int kFontShrink = 2600;
inline constexpr int kMergeTextBlocks = 2584;
inline constexpr int kSplitTextBlock = 2585;
inline constexpr int kSelectAllText = 2690;
inline constexpr int kDeSelectAllText = 2779;
inline constexpr int kTypeText = 2765;
inline constexpr int kSelectText = 2679;
inline constexpr int kMessageBar = 2681;

// Comments.
inline constexpr int kUnderline = 2766;
inline constexpr int kUnderlineColorButton = 2767;
inline constexpr int kUnderlineColorGrid = 2768;
inline constexpr int kStrikeOut = 2769;
inline constexpr int kStrikeOutColorButton = 2770;
inline constexpr int kStrikeOutColorGrid = 2771;
inline constexpr int kHighlight = 2336;
inline constexpr int kHighlightColorButton = 2337;
inline constexpr int kHighlightColorGrid = 2338;
inline constexpr int kHighlightSplit = 2796;
inline constexpr int kUnderlineSplit = 2797;
inline constexpr int kStrikeOutSplit = 2799;
inline constexpr int kHighlightPopup = 2424;
inline constexpr int kHighlightDelete = 2425;
inline constexpr int kHideComments = 2577;
inline constexpr int kSticker = 2300;
inline constexpr int kStickerDelete = 2583;
inline constexpr int kStickerPopup = 2582;
inline constexpr int kLink = 2378;
inline constexpr int kLinkObject = 2414;
inline constexpr int kLinkDelete = 2549;
inline constexpr int kStamp = 2417;
inline constexpr int kStampSaveDynamic = 2636;
inline constexpr int kStampShowPopup = 2550;
inline constexpr int kStampDelete = 2551;
inline constexpr int kPencil = 2388;
inline constexpr int kPencilColorButton = 2755;
inline constexpr int kPencilColorGrid = 2756;
inline constexpr int kPencilDelete = 2581;
inline constexpr int kPencilPopup = 2580;
inline constexpr int kCaretPopup = 11552;
inline constexpr int kCaretDelete = 11553;

// Shapes.
inline constexpr int kRectangle = 2382;
inline constexpr int kRectangleDelete = 2633;
inline constexpr int kRectanglePopup = 2632;
inline constexpr int kEllipsePopup = 2634;
inline constexpr int kEllipse = 2383;
inline constexpr int kEllipseDelete = 2635;
inline constexpr int kShapes = 11454;
inline constexpr int kLine = 2384;
inline constexpr int kArrow = 2381;
inline constexpr int kDoubleArrow = 11455;
inline constexpr int kTriangle = 11456;
inline constexpr int kBlockArrow = 11457;
inline constexpr int kBraces = 11458;
inline constexpr int kMultiply = 11459;
inline constexpr int kExplosion = 11460;
inline constexpr int kStar = 11461;

// Snapshot, attachments, headers and footers.
inline constexpr int kSnapshot = 2411;
inline constexpr int kAttachment = 2400;
inline constexpr int kHeaderRetain = 2574;
inline constexpr int kCreateHeader = 2741;
inline constexpr int kCreateAllPagesHeader = 2742;
inline constexpr int kCreateOddEvenPagesHeader = 2743;

// Compare.
inline constexpr int kCompareDocuments = 2418;

// Security and signatures.
inline constexpr int kSecurity = 2365;
inline constexpr int kPermission = 2410;
inline constexpr int kSignature = 2366;
inline constexpr int kImportSignature = 2773;
inline constexpr int kValidateSignature = 2552;
inline constexpr int kViewSignedVersion = 2553;
inline constexpr int kCompareSignedVersion = 2554;
inline constexpr int kDeleteSignature = 2557;
inline constexpr int kShowSignatureProperties = 2555;

// Options and help.
inline constexpr int kLanguage = 2430;
inline constexpr int kDefault = 2329;
inline constexpr int kDocumentProperties = 2403;
inline constexpr int kOptimizedSave = 2575;
inline constexpr int kChangeStyle = 2540;
inline constexpr int kWelcomer = 2362;
inline constexpr int kSupport = 2409;
inline constexpr int kBugReport = 2595;
inline constexpr int kOnlineHelp = 2624;
inline constexpr int kCheckUpdate = 2363;
inline constexpr int kAbout = 2390;
inline constexpr int kBetaFeedBack = 2727;

// Start-up.
inline constexpr int kAllowAutomaticUpdate = 9907;
inline constexpr int kShowWelcomer = 2676;

// Units.
inline constexpr int kMeasurmentUnits = 2757;

// Graphics.
inline constexpr int kUseGpuAcceleratedGraphics = 2652;
inline constexpr int kSmoothImages = 2655;

// Form fields.
inline constexpr int kAddTextField = 2566;
inline constexpr int kAddCheckBox = 2560;
inline constexpr int kAddRadioButton = 2561;
inline constexpr int kAddComboBox = 2562;
inline constexpr int kAddListBox = 2563;
inline constexpr int kAddPushButton = 2564;
inline constexpr int kAddSubmitButton = 2777;
inline constexpr int kAddEmailButton = 2776;
inline constexpr int kAddPrintButton = 2778;
inline constexpr int kFieldHighlight = 2569;

// Field order.
inline constexpr int kSetTabOrder = 2614;
inline constexpr int kSetCalculationOrder = 2615;

// Form data.
inline constexpr int kFormImport = 2619;
inline constexpr int kFormExport = 2620;
inline constexpr int kFormReset = 2621;

// Recognition.
inline constexpr int kRecognize = 2643;
inline constexpr int kRecognizePageRange = 2644;
inline constexpr int kRecognizeAllPage = 2645;
inline constexpr int kRecognizeBatch = 2646;
inline constexpr int kRecognizeWithBlockSelection = 2647;
inline constexpr int kRecognizeImageFile = 2648;
inline constexpr int kScanAndRecognize = 2688;
inline constexpr int kRecognizeLanguage = 2658;

}  // namespace CommandId
