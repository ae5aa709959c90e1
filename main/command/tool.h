#pragma once
// The tools of a document view: what a press on the pages does. The view holds one of them; the
// commands switch between them and test which one is current.

namespace Command {

enum Tool : int {
  kHand = 0,
  kSnapshot = 1,
  kSelectText = 2,
  kEdit = 3,
  kNote = 4,
  kHighlight = 5,
  kUnderline = 6,
  kStrikeOut = 7,
  kLink = 8,
  kStamp = 9,
  kPickDestination = 10,
  kPencil = 11,
  // The form-field tools, 12 to 21.
  kSignatureField = 12,
  kTextField = 13,
  kPushButton = 14,
  kEmailButton = 15,
  kSubmitButton = 16,
  kPrintButton = 17,
  kCheckBox = 18,
  kRadioButton = 19,
  kListBox = 20,
  kComboBox = 21,
  kTabOrder = 22,
  kClipping = 23,
  kRulerGuide = 24,
  kCrop = 25,
  kRectangle = 26,
  kCircle = 27,
  kTypeText = 28,
  kLine = 29,
  kShape = 30,
  kLastTool = 30
};

}  // namespace Command
