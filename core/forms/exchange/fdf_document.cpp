#include "core/forms/exchange/fdf_document.h"

#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "common/text_conversion.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "core/objects/syntax/token_type.h"
#include "core/objects/syntax/tokenizer.h"
#include "platform/atomic_file.h"

namespace Core {

namespace {

constexpr std::string_view kHeader = "%FDF-";
// The header may follow some bytes of junk, as a PDF header may.
constexpr std::size_t kHeaderWindow = 1024;
// A reference may name a reference; longer chains are taken for loops.
constexpr int kMaxReferenceHops = 16;

// The indirect objects of the file by number, the trailer and the objects in file order.
struct ParsedFile {
  std::map<std::int32_t, std::unique_ptr<PDFObject>> objects;
  std::vector<const PDFObject*> inOrder;
  std::unique_ptr<PDFObject> trailer;

  const PDFObject* Resolve(const PDFObject* object) const {
    for (int hop = 0; object && object->GetType() == EPOT_Reference; ++hop) {
      if (hop == kMaxReferenceHops) return nullptr;
      const auto found = objects.find(static_cast<const PDFObjectReference*>(object)->GetNumber());
      object = found == objects.end() ? nullptr : found->second.get();
    }
    return object;
  }
  const PDFObjectDictionary* Dictionary(const PDFObject* object) const {
    // A stream is no dictionary object (it keeps its entries apart), and the catalog, the FDF
    // dictionary and the fields are never streams.
    object = Resolve(object);
    return object && object->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(object) : nullptr;
  }
  const PDFObjectArray* Array(const PDFObject* object) const {
    object = Resolve(object);
    return object && object->GetType() == EPOT_Array ? static_cast<const PDFObjectArray*>(object) : nullptr;
  }
};

// Reads the file's top level: "n g obj ... endobj" and "trailer << >>"; other tokens are passed over.
// Raises the parser's exceptions on a syntax error.
void ReadTopLevel(std::string_view bytes, ParsedFile& file) {
  MemoryInputBuffer input(bytes.data(), bytes.size());
  ObjectParser parser;
  std::vector<std::int64_t> numbers;  // the last integers read, for "n g obj"
  bool trailerNext = false;
  ScannedToken marker;
  for (;;) {
    input.PeekChar();
    if (input.IsExhausted()) return;
    // "%%EOF" is a token of its own; an update may follow it.
    if (Tokenizer::Peek(input, ETT_EOF, EKW_Any)) {
      Tokenizer::Next(input, ETT_EOF, marker, false);
      continue;
    }
    std::unique_ptr<PDFObject> object = parser.Load_Object(input, 0, 0);
    // Only white space was left.
    if (!object) return;
    if (trailerNext) {
      trailerNext = false;
      if (object->GetType() == EPOT_Dictionary && !file.trailer) file.trailer = std::move(object);
      continue;
    }
    switch (object->GetType()) {
      case EPOT_Int:
        numbers.push_back(static_cast<const PDFObjectInt&>(*object).GetValue());
        if (numbers.size() > 2) numbers.erase(numbers.begin());
        continue;
      case EPOT_Keyword: {
        const std::int32_t code = static_cast<const PDFObjectKeyword&>(*object).GetCode();
        if (code == EKW_Trailer) {
          trailerNext = true;
        } else if (code == EKW_Obj && numbers.size() == 2 && numbers[0] >= 1 &&
                   numbers[0] <= PDFObjectReference::kMaxObjectNumber) {
          const auto number = static_cast<std::int32_t>(numbers[0]);
          std::unique_ptr<PDFObject> body = parser.Load_Object(input, number, 0);
          // The first definition of a number counts, as in a file without updates.
          if (body && !file.objects.count(number)) {
            file.inOrder.push_back(body.get());
            file.objects.emplace(number, std::move(body));
          }
        }
        break;
      }
      default: break;
    }
    numbers.clear();
  }
}

std::wstring WithoutTrailingNuls(std::wstring text) {
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::optional<std::wstring> TextOf(const PDFObject* object) {
  if (!object) return std::nullopt;
  if (object->GetType() == EPOT_Literal || object->GetType() == EPOT_HexString)
    return WithoutTrailingNuls(DecodeTextString(static_cast<const PDFObjectString*>(object)->GetBytes()));
  return std::nullopt;
}

std::optional<FdfDocument::Value> ValueOf(const ParsedFile& file, const PDFObject* object) {
  object = file.Resolve(object);
  if (!object) return std::nullopt;
  if (auto text = TextOf(object)) return FdfDocument::Value::Text(std::move(*text));
  if (object->GetType() == EPOT_Name)
    return FdfDocument::Value::Name(Common::Utf8ToWide(static_cast<const PDFObjectName*>(object)->GetName()));
  if (object->GetType() != EPOT_Array) return std::nullopt;
  std::vector<std::wstring> items;
  const auto& array = static_cast<const PDFObjectArray&>(*object);
  for (std::size_t index = 0; index < array.Size(); ++index) {
    if (auto text = TextOf(file.Resolve(array.Get(index)))) items.push_back(std::move(*text));
  }
  return FdfDocument::Value::List(std::move(items));
}

class FieldWalker {
 public:
  FieldWalker(const ParsedFile& file, FdfDocument& document) : file_(file), document_(document) {}

  void Walk(const PDFObjectArray& fields, const std::wstring& prefix, int depth) {
    for (std::size_t index = 0; index < fields.Size(); ++index) {
      const PDFObjectDictionary* field = file_.Dictionary(fields.Get(index));
      // An entry already walked (a Kids loop) is not walked again.
      if (!field || !walked_.insert(field).second) continue;
      std::wstring name = prefix;
      if (const auto partial = TextOf(file_.Resolve(field->Get("T")))) {
        name = prefix.empty() ? *partial : prefix + L"." + *partial;
      }
      if (const PDFObject* v = field->Get("V"); v && !name.empty()) {
        if (auto value = ValueOf(file_, v)) document_.SetValue(name, std::move(*value));
      }
      const PDFObjectArray* kids = file_.Array(field->Get("Kids"));
      if (kids && depth < FdfDocument::kMaxDepth) Walk(*kids, name, depth + 1);
    }
  }

 private:
  const ParsedFile& file_;
  FdfDocument& document_;
  std::set<const PDFObjectDictionary*> walked_;
};

// The FDF dictionary: that of the trailer's Root, else that of the first object with one.
const PDFObjectDictionary* FindFdfDictionary(const ParsedFile& file) {
  if (file.trailer) {
    const auto& trailer = static_cast<const PDFObjectDictionary&>(*file.trailer);
    if (const PDFObjectDictionary* root = file.Dictionary(trailer.Get("Root"))) {
      if (const PDFObjectDictionary* fdf = file.Dictionary(root->Get("FDF"))) return fdf;
    }
  }
  for (const PDFObject* object : file.inOrder) {
    const PDFObjectDictionary* dictionary = file.Dictionary(object);
    if (const PDFObjectDictionary* fdf = dictionary ? file.Dictionary(dictionary->Get("FDF")) : nullptr) return fdf;
  }
  return nullptr;
}

}  // namespace

std::optional<FdfDocument> FdfDocument::Parse(std::string_view bytes) {
  const std::size_t header = bytes.substr(0, kHeaderWindow + kHeader.size()).find(kHeader);
  if (header == std::string_view::npos) return std::nullopt;
  try {
    ParsedFile file;
    ReadTopLevel(bytes.substr(header), file);
    const PDFObjectDictionary* fdf = FindFdfDictionary(file);
    if (!fdf) return std::nullopt;
    FdfDocument document;
    if (const PDFObjectArray* fields = file.Array(fdf->Get("Fields"))) FieldWalker(file, document).Walk(*fields, {}, 0);
    return document;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<FdfDocument> FdfDocument::Open(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank while read is read as far as it goes.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(bytes);
}

void FdfDocument::SetValue(const std::wstring& fullName, Value value) {
  const auto [at, added] = index_.emplace(fullName, fields_.size());
  if (added) {
    fields_.push_back({fullName, std::move(value)});
  } else {
    fields_[at->second].value = std::move(value);
  }
}

std::optional<FdfDocument::Value> FdfDocument::GetValue(const std::wstring& fullName) const {
  const auto at = index_.find(fullName);
  if (at == index_.end()) return std::nullopt;
  return fields_[at->second].value;
}

std::vector<std::wstring> FdfDocument::GetFieldNames() const {
  std::vector<std::wstring> names;
  names.reserve(fields_.size());
  for (const Field& field : fields_) names.push_back(field.name);
  return names;
}

std::string FdfDocument::Serialize() const {
  auto fields = std::make_unique<PDFObjectArray>();
  for (const Field& field : fields_) {
    auto entry = std::make_unique<PDFObjectDictionary>();
    entry->Set("T", std::make_unique<PDFObjectLiteral>(EncodeTextString(field.name)));
    switch (field.value.kind) {
      case Value::kText:
        entry->Set("V", std::make_unique<PDFObjectLiteral>(EncodeTextString(field.value.First())));
        break;
      case Value::kName:
        entry->Set("V", std::make_unique<PDFObjectName>(Common::WideToUtf8(field.value.First())));
        break;
      case Value::kList: {
        auto items = std::make_unique<PDFObjectArray>();
        for (const std::wstring& item : field.value.items)
          items->Add(std::make_unique<PDFObjectLiteral>(EncodeTextString(item)));
        entry->Set("V", std::move(items));
        break;
      }
    }
    fields->Add(std::move(entry));
  }
  auto fdf = std::make_unique<PDFObjectDictionary>();
  fdf->Set("Fields", std::move(fields));
  PDFObjectDictionary root;
  root.Set("FDF", std::move(fdf));

  CMemory_Output_Buffer out;
  // The second line's high bytes mark the file as binary for transfers that would change line ends.
  out.WriteStdString("%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
  root.Save(out);
  out.WriteStdString("\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
  return out.GetString();
}

Platform::ErrorCode FdfDocument::Save(const std::filesystem::path& path, std::optional<unsigned> mode) const {
  const std::string bytes = Serialize();
  Platform::AtomicFile file;
  if (const Platform::ErrorCode error = file.Create(path, mode); error != Platform::Error::Success) return error;
  if (const Platform::ErrorCode error = file.Write(bytes.data(), bytes.size()); error != Platform::Error::Success)
    return error;
  return file.Commit();
}

}  // namespace Core
