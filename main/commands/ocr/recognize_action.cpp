#include "main/commands/ocr/recognize_action.h"

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/command/view_document_port.h"
#include "main/command/view_images_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/ocr/recognition_services.h"
#include "main/commands/table/active_document.h"
#include "main/ocr/engine/recognition_image.h"

namespace Commands {

std::shared_ptr<Core::Image> RecognizeAction::SelectedBitmap() {
  Command::ViewDocumentPort* shown = Command::GetActiveView<Command::ViewDocumentPort>();
  Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
  if (!shown || !view || !ImageCommands::Allowed(ImageCommands::kCopy) || !LoadedActiveDocument()) return nullptr;
  Core::Document* document = shown->GetCoreDocument();
  const Core::RasterImage* image = view->GetSelectedRasterImage();
  if (!document || !image) return nullptr;
  const int index = view->GetTransformerPage();
  if (index < 0 || index >= document->GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document->GetPage(index));
  if (!page) return nullptr;
  return OCR::GetImageForRecognition(*page, image);
}

void RecognizeAction::Execute(const Command::ActionParams&) {
  const std::shared_ptr<Core::Image> bitmap = SelectedBitmap();
  if (!bitmap) return;
  if (const auto dialog = GetRecognitionServices().createRecognizeDialog(Owner())) dialog->Recognize(bitmap);
}

void RecognizeAction::Update(const Command::ActionParams&) {
  Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
  if (!view) return;
  SetEnabled(ImageCommands::Offered(ImageCommands::kCopy) && ImageCommands::HasSelectedImage(*view) &&
             view->GetSelectedImageResolution().has_value());
}

void RecognizeWithBlockSelectionAction::Execute(const Command::ActionParams&) {
  const std::shared_ptr<Core::Image> bitmap = SelectedBitmap();
  if (!bitmap) return;
  if (const auto dialog = GetRecognitionServices().createWithBlockSelection(Owner())) dialog->Recognize(bitmap);
}

}  // namespace Commands
