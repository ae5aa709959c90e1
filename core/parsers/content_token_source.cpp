/*
 * Cuts page content into tokens by walking its bytes with a class table, one token per call of
 * Next. Lex does the cutting; over a series of blocks, Next lets Starved judge whether the cut can
 * be relied on and, if not, gets a longer block and cuts again from the same place. Each token
 * handed out is also shown to image_, which in turn tells Lex where the data after "ID" end.
 * Keywords are matched against a table built once from the generated parser's token names, so both
 * sides use the same codes.
 */
#include "core/parsers/content_token_source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ContentStreamParser.h"
#include "core/parsers/content_diagnostics.h"
#include "core/parsers/content_lexing.h"

extern pANTLR3_UINT8 ContentStreamParserTokenNames[];
std::size_t ContentStreamTokenNameCount();

namespace Core {

namespace {

struct Keyword {
  std::string text;
  std::uint32_t type;
};

// Keywords by first byte, longest first, with the token codes the generated parser gave them.
struct KeywordTable {
  std::array<std::vector<Keyword>, 256> byFirst;
  KeywordTable() {
    const std::size_t count = ContentStreamTokenNameCount();
    for (std::uint32_t type = ANTLR3_MIN_TOKEN_TYPE; type < count; ++type) {
      const char* name = reinterpret_cast<const char*>(ContentStreamParserTokenNames[type]);
      if (!name) continue;
      const std::size_t length = std::strlen(name);
      // Literal tokens keep their quotes in the name table: 'BDC' has length 5 there and gives the
      // text BDC. Names without quotes add no keyword, apart from QUOTE below, whose text is the
      // quote character itself.
      if (length >= 3 && name[0] == '\'' && name[length - 1] == '\'') {
        const std::string text(name + 1, length - 2);
        byFirst[static_cast<unsigned char>(text[0])].push_back({text, type});
      }
      if (std::strcmp(name, "QUOTE") == 0) byFirst['\''].push_back({"'", type});
    }
    // Keyword takes the first candidate that matches, so a longer keyword has to be tried before
    // one that is its prefix, as "BDC" before "B".
    for (auto& list : byFirst)
      std::stable_sort(list.begin(), list.end(),
                       [](const Keyword& a, const Keyword& b) { return a.text.size() > b.text.size(); });
  }
};

const KeywordTable& Keywords() {
  static const KeywordTable table;
  return table;
}

}  // namespace

// Matches the whole text, where the member Keyword accepts a prefix of what is left. The 0 cannot
// be mistaken for a keyword, since the table starts at ANTLR3_MIN_TOKEN_TYPE.
std::uint32_t ContentTokenSource::KeywordType(std::string_view keyword) {
  if (keyword.empty()) return 0;
  for (const auto& candidate : Keywords().byFirst[static_cast<unsigned char>(keyword[0])])
    if (candidate.text == keyword) return candidate.type;
  return 0;
}

// Callers pass q + 1 as `resume` even when q is already the end, so the position is clamped to
// keep p_ within the input.
void ContentTokenSource::Error(const char* what, const unsigned char* at, const unsigned char* resume) {
  if (diagnostics_) diagnostics_->Report(what, at);
  p_ = resume < end_ ? resume : end_;
}

// Needs p_ < end_, because the byte at p_ chooses the list.
bool ContentTokenSource::Keyword(std::uint32_t& type) {
  const std::size_t left = static_cast<std::size_t>(end_ - p_);
  for (const auto& candidate : Keywords().byFirst[*p_]) {
    if (candidate.text.size() <= left && std::memcmp(p_, candidate.text.data(), candidate.text.size()) == 0) {
      type = candidate.type;
      p_ += candidate.text.size();
      return true;
    }
  }
  return false;
}

namespace {

// What the lexer of an empty input points at.
const unsigned char kNothing[1] = {0};

}  // namespace

// Starts on an empty range, so the first Extend has no bytes to carry over; if it returns false,
// the first token is the end of the input.
ContentTokenSource::ContentTokenSource(Input& input, ContentDiagnostics* diagnostics)
    : p_(kNothing), begin_(kNothing), end_(kNothing), diagnostics_(diagnostics), input_(&input) {
  const unsigned char* from = p_;
  more_ = input_->Extend(from, begin_, end_);
  p_ = from;
}

bool ContentTokenSource::Starved(std::uint32_t type) const {
  // The scan of inline data looks up to three bytes past where the data end (" EI" and the byte
  // after it).
  if (type == INLINEDATA && end_ - p_ <= 3) return true;
  // A block ending in "12" may go on with "3", so that token cannot be accepted yet; in "12 " the
  // blank settles it. A token that stops exactly at the end counts as cut short too, which costs a
  // second pass but loses nothing.
  const unsigned char* q = p_;
  while (q < end_ && (ContentLexing::Class(*q) & (ContentLexing::kWhite | ContentLexing::kDelimiter)) == 0) ++q;
  return q == end_;
}

void ContentTokenSource::Next(std::uint32_t& type, const unsigned char*& start, const unsigned char*& stop) {
  while (more_) {
    const unsigned char* from = p_;
    // Reports are held until the token is known to be whole; otherwise the second pass would
    // repeat them.
    if (diagnostics_) diagnostics_->Hold();
    Lex(type, start, stop);
    const bool whole = !Starved(type);
    if (diagnostics_) diagnostics_->Release(whole);
    if (whole) {
      // Done once per token handed out: a token that is cut again would otherwise feed image_ the
      // same dictionary entry twice.
      image_.Observe(type, start, stop);
      return;
    }
    // Lexed again from where this token's search began, in a block that holds more after it.
    const unsigned char* const entry = from;
    // Extend gets the start of the search, not of the token, so bytes skipped before the token
    // stay in front of it in the new block, where ContentTokenWindow::MergeRun looks back at them.
    // On false the block stays as it is, and the Lex after the loop repeats the search with more_
    // off.
    more_ = input_->Extend(from, begin_, end_);
    p_ = more_ ? from : entry;
  }
  Lex(type, start, stop);
  image_.Observe(type, start, stop);
}

void ContentTokenSource::Lex(std::uint32_t& type, const unsigned char*& start, const unsigned char*& stop) {
  for (;;) {
    while (p_ < end_ && ContentLexing::IsWhite(*p_)) ++p_;
    if (p_ == end_) {
      type = kEof;
      start = end_;
      stop = end_ - 1;
      return;
    }
    const unsigned char* const begin = p_;
    const unsigned char c = *p_;
    if (c == '%') {
      while (p_ < end_ && *p_ != '\r' && *p_ != '\n') ++p_;
      continue;
    }
    if ((ContentLexing::Class(c) & ContentLexing::kDigit) || c == '+' || c == '-' || c == '.') {
      const unsigned char* q = p_;
      if (c == '+' || c == '-') ++q;
      const unsigned char* digits = q;
      while (q < end_ && (ContentLexing::Class(*q) & ContentLexing::kDigit)) ++q;
      type = INTEGER;
      if (q < end_ && *q == '.') {
        type = REAL;
        ++q;
        const unsigned char* fraction = q;
        while (q < end_ && (ContentLexing::Class(*q) & ContentLexing::kDigit)) ++q;
        // True when no digit stands on either side of the point. "5." and ".5" both pass as REAL,
        // "-." does not.
        if (fraction == q && fraction - 1 == digits) {
          Error("number without digits", q, q + 1);
          continue;
        }
      } else if (q == digits) {
        Error("sign without digits", q, q + 1);
        continue;
      }
      p_ = q;
      start = begin;
      stop = q - 1;
      return;
    }
    switch (c) {
      // A bare "/" gives an empty name, with stop one byte before start.
      case '/': {
        const unsigned char* q = p_ + 1;
        while (q < end_ && ContentLexing::IsNameByte(*q)) ++q;
        p_ = q;
        type = NAME;
        start = begin + 1;
        stop = q - 1;
        return;
      }
      case '(': {
        const auto scan = ContentLexing::ScanLiteral(p_ + 1, end_, diagnostics_);
        p_ = scan.end;
        if (!scan.ok) continue;
        type = LITERAL;
        start = begin;
        stop = scan.end - 1;
        return;
      }
      case '<': {
        if (end_ - p_ >= 2 && p_[1] == '<') break;  // "<<", a keyword
        const unsigned char* q = p_ + 1;
        if (q == end_ || !(ContentLexing::IsHexDigit(*q) || ContentLexing::IsWhite(*q) || *q == '>')) {
          Error("unexpected byte after <", begin, begin + 1);
          continue;
        }
        while (q < end_ && (ContentLexing::IsHexDigit(*q) || ContentLexing::IsWhite(*q))) ++q;
        if (q == end_ || *q != '>') {
          Error("bad hexadecimal string", q, q + 1);
          continue;
        }
        p_ = q + 1;
        type = HEXSTRING;
        start = begin;
        stop = q;
        return;
      }
      case 'I': {
        if (end_ - p_ < 2 || p_[1] != 'D') {
          Error("unexpected byte", begin, begin + 1);
          continue;
        }
        const unsigned char* dataStart = nullptr;
        // The data can hold any bytes, so the scan is given the end that the dictionary entries
        // imply, and more_ to tell it that the block's end may not be the input's.
        p_ = ContentLexing::ScanInlineData(p_ + 2, end_, &dataStart, image_.End(), more_);
        type = INLINEDATA;
        start = dataStart;
        stop = p_ - 1;
        return;
      }
      default: break;
    }
    if (Keyword(type)) {
      start = begin;
      stop = p_ - 1;
      return;
    }
    // One byte is dropped and the search goes on at the next, so the rest of a run may still come
    // out as a keyword; the token window joins such pieces.
    Error("unexpected byte", begin, begin + 1);
  }
}

}  // namespace Core
