// Every page of every sample that the reader opens: the decoded content parses without a fault
// (but the unmatched EMC operators some files have),
// the operations reported equal those that pikepdf (over qpdf) finds, in order, and the generated
// lexer gives the same calls as the hand-written one.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/stream/recording_content_adaptor.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/parsers/content_stream_parser.h"
#include "platform/child_process.h"
#include "testing/password_document.h"
#include "testing/samples.h"

namespace content_parser_samples_oracle_test {
namespace {

using Core::ContentStreamParser;

// One line per page: the number of EMC operators that close no group (real files have them; the
// parser reports and skips each), a tab, then the operations an adaptor should receive, named as
// the adaptor names them.
constexpr const char* kPikepdfOperations = R"(
import sys, pikepdf
simple = {'q':'SaveState','Q':'RestoreState','cm':'ConcatMatrix','w':'SetLineWidth','J':'SetLineCap',
 'j':'SetLineJoin','M':'SetMiterLimit','d':'SetDash','ri':'SetRenderingIntent','i':'SetFlatness',
 'gs':'SetExtGState','m':'MoveTo','l':'LineTo','c':'CurveTo','v':'CurveToV','y':'CurveToY',
 're':'AppendRectangle','h':'ClosePath','S':'StrokePath','s':'CloseStrokePath','f':'FillPath',
 'F':'FillPath','f*':'FillPathEvenOdd','B':'FillStrokePath','B*':'FillStrokePathEvenOdd',
 'b':'CloseFillStrokePath','b*':'CloseFillStrokePathEvenOdd','n':'EndPath','W':'ClipNonZero',
 'W*':'ClipEvenOdd','BT':'BeginText','ET':'EndText','Tc':'SetCharSpacing','Tw':'SetWordSpacing',
 'Tz':'SetHorizontalScaling','TL':'SetLeading','Tf':'SetFont','Tr':'SetTextRenderMode',
 'Ts':'SetTextRise','Td':'MoveTextPosition','TD':'MoveTextPositionSetLeading','Tm':'SetTextMatrix',
 'T*':'NextLine','Tj':'ShowText',"'":'NextLineShowText','"':'SetSpacingNextLineShowText',
 'TJ':'ShowTextArray','d0':'SetGlyphWidth','d1':'SetGlyphWidthAndBounds','CS':'SetStrokeColorSpace',
 'cs':'SetFillColorSpace','SC':'SetStrokeColor','sc':'SetFillColor','G':'SetStrokeGray',
 'g':'SetFillGray','RG':'SetStrokeRGB','rg':'SetFillRGB','K':'SetStrokeCMYK','k':'SetFillCMYK',
 'sh':'PaintShading','Do':'PaintXObject','MP':'MarkPoint','BMC':'BeginMarkedContent',
 'EMC':'EndMarkedContent','BX':'BeginCompatibility','EX':'EndCompatibility',
 'INLINE IMAGE':'PaintInlineImage'}
def name(operands, op):
    last_is_name = bool(operands) and isinstance(operands[-1], pikepdf.Name)
    if op in ('SCN', 'scn'):
        side = 'Stroke' if op == 'SCN' else 'Fill'
        return 'Set%sPattern' % side if last_is_name else 'Set%sColorN' % side
    if op == 'DP':
        return 'MarkPointWithPropertiesName' if last_is_name else 'MarkPointWithProperties'
    if op == 'BDC':
        return 'BeginMarkedContentWithPropertiesName' if last_is_name else 'BeginMarkedContentWithProperties'
    return simple.get(op, 'Unknown:' + op)
def pages(path):
    lines = []
    with pikepdf.open(path, password='user') as pdf:
        for page in pdf.pages:
            names, depth, unmatched = [], 0, 0
            for operands, op in pikepdf.parse_content_stream(page):
                op = str(op)
                if op in ('BMC', 'BDC'):
                    depth += 1
                elif op == 'EMC':
                    if depth == 0:
                        unmatched += 1
                        continue
                    depth -= 1
                names.append(name(operands, op))
            names += ['EndMarkedContent'] * depth
            lines.append('%d\t%s' % (unmatched, ' '.join(names)))
    return lines
# One interpreter for every file: starting Python with pikepdf costs about a second.
for path in sys.argv[1:]:
    try:
        lines = pages(path)
    except Exception:
        print('FAILED\t' + path)
        continue
    print('FILE\t%s\t%d' % (path, len(lines)))
    for line in lines:
        print(line)
)";

// Each file's page lines as the script prints them; a file pikepdf cannot open has none.
std::map<std::string, std::vector<std::string>> OracleOperations(const std::vector<std::string>& paths) {
  // With "-c" Python takes the next argument as the program, and the paths after it become
  // sys.argv[1:].
  std::vector<std::string> arguments{"-c", kPikepdfOperations};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  // Not through the tool lookup: PATH may lead to another interpreter without pikepdf.
  const auto oracle = Platform::RunProgram("/usr/bin/python3", arguments);
  std::map<std::string, std::vector<std::string>> files;
  // A failed start or a non-zero exit gives an empty map, which the test turns into a failure, so
  // a broken oracle cannot pass for agreement.
  if (oracle.error != Platform::Error::Success || oracle.exitStatus != 0) return files;
  std::istringstream lines(oracle.output);
  std::string line;
  while (std::getline(lines, line)) {
    // Skips the FAILED lines, so a file pikepdf could not read gets no entry in the map.
    if (line.rfind("FILE\t", 0) != 0) continue;
    // The last tab is the one before the page count, so a tab within the path does no harm. For
    // "FILE\t/s/a.pdf\t3" the tab is at 13, the path is the 8 characters from 5, and the count is
    // 3.
    const std::size_t tab = line.rfind('\t');
    const std::string path = line.substr(5, tab - 5);
    // Creates the entry even when the count is 0, which keeps an opened file without pages apart
    // from one that failed.
    std::vector<std::string>& pages = files[path];
    // The count is tested before the read. The other way round, the loop would swallow the FILE
    // line of the next sample after the last page.
    for (int count = std::stoi(line.substr(tab + 1)); count > 0 && std::getline(lines, line); --count) {
      pages.push_back(line);
    }
  }
  return files;
}

// Returns one string for each page, in page order, even if the page has no content. The test pairs
// pages with the oracle's lines by index, so leaving out an empty page would shift the rest.
std::vector<std::string> PageContents(Core::Document& document) {
  std::vector<std::string> pages;
  Core::PDFFile& file = document.GetPDFFile();
  for (int index = 0; index < document.GetPageCount(); ++index) {
    std::string content;
    const auto append = [&](const Core::PDFObject* object) {
      object = object ? object->Resolve(&file) : nullptr;
      // Anything that does not resolve to a stream adds nothing and is not reported here.
      if (!object || object->GetType() != Core::EPOT_Stream) return;
      // Keeps the last token of one stream apart from the first of the next: "1 w" and "q" joined
      // directly would read as the unknown operator "wq".
      if (!content.empty()) content += '\n';
      content += const_cast<Core::PDFObjectStream*>(static_cast<const Core::PDFObjectStream*>(object))->GetData(&file);
    };
    // The entry may be a reference, so it is resolved before its type is tested. The elements of
    // an array may be references as well, and append resolves those.
    const Core::PDFObject* contents = document.GetPage(index)->GetLeaf().GetContents();
    const Core::PDFObject* resolved = contents ? contents->Resolve(&file) : nullptr;
    if (resolved && resolved->GetType() == Core::EPOT_Array) {
      const auto& array = static_cast<const Core::PDFObjectArray&>(*resolved);
      for (std::size_t i = 0; i < array.Size(); ++i) append(array.Get(i));
    } else {
      // Also reached with null, for a page without contents: append returns and the page's string
      // stays empty.
      append(resolved);
    }
    pages.push_back(std::move(content));
  }
  return pages;
}

// Uses single spaces, with none at the ends, to match the script's ' '.join, because the two texts
// are compared whole.
std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

TEST(ContentParserSamplesOracleTest, EveryPageParsesCleanlyAndMatchesPikepdf) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("word-cid-truetype-hybrid.pdf"));
  // The system interpreter, which has the Debian pikepdf package.
  KELO_REQUIRE_FILE(std::filesystem::path("/usr/bin/python3"));
  // Takes the files directly in the folder, in whatever order the directory gives them. The
  // strings serve both as arguments to the script and as keys into its results, so both sides must
  // use the same spelling.
  std::vector<std::string> samples;
  for (const auto& entry : std::filesystem::directory_iterator(KeloTest::SamplesFolder())) {
    if (entry.path().extension() == ".pdf") samples.push_back(entry.path().string());
  }
  const auto oracleFiles = OracleOperations(samples);
  // Without this stop, an empty result would make every file count as one without an oracle, and
  // the comparison would be skipped in silence.
  ASSERT_FALSE(oracleFiles.empty()) << "pikepdf (python3-pikepdf) read none of the samples";
  int pagesChecked = 0;
  for (const std::filesystem::path path : samples) {
    SCOPED_TRACE(path.filename().string());
    KeloTest::PasswordDocument document;
    bool loaded = false;
    // The reader may refuse a file by returning false or by throwing, and both lead to the same
    // skip.
    try {
      loaded = document.Load(path);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (!loaded) continue;  // refused by the reader (the R6 file)
    // A file only our reader repairs has no oracle; its pages must still parse cleanly.
    const auto found = oracleFiles.find(path.string());
    const bool haveOracle = found != oracleFiles.end();
    const std::vector<std::string> contents = PageContents(document);
    if (haveOracle) {
      // Does not stop the test: the pages that both sides have are still compared, and any further
      // ones are checked without an oracle.
      EXPECT_EQ(found->second.size(), contents.size()) << "pages";
    }
    std::size_t pageIndex = 0;
    for (const std::string& content : contents) {
      const bool pageOracle = haveOracle && pageIndex < found->second.size();
      const std::string line = pageOracle ? found->second[pageIndex] : "";
      ++pageIndex;
      // A line "2\tSaveState RestoreState" gives 2 unmatched operators and the text after the tab.
      // A page without operations is "0\t" and expects an empty text. Without an oracle line no
      // tab is found, and the conditions below keep that position from being used.
      const std::size_t tab = line.find('\t');
      const std::size_t unmatched = pageOracle ? std::stoul(line.substr(0, tab)) : 0;
      const std::string expected = pageOracle ? line.substr(tab + 1) : "";
      std::vector<std::string> messages;
      // Copies each message, as a string_view does not own its text. The options hold a pointer to
      // this sink, so it has to live until both parses below are done.
      const Core::ContentDiagnostics::Sink sink = [&](std::string_view message) { messages.emplace_back(message); };
      Core::RecordingContentAdaptor hand;
      ContentStreamParser::Options options;
      options.diagnostics = &sink;
      // The count must match exactly, so a fault of any other kind fails the page, and the
      // messages say which it was. Without an oracle the page must have no fault at all.
      EXPECT_EQ(ContentStreamParser::Parse(content, hand, options), unmatched) << testing::PrintToString(messages);
      if (pageOracle) {
        // Compares the names of the operations, not their operands. The page number printed runs
        // on across all samples from 0, while the trace above names the file.
        EXPECT_EQ(Join(hand.GetOperations()), expected) << "page " << pagesChecked;
      }

      Core::RecordingContentAdaptor generated;
      // The options are otherwise kept, so the lexer is the one difference between the two parses.
      options.lexer = ContentStreamParser::Lexer::Generated;
      EXPECT_EQ(ContentStreamParser::Parse(content, generated, options), unmatched);
      // Compares whole lines, operands included, which is stricter than the comparison with the
      // oracle.
      EXPECT_EQ(generated.GetLines(), hand.GetLines());
      ++pagesChecked;
    }
  }
  // Fails a run in which the reader refused every sample and nothing was compared.
  EXPECT_GT(pagesChecked, 0);
}

}  // namespace
}  // namespace content_parser_samples_oracle_test
