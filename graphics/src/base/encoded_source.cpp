#include "graphics/encoded_source.h"

#include <utility>

#include "base/cache_keys.h"

namespace Graphics {

namespace {

class EncodedSourceEntry : public CacheBase {
 public:
  explicit EncodedSourceEntry(EncodedSource encoded) : encoded_(std::move(encoded)) {}
  const EncodedSource& Get() const { return encoded_; }

 private:
  EncodedSource encoded_;
};

std::int32_t EncodedSourceKey() {
  static const std::int32_t key = NewCacheKey();
  return key;
}

}  // namespace

void AttachEncodedSource(BitmapSource& source, EncodedSource encoded) {
  if (!encoded.bytes || encoded.bytes->empty()) return;
  source.SetCache(EncodedSourceKey(), std::make_shared<EncodedSourceEntry>(std::move(encoded)));
}

std::optional<EncodedSource> FindEncodedSource(const BitmapSource& source) {
  const auto entry = std::dynamic_pointer_cast<EncodedSourceEntry>(source.GetCache(EncodedSourceKey()));
  if (!entry) return std::nullopt;
  return entry->Get();
}

}  // namespace Graphics
