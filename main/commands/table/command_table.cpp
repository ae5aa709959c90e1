/*
 * Builds constant tables of groups, commands and class factories from one shared declaration and
 * hands them out as a single CommandTable. Each array includes a different row template over that
 * declaration, so a change to it reaches all three. The table carries Create as a function
 * pointer, by which its holder turns a class key into an action object. Actions in turn read the
 * command rows through CommandGroupOf when they name their dependents, so the table has to be
 * complete before the first such action is constructed.
 */
#include "main/command/command_table_services.h"

#include <memory>

#include "main/command/action_factory.h"
#include "main/command/actions/empty_action.h"
#include "main/command/command_ids.h"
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

// The command table: the ribbon tabs and groups, then the commands by group in building order, as
// main/command/commands.def declares them.

namespace Commands {

namespace {

using Command::EmptyAction;

// Group rows have the same type as command rows but stay in an array of their own. CommandGroupOf
// searches the commands alone, which is why a group id passed to it comes back unchanged.
constexpr Command::CommandTableEntry kGroups[] = {
#define KELO_COMMAND_DECLARATION "main/command/commands.def"
#include "main/command/command_group_rows.inc"
};

// This template takes a second macro, KELO_COMMAND_NAMES, set to CommandId, the scope in which the
// actions find their command ids. Row order matters if an id occurs twice, because CommandGroupOf
// stops at the first match: with id 7 listed under group 2 and again under group 3, it answers 2.
constexpr Command::CommandTableEntry kCommands[] = {
#define KELO_COMMAND_DECLARATION "main/command/commands.def"
#define KELO_COMMAND_NAMES CommandId
#include "main/command/command_rows.inc"
};

// The include expands at this point, inside the unnamed namespace, so whatever names its rows use
// must already be declared by the headers above. As the array is constexpr, its rows are fixed at
// compile time and do not depend on the order in which other static objects are initialised.
constexpr Command::ActionFactory kFactories[] = {
#define KELO_COMMAND_DECLARATION "main/command/commands.def"
#include "main/command/command_factory_rows.inc"
};

// Walks the factories from the front and returns what the matching one creates. The function is
// local to this translation unit, so other code reaches it only through the pointer stored in the
// table.
std::shared_ptr<Command::Action> Create(std::string_view classKey) {
  for (const Command::ActionFactory& factory : kFactories) {
    // The whole key has to match, letter case included. The first match ends the search, so a
    // second row with the same key would never be used.
    if (factory.classKey == classKey) return factory.create();
  }
  // An unknown key gives an empty pointer, not an EmptyAction, so the result has to be tested
  // before use.
  return nullptr;
}

}  // namespace

}  // namespace Commands

// Declared below the commands, in command/, so that the registry reaches the table.
const Command::CommandTable& Command::WorkspaceCommandTable() {
  // Built once, on the first call, which C++ also guarantees when several threads arrive together.
  // Only the address of Create is taken here and no action is constructed. That matters because
  // action constructors subscribe through CommandGroupOf, which calls this function again, and
  // re-entering the initialisation of a local static is undefined behaviour.
  static const Command::CommandTable table{Commands::kGroups, Commands::kCommands, &Commands::Create};
  // Each call refers to the same object, which lives until the program ends, so callers may keep
  // the reference.
  return table;
}
