#include "testing/qpdf_object_source.h"

#include <cctype>
#include <cstdlib>

#include "core/objects/filters/stream_filters.h"
#include "testing/oracle_stream_data.h"
#include "testing/tool_runner.h"

namespace KeloTest {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::unique_ptr<Core::PDFObject> Object() {
    SkipSpace();
    if (pos_ >= text_.size()) return nullptr;
    if (text_.substr(pos_, 2) == "<<") {
      pos_ += 2;
      auto dict = std::make_unique<Core::PDFObjectDictionary>();
      for (;;) {
        SkipSpace();
        if (text_.substr(pos_, 2) == ">>") {
          pos_ += 2;
          return dict;
        }
        if (pos_ >= text_.size() || text_[pos_] != '/') return nullptr;
        ++pos_;
        std::string key = NameBytes();
        auto value = Object();
        if (!value) return nullptr;
        dict->Set(key, std::move(value));
      }
    }
    const char c = text_[pos_];
    if (c == '[') {
      ++pos_;
      auto array = std::make_unique<Core::PDFObjectArray>();
      for (;;) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
          ++pos_;
          return array;
        }
        auto item = Object();
        if (!item) return nullptr;
        array->Add(std::move(item));
      }
    }
    if (c == '/') {
      ++pos_;
      return std::make_unique<Core::PDFObjectName>(NameBytes());
    }
    if (c == '(') return Literal();
    if (c == '<') {
      ++pos_;
      std::string hex;
      while (pos_ < text_.size() && text_[pos_] != '>') hex += text_[pos_++];
      ++pos_;
      std::string bytes;
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      return std::make_unique<Core::PDFObjectHexString>(bytes);
    }
    std::string word = Word();
    if (word == "true" || word == "false") return std::make_unique<Core::PDFObjectBool>(word == "true");
    if (word == "null") return std::make_unique<Core::PDFObjectNull>();
    if (word.find('.') != std::string::npos)
      return std::make_unique<Core::PDFObjectReal>(std::strtof(word.c_str(), nullptr));
    if (word.empty()) return nullptr;
    // "n g R" is a reference.
    const std::size_t save = pos_;
    SkipSpace();
    std::string generation = Word();
    SkipSpace();
    if (!generation.empty() && std::isdigit(static_cast<unsigned char>(generation[0])) && pos_ < text_.size() &&
        text_[pos_] == 'R') {
      ++pos_;
      return std::make_unique<Core::PDFObjectReference>(std::stoi(word),
                                                        static_cast<std::uint16_t>(std::stoi(generation)));
    }
    pos_ = save;
    return std::make_unique<Core::PDFObjectInt>(std::stoll(word));
  }

 private:
  static bool IsDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string Word() {
    std::string word;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) && !IsDelimiter(text_[pos_])) {
      word += text_[pos_++];
    }
    return word;
  }

  std::string NameBytes() {
    std::string raw = Word();
    std::string bytes;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && i + 2 < raw.size()) {
        bytes += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        bytes += raw[i];
      }
    }
    return bytes;
  }

  std::unique_ptr<Core::PDFObject> Literal() {
    ++pos_;
    std::string bytes;
    int depth = 1;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '\\' && pos_ < text_.size()) {
        c = text_[pos_++];
        if (c == 'n') c = '\n';
        if (c == 'r') c = '\r';
        if (c == 't') c = '\t';
        if (c >= '0' && c <= '7') {
          int value = c - '0';
          for (int k = 0; k < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++k) {
            value = value * 8 + (text_[pos_++] - '0');
          }
          c = static_cast<char>(value);
        }
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        break;
      }
      bytes += c;
    }
    return std::make_unique<Core::PDFObjectLiteral>(bytes);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<Core::PDFObject> ParsePdfObject(std::string_view text) { return Parser(text).Object(); }

Core::PDFObject* QpdfObjectSource::Load(int number) {
  if (auto it = objects_.find(number); it != objects_.end()) return it->second.get();
  const ToolResult shown = RunTool("qpdf", {"--show-object=" + std::to_string(number), path_.string()});
  if (!shown.Succeeded()) return nullptr;
  const std::string& text = shown.output;
  static constexpr std::string_view kStream = "Object is stream.  Dictionary:";
  std::unique_ptr<Core::PDFObject> object;
  if (text.rfind(kStream, 0) == 0) {
    auto dictionary = ParsePdfObject(std::string_view(text).substr(kStream.size()));
    const auto raw = QpdfRawStream(path_, number);
    if (!dictionary || dictionary->GetType() != Core::EPOT_Dictionary || !raw) return nullptr;
    auto stream = std::make_unique<Core::PDFObjectStream>(static_cast<const Core::PDFObjectDictionary&>(*dictionary));
    stream->SetData(*raw);
    stream->SetState(Core::StreamState::Decrypted);
    stream->SetObjectId(number, 0);
    object = std::move(stream);
  } else {
    object = ParsePdfObject(text);
  }
  if (!object) return nullptr;
  return objects_.emplace(number, std::move(object)).first->second.get();
}

Core::PDFObjectStream* QpdfObjectSource::LoadStream(int number) {
  Core::PDFObject* object = Load(number);
  return object && object->GetType() == Core::EPOT_Stream ? static_cast<Core::PDFObjectStream*>(object) : nullptr;
}

bool QpdfObjectSource::EnsureStreamLoaded(Core::PDFObjectStream& stream) {
  if (stream.GetState() == Core::StreamState::Decoded) return true;
  if (!stream.HasData()) {
    // Released earlier: read the raw data again.
    const auto raw = QpdfRawStream(path_, stream.GetObjectNumber());
    if (!raw) return false;
    stream.SetData(*raw);
    stream.SetState(Core::StreamState::Decrypted);
  }
  return Core::DecodeStreamData(stream, this);
}

}  // namespace KeloTest
