#include "core/document/save/optimized_save_manager.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Core {

// The element tree of the settings file. Element names, their order and the class of each
// element are the file format; "Downsamle" and "DownsamleTo" are spelt as files already on
// users' machines spell them. The functions sit beside the classes, where the archive finds
// them by argument-dependent lookup.
using boost::serialization::base_object;
using boost::serialization::make_nvp;

template <class Archive>
static void serialize(Archive& ar, OptimizeSettingsBase& s, const unsigned int /*version*/) {
  ar& make_nvp("Enabled", s.Enabled);
}

template <class Archive>
static void serialize(Archive& ar, class ImageSettingsBase::DownsampleSettings& s, const unsigned int /*version*/) {
  ar& make_nvp("Downsamle", s.Downsamle);
  ar& make_nvp("DownsamleTo", s.DownsamleTo);
  ar& make_nvp("DownsampleAbove", s.DownsampleAbove);
}

template <class Archive>
static void serialize(Archive& ar, ImageSettingsBase& s, const unsigned int /*version*/) {
  ar& make_nvp("DownsampleSettings", s.DownsampleSettings);
}

template <class Archive>
static void serialize(Archive& ar, ImageSettingsNonMonochrome& s, const unsigned int /*version*/) {
  ar& make_nvp("ImageSettings", base_object<ImageSettingsBase>(s));
  ar& make_nvp("Compression", s.Compression);
  ar& make_nvp("Quality", s.Quality);
  ar& make_nvp("TileSize", s.TileSize);
}

template <class Archive>
static void serialize(Archive& ar, ImageSettingsColor& s, const unsigned int /*version*/) {
  ar& make_nvp("ImageSettingsColor", base_object<ImageSettingsNonMonochrome>(s));
}

template <class Archive>
static void serialize(Archive& ar, ImageSettingsGrayscale& s, const unsigned int /*version*/) {
  ar& make_nvp("ImageSettingsGrayscale", base_object<ImageSettingsNonMonochrome>(s));
}

template <class Archive>
static void serialize(Archive& ar, ImageSettingsMonochrome& s, const unsigned int /*version*/) {
  ar& make_nvp("ImageSettings", base_object<ImageSettingsBase>(s));
  ar& make_nvp("Compression", s.Compression);
  ar& make_nvp("Quality", s.Quality);
}

template <class Archive>
static void serialize(Archive& ar, ImageOptimizeSettings& s, const unsigned int /*version*/) {
  ar& make_nvp("OptimizeSettings", base_object<OptimizeSettingsBase>(s));
  ar& make_nvp("Color", s.Color);
  ar& make_nvp("Grayscale", s.Grayscale);
  ar& make_nvp("Monochrome", s.Monochrome);
}

template <class Archive>
static void serialize(Archive& ar, MetadataOptimizeSettings& s, const unsigned int /*version*/) {
  ar& make_nvp("OptimizeSettings", base_object<OptimizeSettingsBase>(s));
  ar& make_nvp("Document", s.Document);
  ar& make_nvp("Pages", s.Pages);
  ar& make_nvp("FormXObj", s.FormXObj);
  ar& make_nvp("ImageXObj", s.ImageXObj);
  ar& make_nvp("Fonts", s.Fonts);
  ar& make_nvp("IccColorSpc", s.IccColorSpc);
}

// The manager's own element holds the three members directly.
template <class Archive>
static void serialize(Archive& ar, OptimizedSaveSettings& s, const unsigned int /*version*/) {
  ar& make_nvp("ImageSettings", s.ImageSettings);
  ar& make_nvp("MetadataSettings", s.MetadataSettings);
  ar& make_nvp("Active", s.Active);
}

namespace {

constexpr const char* kRootElement = "QualitySettings";

// Copies every value, the switches included (record assignment leaves those out).
void CopyAll(OptimizedSaveSettings& target, const OptimizedSaveSettings& source) {
  target = source;
  target.ImageSettings.Enabled = source.ImageSettings.Enabled;
  target.MetadataSettings.Enabled = source.MetadataSettings.Enabled;
}

}  // namespace

bool OptimizeSettingsBase::IsEnabled() const { return OptimizedSaveManager::Instance().Active && Enabled; }

OptimizedSaveManager& OptimizedSaveManager::Instance() {
  static OptimizedSaveManager instance(true);
  return instance;
}

OptimizedSaveManager::OptimizedSaveManager(bool load) {
  if (load) Load();
}

OptimizedSaveManager::OptimizedSaveManager(bool load, std::filesystem::path folder) : folder_(std::move(folder)) {
  if (load) Load();
}

std::filesystem::path OptimizedSaveManager::GetSettingsFilePath() const {
  const std::filesystem::path folder = folder_ ? *folder_ : PDFCore::GetOptimizationSettingsFolder();
  if (folder.empty()) return {};
  return folder / Platform::ToPath(kFileName);
}

void OptimizedSaveManager::Load() {
  const std::filesystem::path path = GetSettingsFilePath();
  if (path.empty()) return;
  std::error_code ec;
  // A folder or device under the file's name is not a settings file to read or move away.
  if (!std::filesystem::is_regular_file(path, ec)) return;

  std::string bytes;
  bool readable = false;
  {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) return;
    // Settings files are a few kilobytes; anything far larger is not one. Read as far as the
    // file goes, so that a small file costs no buffer of the largest size.
    constexpr std::size_t kMaxFileSize = 1 << 20;
    char chunk[4096];
    while (bytes.size() <= kMaxFileSize && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return;
    readable = bytes.size() <= kMaxFileSize;
  }

  OptimizedSaveSettings loaded = *this;
  if (readable) {
    readable = false;
    // The text is decoded here, so the archive reads characters and needs no conversion facet.
    std::wistringstream text(Common::Utf8ToWide(bytes));
    try {
      boost::archive::xml_wiarchive archive(text, boost::archive::no_codecvt);
      archive >> boost::serialization::make_nvp(kRootElement, loaded);
      readable = true;
    } catch (const boost::archive::archive_exception&) {
      // Not the settings format: another kind of file, cut short, a broken tag or value.
    }
  }
  if (readable) {
    CopyAll(*this, loaded);
    return;
  }
  if (Platform::RenameFile(path, path.parent_path() / Platform::ToPath(kDamagedFileName)) != Platform::Error::Success) {
    std::filesystem::remove(path, ec);
  }
}

bool OptimizedSaveManager::Save() const {
  const std::filesystem::path path = GetSettingsFilePath();
  if (path.empty()) return false;

  std::wostringstream text;
  try {
    // The text is encoded below, so the archive writes characters and needs no conversion facet.
    boost::archive::xml_woarchive archive(text, boost::archive::no_codecvt);
    archive << boost::serialization::make_nvp(kRootElement, static_cast<const OptimizedSaveSettings&>(*this));
    // Closing the archive at the end of this block writes the closing tags.
  } catch (const boost::archive::archive_exception&) {
    return false;
  }
  const std::string bytes = Common::WideToUtf8(text.str());

  // Complete or not at all: a failure leaves the old file as it was and no temporary file.
  Platform::AtomicFile file;
  return file.Create(path) == Platform::Error::Success &&
         file.Write(bytes.data(), bytes.size()) == Platform::Error::Success &&
         file.Commit() == Platform::Error::Success;
}

}  // namespace Core
