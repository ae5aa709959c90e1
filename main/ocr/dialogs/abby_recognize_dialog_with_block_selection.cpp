#include "main/ocr/dialogs/abby_recognize_dialog_with_block_selection.h"

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"
#include "main/ocr/dialogs/recognition_texts.h"

namespace OCR {

namespace {

Platform::Ui::DialogTemplate BlockSelectionTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.width = 388;
  layout.height = 242;
  layout.controls = {
      {ABBYRecognizeDialogWithBlockSelection::kRecognizeId, Platform::Ui::ControlKind::DefaultPushButton, L"Recognize",
       317, 221, 64, 14},
  };
  return layout;
}

std::shared_ptr<Common::Settings::ISettingsNode> PlacementNode() {
  return Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
      ->GetChild(ABBYRecognizeDialogWithBlockSelection::kPlacementSection);
}

std::optional<Platform::Ui::DialogResizer::Placement> ReadPlacement() {
  const auto node = PlacementNode();
  const auto left = Common::Settings::ReadInt(node, L"Left"), top = Common::Settings::ReadInt(node, L"Top");
  const auto width = Common::Settings::ReadInt(node, L"Width"), height = Common::Settings::ReadInt(node, L"Height");
  // Never kept yet, or kept by something else: the dialog opens centred.
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return Platform::Ui::DialogResizer::Placement{*left, *top, *width, *height};
}

void WritePlacement(const Platform::Ui::DialogResizer::Placement& placement) {
  try {
    const auto node = PlacementNode();
    node->SetInt(L"Left", placement.left);
    node->SetInt(L"Top", placement.top);
    node->SetInt(L"Width", placement.width);
    node->SetInt(L"Height", placement.height);
  } catch (const Common::WinEx&) {
    // A settings store that refuses the values costs only the next placement.
  }
}

}  // namespace

ABBYRecognizeDialogWithBlockSelection::ABBYRecognizeDialogWithBlockSelection(Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(BlockSelectionTemplate(), parent) {}

ABBYRecognizeDialogWithBlockSelection::~ABBYRecognizeDialogWithBlockSelection() {
  // The viewer goes with this object: the dialog must not hold its window.
  RemoveItem(kViewerId);
}

int ABBYRecognizeDialogWithBlockSelection::DoModal() {
  const int result = Dialogs::SkinDialog::DoModal();
  return result == kRecognizeId ? kRecognizeId : Platform::Ui::DialogResult::Cancel;
}

void ABBYRecognizeDialogWithBlockSelection::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  EmbedWindow(kViewerId, viewer_.View(), MapDialogRect({7, 7, 7 + 374, 7 + 209}));
  resizer_.Init(*this);
  SetCaption(RecognitionText(L"IDS_RECOGNIZE_MANUAL_TITLE", L"Manual Recognize"));
  SetItemText(kRecognizeId, RecognitionText(L"IDS_RECOGNIZE_MANUAL_START", L"Recognize"));
  UpdateDialogFont();
  // The viewer follows the right and bottom edges; the button moves with the corner.
  resizer_.SetResize(kViewerId, 0, 0, 1, 1);
  resizer_.SetResize(kRecognizeId, 1, 1, 1, 1);
  if (const auto placement = ReadPlacement()) {
    resizer_.SetPlacement(*placement);
  } else {
    const Math::RECT client = ClientRect();
    CenterOnMainWindow(client.right - client.left, client.bottom - client.top);
  }
  initialised_ = true;
  DataExchange();
}

bool ABBYRecognizeDialogWithBlockSelection::OnCommand(int id) {
  if (id == kRecognizeId) {
    DataExchange();
    Finish(kRecognizeId);
    return true;
  }
  if (id == Platform::Ui::DialogResult::Cancel) {
    Finish(Platform::Ui::DialogResult::Cancel);
    return true;
  }
  return Dialogs::SkinDialog::OnCommand(id);
}

void ABBYRecognizeDialogWithBlockSelection::OnClose() { Finish(Platform::Ui::DialogResult::Cancel); }

void ABBYRecognizeDialogWithBlockSelection::OnSize(int width, int height) { resizer_.OnSize(width, height); }

void ABBYRecognizeDialogWithBlockSelection::DataExchange() { dataExchanged(); }

void ABBYRecognizeDialogWithBlockSelection::Finish(int result) {
  if (initialised_) WritePlacement(resizer_.GetPlacement());
  EndDialog(result);
}

}  // namespace OCR
