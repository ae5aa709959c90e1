#include "main/command/command_table_services.h"

#include <array>
#include <memory>

#include "main/command/actions/empty_action.h"
#include "main/commands/comments/attachment_action.h"
#include "main/commands/comments/comment_popup_delete_action.h"
#include "main/commands/comments/hide_comments_action.h"
#include "main/commands/comments/link_action.h"
#include "main/commands/comments/link_object_action.h"
#include "main/commands/comments/markup_highlight_action.h"
#include "main/commands/comments/pencil_action.h"
#include "main/commands/comments/polyline_action.h"
#include "main/commands/comments/popup_menu_add_bookmark_action.h"
#include "main/commands/comments/popup_menu_add_link_action.h"
#include "main/commands/comments/popup_menu_add_note_action.h"
#include "main/commands/comments/stamp_action.h"
#include "main/commands/comments/stamp_save_dynamic_action.h"
#include "main/commands/comments/sticker_action.h"
#include "main/commands/comments/web_link_action.h"
#include "main/commands/compare/compare_documents_action.h"
#include "main/commands/compare/compare_signed_version_action.h"
#include "main/commands/edit/clip_action.h"
#include "main/commands/edit/copy_action.h"
#include "main/commands/edit/crop_action.h"
#include "main/commands/edit/cut_action.h"
#include "main/commands/edit/edit_mode_action.h"
#include "main/commands/edit/move_front_action.h"
#include "main/commands/edit/paste_action.h"
#include "main/commands/edit/popup_paste_action.h"
#include "main/commands/edit/redo_action.h"
#include "main/commands/edit/undo_action.h"
#include "main/commands/files/batch_process_action.h"
#include "main/commands/files/close_file_action.h"
#include "main/commands/files/combine_action.h"
#include "main/commands/files/convert_document_action.h"
#include "main/commands/files/document_properties_action.h"
#include "main/commands/files/import_action.h"
#include "main/commands/files/new_file_action.h"
#include "main/commands/files/new_file_from_template_action.h"
#include "main/commands/files/open_file_action.h"
#include "main/commands/files/open_file_from_web_action.h"
#include "main/commands/files/optimized_save_action.h"
#include "main/commands/files/print_file_action.h"
#include "main/commands/files/print_options_action.h"
#include "main/commands/files/save_file_action.h"
#include "main/commands/files/save_file_as_action.h"
#include "main/commands/files/send_file_action.h"
#include "main/commands/forms/add_field_tool_action.h"
#include "main/commands/forms/form_export_action.h"
#include "main/commands/forms/form_import_action.h"
#include "main/commands/forms/form_reset_action.h"
#include "main/commands/forms/set_calculation_order_action.h"
#include "main/commands/forms/set_tab_order_action.h"
#include "main/commands/images/copy_original_image_action.h"
#include "main/commands/images/delete_vector_image.h"
#include "main/commands/images/import_clipboard_to_pdf.h"
#include "main/commands/images/insert_image_action.h"
#include "main/commands/navigation/bookmarks_action.h"
#include "main/commands/navigation/copy_mode_action.h"
#include "main/commands/navigation/document_view_selector_action.h"
#include "main/commands/navigation/field_highlight_action.h"
#include "main/commands/navigation/find_action.h"
#include "main/commands/navigation/fullscreen_action.h"
#include "main/commands/navigation/go_to_end_page_action.h"
#include "main/commands/navigation/go_to_home_page_action.h"
#include "main/commands/navigation/go_to_next_page_action.h"
#include "main/commands/navigation/go_to_page_action.h"
#include "main/commands/navigation/go_to_prev_page_action.h"
#include "main/commands/navigation/hand_mode_action.h"
#include "main/commands/navigation/page_view_selector_action.h"
#include "main/commands/navigation/quick_find_action.h"
#include "main/commands/navigation/snapshot_action.h"
#include "main/commands/navigation/tab_action.h"
#include "main/commands/ocr/create_from_scanner_action.h"
#include "main/commands/ocr/ocr_download_group_action.h"
#include "main/commands/ocr/recognize_action.h"
#include "main/commands/ocr/recognize_all_page_action.h"
#include "main/commands/ocr/recognize_batch_action.h"
#include "main/commands/ocr/recognize_image_file_action.h"
#include "main/commands/ocr/recognize_language_action.h"
#include "main/commands/ocr/recognize_page_range_action.h"
#include "main/commands/ocr/scan_and_recognize_action.h"
#include "main/commands/pages/delete_page_action.h"
#include "main/commands/pages/extract_pages_action.h"
#include "main/commands/pages/header_action.h"
#include "main/commands/pages/insert_page_action.h"
#include "main/commands/pages/move_page_action.h"
#include "main/commands/pages/page_background_action.h"
#include "main/commands/pages/page_margin_change_action.h"
#include "main/commands/pages/page_margin_setup_action.h"
#include "main/commands/pages/page_number_action.h"
#include "main/commands/pages/page_size_change_action.h"
#include "main/commands/pages/page_size_setup_action.h"
#include "main/commands/pages/remove_page_numbers_action.h"
#include "main/commands/pages/rotate_page_action.h"
#include "main/commands/pages/split_document_action.h"
#include "main/commands/program/about_action.h"
#include "main/commands/program/bug_report_action.h"
#include "main/commands/program/change_style_action.h"
#include "main/commands/program/check_update_action.h"
#include "main/commands/program/language_action.h"
#include "main/commands/program/message_bar_action.h"
#include "main/commands/program/modify_custom_tab_action.h"
#include "main/commands/program/value_option_action.h"
#include "main/commands/program/welcomer_action.h"
#include "main/commands/security/import_signature_action.h"
#include "main/commands/security/permission_action.h"
#include "main/commands/security/security_action.h"
#include "main/commands/security/signature_action.h"
#include "main/commands/security/signature_field_actions.h"
#include "main/commands/table/default_action.h"
#include "main/commands/text/copy_text_as_table_action.h"
#include "main/commands/text/de_select_all_text.h"
#include "main/commands/text/font_face_action.h"
#include "main/commands/text/font_size_increase_action.h"
#include "main/commands/text/font_style_action.h"
#include "main/commands/text/select_all_text.h"
#include "main/commands/text/select_text_action.h"
#include "main/commands/text/text_block_command.h"
#include "main/commands/text/text_color_action.h"
#include "main/commands/text/text_size_action.h"
#include "main/commands/text/type_text_action.h"
#include "main/commands/zoom/custom_resolution_action.h"
#include "main/commands/zoom/default_page_size_action.h"
#include "main/commands/zoom/fitting_action.h"
#include "main/commands/zoom/layout_action.h"
#include "main/commands/zoom/measurement_units_action.h"
#include "main/commands/zoom/resolution_action.h"
#include "main/commands/zoom/rotate_action.h"
#include "main/commands/zoom/zoom_action.h"
#include "main/commands/zoom/zoom_step_action.h"

// The command table: the ribbon tabs and groups, then the commands by group in building order.

namespace Commands {

namespace {

constexpr std::array<Command::CommandTableEntry, 61> kGroups{{
    {2211, 2211, "ViewTabAction"},
    {2202, 2202, "CreateAndConvertTabAction"},
    {2203, 2203, "EditAndInsertTabAction"},
    {2209, 2209, "ReviewTabAction"},
    {2558, 2558, "FormsTabAction"},
    {2640, 2640, "OCRTabAction"},
    {2210, 2210, "SecureAndSignTabAction"},
    {2208, 2208, "OptionsTabAction"},
    {2590, 2590, "CustomTabAction"},
    {2205, 2205, "HelpTabAction"},
    {2663, 2663, "ReaderAdvancedTabAction"},
    {2740, 2740, "ReaderAdvancedTabAction"},
    {2729, 2729, "OCRDownloadGroupAction"},
    {2212, 2212, "EmptyAction"},
    {2213, 2213, "EmptyAction"},
    {2214, 2214, "EmptyAction"},
    {2215, 2215, "EmptyAction"},
    {2216, 2216, "EmptyAction"},
    {2217, 2217, "EmptyAction"},
    {2218, 2218, "EmptyAction"},
    {2219, 2219, "EmptyAction"},
    {2220, 2220, "EmptyAction"},
    {2221, 2221, "EmptyAction"},
    {2222, 2222, "EmptyAction"},
    {2223, 2223, "EmptyAction"},
    {2224, 2224, "EmptyAction"},
    {2225, 2225, "EmptyAction"},
    {2226, 2226, "EmptyAction"},
    {2227, 2227, "EmptyAction"},
    {2228, 2228, "EmptyAction"},
    {2229, 2229, "EmptyAction"},
    {2230, 2230, "EmptyAction"},
    {2231, 2231, "EmptyAction"},
    {2232, 2232, "EmptyAction"},
    {2233, 2233, "EmptyAction"},
    {2235, 2235, "EmptyAction"},
    {2236, 2236, "EmptyAction"},
    {2237, 2237, "EmptyAction"},
    {2238, 2238, "EmptyAction"},
    {2239, 2239, "EmptyAction"},
    {2240, 2240, "EmptyAction"},
    {2241, 2241, "EmptyAction"},
    {2242, 2242, "EmptyAction"},
    {2243, 2243, "EmptyAction"},
    {2245, 2245, "EmptyAction"},
    {2246, 2246, "EmptyAction"},
    {2247, 2247, "EmptyAction"},
    {2248, 2248, "EmptyAction"},
    {2249, 2249, "EmptyAction"},
    {2559, 2559, "EmptyAction"},
    {2589, 2589, "EmptyAction"},
    {2591, 2591, "EmptyAction"},
    {2594, 2594, "EmptyAction"},
    {2613, 2613, "EmptyAction"},
    {2617, 2617, "EmptyAction"},
    {2641, 2641, "EmptyAction"},
    {2654, 2654, "EmptyAction"},
    {2657, 2657, "EmptyAction"},
    {2660, 2660, "EmptyAction"},
    {2684, 2684, "EmptyAction"},
    {2764, 2764, "EmptyAction"},
}};

constexpr std::array<Command::CommandTableEntry, 218> kCommands{{
    {9607, 2591, "ModifyCustomTabAction"},
    {2682, 2684, "DocumentViewSelectorAction"},
    {2683, 2684, "PageViewSelectorAction"},
    {2784, 2684, "LeftToRightReadingAction"},
    {2792, 2684, "OpenInFullScreenAction"},
    {11549, 2684, "DefaultPageSizeAction"},
    {57601, 2213, "OpenFileAction"},
    {2732, 2213, "OpenFileAction"},
    {57602, 2213, "CloseFileAction"},
    {2452, 2213, "NewFileAction"},
    {57600, 2213, "NewFileAction"},
    {2451, 2213, "NewFileFromTemplateAction"},
    {57603, 2213, "SaveFileAction"},
    {57604, 2213, "SaveFileAsAction"},
    {57612, 2213, "SendFileAction"},
    {57607, 2213, "PrintFileAction"},
    {57606, 2213, "PrintOptionsAction"},
    {2738, 2213, "OpenFileFromWebAction"},
    {2306, 2212, "HandModeAction"},
    {2307, 2212, "CopyModeAction"},
    {2308, 2212, "EditModeAction"},
    {57636, 2215, "FindAction"},
    {1931, 2215, "QuickFindNextAction"},
    {2678, 2215, "QuickFindNextAction"},
    {2677, 2215, "QuickFindPrevAction"},
    {2407, 2226, "BookmarksAction"},
    {2598, 2226, "PagePreviewAction"},
    {2313, 2226, "GoToPrevPageAction"},
    {2312, 2226, "GoToNextPageAction"},
    {1935, 2226, "GoToHomePageAction"},
    {1936, 2226, "GoToEndPageAction"},
    {2314, 2226, "GoToPageAction"},
    {2573, 2216, "ZoomAction"},
    {2324, 2216, "ZoomInAction"},
    {2325, 2216, "ZoomOutAction"},
    {2328, 2229, "ActualSizeAction"},
    {2326, 2229, "FitPageAction"},
    {2327, 2229, "FitWidthAction"},
    {1937, 2229, "EmptyAction"},
    {2316, 2227, "SingleAction"},
    {2317, 2227, "ContinuousAction"},
    {2318, 2227, "FacingAction"},
    {2319, 2227, "FacingContinuousAction"},
    {2320, 2227, "FlipperAction"},
    {2323, 2227, "FullscreenAction"},
    {1938, 2227, "EmptyAction"},
    {2359, 2228, "LeftRotateAction"},
    {2360, 2228, "RightRotateAction"},
    {2367, 2221, "ImportAction"},
    {2664, 2221, "ImportWordAction"},
    {2665, 2221, "ImportExcelAction"},
    {2666, 2221, "ImportPowerpointAction"},
    {2368, 2221, "ImportClipboardToPDF"},
    {2374, 2221, "CombineAction"},
    {2556, 2221, "BatchProcessAction"},
    {2687, 2221, "CreateFromScannerAction"},
    {2370, 2222, "ConvertToMSWordAction"},
    {2373, 2222, "ConvertToMSExcelAction"},
    {2371, 2222, "ConvertToHtmlAction"},
    {2692, 2222, "ConvertToTxtAction"},
    {2372, 2222, "ExportImageAction"},
    {57634, 2234, "CopyAction"},
    {57637, 2234, "PasteAction"},
    {2450, 2234, "PopupPasteAction"},
    {57635, 2234, "CutAction"},
    {57643, 2234, "UndoAction"},
    {57644, 2234, "RedoAction"},
    {2405, 2234, "MoveFrontAction"},
    {2406, 2234, "MoveBackAction"},
    {2412, 2234, "CopyTextAsTableAction"},
    {2780, 2234, "PopupMenuAddBookmarkAction"},
    {2781, 2234, "PopupMenuAddNoteAction"},
    {2782, 2234, "PopupMenuAddTextAction"},
    {2783, 2234, "PopupMenuAddLinkAction"},
    {2380, 2239, "InsertImageAction"},
    {2402, 2239, "CopyOriginalImageAction"},
    {2548, 2239, "CustomResolutionAction"},
    {2545, 2239, "PrintResolutionAction"},
    {2546, 2239, "OfficeResolutionAction"},
    {2547, 2239, "WebResolutionAction"},
    {2572, 2239, "ClippAction"},
    {2586, 2239, "CropAction"},
    {2570, 2239, "ClippAction"},
    {2404, 2239, "RecognizeAction"},
    {11408, 2239, "DeleteVectorImage"},
    {2375, 2236, "InsertPageAction"},
    {2376, 2236, "MovePageAction"},
    {2377, 2236, "DeletePageAction"},
    {2453, 2236, "ExtractPagesAction"},
    {2739, 2236, "SplitDocumentAction"},
    {2401, 2236, "RotatePageAction"},
    {2576, 2236, "PageBackgroundAction"},
    {2601, 2236, "PageSizeChangeAction"},
    {2602, 2236, "PageSizeSetupAction"},
    {2604, 2236, "PageMarginChangeAction"},
    {2605, 2236, "PageMarginSetupAction"},
    {2612, 2236, "PageNumberAction"},
    {2699, 2236, "RemovePageNumbersAction"},
    {2331, 2218, "FontFaceAction"},
    {2339, 2218, "BoldAction"},
    {2340, 2218, "ItalicizeAction"},
    {2333, 2218, "TextColorAction"},
    {2334, 2218, "TextColorAction"},
    {2335, 2218, "TextColorAction"},
    {2332, 2218, "TextSizeAction"},
    {2599, 2218, "FontGrowAction"},
    {2600, 2218, "FontShrinkAction"},
    {2584, 2218, "MergeTextBlocksAction"},
    {2585, 2218, "SplitTextBlockAction"},
    {2690, 2218, "SelectAllText"},
    {2779, 2218, "DeSelectAllText"},
    {2765, 2218, "TypeTextAction"},
    {2679, 2218, "SelectTextAction"},
    {2681, 2218, "MessageBarAction"},
    {2766, 2241, "MarkupHighlightUnderlineAction"},
    {2767, 2241, "MarkupHighlightUnderlineAction"},
    {2768, 2241, "MarkupHighlightUnderlineAction"},
    {2769, 2241, "MarkupHighlightStrikeOutAction"},
    {2770, 2241, "MarkupHighlightStrikeOutAction"},
    {2771, 2241, "MarkupHighlightStrikeOutAction"},
    {2336, 2241, "HighlightAction"},
    {2337, 2241, "HighlightAction"},
    {2338, 2241, "HighlightAction"},
    {2796, 2241, "HighlightAction"},
    {2797, 2241, "MarkupHighlightUnderlineAction"},
    {2799, 2241, "MarkupHighlightStrikeOutAction"},
    {2424, 2241, "HighlightPopupAction"},
    {2425, 2241, "HighlightDeleteAction"},
    {2577, 2241, "HideCommentsAction"},
    {2300, 2241, "StickerAction"},
    {2583, 2241, "StickerDeleteAction"},
    {2582, 2241, "StickerPopupAction"},
    {2378, 2241, "LinkAction"},
    {2414, 2241, "LinkObjectAction"},
    {2549, 2241, "LinkDeleteAction"},
    {2417, 2241, "StampAction"},
    {2636, 2241, "StampSaveDynamicAction"},
    {2550, 2241, "StampShowPopupAction"},
    {2551, 2241, "StampDeleteAction"},
    {2388, 2241, "PencilAction"},
    {2755, 2241, "PencilAction"},
    {2756, 2241, "PencilAction"},
    {2581, 2241, "PencilDeleteAction"},
    {2580, 2241, "PencilPopupAction"},
    {11552, 2241, "CaretPopupAction"},
    {11553, 2241, "CaretDeleteAction"},
    {2382, 2248, "PolylineAction"},
    {2633, 2248, "PolylineDeleteAction"},
    {2632, 2248, "PolylinePopupAction"},
    {2634, 2248, "PolylinePopupAction"},
    {2383, 2248, "PolylineAction"},
    {2635, 2248, "PolylineDeleteAction"},
    {11454, 2248, "PolylineAction"},
    {2384, 2248, "PolylineAction"},
    {2381, 2248, "PolylineAction"},
    {11455, 2248, "PolylineAction"},
    {11456, 2248, "PolylineAction"},
    {11457, 2248, "PolylineAction"},
    {11458, 2248, "PolylineAction"},
    {11459, 2248, "PolylineAction"},
    {11460, 2248, "PolylineAction"},
    {11461, 2248, "PolylineAction"},
    {2411, 2247, "SnapshotAction"},
    {2400, 2247, "AttachmentAction"},
    {2574, 2247, "HeaderRetainAction"},
    {2741, 2247, "CreateHeaderAction"},
    {2742, 2247, "CreateAllPagesHeaderAction"},
    {2743, 2247, "CreateOddEvenPagesHeadderAction"},
    {2418, 2418, "CompareDocumentsAction"},
    {2365, 2225, "SecurityAction"},
    {2410, 2225, "PermissionAction"},
    {2366, 2225, "SignatureAction"},
    {2773, 2225, "ImportSignatureAction"},
    {2552, 2225, "ValidateSignatureAction"},
    {2553, 2225, "ViewSignedVersionAction"},
    {2554, 2225, "CompareSignedVersionAction"},
    {2557, 2225, "DeleteSignatureAction"},
    {2555, 2225, "ShowSignaturePropertiesAction"},
    {2430, 2232, "LanguageAction"},
    {2329, 2232, "DefaultAction"},
    {2403, 2232, "DocumentPropertiesAction"},
    {2575, 2232, "OptimizedSaveAction"},
    {2540, 2232, "ChangeStyleAction"},
    {2362, 2232, "WelcomerAction"},
    {2409, 2232, "SupportAction"},
    {2595, 2232, "BugReportAction"},
    {2624, 2232, "OnlineHelpAction"},
    {2363, 2232, "CheckUpdateAction"},
    {2390, 2232, "AboutAction"},
    {2727, 2232, "BetaFeedBackAction"},
    {9907, 2660, "AllowAutomaticUpdateAction"},
    {2676, 2660, "ShowWelcomerAction"},
    {2757, 2764, "MeasurmentUnitsAction"},
    {2652, 2654, "UseGPUAcceleratedGraphicsAction"},
    {2655, 2654, "GraphicsSettingsSmoothImagesAction"},
    {2566, 2559, "AddTextFieldAction"},
    {2560, 2559, "AddCheckBoxAction"},
    {2561, 2559, "AddRadioButtonAction"},
    {2562, 2559, "AddComboBoxAction"},
    {2563, 2559, "AddListBoxAction"},
    {2564, 2559, "AddPushButtonAction"},
    {2777, 2559, "AddSubmitButtonAction"},
    {2776, 2559, "AddEmailButtonAction"},
    {2778, 2559, "AddPrintButtonAction"},
    {2569, 2559, "FieldHighlightAction"},
    {2614, 2613, "SetTabOrderAction"},
    {2615, 2613, "SetCalculationOrderAction"},
    {2619, 2617, "FormImportAction"},
    {2620, 2617, "FormExportAction"},
    {2621, 2617, "FormResetAction"},
    {2643, 2641, "RecognizeAction"},
    {2644, 2641, "RecognizePageRangeAction"},
    {2645, 2641, "RecognizeAllPageAction"},
    {2646, 2641, "RecognizeBatchAction"},
    {2647, 2641, "RecognizeWithBlockSelectionAction"},
    {2648, 2641, "RecognizeImageFileAction"},
    {2688, 2641, "ScanAndRecognizeAction"},
    {2658, 2657, "RecognizeLanguageAction"},
}};

template <typename T>
std::shared_ptr<Command::Action> Make() {
  return std::make_shared<T>();
}

struct Factory {
  std::string_view classKey;
  std::shared_ptr<Command::Action> (*create)();
};

constexpr std::array<Factory, 198> kFactories{{
    {"AboutAction", &Make<AboutAction>},
    {"AllowAutomaticUpdateAction", &Make<AllowAutomaticUpdateAction>},
    {"LeftToRightReadingAction", &Make<LeftToRightReadingAction>},
    {"OpenInFullScreenAction", &Make<OpenInFullScreenAction>},
    {"UseGPUAcceleratedGraphicsAction", &Make<UseGPUAcceleratedGraphicsAction>},
    {"GraphicsSettingsSmoothImagesAction", &Make<GraphicsSettingsSmoothImagesAction>},
    {"ActualSizeAction", &Make<ActualSizeAction>},
    {"AddTextFieldAction", &Make<AddTextFieldAction>},
    {"AddPushButtonAction", &Make<AddPushButtonAction>},
    {"AddEmailButtonAction", &Make<AddEmailButtonAction>},
    {"AddSubmitButtonAction", &Make<AddSubmitButtonAction>},
    {"AddPrintButtonAction", &Make<AddPrintButtonAction>},
    {"AddCheckBoxAction", &Make<AddCheckBoxAction>},
    {"AddRadioButtonAction", &Make<AddRadioButtonAction>},
    {"AddListBoxAction", &Make<AddListBoxAction>},
    {"AddComboBoxAction", &Make<AddComboBoxAction>},
    {"BugReportAction", &Make<BugReportAction>},
    {"AttachmentAction", &Make<AttachmentAction>},
    {"BetaFeedBackAction", &Make<BetaFeedBackAction>},
    {"BookmarksAction", &Make<BookmarksAction>},
    {"BatchProcessAction", &Make<BatchProcessAction>},
    {"CaretDeleteAction", &Make<CaretDeleteAction>},
    {"CaretPopupAction", &Make<CaretPopupAction>},
    {"CheckUpdateAction", &Make<CheckUpdateAction>},
    {"ClippAction", &Make<ClippAction>},
    {"CloseFileAction", &Make<CloseFileAction>},
    {"CompareDocumentsAction", &Make<CompareDocumentsAction>},
    {"ContinuousAction", &Make<ContinuousAction>},
    {"ConvertToHtmlAction", &Make<ConvertToHtmlAction>},
    {"ConvertToMSExcelAction", &Make<ConvertToMSExcelAction>},
    {"ConvertToMSWordAction", &Make<ConvertToMSWordAction>},
    {"ConvertToTxtAction", &Make<ConvertToTxtAction>},
    {"CopyModeAction", &Make<CopyModeAction>},
    {"SnapshotAction", &Make<SnapshotAction>},
    {"CopyOriginalImageAction", &Make<CopyOriginalImageAction>},
    {"CreateAndConvertTabAction", &Make<CreateAndConvertTabAction>},
    {"CreateFromScannerAction", &Make<CreateFromScannerAction>},
    {"CropAction", &Make<CropAction>},
    {"CustomResolutionAction", &Make<CustomResolutionAction>},
    {"CustomTabAction", &Make<CustomTabAction>},
    {"DefaultAction", &Make<DefaultAction>},
    {"DefaultPageSizeAction", &Make<DefaultPageSizeAction>},
    {"DeleteVectorImage", &Make<DeleteVectorImage>},
    {"DocumentViewSelectorAction", &Make<DocumentViewSelectorAction>},
    {"EditAndInsertTabAction", &Make<EditAndInsertTabAction>},
    {"EditModeAction", &Make<EditModeAction>},
    {"FieldHighlightAction", &Make<FieldHighlightAction>},
    {"EmptyAction", &Make<Command::EmptyAction>},
    {"ExportImageAction", &Make<ExportImageAction>},
    {"FacingAction", &Make<FacingAction>},
    {"FacingContinuousAction", &Make<FacingContinuousAction>},
    {"FitPageAction", &Make<FitPageAction>},
    {"FitWidthAction", &Make<FitWidthAction>},
    {"FlipperAction", &Make<FlipperAction>},
    {"FontFaceAction", &Make<FontFaceAction>},
    {"FormsTabAction", &Make<FormsTabAction>},
    {"FullscreenAction", &Make<FullscreenAction>},
    {"GoToEndPageAction", &Make<GoToEndPageAction>},
    {"GoToHomePageAction", &Make<GoToHomePageAction>},
    {"GoToNextPageAction", &Make<GoToNextPageAction>},
    {"GoToPageAction", &Make<GoToPageAction>},
    {"GoToPrevPageAction", &Make<GoToPrevPageAction>},
    {"HandModeAction", &Make<HandModeAction>},
    {"HelpTabAction", &Make<HelpTabAction>},
    {"HideCommentsAction", &Make<HideCommentsAction>},
    {"HighlightAction", &Make<HighlightAction>},
    {"HighlightDeleteAction", &Make<HighlightDeleteAction>},
    {"HighlightPopupAction", &Make<HighlightPopupAction>},
    {"ImportAction", &Make<ImportAction>},
    {"ImportClipboardToPDF", &Make<ImportClipboardToPDF>},
    {"ImportExcelAction", &Make<ImportExcelAction>},
    {"ImportPowerpointAction", &Make<ImportPowerpointAction>},
    {"ImportWordAction", &Make<ImportWordAction>},
    {"InsertImageAction", &Make<InsertImageAction>},
    {"LanguageAction", &Make<LanguageAction>},
    {"LeftRotateAction", &Make<LeftRotateAction>},
    {"LinkAction", &Make<LinkAction>},
    {"LinkDeleteAction", &Make<LinkDeleteAction>},
    {"LinkObjectAction", &Make<LinkObjectAction>},
    {"MarkupHighlightStrikeOutAction", &Make<MarkupHighlightStrikeOutAction>},
    {"MarkupHighlightUnderlineAction", &Make<MarkupHighlightUnderlineAction>},
    {"MeasurmentUnitsAction", &Make<MeasurmentUnitsAction>},
    {"NewFileAction", &Make<NewFileAction>},
    {"NewFileFromTemplateAction", &Make<NewFileFromTemplateAction>},
    {"OfficeResolutionAction", &Make<OfficeResolutionAction>},
    {"OnlineHelpAction", &Make<OnlineHelpAction>},
    {"OCRDownloadGroupAction", &Make<OCRDownloadGroupAction>},
    {"OCRTabAction", &Make<OCRTabAction>},
    {"OpenFileAction", &Make<OpenFileAction>},
    {"OpenFileFromWebAction", &Make<OpenFileFromWebAction>},
    {"OptionsTabAction", &Make<OptionsTabAction>},
    {"PageViewSelectorAction", &Make<PageViewSelectorAction>},
    {"PencilAction", &Make<PencilAction>},
    {"PencilDeleteAction", &Make<PencilDeleteAction>},
    {"PencilPopupAction", &Make<PencilPopupAction>},
    {"PolylineAction", &Make<PolylineAction>},
    {"PolylineDeleteAction", &Make<PolylineDeleteAction>},
    {"PolylinePopupAction", &Make<PolylinePopupAction>},
    {"PopupMenuAddLinkAction", &Make<PopupMenuAddLinkAction>},
    {"PrintFileAction", &Make<PrintFileAction>},
    {"PrintOptionsAction", &Make<PrintOptionsAction>},
    {"PrintResolutionAction", &Make<PrintResolutionAction>},
    {"ReaderAdvancedTabAction", &Make<ReaderAdvancedTabAction>},
    {"RecognizeAction", &Make<RecognizeAction>},
    {"RecognizeAllPageAction", &Make<RecognizeAllPageAction>},
    {"RecognizeBatchAction", &Make<RecognizeBatchAction>},
    {"RecognizeImageFileAction", &Make<RecognizeImageFileAction>},
    {"RecognizeLanguageAction", &Make<RecognizeLanguageAction>},
    {"RecognizePageRangeAction", &Make<RecognizePageRangeAction>},
    {"RecognizeWithBlockSelectionAction", &Make<RecognizeWithBlockSelectionAction>},
    {"ReviewTabAction", &Make<ReviewTabAction>},
    {"RightRotateAction", &Make<RightRotateAction>},
    {"SaveFileAction", &Make<SaveFileAction>},
    {"SaveFileAsAction", &Make<SaveFileAsAction>},
    {"OptimizedSaveAction", &Make<OptimizedSaveAction>},
    {"DocumentPropertiesAction", &Make<DocumentPropertiesAction>},
    {"SendFileAction", &Make<SendFileAction>},
    {"ScanAndRecognizeAction", &Make<ScanAndRecognizeAction>},
    {"SecureAndSignTabAction", &Make<SecureAndSignTabAction>},
    {"ShowWelcomerAction", &Make<ShowWelcomerAction>},
    {"SingleAction", &Make<SingleAction>},
    {"StampAction", &Make<StampAction>},
    {"StampDeleteAction", &Make<StampDeleteAction>},
    {"StampSaveDynamicAction", &Make<StampSaveDynamicAction>},
    {"StampShowPopupAction", &Make<StampShowPopupAction>},
    {"StickerAction", &Make<StickerAction>},
    {"StickerDeleteAction", &Make<StickerDeleteAction>},
    {"StickerPopupAction", &Make<StickerPopupAction>},
    {"SupportAction", &Make<SupportAction>},
    {"ViewTabAction", &Make<ViewTabAction>},
    {"WebResolutionAction", &Make<WebResolutionAction>},
    {"WelcomerAction", &Make<WelcomerAction>},
    {"ZoomAction", &Make<ZoomAction>},
    {"ZoomInAction", &Make<ZoomInAction>},
    {"ZoomOutAction", &Make<ZoomOutAction>},
    {"BoldAction", &Make<BoldAction>},
    {"ItalicizeAction", &Make<ItalicizeAction>},
    {"DeSelectAllText", &Make<DeSelectAllText>},
    {"FontGrowAction", &Make<FontGrowAction>},
    {"FontShrinkAction", &Make<FontShrinkAction>},
    {"MessageBarAction", &Make<MessageBarAction>},
    {"SelectAllText", &Make<SelectAllText>},
    {"SelectTextAction", &Make<SelectTextAction>},
    {"TextColorAction", &Make<TextColorAction>},
    {"TextSizeAction", &Make<TextSizeAction>},
    {"TypeTextAction", &Make<TypeTextAction>},
    {"QuickFindNextAction", &Make<QuickFindNextAction>},
    {"QuickFindPrevAction", &Make<QuickFindPrevAction>},
    {"MergeTextBlocksAction", &Make<MergeTextBlocksAction>},
    {"SplitTextBlockAction", &Make<SplitTextBlockAction>},
    {"CopyAction", &Make<CopyAction>},
    {"CutAction", &Make<CutAction>},
    {"PasteAction", &Make<PasteAction>},
    {"PopupPasteAction", &Make<PopupPasteAction>},
    {"UndoAction", &Make<UndoAction>},
    {"RedoAction", &Make<RedoAction>},
    {"MoveFrontAction", &Make<MoveFrontAction>},
    {"MoveBackAction", &Make<MoveBackAction>},
    {"FindAction", &Make<FindAction>},
    {"PagePreviewAction", &Make<PagePreviewAction>},
    {"PopupMenuAddNoteAction", &Make<PopupMenuAddNoteAction>},
    {"PopupMenuAddTextAction", &Make<PopupMenuAddTextAction>},
    {"PopupMenuAddBookmarkAction", &Make<PopupMenuAddBookmarkAction>},
    {"CopyTextAsTableAction", &Make<CopyTextAsTableAction>},
    {"DeletePageAction", &Make<DeletePageAction>},
    {"MovePageAction", &Make<MovePageAction>},
    {"RotatePageAction", &Make<RotatePageAction>},
    {"PageBackgroundAction", &Make<PageBackgroundAction>},
    {"PageSizeChangeAction", &Make<PageSizeChangeAction>},
    {"PageSizeSetupAction", &Make<PageSizeSetupAction>},
    {"RemovePageNumbersAction", &Make<RemovePageNumbersAction>},
    {"PageNumberAction", &Make<PageNumberAction>},
    {"HeaderRetainAction", &Make<HeaderRetainAction>},
    {"CreateHeaderAction", &Make<CreateHeaderAction>},
    {"CreateAllPagesHeaderAction", &Make<CreateAllPagesHeaderAction>},
    {"CreateOddEvenPagesHeadderAction", &Make<CreateOddEvenPagesHeadderAction>},
    {"PageMarginChangeAction", &Make<PageMarginChangeAction>},
    {"PageMarginSetupAction", &Make<PageMarginSetupAction>},
    {"ExtractPagesAction", &Make<ExtractPagesAction>},
    {"SplitDocumentAction", &Make<SplitDocumentAction>},
    {"InsertPageAction", &Make<InsertPageAction>},
    {"FormImportAction", &Make<FormImportAction>},
    {"FormExportAction", &Make<FormExportAction>},
    {"FormResetAction", &Make<FormResetAction>},
    {"SetCalculationOrderAction", &Make<SetCalculationOrderAction>},
    {"SetTabOrderAction", &Make<SetTabOrderAction>},
    {"SecurityAction", &Make<SecurityAction>},
    {"PermissionAction", &Make<PermissionAction>},
    {"ValidateSignatureAction", &Make<ValidateSignatureAction>},
    {"ViewSignedVersionAction", &Make<ViewSignedVersionAction>},
    {"CompareSignedVersionAction", &Make<CompareSignedVersionAction>},
    {"DeleteSignatureAction", &Make<DeleteSignatureAction>},
    {"ShowSignaturePropertiesAction", &Make<ShowSignaturePropertiesAction>},
    {"ImportSignatureAction", &Make<ImportSignatureAction>},
    {"SignatureAction", &Make<SignatureAction>},
    {"CombineAction", &Make<CombineAction>},
    {"ModifyCustomTabAction", &Make<ModifyCustomTabAction>},
    {"ChangeStyleAction", &Make<ChangeStyleAction>},
}};

std::shared_ptr<Command::Action> Create(std::string_view classKey) {
  for (const Factory& factory : kFactories) {
    if (factory.classKey == classKey) return factory.create();
  }
  return nullptr;
}

}  // namespace

}  // namespace Commands

// Declared below the commands, in command/, so that the registry reaches the table.
const Command::CommandTable& Command::WorkspaceCommandTable() {
  static const Command::CommandTable table{Commands::kGroups, Commands::kCommands, &Commands::Create};
  return table;
}
