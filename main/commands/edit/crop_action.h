#pragma once
// The crop tool (2586): pressed with a selected image it gives the image a crop frame; pressed
// again it records the crop as one undo step (one that changes nothing when the frame was left
// whole), keeps the cropped image selected and returns to the edit tool. Checked in the crop tool.

#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"

class CropAction : public CommandAction {
 public:
  CropAction() {
    SubscribeTo({2308, 2306, 2411, 2300, 2336, 2766, 2769, 2378,  2417,  2388, 2566,  2560, 2561,
                 2562, 2563, 2564, 2366, 2572, 2548, 2547, 2546,  2545,  2380, 57635, 2375, 2376,
                 2377, 2453, 2401, 2576, 2604, 2601, 2612, 57603, 57604, 2382, 2383});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view || !ImageCommands::Allowed(ImageCommands::kModifyContents)) return;
    if (view->GetTool() == DocumentViewPort::kCropTool && view->GetTransformerKind() == ImageCommands::kCropKind)
      view->FinishCrop();
    else if (view->GetTool() == DocumentViewPort::kCropTool)
      view->SetTool(ImageCommands::kEditTool);
    else
      view->StartCrop();
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    const unsigned kind = view->GetTransformerKind();
    if (kind == 0 || view->IsVectorImageSelected()) {
      Disable();
      return;
    }
    SetEnabled(ImageCommands::Offered(ImageCommands::kModifyContents) && view->IsTransformerSelected() &&
               (kind == ImageCommands::kImageKind || kind == ImageCommands::kCropKind));
    SetChecked(view->GetTool() == DocumentViewPort::kCropTool);
  }
};
