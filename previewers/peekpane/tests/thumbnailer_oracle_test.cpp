// The thumbnailer program as the thumbnail services run it: one process per file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "testing/file_names.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace thumbnailer_oracle_test {
namespace {

namespace fs = std::filesystem;

struct ThumbnailRun {
  int status = -1;
  std::string errors;
};

// The program started as the thumbnail services start it: its own process, its own limits.
ThumbnailRun Thumbnail(const std::vector<std::string>& arguments) {
  const Platform::ProgramResult result = Platform::RunProgram(KELO_THUMBNAILER, arguments);
  return {result.exitStatus, result.errors};
}

std::ostream& operator<<(std::ostream& out, const ThumbnailRun& run) {
  return out << "status " << run.status << ", " << run.errors;
}

bool IsEncryptedSample(const std::string& name) { return name.rfind("enc-", 0) == 0; }

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every sample at 256: as pdftoppm -scale-to draws page 1, or for an encrypted one no picture and
// status 3; a damaged file never crashes and never runs into the time limit.
TEST(ThumbnailerOracleTest, EverySampleDrawsLikePdftoppmScaledTo256) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  KeloTest::ScratchFolder scratch;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(KeloTest::SamplesFolder())) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const fs::path ours = scratch / (name + ".png");
    const ThumbnailRun run = Thumbnail({"-s", "256", entry.path().string(), ours.string()});
    if (IsEncryptedSample(name)) {
      // The revision 6 handler is one the engine does not read: a failure, not a password question.
      EXPECT_EQ(run.status, name == "enc-aes-256-r6" ? 1 : 3) << run;
      EXPECT_FALSE(fs::exists(ours));
      continue;
    }
    const KeloTest::ToolResult reference =
        KeloTest::RunTool("pdftoppm", {"-png", "-f", "1", "-l", "1", "-scale-to", "256", "-singlefile",
                                       entry.path().string(), (scratch / (name + "-reference")).string()});
    if (!reference.Succeeded()) {
      // A file pdftoppm cannot draw: ours may draw it or fail, but cleanly.
      EXPECT_TRUE(run.status == 0 || run.status == 1) << run;
      EXPECT_EQ(run.errors.find("time limit"), std::string::npos) << run;
      continue;
    }
    ASSERT_EQ(run.status, 0) << run;
    const KeloTest::PageImage picture = KeloTest::LoadPageImage(ours);
    EXPECT_EQ(std::max(picture.width, picture.height), 256);
    // The pixel criteria of the page comparison; not its ink criterion, which counts single
    // pixels: at thumbnail scale a line of text is one or two rows of grey whose pixels fall either
    // side of the ink threshold as each renderer's smoothing puts them.
    const auto comparison =
        KeloTest::ComparePages(KeloTest::LoadPageImage(scratch / (name + "-reference.png")), picture);
    EXPECT_TRUE(comparison.sizesMatch);
    EXPECT_LE(comparison.differing, comparison.compared / 100) << comparison.Describe();
    EXPECT_LE(comparison.rms, 8.0) << comparison.Describe();
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// A file with an owner password only opens with the empty user password, as other readers open
// it, and draws the picture of the unencrypted file; AES-256 of revision 6 is not read and fails
// as unreadable, never as a password question.
TEST(ThumbnailerOracleTest, OwnerPasswordOnlyFilesDrawWithTheEmptyUserPassword) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  ASSERT_EQ(Thumbnail({"-s", "128", sample.string(), (scratch / "plain.png").string()}).status, 0);
  const std::string plain = ReadBytes(scratch / "plain.png");
  struct Case {
    const char* label;
    std::vector<std::string> encryption;
    int status;
  };
  const Case cases[] = {
      {"rc4-40", {"40"}, 0},
      {"rc4-128", {"128", "--use-aes=n"}, 0},
      {"aes-128", {"128", "--use-aes=y"}, 0},
      {"aes-256-r5", {"256", "--force-R5"}, 0},
      {"aes-256-r6", {"256"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path encrypted = scratch / (std::string(c.label) + ".pdf");
    std::vector<std::string> arguments = {"--allow-weak-crypto", "--encrypt", "", "Öwner-42"};
    arguments.insert(arguments.end(), c.encryption.begin(), c.encryption.end());
    arguments.insert(arguments.end(), {"--", sample.string(), encrypted.string()});
    ASSERT_TRUE(KeloTest::RunTool("qpdf", arguments).QpdfSucceeded());
    const fs::path picture = scratch / (std::string(c.label) + ".png");
    const ThumbnailRun run = Thumbnail({"-s", "128", encrypted.string(), picture.string()});
    EXPECT_EQ(run.status, c.status) << run;
    if (c.status == 0) {
      EXPECT_EQ(ReadBytes(picture), plain);
    } else {
      EXPECT_FALSE(fs::exists(picture));
    }
  }
}

// The services pass file URIs, escapes and all; a ".wwf" file is a PDF file under another name.
TEST(ThumbnailerOracleTest, FileUriWithBlankAndWwfCopyGiveTheSamePicture) {
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  fs::copy_file(sample, scratch / "a b.pdf");
  fs::copy_file(sample, scratch / "copy.wwf");
  const std::string uri = "file://" + (scratch.Path() / "a%20b.pdf").string();
  ASSERT_EQ(Thumbnail({"-s", "128", uri, (scratch / "uri.png").string()}).status, 0);
  ASSERT_EQ(Thumbnail({"-s", "128", (scratch / "copy.wwf").string(), (scratch / "wwf.png").string()}).status, 0);
  ASSERT_EQ(Thumbnail({"-s", "128", sample.string(), (scratch / "plain.png").string()}).status, 0);
  EXPECT_EQ(ReadBytes(scratch / "uri.png"), ReadBytes(scratch / "plain.png"));
  EXPECT_EQ(ReadBytes(scratch / "wwf.png"), ReadBytes(scratch / "plain.png"));
  EXPECT_EQ(KeloTest::LoadPageImage(scratch / "plain.png").width, 128);
}

// The address a file manager gives a file: every byte outside the unreserved ones percent-encoded.
std::string FileUri(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path.native()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri;
}

// Files of ordinary users' names in a folder named the same way, by path and by address, draw
// the picture of the same file under a plain name, written beside them under their own names.
TEST(ThumbnailerOracleTest, FilesOfAnyNameDrawTheirPicture) {
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder);
  ASSERT_EQ(Thumbnail({"-s", "128", sample.string(), (scratch / "plain.png").string()}).status, 0);
  const std::string plain = ReadBytes(scratch / "plain.png");
  for (const KeloTest::FileName& name : KeloTest::kFileNames) {
    SCOPED_TRACE(name.label);
    const fs::path file = folder / KeloTest::PathOf(name);
    fs::copy_file(sample, file);
    const fs::path picture = fs::path(file).concat(".png");
    const fs::path byAddress = fs::path(file).concat(" address.png");
    ASSERT_EQ(Thumbnail({"-s", "128", file.string(), picture.string()}).status, 0);
    ASSERT_EQ(Thumbnail({"-s", "128", FileUri(file), byAddress.string()}).status, 0);
    EXPECT_EQ(ReadBytes(picture), plain);
    EXPECT_EQ(ReadBytes(byAddress), plain);
  }
}

// Refusals write nothing, leave an older picture as it was, and say why on one line.
TEST(ThumbnailerOracleTest, RefusedInputsWriteNothing) {
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path output = scratch / "out.png";
  WriteBytes(output, "older picture");
  WriteBytes(scratch / "empty.pdf", "");
  WriteBytes(scratch / "junk.pdf", "not a PDF file at all\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"-s", "256", "-", output.string()}, 1},
      {{"-s", "256", "http://example.com/a.pdf", output.string()}, 1},
      {{"-s", "256", (scratch / "missing.pdf").string(), output.string()}, 1},
      {{"-s", "256", scratch.Path().string(), output.string()}, 1},
      {{"-s", "256", (scratch / "empty.pdf").string(), output.string()}, 1},
      {{"-s", "256", (scratch / "junk.pdf").string(), output.string()}, 1},
      {{"-s", "0", sample.string(), output.string()}, 2},
      {{"-s", "256", sample.string()}, 2},
      {{"--register", "-s", "256"}, 2},
  };
  for (const Case& c : cases) {
    const ThumbnailRun run = Thumbnail(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[2] << ": " << run;
    EXPECT_EQ(run.errors.rfind("kelo-pdf-5-thumbnailer: ", 0), 0u) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(ReadBytes(output), "older picture");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 3);
}

// A link at OUTPUT is replaced by the picture; the file it pointed at stays as it was. An output
// file the service made itself gets the picture in that same file, which the service reads.
TEST(ThumbnailerOracleTest, ALinkAtTheOutputIsReplacedNotFollowed) {
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  WriteBytes(scratch / "victim.txt", "keep");
  fs::create_symlink(scratch / "victim.txt", scratch / "out.png");
  ASSERT_EQ(Thumbnail({"-s", "64", sample.string(), (scratch / "out.png").string()}).status, 0);
  EXPECT_FALSE(fs::is_symlink(scratch / "out.png"));
  EXPECT_EQ(KeloTest::LoadPageImage(scratch / "out.png").width, 64);
  EXPECT_EQ(ReadBytes(scratch / "victim.txt"), "keep");

  WriteBytes(scratch / "made.png", "");
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat((scratch / "made.png").c_str(), &before), 0);
  ASSERT_EQ(Thumbnail({"-s", "64", sample.string(), (scratch / "made.png").string()}).status, 0);
  ASSERT_EQ(::stat((scratch / "made.png").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes(scratch / "made.png"), ReadBytes(scratch / "out.png"));
}

// A page of forms each drawing the next twice: 2^40 drawings, far past any limit. The run ends at
// the time limit of the settings with an error line and no picture; a chain of 200,000 nested
// forms ends well within it (drawing stops at the nesting bound).
TEST(ThumbnailerOracleTest, RunsEndAtTheTimeLimitWithoutOutput) {
  KeloTest::TempStoreHome store;
  Common::Settings::WriteThumbnailTimeLimit(2);
  KeloTest::ScratchFolder scratch;

  const auto write = [&](const fs::path& path, int forms, const std::string& drawing) {
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                  "/Resources << /XObject << /F 5 0 R >> >> >>");
    pdf.AddStream(4, "", "/F Do");
    for (int i = 0; i < forms; ++i) {
      const int number = 5 + i;
      const bool last = i + 1 == forms;
      const std::string resources =
          last ? "" : " /Resources << /XObject << /F " + std::to_string(number + 1) + " 0 R >> >>";
      pdf.AddStream(number, "/Type /XObject /Subtype /Form /BBox [0 0 200 200]" + resources,
                    last ? "0 0 1 rg 10 10 50 50 re f" : drawing);
    }
    pdf.AddXrefSection("/Size " + std::to_string(5 + forms) + " /Root 1 0 R");
    WriteBytes(path, pdf.Bytes());
  };
  write(scratch / "doubling.pdf", 40, "q 0.9 0 0 0.9 1 1 cm /F Do Q q 0.9 0 0 0.9 2 2 cm /F Do Q");
  write(scratch / "chain.pdf", 200000, "/F Do");

  const ThumbnailRun slow = Thumbnail({"-s", "256", (scratch / "doubling.pdf").string(), (scratch / "d.png").string()});
  EXPECT_EQ(slow.status, 1) << slow;
  EXPECT_NE(slow.errors.find("the time limit was reached"), std::string::npos) << slow;
  EXPECT_FALSE(fs::exists(scratch / "d.png"));

  const ThumbnailRun deep = Thumbnail({"-s", "256", (scratch / "chain.pdf").string(), (scratch / "c.png").string()});
  EXPECT_TRUE(deep.status == 0 || deep.status == 1) << deep;
  EXPECT_EQ(deep.errors.find("time limit"), std::string::npos) << deep;
  // Only the pictures themselves, never a temporary file left behind.
  for (const auto& entry : fs::directory_iterator(scratch.Path()))
    EXPECT_NE(entry.path().filename().string().rfind(".kelo-thumbnail-", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace thumbnailer_oracle_test
