/*
 * Checks FontCMap from three sides: parsing CMap text, looking up codes, CIDs and Unicode in both
 * directions, and loading from PDF names and streams. Most cases are table rows that pair a text
 * with a lambda; ParseText turns the text into a CMap and the lambda then questions the result.
 * Damaged text is mostly expected to parse all the same, with the slips summed up in one entry of
 * GetRepairs. The stream tests put objects into a memory store, so that a UseCMap entry can be
 * followed by reference. Split prints codes and CIDs as text, which lets one string comparison
 * cover a whole split.
 */
#include "core/fonts/cmaps/font_cmap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fonts/cmaps/cmap_tables.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "testing/memory_object_store.h"

namespace Core {
namespace font_cmap_test {
namespace {

using namespace std::string_literals;

// The text parsed into a new CMap; `ok` tells the parse result.
struct Parsed {
  // Starts as false, so a result that was never filled in can't pass for a good parse.
  bool ok = false;
  FontCMap cmap;
};

// Parses without an object store, so the text can't rely on references. With `nested` set, the
// text is read as one used by another CMap, which leaves the header fields alone.
Parsed ParseText(const std::string& text, bool nested = false) {
  Parsed parsed;
  MemoryInputBuffer input(text.data(), text.size());
  parsed.ok = parsed.cmap.Parse(input, nullptr, nested);
  return parsed;
}

// Adds only the two operators that bound the text. A body that needs a codespace must bring its
// own, or its codes split into single bytes with CID 0.
std::string Block(const std::string& body) { return "begincmap\n" + body + "\nendcmap\n"; }

// The loop variable is unsigned because a signed char above 7F would give a negative index. Byte
// 8A gives digits[8] and digits[10], so "8A".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// "41:5 8140:633" for the codes of a split.
std::string Split(const FontCMap& cmap, const std::string& bytes) {
  // A code without a CID is still listed, with 0 after the colon, so the output accounts for bytes
  // that map to nothing as well.
  std::string out;
  for (const CMapCode& code : cmap.SplitCodes(bytes)) {
    if (!out.empty()) out += ' ';
    out += Hex(code.bytes) + ":" + std::to_string(code.cid);
  }
  return out;
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores. `check` may be null when the parse result alone matters.
struct ParseCase {
  const char* name;
  std::string text;
  bool ok;
  std::function<void(const FontCMap&)> check;
};

class FontCMapParseTest : public ::testing::TestWithParam<ParseCase> {};

// EXPECT rather than ASSERT on the parse result lets the check run even when that result is wrong,
// so one run shows both failures.
TEST_P(FontCMapParseTest, ParsesAndStores) {
  const Parsed parsed = ParseText(GetParam().text);
  EXPECT_EQ(parsed.ok, GetParam().ok);
  if (GetParam().check) GetParam().check(parsed.cmap);
}

// A complete resource with PostScript around the block. The lines before "begincmap" and after
// "endcmap" must cost no slip, and neither must the line break between the CMap's name and its
// "def".
const char* const kUsualFrame =
    "%!PS-Adobe-3.0 Resource-CMap\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo 3 dict dup begin\n  /Registry (Adobe) def\n  /Ordering (Japan1) def\n  /Supplement 6 def\nend def\n"
    "/CMapName /Adobe-Japan1-UCS2\ndef\n/CMapVersion 1.002 def\n/CMapType 2 def\n/XUID [1 10 25335] def\n"
    "/WMode 1 def\n1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
    "1 beginbfchar <0022> <0041> endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// Each row builds its text, the expected parse result and the lambda in place. The generator at
// the end takes the row's name, so a failure shows the name instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontCMapParseTest,
    ::testing::Values(
        ParseCase{"UsualFrame", kUsualFrame, true,
                  [](const FontCMap& c) {
                    EXPECT_EQ(c.GetName(), "Adobe-Japan1-UCS2");
                    EXPECT_EQ(c.GetRegistry(), "Adobe");
                    EXPECT_EQ(c.GetOrdering(), "Japan1");
                    EXPECT_EQ(c.GetSupplement(), 6);
                    EXPECT_EQ(c.GetWMode(), 1);
                    // The s suffix keeps the zero byte. As a plain literal the code would end at
                    // its first zero and reach the lookup empty.
                    EXPECT_EQ(c.GetUnicode("\x00\x22"s), u"A");
                    EXPECT_TRUE(c.GetRepairs().empty());
                  }},
        ParseCase{"AngleDictionaryInfo",
                  Block("/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def"), true,
                  [](const FontCMap& c) {
                    EXPECT_EQ(c.GetRegistry(), "Adobe");
                    EXPECT_EQ(c.GetOrdering(), "UCS");
                  }},
        // Inside the block "begincmap" reads as "begin" and letters: a stray operator.
        ParseCase{"SecondBeginCMapIsAStrayBegin", Block("begincmap 1 begincidchar <41> 7 endcidchar"), true,
                  [](const FontCMap& c) {
                    // The mapping after the stray word must survive: the slip is only counted, and
                    // code 41 still gets CID 7.
                    EXPECT_EQ(c.GetCodeOfCID(7), "A");
                    EXPECT_EQ(c.GetRepairs(),
                              std::vector<std::string>{
                                  "1 slip in the CMap's text passed over, the first: a stray \"begin\""});
                  }},
        ParseCase{"NoBeginCMap", "/CMapName /X def endcmap", false, nullptr},
        ParseCase{"NoEndCMapKeepsWhatWasRead", "begincmap 1 begincidchar <41> 7 endcidchar", true,
                  [](const FontCMap& c) {
                    // Running out of text is a slip and not a failure: the section was closed
                    // before the end, so its mapping stays. Without "begincmap", by contrast, the
                    // parse gives false.
                    EXPECT_EQ(c.GetCodeOfCID(7), "A");
                    EXPECT_EQ(c.GetRepairs(),
                              std::vector<std::string>{"1 slip in the CMap's text passed over, the "
                                                       "first: the end of the text before \"endcmap\""});
                  }},
        ParseCase{"GlyphNameDestinationIgnored", Block("1 beginbfchar <0041> /A endbfchar"), true,
                  [](const FontCMap& c) { EXPECT_EQ(c.GetUnicode("\x00\x41"s), u""); }},
        ParseCase{"OpenHexKeepsWhatWasStored", "begincmap 1 begincidchar <41> 7 endcidchar 1 begincidchar <42", true,
                  [](const FontCMap& c) { EXPECT_EQ(Split(c, "A"), "41:0"); }},
        ParseCase{"UnknownWordsSkipped", Block("/Foo 3 def 5 usefont (text) def <00> def [1 2] def 7 def"), true,
                  nullptr},
        ParseCase{"DefinitionWithoutDefStillDefines", Block("/WMode 1 /CMapType 2 def"), true,
                  [](const FontCMap& c) {
                    // The next key follows straight after the value. The value is taken anyway,
                    // and the absent "def" counts as the single slip.
                    EXPECT_EQ(c.GetWMode(), 1);
                    EXPECT_EQ(c.GetRepairs().size(), 1u);
                  }},
        // A producer writes a file path as the name: /d:/TeXLive/... reads as several names.
        ParseCase{"PathAsCMapName",
                  Block("/CMapName /d:/TeXLive/2017/fonts/SourceHanSans.otf,000-UTF16 def /CMapType 2 def\n"
                        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                        "2 beginbfchar <0041> <4E2D> <0042> <6587> endbfchar\n"
                        "1 beginbfrange <0043> <0044> <0061> endbfrange"),
                  true,
                  [](const FontCMap& c) {
                    // The mappings after the broken name must be untouched by it: the slip stays
                    // within the header, and the sections that follow are read in full.
                    EXPECT_EQ(c.GetUnicode("\x00\x41"s), u"\u4E2D");
                    EXPECT_EQ(c.GetUnicode("\x00\x42"s), u"\u6587");
                    // Second code of the range 43 to 44, which starts at 0061: one step on gives
                    // 0062, the letter b.
                    EXPECT_EQ(c.GetUnicode("\x00\x44"s), u"b");
                    // The path reads as five names. With /CMapName that makes six operands; "def"
                    // takes the last two as key and value, which leaves /CMapName and three values
                    // over.
                    EXPECT_EQ(c.GetRepairs(),
                              std::vector<std::string>{"1 slip in the CMap's text passed over, the "
                                                       "first: /CMapName and 3 values without \"def\""});
                  }},
        ParseCase{"StrayOperatorsAndValuesPassedOver",
                  Block("dup 1 begincodespacerange <00> <FF> endcodespacerange end ] >> usecmap (x) 3 "
                        "1 beginbfchar <41> <0061> 7 <42> <0062> (s) endbfchar def 1 usefont"),
                  true,
                  [](const FontCMap& c) {
                    // Stray values inside a section must not shift the pairing. The 7 stands
                    // between two pairs, yet <42> still goes with <0062>; a reader that took
                    // tokens blindly in twos would pair 7 with <42>.
                    EXPECT_EQ(c.GetUnicode("A"), u"a");
                    EXPECT_EQ(c.GetUnicode("B"), u"b");
                    // Stops here if there is no entry, because the next line indexes the first
                    // one. However many slips there are, they share one entry that gives their
                    // number and describes the first.
                    ASSERT_EQ(c.GetRepairs().size(), 1u);
                    EXPECT_EQ(c.GetRepairs()[0], "9 slips in the CMap's text passed over, the first: a stray \"dup\"");
                  }},
        ParseCase{"EntriesCutShortAreDropped",
                  Block("1 begincodespacerange <00> endcodespacerange 1 begincodespacerange <00> <FF> "
                        "endcodespacerange 3 beginbfrange <41> <42> /x <43> <44> <0063> <45> endbfrange "
                        "2 beginbfchar <46> (f) <47> <0067> endbfchar 1 begincidrange <48> <49> endcidrange"),
                  true,
                  [](const FontCMap& c) {
                    // The entry <41> <42> breaks off at /x, so it is dropped whole and A maps to
                    // nothing. Reading resumes at the next string: <43> <44> <0063> is complete,
                    // and D, its second code, gets 0064.
                    EXPECT_EQ(c.GetUnicode("A"), u"");
                    EXPECT_EQ(c.GetUnicode("D"), u"d");
                    // The destination (f) is no hex string, so code 46 stays unmapped, while the
                    // pair after it is stored.
                    EXPECT_EQ(c.GetUnicode("F"), u"");
                    EXPECT_EQ(c.GetUnicode("G"), u"g");
                    EXPECT_EQ(c.GetRepairs().size(), 1u);
                  }},
        ParseCase{"SectionsLeftOpenOrMisclosed",
                  Block("1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <0061> "
                        "1 beginbfchar <42> <0062> endbfrange beginbfchar <43> <0063> endbfchar"),
                  true,
                  [](const FontCMap& c) {
                    // The first section is never closed; the next opening operator ends it, and
                    // its entry stays.
                    EXPECT_EQ(c.GetUnicode("A"), u"a");
                    // This section is closed by the operator of another kind, which ends it all
                    // the same.
                    EXPECT_EQ(c.GetUnicode("B"), u"b");
                    // The third section has no count in front of it, and its entry is stored
                    // nevertheless.
                    EXPECT_EQ(c.GetUnicode("C"), u"c");
                    ASSERT_EQ(c.GetRepairs().size(), 1u);
                    // Compares only the count at the start of the message, so the wording of the
                    // first slip is left open.
                    EXPECT_EQ(c.GetRepairs()[0].substr(0, 8), "5 slips ");
                  }},
        ParseCase{"ContainersLeftOpen",
                  Block("/XUID [1 2 def /CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) def "
                        "1 begincidchar <41> 7 endcidchar"),
                  true,
                  [](const FontCMap& c) {
                    // Neither the array nor the dictionary is closed. The registry must still be
                    // found, and the section after them must not be swallowed as container
                    // content.
                    EXPECT_EQ(c.GetRegistry(), "Adobe");
                    EXPECT_EQ(c.GetCodeOfCID(7), "A");
                    EXPECT_EQ(c.GetRepairs().size(), 1u);
                  }},
        ParseCase{"OverlongNameEndsTheText",
                  "begincmap 1 begincidchar <41> 7 endcidchar /" + std::string(40000, 'n') + " 1 begincidchar <42> 8",
                  true,
                  [](const FontCMap& c) {
                    // What was stored before the 40000-letter name remains. Reading ends at that
                    // name, so the section after it is never reached and CID 8 has no code.
                    EXPECT_EQ(c.GetCodeOfCID(7), "A");
                    EXPECT_EQ(c.GetCodeOfCID(8), "");
                    ASSERT_EQ(c.GetRepairs().size(), 1u);
                    // Looks for a part of the message only, and prints the whole of it on failure.
                    EXPECT_NE(c.GetRepairs()[0].find("unreadable text"), std::string::npos) << c.GetRepairs()[0];
                  }},
        ParseCase{"NestedContainers",
                  Block("/X [[1 [2]] << /A << /B 1 >> >>] def /Y 2 dict dup begin /Z 1 dict dup begin end def end def"),
                  true, nullptr},
        ParseCase{"DeepNestingIsPassedOver",
                  Block(std::string(5000, '[') + std::string(5000, ']') + " def /WMode 1 def " +
                        std::string(3000, '<') + std::string(3000, '>') + " def"),
                  true,
                  [](const FontCMap& c) {
                    // The definition stands between two deeply nested groups, so it is found only
                    // if the first group is passed over up to its matching end. A reader that
                    // recursed without a limit could exhaust the stack here.
                    EXPECT_EQ(c.GetWMode(), 1);
                    EXPECT_EQ(c.GetRepairs().size(), 1u);
                  }},
        ParseCase{"NothingReadAfterEndCMap", "begincmap /WMode 1 def endcmap /WMode 0 def (((", true,
                  [](const FontCMap& c) { EXPECT_EQ(c.GetWMode(), 1); }},
        ParseCase{"SectionCountNotCompared", Block("9 begincidchar <41> 1 endcidchar"), true,
                  [](const FontCMap& c) { EXPECT_EQ(c.GetCodeOfCID(1), "A"); }},
        ParseCase{"WrongTokenInSection",
                  Block("1 begincidrange <41> <42> <43> endcidrange 1 begincidchar <44> 9 endcidchar"), true,
                  [](const FontCMap& c) {
                    // The range has a string where its CID number belongs, so it is dropped with
                    // one slip. The section after it is read as usual.
                    EXPECT_EQ(c.GetCodeOfCID(9), "D");
                    EXPECT_EQ(c.GetRepairs().size(), 1u);
                  }},
        ParseCase{"NotdefSections",
                  Block("1 begincodespacerange <00> <FF> endcodespacerange 1 beginnotdefrange <00> <1F> 1 "
                        "endnotdefrange 1 beginnotdefchar <20> 9 endnotdefchar"),
                  true, [](const FontCMap& c) { EXPECT_EQ(Split(c, "\x1f "), "1F:32 20:9"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A nested parse stores mappings but not the header. Otherwise a used CMap would overwrite the
// name and writing mode of the CMap that uses it.
TEST(FontCMapParseNestedTest, UsedCMapKeepsTheOuterHeader) {
  const Parsed parsed = ParseText(Block("/WMode 1 def /CMapName /Inner def 1 begincidchar <41> 3 endcidchar"), true);
  EXPECT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.cmap.GetWMode(), 0);
  EXPECT_EQ(parsed.cmap.GetName(), "");
  EXPECT_EQ(parsed.cmap.GetCodeOfCID(3), "A");
}

// ---- Lookups ----

struct LookupCase {
  // The body is wrapped by Block before parsing, so it holds sections only. `check` must be set
  // here, because the test calls it without a null test and an empty std::function throws.
  const char* name;
  std::string body;
  std::function<void(const FontCMap&)> check;
};

class FontCMapLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FontCMapLookupTest, Answers) {
  const Parsed parsed = ParseText(Block(GetParam().body));
  // Lookups on a failed parse would only add misleading failures, so the test stops here.
  ASSERT_TRUE(parsed.ok);
  GetParam().check(parsed.cmap);
}

// One-byte codes 00 to 80 and two-byte codes whose first byte is 81 to 9F and second 40 to FC. The
// trailing space matters, because a case appends its own sections to this string.
const char* const kShiftJisRanges = "2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange ";

INSTANTIATE_TEST_SUITE_P(
    Cases, FontCMapLookupTest,
    ::testing::Values(
        LookupCase{"SplitByCodespace",
                   std::string(kShiftJisRanges) +
                       "2 begincidrange <20> <7E> 1 <8140> <817E> 633 endcidrange 1 begincidchar <A0> 99 endcidchar",
                   [](const FontCMap& c) {
                     // 41 lies 33 past the range's start at 20, which has CID 1, so it gets 34.
                     // Byte 81 opens a two-byte code and takes 40 along.
                     EXPECT_EQ(Split(c, "\x41\x81\x40"), "41:34 8140:633");
                     // 20 is below 40 and can't be a second byte. So 81 alone becomes a code
                     // without a CID, and splitting goes on at 20 instead of swallowing it.
                     EXPECT_EQ(Split(c, "\x81\x20"), "81:0 20:1");
                     // A0 has CID 99 in the text but lies outside both codespace ranges, so the
                     // split reports 0.
                     EXPECT_EQ(Split(c, "\xA0"), "A0:0");
                     // The string ends after a first byte, and the incomplete code is kept with
                     // CID 0 rather than dropped.
                     EXPECT_EQ(Split(c, "\x81"), "81:0");
                   }},
        LookupCase{"CidCharBeforeRangeWins",
                   "1 begincodespacerange <00> <FF> endcodespacerange 1 begincidchar <42> 500 endcidchar "
                   "1 begincidrange <40> <4F> 10 endcidrange",
                   [](const FontCMap& c) { EXPECT_EQ(Split(c, "AB"), "41:11 42:500"); }},
        LookupCase{"OdometerRange",
                   "1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidrange <8140> <8241> 10 endcidrange",
                   [](const FontCMap& c) {
                     // Each byte runs between its own bounds: the first from 81 to 82, the second
                     // from 40 to 41. That makes four codes with CIDs 10 to 13. 8142 lies between
                     // the bounds as a number, but its second byte is too high, so it gets 0.
                     EXPECT_EQ(Split(c, "\x81\x40\x81\x41\x82\x40\x82\x41\x81\x42"),
                               "8140:10 8141:11 8240:12 8241:13 8142:0");
                   }},
        LookupCase{"LowAboveHighHoldsTheLowByte",
                   "1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidrange <8145> <8241> 1 endcidrange",
                   [](const FontCMap& c) { EXPECT_EQ(Split(c, "\x81\x45\x82\x45\x81\x46"), "8145:1 8245:2 8146:0"); }},
        LookupCase{"BfRangeSteps", "1 beginbfrange <0041> <0043> <00C0> endbfrange",
                   [](const FontCMap& c) {
                     // Each code adds one to the destination: 41 gives 00C0 and 43 gives 00C2. 44
                     // is past the range and gives an empty string.
                     EXPECT_EQ(c.GetUnicode("\x00\x41"s), u"\u00C0");
                     EXPECT_EQ(c.GetUnicode("\x00\x43"s), u"\u00C2");
                     EXPECT_EQ(c.GetUnicode("\x00\x44"s), u"");
                   }},
        LookupCase{"BfRangeSurrogates", "1 beginbfrange <01> <03> <D83D DE00> endbfrange",
                   [](const FontCMap& c) {
                     // The blank inside the hex string is ignored. Only the low surrogate steps,
                     // so 03 gets DE00 + 2 = DE02 behind the same high one.
                     EXPECT_EQ(c.GetUnicode("\x01"), u"\xD83D\xDE00");
                     EXPECT_EQ(c.GetUnicode("\x03"), u"\xD83D\xDE02");
                   }},
        LookupCase{"BfRangeStopsBeforeWrap", "1 beginbfrange <10> <12> <FFFF> endbfrange",
                   [](const FontCMap& c) {
                     // A lone FFFF has no next value, so code 11 gets nothing rather than wrapping
                     // to 0000. With a unit in front the step carries instead, as the next case
                     // shows: 0041 FFFF goes on to 0042 0000.
                     EXPECT_EQ(c.GetUnicode("\x10"), u"\xFFFF");
                     EXPECT_EQ(c.GetUnicode("\x11"), u"");
                   }},
        LookupCase{"BfRangeCarriesIntoUnitBefore", "1 beginbfrange <10> <11> <0041FFFF> endbfrange",
                   [](const FontCMap& c) { EXPECT_EQ(c.GetUnicode("\x11"), u"\x0042\x0000"s); }},
        LookupCase{"BfRangeArray", "1 beginbfrange <01> <04> [<0041> <0042>] endbfrange",
                   [](const FontCMap& c) {
                     // The array has two strings for four codes. Code 04, past the end of the
                     // array, gets its last string.
                     EXPECT_EQ(c.GetUnicode("\x01"), u"A");
                     EXPECT_EQ(c.GetUnicode("\x02"), u"B");
                     EXPECT_EQ(c.GetUnicode("\x04"), u"B");
                     // Several codes map to B, and the reverse lookup gives the first of them.
                     EXPECT_EQ(c.GetCodeOfUnicode(u'B'), "\x02");
                   }},
        LookupCase{"BfRangeArrayNonStringsSkipped", "1 beginbfrange <01> <03> [5 <0042> /N] endbfrange",
                   [](const FontCMap& c) {
                     // An element that is no string still takes up its code: 5 uses up 01 and /N
                     // uses up 03, so <0042> belongs to 02 and doesn't move forward.
                     EXPECT_EQ(c.GetUnicode("\x01"), u"");
                     EXPECT_EQ(c.GetUnicode("\x02"), u"B");
                     EXPECT_EQ(c.GetUnicode("\x03"), u"");
                   }},
        LookupCase{"DestinationOddBytes", "2 beginbfchar <01> <0041FF> <02> <41> endbfchar",
                   [](const FontCMap& c) {
                     // An odd number of bytes is filled up with a zero in front: 00 41 FF becomes
                     // 0000 41FF, and the single byte 41 becomes 0041.
                     EXPECT_EQ(c.GetUnicode("\x01"), u"\x0000\x41FF"s);
                     EXPECT_EQ(c.GetUnicode("\x02"), u"A");
                   }},
        LookupCase{"FirstBfCharWins", "2 beginbfchar <01> <0041> <01> <0042> endbfchar",
                   [](const FontCMap& c) { EXPECT_EQ(c.GetUnicode("\x01"), u"A"); }},
        LookupCase{"ReverseUnicodeSkipsLigatures", "2 beginbfchar <01> <00660069> <02> <0066> endbfchar",
                   [](const FontCMap& c) {
                     // Code 01 stands for two characters, so it can't answer for either alone.
                     // That leaves 02 for f and no code for i.
                     EXPECT_EQ(c.GetCodeOfUnicode(u'f'), "\x02");
                     EXPECT_EQ(c.GetCodeOfUnicode(u'i'), "");
                     EXPECT_EQ(c.GetCodeValueOfUnicode(u'f'), 2u);
                   }},
        LookupCase{"ReverseCharacterBeyondSixteenBitsIsItsSurrogatePair",
                   "1 beginbfchar <01> <D835DD38> endbfchar "
                   "1 beginbfrange <0010> <0012> <D835DFFE> endbfrange",
                   [](const FontCMap& c) {
                     // The reverse lookup takes a full character and must match it with the pair:
                     // D835 DD38 is 10000 + 35 * 400 + 138 = 1D538, all in hex.
                     EXPECT_EQ(c.GetCodeOfUnicode(U'\U0001D538'), "\x01");
                     // The range starts at D835 DFFE, so its second code, 0011, has DFFF, the last
                     // low surrogate.
                     EXPECT_EQ(c.GetCodeOfUnicode(U'\U0001D7FF'), "\x00\x11"s);
                     // The step past the low surrogate's end carries into no character.
                     EXPECT_EQ(c.GetCodeOfUnicode(U'\U0001D800'), "");
                   }},
        LookupCase{"ReverseLookupsTakeTheFirstCode",
                   "3 begincidchar <50> 7 <0040> 7 <30> 7 endcidchar 2 beginbfchar <0041> <0058> <41> <0058> endbfchar",
                   [](const FontCMap& c) {
                     // Three codes share CID 7. 0040 is neither first in the text nor the smallest
                     // number, but compared byte by byte from the front, 00 comes before 30 and
                     // 50.
                     EXPECT_EQ(c.GetCodeOfCID(7), "\x00\x40"s);
                     EXPECT_EQ(c.GetFirstCode(), "\x00\x40"s);
                     EXPECT_EQ(c.GetCodeOfUnicode(u'X'), "\x00\x41"s);
                     // This lookup takes the code as a number, so its length plays no part, and 0
                     // means that there is no mapping.
                     EXPECT_EQ(c.GetUnicodeOfValue(0x41), u'X');
                     EXPECT_EQ(c.GetUnicodeOfValue(0x42), 0);
                   }},
        LookupCase{"ReverseCidInsideRanges", "2 begincidrange <0100> <01FF> 1000 <0300> <03FF> 1100 endcidrange",
                   [](const FontCMap& c) {
                     // The CIDs of the two ranges overlap, 1000 to 1255 and 1100 to 1355. 1150 is
                     // in both and the lower code wins: 1150 - 1000 = 150 = hex 96, so 0196.
                     EXPECT_EQ(c.GetCodeOfCID(1150), "\x01\x96"s);
                     // 1300 is past the first range. In the second it is 200 = hex C8 from the
                     // start, so 03C8.
                     EXPECT_EQ(c.GetCodeOfCID(1300), "\x03\xC8"s);
                     EXPECT_EQ(c.GetCodeOfCID(999), "");
                   }},
        LookupCase{"WholeFourByteRangeIsOneRow",
                   "1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange "
                   "1 begincidrange <00000000> <FFFFFFFF> 0 endcidrange "
                   "1 beginbfrange <00000000> <FFFFFFFF> <0000> endbfrange",
                   [](const FontCMap& c) {
                     // The range starts at CID 0, so the CID is the code's own value: hex 12345678
                     // is 305419896.
                     EXPECT_EQ(Split(c, "\x12\x34\x56\x78"), "12345678:305419896");
                     EXPECT_EQ(c.GetCodeOfCID(0x01020304), "\x01\x02\x03\x04");
                     EXPECT_EQ(c.GetUnicode("\x00\x00\x12\x34"s), u"\x1234");
                     // The destinations start at 0000 and reach FFFF at code 0000FFFF. The next
                     // code would need a step beyond that, so the mapping ends there although the
                     // range goes on.
                     EXPECT_EQ(c.GetUnicode("\x00\x01\x00\x00"s), u"");
                     // The range must stay a single row. Written out code by code it would need
                     // over four billion entries.
                     EXPECT_EQ(c.GetTables()->GetCidRows(4).size(), 1u);
                   }},
        LookupCase{
            "UnequalOrEmptyBoundsIgnored",
            "2 begincodespacerange <00> <FFFF> <> <> endcodespacerange 1 begincidrange <41> <0042> 5 endcidrange",
            [](const FontCMap& c) {
              // Either state will do when nothing was stored: no tables at all, or tables without
              // content.
              EXPECT_TRUE(c.GetTables() == nullptr || c.GetTables()->IsEmpty());
              EXPECT_EQ(Split(c, "A"), "41:0");
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontCMapLookupTest, HostileRangesEndQuickly) {
  // A range of 16 million separate runs, and the same again over codes already covered.
  std::string body = "1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange 20 begincidrange ";
  // The last byte stops at FE, so consecutive codes break off after 255 of them and ranges can't
  // be joined into one run. The three bytes before it give 255 * 255 * 255 = 16581375 such runs,
  // and the loop asks for them twenty times.
  for (int i = 0; i < 20; ++i) body += "<00000000> <FEFEFEFE> 0 ";
  body += "endcidrange";
  // The clock starts after the text is built, so it measures the parse. The limit is generous, to
  // tell bounded work from runaway work and not to measure speed.
  const auto start = std::chrono::steady_clock::now();
  const Parsed parsed = ParseText(Block(body));
  EXPECT_TRUE(parsed.ok);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The first codes must still be mapped properly, so a parser that simply refused such ranges
  // would fail here.
  EXPECT_EQ(Split(parsed.cmap, "\x00\x00\x00\x05"s), "00000005:5");
}

TEST(FontCMapIdentityTest, WorksArithmetically) {
  FontCMap cmap;
  PDFObjectName name("Identity-H");
  ASSERT_TRUE(cmap.Load(&name, nullptr, false));
  EXPECT_TRUE(cmap.IsIdentity());
  EXPECT_EQ(cmap.GetName(), "Identity-H");
  EXPECT_EQ(cmap.GetWMode(), 0);
  // Identity codes have two bytes and the CID is their value: 0102 is 256 + 2 = 258. The odd third
  // byte is dropped, unlike the incomplete codes of a parsed CMap, which are listed with CID 0.
  EXPECT_EQ(Split(cmap, "\x01\x02\x03"), "0102:258");
  EXPECT_EQ(Split(cmap, "\x01"), "");
  EXPECT_EQ(cmap.GetCodeOfCID(258), "\x01\x02");
  EXPECT_EQ(cmap.GetUnicode("\x4E\x2D"), u"\x4E2D");
  // A single byte counts as the high half of a unit, so 41 gives 4100 and not the letter A.
  EXPECT_EQ(cmap.GetUnicode("\x41"), u"\x4100");
  EXPECT_EQ(cmap.GetFirstCode(), "\x00\x00"s);
  // For Identity the code is the UTF-16 value itself, so the reverse lookup returns its two bytes,
  // high byte first.
  EXPECT_EQ(cmap.GetCodeOfUnicode(u'\x4E2D'), "\x4E\x2D");
  EXPECT_EQ(cmap.GetCodeValueOfUnicode(u'\x4E2D'), 0x4E2Du);

  FontCMap vertical;
  PDFObjectName v("Identity-V");
  ASSERT_TRUE(vertical.Load(&v, nullptr, false));
  EXPECT_EQ(vertical.GetWMode(), 1);
}

TEST(FontCMapCodeValueTest, ReadsUpToFourBytes) {
  EXPECT_EQ(FontCMap::CodeValue(""), 0u);
  EXPECT_EQ(FontCMap::CodeValue("\x01\x02\x03\x04"), 0x01020304u);
  // EXPECT_THROW compares only the exception's type. The inner handler therefore checks the
  // message and throws again; without that the outer check would see no exception.
  EXPECT_THROW(
      {
        try {
          FontCMap::CodeValue("\x01\x02\x03\x04\x05");
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "cid value too big");
          throw;
        }
      },
      std::runtime_error);
}

TEST(FontCMapStoreTest, PublicStoresAndResetWork) {
  FontCMap cmap;
  // The lower bound needs the s suffix to be one zero byte. A plain literal would be empty and no
  // longer match the length of the upper bound.
  cmap.AddCodespaceRange("\x00"s, "\xFF");
  cmap.AddCIDRange("\x20", "\x7E", 1);
  // 20 already has CID 1 from the range, and the earlier entry wins whichever kind it is, so 99
  // never shows.
  cmap.AddCID("\x20", 99);
  cmap.AddBfChar("\x41", u"Z");
  EXPECT_EQ(Split(cmap, " A"), "20:1 41:34");
  EXPECT_EQ(cmap.GetUnicode("A"), u"Z");
  // After this the CMap answers like a new one: single bytes with CID 0 and no Unicode.
  cmap.Reset();
  EXPECT_EQ(Split(cmap, "A"), "41:0");
  EXPECT_EQ(cmap.GetUnicode("A"), u"");
}

// ---- Streams ----

std::unique_ptr<PDFObjectStream> CMapStream(const std::string& text) {
  // The text goes in as already decoded data and no filter is set, so the CMap reads exactly these
  // bytes.
  auto stream = std::make_unique<PDFObjectStream>(text);
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  return stream;
}

TEST(FontCMapStreamTest, DictionaryEntriesAndUseCMap) {
  KeloTest::MemoryObjectStore store;
  auto used =
      CMapStream(Block("/CMapName /Used def 1 begincodespacerange <00> <FF> endcodespacerange "
                       "2 begincidchar <41> 1 <42> 2 endcidchar"));
  // The store takes over the stream and gives back the reference that stands for it in the outer
  // dictionary.
  const PDFObjectReference usedRef = store.Put(5, std::move(used));
  auto outer = CMapStream(Block("1 begincidchar <41> 100 endcidchar"));
  // The outer text has no header of its own, so the name, writing mode and system info checked
  // below can come only from these dictionary entries, and not from the used CMap.
  outer->Set("CMapName", PDFObjectName("Outer"));
  outer->Set("WMode", PDFObjectInt(1));
  auto info = std::make_unique<PDFObjectDictionary>();
  info->Set("Registry", PDFObjectLiteral("Adobe"));
  info->Set("Ordering", PDFObjectLiteral("Identity"));
  info->Set("Supplement", PDFObjectInt(3));
  outer->Set("CIDSystemInfo", std::move(info));
  outer->Set("UseCMap", usedRef);

  FontCMap cmap;
  ASSERT_TRUE(cmap.Load(outer.get(), &store, false));
  EXPECT_EQ(cmap.GetName(), "Outer");
  EXPECT_EQ(cmap.GetWMode(), 1);
  EXPECT_EQ(cmap.GetOrdering(), "Identity");
  EXPECT_EQ(cmap.GetSupplement(), 3);
  // The CMap's own mapping wins over the used CMap's; the used one fills the rest.
  EXPECT_EQ(Split(cmap, "AB"), "41:100 42:2");
}

TEST(FontCMapStreamTest, IdentityVThroughUseCMap) {
  auto stream = CMapStream(Block("/CMapName /Inner def"));
  // The used CMap is given by name, so no store is needed to find it.
  stream->Set("UseCMap", PDFObjectName("Identity-V"));
  stream->Set("CMapName", PDFObjectName("Outer"));
  FontCMap cmap;
  ASSERT_TRUE(cmap.Load(stream.get(), nullptr, false));
  EXPECT_TRUE(cmap.IsIdentity());
  // The vertical mode comes from Identity-V, since neither the text nor the dictionary sets one.
  EXPECT_EQ(cmap.GetWMode(), 1);
  // Both the text and the dictionary give a name, and the one in the text wins.
  EXPECT_EQ(cmap.GetName(), "Inner");
}

TEST(FontCMapStreamTest, SelfReferenceEnds) {
  KeloTest::MemoryObjectStore store;
  auto stream = CMapStream(Block("1 begincidchar <41> 1 endcidchar"));
  // The store takes over the stream below, so this pointer is the way to reach it afterwards. The
  // reference exists only once the stream is stored, so UseCMap has to be set last.
  PDFObjectStream* raw = stream.get();
  const PDFObjectReference self = store.Put(3, std::move(stream));
  raw->Set("UseCMap", self);
  FontCMap cmap;
  // Following UseCMap leads back to the same stream. The load must notice this and end with
  // success, keeping the stream's own mapping.
  EXPECT_TRUE(cmap.Load(raw, &store, false));
  EXPECT_EQ(Split(cmap, "A"), "41:0");  // no codespace: one-byte codes without CIDs
  EXPECT_EQ(cmap.GetCodeOfCID(1), "A");
}

struct FailCase {
  const char* name;
  // Test parameters are copied and a unique_ptr can't be, so the row holds a function that makes
  // the object when the test runs.
  std::function<std::unique_ptr<PDFObject>()> make;
};

class FontCMapLoadFailTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(FontCMapLoadFailTest, GivesFalse) {
  const std::unique_ptr<PDFObject> object = GetParam().make();
  FontCMap cmap;
  // Refusal must come as a false result: an exception leaving Load would fail the test too. In the
  // first case the pointer is null.
  EXPECT_FALSE(cmap.Load(object.get(), nullptr, false));
}

// The rows cover a null object, a wrong type, streams without usable text and names that lead to
// no CMap, among them two written as file paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontCMapLoadFailTest,
    ::testing::Values(FailCase{"Null", [] { return std::unique_ptr<PDFObject>(); }},
                      FailCase{"Number", [] { return std::make_unique<PDFObjectInt>(3); }},
                      FailCase{"StreamWithoutBeginCMap", [] { return CMapStream("/A 1 def endcmap"); }},
                      FailCase{"StreamNotLoaded", [] { return std::make_unique<PDFObjectStream>(); }},
                      FailCase{"UnknownName", [] { return std::make_unique<PDFObjectName>("No-Such-CMap-H"); }},
                      FailCase{"PathName", [] { return std::make_unique<PDFObjectName>("../../etc/passwd"); }},
                      FailCase{"AbsoluteName", [] { return std::make_unique<PDFObjectName>("/etc/passwd"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace font_cmap_test
}  // namespace Core
