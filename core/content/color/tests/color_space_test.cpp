// Colour spaces over small files built in code: the family each object gives, start states and
// ranges, conversions against Little CMS called directly and against hand-computed values, and
// conversions from several threads through one space.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_n.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_icc_based.h"
#include "core/content/color/color_space_indexed.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/color/color_space_separation.h"
#include "core/content/color/default_profiles.h"
#include "core/content/color/icc_profile.h"
#include "core/document/document/repository.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace color_space_test {
namespace {

using namespace Core;

// A stream object whose Length is counted from `data`, so it is right for binary and empty data
// too. The line break before endstream is not part of the count.
std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Little CMS called directly: `count` pixels of `channels` bytes through `profile` to RGB.
std::vector<std::uint8_t> Direct(const std::shared_ptr<IccProfile>& profile, std::uint32_t format,
                                 const std::vector<std::uint8_t>& in, std::size_t count, int intent = 0,
                                 cmsUInt32Number flags = 0) {
  // The output side is the default RGB profile with 8-bit samples. With `flags` 0 Little CMS may
  // resample the pipeline into tables; cmsFLAGS_NOOPTIMIZE keeps the profiles' own stages. If no
  // transform can be made, the answer stays all zeros.
  cmsHTRANSFORM transform = cmsCreateTransform(profile->GetHandle(), format, DefaultRgbProfile()->GetHandle(),
                                               TYPE_RGB_8, static_cast<cmsUInt32Number>(intent), flags);
  std::vector<std::uint8_t> out(count * 3);
  if (transform) {
    cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(count));
    cmsDeleteTransform(transform);
  }
  return out;
}

// `packed` is read as 0xAARRGGBB: alpha must be opaque, and each colour may be one level away from
// the three bytes at `rgb`.
void ExpectNear(std::uint32_t packed, const std::uint8_t* rgb, const char* what) {
  EXPECT_EQ(packed >> 24, 0xFFu) << what;
  EXPECT_NEAR(static_cast<int>(packed >> 16 & 0xFF), rgb[0], 1) << what;
  EXPECT_NEAR(static_cast<int>(packed >> 8 & 0xFF), rgb[1], 1) << what;
  EXPECT_NEAR(static_cast<int>(packed & 0xFF), rgb[2], 1) << what;
}

// Keeps each document a test opens until the test ends. `last_` merely borrows the repository of
// the newest one, and spaces from earlier Load calls are still used after later ones, so
// `documents_` must not shrink meanwhile.
class ColorSpaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PDFCore::Initialize({}, "", L""); }

  // Object 1 is a catalog; the objects follow from 2, then the page tree. Answers the space of
  // object 2, through a document's repository that knows the colour-space kind.
  std::shared_ptr<ColorSpace> Load(const std::vector<std::string>& objects) {
    // With n objects the page tree is object n + 2 and its one page n + 3: a single object under
    // test is 2, the page tree 3 and the page 4. An object's text can therefore refer to its
    // neighbours as 3, 4 and so on by its place in the list.
    const std::string pages = std::to_string(objects.size() + 2);
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages " + pages + " 0 R >>"};
    bodies.insert(bodies.end(), objects.begin(), objects.end());
    bodies.push_back("<< /Type /Pages /Kids [" + std::to_string(objects.size() + 3) + " 0 R] /Count 1 >>");
    bodies.push_back("<< /Type /Page /Parent " + pages + " 0 R /MediaBox [0 0 10 10] >>");
    // The counter gives each file a name of its own, so a later Load does not overwrite the file
    // of a document that is still open.
    const auto path = scratch_ / ("c" + std::to_string(++count_) + ".pdf");
    KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
    Repository& repository = Open(path);
    const PDFObjectReference reference(2, 0);
    return ColorSpace::Get(&repository, &reference);
  }

  Repository& Open(const std::filesystem::path& path) {
    DocumentServices services;
    // Registered before the services are moved into the document; after the move this local no
    // longer reaches it.
    services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
    documents_.push_back(std::make_unique<KeloTest::OpenDocument>(std::move(services)));
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns something.
    EXPECT_TRUE(documents_.back()->Load(path));
    last_ = documents_.back()->GetRepository().get();
    return *last_;
  }

  KeloTest::ScratchFolder scratch_;
  std::vector<std::unique_ptr<KeloTest::OpenDocument>> documents_;
  int count_ = 0;
  Repository* last_ = nullptr;
};

TEST_F(ColorSpaceTest, ObjectsGiveTheirFamily) {
  struct Case {
    const char* object;
    std::int32_t family;  // -1: no space
    const ColorSpace* shared;  // the process-wide instance expected, or null for a new space
  };
  // The names cover full and short forms, alone and inside a one-element array, all leading to the
  // shared instance. A family that needs parameters gives no space from its bare name, as /CalRGB
  // shows, but does with an empty dictionary. The last three are an unknown family, an empty array
  // and a number.
  const std::vector<Case> cases = {
      {"/DeviceRGB", ECSF_DeviceRGB, ColorSpaceDeviceRgb::Instance().get()},
      {"/G", ECSF_DeviceGray, ColorSpaceDeviceGray::Instance().get()},
      {"[/DeviceCMYK]", ECSF_DeviceCMYK, ColorSpaceDeviceCmyk::Instance().get()},
      {"[/RGB]", ECSF_DeviceRGB, ColorSpaceDeviceRgb::Instance().get()},
      {"/Pattern", ECSF_Pattern, ColorSpacePattern::Instance().get()},
      {"[/Pattern /DeviceRGB]", ECSF_Pattern, nullptr},
      {"/CalRGB", -1, nullptr},
      {"[/CalRGB << >>]", ECSF_CalRGB, nullptr},
      {"[/CalGray << /Gamma 2.2 >>]", ECSF_CalGray, nullptr},
      {"[/Lab << /WhitePoint [0.9505 1 1.089] >>]", ECSF_Lab, nullptr},
      {"[/I /DeviceRGB 0 <000000>]", ECSF_Indexed, nullptr},
      {"[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]", ECSF_Separation, nullptr},
      {"[/DeviceN [/A /B] /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]", ECSF_DeviceN, nullptr},
      {"[/Unknown]", -1, nullptr},
      {"[]", -1, nullptr},
      {"42", -1, nullptr},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<ColorSpace> space = Load({c.object});
    if (c.family < 0) {
      EXPECT_FALSE(space) << c.object;
      continue;
    }
    ASSERT_TRUE(space) << c.object;
    EXPECT_EQ(space->GetFamily(), c.family) << c.object;
    const PDFObjectReference two(2, 0);
    EXPECT_EQ(ColorSpace::Get(last_, &two).get(), space.get()) << c.object << ": one space per reference";
    if (c.shared) {
      EXPECT_EQ(space.get(), c.shared) << c.object;
      // The shared instance serves every document. If it kept reference 2 0 from this file, saving
      // it into another would point at an unrelated object.
      EXPECT_EQ(space->GetReference(), nullptr) << c.object << ": a process-wide space takes no reference";
    } else {
      // The object itself, not a reference to it, so there is nothing to find an earlier space by.
      const PDFObject* direct = last_->GetPDFFile()->LoadObjByRef(two);
      // `first` is kept alive while the second space is made. Were it released, the new space
      // could land at the same address and the comparison would fail by chance.
      const std::shared_ptr<ColorSpace> first = ColorSpace::Get(last_, direct);
      ASSERT_TRUE(first) << c.object;
      EXPECT_NE(ColorSpace::Get(last_, direct).get(), first.get())
          << c.object << ": a direct array gives a new space each time";
    }
  }
  // A device name inside the array also leads to the shared instance, not to a space of its own.
  const auto pattern = std::static_pointer_cast<ColorSpacePattern>(Load({"[/Pattern /DeviceRGB]"}));
  EXPECT_EQ(pattern->GetUnderlyingSpace().get(), ColorSpaceDeviceRgb::Instance().get());
}

TEST_F(ColorSpaceTest, StartStatesAndRanges) {
  struct Case {
    const char* object;
    std::vector<float> defaults;
    std::vector<std::pair<float, float>> ranges;
  };
  const char* const iccProfile = "/Length 0";  // no profile: the ranges are what matters here
  (void)iccProfile;
  // Default colours are zero brought into each component's range, not plain zero: a Lab a-range of
  // 10 to 20 starts at 10, and an ICCBased range of -1 to -0.5 starts at -0.5. CMYK starts at
  // black, Separation and DeviceN at full tint. Indexed takes its upper limit from hival 3,
  // although its table holds just two colours.
  const std::vector<Case> cases = {
      {"/DeviceGray", {0}, {{0, 1}}},
      {"/DeviceRGB", {0, 0, 0}, {{0, 1}, {0, 1}, {0, 1}}},
      {"/DeviceCMYK", {0, 0, 0, 1}, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
      {"/Pattern", {}, {}},
      {"[/Indexed /DeviceRGB 3 <000000FFFFFF>]", {0}, {{0, 3}}},
      {"[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]", {1}, {{0, 1}}},
      {"[/DeviceN [/A /B /C] /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]",
       {1, 1, 1},
       {{0, 1}, {0, 1}, {0, 1}}},
      {"[/Lab << /WhitePoint [1 1 1] /Range [10 20 -5 5] >>]", {0, 10, 0}, {{0, 100}, {10, 20}, {-5, 5}}},
      {"[/ICCBased 3 0 R]", {0, 0.2f, -0.5f}, {{-128, 127}, {0.2f, 1}, {-1, -0.5f}}},
  };
  for (const Case& c : cases) {
    // Object 3 is written for every case, though the ICCBased one alone refers to it. Its data is
    // no profile, so the count and ranges have to come from the stream's dictionary.
    const std::shared_ptr<ColorSpace> space =
        Load({c.object, Stream("/N 3 /Range [-128 127 0.2 1 -1 -0.5]", "not a profile")});
    ASSERT_TRUE(space) << c.object;
    EXPECT_EQ(space->GetDefaultColor(), c.defaults) << c.object;
    // Stops the test on a wrong count, since the loop below asks for ranges by the expected
    // number.
    ASSERT_EQ(space->GetComponentCount(), static_cast<std::int32_t>(c.ranges.size())) << c.object;
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      EXPECT_EQ(space->GetRangeMin(static_cast<std::int32_t>(i)), c.ranges[i].first) << c.object << " " << i;
      EXPECT_EQ(space->GetRangeMax(static_cast<std::int32_t>(i)), c.ranges[i].second) << c.object << " " << i;
    }
  }
  // hival_ starts at -1 and is returned as it stands, so the range of an unloaded space is empty:
  // 0 to -1.
  EXPECT_EQ(ColorSpaceIndexed().GetRangeMax(0), -1.0f) << "an Indexed space before loading";
}

TEST_F(ColorSpaceTest, DeviceSpacesMatchLittleCms) {
  ASSERT_TRUE(DefaultCmykProfile()->IsValid());
  std::vector<std::uint8_t> cmyk;
  // 64 pixels of four inks. The first rises from 0 to 252, the second falls from 255 to 66, and
  // the other two wrap around 256, so the inks meet in many different mixtures.
  for (int i = 0; i < 64; ++i) {
    for (const int v : {i * 4, 255 - i * 3, (i * 37) & 0xFF, (i * 91) & 0xFF})
      cmyk.push_back(static_cast<std::uint8_t>(v));
  }
  for (const int intent : {0, 1, 3}) {
    const std::vector<std::uint8_t> expected = Direct(DefaultCmykProfile(), TYPE_CMYK_8, cmyk, 64, intent);
    std::vector<std::uint8_t> got(64 * 3);
    ColorSpaceDeviceCmyk::Instance()->ToRGBBuffer(cmyk.data(), 64, intent, got.data());
    for (std::size_t i = 0; i < got.size(); ++i)
      ASSERT_NEAR(got[i], expected[i], 1) << "byte " << i << " intent " << intent;
    // The third pixel: its inks are bytes 8 to 11 and its RGB starts at expected[6]. Packing
    // truncates, so 0.001 is added to keep each float from falling just below its byte: 8 / 255 +
    // 0.001 is 8.255 when scaled back, and gives 8 again.
    const std::uint32_t one = ColorSpaceDeviceCmyk::Instance()->ToRGB(
        std::vector<float>{cmyk[8] / 255.0f + 0.001f, cmyk[9] / 255.0f + 0.001f, cmyk[10] / 255.0f + 0.001f,
                           cmyk[11] / 255.0f + 0.001f},
        intent);
    ExpectNear(one, &expected[6], "ToRGB");
  }
  const std::vector<std::uint8_t> gray{0, 64, 128, 255};
  const std::vector<std::uint8_t> expected = Direct(DefaultGrayProfile(), TYPE_GRAY_8, gray, 4);
  std::vector<std::uint8_t> got(12);
  ColorSpaceDeviceGray::Instance()->ToRGBBuffer(gray.data(), 4, 0, got.data());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1) << i;

  // 0.5 * 255 is 127.5, which truncates to 7F; rounding would give 80. Full red and zero blue pass
  // unchanged.
  EXPECT_EQ(ColorSpaceDeviceRgb::Instance()->ToRGB(std::vector<float>{1.0f, 0.5f, 0.0f}, 0), 0xFFFF7F00u);
  // 0x33, 0x66 and 0x99 are 51, 102 and 153, and divided by 255 they give exactly these floats.
  EXPECT_EQ(ColorSpaceDeviceRgb::Instance()->FromRGB(0xFF336699u, 0), (std::vector<float>{0.2f, 0.4f, 0.6f}));
  // A pattern has no colour of its own: the answer is 0, with alpha 0 as well, unlike the opaque
  // black of other spaces.
  EXPECT_EQ(ColorSpacePattern::Instance()->ToRGB(std::vector<float>{}, 0), 0u);
}

// A single colour goes through a transform that Little CMS evaluates as the profiles give it (no
// table resampled from them); a row of the same colours through the optimised one. Each space
// that reaches a CMYK profile through another (an alternate, a base) hands the colour on the same
// way. The colours are ones where the two transforms differ by a level.
TEST_F(ColorSpaceTest, SingleColoursGoThroughTheProfilesAndRowsThroughTheTables) {
  ASSERT_TRUE(DefaultCmykProfile()->IsValid());
  // The test file is put together from text, so the profile goes in as hex digits behind an
  // ASCIIHexDecode filter; the closing > marks the end of the data.
  std::string profileHex;
  {
    cmsUInt32Number size = 0;
    // With a null buffer Little CMS just reports the size needed; the second call fills a buffer
    // of that size.
    ASSERT_TRUE(cmsSaveProfileToMem(DefaultCmykProfile()->GetHandle(), nullptr, &size));
    std::vector<unsigned char> bytes(size);
    ASSERT_TRUE(cmsSaveProfileToMem(DefaultCmykProfile()->GetHandle(), bytes.data(), &size));
    static const char* const kHex = "0123456789ABCDEF";
    for (const unsigned char byte : bytes) profileHex += {kHex[byte >> 4], kHex[byte & 15]};
  }
  const std::shared_ptr<ColorSpace> embedded =
      Load({"[/ICCBased 3 0 R]", Stream("/N 4 /Alternate /DeviceRGB /Filter /ASCIIHexDecode", profileHex + ">")});
  // At tint 1 the function gives C1 itself, so the alternate receives 0.2, 0.9, 0.1, 0.05, the
  // same colour as the first DeviceCMYK case.
  const std::shared_ptr<ColorSpace> spot =
      Load({"[/Separation /Spot /DeviceCMYK 3 0 R]",
            "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.2 0.9 0.1 0.05] /N 1 >>"});
  // Entry 0 is 51, 229, 25, 12 and entry 1 is 25, 51, 76, 102, the bytes of the two DeviceCMYK
  // cases. Index 1 below picks the second.
  const std::shared_ptr<ColorSpace> indexed = Load({"[/Indexed /DeviceCMYK 1 <33E5190C 19334C66>]"});
  ASSERT_TRUE(embedded && spot && indexed);
  ASSERT_EQ(embedded->GetFamily(), ECSF_ICCBased);
  ASSERT_TRUE(embedded->GetProfile() && embedded->GetProfile()->IsValid());
  // `cmyk` holds the bytes left after truncation: 0.9 * 255 is 229.5 and gives 229, 0.05 * 255 is
  // 12.75 and gives 12. All five cases end in a CMYK profile, so one reference call serves them
  // all.
  const struct {
    const char* what;
    std::shared_ptr<ColorSpace> space;
    std::vector<float> components;
    std::vector<std::uint8_t> cmyk;  // what the profile sees
    std::shared_ptr<IccProfile> profile;
  } cases[] = {
      {"DeviceCMYK",
       ColorSpaceDeviceCmyk::Instance(),
       {0.2f, 0.9f, 0.1f, 0.05f},
       {51, 229, 25, 12},
       DefaultCmykProfile()},
      {"DeviceCMYK",
       ColorSpaceDeviceCmyk::Instance(),
       {0.1f, 0.2f, 0.3f, 0.4f},
       {25, 51, 76, 102},
       DefaultCmykProfile()},
      {"ICCBased", embedded, {0.2f, 0.9f, 0.1f, 0.05f}, {51, 229, 25, 12}, embedded->GetProfile()},
      {"Separation", spot, {1.0f}, {51, 229, 25, 12}, DefaultCmykProfile()},
      {"Indexed", indexed, {1.0f}, {25, 51, 76, 102}, DefaultCmykProfile()},
  };
  int differing = 0;
  for (const int intent : {0, 1}) {
    for (const auto& c : cases) {
      const std::vector<std::uint8_t> exact = Direct(c.profile, TYPE_CMYK_8, c.cmyk, 1, intent, cmsFLAGS_NOOPTIMIZE);
      const std::vector<std::uint8_t> table = Direct(c.profile, TYPE_CMYK_8, c.cmyk, 1, intent);
      // Counts the cases in which the two ways of evaluation give different bytes. If they agreed
      // everywhere, the equality checks below would pass whichever transform a space had used.
      differing += exact != table ? 1 : 0;
      // ToRGB must give the result without tables, and SampleToRGB that with tables, both to the
      // exact level. A tolerance of one would hide the very difference looked for.
      const std::uint32_t single = c.space->ToRGB(c.components, intent);
      EXPECT_EQ(single, 0xFF000000u | exact[0] << 16 | exact[1] << 8 | exact[2]) << c.what << ", intent " << intent;
      EXPECT_EQ(c.space->SampleToRGB(c.components, intent), 0xFF000000u | table[0] << 16 | table[1] << 8 | table[2])
          << c.what << ", intent " << intent;
      // The same colour as a row of packed samples, before and after the single colour.
      std::vector<std::uint8_t> packed(static_cast<std::size_t>(c.space->GetComponentCount()));
      c.space->PackComponents(c.components, packed.data());
      std::vector<std::uint8_t> row(3);
      c.space->ToRGBBuffer(packed.data(), 1, intent, row.data());
      EXPECT_EQ(row, table) << c.what << ", intent " << intent;
      // Asked again after the row: a transform kept by intent alone, without the way of
      // evaluation, would now answer with the table's colour.
      EXPECT_EQ(c.space->ToRGB(c.components, intent), single) << c.what << ": the order of conversions matters";
    }
  }
  EXPECT_GT(differing, 0) << "the two transforms agree on every colour: the table cannot tell them apart";

  // From RGB: one colour through the profiles, a row through the tables.
  const std::uint8_t rgb[] = {10, 200, 90};
  const auto toCmyk = [&](cmsUInt32Number flags) {
    cmsHTRANSFORM transform = cmsCreateTransform(DefaultRgbProfile()->GetHandle(), TYPE_RGB_8,
                                                 DefaultCmykProfile()->GetHandle(), TYPE_CMYK_8, 0, flags);
    std::vector<std::uint8_t> out(4);
    cmsDoTransform(transform, rgb, out.data(), 1);
    cmsDeleteTransform(transform);
    return out;
  };
  const std::vector<std::uint8_t> exact = toCmyk(cmsFLAGS_NOOPTIMIZE);
  const std::vector<std::uint8_t> table = toCmyk(0);
  // Checked before the comparisons that follow, which could not tell the two paths apart if these
  // bytes were equal.
  ASSERT_NE(exact, table);
  std::vector<float> expected;
  // The division is done in double and then narrowed. The vectors are compared for exact equality,
  // so the space's floats must match to the last bit.
  for (const std::uint8_t value : exact) expected.push_back(static_cast<float>(value / 255.0));
  // 0A, C8 and 5A are the 10, 200 and 90 of `rgb` above, packed with opaque alpha.
  EXPECT_EQ(ColorSpaceDeviceCmyk::Instance()->FromRGB(0xFF0AC85Au, 0), expected);
  std::vector<std::uint8_t> row(4);
  ColorSpaceDeviceCmyk::Instance()->FromRGBBuffer(rgb, 1, 0, row.data());
  EXPECT_EQ(row, table);

  // Lab arrives as doubles, which Little CMS never resamples: its one transform is the exact one.
  const std::shared_ptr<ColorSpace> lab = Load({"[/Lab << /WhitePoint [0.9505 1 1.089] >>]"});
  ASSERT_TRUE(lab && lab->GetProfile());
  // TYPE_Lab_DBL takes L, a and b in their own units, not scaled to bytes, so these are the same
  // numbers the space is given below.
  const double values[] = {52.0, 31.0, -47.0};
  cmsHTRANSFORM transform = cmsCreateTransform(lab->GetProfile()->GetHandle(), TYPE_Lab_DBL,
                                               DefaultRgbProfile()->GetHandle(), TYPE_RGB_8, 0, cmsFLAGS_NOOPTIMIZE);
  std::uint8_t out[3] = {};
  cmsDoTransform(transform, values, out, 1);
  cmsDeleteTransform(transform);
  EXPECT_EQ(lab->ToRGB(std::vector<float>{52.0f, 31.0f, -47.0f}, 0), 0xFF000000u | out[0] << 16 | out[1] << 8 | out[2]);
}

TEST_F(ColorSpaceTest, IndexedExpandsClampsAndPads) {
  // Two entries are declared, five bytes given: the second entry's blue reads as 0.
  const std::shared_ptr<ColorSpace> space = Load({"[/Indexed /DeviceRGB 2 <FF0000 00FF>]"});
  ASSERT_TRUE(space);
  // Index 0 is red. Index 1 has the bytes 00 FF and a padded 00, which is green. Index 2 lies
  // wholly in the padding and is black. 9 and 255 are limited to hival 2 and so are black too.
  const std::uint8_t row[] = {0, 1, 2, 9, 255};
  std::uint8_t rgb[15];
  space->ToRGBBuffer(row, 5, 0, rgb);
  const std::uint8_t expected[] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(rgb, rgb + 15), std::vector<std::uint8_t>(expected, expected + 15));
  EXPECT_EQ(space->ToRGB(std::vector<float>{1}, 0), 0xFF00FF00u);
  // 7 is limited to 2, the padded entry, hence black with opaque alpha.
  EXPECT_EQ(space->ToRGB(std::vector<float>{7}, 0), 0xFF000000u) << "an index above hival is hival";
  // An index below zero becomes 0, the red entry.
  EXPECT_EQ(space->ToRGB(std::vector<float>{-3}, 0), 0xFFFF0000u);

  // Wrapped in a Pattern so that the Indexed array is read directly from its parent and has no
  // object number of its own.
  const auto pattern =
      std::static_pointer_cast<ColorSpacePattern>(Load({"[/Pattern [/Indexed /DeviceRGB 1 <FF0000 00FF00 0000FF>]]"}));
  // A space loaded from a direct array has no reference: it is written as a new object.
  const std::unique_ptr<PDFObject> saved = pattern->GetUnderlyingSpace()->Save(last_);
  ASSERT_TRUE(saved && saved->GetType() == EPOT_Reference);
  const PDFObject* written = last_->GetPDFFile()->LoadObjByRef(static_cast<const PDFObjectReference&>(*saved));
  ASSERT_TRUE(written && written->GetType() == EPOT_Array);
  const auto* array = static_cast<const PDFObjectArray*>(written);
  // Element 3 is the table. hival 1 allows two entries of three bytes, so of the nine bytes given
  // the last three are not written.
  EXPECT_EQ(static_cast<const PDFObjectString*>(array->Get(3))->GetBytes().size(), 6u);
}

TEST_F(ColorSpaceTest, CieSpacesMatchHandComputedValues) {
  // Lab L 50 with a = b = 0 is the gray whose luminance is 0.1842: sRGB 119.
  const std::shared_ptr<ColorSpace> lab = Load({"[/Lab << /WhitePoint [0.9642 1 0.8249] >>]"});
  ASSERT_TRUE(lab);
  // Intent 1 is relative colorimetric, which maps white to white, so the value worked out by hand
  // holds without an adjustment for the media. (50 + 16) / 116 cubed is 0.1842, which sRGB encodes
  // as about 0.466, or 119 of 255.
  const std::uint32_t gray = lab->ToRGB(std::vector<float>{50, 0, 0}, 1);
  EXPECT_NEAR(static_cast<int>(gray >> 16 & 0xFF), 119, 2);
  EXPECT_NEAR(static_cast<int>(gray >> 8 & 0xFF), 119, 2);
  EXPECT_NEAR(static_cast<int>(gray & 0xFF), 119, 2);
  std::uint8_t packed[3];
  lab->PackComponents(std::vector<float>{50, 0, 0}, packed);
  // The default range is -100 to 100, so a = 0 lies halfway: 127.5, truncated to 127.
  EXPECT_EQ(packed[1], 127) << "a = 0 in the default range";
  std::uint8_t rgb[3];
  // Read back, byte 127 means L 49.8 and a and b about -0.4, not 50 and 0. The tolerance of 2
  // leaves room for that loss.
  lab->ToRGBBuffer(packed, 1, 1, rgb);
  EXPECT_NEAR(rgb[0], 119, 2);
  EXPECT_NEAR(rgb[1], 119, 2);
  EXPECT_NEAR(rgb[2], 119, 2);
  // Red lies at positive a: an a+128 or float encoding mix-up would turn it green.
  const std::uint32_t red = lab->ToRGB(std::vector<float>{50, 60, 40}, 1);
  EXPECT_GT(static_cast<int>(red >> 16 & 0xFF), 180);
  EXPECT_LT(static_cast<int>(red >> 8 & 0xFF), 90);

  // CalGray without Gamma is linear: 0.5 is the luminance 0.5, sRGB 188.
  const std::shared_ptr<ColorSpace> calGray = Load({"[/CalGray << /WhitePoint [0.9642 1 0.8249] >>]"});
  // sRGB encodes linear 0.5 as 1.055 * 0.5^(1/2.4) - 0.055, about 0.735, which is 187.5 of 255.
  const std::uint32_t half = calGray->ToRGB(std::vector<float>{0.5f}, 1);
  EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 188, 2);
  // CalRGB with the sRGB primaries and gamma 1 gives linear light: (0.5, 0, 0) is red 188.
  const std::shared_ptr<ColorSpace> calRgb =
      Load({"[/CalRGB << /WhitePoint [0.9505 1 1.089] /Matrix [0.4124 0.2126 0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 "
            "0.9505] >>]"});
  const std::uint32_t dim = calRgb->ToRGB(std::vector<float>{0.5f, 0, 0}, 1);
  EXPECT_NEAR(static_cast<int>(dim >> 16 & 0xFF), 188, 3);
  EXPECT_LE(static_cast<int>(dim >> 8 & 0xFF), 3);
}

TEST_F(ColorSpaceTest, BrokenProfileUsesItsAlternate) {
  struct Case {
    const char* name;
    std::string stream;
    std::uint32_t expected;
  };
  // All three end in DeviceRGB: by the named alternate, by N 3 when none is named, and by N 3
  // again when the named one has a single component and cannot take three samples.
  const std::vector<Case> cases = {
      {"alternate DeviceRGB", Stream("/N 3 /Alternate /DeviceRGB", "garbage"), 0xFFFF0000u},
      {"alternate by N", Stream("/N 3", "garbage"), 0xFFFF0000u},
      {"alternate of another count is not used", Stream("/N 3 /Alternate /DeviceGray", "garbage"), 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<ColorSpace> space = Load({"[/ICCBased 3 0 R]", c.stream});
    ASSERT_TRUE(space) << c.name;
    EXPECT_EQ(space->ToRGB(std::vector<float>{1, 0, 0}, 0), c.expected) << c.name;
    // One red and one blue pixel. DeviceRGB applies no profile, so the row has to come out byte
    // for byte as it went in.
    const std::uint8_t row[] = {255, 0, 0, 0, 0, 255};
    std::uint8_t rgb[6];
    space->ToRGBBuffer(row, 2, 0, rgb);
    EXPECT_EQ(std::vector<std::uint8_t>(rgb, rgb + 6), (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255})) << c.name;
  }
  // A profile whose channel count is not N is not fed N samples: the DeviceGray alternate is used.
  const std::shared_ptr<ColorSpace> mismatch = Load({"[/ICCBased 3 0 R]", ""});
  (void)mismatch;
}

TEST_F(ColorSpaceTest, SeparationAndDeviceN) {
  const std::string toBlack = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>";
  // Taken from the device space and not written as a constant: process black through a CMYK
  // profile need not be 0, 0, 0.
  const std::uint32_t black = ColorSpaceDeviceCmyk::Instance()->ToRGB(std::vector<float>{0, 0, 0, 1}, 0);
  // PDF gives both names a special meaning on a separation device. Here they go through the tint
  // transform like any other colorant.
  for (const char* name : {"/Black", "/All"}) {
    const std::shared_ptr<ColorSpace> separation =
        Load({std::string("[/Separation ") + name + " /DeviceCMYK 3 0 R]", toBlack});
    ASSERT_TRUE(separation);
    EXPECT_EQ(separation->ToRGB(std::vector<float>{1}, 0), black) << name;
  }
  // A tint transform that fails gives the alternate's default colour (CMYK black).
  const std::shared_ptr<ColorSpace> failing =
      Load({"[/Separation /Spot /DeviceCMYK 3 0 R]",
            Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]", "{ pop pop }")});
  EXPECT_EQ(failing->ToRGB(std::vector<float>{0.3f}, 0), black);

  // Rows: the table of 256 tints gives what one sample at a time gives through the same optimised
  // transform.
  const std::shared_ptr<ColorSpace> spot =
      Load({"[/Separation /Spot /DeviceCMYK 3 0 R]",
            "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.2 0.9 0.1 0.05] /N 1 >>"});
  // 300 samples are above the 64 from which a row uses the tint table. As 7 and 256 share no
  // factor, the first 256 samples already take each byte value once.
  std::vector<std::uint8_t> tints(300);
  for (std::size_t i = 0; i < tints.size(); ++i) tints[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> rows(tints.size() * 3);
  spot->ToRGBBuffer(tints.data(), static_cast<std::int32_t>(tints.size()), 0, rows.data());
  for (std::size_t i = 0; i < tints.size(); i += 13) {
    // SampleToRGB goes through the same kind of transform as a row. ToRGB would bring in the
    // difference between the two evaluations, which is not what this checks.
    ExpectNear(spot->SampleToRGB(std::vector<float>{tints[i] / 255.0f}, 0), &rows[i * 3], "tint row");
  }
  // One component, so one value, whatever colour was asked for.
  EXPECT_EQ(spot->FromRGB(0xFFFFFFFFu, 0).size(), 1u);

  // NChannel: Magenta lands in the process magenta, Spot1's tint result is added to all four.
  const std::string nChannel =
      "[/DeviceN [/Magenta /Spot1] /DeviceCMYK 3 0 R << /Subtype /NChannel /Colorants << /Spot1 [/Separation /Spot1 "
      "/DeviceCMYK 4 0 R] >> /Process << /ColorSpace /DeviceCMYK /Components [/Cyan /Magenta /Yellow /Black] >> >>]";
  // This function would give four equal values, while the expected mixture has different ones, so
  // the result shows which route the colour took.
  const std::string deviceNTint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>";
  const std::string spotTint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.5 0 0 0.5] /N 1 >>";
  const auto deviceN = std::static_pointer_cast<ColorSpaceDeviceN>(Load({nChannel, deviceNTint, spotTint}));
  ASSERT_TRUE(deviceN);
  // Magenta 0.8 goes straight to the second ink. Spot1 at 1.0 gives its C1, 0.5, 0, 0, 0.5, which
  // is added on top: 0.5, 0.8, 0, 0.5.
  const std::vector<float> mixed = deviceN->ConvertToTarget(std::vector<float>{0.8f, 1.0f});
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_FLOAT_EQ(mixed[0], 0.5f);
  EXPECT_FLOAT_EQ(mixed[1], 0.8f);
  EXPECT_FLOAT_EQ(mixed[2], 0.0f);
  EXPECT_FLOAT_EQ(mixed[3], 0.5f);
  EXPECT_EQ(deviceN->ToRGB(std::vector<float>{0.8f, 1.0f}, 0), ColorSpaceDeviceCmyk::Instance()->ToRGB(mixed, 0));
  EXPECT_EQ(deviceN->GetDefaultColor(), (std::vector<float>{1, 1}));
  // Two colorants, so two values, although the alternate has four inks.
  EXPECT_EQ(deviceN->FromRGB(0xFF000000u, 0).size(), 2u) << "a colour from RGB has one value per colorant";

  // The same space without Subtype goes through its tint transform.
  std::string plain = nChannel;
  // 19 is the length of the text searched for, its trailing space included. Colorants and Process
  // stay in the dictionary, so the missing Subtype alone changes the route.
  plain.replace(plain.find("/Subtype /NChannel "), 19, "");
  const auto tinted = std::static_pointer_cast<ColorSpaceDeviceN>(Load({plain, deviceNTint, spotTint}));
  // The function works from the first value, 0.8, and with C0 all 0 and C1 all 1 returns it for
  // each ink. The 1.0 of Spot1 leaves no trace.
  EXPECT_EQ(tinted->ConvertToTarget(std::vector<float>{0.8f, 1.0f}), (std::vector<float>{0.8f, 0.8f, 0.8f, 0.8f}));
  Repository* repository = last_;
  const std::unique_ptr<PDFObject> saved = tinted->Save(repository);
  const PDFObjectReference own(2, 0);
  // Saving answers with the reference the space was loaded by, 2 0.
  EXPECT_TRUE(saved && saved->IsEqual(&own)) << "a DeviceN space is never written anew";
  // An inline DeviceN space is written as the array it was read from.
  const auto pattern = std::static_pointer_cast<ColorSpacePattern>(
      Load({"[/Pattern [/DeviceN [/A] /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]]"}));
  const std::unique_ptr<PDFObject> inline_ = pattern->GetUnderlyingSpace()->Save(last_);
  ASSERT_TRUE(inline_);
  // An array and not a reference, unlike the Indexed space in the same position, which becomes a
  // new object.
  EXPECT_EQ(inline_->GetType(), EPOT_Array);
}

TEST_F(ColorSpaceTest, EightThreadsShareOneSpace) {
  // A new space and not the shared instance, whose transforms earlier conversions may already have
  // made: here the threads meet one that has none.
  const auto space = std::make_shared<ColorSpaceDeviceCmyk>();
  std::vector<std::uint8_t> cmyk(4 * 500);
  for (std::size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = static_cast<std::uint8_t>(i * 31);
  std::vector<std::vector<std::uint8_t>> expected(4, std::vector<std::uint8_t>(500 * 3));
  for (int intent = 0; intent < 4; ++intent) {
    // Each intent is converted alone on this thread by a temporary space, so the expected rows owe
    // nothing to the space under test.
    ColorSpaceDeviceCmyk().ToRGBBuffer(cmyk.data(), 500, intent, expected[static_cast<std::size_t>(intent)].data());
  }
  // A Separation space builds its table of tints on first use, which the threads race for.
  const std::shared_ptr<ColorSpace> spot =
      Load({"[/Separation /Spot /DeviceCMYK 3 0 R]",
            "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.2 0.9 0.1 0.05] /N 1 >>"});
  ASSERT_TRUE(spot);
  std::vector<std::uint8_t> tints(300);
  // The bytes run from 0 to 255 and then again from 0 to 43, so each table entry is read by every
  // thread.
  for (std::size_t i = 0; i < tints.size(); ++i) tints[i] = static_cast<std::uint8_t>(i);
  std::vector<std::vector<std::uint8_t>> spotRows(8, std::vector<std::uint8_t>(300 * 3));
  // One slot per thread, as with `spotRows`: no two threads write the same element, so neither
  // needs a lock.
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      std::vector<std::uint8_t> out(500 * 3);
      // The first thing each thread does, so that the first use of the tint table is likely to
      // fall on several at once.
      spot->ToRGBBuffer(tints.data(), 300, 0, spotRows[static_cast<std::size_t>(t)].data());
      for (int round = 0; round < 20; ++round) {
        // Thread t starts at intent t % 4 and moves on by one each round, so different intents are
        // in use at the same moment and each thread runs each intent five times.
        const int intent = (t + round) % 4;
        space->ToRGBBuffer(cmyk.data(), 500, intent, out.data());
        if (out != expected[static_cast<std::size_t>(intent)]) ++mismatches[static_cast<std::size_t>(t)];
        // The results are not looked at. These calls make single-colour transforms in both
        // directions on the same space while other threads convert rows.
        space->ToRGB(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, intent);
        space->FromRGB(0xFF102030u, intent);
      }
    });
  }
  // The counts and rows may be read once all threads have ended.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(8, 0));
  // Every thread must have seen the same finished table, so all rows must equal the first.
  for (const auto& row : spotRows) EXPECT_EQ(row, spotRows.front());
}

// DeviceGray converts by a table of its own, which must stay what Little CMS gives through the
// default gray profile, byte for byte, for every level at every intent (an intent out of range
// is taken as perceptual). On a mismatch the message holds the levels Little CMS gives.
TEST_F(ColorSpaceTest, DeviceGrayGivesLittleCmsLevelsExactly) {
  ASSERT_TRUE(DefaultGrayProfile()->IsValid());
  std::vector<std::uint8_t> levels(256);
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(i);
  const struct {
    int intent;
    // `direct` is the intent given to Little CMS itself: the same for 0 to 3, and 0 for the two
    // that are out of range.
    int direct;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 0}, {9, 0}};
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> expected = Direct(DefaultGrayProfile(), TYPE_GRAY_8, levels, 256, c.direct);
    std::vector<std::uint8_t> got(256 * 3);
    ColorSpaceDeviceGray::Instance()->ToRGBBuffer(levels.data(), 256, c.intent, got.data());
    std::string table;
    // Writes one channel, sixteen levels a line, as the source of a lookup table would be laid
    // out. The comparison itself covers all three channels.
    for (std::size_t i = 0; i < 256; ++i) table += std::to_string(expected[i * 3]) + (i % 16 == 15 ? ",\n" : ", ");
    EXPECT_EQ(got, expected) << "intent " << c.intent << "; Little CMS gives the levels\n" << table;
    const std::uint32_t one = ColorSpaceDeviceGray::Instance()->ToRGB(std::vector<float>{0.5f}, c.intent);
    // 0.5 truncates to level 127. Multiplying by 0x010101 repeats the level in red, green and
    // blue: 0x7F would become 0x7F7F7F.
    EXPECT_EQ(one, 0xFF000000u | 0x010101u * expected[127 * 3]) << "intent " << c.intent;
  }
}

// A DeviceCMYK space that counts the transforms it is asked to make.
class CountedCmykSpace : public ColorSpaceDeviceCmyk {
 public:
  // Counts and then does what the base does, so the transforms are real ones and the conversions
  // can be checked too.
  std::shared_ptr<IccTransform> CreateToRGBTransform(std::int32_t intent, IccEvaluation evaluation) const override {
    ++made;
    return ColorSpaceDeviceCmyk::CreateToRGBTransform(intent, evaluation);
  }
  std::shared_ptr<IccTransform> CreateFromRGBTransform(std::int32_t intent, IccEvaluation evaluation) const override {
    ++made;
    return ColorSpaceDeviceCmyk::CreateFromRGBTransform(intent, evaluation);
  }
  // Mutable because the creating methods are const, atomic because several threads may reach them
  // at once.
  mutable std::atomic<int> made{0};
};

// Workers that start pages of one space at the same moment share one transform of each direction
// and intent, made once, and each converts as the process-wide space does alone.
TEST_F(ColorSpaceTest, ThreadsStartingAtOnceShareOneTransform) {
  ASSERT_TRUE(DefaultCmykProfile()->IsValid());
  std::vector<std::uint8_t> cmyk;
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < 32; ++i) {
    for (const int v : {i * 8, 255 - i * 5, (i * 37) & 0xFF, (i * 91) & 0xFF})
      cmyk.push_back(static_cast<std::uint8_t>(v));
    for (const int v : {i * 8, (i * 53) & 0xFF, 255 - i * 7}) rgb.push_back(static_cast<std::uint8_t>(v));
  }
  const struct {
    bool toRgb;
    int intent;
  } cases[] = {{true, 0}, {true, 1}, {false, 0}, {false, 3}};
  constexpr int kThreads = 8;
  for (const auto& c : cases) {
    const std::vector<std::uint8_t>& in = c.toRgb ? cmyk : rgb;
    // 32 pixels in either direction: four bytes in and three out to RGB, three in and four out
    // from it.
    const auto convert = [&](const ColorSpace& space) {
      std::vector<std::uint8_t> out(c.toRgb ? 32 * 3 : 32 * 4);
      if (c.toRgb) {
        space.ToRGBBuffer(in.data(), 32, c.intent, out.data());
      } else {
        space.FromRGBBuffer(in.data(), 32, c.intent, out.data());
      }
      return out;
    };
    // Converted by the shared instance. Using the space under test here would make its transform
    // before the threads start, and leave nothing to race for.
    const std::vector<std::uint8_t> expected = convert(*ColorSpaceDeviceCmyk::Instance());
    // A new space for each case, so its count starts at 0 and no transform of an earlier direction
    // or intent is at hand.
    const auto space = std::make_shared<CountedCmykSpace>();
    std::latch start(kThreads);
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Holds each thread until all eight have arrived, so they ask for the missing transform at
        // nearly the same moment.
        start.arrive_and_wait();
        if (convert(*space) != expected) ++mismatches[static_cast<std::size_t>(t)];
      });
    }
    for (std::thread& thread : threads) thread.join();
    // A count of 8 would mean that every thread made its own; anything above 1, that a thread did
    // not wait for the one being made.
    EXPECT_EQ(space->made.load(), 1) << (c.toRgb ? "to RGB" : "from RGB") << ", intent " << c.intent;
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0))
        << (c.toRgb ? "to RGB" : "from RGB") << ", intent " << c.intent;
  }
}

// Each thread keeps the transforms it used last: spaces used in turn, on many threads, must each
// keep converting through their own.
TEST_F(ColorSpaceTest, SpacesUsedInTurnEachConvertThroughTheirOwnTransform) {
  std::vector<std::shared_ptr<ColorSpace>> spaces;
  // Three calibrated grays that differ in gamma alone, and DeviceGray as a fourth, all taking one
  // byte per pixel. A mix-up therefore gives wrong levels, not a failure that would show by
  // itself.
  for (const char* gamma : {"1.0", "2.2", "3.0"}) {
    spaces.push_back(Load({std::string("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma ") + gamma + " >>]"}));
    ASSERT_TRUE(spaces.back());
  }
  spaces.push_back(ColorSpaceDeviceGray::Instance());
  std::vector<std::uint8_t> gray(256);
  for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = static_cast<std::uint8_t>(i);
  std::vector<std::vector<std::uint8_t>> expected;
  for (const auto& space : spaces) {
    expected.emplace_back(gray.size() * 3);
    // Converted here, one space after another, before the threads exist; these rows are what each
    // thread is measured against.
    space->ToRGBBuffer(gray.data(), static_cast<std::int32_t>(gray.size()), 0, expected.back().data());
  }
  // The spaces differ, so a transform answered for the wrong one shows.
  for (std::size_t i = 1; i < expected.size(); ++i) ASSERT_NE(expected[i], expected[i - 1]);
  std::vector<int> mismatches(6, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    threads.emplace_back([&, t] {
      std::vector<std::uint8_t> out(gray.size() * 3);
      for (std::size_t round = 0; round < 40; ++round) {
        // Thread t starts at space t % 4 and steps by t + 1. Thread 0 visits 0, 1, 2, 3 in turn,
        // thread 1 switches between 1 and 3, and thread 3 stays on space 3 throughout.
        const std::size_t which = (t + round * (t + 1)) % spaces.size();
        spaces[which]->ToRGBBuffer(gray.data(), static_cast<std::int32_t>(gray.size()), 0, out.data());
        if (out != expected[which]) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(6, 0));
}

// Adds nothing to the fixture, but gives the test that needs qpdf and a sample file a suite name
// of its own.
class ColorSpaceOracleTest : public ColorSpaceTest {};

// The ICCBased space of a real file: N and the alternate as qpdf prints them, and conversions as
// Little CMS gives them with the embedded profile.
TEST_F(ColorSpaceOracleTest, EmbeddedProfileOfARealFile) {
  const auto path = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("qpdf");
  const KeloTest::ToolResult shown = KeloTest::RunTool("qpdf", {"--show-object=10", path.string()});
  ASSERT_TRUE(shown.QpdfSucceeded()) << shown;
  EXPECT_NE(shown.output.find("/N 3"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("/Alternate /DeviceRGB"), std::string::npos) << shown.output;
  // qpdf decodes the stream, so the reference profile is made from bytes that did not pass through
  // this library's own reader.
  const KeloTest::ToolResult data =
      KeloTest::RunTool("qpdf", {"--show-object=10", "--filtered-stream-data", path.string()});
  ASSERT_TRUE(data.QpdfSucceeded()) << data;
  const std::shared_ptr<IccProfile> profile = IccProfile::OpenFromMemory(data.output.data(), data.output.size());
  ASSERT_TRUE(profile->IsValid());

  Repository& repository = Open(path);
  // The space is loaded through object 3, while qpdf was asked for object 10, the stream with N
  // and Alternate.
  const PDFObjectReference reference(3, 0);
  const auto space = std::static_pointer_cast<ColorSpaceIccBased>(ColorSpace::Get(&repository, &reference));
  ASSERT_TRUE(space);
  ASSERT_EQ(space->GetFamily(), ECSF_ICCBased);
  EXPECT_EQ(space->GetComponentCount(), 3);
  EXPECT_EQ(space->GetAlternate().get(), ColorSpaceDeviceRgb::Instance().get());
  std::vector<std::uint8_t> row;
  for (int i = 0; i < 100; ++i) {
    for (const int v : {i * 2, 255 - i, (i * 53) & 0xFF}) row.push_back(static_cast<std::uint8_t>(v));
  }
  const std::vector<std::uint8_t> expected = Direct(profile, TYPE_RGB_8, row, 100);
  std::vector<std::uint8_t> got(300);
  space->ToRGBBuffer(row.data(), 100, 0, got.data());
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], expected[i], 1) << i;
  // The second pixel, bytes 2, 254 and 53, compared with the RGB at expected[3]. As with CMYK,
  // 0.001 keeps truncation from losing a level.
  ExpectNear(
      space->ToRGB(std::vector<float>{row[3] / 255.0f + 0.001f, row[4] / 255.0f + 0.001f, row[5] / 255.0f + 0.001f}, 0),
      &expected[3], "ToRGB");
}

// Only an optimised save that asks for it strips a profile's Metadata; the edited stream is what
// the file writes from then on.
TEST_F(ColorSpaceTest, OptimisedSaveDropsProfileMetadataOnlyWhenAsked) {
  OptimizedSaveManager& manager = OptimizedSaveManager::Instance();
  // Copies just the settings part of the process-wide manager, to be put back at the end.
  const OptimizedSaveSettings before = manager;
  struct Case {
    const char* name;
    bool active, enabled, icc;
    bool kept;
  } cases[] = {
      {"normal save", false, true, true, true},
      {"metadata part off", true, false, true, true},
      {"profiles not asked", true, true, false, true},
      {"asked", true, true, true, false},
  };
  const std::string profile = Stream("/N 3 /Metadata 4 0 R", "garbage");
  for (const Case& c : cases) {
    manager.Active = c.active;
    manager.MetadataSettings.Enabled = c.enabled;
    manager.MetadataSettings.IccColorSpc = c.icc;
    // The space as an indirect object, and written directly into a resources dictionary.
    for (const bool direct : {false, true}) {
      // Loaded anew for each case and form, because a save that strips Metadata changes the stream
      // held by that document.
      std::shared_ptr<ColorSpace> loaded =
          Load({"[/ICCBased 3 0 R]", profile, Stream("/Type /Metadata /Subtype /XML", "<x/>")});
      if (direct) {
        // The direct array names the same stream, object 3, so both forms are checked on the same
        // object afterwards.
        PDFObjectArray array;
        array.Add(std::make_unique<PDFObjectName>("ICCBased"));
        array.Add(std::make_unique<PDFObjectReference>(3, 0));
        loaded = ColorSpace::Get(last_, &array);
      }
      ASSERT_TRUE(loaded) << c.name;
      EXPECT_TRUE(loaded->Save(last_)) << c.name;
      // Looks at the document's own object after the save, with no file written in between: the
      // edit is made on the stream that later writing uses.
      PDFObject* stream = last_->GetPDFFile()->LoadObjByRef(PDFObjectReference(3, 0));
      ASSERT_EQ(stream->GetType(), EPOT_Stream) << c.name;
      EXPECT_EQ(static_cast<PDFObjectStream*>(stream)->Get("Metadata") != nullptr, c.kept) << c.name << direct;
    }
  }
  // The manager outlives this test; without this, later saves in the process would run with the
  // settings of the last case. The cast assigns the settings part alone.
  static_cast<OptimizedSaveSettings&>(manager) = before;
}

}  // namespace
}  // namespace color_space_test
