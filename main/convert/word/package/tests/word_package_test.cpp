// The own Word package: the staging tree and its parts, picture names and relationship ids, the
// archive's entries in order, failures that lose the document, and a package of three pages of
// text objects made in code read back by unzip, lxml, python-docx, pandoc and LibreOffice.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "main/convert/font_repository.h"
#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/package/critical_exceptions.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "main/convert/word/properties/paragraph_property.h"
#include "main/convert/word/properties/section_property.h"
#include "main/convert/word/properties/text_paragraphs.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace word_package_test {
namespace {

namespace fs = std::filesystem;
using Converter::Preprocessing::LinkPart;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextLine;
using Converter::Preprocessing::TextObject;
using Converter::Preprocessing::TextRun;
using namespace Converter::WordConverter;
using Json = nlohmann::json;

// Compared as a vector, so the order counts as well as the names; pictures are appended after
// these eight. The same strings serve as paths below the staging folder, which is how the first
// test opens each part.
const std::vector<std::string> kFixedEntries = {
    "[Content_Types].xml",          "_rels/.rels",     "docProps/app.xml", "docProps/core.xml", "word/settings.xml",
    "word/_rels/document.xml.rels", "word/styles.xml", "word/document.xml"};

// A part's text: UTF-8, no byte-order mark.
std::wstring ReadPart(const fs::path& path) { return Common::Utf8ToWide(KeloTest::ReadFile(path)); }

// `-Z1` prints one entry name per line in the archive's own order, which is what lets callers
// compare order. A failed run is recorded but does not stop the test; the names parsed from its
// output then go into the caller's comparison.
std::vector<std::string> Entries(const fs::path& archive) {
  const KeloTest::ToolResult listed = KeloTest::RunTool("unzip", {"-Z1", archive.string()});
  EXPECT_TRUE(listed.Succeeded()) << listed;
  std::vector<std::string> names;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  return names;
}

// A package with a document part of one paragraph, its images registered by `place`.
class StagedPackage {
 public:
  explicit StagedPackage(const fs::path& folder) : package_(Make(folder)), stream_(false, 12, package_.get()) {}

  // First step of the order the tests keep: Begin, then text, pictures or links, then End, then
  // CompressFolder. Tests put files under the staging folders right after this call, so those
  // folders must exist by the time it returns.
  void Begin() { stream_.BeginXML(locker_); }
  // The paragraph property writes straight into the main stream, so this belongs between Begin and
  // End.
  void WriteParagraph(const std::wstring& text) {
    ParagraphProperty paragraph(stream_.GetStream(), Property(12, true));
    paragraph.Reset(false);
    paragraph.InsertText(text);
    paragraph.InsertParagraphBreak();
  }
  // A picture file written under the next media name; registered when `keep`.
  void Picture(const std::wstring& extension, bool keep) {
    // Asking for a name reserves nothing: the number depends on the pictures registered so far, so
    // two calls with no AddImage between them get the same number.
    const auto name = package_->MakeMediaName(extension);
    // The file's bytes are its own media name, so a picture read back from the archive tells which
    // file was stored.
    KeloTest::WriteFile(name.fullPath, Common::WideToUtf8(name.mediaName));
    if (keep) package_->AddImage(name.mediaName, name.fullPath, name.relationshipId);
  }
  void End() { stream_.EndXML(); }

  OpenXMLDocument& Package() { return *package_; }
  MainStream& Stream() { return stream_; }
  // Ends the package before the fixture goes, so that a test can see what its destructor leaves on
  // disk. Package() must not be called afterwards, as it would dereference an empty pointer.
  void Destroy() { package_.reset(); }

 private:
  // Static because it runs in the constructor's initializer list. It makes the parent folder,
  // which may be a subfolder that does not exist yet, while "stage" itself is left to the package.
  static std::unique_ptr<OpenXMLDocument> Make(const fs::path& folder) {
    fs::create_directories(folder);
    return std::make_unique<OpenXMLDocument>(folder / "stage");
  }

  // The order of these members matters: they are initialised as declared, and stream_ is given the
  // pointer that package_ must already hold. Destruction runs backwards, so the stream goes before
  // the package and the locker last.
  Common::FileLocker locker_;
  std::unique_ptr<OpenXMLDocument> package_;
  MainStream stream_;
};

class WordPackageOracleTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the tests themselves need no check
  // for unzip.
  void SetUp() override {
    if (!KeloTest::HaveTool("unzip")) GTEST_SKIP() << "unzip is not installed";
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(WordPackageOracleTest, WithoutPicturesTheFixedPartsComeInOrder) {
  StagedPackage staged(folder_.Path());
  staged.Begin();
  staged.WriteParagraph(L"text");
  staged.End();
  // A copy, not a reference: the path is used again after Destroy, when the package that owns the
  // original is gone.
  const fs::path stage = staged.Package().GetBaseFolder();
  // With neither pictures nor links the settings take rId0 and the styles the very next id, rId1.
  // Pictures push the styles further back, as the next test shows.
  EXPECT_EQ(ReadPart(stage / "word/_rels/document.xml.rels"),
            L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
            L"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
            L"<Relationship Id=\"rId0\" "
            L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
            L"Target=\"settings.xml\" />\n"
            L"<Relationship Id=\"rId1\" "
            L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
            L"Target=\"styles.xml\" />\n</Relationships>\n");
  // Every part opens with its UTF-8 declaration, no byte-order mark, and holds no carriage return;
  // the document part is OOXML only.
  for (const std::string& entry : kFixedEntries) {
    const std::string bytes = KeloTest::ReadFile(stage / entry);
    // Searching backwards from position 0 can match only at the very start, so a byte-order mark
    // before the declaration fails here too.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << entry;
    EXPECT_EQ(ReadPart(stage / entry).find(L'\r'), std::wstring::npos) << entry;
  }
  const std::wstring document = ReadPart(stage / "word/document.xml");
  // The root element's start tag is the second line, whole (line-by-line readers take it as markup).
  const std::size_t second = document.find(L'\n') + 1;
  const std::wstring rootTag = document.substr(second, document.find(L'\n', second) - second);
  EXPECT_EQ(rootTag.rfind(L"<w:document xmlns:w=", 0), 0u) << rootTag;
  // A closing bracket at the end of the line shows that the root tag was not broken over several
  // lines.
  EXPECT_EQ(rootTag.back(), L'>') << rootTag;
  EXPECT_EQ(document.find(L"mso-application"), std::wstring::npos);
  EXPECT_EQ(document.find(L"w:docPr"), std::wstring::npos);
  // The 24 characters are the closing body tag (9), the closing document tag (13) and their two
  // line feeds, so nothing may follow the root element.
  EXPECT_EQ(document.substr(document.size() - 24), L"</w:body>\n</w:document>\n");

  const fs::path target = folder_ / "out.docx";
  ASSERT_TRUE(staged.Package().CompressFolder(target));
  EXPECT_EQ(Entries(target), kFixedEntries);
  // The staging tree must be gone through the package's own destructor; waiting for the scratch
  // folder to be cleaned up would prove nothing.
  staged.Destroy();
  EXPECT_FALSE(fs::exists(stage));
}

TEST_F(WordPackageOracleTest, PicturesAreNumberedAndAFailedOneStaysOut) {
  StagedPackage staged(folder_.Path());
  staged.Begin();
  staged.Picture(L".jpeg", true);
  // This one's shape could not be written: its file stays behind, unlisted, and the next
  // picture takes its number.
  staged.Picture(L".png", false);
  // Numbers traced: the first JPEG is 1, the unregistered PNG is offered 2, this JPEG is offered 2
  // again and the last PNG gets 3. image2.png and image2.jpeg can lie side by side because their
  // extensions differ.
  staged.Picture(L".jpeg", true);
  staged.Picture(L".png", true);
  staged.End();
  const fs::path stage = staged.Package().GetBaseFolder();
  const std::wstring rels = ReadPart(stage / "word/_rels/document.xml.rels");
  const std::wstring image = L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\"";
  // Picture N is related as rIdN, since the settings hold rId0, and the styles follow the last
  // picture: three pictures put them at rId4. The last element is wrapped in std::wstring because
  // the list has to deduce a single type.
  for (const std::wstring& line : {L"<Relationship Id=\"rId1\" " + image + L" Target=\"media/image1.jpeg\" />",
                                   L"<Relationship Id=\"rId2\" " + image + L" Target=\"media/image2.jpeg\" />",
                                   L"<Relationship Id=\"rId3\" " + image + L" Target=\"media/image3.png\" />",
                                   std::wstring(L"<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/"
                                                L"officeDocument/2006/relationships/styles\"")}) {
    EXPECT_NE(rels.find(line), std::wstring::npos) << Common::WideToUtf8(line);
  }
  // The unregistered file is still in the staging tree, so its absence from the entries below
  // shows that archiving goes by the registered pictures and not by what the folder holds.
  EXPECT_TRUE(fs::exists(stage / "word/media/image2.png"));
  const fs::path target = folder_ / "out.docx";
  ASSERT_TRUE(staged.Package().CompressFolder(target));
  std::vector<std::string> expected = kFixedEntries;
  for (const char* media : {"word/media/image1.jpeg", "word/media/image2.jpeg", "word/media/image3.png"}) {
    expected.push_back(media);
  }
  EXPECT_EQ(Entries(target), expected);
  EXPECT_EQ(KeloTest::RunTool("unzip", {"-p", target.string(), "word/media/image3.png"}).output, "media/image3.png");
}

TEST_F(WordPackageOracleTest, LinkTargetsAreRelatedEscaped) {
  StagedPackage staged(folder_.Path());
  staged.Begin();
  auto part = std::make_shared<LinkPart>();
  part->start = 0;
  part->length = 1;
  // The ampersand must come out as an XML entity and the tab as a blank; both would otherwise be
  // altered or refused by an XML reader of the attribute.
  part->target = L"https://example.com/?a=1&b\t";
  auto plain = std::make_shared<LinkPart>();
  plain->length = 1;
  // Links have to be registered before End, because the relationships part is written with the
  // other fixed parts once the document part is closed. The second part has no target on purpose.
  staged.Stream().RegisterHyperlinks({part, plain});
  staged.End();
  const std::wstring rels = ReadPart(staged.Package().GetBaseFolder() / "word/_rels/document.xml.rels");
  EXPECT_NE(rels.find(L"TargetMode=\"External\" Target=\"https://example.com/?a=1&amp;b \" />"), std::wstring::npos)
      << Common::WideToUtf8(rels);
  // Text that links nowhere gets an id but no relationship.
  EXPECT_EQ(rels.find(L"Target=\"\""), std::wstring::npos);
}

TEST_F(WordPackageOracleTest, FailuresThatLoseTheDocumentAreCritical) {
  // A part the disk cannot take.
  {
    StagedPackage staged(folder_ / "part");
    staged.Begin();
    // /dev/full is a Linux device that opens normally and refuses every write for lack of space,
    // so the part gets past opening and fails while being written. The link is set after Begin,
    // when the word folder exists, and before End, which writes the styles.
    fs::create_symlink("/dev/full", staged.Package().GetBaseFolder() / "word/styles.xml");
    EXPECT_THROW(staged.End(), CriticalDocumentException);
  }
  // A document part the disk cannot take: when its first bytes are written, or at its end.
  {
    StagedPackage staged(folder_ / "document");
    // The folders are made by hand here because the link must be in place before Begin opens the
    // document part.
    staged.Package().CreateFolderStructur();
    fs::create_symlink("/dev/full", staged.Package().GetDocumentPath());
    EXPECT_THROW(staged.Begin(), CriticalDocumentException);
    // A Begin that threw does not make End harmless: closing the same stream has to report the
    // loss again.
    EXPECT_THROW(staged.End(), CriticalDocumentException);
  }
  // A listed picture that has gone: no archive is left, and an old target keeps its bytes.
  {
    StagedPackage staged(folder_ / "picture");
    staged.Begin();
    staged.Picture(L".png", true);
    staged.End();
    const fs::path target = folder_ / "old.docx";
    KeloTest::WriteFile(target, "old");
    // The picture stays registered although its file is gone, so CompressFolder comes upon it only
    // while filling the archive.
    fs::remove(staged.Package().GetBaseFolder() / "word/media/image1.png");
    EXPECT_THROW(staged.Package().CompressFolder(target), CriticalDocumentException);
    EXPECT_EQ(KeloTest::ReadFile(target), "old");
    // A target that cannot be created is only a false: the driver may offer another one.
    EXPECT_FALSE(staged.Package().CompressFolder(folder_ / "missing/out.docx"));
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
  }
  // No archive was left half-made beside a target.
  std::vector<std::string> files;
  // The iterator does not descend, and the three staging parents are directories, so only files
  // lying beside the target are collected.
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"old.docx"});
}

// What the three pages hold, and what readers must find in them.
struct Fixture {
  std::vector<std::vector<TextObject>> pages;
  Json expected;
};

TextRun Run(const std::wstring& text, const std::wstring& font, float size, bool bold = false, bool italic = false,
            std::uint32_t color = 0, TextRun::Links links = {}) {
  RunStyle style;
  style.fontName = font;
  style.fontSize = size;
  style.bold = bold;
  style.italic = italic;
  style.color = color;
  // Serif is read off the font name: "Times-Italic" sets it, "Courier" does not.
  style.serif = font.find(L"Times") != std::wstring::npos;
  return TextRun(text, style, std::move(links));
}

// A text object of one line per run list, lines 0.7 cm apart from `top`.
TextObject Text(float top, const std::vector<std::vector<TextRun>>& lines) {
  TextObject::Placement placement;
  // From 2 to 19 cm the text is 17 cm wide, which is what a 21 cm page leaves between the 2 cm
  // margins set in WritePages. Two lines from 2 cm end at 3.4 cm.
  placement.bounds = Math::Rectangle(2, top, 19, top + 0.7f * static_cast<float>(lines.size()));
  TextObject text(placement);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.runs = lines[i];
    line.top = top + 0.7f * static_cast<float>(i);
    line.height = 0.55f;
    text.AddLine(line);
  }
  return text;
}

// The expected values are written out by hand beside the pages and not derived from them, so a
// change to a text has to be made in the paragraphs, the runs and the words alike. Only the font
// names are computed, through the same repository that the writer uses.
Fixture MakeFixture(const Converter::FontRepository& fonts) {
  auto manual = std::make_shared<LinkPart>();
  manual->start = 0;
  // Ten characters cover the whole of "the manual".
  manual->length = 10;
  manual->target = L"https://example.com/manual?a=1&b=2";
  TextRun left = Run(L"Left part", L"Helvetica", 12);
  left.MarkLineBreak();
  TextObject columns = Text(2, {{left, Run(L"Right part", L"Helvetica", 12)}});
  // Two spans on one line, the second 9 cm in.
  columns.lines[0].spans = {{2, 3, {}}, {11, 3, {}}};
  columns.lines[0].height = 1.1f;
  Fixture fixture;
  fixture.pages = {
      {Text(2, {{Run(L"Quarterly report", L"Helvetica-Bold", 12, true)},
                {Run(L"Prepared by", L"Times-Italic", 10.5f, false, true),
                 Run(L" the finance team", L"Times-Roman", 10.5f)}}),
       Text(4, {{Run(L"Plain text at ten points", L"Helvetica", 10),
                 Run(L" coloured red", L"Helvetica", 10, false, false, 0xFF0000), Run(L" a<b & c", L"Courier", 10)}})},
      {Text(2, {{Run(L"Visit ", L"Helvetica", 12), Run(L"the manual", L"Helvetica", 12, false, false, 0, {manual}),
                 Run(L" for details", L"Helvetica", 12)}}),
       Text(3.5f, {{Run(L"Mail\tor call", L"Times-Roman", 12)}}),
       Text(5, {{Run(L"see www.example.org today", L"Helvetica", 10.5f)}})},
      {columns, Text(4, {{Run(L"Closing words at twelve points", L"Times-Bold", 12, true)}})},
  };
  Json& expected = fixture.expected;
  expected["entries"] = kFixedEntries;
  expected["pages"] = 3;
  // Two texts read back differently from their runs: the tab in "Mail\tor call" becomes a blank,
  // and the line break between the two columns leaves no character, which joins "part" and
  // "Right". The words further down keep those two apart.
  expected["paragraphs"] = {"Quarterly report",
                            "Prepared by the finance team",
                            "Plain text at ten points coloured red a<b & c",
                            "Visit the manual for details",
                            "Mail or call",
                            "see www.example.org today",
                            "Left partRight part",
                            "Closing words at twelve points"};
  const auto font = [&](const wchar_t* name) {
    return Common::WideToUtf8(fonts.GetOutputFontName(name, std::wstring(name).find(L"Times") == 0, true));
  };
  const auto run = [&](const char* text, bool bold, bool italic, int halfPoints, const wchar_t* name,
                       const char* color) {
    return Json{{"text", text},       {"bold", bold},  {"italic", italic}, {"halfPoints", halfPoints},
                {"font", font(name)}, {"color", color}};
  };
  // A selection of the runs, not all of them. Sizes are in half points: 12 points give 24 and 10.5
  // give 21, while the runs of 10 points are expected at 19, not 20.
  expected["runs"] = Json::array({run("Quarterly report", true, false, 24, L"Helvetica-Bold", "000000"),
                                  run("Prepared by", false, true, 21, L"Times-Italic", "000000"),
                                  run("Plain text at ten points", false, false, 19, L"Helvetica", "000000"),
                                  run(" coloured red", false, false, 19, L"Helvetica", "FF0000"),
                                  run(" a<b & c", false, false, 19, L"Courier", "000000")});
  expected["links"] = Json::array({{{"text", "the manual"}, {"target", "https://example.com/manual?a=1&b=2"}},
                                   {{"text", "www.example.org"}, {"target", "http://www.example.org"}}});
  std::vector<std::string> words;
  for (const auto& paragraph : {"Quarterly report Prepared by the finance team Plain text at ten points coloured red",
                                "a<b & c Visit the manual for details Mail or call see www.example.org today",
                                "Left part Right part Closing words at twelve points"}) {
    // Splitting on blanks makes the division into three literals irrelevant; only the sequence of
    // words counts.
    std::istringstream split(paragraph);
    for (std::string word; split >> word;) words.push_back(word);
  }
  expected["words"] = words;
  return fixture;
}

// The pages written as the layout writes single-column pages: one section per page, each text
// object a paragraph group 0.3 cm apart from the next.
void WritePages(GlobalContext& context, std::vector<std::vector<TextObject>>& pages) {
  std::wostream& out = context.mainStream->GetStream();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // Both properties are made anew for each page, so no setting carries over. They share one
    // stream, so the order of the calls is the order of the markup.
    SectionProperty section(out, Property(context));
    section.InsertSection();
    section.SetPageSize(21, 29.7f);
    section.SetTopMargin(2);
    section.SetLeftMargin(2);
    section.SetRightMargin(2);
    ParagraphProperty paragraph(out, Property(context));
    // The height reached on the page, starting at the top margin, so a first text at 2 cm gets a
    // distance of 0. A text that begins above y yields a negative distance, which is passed on as
    // it is but never moves y back.
    float y = 2;
    for (TextObject& text : pages[p]) {
      paragraph.Reset(false);
      const float before = text.bounds.top - y;
      y += std::max(before, 0.0f) + WriteTextParagraphs(context, paragraph, text, {0, 0}, before, 0, false);
      paragraph.InsertParagraphBreak();
    }
    if (p + 1 < pages.size()) {
      // A section's properties stand at its end in WordprocessingML, hence after the page's
      // paragraphs. For three pages the calls are a break with false, a break with true, and the
      // closing one for the last page.
      section.InsertSectionBreak(p > 0);
    } else {
      section.InsertLastSectionBreakInDocument(true);
    }
  }
}

TEST_F(WordPackageOracleTest, ThreePagesOfTextReadBackAsWritten) {
  for (const char* tool : {"pandoc", "python3"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  const Converter::FontRepository fonts({L"Arial", L"Courier New", L"Times New Roman"}, nullptr);
  Fixture fixture = MakeFixture(fonts);
  Common::FileLocker locker;
  // The package comes before the stream that is given its address, and the context, which only
  // borrows its pointers, comes after everything it points to.
  OpenXMLDocument package(folder_ / "stage");
  MainStream stream(false, 12, &package);
  GlobalContext context;
  context.package = &package;
  context.mainStream = &stream;
  context.fileLocker = &locker;
  context.fontRepository = &fonts;
  stream.BeginXML(locker);
  WritePages(context, fixture.pages);
  EXPECT_FALSE(stream.EndXML());
  const fs::path docx = folder_ / "pages.docx";
  ASSERT_TRUE(package.CompressFolder(docx));
  const fs::path expected = folder_ / "expected.json";
  KeloTest::WriteFile(expected, fixture.expected.dump());
  const std::string checker = KeloTest::SourcePath("main/convert/word/package/tests/check_word_package.py").string();
  const Platform::ProgramResult checked =
      Platform::RunProgram("/usr/bin/python3", {checker, docx.string(), expected.string()});
  // The script's exit status is the verdict. Being an expectation and not an assertion, it lets
  // the rendering below run even after a mismatch.
  EXPECT_EQ(checked.exitStatus, 0) << checked.output << checked.errors;

  // Only the PDF check depends on LibreOffice. The package has been checked by now, and a failure
  // recorded above still counts despite the skip.
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  // A profile inside the scratch folder keeps this run apart from the user's own LibreOffice,
  // whose running instance could otherwise take over the command. The PDF is named after the
  // input, hence pages.pdf.
  const Platform::ProgramResult rendered =
      Platform::RunProgram(*Platform::FindProgram("soffice"),
                           {"--headless", "-env:UserInstallation=" + Platform::FileUri(folder_ / "office-profile"),
                            "--convert-to", "pdf", "--outdir", folder_.Path().string(), docx.string()},
                           {}, std::chrono::minutes(5));
  ASSERT_EQ(rendered.exitStatus, 0) << rendered.output << rendered.errors;
  const Platform::ProgramResult words = Platform::RunProgram(
      "/usr/bin/python3", {checker, docx.string(), expected.string(), "--pdf", (folder_ / "pages.pdf").string()});
  EXPECT_EQ(words.exitStatus, 0) << words.output << words.errors;
}

}  // namespace
}  // namespace word_package_test
