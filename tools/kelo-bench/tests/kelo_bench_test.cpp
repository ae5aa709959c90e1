// kelo-bench as a user runs it: what it prints on each stream and its exit status, for good
// files, damaged ones, files that are no PDF or not there, passwords, bad command lines and
// targets that cannot be written. Files are made in the test; the oracle suite checks what a
// resave writes with qpdf and reads the encrypted samples.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_test {
namespace {

namespace fs = std::filesystem;

// Tail shared by the usage messages that are compared in full. It ends with the newline because
// those cases compare the whole of standard error, not just its text.
constexpr const char* kUsageEnd = " [--password P] [--quiet]\n";
// The first literal is made a std::string because `+` cannot join two character pointers, which is
// what a literal and kUsageEnd are.
const std::string kRenderUsage =
    std::string(
        "kelo-bench: usage: kelo-bench render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] "
        "[--annots] [--backend software|hardware]") +
    kUsageEnd;
const std::string kAnalyseUsage =
    std::string(
        "kelo-bench: usage: kelo-bench analyse FILE [--page N | --all] [--overlay OUT.png] [--blocks] [--drawings] "
        "[--tables [--analyser word|sheet|html]]") +
    kUsageEnd;

// Runs the built program as a child process, so a test sees its two streams apart and its real
// exit status. The arguments go as a list, one entry per argument, so names with spaces and empty
// words need no quoting.
Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

// A one-page file: catalog 1, pages 2, page 3, content 4; the page's cross-reference entry
// `shift` bytes off, `before` written ahead of every object header (at the offset its entry gives).
std::string OnePage(int shift = 0, const std::string& before = {}, const std::string& catalogExtra = {}) {
  // Body i becomes object i + 1, so the order here fixes the numbers that the references, the
  // trailer's /Root and the shifted entry rely on. The content's /Length of 7 counts `0 0 m Q`
  // without the line break before endstream; a changed content needs a new length.
  const std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>",
                                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                                           "<< /Length 7 >>\nstream\n0 0 m Q\nendstream"};
  std::string bytes = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // The offset is taken before `before` is written, so the entry leads to that text and not to
    // the object's number. Only index 2, object 3, is shifted. A negative shift wraps in the cast
    // and wraps back in the unsigned sum: object 3 starts at byte 116 of the default file, and -3
    // gives 113.
    offsets.push_back(bytes.size() + (i == 2 ? static_cast<std::size_t>(shift) : 0));
    bytes += before + std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  // Taken once all objects are written and never shifted, so startxref finds the table even in a
  // damaged file and only the page's entry is wrong.
  const std::size_t xref = bytes.size();
  // Five entries, 0 to 4: object 0 is the head of the free list, and the four bodies follow in
  // number order, as the loop below adds them.
  bytes += "xref\n0 5\n0000000000 65535 f\r\n";
  for (const std::size_t offset : offsets) {
    // An entry is exactly 20 bytes, since readers find entry N by multiplying: ten digits, a
    // space, five digits, a space, the letter and the two-byte line end. With the closing zero
    // snprintf needs 21 bytes, which the buffer holds.
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    bytes += line;
  }
  // /Size is the highest object number plus one, so it changes together with the number of bodies
  // and the `0 5` of the table.
  return bytes + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// A page showing one TJ array of `strings` one-letter strings: each string is a phrase of its own,
// far more than the page's content may hold per byte.
// The strings are shown by the page, or (`inForm`) by a form the page draws.
std::string ManyStrings(int strings, bool inForm = false) {
  // Each string costs 7 bytes here, so the 400000 the tests ask for make a content of about 2.8
  // MB. That alone is far below the 64 MB named in the expected message; the limit is passed only
  // because each shown string takes more than about 167 bytes once decoded.
  std::string content = "BT /F1 12 Tf 72 720 Td [";
  for (int i = 0; i < strings; ++i) content += "(a)-10 ";
  content += "] TJ ET";
  // The font resources go to whichever stream shows the text. With `inForm` the page's own
  // resources name only the form, so the form has to bring the font itself.
  const std::string fonts = "<< /Font << /F1 5 0 R >> >>";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources " +
                       (inForm ? std::string("<< /XObject << /Fm 6 0 R >> >>") : fonts) + " >>");
  // In the form variant the page's content only draws /Fm and holds no text operator, so a limit
  // that looked at the page's own stream alone would not see the strings.
  pdf.AddStream(4, "", inForm ? "q /Fm Do Q" : content);
  // Helvetica is one of the standard 14 fonts, so the file needs no embedded font program, widths
  // or descriptor.
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  if (inForm) pdf.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + fonts, content);
  // Object 6, the form, exists only with `inForm`, and /Size, the highest number plus one, follows
  // it: 7 with the form and 6 without.
  pdf.AddXrefSection(inForm ? "/Size 7 /Root 1 0 R" : "/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// One command line and all it must produce. The text fields default to empty and are still
// compared, so a case that leaves out `errors` demands a silent standard error, and one that
// leaves out `output` demands that nothing is printed.
struct CommandCase {
  const char* name;
  std::vector<std::string> arguments;
  // The cases use 0 for success, also when a file had to be repaired, 1 for a file, page or target
  // that fails, 2 for a bad command line and 3 for a missing or wrong password.
  int status;
  std::string output = {};  // standard output, exactly
  std::string errors = {};  // standard error, exactly; with `errorsStart`, only its start
  // For messages whose end is not spelled out in the case. The rest of the stream is still held to
  // a single line.
  bool errorsStart = false;
};

// The files are made first, then every command runs against them in table order, and the checks
// after the loop read what the commands left in the scratch folder. Those checks depend on
// particular cases: page.png and page-1.png exist only because render cases wrote them, so
// removing or moving a render case can break the end of the test.
TEST(KeloBenchTest, MessagesAndExitStatus) {
  KeloTest::ScratchFolder scratch;
  const std::string good = (scratch / "good.pdf").string();
  const std::string text = (scratch / "notes.txt").string();
  const std::string missing = (scratch / "missing.pdf").string();
  const std::string damaged = (scratch / "damaged.pdf").string();
  const std::string readOnly = (scratch / "read-only.pdf").string();
  // Its folder is never made. The resave into it must fail, and the end of the test checks that
  // the folder was not created on the way.
  const std::string noFolder = (scratch / "no-such-folder" / "out.pdf").string();
  const std::string out = (scratch / "out.pdf").string();
  const std::string png = (scratch / "page.png").string();
  const std::string strings = (scratch / "strings.pdf").string();
  const std::string formStrings = (scratch / "form strings.pdf").string();
  KeloTest::WriteFile(good, OnePage());
  // The two large files differ only in where the strings are shown, in the page or in a form, and
  // both must be refused with the same message.
  KeloTest::WriteFile(strings, ManyStrings(400000));
  KeloTest::WriteFile(formStrings, ManyStrings(400000, true));
  KeloTest::WriteFile(text, "This is not a PDF file.\n");
  const std::string damagedBytes = OnePage(-3);
  KeloTest::WriteFile(damaged, damagedBytes);
  KeloTest::WriteFile(readOnly, OnePage());
  // The write permission is taken away only after the file is written, since writing it needs that
  // permission.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Where object 3 really starts. The expected warnings are computed from it, so they stay right
  // when the bodies in OnePage change length: with the present ones the entry says 113 and the
  // object is found at 116.
  const std::size_t page = damagedBytes.find("3 0 obj");
  // Two warning lines, each with the file's name: one for the rebuilt table, with the wrong offset
  // and the reason, and one for the object that was found elsewhere. `info` and `parse` must both
  // print exactly this, and `--quiet` must drop it while the result stays the same.
  const std::string repaired =
      "warning: " + damaged + ": cross-reference table rebuilt: object 3 cannot be read at offset " +
      std::to_string(page - 3) + ": Reference and object number mismatch\nwarning: " + damaged +
      ": object 3: offset off by 3, found at " + std::to_string(page) + "\n";

  // The layout figures can be followed by hand. In the scrolled case the 616 wide extent is
  // centred in the 1000 wide client, so pages start at (1000 - 616) / 2 = 192. Page 1 runs from
  // -476 to 316 and only the part from 0 is visible; page 2 starts 4 lower, at 320, and is cut at
  // the client's height of 700. Page 3 would start at 1116, below the client, so it has no line.
  const CommandCase cases[] = {
      {.name = "info on a good file", .arguments = {"info", good}, .status = 0, .output = "pages=1\n"},
      {.name = "parse on a good file", .arguments = {"parse", good}, .status = 0, .output = "objects=4\n"},
      {.name = "resave of a good file", .arguments = {"resave", good, out}, .status = 0},
      {.name = "render a page", .arguments = {"render", good, "--page", "1", "--dpi", "72", "--out", png}, .status = 0},
      {.name = "render a page that is not there",
       .arguments = {"render", good, "--page", "2", "--dpi", "72", "--out", png},
       .status = 1,
       .errors = "kelo-bench: " + good + ": there is no page 2\n"},
      {.name = "find without a word",
       .arguments = {"find", good},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench find FILE WORD [--match-case]") + kUsageEnd},
      {.name = "find an empty word",
       .arguments = {"find", good, "", "--match-case"},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench find FILE WORD [--match-case]") + kUsageEnd},
      {.name = "find in a file that is not there",
       .arguments = {"find", missing, "word"},
       .status = 1,
       .errors = "kelo-bench: " + missing + ": ",
       .errorsStart = true},
      {.name = "analyse a page that is not there",
       .arguments = {"analyse", good, "--page", "2"},
       .status = 1,
       .output = "",
       .errors = "kelo-bench: " + good + ": there is no page 2\n"},
      {.name = "analyse one page and every page at once",
       .arguments = {"analyse", good, "--page", "1", "--all"},
       .status = 2,
       .errors = kAnalyseUsage},
      {.name = "analyse every page into one overlay",
       .arguments = {"analyse", good, "--overlay", png},
       .status = 2,
       .errors = kAnalyseUsage},
      {.name = "analyse with an analyser but no tables",
       .arguments = {"analyse", good, "--analyser", "word"},
       .status = 2,
       .errors = kAnalyseUsage},
      {.name = "analyse tables with an unknown analyser",
       .arguments = {"analyse", good, "--tables", "--analyser", "pdf"},
       .status = 2,
       .errors = kAnalyseUsage},
      {.name = "render without a resolution",
       .arguments = {"render", good, "--page", "1", "--out", png},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render every page, pixels discarded",
       .arguments = {"render", good, "--all", "--dpi", "72", "--threads", "2"},
       .status = 0,
       .output = "pages=1 failed=0\n"},
      {.name = "render every page into numbered files",
       .arguments = {"render", good, "--all", "--dpi", "72", "--out", (scratch / "page-%d.png").string()},
       .status = 0,
       .output = "pages=1 failed=0\n"},
      {.name = "render every page into one name",
       .arguments = {"render", good, "--all", "--dpi", "72", "--out", png},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render one page and every page",
       .arguments = {"render", good, "--all", "--page", "1", "--dpi", "72"},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render on no threads",
       .arguments = {"render", good, "--all", "--dpi", "72", "--threads", "0"},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render page zero",
       .arguments = {"render", good, "--page", "0", "--dpi", "72", "--out", png},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render with an unknown back end",
       .arguments = {"render", good, "--page", "1", "--dpi", "72", "--backend", "gpu"},
       .status = 2,
       .errors = kRenderUsage},
      {.name = "render in software, named",
       .arguments = {"render", good, "--page", "1", "--dpi", "72", "--backend", "software", "--out", png},
       .status = 0},
      {.name = "text of a page without text", .arguments = {"text", good}, .status = 0, .output = "\n\f"},
      {.name = "text past the page decoding limit",
       .arguments = {"text", strings},
       .status = 1,
       .errors = "kelo-bench: " + strings +
                 ": page 1: the text shown on the page takes more than its decoding limit "
                 "of 64 MB\n"},
      {.name = "text of a form past the page decoding limit",
       .arguments = {"text", formStrings},
       .status = 1,
       .errors = "kelo-bench: " + formStrings +
                 ": page 1: the text shown on the page takes more than its decoding limit "
                 "of 64 MB\n"},
      {.name = "text of something that is no PDF",
       .arguments = {"text", text},
       .status = 1,
       .errors = "kelo-bench: " + text + ": File structure is illegal.\n"},
      {.name = "missing file",
       .arguments = {"info", missing},
       .status = 1,
       .errors = "kelo-bench: " + missing + ": File is blocked for reading: No such file or directory\n"},
      {.name = "folder as the file",
       .arguments = {"parse", scratch.Path().string()},
       .status = 1,
       .errors = "kelo-bench: " + scratch.Path().string() + ": File is blocked for reading: Is a directory\n"},
      {.name = "not a PDF",
       .arguments = {"info", text},
       .status = 1,
       .errors = "kelo-bench: " + text + ": File structure is illegal.\n"},
      {.name = "damaged file, its repairs as warnings",
       .arguments = {"info", damaged},
       .status = 0,
       .output = "pages=1\n",
       .errors = repaired},
      {.name = "damaged file, quiet", .arguments = {"info", "--quiet", damaged}, .status = 0, .output = "pages=1\n"},
      {.name = "repairs also when parsing",
       .arguments = {"parse", damaged},
       .status = 0,
       .output = "objects=4\n",
       .errors = repaired},
      {.name = "target folder that does not exist",
       .arguments = {"resave", good, noFolder},
       .status = 1,
       .errors = "kelo-bench: " + noFolder + ": cannot create a new file in the target's folder",
       .errorsStart = true},
      {.name = "read-only target",
       .arguments = {"resave", good, readOnly},
       .status = 1,
       .errors = "kelo-bench: " + readOnly + ": the target cannot be written\n"},
      {.name = "no command",
       .arguments = {},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench "
                             "analyse|compare|convert|edit|extract|find|info|layers|layout|objects|parse|print|render|"
                             "resave|script|text|"
                             "thumbnail|verify FILE...") +
                 kUsageEnd},
      {.name = "unknown command",
       .arguments = {"paint", good},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench "
                             "analyse|compare|convert|edit|extract|find|info|layers|layout|objects|parse|print|render|"
                             "resave|script|text|"
                             "thumbnail|verify FILE...") +
                 kUsageEnd},
      {.name = "layout of three letter pages scrolled by 500",
       .arguments = {"layout", "--pages", "612x792", "--repeat", "3", "--client", "1000x700", "--scroll", "0,500"},
       .status = 0,
       .output = "extent 616 2436 zoom 100 rotation 0 scroll 0 500 page 1\n"
                 "page 1: 192 -476 804 316 visible 192 0 804 316\n"
                 "page 2: 192 320 804 1112 visible 192 320 804 700\n"},
      {.name = "facing layout of four letter pages",
       .arguments = {"layout", "--pages", "612x792", "--repeat", "4", "--client", "1400x900", "--layout", "facing"},
       .status = 0,
       .output = "extent 1236 1640 zoom 100 rotation 0 scroll 0 0 page 1\n"
                 "page 1: 82 52 694 844 visible 82 52 694 844\n"
                 "page 2: 702 52 1314 844 visible 702 52 1314 844\n"},
      {.name = "single layout of three letter pages",
       .arguments = {"layout", "--pages", "612x792", "--repeat", "3", "--client", "1000x900", "--layout", "single"},
       .status = 0,
       .output = "extent 616 2436 zoom 100 rotation 0 scroll 0 0 page 1\n"
                 "page 1: 192 52 804 844 visible 192 52 804 844\n"},
      {.name = "page-flip layout of three letter pages",
       .arguments = {"layout", "--pages", "612x792", "--repeat", "3", "--client", "1224x1000", "--layout", "flip"},
       .status = 0,
       .output = "extent 616 1640 zoom 100 rotation 0 scroll 0 0 page 1\n"
                 "page 1: 612 104 1224 896 visible 612 104 1224 896\n"},
      {.name = "layout of an unknown name",
       .arguments = {"layout", "--pages", "612x792", "--client", "1000x700", "--layout", "book"},
       .status = 2,
       .errors = "kelo-bench: usage: kelo-bench layout",
       .errorsStart = true},
      {.name = "layout with a zoom that is no number",
       .arguments = {"layout", "--pages", "612x792", "--client", "1000x700", "--zoom", "abc"},
       .status = 2,
       .errors = "kelo-bench: usage: kelo-bench layout",
       .errorsStart = true},
      {.name = "no file",
       .arguments = {"info"},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench info FILE") + kUsageEnd},
      {.name = "extract without a file",
       .arguments = {"extract"},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench extract FILE") + kUsageEnd},
      {.name = "one file too many",
       .arguments = {"parse", good, good},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench parse FILE") + kUsageEnd},
      {.name = "no target",
       .arguments = {"resave", good},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench resave IN OUT") + kUsageEnd},
      {.name = "password option without its value",
       .arguments = {"info", good, "--password"},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench info FILE") + kUsageEnd},
      {.name = "unknown option",
       .arguments = {"info", good, "--fast"},
       .status = 2,
       .errors = std::string("kelo-bench: usage: kelo-bench info FILE") + kUsageEnd},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Platform::ProgramResult result = RunBench(c.arguments);
    // Tells a program that could not be run from one that ran and ended with a failure status.
    // Being an ASSERT, it ends the whole test, not just this case.
    ASSERT_EQ(result.error, Platform::Error::Success);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.output, c.output);
    if (c.errorsStart) {
      // Taking the substring from 0 cannot throw: a stream shorter than the expected start gives a
      // shorter string and the comparison fails.
      EXPECT_EQ(result.errors.substr(0, c.errors.size()), c.errors);
      // One line, ended.
      EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
    } else {
      EXPECT_EQ(result.errors, c.errors);
    }
  }
  // The laid-out text of the core's exceptions stays in logs, never on the command line.
  EXPECT_EQ(RunBench({"info", missing}).errors.find("In file:"), std::string::npos);
  // A failed save leaves nothing behind.
  EXPECT_FALSE(fs::exists(fs::path(noFolder).parent_path()));
  // OnePage() builds the same bytes on every call, so a fresh copy serves as the record of what
  // the refused target held before.
  EXPECT_EQ(KeloTest::ReadFile(readOnly), OnePage());
  // The page image has the size pdftoppm gives: 200 points at 72 dpi.
  const std::string image = KeloTest::ReadFile(png);
  // Guards the indexing below. A PNG has an 8-byte signature, the length and type of its header
  // chunk, then the width in bytes 16 to 19 and the height in bytes 20 to 23.
  ASSERT_GE(image.size(), 24u);
  EXPECT_EQ(image.substr(1, 3), "PNG");
  // The sizes are stored with the highest byte first, so 19 and 23 are the lowest bytes of width
  // and height. The cast matters where char is signed, since 200 would read as -56.
  EXPECT_EQ(static_cast<unsigned char>(image[19]), 200);
  EXPECT_EQ(static_cast<unsigned char>(image[23]), 200);
  // Every page drawn on the workers gives the same image as the page drawn directly.
  EXPECT_EQ(KeloTest::ReadFile(scratch / "page-1.png"), image);
}

// The commands that read files start without the GUI libraries: the layout command, which needs
// the document view, runs in a program of its own. The loader lists what a start would load.
TEST(KeloBenchTest, StartsWithoutTheGuiLibraries) {
  // With this variable set the dynamic loader prints the libraries it would load and ends without
  // running the program. The child gets it from this process's environment.
  ASSERT_EQ(setenv("LD_TRACE_LOADED_OBJECTS", "1", 1), 0);
  // No arguments are needed, as the program's own code does not run. The exit status is left
  // unchecked: it would be the loader's, not that of the usage error.
  const Platform::ProgramResult loaded = RunBench({});
  // Done before the first ASSERT on the result, since a failing one leaves the function and the
  // variable would then turn every later child process into a mere listing.
  unsetenv("LD_TRACE_LOADED_OBJECTS");
  ASSERT_EQ(loaded.error, Platform::Error::Success);
  // Shows that a listing was really printed. Without it an empty output would pass the check for
  // Qt.
  ASSERT_NE(loaded.output.find("libc.so"), std::string::npos) << loaded.output;
  EXPECT_EQ(loaded.output.find("libQt6"), std::string::npos) << loaded.output;
}

TEST(KeloBenchOracleTest, PasswordsDecideTheExitStatus) {
  const fs::path sample = KeloTest::SamplePath("enc-rc4-128.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::string file = sample.string();
  // A missing and a wrong password share status 3 and differ only in the message. Either of the
  // file's two passwords is enough to open it, and the option may stand before or after the file.
  const CommandCase cases[] = {
      {.name = "no password given",
       .arguments = {"info", file},
       .status = 3,
       .errors = "kelo-bench: " + file + ": a password is needed\n"},
      {.name = "wrong password",
       .arguments = {"info", file, "--password", "guess"},
       .status = 3,
       .errors = "kelo-bench: " + file + ": the password is wrong\n"},
      {.name = "wrong password when parsing",
       .arguments = {"parse", "--password", "guess", file},
       .status = 3,
       .errors = "kelo-bench: " + file + ": the password is wrong\n"},
      {.name = "user password", .arguments = {"info", file, "--password", "user"}, .status = 0, .output = "pages=17\n"},
      {.name = "owner password",
       .arguments = {"info", file, "--password", "owner"},
       .status = 0,
       .output = "pages=17\n"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Platform::ProgramResult result = RunBench(c.arguments);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, c.errors);
  }
}

// Files that qpdf protects with passwords beyond ASCII open with the same password given as
// UTF-8 on the command line, in each revision: PDFDocEncoding up to 4, UTF-8 in 5 (and for a
// revision-4 file whose writer stored the UTF-8 bytes as they were).
TEST(KeloBenchOracleTest, PasswordsBeyondAsciiOpenQpdfsFiles) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const struct {
    const char* password;
    // Must be refused with status 3. Several are what a lossy conversion would make of the real
    // password, a question mark for each character or the plain letter, so a program that replaced
    // characters it cannot encode would be caught here. One differs from the real password in a
    // single byte.
    const char* wrong;
    // The key length, then further qpdf options. The length comes first because qpdf expects it
    // right after the two passwords; the trace message also uses it.
    std::vector<std::string> method;
  } cases[] = {
      {"\xC3\x96pen-42", "?pen-42", {"40"}},
      {"\xC3\x96pen-42", "Open-42", {"128", "--use-aes=n"}},
      {"\xC3\x96pen-42", "?pen-42", {"128", "--use-aes=y"}},
      {"\xC3\x96pen-42", "\xC3\xB6pen-42", {"256", "--force-R5"}},
      {"\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", "??????", {"256", "--force-R5"}},
      {"\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", "??????", {"128", "--use-aes=y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " " + c.method.front());
    const fs::path file = scratch / "protected.pdf";
    // qpdf's order is user password, owner password, key length, options. The password under test
    // is the user one; the owner password stays plain ASCII.
    std::vector<std::string> options{c.password, "owner"};
    options.insert(options.end(), c.method.begin(), c.method.end());
    ASSERT_TRUE(KeloTest::QpdfEncrypt(sample, options, file));
    const Platform::ProgramResult opened = RunBench({"info", file.string(), "--password", c.password});
    EXPECT_EQ(opened.exitStatus, 0) << opened.errors;
    EXPECT_EQ(opened.output, "pages=1\n");
    EXPECT_EQ(RunBench({"info", file.string(), "--password", c.wrong}).exitStatus, 3);
  }
}

// What `resave` writes from files other readers open is sound and keeps their pages.
TEST(KeloBenchOracleTest, ResaveWritesSoundFilesAndWarnsOfEachRepair) {
  KELO_REQUIRE_TOOL("qpdf");
  struct ResaveCase {
    const char* name;
    std::string bytes;
    // Left empty it means that no warning at all may be printed, because the number of lines is
    // compared too.
    std::vector<std::string> warnings = {};  // words of each warning line, in order
  };
  // The first file has correct offsets that lead to a comment line before each object, which must
  // be read without counting as damage. The second has a harmless wrong type in the catalog, with
  // one warning. The third needs a repair and gets two: one for the table and one for the object.
  const ResaveCase cases[] = {
      {.name = "comment line at every object's offset", .bytes = OnePage(0, "% made by an office suite\n")},
      {.name = "catalog Version that is a number",
       .bytes = OnePage(0, "", "/Version 1.4"),
       .warnings = {"catalog entry /Version is not a name; ignored"}},
      {.name = "page three bytes off, read while loading",
       .bytes = OnePage(-3),
       .warnings = {"cross-reference table rebuilt", "object 3: offset off by 3"}},
  };
  KeloTest::ScratchFolder scratch;
  for (const ResaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = (scratch / "in.pdf").string();
    const std::string out = (scratch / "out.pdf").string();
    // All cases share the two names, so the output of the case before is removed; otherwise a
    // resave that wrote nothing could pass the checks on the old file.
    fs::remove(out);
    KeloTest::WriteFile(in, c.bytes);
    const Platform::ProgramResult result = RunBench({"resave", in, out});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_TRUE(KeloTest::QpdfCheck(out));
    const KeloTest::ToolResult pagesIn = KeloTest::RunTool("qpdf", {"--show-npages", in});
    const KeloTest::ToolResult pagesOut = KeloTest::RunTool("qpdf", {"--show-npages", out});
    // Needed before the comparison: if qpdf failed on both files, two empty outputs would count as
    // equal.
    ASSERT_TRUE(pagesIn.QpdfSucceeded()) << pagesIn;
    EXPECT_EQ(pagesOut.output, pagesIn.output);

    std::vector<std::string> lines;
    // Cuts standard error at its line breaks, which are not kept. `start` moves just past each
    // break and the loop ends when it reaches the size, so an empty stream gives no lines.
    for (std::size_t start = 0; start < result.errors.size();) {
      const std::size_t end = result.errors.find('\n', start);
      lines.push_back(result.errors.substr(start, end - start));
      start = end + 1;
    }
    // An ASSERT because the loop below uses the same index for both lists. It also catches a
    // repair that is reported twice or one warning too many.
    ASSERT_EQ(lines.size(), c.warnings.size()) << result.errors;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // rfind with position 0 can match only at the very start, so this tests for a prefix: each
      // line must name the input file, not the output.
      EXPECT_EQ(lines[i].rfind("warning: " + in + ": ", 0), 0u) << lines[i];
      // Only the telling words are compared, in the order printed, so offsets and reasons in the
      // rest of the line are free to change.
      EXPECT_NE(lines[i].find(c.warnings[i]), std::string::npos) << lines[i];
    }
  }
}

}  // namespace
}  // namespace kelo_bench_test
