#pragma once
// A PDF function: m inputs to n outputs. Colour spaces use functions as tint transforms, shadings
// to colour their parameter, graphics states as transfer functions. A function is built by one of
// the factories, read-only afterwards, and may be evaluated from several threads at once.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Core {

class IObjectSource;
class IObjectStore;
class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;
class PDFObjectStream;

class Function {
 public:
  enum Kind : std::int32_t { kSampled = 0, kExponent = 2, kStitching = 3, kPostScript = 4 };

  // What one load may build: stitching functions nest and share subfunctions by reference, so a
  // hostile file could otherwise recurse for ever or build the same subtree again and again.
  struct LoadLimits {
    int depth = 0;
    int budget = 4096;  // functions left to build in this load
  };

  virtual ~Function() = default;
  Function(const Function&) = delete;
  Function& operator=(const Function&) = delete;

  // An exponential or stitching function from its dictionary, or null when FunctionType is absent
  // or another kind, or Domain is absent. Raises CObjects_Exception (code 22) "Error while loading
  // function" when a required entry of the kind is missing or unusable.
  static std::shared_ptr<Function> CreateFromDictionary(const PDFObjectDictionary& dictionary, IObjectSource* file);
  // A sampled or calculator function from its stream, or null as above (also without Range).
  static std::shared_ptr<Function> CreateFromStream(PDFObjectStream& stream, IObjectSource* file);
  // Resolves `object` and picks the factory by its type: a dictionary or a stream; anything else
  // gives null.
  static std::shared_ptr<Function> Create(const PDFObject* object, IObjectSource* file);
  static std::shared_ptr<Function> Create(const PDFObject* object, IObjectSource* file, LoadLimits& limits);

  // The outputs for `inputs`. Missing inputs count as their domain minimum.
  virtual std::vector<float> Evaluate(const std::vector<float>& inputs) const = 0;
  // Writes the function into `file` as a new indirect object and answers a reference to it, or null
  // when the function lacks what its kind must write. The function itself is not changed.
  virtual std::unique_ptr<PDFObjectReference> Save(IObjectStore& file) const = 0;

  std::int32_t GetKind() const { return kind_; }
  std::int32_t GetInputCount() const { return inputCount_; }
  std::int32_t GetOutputCount() const { return outputCount_; }
  const std::vector<float>& GetDomain() const { return domain_; }
  const std::vector<float>& GetRange() const { return range_; }
  bool HasRange() const { return hasRange_; }

 protected:
  explicit Function(std::int32_t kind) : kind_(kind) {}

  // The numbers of an array (itself and its elements resolved through the file); false when the
  // value is absent, not an array, or holds something other than numbers.
  static bool ReadReals(const PDFObject* value, IObjectSource* file, std::vector<float>& out);
  // "Error while loading function" from the named loader.
  [[noreturn]] static void ThrowLoadError(const char* loader);
  // `x` clipped to input i's domain; not-a-number gives the minimum.
  float ClipToDomain(float x, std::size_t i) const;
  // `y` clipped to output j's range when there is one; not-a-number gives the minimum.
  float ClipToRange(float y, std::size_t j) const;
  // The common dictionary entries: FunctionType, Domain and Range written as reals.
  void SaveCommon(PDFObjectDictionary& dictionary) const;
  void SaveCommon(PDFObjectStream& stream) const;
  static std::unique_ptr<PDFObjectArray> RealArray(const std::vector<float>& values);

  std::int32_t kind_;
  std::int32_t inputCount_ = 0;
  std::int32_t outputCount_ = 0;
  std::vector<float> domain_;
  std::vector<float> range_;
  bool hasRange_ = false;

 private:
  static std::shared_ptr<Function> FromDictionary(const PDFObjectDictionary& dictionary, IObjectSource* file,
                                                  LoadLimits& limits);
  static std::shared_ptr<Function> FromStream(PDFObjectStream& stream, IObjectSource* file, LoadLimits& limits);
  // Reads Domain and Range from the entries; false when Domain is absent.
  bool ReadDomainAndRange(const PDFObject* domain, const PDFObject* range, IObjectSource* file);
};

}  // namespace Core
