// Colours: components made within their ranges, colours from arrays, equality by space object,
// and the exact operator text written for each family.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace color_test {
namespace {

using namespace Core;

// A pattern as far as colours are concerned: a resource of the pattern kind.
class FakePattern : public Resource {
 public:
  // The base class gets only the pattern kind. Load and unload do nothing, so two fakes differ by
  // object identity alone, which the equality tests rely on.
  FakePattern() : Resource(ERK_Pattern) {}

 protected:
  void DoLoad(const PDFObject&, Repository*) override {}
  std::unique_ptr<PDFObject> DoSave(Repository*) override { return std::make_unique<PDFObjectName>("P"); }
  void DoUnload() override {}
};

// Each test gets a fresh ten-object PDF on disk, opened as a real document, because Separation,
// Indexed, Lab, Pattern and ICCBased spaces are resolved from file objects rather than built in
// code.
class ColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    const auto path = scratch_ / "colors.pdf";
    // Objects are numbered by their place in this list, starting at 1: the catalog is 1,
    // Separation 4, Indexed 5, Lab 6, uncoloured Pattern 7, ICCBased 8 with its stream 9, and the
    // plain array 10. Inserting an entry shifts the numbers that the tests and the references
    // inside the strings use.
    KeloTest::WriteFile(path, KeloTest::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                  "[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]",
                                  "[/Indexed /DeviceRGB 3 <000000 FF0000 00FF00 0000FF>]",
                                  "[/Lab << /WhitePoint [0.9642 1 0.8249] >>]",
                                  "[/Pattern /DeviceRGB]",
                                  "[/ICCBased 9 0 R]",
                                  "<< /N 1 /Length 0 >>\nstream\n\nendstream",
                                  "[1 0 0]",
                              }));
    DocumentServices services;
    // The colour space factory has to be in place before the services are moved into the document,
    // since the local object is not used after that.
    services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(path));
    store_ = document_->GetRepository();
    page_ = std::make_shared<PageRepository>(store_);
  }

  // Resolves an object of the fixture's file, by number and generation 0, to a colour space. The
  // tests that use it depend on the order of the list in SetUp.
  std::shared_ptr<ColorSpace> Space(int number) {
    const PDFObjectReference reference(number, 0);
    return ColorSpace::Get(store_.get(), &reference);
  }

  // Returns the operator text of one colour. Every call uses the fixture's one page repository, so
  // a resource name written here can be compared with the name that repository gives later.
  std::string Written(const Color& color, bool fill) {
    CMemory_Output_Buffer out;
    color.Write(out, fill, page_.get());
    return out.GetString();
  }

  // Members are destroyed in reverse order, so the page and store handles go first, then the
  // document, and the scratch folder holding its file goes last.
  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
  std::shared_ptr<PageRepository> page_;
};

TEST_F(ColorTest, ComponentsWithinTheirRanges) {
  EXPECT_EQ(Color::CreateRGB(1.5f, -0.2f, 0.5f)->GetComponents(), (std::vector<float>{1, 0, 0.5f}));
  // An empty list still yields a full set of components: the one Indexed component starts at 0.
  EXPECT_EQ(Color(Space(5), std::vector<float>{}).GetComponents(), (std::vector<float>{0}));
  EXPECT_EQ(Color(Space(5), std::vector<float>{9}).GetComponents(), (std::vector<float>{3}))
      << "index limited to hival";
  // Only L is given. The missing a and b take the minimum of their range, not zero; with no Range
  // entry in object 6 that range is -100 to 100, hence -100 twice.
  EXPECT_EQ(Color(Space(6), std::vector<float>{50}).GetComponents(), (std::vector<float>{50, -100, -100}));
  EXPECT_EQ(Color(Space(4), 0xFF808080u).GetComponents().size(), 1u) << "a Separation colour made from RGB";
  // With no values passed at all, the Separation space supplies its own initial tint of 1, unlike
  // the empty list for Indexed above, which gives 0.
  EXPECT_EQ(Color(Space(4)).GetComponents(), (std::vector<float>{1}));
  // Index 7 lies far past gray's single component, and the query still answers 1 instead of
  // failing.
  EXPECT_EQ(Color::CreateGray(0.5f)->GetRangeMax(7), 1.0f);
}

// The number of entries picks the device space: one gives gray, three RGB, four CMYK. Two entries,
// an entry that is not a number, or an object that is not an array give no colour.
TEST_F(ColorTest, FromArray) {
  struct Case {
    const char* array;
    std::int32_t family;  // -1: no colour
  };
  for (const Case& c : std::vector<Case>{{"[0.2 0.4]", -1},
                                         {"[1 0 0]", ECSF_DeviceRGB},
                                         {"[1 0 /X]", -1},
                                         {"[0.5]", ECSF_DeviceGray},
                                         {"[0 0 0 1]", ECSF_DeviceCMYK},
                                         {"5", -1}}) {
    const std::string text = c.array;
    std::unique_ptr<PDFObject> object;
    if (text == "5") {
      object = std::make_unique<PDFObjectInt>(5);
    } else {
      auto array = std::make_unique<PDFObjectArray>();
      // A small tokenizer turns the text into objects. It starts after the opening bracket and
      // cuts at each space or at the closing bracket: in "[1 0 /X]" the tokens span 1-2, 3-4 and
      // 5-7, then position becomes 8, past the limit of 7, and the loop ends.
      std::size_t position = 1;
      while (position < text.size() - 1) {
        const std::size_t end = text.find_first_of(" ]", position);
        const std::string token = text.substr(position, end - position);
        // A leading slash makes a name, stored without the slash; any other token must parse as a
        // number, or std::stof throws.
        if (token[0] == '/') {
          array->Add(std::make_unique<PDFObjectName>(token.substr(1)));
        } else {
          array->Add(std::make_unique<PDFObjectReal>(std::stof(token)));
        }
        position = end + 1;
      }
      object = std::move(array);
    }
    const std::shared_ptr<Color> color = Color::FromArray(object.get(), store_.get());
    if (c.family < 0) {
      EXPECT_FALSE(color) << c.array;
    } else {
      ASSERT_TRUE(color) << c.array;
      EXPECT_EQ(color->GetSpace()->GetFamily(), c.family) << c.array;
    }
  }
  // Object 10 is the array [1 0 0], so this checks that a reference is followed through the store
  // before the entries are counted. The result is opaque red, with alpha in the top byte.
  const PDFObjectReference red(10, 0);
  const std::shared_ptr<Color> color = Color::FromArray(&red, store_.get());
  ASSERT_TRUE(color);
  EXPECT_EQ(color->GetRGB(0), 0xFFFF0000u);
}

TEST_F(ColorTest, EqualityIsBySpaceObject) {
  // A separately made RGB space has the same family and components as the shared instance, yet its
  // colours must compare unequal, because spaces are compared by object.
  const auto privateRgb = std::make_shared<ColorSpaceDeviceRgb>();
  EXPECT_TRUE(Color::CreateRGB(1, 0, 0)->Equals(Color::CreateRGB(1, 0, 0)));
  EXPECT_FALSE(Color(privateRgb, std::vector<float>{1, 0, 0}).Equals(Color::CreateRGB(1, 0, 0)));
  EXPECT_FALSE(Color::CreateRGB(1, 0, 0)->Equals(Color::CreateRGB(1, 0, 0.5f)));
  const auto pattern = std::make_shared<FakePattern>();
  const auto coloured = std::make_shared<Color>(ColorSpacePattern::Instance(), pattern, std::vector<float>{});
  EXPECT_TRUE(Color(ColorSpacePattern::Instance(), pattern, {}).Equals(coloured));
  // Pattern colours follow the same rule: the same pattern object is equal, a second one of the
  // same kind is not.
  EXPECT_FALSE(Color(ColorSpacePattern::Instance(), std::make_shared<FakePattern>(), {}).Equals(coloured));
  // A pattern has no single RGB value, so the answer is 0, with alpha zero as well.
  EXPECT_EQ(coloured->GetRGB(0), 0u);
}

// EqualsMade answers what Equals would of the colour made from the values, for values limited to
// their ranges, missing or extra, in spaces of every kind of range.
TEST_F(ColorTest, EqualsMadeAnswersAsEqualsOfTheColourMade) {
  const float nan = std::nanf("");
  // The first space and values make the colour that is held; the second pair is what it is
  // compared with, once as raw values and once as a finished colour.
  struct Case {
    const char* name;
    std::shared_ptr<ColorSpace> heldSpace;
    std::vector<float> held;
    std::shared_ptr<ColorSpace> space;
    std::vector<float> values;
  };
  const std::shared_ptr<ColorSpace> rgb = ColorSpaceDeviceRgb::Instance();
  const std::shared_ptr<ColorSpace> gray = ColorSpaceDeviceGray::Instance();
  const Case cases[] = {
      {"the same values", rgb, {0.2f, 0.4f, 0.6f}, rgb, {0.2f, 0.4f, 0.6f}},
      {"one value other", rgb, {0.2f, 0.4f, 0.6f}, rgb, {0.2f, 0.4f, 0.7f}},
      {"values past the range", rgb, {1, 0, 0.5f}, rgb, {1.5f, -0.2f, 0.5f}},
      {"a value not a number", gray, {0}, gray, {nan}},
      {"minus zero", gray, {0}, gray, {-0.0f}},
      {"values missing", rgb, {0.5f, 0, 0}, rgb, {0.5f}},
      {"values beyond the space's", gray, {0.5f}, gray, {0.5f, 0.9f}},
      {"an equal space that is another object", std::make_shared<ColorSpaceDeviceRgb>(), {1, 0, 0}, rgb, {1, 0, 0}},
      {"gray and RGB", gray, {0}, rgb, {0, 0, 0}},
      {"an index past hival", Space(5), {3}, Space(5), {9}},
      {"Lab's own ranges", Space(6), {50, -100, -100}, Space(6), {50, -300, -100}},
      {"Lab's own ranges, another value", Space(6), {50, -100, -100}, Space(6), {50, -90, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color held(c.heldSpace, c.held);
    // No fixed answer is stored in the table: the slower route, making the colour and calling
    // Equals, is the reference. For Lab values {50, -300, -100} the made colour is limited to {50,
    // -100, -100}, so both routes must report a match.
    EXPECT_EQ(held.EqualsMade(c.space, c.values), held.Equals(std::make_shared<Color>(c.space, c.values)));
  }
  const auto pattern = std::make_shared<FakePattern>();
  const Color patterned(ColorSpacePattern::Instance(), pattern, {});
  // Space and values agree here, but the held colour also has a pattern, which bare values cannot
  // supply, so the answer must be false.
  EXPECT_FALSE(patterned.EqualsMade(ColorSpacePattern::Instance(), {})) << "a pattern colour is never made anew";
}

TEST_F(ColorTest, WritesTheOperatorsOfEachFamily) {
  const auto pattern = std::make_shared<FakePattern>();
  const auto separation = Space(4);
  const auto indexed = Space(5);
  const auto lab = Space(6);
  const auto underlying = Space(7);
  const auto icc = Space(8);
  // Stops the test early if a space did not resolve, since the table below builds colours from all
  // five.
  ASSERT_TRUE(separation && indexed && lab && underlying && icc);
  // Adding a resource returns its name on the page. The comparison relies on a resource that is
  // already registered getting the same name again.
  const auto name = [&](const std::shared_ptr<Resource>& resource) { return "/" + page_->AddResource(resource); };

  struct Case {
    const char* what;
    Color color;
    bool fill;
    std::string expected;  // $S stands for the space's name, $P for the pattern's
  };
  // Lower-case operators fill and upper-case ones stroke. Device colours need one operator, while
  // the other families first select their space and then set components, with sc for Indexed and
  // Lab and scn for Separation, ICCBased and patterns. Whole numbers keep a decimal, as in 1.0.
  const std::vector<Case> cases = {
      {"gray fill", Color(ColorSpaceDeviceGray::Instance(), std::vector<float>{0.5f}), true, "0.5 g\n"},
      {"RGB stroke", *Color::CreateRGB(1, 0, 0.25f), false, "1.0 0.0 0.25 RG\n"},
      {"CMYK fill", *Color::CreateCMYK(0, 0, 0, 1), true, "0.0 0.0 0.0 1.0 k\n"},
      {"Separation stroke", Color(separation, std::vector<float>{0.5f}), false, "$S CS\n0.5 SCN\n"},
      {"Indexed fill", Color(indexed, std::vector<float>{2}), true, "$S cs\n2.0 sc\n"},
      {"Lab fill", Color(lab, std::vector<float>{50, 10, -10}), true, "$S cs\n50.0 10.0 -10.0 sc\n"},
      {"ICCBased fill", Color(icc, std::vector<float>{0.25f}), true, "$S cs\n0.25 scn\n"},
      {"coloured pattern", Color(ColorSpacePattern::Instance(), pattern, {}), true, "/Pattern cs$P scn\n"},
      {"uncoloured pattern", Color(underlying, pattern, {1, 0.5f, 0}), false, "$S CS\n1.0 0.5 0.0 $P SCN\n"},
  };
  for (const Case& c : cases) {
    // The colour is written before its names are looked up, so the registration done by Write
    // itself is what the lookup finds.
    const std::string written = Written(c.color, c.fill);
    std::string expected = c.expected;
    // Both placeholders are two characters long and occur at most once per row, so a single
    // replacement each is enough. The inserted name brings its own slash, which is why "cs$P"
    // needs no space.
    if (const auto at = expected.find("$S"); at != std::string::npos) expected.replace(at, 2, name(c.color.GetSpace()));
    if (const auto at = expected.find("$P"); at != std::string::npos) expected.replace(at, 2, name(pattern));
    EXPECT_EQ(written, expected) << c.what;
  }
  EXPECT_TRUE(page_->GetResourceName(ColorSpacePattern::Instance()).empty() ||
              page_->GetResourceName(ColorSpacePattern::Instance()) == "Pattern")
      << "a coloured pattern does not register the Pattern space";
}

}  // namespace
}  // namespace color_test
