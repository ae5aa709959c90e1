#include "services/recaster/client_settings_archive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <sstream>

namespace Recaster {

std::string ToBinaryArchive(const Common::Conversion::ClientSettings& record) {
  std::ostringstream stream(std::ios::binary);
  {
    boost::archive::binary_oarchive archive(stream);
    const std::int32_t sessionId = static_cast<std::int32_t>(record.SessionID);
    archive << record.OpenAfterConverting << record.ChooseFileName << record.ShowToolbarButtons << sessionId
            << record.ApplicationName;
  }
  return std::move(stream).str();
}

namespace {

// How every binary archive begins: the length of its signature text, then the text. Boost sizes
// the signature by the length it finds, so a damaged length is caught here, before Boost reads it.
bool HasArchiveSignature(std::string_view bytes) {
  static constexpr std::string_view kSignature = "serialization::archive";
  const std::size_t length = kSignature.size();
  std::string expected(reinterpret_cast<const char*>(&length), sizeof length);
  expected += kSignature;
  return bytes.substr(0, expected.size()) == expected;
}

}  // namespace

bool FromBinaryArchive(std::string_view bytes, Common::Conversion::ClientSettings& record) {
  if (bytes.size() > kMaxStoredSettings || !HasArchiveSignature(bytes)) return false;
  std::istringstream stream(std::string(bytes), std::ios::binary);
  try {
    boost::archive::binary_iarchive archive(stream);
    Common::Conversion::ClientSettings read;
    std::int32_t sessionId = 0;
    archive >> read.OpenAfterConverting >> read.ChooseFileName >> read.ShowToolbarButtons >> sessionId;
    // The archive writes a wide string as its length and its characters; the length is checked
    // against what is left before anything is allocated for it.
    std::size_t length = 0;
    archive >> length;
    const auto left = static_cast<std::size_t>(bytes.size() - static_cast<std::size_t>(stream.tellg()));
    if (!stream || length > left / sizeof(wchar_t)) return false;
    read.ApplicationName.resize(length);
    archive.load_binary(read.ApplicationName.data(), length * sizeof(wchar_t));
    if (stream.peek() != std::char_traits<char>::eof()) return false;
    read.SessionID = static_cast<std::uint32_t>(sessionId);
    record = std::move(read);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Recaster
