#pragma once
// Pours a plain text onto the pages of a new document through the document's caret, so the text
// wraps and takes its fonts as typed text does: one block per page, 25 units in from the left and
// right edges and 15 below the top; what does not fit goes on to a fresh copy of the blank page.
// A character that the text's font family lacks is set in any installed face that has it; one
// that no installed face has is left out, and named by GetLeftOut. The text goes into each page's
// block a slice at a time until the block reaches the page's foot, so the time grows with the text
// and not with its square. The document ends with nothing to undo. The calling thread works on
// the document alone.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace Core {
class CCaret;
class Document;
class Page;
}  // namespace Core

namespace Documents {

class TextPaginator {
 public:
  static constexpr float kMargin = 25;
  static constexpr float kTopMargin = 15;
  static constexpr float kFontSize = 12;
  static constexpr std::uint32_t kBlack = 0xFF000000;
  // Characters put into a block at a time: more than a line, less than a page.
  static constexpr std::size_t kSlice = 2048;

  // Told once per page on which characters no installed face shows were first met, with those
  // characters; the rest of the text stays.
  using AbsentFontNotice = std::function<void(const std::u32string& leftOut)>;
  // Told after each page how much of the text is on pages, in per cent; false stops the run.
  using Progress = std::function<bool(float percent)>;

  // `blank`'s first page is the page added for each overflow; `document`'s first page is filled
  // first.
  TextPaginator(Core::Document& document, Core::Document& blank, std::wstring text, AbsentFontNotice absentFont = {},
                Progress progress = {});

  // Fills pages until the text is used up; false when a page could not be added or filled, or
  // when the progress stopped the run.
  bool Run();

  // Characters named for a message: "U+1F600 (😀), U+0378 (͸)".
  static std::wstring NameCharacters(const std::u32string& characters);

  // The characters left out because no installed face has them, each once, in the order met.
  const std::u32string& GetLeftOut() const { return leftOut_; }
  // Whether the progress stopped the run.
  bool WasStopped() const { return stopped_; }

 private:
  bool AddPage(int index);
  bool FillPage(int index);
  void CutOverflow(int index);
  // Whether the caret, at the end of the block, stands on a line past the page's foot.
  bool PastFoot(Core::Page& page) const;
  // The next slice of the text, ending at a paragraph end where one lies in its second half.
  std::wstring NextSlice();
  // Inserts at the caret, leaving out the characters that no installed face shows.
  void InsertLeavingOut(const std::wstring& text);
  // One line of it: the characters before one that fails go in one by one, the failing one is
  // left out for the rest of the text, and the rest of the line is tried again.
  void InsertLine(std::wstring line);
  // The text without the characters known to be left out.
  std::wstring Showable(const std::wstring& text) const;
  // Inserts at the caret; false, with nothing inserted, when a character has no installed font.
  bool InsertShowable(const std::wstring& text);

  Core::Document& document_;
  Core::Document& blank_;
  std::wstring text_;  // paragraph ends as carriage returns
  std::size_t next_ = 0;  // the first character of text_ not yet given to a page
  std::wstring carried_;  // cut from the last page's block, the next page's first text
  AbsentFontNotice absentFont_;
  Progress progress_;
  std::set<wchar_t> absent_;
  std::u32string leftOut_;
  std::u32string pageLeftOut_;  // first met on the page being filled
  bool stopped_ = false;
  Core::CCaret* caret_ = nullptr;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
};

}  // namespace Documents
