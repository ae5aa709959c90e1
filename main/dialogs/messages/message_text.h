#pragma once
// The elements of a message box text: plain lines, link lines and line separators, laid out as
// flowing words within a width limit. Words and their pieces are rebuilt at every layout, so hit
// tests use the last layout. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"
#include "main/dialogs/skin/text_measurer.h"

namespace Message {

// Where the elements draw: text at a top-left point in the font the caller selected.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  virtual void DrawText(int x, int y, const std::wstring& text, bool underline) = 0;
};

// The running state of a flow layout: the block size so far and the cursor.
struct FlowState {
  int width = 0;  // of the block: the right of the rightmost piece
  int height = 0;  // of the block: the bottom of the lowest piece
  int x = 0;
  int y = 0;
};

class Text {
 public:
  Text() = default;
  virtual ~Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  virtual void Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit) = 0;
  // The link target under `point` (text coordinates); empty where there is no link.
  virtual std::wstring GetLinkAt(Math::IntegerPoint point) const;
  virtual bool HitTest(Math::IntegerPoint point) const;
  virtual void Draw(TextPainter& painter) const = 0;
};

using TextList = std::vector<std::shared_ptr<Text>>;

// Ends the current line.
class LineSeparator : public Text {
 public:
  void Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit) override;
  void Draw(TextPainter&) const override {}
};

// One line of text, cut into words at spaces.
class PlainText : public Text {
 public:
  class Word {
   public:
    struct WordPart {
      std::wstring text;
      Math::RECT rect;  // text coordinates
    };

    explicit Word(std::wstring text) : text_(std::move(text)) {}
    void Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit);
    const std::wstring& GetText() const { return text_; }
    const std::vector<std::shared_ptr<WordPart>>& Parts() const { return parts_; }

   private:
    void Place(std::wstring text, Dialogs::TextExtent extent, FlowState& flow);

    std::wstring text_;
    std::vector<std::shared_ptr<WordPart>> parts_;
  };

  explicit PlainText(std::wstring line) : line_(std::move(line)) {}

  // A run of non-spaces with the spaces behind it; spaces at the start form a word of their own.
  // Only U+0020 separates words.
  static std::vector<std::wstring> SplitWords(const std::wstring& line);

  void Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit) override;
  void Draw(TextPainter& painter) const override;

  const std::wstring& Line() const { return line_; }
  const std::vector<std::shared_ptr<Word>>& Words() const { return words_; }

 protected:
  void DrawPieces(TextPainter& painter, bool underline) const;

 private:
  std::wstring line_;
  std::vector<std::shared_ptr<Word>> words_;
};

// A line of a link: drawn underlined, hit anywhere on its pieces.
class HyperLink : public PlainText {
 public:
  HyperLink(std::wstring line, std::wstring target) : PlainText(std::move(line)), target_(std::move(target)) {}

  std::wstring GetLinkAt(Math::IntegerPoint point) const override;
  bool HitTest(Math::IntegerPoint point) const override;
  void Draw(TextPainter& painter) const override;
  const std::wstring& Target() const { return target_; }

 private:
  std::wstring target_;
};

}  // namespace Message
