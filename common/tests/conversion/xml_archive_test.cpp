#include "common/conversion/xml_archive.h"

#include <gtest/gtest.h>

#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "common/conversion/archive_error.h"
#include "common/conversion/event_names.h"
#include "common/text_conversion.h"

// Boost.Serialization's own form of the records, to check that texts of its XML archives read.
namespace xml_archive_test {
struct BoostSession {
  std::uint32_t SessionId = 0;
};
}  // namespace xml_archive_test
BOOST_CLASS_TRACKING(Common::Conversion::ConversionSettings, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Common::Conversion::ConversionContext, boost::serialization::track_never)
BOOST_CLASS_TRACKING(xml_archive_test::BoostSession, boost::serialization::track_never)

namespace boost::serialization {
template <class Archive>
void serialize(Archive& ar, Common::Conversion::ConversionSettings& s, unsigned) {
  ar& make_nvp("ChooseFile", s.ChooseFile);
  ar& make_nvp("ShowResultingPDF", s.ShowResultingPDF);
  ar& make_nvp("SendMailAfterConvert", s.SendMailAfterConvert);
  ar& make_nvp("OutputFile", s.OutputFile);
  ar& make_nvp("ShowBaloon", s.ShowBaloon);
  ar& make_nvp("Office", s.Office);
  ar& make_nvp("DisableSetDefaultPrinter", s.DisableSetDefaultPrinter);
}
template <class Archive>
void serialize(Archive& ar, xml_archive_test::BoostSession& s, unsigned) {
  ar& make_nvp("SessionId", s.SessionId);
}
template <class Archive>
void serialize(Archive& ar, Common::Conversion::ConversionContext& c, unsigned) {
  xml_archive_test::BoostSession session{c.Session.SessionId};
  ar& make_nvp("ConversionSetts", c.ConversionSetts);
  ar& make_nvp("SessionIdContext", session);
  ar& make_nvp("ConversionId", c.ConversionId);
  ar& make_nvp("NeedResponse", c.NeedResponse);
  ar& make_nvp("PsFile", c.PsFile);
}
}  // namespace boost::serialization

namespace xml_archive_test {
namespace {

using Common::FromXmlArchive;
using Common::ToXmlArchive;
using Common::Aidwarden::PreviewerSwitcherContext;
using Common::Conversion::ArchiveError;
using Common::Conversion::ClientSettings;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using Common::Conversion::GuidSource;

using Guid = std::array<std::uint8_t, 16>;

GuidSource FixedGuid() {
  return [] {
    return std::optional<Guid>(
        Guid{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xA8, 0xB9, 0xCA, 0xDB, 0xEC, 0xFD, 0x0E, 0x0F});
  };
}

GuidSource FailingGuid() {
  return [] { return std::optional<Guid>(); };
}

ConversionContext DefaultJobInSession1() {
  ConversionContext job(ConversionSettings(), FixedGuid());
  job.Session.SessionId = 1;
  return job;
}

// The text every service and client exchanges for the default job of session 1.
constexpr char kDefaultJobText[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
    "<!DOCTYPE boost_serialization>\n"
    "<boost_serialization signature=\"serialization::archive\" version=\"8\">\n"
    "<val class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
    "\t<ConversionSetts class_id=\"1\" tracking_level=\"0\" version=\"0\">\n"
    "\t\t<ChooseFile>1</ChooseFile>\n"
    "\t\t<ShowResultingPDF>1</ShowResultingPDF>\n"
    "\t\t<SendMailAfterConvert>0</SendMailAfterConvert>\n"
    "\t\t<OutputFile></OutputFile>\n"
    "\t\t<ShowBaloon>1</ShowBaloon>\n"
    "\t\t<Office>0</Office>\n"
    "\t\t<DisableSetDefaultPrinter>0</DisableSetDefaultPrinter>\n"
    "\t</ConversionSetts>\n"
    "\t<SessionIdContext class_id=\"2\" tracking_level=\"0\" version=\"0\">\n"
    "\t\t<SessionId>1</SessionId>\n"
    "\t</SessionIdContext>\n"
    "\t<ConversionId>{00010203-0405-0607-A8B9-CADBECFD0E0F}</ConversionId>\n"
    "\t<NeedResponse>0</NeedResponse>\n"
    "\t<PsFile></PsFile>\n"
    "</val>\n"
    "</boost_serialization>\n";

void ExpectSameJob(const ConversionContext& a, const ConversionContext& b) {
  EXPECT_EQ(ToXmlArchive(a), ToXmlArchive(b));
  EXPECT_EQ(a.ConversionSetts.OutputFile, b.ConversionSetts.OutputFile);
  EXPECT_EQ(a.ConversionId, b.ConversionId);
}

TEST(XmlArchiveTest, RecordsAndTheirTexts) {
  struct Case {
    const char* name;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the default job of session 1 is the exchanged text, byte for byte",
       [] { EXPECT_EQ(kDefaultJobText, ToXmlArchive(DefaultJobInSession1())); }},
      {"the default job reads back",
       [] {
         ConversionContext read;
         FromXmlArchive(kDefaultJobText, read);
         ExpectSameJob(DefaultJobInSession1(), read);
         EXPECT_EQ(1u, read.Session.SessionId);
       }},
      {"an output path with the five escaped characters travels escaped and reads back unchanged",
       [] {
         ConversionContext job = DefaultJobInSession1();
         job.ConversionSetts.SetOutputFile(L"/home/u/R&D <\"x\"> 'y' \u00e9\u4e2d.pdf");
         const std::string text = ToXmlArchive(job);
         EXPECT_NE(std::string::npos,
                   text.find("<OutputFile>/home/u/R&amp;D &lt;&quot;x&quot;&gt; &apos;y&apos; \xc3\xa9\xe4\xb8\xad.pdf"
                             "</OutputFile>"));
         ConversionContext read;
         FromXmlArchive(text, read);
         EXPECT_EQ(job.ConversionSetts.OutputFile, read.ConversionSetts.OutputFile);
       }},
      {"SessionIdContext is class 1 in a switch request, its SessionId line two tabs deep",
       [] {
         PreviewerSwitcherContext request;
         request.mozillaPreviewer = true;
         request.sessionId = 7;
         const std::string text = ToXmlArchive(request);
         EXPECT_NE(std::string::npos,
                   text.find("\t<Mozilla>1</Mozilla>\n\t<IE>0</IE>\n\t<Outlook>0</Outlook>\n"
                             "\t<SessionIdContext class_id=\"1\" tracking_level=\"0\" "
                             "version=\"0\">\n\t\t<SessionId>7</SessionId>\n\t</SessionIdContext>\n"));
         PreviewerSwitcherContext read;
         FromXmlArchive(text, read);
         EXPECT_TRUE(read.mozillaPreviewer);
         EXPECT_FALSE(read.internetExplorerPreviewer);
         EXPECT_EQ(7u, read.sessionId);
       }},
      {"two jobs get two identifiers in registry form, and so two pairs of events",
       [] {
         const ConversionContext first{ConversionSettings()};
         const ConversionContext second{ConversionSettings()};
         EXPECT_NE(first.ConversionId, second.ConversionId);
         EXPECT_NE(Common::Conversion::GetSuccessEventName(first.ConversionId),
                   Common::Conversion::GetSuccessEventName(second.ConversionId));
         for (const std::wstring& id : {first.ConversionId, second.ConversionId}) {
           ASSERT_EQ(38u, id.size());
           for (std::size_t i = 0; i < id.size(); ++i) {
             const wchar_t c = id[i];
             if (i == 0) {
               EXPECT_EQ(L'{', c);
             } else if (i == 37) {
               EXPECT_EQ(L'}', c);
             } else if (i == 9 || i == 14 || i == 19 || i == 24) {
               EXPECT_EQ(L'-', c);
             } else {
               EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')) << i;
             }
           }
         }
       }},
      {"without GUIDs two jobs share the identifier ConversionId and its events",
       [] {
         const ConversionContext first(ConversionSettings(), FailingGuid());
         ConversionContext second = DefaultJobInSession1();
         second.NewConversionId(FailingGuid());
         EXPECT_EQ(L"ConversionId", first.ConversionId);
         EXPECT_EQ(L"ConversionId", second.ConversionId);
         EXPECT_EQ(L"Global\\success_ConversionId", Common::Conversion::GetSuccessEventName(second.ConversionId));
         EXPECT_EQ(L"Global\\fail_ConversionId", Common::Conversion::GetFailEventName(second.ConversionId));
       }},
      {"a job copies its settings, takes the current session, wants no response and has no PostScript file",
       [] {
         ConversionSettings settings;
         settings.SetChooseFile(false);
         settings.SetOutputFile(L"/tmp/a.pdf");
         const ConversionContext job(settings, FixedGuid());
         EXPECT_FALSE(job.ConversionSetts.ChooseFile);
         EXPECT_EQ(L"/tmp/a.pdf", job.ConversionSetts.OutputFile);
         EXPECT_EQ(Common::SessionIdContext().SessionId, job.Session.SessionId);
         EXPECT_FALSE(job.NeedResponse);
         EXPECT_EQ(L"", job.PsFile);
       }},
      {"ClientSettings is five lines at one tab and keeps its five fields",
       [] {
         ClientSettings settings;
         settings.OpenAfterConverting = false;
         settings.ShowToolbarButtons = false;
         settings.SessionID = 4294967295u;
         settings.ApplicationName = L"Writer & Calc";
         const std::string text = ToXmlArchive(settings);
         EXPECT_NE(std::string::npos, text.find("<val class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
                                                "\t<OpenAfterConverting>0</OpenAfterConverting>\n"
                                                "\t<ChooseFileName>1</ChooseFileName>\n"
                                                "\t<ShowToolbarButtons>0</ShowToolbarButtons>\n"
                                                "\t<SessionID>4294967295</SessionID>\n"
                                                "\t<ApplicationName>Writer &amp; Calc</ApplicationName>\n</val>\n"));
         ClientSettings read;
         read.ChooseFileName = false;
         FromXmlArchive(text, read);
         EXPECT_FALSE(read.OpenAfterConverting);
         EXPECT_TRUE(read.ChooseFileName);
         EXPECT_FALSE(read.ShowToolbarButtons);
         EXPECT_EQ(4294967295u, read.SessionID);
         EXPECT_EQ(L"Writer & Calc", read.ApplicationName);
       }},
      {"a fresh ClientSettings has everything on for the current session and no application",
       [] {
         const ClientSettings settings;
         EXPECT_TRUE(settings.OpenAfterConverting && settings.ChooseFileName && settings.ShowToolbarButtons);
         EXPECT_EQ(Common::SessionIdContext().SessionId, settings.SessionID);
         EXPECT_EQ(L"", settings.ApplicationName);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

// What Boost.Serialization 1.74's wide XML archive writes for the same job.
std::string BoostText(const ConversionContext& job) {
  std::wostringstream stream;
  {
    boost::archive::xml_woarchive archive(stream);
    ConversionContext copy = job;
    archive << boost::serialization::make_nvp("val", copy);
  }
  return Common::WideToUtf8(stream.str());
}

TEST(XmlArchiveTest, TextsOfBoostsArchiveRead) {
  ConversionContext job = DefaultJobInSession1();
  job.ConversionSetts.SetOutputFile(L"/home/u/R&D <1>.pdf");
  job.ConversionSetts.SetSendMailAfterConvert(true);
  const std::string text = BoostText(job);
  ASSERT_NE(std::string::npos, text.find("version=\"18\"")) << text;
  ConversionContext read;
  FromXmlArchive(text, read);
  ExpectSameJob(job, read);
}

// A printed document's title travels with the job only when it has one: without it the text is
// the record's first form, Boost's archive included, and either form reads.
TEST(XmlArchiveTest, ATitleIsWrittenOnlyWhenTheJobHasOne) {
  ConversionContext job = DefaultJobInSession1();
  const std::string plain = ToXmlArchive(job);
  EXPECT_EQ(plain.find("<Title>"), std::string::npos) << plain;
  job.ConversionSetts.Title = L"Документы <1 & 2> Café";
  const std::string titled = ToXmlArchive(job);
  const std::string expected = Common::WideToUtf8(L"<Title>Документы &lt;1 &amp; 2&gt; Café</Title>");
  ASSERT_NE(titled.find(expected), std::string::npos) << titled;
  EXPECT_LT(titled.find("</DisableSetDefaultPrinter>"), titled.find("<Title>"));
  ConversionContext read;
  FromXmlArchive(titled, read);
  EXPECT_EQ(read.ConversionSetts.Title, job.ConversionSetts.Title);
  ExpectSameJob(job, read);
  // The text without it (as Boost's archive writes the record) leaves a title read before empty.
  FromXmlArchive(BoostText(DefaultJobInSession1()), read);
  EXPECT_EQ(read.ConversionSetts.Title, L"");
  ConversionSettings settings;
  settings.Title = L"x";
  ConversionSettings back;
  FromXmlArchive(ToXmlArchive(settings), back);
  EXPECT_EQ(back.Title, L"x");
  // The name of the print a job waits for goes the same way, after the title, with or without it.
  for (const std::wstring& title : {std::wstring(), std::wstring(L"Café")}) {
    ConversionContext waiting = DefaultJobInSession1();
    waiting.ConversionSetts.Title = title;
    waiting.ConversionSetts.PrintTitle = L"Документы <1>.ps";
    const std::string text = ToXmlArchive(waiting);
    ASSERT_NE(text.find(Common::WideToUtf8(L"<PrintTitle>Документы &lt;1&gt;.ps</PrintTitle>")), std::string::npos)
        << text;
    EXPECT_LT(text.find("</DisableSetDefaultPrinter>"), text.find("<PrintTitle>"));
    ConversionContext again;
    FromXmlArchive(text, again);
    EXPECT_EQ(again.ConversionSetts.PrintTitle, waiting.ConversionSetts.PrintTitle);
    EXPECT_EQ(again.ConversionSetts.Title, title);
  }
  FromXmlArchive(BoostText(DefaultJobInSession1()), read);
  EXPECT_EQ(read.ConversionSetts.PrintTitle, L"");
}

// Edits of the default job's text, each of which the reader must refuse.
TEST(XmlArchiveTest, TextsThatBreakTheRulesRaiseTheArchiveError) {
  struct Case {
    const char* name;
    std::string from;
    std::string to;
  };
  const Case cases[] = {
      {"wrong signature", "serialization::archive", "serialization::archivx"},
      {"version 19", "version=\"8\"", "version=\"19\""},
      {"swapped elements", "<Office>0</Office>\n\t\t<DisableSetDefaultPrinter>0</DisableSetDefaultPrinter>",
       "<DisableSetDefaultPrinter>0</DisableSetDefaultPrinter>\n\t\t<Office>0</Office>"},
      {"renamed end tag", "</ShowBaloon>", "</ShowBalloon>"},
      {"renamed end tag of a record", "</ConversionSetts>", "</ConversionSettings>"},
      {"boolean other than 0 and 1", "<Office>0</Office>", "<Office>2</Office>"},
      {"session above 32 bits", "<SessionId>1</SessionId>", "<SessionId>4294967296</SessionId>"},
      {"negative session", "<SessionId>1</SessionId>", "<SessionId>-1</SessionId>"},
      {"unknown entity", "<PsFile></PsFile>", "<PsFile>&nbsp;</PsFile>"},
      {"bare ampersand", "<PsFile></PsFile>", "<PsFile>a & b</PsFile>"},
      {"character reference to NUL", "<PsFile></PsFile>", "<PsFile>&#0;</PsFile>"},
      {"character reference past Unicode", "<PsFile></PsFile>", "<PsFile>&#x110000;</PsFile>"},
      {"record of a newer version", "<SessionIdContext class_id=\"2\" tracking_level=\"0\" version=\"0\">",
       "<SessionIdContext class_id=\"2\" tracking_level=\"0\" version=\"1\">"},
      {"missing field", "\t<NeedResponse>0</NeedResponse>\n", ""},
      {"extra field", "\t<PsFile></PsFile>\n", "\t<PsFile></PsFile>\n\t<Extra>1</Extra>\n"},
      {"nested element inside a field", "<PsFile></PsFile>", "<PsFile><PsFile></PsFile></PsFile>"},
      {"unterminated archive", "</boost_serialization>\n", ""},
      {"text after the archive", "</boost_serialization>\n", "</boost_serialization>\n<more/>"},
      {"malformed UTF-8", "<PsFile></PsFile>", "<PsFile>\xc3\x28</PsFile>"},
      {"no header", "<?xml", "<?xmm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kDefaultJobText;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(std::string::npos, at);
    text.replace(at, c.from.size(), c.to);
    ConversionContext read = DefaultJobInSession1();
    read.PsFile = L"untouched";
    EXPECT_THROW(FromXmlArchive(text, read), ArchiveError);
    EXPECT_EQ(L"untouched", read.PsFile);
  }
}

TEST(XmlArchiveTest, HostileTextsRaiseTheArchiveErrorWithinBounds) {
  const std::string header = std::string(kDefaultJobText).substr(0, std::string(kDefaultJobText).find("<val"));
  std::string deep = header;
  for (int i = 0; i < 100000; ++i) deep += "<val>";
  std::string longValue = kDefaultJobText;
  longValue.replace(longValue.find("<PsFile></PsFile>"), 17, "<PsFile>" + std::string(70000, 'a') + "</PsFile>");
  std::string huge = kDefaultJobText;
  huge += std::string(2 << 20, ' ');
  const std::string texts[] = {"", "<", header, header + "<val", deep, longValue, huge};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 200));
    ConversionContext read;
    EXPECT_THROW(FromXmlArchive(text, read), ArchiveError);
  }
  // Any root name and white space between elements are fine.
  std::string renamed = kDefaultJobText;
  renamed.replace(renamed.find("<val "), 5, "<object ");
  renamed.replace(renamed.find("</val>"), 6, "</object>  \r\n");
  ConversionContext read;
  FromXmlArchive(renamed, read);
  ExpectSameJob(DefaultJobInSession1(), read);
}

}  // namespace
}  // namespace xml_archive_test
