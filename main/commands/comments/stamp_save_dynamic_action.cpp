/*
 * Copies the selected dynamic stamp into a document of its own and hands that to the gallery.
 * Execute checks the selection, loads an empty template, imports the stamp's appearance as the
 * first page and adds the record only if the import succeeds.
 */
#include "main/commands/comments/stamp_save_dynamic_action.h"

#include <exception>
#include <memory>

#include "core/content/xobjects/xobject_form.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/view_comments_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "main/convert/import/new_pdf_document.h"

namespace Commands {

void StampSaveDynamicAction::Execute(const Command::ActionParams& params) {
  Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
  if (!comments) return;
  if (!CommentTools::Allowed(CommentTools::kStamps)) return Refresh(params);
  Command::FramePort* frame = Command::GetMainFrame();
  Controls::StampsGalleryManager* gallery = frame ? frame->GetStampGallery() : nullptr;
  const auto stamp = comments->GetSelectedStamp();
  // The order matters: the stamp is tested before its fields are read, and both appearance and
  // document must be present because the import below dereferences the document.
  if (!gallery || !stamp || !stamp->dynamic || stamp->name.empty() || !stamp->appearance || !stamp->document)
    return Refresh(params);
  try {
    auto copy = std::make_shared<Converter::Import::NewPdfDocument>();
    // Without the template nothing more happens.
    if (!copy->LoadTemplate(Converter::Import::EmptyTemplatePath())) return;
    // A failed import adds nothing but still reaches the final refresh.
    if (copy->ImportFormAsFirstPage(stamp->appearance, *stamp->document)) {
      auto record = std::make_shared<Controls::StampInfoDynamic>(stamp->name, L"", L"");
      // The record shares ownership of the copy, which therefore outlives this function.
      record->document = copy;
      gallery->AddDynamicStamp(record);
    }
  } catch (const std::exception&) {
    // The gallery stays as it was; the stamp is not offered again and nothing is shown.
  }
  Refresh(params);
}

void StampSaveDynamicAction::Update(const Command::ActionParams&) {
  Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
  if (!comments) return;
  const auto stamp = comments->GetSelectedStamp();
  // The stamp is tested first because its name is read at the end of the condition.
  SetEnabled(stamp && CommentTools::Offered(CommentTools::kStamps) && !comments->AreCommentsHidden() &&
             !stamp->name.empty());
}

}  // namespace Commands
