#pragma once
// Pours a plain text onto the pages of a new document through the document's caret, so the text
// wraps and takes its fonts as typed text does: one block per page, 25 units in from the left and
// right edges and 15 below the top; what does not fit goes on to a fresh copy of the blank page.
// The document ends with nothing to undo. The calling thread works on the document alone.

#include <cstdint>
#include <functional>
#include <string>

namespace Core {
class CCaret;
class Document;
}  // namespace Core

namespace Documents {

class TextPaginator {
 public:
  static constexpr float kMargin = 25;
  static constexpr float kTopMargin = 15;
  static constexpr float kFontSize = 12;
  static constexpr std::uint32_t kBlack = 0xFF000000;

  // Told once per page whose text needs a character no installed font shows; the text that could
  // be inserted stays.
  using AbsentFontNotice = std::function<void()>;

  // `blank`'s first page is the page added for each overflow; `document`'s first page is filled
  // first.
  TextPaginator(Core::Document& document, Core::Document& blank, std::wstring text, AbsentFontNotice absentFont = {});

  // Fills pages until the text is used up; false when a page could not be added or filled.
  bool Run();

 private:
  bool AddPage(int index);
  bool FillPage(int index);
  void CutOverflow(int index);
  // Inserts at the caret; false, with nothing inserted, when a character has no installed font.
  bool InsertShowable(const std::wstring& text);

  Core::Document& document_;
  Core::Document& blank_;
  std::wstring remaining_;
  AbsentFontNotice absentFont_;
  Core::CCaret* caret_ = nullptr;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
};

}  // namespace Documents
