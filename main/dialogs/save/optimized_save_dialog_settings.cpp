/*
 * Keeps the dialog's state on disk as a Boost XML archive. Loading fills a separate object and
 * returns it once the whole archive has parsed, so the caller gets the stored pair or the
 * defaults, not a mix. Saving builds the complete text in memory before the atomic file is
 * created, and commits it last. Both directions work on wide text and convert it from or to UTF-8
 * at the file.
 */
#include "main/dialogs/save/optimized_save_dialog_settings.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Dialogs {

// The element names and their order are the file's format.
template <class Archive>
static void serialize(Archive& ar, OptimizedSaveDialogSettings& s, const unsigned int /*version*/) {
  ar& boost::serialization::make_nvp("UseCustomSettings", s.UseCustomSettings);
  ar& boost::serialization::make_nvp("QualityState", s.QualityState);
}

namespace {

constexpr const char* kRootElement = "DialogSettings";
// The file holds two numbers; anything far larger is not it.
constexpr std::streamsize kMaxFileSize = 64 * 1024;

}  // namespace

std::filesystem::path OptimizedSaveDialogSettings::DefaultPath() {
  const std::filesystem::path folder = Core::PDFCore::GetOptimizationSettingsFolder();
  return folder.empty() ? std::filesystem::path() : folder / Platform::ToPath(kFileName);
}

OptimizedSaveDialogSettings OptimizedSaveDialogSettings::Load(const std::filesystem::path& path) {
  OptimizedSaveDialogSettings settings;
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return settings;
  std::string bytes;
  {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) return settings;
    // One byte more than the limit is asked for: a file of exactly 65536 bytes passes, and a
    // longer one shows itself by filling 65537.
    bytes.resize(static_cast<std::size_t>(kMaxFileSize) + 1);
    in.read(bytes.data(), kMaxFileSize + 1);
    // A shorter file ends the read with eofbit and failbit, which is normal here. On badbit the
    // defaults are given and the file stays.
    if (in.bad()) return settings;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (static_cast<std::streamsize>(bytes.size()) <= kMaxFileSize) {
    OptimizedSaveDialogSettings loaded;
    std::wistringstream text(Common::Utf8ToWide(bytes));
    try {
      boost::archive::xml_wiarchive archive(text, boost::archive::no_codecvt);
      archive >> boost::serialization::make_nvp(kRootElement, loaded);
      return loaded;
    } catch (const boost::archive::archive_exception&) {
      // Another kind of file, cut short, a broken tag or value.
    }
  }
  // The stream closed with its block, as Windows can refuse to remove an open file. The error code
  // overload keeps a failed removal from throwing.
  std::filesystem::remove(path, ec);
  return settings;
}

bool OptimizedSaveDialogSettings::Save(const std::filesystem::path& path) const {
  if (path.empty()) return false;
  std::wostringstream text;
  try {
    // The archive's destructor writes the closing root tag, so its scope must end before the text
    // is taken.
    boost::archive::xml_woarchive archive(text, boost::archive::no_codecvt);
    archive << boost::serialization::make_nvp(kRootElement, *this);
  } catch (const boost::archive::archive_exception&) {
    return false;
  }
  const std::string bytes = Common::WideToUtf8(text.str());
  Platform::AtomicFile file;
  return file.Create(path) == Platform::Error::Success &&
         file.Write(bytes.data(), bytes.size()) == Platform::Error::Success &&
         file.Commit() == Platform::Error::Success;
}

}  // namespace Dialogs
