#include "core/content/xobjects/kept_form_content.h"

#include <exception>

#include "core/content/stream/parse_content_stream.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

std::atomic<std::size_t> keptBytes{0};

// A rough measure of what a copied Resources entry holds: its entries, each with its key, value
// and the map's node.
std::size_t ResourcesBytes(const PDFObject* resources) {
  if (!resources) return 0;
  constexpr std::size_t kPerEntry = 96;
  if (resources->GetType() != EPOT_Dictionary) return kPerEntry;
  std::size_t bytes = kPerEntry;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resources);
  for (const auto& [key, value] : dictionary) {
    bytes += kPerEntry;
    if (value && value->GetType() == EPOT_Dictionary)
      bytes += kPerEntry * static_cast<const PDFObjectDictionary&>(*value).Size();
  }
  return bytes;
}

// Adds `bytes` to what is kept unless that passes the limit.
bool Reserve(std::size_t bytes) {
  std::size_t now = keptBytes.load(std::memory_order_relaxed);
  do {
    if (bytes > KeptFormContent::kLimit || now > KeptFormContent::kLimit - bytes) return false;
  } while (!keptBytes.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
  return true;
}

}  // namespace

std::unique_ptr<KeptFormContent> KeptFormContent::Take(const PDFObjectStream& stream, PDFFile* file) {
  if (!file || StoredContentBytes(stream, file) > kMaxStoredBytes) return nullptr;
  if (keptBytes.load(std::memory_order_relaxed) >= kLimit) return nullptr;
  std::string content;
  try {
    content = GatherContent(stream, file);
  } catch (const std::exception&) {
    // Read again when drawn, where a failure is met as before.
    return nullptr;
  }
  if (content.size() > kMaxDecodedBytes) return nullptr;
  const PDFObject* resources = stream.Get("Resources");
  // The string's own block, the copy of the resources and this object.
  const std::size_t counted = content.capacity() + ResourcesBytes(resources) + sizeof(KeptFormContent);
  if (!Reserve(counted)) return nullptr;
  std::unique_ptr<PDFObject> copy;
  try {
    if (resources) copy = resources->Clone();
  } catch (...) {
    keptBytes.fetch_sub(counted, std::memory_order_relaxed);
    throw;
  }
  return std::unique_ptr<KeptFormContent>(new KeptFormContent(std::move(content), std::move(copy), counted));
}

KeptFormContent::KeptFormContent(std::string content, std::unique_ptr<PDFObject> resources, std::size_t counted)
    : content_(std::move(content)), resources_(std::move(resources)), counted_(counted) {}

KeptFormContent::~KeptFormContent() { keptBytes.fetch_sub(counted_, std::memory_order_relaxed); }

std::size_t KeptFormContent::GetKeptBytes() { return keptBytes.load(std::memory_order_relaxed); }

}  // namespace Core
