#include "main/dialogs/messages/message_text.h"

#include <algorithm>
#include <cmath>

namespace Message {

std::wstring Text::GetLinkAt(Math::IntegerPoint) const { return {}; }
bool Text::HitTest(Math::IntegerPoint) const { return false; }

void LineSeparator::Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int) {
  flow.y += measurer.Extent(L"\n").cy;
  flow.x = 0;
}

std::vector<std::wstring> PlainText::SplitWords(const std::wstring& line) {
  std::vector<std::wstring> words;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t end = at;
    while (end < line.size() && line[end] != L' ') ++end;
    while (end < line.size() && line[end] == L' ') ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

void PlainText::Word::Place(std::wstring text, Dialogs::TextExtent extent, FlowState& flow) {
  auto part = std::make_shared<WordPart>();
  part->text = std::move(text);
  part->rect = {flow.x, flow.y, flow.x + extent.cx, flow.y + extent.cy};
  // The block reaches the lowest and rightmost piece, so nothing drawn lies outside it.
  flow.width = std::max(flow.width, part->rect.right);
  flow.height = std::max(flow.height, part->rect.bottom);
  parts_.push_back(std::move(part));
}

void PlainText::Word::Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit) {
  parts_.clear();
  const Dialogs::TextExtent whole = measurer.Extent(text_);
  if (flow.x + whole.cx <= limit || whole.cx <= limit) {
    if (flow.x + whole.cx > limit) {
      flow.y += whole.cy;
      flow.x = 0;
    }
    Place(text_, whole, flow);
    if (flow.x + whole.cx == limit) {
      flow.x = 0;
      flow.y += whole.cy;
    } else {
      flow.x += whole.cx;
    }
    return;
  }
  // Wider than a line: pieces by the average character width, the first one in what is left of
  // the current line, each on a line of its own.
  std::wstring rest = text_;
  while (!rest.empty()) {
    const int available = limit - flow.x;
    const double width = measurer.Extent(rest).cx;
    auto count = static_cast<std::size_t>(std::round(static_cast<double>(rest.size()) * available / width));
    count = std::min(count, rest.size());
    if (count == 0 && flow.x > 0) {
      // Nothing fits behind what the line holds: start the word on the next line.
      flow.y += whole.cy;
      flow.x = 0;
      continue;
    }
    count = std::max<std::size_t>(count, 1);
    std::wstring piece = rest.substr(0, count);
    rest.erase(0, count);
    const Dialogs::TextExtent extent = measurer.Extent(piece);
    Place(std::move(piece), extent, flow);
    flow.y += extent.cy;
    flow.x = 0;
  }
}

void PlainText::Layout(const Dialogs::TextMeasurer& measurer, FlowState& flow, int limit) {
  words_.clear();
  for (std::wstring& text : SplitWords(line_)) {
    auto word = std::make_shared<Word>(std::move(text));
    word->Layout(measurer, flow, limit);
    words_.push_back(std::move(word));
  }
}

void PlainText::DrawPieces(TextPainter& painter, bool underline) const {
  for (const auto& word : words_) {
    for (const auto& part : word->Parts()) painter.DrawText(part->rect.left, part->rect.top, part->text, underline);
  }
}

void PlainText::Draw(TextPainter& painter) const { DrawPieces(painter, false); }

bool HyperLink::HitTest(Math::IntegerPoint point) const {
  for (const auto& word : Words()) {
    for (const auto& part : word->Parts()) {
      const Math::RECT& r = part->rect;
      if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return true;
    }
  }
  return false;
}

std::wstring HyperLink::GetLinkAt(Math::IntegerPoint point) const { return HitTest(point) ? target_ : std::wstring(); }

void HyperLink::Draw(TextPainter& painter) const { DrawPieces(painter, true); }

}  // namespace Message
