#include "main/controls/edits/rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace Controls {

namespace {

using Platform::Ui::TipTextRun;

struct Style {
  bool bold = false;
  bool italic = false;
  int color = 0;  // index into the colour table, 0 the default colour
  bool skip = false;  // inside a destination whose text is not shown
  bool colorTable = false;
};

// Nesting deeper than this is taken for a hostile text: the rest is ignored.
constexpr std::size_t kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view rtf) : rtf_(rtf) {}

  std::vector<TipTextRun> Read() {
    if (rtf_.substr(0, 5) != "{\\rtf") return {};
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_++];
      if (c == '{') {
        if (stack_.size() >= kMaxDepth) break;
        stack_.push_back(style_);
        groupStart_ = true;
        continue;
      }
      const bool first = groupStart_;
      groupStart_ = false;
      if (c == '}') {
        if (stack_.empty()) break;
        style_ = stack_.back();
        stack_.pop_back();
        if (stack_.empty()) break;
      } else if (c == '\\') {
        ControlWord(first);
      } else if (c == '\r' || c == '\n') {
      } else if (c == ';' && style_.colorTable) {
        colors_.push_back(current_);
        current_.reset();
      } else {
        Append(static_cast<char32_t>(static_cast<unsigned char>(c)));
      }
    }
    return std::move(runs_);
  }

 private:
  void ControlWord(bool firstInGroup) {
    if (pos_ >= rtf_.size()) return;
    const char c = rtf_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      if (c == '\\' || c == '{' || c == '}') {
        Append(static_cast<char32_t>(c));
      } else if (c == '\'') {
        if (const auto byte = Hex()) Append(*byte);
      } else if (c == '~') {
        Append(U'\u00A0');
      } else if (c == '*' && firstInGroup) {
        style_.skip = true;
      }
      return;
    }
    std::string word;
    while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) word += rtf_[pos_++];
    std::optional<long> parameter;
    bool negative = false;
    if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    long value = 0;
    int digits = 0;
    while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_])) && digits < 10) {
      value = value * 10 + (rtf_[pos_++] - '0');
      ++digits;
    }
    if (digits > 0) parameter = negative ? -value : value;
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    Apply(word, parameter);
  }

  void Apply(const std::string& word, std::optional<long> parameter) {
    const bool on = !parameter || *parameter != 0;
    if (word == "b") {
      style_.bold = on;
    } else if (word == "i") {
      style_.italic = on;
    } else if (word == "plain") {
      style_.bold = style_.italic = false;
    } else if (word == "cf") {
      style_.color = parameter ? static_cast<int>(*parameter) : 0;
    } else if (word == "colortbl") {
      style_.colorTable = true;
      style_.skip = true;
    } else if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict") {
      style_.skip = true;
    } else if (style_.colorTable && (word == "red" || word == "green" || word == "blue")) {
      const std::uint32_t channel = static_cast<std::uint32_t>(std::clamp<long>(parameter.value_or(0), 0, 255));
      const int shift = word == "red" ? 16 : word == "green" ? 8 : 0;
      current_ = (current_.value_or(0) & ~(0xFFu << shift)) | channel << shift;
    } else if (word == "u" && parameter) {
      long unit = *parameter;
      if (unit < 0) unit += 65536;
      Append(static_cast<char32_t>(unit));
      SkipFallback();
    } else if (word == "par" || word == "line") {
      Append(U'\n');
    } else if (word == "tab") {
      Append(U'\t');
    }
  }

  // The one character that stands in for a \u escape in readers that do not know it.
  void SkipFallback() {
    if (pos_ >= rtf_.size()) return;
    if (rtf_[pos_] == '\\' && pos_ + 1 < rtf_.size() && rtf_[pos_ + 1] == '\'') {
      pos_ += 2;
      Hex();
    } else if (rtf_[pos_] != '\\' && rtf_[pos_] != '{' && rtf_[pos_] != '}') {
      ++pos_;
    }
  }

  std::optional<char32_t> Hex() {
    if (pos_ + 2 > rtf_.size()) return std::nullopt;
    const std::string digits(rtf_.substr(pos_, 2));
    if (!std::isxdigit(static_cast<unsigned char>(digits[0])) || !std::isxdigit(static_cast<unsigned char>(digits[1])))
      return std::nullopt;
    pos_ += 2;
    return static_cast<char32_t>(std::stoul(digits, nullptr, 16));
  }

  void Append(char32_t c) {
    if (style_.skip) return;
    TipTextRun run;
    run.bold = style_.bold;
    run.italic = style_.italic;
    if (style_.color > 0 && static_cast<std::size_t>(style_.color) < colors_.size() && colors_[style_.color]) {
      run.colored = true;
      run.rgb = *colors_[style_.color];
    }
    if (!runs_.empty()) {
      TipTextRun& last = runs_.back();
      if (last.bold == run.bold && last.italic == run.italic && last.colored == run.colored && last.rgb == run.rgb) {
        last.text += static_cast<wchar_t>(c);
        return;
      }
    }
    run.text = static_cast<wchar_t>(c);
    runs_.push_back(std::move(run));
  }

  std::string_view rtf_;
  std::size_t pos_ = 0;
  Style style_;
  std::vector<Style> stack_;
  bool groupStart_ = false;
  std::vector<std::optional<std::uint32_t>> colors_;
  std::optional<std::uint32_t> current_;
  std::vector<TipTextRun> runs_;
};

}  // namespace

std::vector<Platform::Ui::TipTextRun> ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace Controls
