// PDF functions from arbitrary input: calculator programs, and sampled, exponential and stitching
// functions from dictionaries parsed out of the input (a stitching function's "n 0 R" names the
// n-th object of the input). Every function that loads is evaluated at a few inputs (only the
// calculator may raise, also through a stitching function), saved, read back from what was saved
// and must load again (a calculator program with the same values).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/functions/function.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace Core;

// Objects numbered from 1 in input order; what a save adds is numbered after them.
class Store : public IObjectStore {
 public:
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    const auto index = static_cast<std::size_t>(reference.GetNumber()) - 1;
    return index < objects_.size() && objects_[index] ? objects_[index].get() : &null_;
  }
  bool EnsureStreamLoaded(PDFObjectStream& stream) override { return stream.GetState() == StreamState::Decoded; }
  std::shared_ptr<PDFObjectReference> AddIndirectObject(std::shared_ptr<PDFObject> object) override {
    objects_.push_back(std::move(object));
    return std::make_shared<PDFObjectReference>(static_cast<std::int32_t>(objects_.size()), 0);
  }

 private:
  std::vector<std::shared_ptr<PDFObject>> objects_;
  PDFObjectNull null_;
};

std::unique_ptr<PDFObjectArray> Pairs(std::size_t count, float low, float high) {
  auto array = std::make_unique<PDFObjectArray>();
  for (std::size_t i = 0; i < count; ++i) {
    array->Add(std::make_unique<PDFObjectReal>(low));
    array->Add(std::make_unique<PDFObjectReal>(high));
  }
  return array;
}

std::shared_ptr<PDFObjectStream> DecodedStream(const PDFObjectDictionary& dictionary, std::string_view data) {
  auto stream = std::make_shared<PDFObjectStream>();
  for (const auto& [key, value] : dictionary) stream->Set(key, *value);
  stream->SetData(std::vector<std::uint8_t>(data.begin(), data.end()));
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  return stream;
}

// Values at a few inputs; false when evaluation raised.
bool Values(const Function& function, std::vector<std::vector<float>>& out) {
  static constexpr float kInputs[] = {-1.0f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f, 3.0f, NAN};
  out.clear();
  for (const float x : kInputs) {
    std::vector<float> input(static_cast<std::size_t>(function.GetInputCount()), x);
    for (std::size_t i = 1; i < input.size(); ++i) input[i] = x * 0.5f + 0.1f * static_cast<float>(i);
    try {
      out.push_back(function.Evaluate(input));
    } catch (const std::runtime_error&) {
      // Only the calculator raises (a stitching function passes on its pieces' errors).
      if (function.GetKind() == Function::kSampled || function.GetKind() == Function::kExponent) {
        std::fprintf(stderr, "a function of kind %d raised while evaluating\n", function.GetKind());
        std::abort();
      }
      return false;
    }
  }
  return true;
}

bool Same(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t j = 0; j < a[i].size(); ++j) {
      if (a[i][j] != b[i][j] && !(std::isnan(a[i][j]) && std::isnan(b[i][j]))) return false;
    }
  }
  return true;
}

// Numbers in dictionaries are written with at most seven decimals, so only functions whose own
// numbers survive that (the calculator programs here) must give the very same values again.
void Exercise(const std::shared_ptr<Function>& function, Store& store, bool sameValues) {
  if (!function) return;
  std::vector<std::vector<float>> before;
  const bool evaluated = Values(*function, before);
  const std::unique_ptr<PDFObjectReference> saved = function->Save(store);
  if (!saved) return;
  std::shared_ptr<Function> copy;
  try {
    copy = Function::Create(saved.get(), &store);
  } catch (const CCore_Exception& error) {
    std::fprintf(stderr, "a saved function does not load again: %s\n", error.what());
    std::abort();
  }
  std::vector<std::vector<float>> after;
  if (!copy) {
    std::fprintf(stderr, "a saved function reads back as no function\n");
    std::abort();
  }
  if (!sameValues) {
    Values(*copy, after);
    return;
  }
  if (Values(*copy, after) != evaluated || (evaluated && !Same(before, after))) {
    std::fprintf(stderr, "a saved function reads back with other values\n");
    std::abort();
  }
}

void Calculator(KeloFuzz::FuzzInput& in) {
  const std::size_t inputs = in.Byte() % 4;
  const std::size_t outputs = in.Byte() % 5;
  const auto rest = in.Rest();
  PDFObjectDictionary dictionary;
  dictionary.Set("FunctionType", std::make_unique<PDFObjectInt>(4));
  dictionary.Set("Domain", Pairs(inputs, -1.0f, 2.0f));
  dictionary.Set("Range", Pairs(outputs, -1000.0f, 1000.0f));
  const auto stream =
      DecodedStream(dictionary, std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  Store store;
  std::shared_ptr<Function> function;
  try {
    function = Function::CreateFromStream(*stream, &store);
  } catch (const CObjects_Exception&) {
    return;  // a program that is refused
  }
  Exercise(function, store, true);
}

// Segments separated by NUL bytes: each is an object; a dictionary whose FunctionType is 0 or 4
// becomes a stream whose data is the next segment.
void Dictionaries(KeloFuzz::FuzzInput& in) {
  Store store;
  std::vector<std::shared_ptr<PDFObject>> objects;
  for (int i = 0; i < 8 && !in.Rest().empty(); ++i) {
    const std::string_view text = in.Until(0);
    std::unique_ptr<PDFObject> object;
    try {
      ObjectParser parser;
      MemoryInputBuffer input(text.data(), text.size());
      object = parser.Load_Object(input, 0, 0);
    } catch (const std::runtime_error&) {}
    if (object && object->GetType() == EPOT_Dictionary) {
      const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
      const PDFObject* type = dictionary.Get("FunctionType");
      if (type && type->GetType() == EPOT_Int) {
        const std::int64_t kind = static_cast<const PDFObjectInt&>(*type).GetValue();
        if (kind == 0 || kind == 4) {
          store.AddIndirectObject(DecodedStream(dictionary, in.Until(0)));
          continue;
        }
      }
    }
    store.AddIndirectObject(object ? std::shared_ptr<PDFObject>(std::move(object)) : std::make_shared<PDFObjectNull>());
  }
  std::shared_ptr<Function> function;
  try {
    const PDFObjectReference first(1, 0);
    function = Function::Create(&first, &store);
  } catch (const CObjects_Exception&) {
    return;
  }
  Exercise(function, store, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  if (in.Byte() & 1) {
    Dictionaries(in);
  } else {
    Calculator(in);
  }
  return 0;
}
