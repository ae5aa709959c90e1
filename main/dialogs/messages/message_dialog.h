#pragma once
// The program's message box: a title, a text with line breaks and links, an optional icon and a
// centred row of buttons; it sizes itself to its content and ends with the id of the button
// pressed. Escape and the close box end it with 2 (Cancel); Enter presses the default button,
// the first one. A click on a link opens the link (link_opener.h) and leaves the box open.
// GUI thread only.

#include <string>

#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_layout.h"
#include "main/dialogs/messages/message_text.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Message {

class Dialog : public Dialogs::SkinDialog {
 public:
  Dialog(std::wstring title, std::wstring text, unsigned iconKind, Buttons buttons,
         Platform::Ui::Window* parent = nullptr);

  // The message as given.
  const std::wstring& Text() const { return text_; }
  // The layout made at initialisation (client pixels).
  const BoxLayout& Layout() const { return layout_; }
  const std::wstring& GetText() const { return text_; }
  const Buttons& GetButtons() const { return buttons_; }
  // The link target at a client point; empty off links.
  std::wstring GetLinkAt(Math::IntegerPoint point) const;

  // The layout's heights are those of a window with its caption; the window system draws the
  // caption outside the client area, which is this much lower.
  static constexpr int CaptionAllowance = 28;

  // Cursor table indexes of the arrow, the pressed link and the link.
  static constexpr int ArrowCursor = 0, PressedLinkCursor = 6, LinkCursor = 7;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;
  void OnMouse(const Platform::Ui::InputEvent& event) override;

 private:
  // The caption's width in the skin's caption font; 0 without a skin.
  int GetCaptionWidth() const;

  std::wstring title_;
  std::wstring text_;
  unsigned iconKind_;
  Buttons buttons_;
  TextList elements_;
  BoxLayout layout_;
};

// One standard button for `id`.
int Show(const std::wstring& title, const std::wstring& text, int id, unsigned iconKind,
         Platform::Ui::Window* parent = nullptr);
int ShowButtons(const std::wstring& title, const std::wstring& text, const Buttons& buttons, unsigned iconKind,
                Platform::Ui::Window* parent = nullptr);
// The same with the text in the system's 8-bit encoding.
int ShowNarrow(const std::wstring& title, const std::string& text, int id, unsigned iconKind,
               Platform::Ui::Window* parent = nullptr);
int ShowButtonsNarrow(const std::wstring& title, const std::string& text, const Buttons& buttons, unsigned iconKind,
                      Platform::Ui::Window* parent = nullptr);
// An error with an OK button, titled "Kelo PDF 5", over the main window.
int ShowText(const std::wstring& text);
int ShowTextNarrow(const std::string& text);

}  // namespace Message
