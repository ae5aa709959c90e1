#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>

#include "common/text_conversion.h"
#include "panekit/dom/jquery_host.h"
#include "panekit/engine/tests/recording_painter.h"
#include "panekit/localization/html_localizer.h"
#include "panekit/localization/localizer.h"

namespace localizer_test {
namespace {

class BytesItem final : public Panekit::IStorageItem {
 public:
  explicit BytesItem(std::string bytes) : bytes_(std::move(bytes)) {}
  unsigned int Size() override { return static_cast<unsigned int>(bytes_.size()); }
  unsigned char* Pointer() override {
    return bytes_.empty() ? nullptr : reinterpret_cast<unsigned char*>(bytes_.data());
  }

 private:
  std::string bytes_;
};

// Files by name, written as UTF-16 little-endian with a byte-order mark.
class TableStorage final : public Panekit::IStorage {
 public:
  void Put(const std::wstring& name, const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    files_[name] = bytes;
  }
  void PutBytes(const std::wstring& name, std::string bytes) { files_[name] = std::move(bytes); }
  boost::shared_ptr<Panekit::IStorageItem> Load(const std::wstring& name) override {
    const auto found = files_.find(name);
    return boost::make_shared<BytesItem>(found == files_.end() ? std::string() : found->second);
  }

 private:
  std::map<std::wstring, std::string> files_;
};

const wchar_t* const Languages =
    L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<locales>\r\n"
    L"<locale id=\"0\" string-id=\"en\" name=\"English\" locale-name=\"C\" nplurals=\"2\"><default/></locale>\r\n"
    L"<locale id=\"1\" string-id=\"fr\" name=\"Fran&#231;ais\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"2\" string-id=\"de\" name=\"Deutsch\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"3\" string-id=\"es\" name=\"Espa\u00F1ol\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"4\" string-id=\"it\" name=\"Italiano\" nplurals=\"2\"><disabled/></locale>\r\n"
    L"<locale id=\"5\" string-id=\"ja\" name=\"\u65E5\u672C\u8A9E\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"6\" string-id=\"ru\" name=\"\u0420\u0443\u0441\u0441\u043A\u0438\u0439\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"7\" string-id=\"pt\" name=\"Portugu\u00EAs\" nplurals=\"2\"/>\r\n"
    L"<locale id=\"8\" string-id=\"zh\" name=\"\u4E2D\u6587\" nplurals=\"2\"/>\r\n"
    L"</locales>\r\n";

const wchar_t* const Texts =
    L"<localization>\r\n"
    L"<string><token>View</token><fr>Affichage</fr><de>Ansicht</de><ru>\u0412\u0438\u0434</ru></string>\r\n"
    L"<string><token>%1% files</token><en>one file</en><en_2>%1% files</en_2><fr>%1% fichier</fr>"
    L"<fr_2>%1% fichiers</fr_2><ru>\u0444\u0430\u0439\u043B</ru><ru_2>\u0444\u0430\u0439\u043B\u044B</ru_2>"
    L"<ja>\u30D5\u30A1\u30A4\u30EB</ja><ja_2>\u30D5\u30A1\u30A4\u30EB\u305F\u3061</ja_2></string>\r\n"
    L"<string><token>Empty</token><fr></fr></string>\r\n"
    L"<string><token>Markup</token><fr><![CDATA[<b>gras</b> &amp; fin]]></fr></string>\r\n"
    L"<string><token>Twice</token><fr>first</fr></string>\r\n"
    L"<string><token>Twice</token><fr>second</fr></string>\r\n"
    L"<string><fr>no token</fr></string>\r\n"
    L"</localization>\r\n";

struct Fixture {
  boost::shared_ptr<TableStorage> storage = boost::make_shared<TableStorage>();
  boost::shared_ptr<Panekit::Localizer> localizer = boost::make_shared<Panekit::Localizer>();
  std::vector<std::wstring> changes;

  Fixture() {
    storage->Put(L"localization.xml", Languages);
    storage->Put(L"string.xml", Texts);
    localizer->AttachOnLocaleChanged(
        [this](boost::shared_ptr<Panekit::ILocale> l) { changes.push_back(l->StringId()); });
    localizer->Load(storage);
  }
};

TEST(PanekitLocalizerTest, ReadsTheLanguageList) {
  Fixture f;
  ASSERT_TRUE(f.localizer->IsLoaded());
  ASSERT_TRUE(f.localizer->GetLocale());
  EXPECT_EQ(f.localizer->GetLocale()->StringId(), L"en");
  std::wstring codes;
  for (const auto& locale : f.localizer->GetLocaleList()) codes += locale->StringId() + L" ";
  EXPECT_EQ(codes, L"en fr de es ja ru pt zh ");  // it is disabled
  EXPECT_EQ(f.localizer->GetLocaleList()[1]->Name(), L"Fran\u00E7ais");
  EXPECT_TRUE(f.changes.empty());
  EXPECT_TRUE(f.localizer->SetLocaleId(4u));  // a disabled language can still be chosen
  EXPECT_EQ(f.localizer->GetLocaleId(), 4u);
  EXPECT_FALSE(f.localizer->SetLocaleId(9u));
  EXPECT_FALSE(f.localizer->SetLocaleId(L"xx"));
  EXPECT_EQ(f.localizer->GetLocaleId(), 4u);
  EXPECT_NO_THROW(f.localizer->GetLocaleList()[0]->StdLocale());
}

TEST(PanekitLocalizerTest, PluralRulesPerLanguage) {
  Fixture f;
  const struct {
    const wchar_t* language;
    std::int64_t count;
    const wchar_t* text;
  } cases[] = {
      {L"en", 1, L"one file"},
      {L"en", 0, L"%1% files"},
      {L"en", 2, L"%1% files"},
      {L"fr", 0, L"%1% fichier"},
      {L"fr", 1, L"%1% fichier"},
      {L"fr", -3, L"%1% fichier"},
      {L"fr", 2, L"%1% fichiers"},
      {L"ru", 1, L"\u0444\u0430\u0439\u043B"},
      {L"ru", 5, L"\u0444\u0430\u0439\u043B\u044B"},
      {L"ja", 1, L"\u30D5\u30A1\u30A4\u30EB"},
      {L"ja", 2, L"\u30D5\u30A1\u30A4\u30EB\u305F\u3061"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(f.localizer->SetLocaleId(c.language));
    EXPECT_EQ(f.localizer->GetString(L"%1% files", c.count), c.text) << c.count;
  }
}

TEST(PanekitLocalizerTest, LooksUpTextsAndSignalsChangesOnce) {
  Fixture f;
  EXPECT_TRUE(f.localizer->SetLocaleId(L"en"));  // already current: no signal
  EXPECT_TRUE(f.changes.empty());
  ASSERT_TRUE(f.localizer->SetLocaleId(1u));
  EXPECT_TRUE(f.localizer->SetLocaleId(1u));
  EXPECT_EQ(f.changes, std::vector<std::wstring>{L"fr"});
  EXPECT_EQ(f.localizer->GetString(L"View"), L"Affichage");
  EXPECT_EQ(f.localizer->GetString(L"Empty"), L"[N/A]");
  EXPECT_EQ(f.localizer->GetString(L"Markup"), L"<b>gras</b> &amp; fin");
  EXPECT_EQ(f.localizer->GetString(L"Twice"), L"second");
  const std::wstring& missing = f.localizer->GetString(L"No such token");
  EXPECT_EQ(missing, L"No such token");
  EXPECT_EQ(&f.localizer->GetString(L"No such token"), &missing);
  ASSERT_TRUE(f.localizer->SetLocaleId(L"zh"));  // no texts at all: the tokens show
  EXPECT_EQ(f.localizer->GetString(L"View"), L"View");
  EXPECT_EQ(f.changes, (std::vector<std::wstring>{L"fr", L"zh"}));
  EXPECT_EQ(Panekit::Localizer::KeyHash(L""), 0u);
  EXPECT_NE(Panekit::Localizer::KeyHash(L"View"), Panekit::Localizer::KeyHash(L"Vie"));
}

TEST(PanekitLocalizerTest, MalformedOrMissingTablesKeepThePreviousLanguage) {
  Fixture f;
  ASSERT_TRUE(f.localizer->SetLocaleId(L"fr"));
  f.storage->Put(L"string.xml", L"<localization><string><token>View</token><de>Ansicht</de>");
  EXPECT_FALSE(f.localizer->SetLocaleId(L"de"));
  EXPECT_EQ(f.localizer->GetLocale()->StringId(), L"fr");
  EXPECT_EQ(f.localizer->GetString(L"View"), L"Affichage");
  EXPECT_EQ(f.changes, std::vector<std::wstring>{L"fr"});
  // A language list that is no XML, or too large, changes nothing either.
  f.storage->PutBytes(L"localization.xml", "\xFF\xFE<\0x\0");
  f.localizer->Load(f.storage);
  EXPECT_EQ(f.localizer->GetLocale()->StringId(), L"fr");
  EXPECT_EQ(f.localizer->GetLocaleList().size(), 8u);
  f.storage->PutBytes(L"localization.xml", std::string((16u << 20) + 2, ' '));
  f.localizer->Load(f.storage);
  EXPECT_EQ(f.localizer->GetLocaleList().size(), 8u);
}

// A texts file nesting 150,000 elements behind a comment of end tags is refused as malformed, and
// "</" in a comment or an attribute value closes nothing in a good one.
TEST(PanekitLocalizerTest, NestingIsCountedOnRealElementsOnly) {
  Fixture f;
  ASSERT_TRUE(f.localizer->SetLocaleId(L"fr"));
  std::wstring deep = L"<!--";
  for (int i = 0; i < 150000; ++i) deep += L"</";
  deep += L"--><localization>";
  for (int i = 0; i < 150000; ++i) deep += L"<string>";
  f.storage->Put(L"string.xml", deep);
  EXPECT_FALSE(f.localizer->SetLocaleId(L"de"));
  EXPECT_EQ(f.localizer->GetString(L"View"), L"Affichage");
  f.storage->Put(L"string.xml",
                 L"<!-- </localization></localization> --><localization note=\"</a></a>\">"
                 L"<string><token>View</token><de>Ansicht</de></string></localization>");
  ASSERT_TRUE(f.localizer->SetLocaleId(L"de"));
  EXPECT_EQ(f.localizer->GetString(L"View"), L"Ansicht");
}

TEST(PanekitLocalizerTest, TwoDefaultsMakeTheLaterCurrent) {
  auto storage = boost::make_shared<TableStorage>();
  storage->Put(L"localization.xml",
               L"<l><a id='3' string-id='de' nplurals='2'><default/></a><b id='7' string-id='fr' "
               L"nplurals='2'><default/></b></l>");
  storage->Put(L"string.xml", Texts);
  Panekit::Localizer localizer;
  localizer.Load(storage);
  EXPECT_EQ(localizer.GetLocaleId(), 7u);
  EXPECT_EQ(localizer.GetString(L"View"), L"Affichage");
}

TEST(PanekitHtmlLocalizerTest, PageTextsFollowTheLanguage) {
  Fixture f;
  PanekitTest::RecordingPainter painter;
  const std::shared_ptr<Panekit::Engine::HtmlDocument> document = Panekit::Engine::MakeHtmlDocument(painter);
  document->Load(
      "<html><body><p id='v' localize>View</p><span id='m' localize token='Markup'>x</span>"
      "<b id='n' localize>Nothing known</b><i id='u'>View</i></body></html>",
      "file:///page.html", {});
  const jquery::host page(document);
  Panekit::HtmlLocalizer html;
  ASSERT_TRUE(f.localizer->SetLocaleId(L"fr"));
  Panekit::HtmlLocalizer::LocalizeDocument(f.localizer, f.localizer->GetLocale(), document);
  EXPECT_EQ(document->MediaVariable("locale"), "fr");
  EXPECT_EQ(page.query("#v").text(), L"Affichage");
  EXPECT_EQ(page.query("#v").attr("token"), L"View");
  EXPECT_EQ(page.query("#m").html(false), L"<b>gras</b> &amp; fin");
  EXPECT_EQ(page.query("#n").text(), L"Nothing known");
  EXPECT_EQ(page.query("#u").text(), L"View");
  // The second language translates from the kept token, not from the French now shown.
  ASSERT_TRUE(f.localizer->SetLocaleId(L"de"));
  Panekit::HtmlLocalizer::LocalizeDocument(f.localizer, f.localizer->GetLocale(), document);
  EXPECT_EQ(document->MediaVariable("locale"), "de");
  EXPECT_EQ(page.query("#v").text(), L"Ansicht");
  EXPECT_EQ(page.query("#m").text(), L"Markup");
  html.Localize(f.localizer->GetLocale(), nullptr);
}

}  // namespace
}  // namespace localizer_test
