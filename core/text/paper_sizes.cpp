/*
 * Serves look-ups over one constant table of paper sizes and converts the stored millimetres to
 * points or inches. An identifier goes through a bounds check straight to its table index, a name
 * through a linear scan, and single results leave as copies. The two functions that take a unit
 * reject an unknown code first, which lets their switches treat the default branch as millimetres.
 * The table is built by the first call that needs it and does not change afterwards, so the calls
 * need no order and no lock.
 */
#include "core/text/paper_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <sstream>

namespace Core {

namespace {

// Widened from single precision on purpose: with these factors Letter is 612 x 792 pt and A4
// 595 x 842 pt.
constexpr double kPointsPerMillimetre = static_cast<double>(2.8346269f);
// Widened from single precision too, so it sits a hair under 25.4: Letter's width divides to about
// 8.4999999 inches, and rounding to two decimals brings back 8.5.
constexpr double kMillimetresPerInch = static_cast<double>(25.4f);

// Built on first use rather than at every process's start: 119 names, each its own allocation.
const std::array<PaperSize, 119>& Papers() {
  // Each entry's id must equal its place in the list, because look-ups index by identifier and do
  // not compare ids; a new size belongs at the end, with the array's length raised in both places.
  // A row too few still compiles and leaves a last entry with id -1 and an empty name; a row too
  // many does not compile. The initialisation runs once even when several threads arrive together.
  static const std::array<PaperSize, 119> papers{{
      {0, 215.9f, 279.4f, L"Letter"},
      {1, 215.9f, 279.4f, L"Letter Small"},
      {2, 279.4f, 431.8f, L"Tabloid"},
      {3, 431.8f, 279.4f, L"Ledger"},
      {4, 215.9f, 355.6f, L"Legal"},
      {5, 127.0f, 203.0f, L"Junior Legal"},
      {6, 139.7f, 215.9f, L"Statement"},
      {7, 184.15f, 266.7f, L"Executive"},
      {8, 297.0f, 420.0f, L"A3"},
      {9, 210.0f, 297.0f, L"A4"},
      {10, 210.0f, 297.0f, L"A4 Small"},
      {11, 148.0f, 210.0f, L"A5"},
      {12, 250.0f, 354.0f, L"B4 (JIS)"},
      {13, 182.0f, 357.0f, L"B5 (JIS)"},
      {14, 215.9f, 330.2f, L"Folio"},
      {15, 215.0f, 275.0f, L"Quarto"},
      {16, 254.0f, 355.6f, L"10\" x 14\""},
      {17, 279.4f, 431.8f, L"11\" x 17\""},
      {18, 215.9f, 279.4f, L"Note"},
      {19, 98.425f, 225.425f, L"Envelope #9"},
      {20, 104.775f, 241.3f, L"Envelope #10"},
      {21, 114.3f, 263.525f, L"Envelope #11 "},
      {22, 120.65f, 279.4f, L"Envelope #12"},
      {23, 127.0f, 292.1f, L"Envelope #14"},
      {24, 431.8f, 558.8f, L"C size sheet"},
      {25, 558.8f, 863.6f, L"D size sheet"},
      {26, 863.6f, 1117.6f, L"E size sheet"},
      {27, 110.0f, 220.0f, L"Envelope DL"},
      {28, 162.0f, 229.0f, L"Envelope C5"},
      {29, 324.0f, 458.0f, L"Envelope C3"},
      {30, 229.0f, 324.0f, L"Envelope C4"},
      {31, 114.0f, 162.0f, L"Envelope C6"},
      {32, 114.0f, 229.0f, L"Envelope C65"},
      {33, 250.0f, 353.0f, L"Envelope B4 "},
      {34, 176.0f, 250.0f, L"Envelope B5"},
      {35, 176.0f, 125.0f, L"Envelope B6"},
      {36, 110.0f, 230.0f, L"Envelope"},
      {37, 98.425f, 190.5f, L"Envelope Monarch"},
      {38, 92.075f, 165.1f, L"6 3/4 Envelope"},
      {39, 377.825f, 279.4f, L"US Std Fanfold"},
      {40, 215.9f, 304.8f, L"German Std Fanfold"},
      {41, 215.9f, 330.2f, L"German Legal Fanfold"},
      {42, 250.0f, 353.0f, L"B4 (ISO)"},
      {43, 100.0f, 148.0f, L"Japanese Postcard"},
      {44, 228.6f, 279.4f, L"9\" x 11\""},
      {45, 254.0f, 279.4f, L"10\" x 11\""},
      {46, 381.0f, 279.4f, L"15\" x 11\""},
      {47, 220.0f, 220.0f, L"Envelope Invite"},
      {48, 220.0f, 220.0f, L"Not use"},
      {49, 220.0f, 220.0f, L"Not use"},
      {50, 241.3f, 304.8f, L"Letter Extra"},
      {51, 241.3f, 381.0f, L"Legal Extra"},
      {52, 296.926f, 457.2f, L"Tabloid Extra"},
      {53, 235.458f, 322.326f, L"A4 Extra"},
      {54, 215.9f, 279.4f, L"Letter Transverse"},
      {55, 210.0f, 297.0f, L"A4 Transverse"},
      {56, 241.3f, 304.8f, L"Letter Extra Transverse"},
      {57, 227.0f, 356.0f, L"SuperA/SuperA/A4"},
      {58, 305.0f, 487.0f, L"SuperB/SuperB/A3"},
      {59, 215.9f, 322.326f, L"Letter Plus"},
      {60, 210.0f, 330.0f, L"A4 Plus"},
      {61, 148.0f, 210.0f, L"A5 Transverse"},
      {62, 182.0f, 257.0f, L"B5 (JIS) Transverse"},
      {63, 322.0f, 445.0f, L"A3 Extra"},
      {64, 174.0f, 235.0f, L"A5 Extra"},
      {65, 201.0f, 276.0f, L"B5 (ISO) Extra"},
      {66, 420.0f, 594.0f, L"A2"},
      {67, 297.0f, 420.0f, L"A3 Transverse"},
      {68, 322.0f, 445.0f, L"A3 Extra Transverse"},
      {69, 200.0f, 148.0f, L"Japanese Double Postcard"},
      {70, 105.0f, 148.0f, L"A6"},
      {71, 239.7125f, 331.7875f, L"Japanese Envelope Kaku #2"},
      {72, 215.9f, 276.225f, L"Japanese Envelope Kaku #3"},
      {73, 120.65f, 234.95f, L"Japanese Envelope Chou #3"},
      {74, 90.4875f, 204.7875f, L"Japanese Envelope Chou #4"},
      {75, 279.4f, 215.9f, L"Letter Rotated"},
      {76, 420.0f, 297.0f, L"A3 Rotated"},
      {77, 297.0f, 210.0f, L"A4 Rotated"},
      {78, 210.0f, 148.0f, L"A5 Rotated"},
      {79, 364.0f, 257.0f, L"B4 (JIS) Rotated"},
      {80, 257.0f, 182.0f, L"B5 (JIS) Rotated"},
      {81, 148.0f, 100.0f, L"Japanese Postcard Rotated"},
      {82, 148.0f, 200.0f, L"Double Japanese Postcard Rotated"},
      {83, 148.0f, 105.0f, L"A6 Rotated"},
      {84, 331.7875f, 239.7125f, L"Japanese Envelope Kaku #2 Rotated"},
      {85, 276.225f, 215.9f, L"Japanese Envelope Kaku #3 Rotated"},
      {86, 234.95f, 120.65f, L"Japanese Envelope Chou #3 Rotated"},
      {87, 204.7875f, 90.4875f, L"Japanese Envelope Chou #4 Rotated"},
      {88, 128.0f, 182.0f, L"B6 (JIS)"},
      {89, 182.0f, 128.0f, L"B6 (JIS) Rotated"},
      {90, 304.8f, 279.4f, L"12\" x 11\""},
      {91, 234.95f, 104.775f, L"Japanese Envelope You #4"},
      {92, 104.775f, 234.95f, L"Japanese Envelope You #4 Rotated"},
      {93, 146.0f, 215.0f, L"PRC 16K"},
      {94, 97.0f, 151.0f, L"PRC 32K"},
      {95, 97.0f, 151.0f, L"PRC 32K(Big)"},
      {96, 102.0f, 165.0f, L"PRC Envelope #1"},
      {97, 102.0f, 176.0f, L"PRC Envelope #2"},
      {98, 125.0f, 176.0f, L"PRC Envelope #3"},
      {99, 110.0f, 208.0f, L"PRC Envelope #4"},
      {100, 110.0f, 220.0f, L"PRC Envelope #5"},
      {101, 120.0f, 230.0f, L"PRC Envelope #6"},
      {102, 160.0f, 230.0f, L"PRC Envelope #7"},
      {103, 120.0f, 309.0f, L"PRC Envelope #8"},
      {104, 229.0f, 324.0f, L"PRC Envelope #9"},
      {105, 324.0f, 458.0f, L"PRC Envelope #10"},
      {106, 215.0f, 146.0f, L"PRC 16K Rotated"},
      {107, 97.0f, 151.0f, L"PRC 32K Rotated"},
      {108, 151.0f, 97.0f, L"PRC 32K(Big) Rotated"},
      {109, 165.0f, 102.0f, L"PRC Envelope #1 Rotated"},
      {110, 176.0f, 102.0f, L"PRC Envelope #2 Rotated"},
      {111, 176.0f, 125.0f, L"PRC Envelope #3 Rotated"},
      {112, 208.0f, 110.0f, L"PRC Envelope #4 Rotated"},
      {113, 220.0f, 110.0f, L"PRC Envelope #5 Rotated"},
      {114, 230.0f, 120.0f, L"PRC Envelope #6 Rotated"},
      {115, 230.0f, 160.0f, L"PRC Envelope #7 Rotated"},
      {116, 309.0f, 120.0f, L"PRC Envelope #8 Rotated"},
      {117, 324.0f, 229.0f, L"PRC Envelope #9 Rotated"},
      {118, 458.0f, 324.0f, L"PRC Envelope #10 Rotated"},
  }};
  return papers;
}

// Null for an identifier outside 0 to 118, including the -1 of an absent record. Without the test
// for negatives, -1 would pass the upper bound and be cast to a huge index.
const PaperSize* Find(int id) {
  if (id < 0 || id >= static_cast<int>(Papers().size())) return nullptr;
  return &Papers()[static_cast<std::size_t>(id)];
}

// Scales, rounds to a whole number and scales back: 297 mm is 11.6929 inches, times 100 is
// 1169.29, rounded 1169, which gives 11.69.
double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// To be tested before a switch on the unit, whose default branch would otherwise take a stray code
// such as 7 for millimetres.
bool IsUnit(int unit) {
  return unit == PaperUnit::Points || unit == PaperUnit::Inches || unit == PaperUnit::Millimetres;
}

}  // namespace

// Views the table itself, so the span stays usable until static objects are destroyed at exit.
std::span<const PaperSize> PaperSizes() { return Papers(); }

// Width and height are converted alike and never swapped, so a landscape entry such as Ledger
// keeps its greater width: 1224 x 792 points.
PaperDimensions GetPaperSize(int id, int unit) {
  const PaperSize* paper = Find(id);
  if (!paper || !IsUnit(unit)) return {};
  auto convert = [unit](float millimetres) -> float {
    const double value = millimetres;
    switch (unit) {
      case PaperUnit::Points:
        // std::round rounds halves away from zero.
        return static_cast<float>(std::round(value * kPointsPerMillimetre));
      // Divided and rounded in double and narrowed only at the end: A4 comes out as 8.27 x 11.69.
      case PaperUnit::Inches: return static_cast<float>(RoundToDecimals(value / kMillimetresPerInch, 2));
      default: return millimetres;
    }
  };
  return {convert(paper->width), convert(paper->height)};
}

PaperSize FindPaperSize(int id) {
  const PaperSize* paper = Find(id);
  return paper ? *paper : PaperSize{};
}

// Two entries are named "Not use", 48 and 49; the scan runs in table order, so that name gives 48.
PaperSize FindPaperSizeByName(std::wstring_view name) {
  const auto found =
      std::find_if(Papers().begin(), Papers().end(), [name](const PaperSize& p) { return p.name == name; });
  return found == Papers().end() ? PaperSize{} : *found;
}

std::wstring FormatPaperSize(int id, int unit) {
  const PaperSize* paper = Find(id);
  if (!paper || !IsUnit(unit)) return {};
  std::wostringstream text;
  // A new stream takes the global locale, which may write a decimal comma or group thousands; the
  // classic one gives a point and no grouping whatever the program has set.
  text.imbue(std::locale::classic());
  const double width = paper->width;
  const double height = paper->height;
  switch (unit) {
    case PaperUnit::Points:
      // The stream writes up to six significant digits and drops trailing zeros. Six are enough
      // for the largest size with its two decimals, the E size sheet's height of 3167.98.
      text << static_cast<float>(RoundToDecimals(width * kPointsPerMillimetre, 2)) << L" x "
           << static_cast<float>(RoundToDecimals(height * kPointsPerMillimetre, 2)) << L" pt";
      break;
    case PaperUnit::Inches:
      text << static_cast<float>(RoundToDecimals(width / kMillimetresPerInch, 2)) << L"\" x "
           << static_cast<float>(RoundToDecimals(height / kMillimetresPerInch, 2)) << L'"';
      break;
    // No rounding except the stream's six digits: entry 71 reads 239.712 x 331.788 mm.
    default: text << paper->width << L" x " << paper->height << L" mm"; break;
  }
  return text.str();
}

}  // namespace Core
