/*
 * Checks the optimised-save settings in two groups: one drives the manager's file handling in a
 * scratch folder, the other the presets, record assignment and switches. Many checks turn a whole
 * settings object into text, so one expectation covers every field. FixtureValues mirrors the
 * version-8 data file, and SetAll also carries the switches that plain assignment leaves behind.
 * Tests that use a manager without a given folder point XDG_DATA_HOME into a scratch folder first,
 * because the manager then asks the core environment for its folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_files.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/document/save/optimized_save_settings.h"
#include "core/objects/base/pdf_core.h"
#include "testing/file_size_limit.h"
#include "testing/folder_entries.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace optimized_save_settings_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::FolderEntries;

using KeloTest::ReadFile;
using KeloTest::WriteFile;

const fs::path kDataFolder = KeloTest::SourcePath("core/document/save/tests/data");

// Every value of the settings, switches included, as one text: a mismatch shows which field.
std::string Describe(const OptimizedSaveSettings& s) {
  std::ostringstream out;
  auto image = [&out](const char* name, const ImageSettingsBase& i) {
    // No line end here: the caller adds the compression and quality to the same line, and a tile
    // size only for colour and grayscale.
    out << name << ": downsample " << i.DownsampleSettings.Downsamle << " to " << i.DownsampleSettings.DownsamleTo
        << " above " << i.DownsampleSettings.DownsampleAbove;
  };
  auto nonMonochrome = [&](const char* name, const ImageSettingsNonMonochrome& i) {
    image(name, i);
    out << " compression " << i.Compression << " quality " << i.Quality << " tile " << i.TileSize << "\n";
  };
  out << "image enabled " << s.ImageSettings.Enabled << "\n";
  nonMonochrome("colour", s.ImageSettings.Color);
  nonMonochrome("grayscale", s.ImageSettings.Grayscale);
  image("monochrome", s.ImageSettings.Monochrome);
  out << " compression " << s.ImageSettings.Monochrome.Compression << " quality " << s.ImageSettings.Monochrome.Quality
      << "\n";
  const MetadataOptimizeSettings& m = s.MetadataSettings;
  // The six flags are printed without separators in this fixed order, so the fixture's Document,
  // FormXObj and Fonts show as 101010.
  out << "metadata enabled " << m.Enabled << " flags " << m.Document << m.Pages << m.FormXObj << m.ImageXObj << m.Fonts
      << m.IccColorSpc << "\n";
  out << "active " << s.Active << "\n";
  return out.str();
}

// The values of the version-8 fixture, each field different from its neighbours.
OptimizedSaveSettings FixtureValues() {
  OptimizedSaveSettings s;
  auto set = [](ImageSettingsBase& i, std::int32_t method, std::uint32_t to, std::uint32_t above) {
    // The method arrives as a plain number: 3 becomes DownsampleBicubic, 2 DownsampleSubsample and
    // 1 DownsampleAverage.
    i.DownsampleSettings.Downsamle = static_cast<ImageSettingsBase::DownsampleMethod>(method);
    i.DownsampleSettings.DownsamleTo = to;
    i.DownsampleSettings.DownsampleAbove = above;
  };
  set(s.ImageSettings.Color, 3, 96, 144);
  s.ImageSettings.Color.Compression = ImageSettingsNonMonochrome::CompressionJPEG2000;
  s.ImageSettings.Color.Quality = QualityMaximum;
  s.ImageSettings.Color.TileSize = 512;
  set(s.ImageSettings.Grayscale, 2, 120, 180);
  s.ImageSettings.Grayscale.Compression = ImageSettingsNonMonochrome::CompressionJPEG;
  s.ImageSettings.Grayscale.Quality = QualityHigh;
  s.ImageSettings.Grayscale.TileSize = 128;
  set(s.ImageSettings.Monochrome, 1, 600, 900);
  s.ImageSettings.Monochrome.Compression = ImageSettingsMonochrome::CompressionRunLength;
  s.ImageSettings.Monochrome.Quality = QualityLow;
  // The image switch keeps its default of false while this switch and the master switch are on, so
  // mixing up the image switch with either of them shows in a comparison.
  s.MetadataSettings.Enabled = true;
  s.MetadataSettings.Document = true;
  s.MetadataSettings.FormXObj = true;
  s.MetadataSettings.Fonts = true;
  s.Active = true;
  // Returning by value keeps the switches, since copy construction copies Enabled and only
  // assignment skips it.
  return s;
}

// Copies every value, the switches included.
void SetAll(OptimizedSaveSettings& target, const OptimizedSaveSettings& source) {
  // This runs OptimizeSettingsBase::operator= for both records, which skips Enabled, so the two
  // switches follow by hand. Active is a plain member and is copied here. When the target is a
  // manager, only its settings part is assigned and its folder stays.
  target = source;
  target.ImageSettings.Enabled = source.ImageSettings.Enabled;
  target.MetadataSettings.Enabled = source.MetadataSettings.Enabled;
}

// gtest builds a new fixture object for each test, so no test sees the files of another. The file
// names are spelled out instead of taken from the manager's constants, so a change to a constant
// makes these tests fail.
class OptimizedSaveSettingsFileTest : public testing::Test {
 protected:
  fs::path SettingsFile() const { return folder_ / "QualitySettings.xml"; }
  fs::path DamagedFile() const { return folder_ / "QualitySettings.xml.damaged"; }

  KeloTest::ScratchFolder scratch_{"kelo-quality-"};
  // Initialised by a call on scratch_, so it must stay declared after it: members are initialised
  // in the order of their declaration.
  const fs::path& folder_ = scratch_.Path();
};

TEST_F(OptimizedSaveSettingsFileTest, DefaultSettingsAreWrittenAsTheGoldenFile) {
  OptimizedSaveManager manager(true, folder_);  // no file yet: nothing is read
  EXPECT_EQ(Describe(manager), Describe(OptimizedSaveSettings()));
  EXPECT_EQ(manager.GetSettingsFilePath(), SettingsFile());
  ASSERT_TRUE(manager.Save());
  // The whole text is compared, so any change to the layout of the written XML needs a new golden
  // file, even when the values still read back.
  EXPECT_EQ(ReadFile(SettingsFile()), ReadFile(kDataFolder / "QualitySettings.xml"));
  // Nothing but the settings file is left in the folder.
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"QualitySettings.xml"});
}

TEST_F(OptimizedSaveSettingsFileTest, SavedSettingsReadBackWhole) {
  OptimizedSaveManager writer(false, folder_);
  SetAll(writer, FixtureValues());
  // FixtureValues leaves this switch off, which is also the reader's default. Turned on, it has to
  // come from the file.
  writer.ImageSettings.Enabled = true;
  ASSERT_TRUE(writer.Save());

  OptimizedSaveManager reader(true, folder_);
  EXPECT_EQ(Describe(reader), Describe(writer));
}

TEST_F(OptimizedSaveSettingsFileTest, WhatTheSettersSetReadsBack) {
  OptimizedSaveManager writer(false, folder_);
  ImageOptimizeSettings& image = writer.ImageSettings;
  image.Color.SetDownsampling(ImageSettingsBase::DownsampleBicubic, 96, 144);
  image.Color.SetCompression(ImageSettingsNonMonochrome::CompressionJPEG2000, QualityHigh, 512);
  image.Grayscale.SetDownsampling(ImageSettingsBase::DownsampleSubsample, 120, 180);
  image.Grayscale.SetCompression(ImageSettingsNonMonochrome::CompressionJPEG, QualityLow, 64);
  image.Monochrome.SetDownsampling(ImageSettingsBase::DownsampleAverage, 400, 600);
  image.Monochrome.SetCompression(ImageSettingsMonochrome::CompressionRunLength, QualityLow);
  ASSERT_TRUE(writer.Save());

  OptimizedSaveManager reader(true, folder_);
  const ImageOptimizeSettings& read = reader.ImageSettings;
  const auto same = [](const ImageSettingsBase& a, const ImageSettingsBase& b) {
    return a.DownsampleSettings.Downsamle == b.DownsampleSettings.Downsamle &&
           a.DownsampleSettings.DownsamleTo == b.DownsampleSettings.DownsamleTo &&
           a.DownsampleSettings.DownsampleAbove == b.DownsampleSettings.DownsampleAbove;
  };
  EXPECT_TRUE(same(read.Color, image.Color));
  EXPECT_TRUE(same(read.Grayscale, image.Grayscale));
  EXPECT_TRUE(same(read.Monochrome, image.Monochrome));
  // Comparing the two objects would also succeed if a setter did nothing and both sides held
  // defaults, so values are checked against literals as well.
  EXPECT_EQ(read.Color.DownsampleSettings.DownsamleTo, 96u);
  EXPECT_EQ(read.Color.Compression, ImageSettingsNonMonochrome::CompressionJPEG2000);
  EXPECT_EQ(read.Color.Quality, QualityHigh);
  EXPECT_EQ(read.Color.TileSize, 512u);
  EXPECT_EQ(read.Grayscale.Compression, ImageSettingsNonMonochrome::CompressionJPEG);
  EXPECT_EQ(read.Grayscale.Quality, QualityLow);
  EXPECT_EQ(read.Grayscale.TileSize, 64u);
  EXPECT_EQ(read.Monochrome.Compression, ImageSettingsMonochrome::CompressionRunLength);
  EXPECT_EQ(read.Monochrome.Quality, QualityLow);
}

TEST_F(OptimizedSaveSettingsFileTest, ReadsVersion8FilesFromEarlierInstallations) {
  const std::string fixture = ReadFile(kDataFolder / "QualitySettings-version8.xml");
  ASSERT_FALSE(fixture.empty());
  std::string crlf;
  // Turns each \n into \r\n, so that the loop below expects the same values from a file with
  // either kind of line end.
  for (char c : fixture) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& content : {fixture, crlf}) {
    WriteFile(SettingsFile(), content);
    OptimizedSaveManager manager(true, folder_);
    EXPECT_EQ(Describe(manager), Describe(FixtureValues()));
    // A file that was read stays in place; only one that cannot be read is moved aside.
    EXPECT_TRUE(fs::exists(SettingsFile()));
  }
}

TEST_F(OptimizedSaveSettingsFileTest, MissingFileKeepsTheCurrentValues) {
  OptimizedSaveManager manager(false, folder_);
  SetAll(manager, FixtureValues());
  // The current values differ from the defaults, so a Load that reset the settings before looking
  // for the file would be noticed.
  manager.Load();
  EXPECT_EQ(Describe(manager), Describe(FixtureValues()));
  // Load must not create a settings file or leave anything else behind.
  EXPECT_TRUE(FolderEntries(folder_).empty());
}

TEST_F(OptimizedSaveSettingsFileTest, DamagedFileIsMovedAsideAndDefaultsAreUsed) {
  const std::string good = ReadFile(kDataFolder / "QualitySettings-version8.xml");
  const std::size_t head = good.find("<QualitySettings");
  const std::size_t active = good.find("\t<Active>");
  // Both marks must be found: substr(0, npos) would return the whole good file, and the cases that
  // are cut short would then not be damaged at all.
  ASSERT_NE(head, std::string::npos);
  ASSERT_NE(active, std::string::npos);
  // Returns a copy of the good file with the first occurrence of `from` swapped. The text must
  // occur in the fixture, because std::string::replace throws std::out_of_range when find has
  // returned npos.
  auto replace = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* name;
    std::string content;
  };
  // Apart from the first two, the cases derive from the good fixture, so each has one defect. The
  // last one adds 2 << 20 = 2,097,152 spaces after the complete document, where XML allows white
  // space, so its size alone has to get it refused.
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"another kind of file", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n"},
      {"cut short after the head", good.substr(0, head)},
      // Every value up to Active has been read when the file ends: none of them may be taken.
      {"cut short before the last value", good.substr(0, active)},
      {"end tag of another element", replace("</Compression>", "</Quality>")},
      {"value that is not a number", replace("<TileSize>512<", "<TileSize>large<")},
      {"other signature", replace("serialization::archive", "serialization::other")},
      {"bytes that are not UTF-8", replace("<Active>1<", "<Active>\xFF\xFE<")},
      {"file far too large", good + std::string(2 << 20, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the file moved aside by the case before is removed first. In
    // the first round there is none, and fs::remove then just returns false.
    fs::remove(DamagedFile());
    WriteFile(SettingsFile(), c.content);
    OptimizedSaveManager manager(true, folder_);
    // The later cases hold many readable values before their defect, so equality with the defaults
    // shows that none of them was taken.
    EXPECT_EQ(Describe(manager), Describe(OptimizedSaveSettings()));
    EXPECT_FALSE(fs::exists(SettingsFile()));
    EXPECT_EQ(ReadFile(DamagedFile()), c.content) << "the damaged file is kept beside as it was";
    // The next exit writes a fresh file that the next start reads.
    manager.MetadataSettings.Pages = true;
    ASSERT_TRUE(manager.Save());
    // Pages is false by default, so finding it true in this manager proves that the new file was
    // written and read.
    OptimizedSaveManager next(true, folder_);
    EXPECT_TRUE(next.MetadataSettings.Pages);
  }
}

TEST_F(OptimizedSaveSettingsFileTest, FolderInPlaceOfTheFileIsNeitherReadNorMoved) {
  // A folder now holds the settings file's name: the path exists, but it is not a file that could
  // be read or replaced.
  fs::create_directory(SettingsFile());
  OptimizedSaveManager manager(false, folder_);
  // Active is false by default, so it shows whether Load put the settings back to their defaults.
  manager.Active = true;
  manager.Load();
  EXPECT_TRUE(manager.Active);
  EXPECT_TRUE(fs::is_directory(SettingsFile()));
  EXPECT_FALSE(manager.Save());
  // The single entry is the folder itself, so a temporary file left by the failed Save would
  // appear as a second one.
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"QualitySettings.xml"}) << "no temporary file left";
}

TEST_F(OptimizedSaveSettingsFileTest, SaveWithoutAFolderFails) {
  OptimizedSaveManager manager(false, folder_ / "missing");
  // Save reports the missing folder instead of creating it, which the next check confirms.
  EXPECT_FALSE(manager.Save());
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// A write that fails part-way (the disk is full) leaves the old file as it was.
TEST_F(OptimizedSaveSettingsFileTest, FailedWriteLeavesTheOldFile) {
  // These values differ from the defaults the manager below would write, so a replaced file could
  // not pass for the old one.
  const std::string old = ReadFile(kDataFolder / "QualitySettings-version8.xml");
  WriteFile(SettingsFile(), old);

  OptimizedSaveManager manager(false, folder_);
  // Starts as true, so the expectation below holds only if Save itself returned false.
  bool written = true;
  {
    // Files may grow to 512 bytes only; the settings need several times that.
    KeloTest::FileSizeLimit limit(512);
    // The result is kept and judged after the block, when the limit object is gone, so that the
    // test's own output and reads happen outside its scope.
    written = manager.Save();
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(SettingsFile()), old);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"QualitySettings.xml"}) << "no temporary file left";
}

// Without a folder of its own the manager keeps its file in the core environment's folder.
TEST_F(OptimizedSaveSettingsFileTest, SettingsFileLivesInTheCoreEnvironmentsFolder) {
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (folder_ / "data").string());
  const fs::path settingsFolder = Core::PDFCore::GetOptimizationSettingsFolder();
  ASSERT_FALSE(settingsFolder.empty());
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // settings folder lies below the scratch folder. This has to stop the test when it fails,
  // because the next line writes a file there and would otherwise touch the user's settings.
  ASSERT_EQ(settingsFolder.string().rfind((folder_ / "data").string(), 0), 0u) << settingsFolder;
  WriteFile(settingsFolder / "QualitySettings.xml", ReadFile(kDataFolder / "QualitySettings-version8.xml"));

  OptimizedSaveManager manager(true);
  EXPECT_EQ(manager.GetSettingsFilePath(), settingsFolder / "QualitySettings.xml");
  EXPECT_EQ(Describe(manager), Describe(FixtureValues()));

  // No usable data folder: nothing is read or written, and never in the working folder.
  WriteFile(folder_ / "blocked", "");
  // The variable now names an ordinary file, and no folder can be made below a file.
  KeloTest::ScopedEnv blocked("XDG_DATA_HOME", (folder_ / "blocked").string());
  OptimizedSaveManager homeless(true);
  EXPECT_EQ(homeless.GetSettingsFilePath(), fs::path());
  EXPECT_EQ(Describe(homeless), Describe(OptimizedSaveSettings()));
  EXPECT_FALSE(homeless.Save());
  // An empty folder path joined with the file name gives the bare name, which is resolved against
  // the working folder. This check would find a file written that way.
  EXPECT_FALSE(fs::exists("QualitySettings.xml"));
}

TEST(OptimizedSaveSettingsTest, ImagePresetsFollowTheTable) {
  struct Row {
    std::uint32_t level;
    std::int32_t downsample;
    std::uint32_t to, above;
    std::int32_t quality, monochromeQuality;
  };
  // Restates the presets as plain numbers, so a change to the table has to be made here too. The
  // last row, for example, reads: level 4, downsampling off, 150 and 225 as the resolutions,
  // maximum quality, low monochrome quality.
  const Row rows[] = {
      {0, 1, 72, 72, 0, 0},   {1, 1, 150, 150, 1, 0}, {2, 1, 300, 300, 2, 0},
      {3, 1, 600, 600, 3, 0}, {4, 0, 150, 225, 4, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "level " << row.level);
    ImageOptimizeSettings image;
    // Start from values no preset gives, so that every field shows it was set.
    for (ImageSettingsNonMonochrome* kind : {static_cast<ImageSettingsNonMonochrome*>(&image.Color),
                                             static_cast<ImageSettingsNonMonochrome*>(&image.Grayscale)}) {
      kind->DownsampleSettings = {ImageSettingsBase::DownsampleBicubic, 1, 2};
      kind->Compression = ImageSettingsNonMonochrome::CompressionZIP;
      kind->Quality = QualityHigh;
      kind->TileSize = 7;
    }
    image.Monochrome.DownsampleSettings = {ImageSettingsBase::DownsampleBicubic, 1, 2};
    image.Monochrome.Compression = ImageSettingsMonochrome::CompressionASCIIHex;
    image.Monochrome.Quality = QualityHigh;
    // Switched on beforehand, so a preset that cleared the switch would fail the last check of the
    // loop.
    image.Enabled = true;

    image.ApplyQualityLevel(row.level);
    // Color and Grayscale are different classes, and a braced list needs one element type, hence
    // the casts to their common base.
    for (const ImageSettingsNonMonochrome* kind : {static_cast<const ImageSettingsNonMonochrome*>(&image.Color),
                                                   static_cast<const ImageSettingsNonMonochrome*>(&image.Grayscale)}) {
      EXPECT_EQ(kind->DownsampleSettings.Downsamle, row.downsample);
      EXPECT_EQ(kind->DownsampleSettings.DownsamleTo, row.to);
      EXPECT_EQ(kind->DownsampleSettings.DownsampleAbove, row.above);
      EXPECT_EQ(kind->Compression, ImageSettingsNonMonochrome::CompressionKeep);
      EXPECT_EQ(kind->Quality, row.quality);
      EXPECT_EQ(kind->TileSize, 256u);
    }
    EXPECT_EQ(image.Monochrome.DownsampleSettings.Downsamle, row.downsample);
    EXPECT_EQ(image.Monochrome.DownsampleSettings.DownsamleTo, row.to);
    EXPECT_EQ(image.Monochrome.DownsampleSettings.DownsampleAbove, row.above);
    EXPECT_EQ(image.Monochrome.Compression, ImageSettingsMonochrome::CompressionKeep);
    EXPECT_EQ(image.Monochrome.Quality, row.monochromeQuality);
    EXPECT_TRUE(image.Enabled);
  }
}

TEST(OptimizedSaveSettingsTest, MetadataPresetsSetOrClearEveryFlag) {
  for (std::uint32_t level = 0; level <= 4; ++level) {
    MetadataOptimizeSettings metadata;
    // These three flags start as the opposite of what the level must give: false at level 0, where
    // they have to become true, and true at level 3, where they have to become false.
    metadata.Document = metadata.Pages = metadata.FormXObj = level > 1;
    const bool drop = level <= 1;
    metadata.ApplyQualityLevel(level);
    EXPECT_EQ(std::vector<bool>({metadata.Document, metadata.Pages, metadata.FormXObj, metadata.ImageXObj,
                                 metadata.Fonts, metadata.IccColorSpc}),
              std::vector<bool>(6, drop))
        << "level " << level;
    EXPECT_FALSE(metadata.Enabled);
  }
}

TEST(OptimizedSaveSettingsTest, PresetOutsideTheLevelsChangesNothing) {
  OptimizedSaveSettings settings = FixtureValues();
  // 5 is the first value past the last level and 0xFFFFFFFF the largest possible one, which is
  // also what -1 becomes when converted to this type.
  for (std::uint32_t level : {5u, 0xFFFFFFFFu}) {
    settings.ImageSettings.ApplyQualityLevel(level);
    settings.MetadataSettings.ApplyQualityLevel(level);
    EXPECT_EQ(Describe(settings), Describe(FixtureValues())) << "level " << level;
  }
}

TEST(OptimizedSaveSettingsTest, AssigningARecordCopiesItsValuesButNotItsSwitch) {
  MetadataOptimizeSettings source;
  source.Pages = true;
  source.Enabled = false;
  MetadataOptimizeSettings target;
  target.Enabled = true;
  // The generated assignment copies the flags of the derived class but calls the base's operator=,
  // which leaves Enabled as it is.
  target = source;
  EXPECT_TRUE(target.Pages);
  EXPECT_TRUE(target.Enabled);

  // The dialog's OK: both records and the master switch go back into the settings.
  OptimizedSaveSettings settings;
  settings.ImageSettings.Enabled = true;
  const OptimizedSaveSettings edited = FixtureValues();  // image switch off, metadata switch on
  settings.ImageSettings = edited.ImageSettings;
  settings.MetadataSettings = edited.MetadataSettings;
  settings.Active = edited.Active;
  // This is initialisation, not assignment, so the switches are copied too. The next two lines
  // then set them to what `settings` must have kept: image on, as set above, and metadata off, the
  // default.
  OptimizedSaveSettings expected = edited;
  expected.ImageSettings.Enabled = true;
  expected.MetadataSettings.Enabled = false;
  EXPECT_EQ(Describe(settings), Describe(expected));
}

TEST(OptimizedSaveSettingsTest, EnableAllAndDisableAllSwitchEverything) {
  OptimizedSaveSettings settings;
  settings.EnableAll();
  EXPECT_TRUE(settings.Active && settings.ImageSettings.Enabled && settings.MetadataSettings.Enabled);
  // Called after EnableAll, so each of the three switches has to go from true to false; on fresh
  // settings this would prove nothing.
  settings.DisableAll();
  EXPECT_FALSE(settings.Active || settings.ImageSettings.Enabled || settings.MetadataSettings.Enabled);
}

TEST(OptimizedSaveSettingsTest, RecordIsEnabledOnlyWhileTheManagerIsActive) {
  // The manager is built here with its file in a scratch data folder, not the user's.
  KeloTest::ScratchFolder data;
  KeloTest::ScopedEnv dataHome("XDG_DATA_HOME", data.Path().string());
  OptimizedSaveManager& manager = OptimizedSaveManager::Instance();
  // The manager is shared by the whole process, so its master switch is remembered here and put
  // back at the end for the tests that run later.
  const bool wasActive = manager.Active;
  MetadataOptimizeSettings record;  // any record asks the manager's master switch
  for (bool active : {false, true}) {
    manager.Active = active;
    for (bool enabled : {false, true}) {
      record.Enabled = enabled;
      // Of the four combinations only active with enabled gives true: either switch alone is not
      // enough.
      EXPECT_EQ(record.IsEnabled(), active && enabled) << "active " << active << ", enabled " << enabled;
    }
  }
  manager.Active = wasActive;
}

}  // namespace
}  // namespace optimized_save_settings_test
}  // namespace Core
