// SubmitForm and ImportData against a server on 127.0.0.1 and files on disk: what each format
// sends, how, and where; what is refused before anything is sent; what the import reads.

#include "core/forms/exchange/form_submission.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/document/actions/pdf_action_import_data.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/form_data_import.h"
#include "core/forms/exchange/tests/exchange_documents.h"
#include "testing/local_http_server.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_object_source.h"
#include "testing/silent_server.h"
#include "testing/whole_file.h"

namespace Core {
namespace form_submission_test {
namespace {

using KeloTest::LocalHttpServer;
using Refusal = FormSubmission::Refusal;

struct Request {
  std::string line;  // "POST /submit HTTP/1.1"
  std::string head;
  std::string body;
  std::string Header(const std::string& name) const {
    const std::string key = "\r\n" + name + ": ";
    const auto at = head.find(key);
    return at == std::string::npos ? "-"
                                   : head.substr(at + key.size(), head.find("\r\n", at + key.size()) - at - key.size());
  }
};

Request Split(const std::string& raw) {
  const auto lineEnd = raw.find("\r\n");
  const auto headEnd = raw.find("\r\n\r\n");
  return {raw.substr(0, lineEnd), raw.substr(lineEnd, headEnd - lineEnd + 2), raw.substr(headEnd + 4)};
}

// A SubmitForm or ImportData action made from its dictionary's text.
template <class Action>
struct ActionOf {
  explicit ActionOf(const std::string& text)
      : dictionary(KeloTest::ParsePdfObject(text)),
        action(store, nullptr, CPDF_Dictionary(dictionary.get(), 37, "Wrong Action")) {}
  KeloTest::MemoryObjectStore store;
  std::unique_ptr<PDFObject> dictionary;
  Action action;
};

std::string SubmitAction(const std::string& address, int flags, const std::string& fields = "(a) (x&y= z)") {
  std::string text = "<< /S /SubmitForm /Flags " + std::to_string(flags) + " /Fields [" + fields + "]";
  if (!address.empty()) text += " /F (" + address + ")";
  return text + " >>";
}

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

const RunOnWorker kThread = [](const std::function<void()>& job) { std::thread(job).join(); };

TEST(FormSubmissionTest, EachFormatSendsItsRequest) {
  struct Case {
    const char* what;
    std::string path;
    int flags;
    std::string line;
    std::string contentType;
    std::string body;
  };
  const std::string encoded = "a=x&x%26y%3D%20z=a%26b%3Dc%20d";
  const Case cases[] = {
      {"0x4: the URL-encoded pairs posted", "/submit", 0x4, "POST /submit HTTP/1.1",
       "application/x-www-form-urlencoded", encoded},
      {"0xC: a GET with the pairs as its query", "/submit", 0xC, "GET /submit?" + encoded + " HTTP/1.1", "-", ""},
      {"0xC: joined with & to a query of the URL, before its fragment", "/submit?k=v#top", 0xC,
       "GET /submit?k=v&" + encoded + " HTTP/1.1", "-", ""},
      {"0x5: every field but those listed", "/submit", 0x5, "POST /submit HTTP/1.1",
       "application/x-www-form-urlencoded", "b=Yes&p.q=1&p.r=2&four=shown&%D0%98%D0%BC%D1%8F=%C3%A9%F0%9F%98%80"},
  };
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  for (const Case& c : cases) {
    LocalHttpServer server;
    // The server answers by the whole target, query included.
    server.Route(c.line.substr(c.line.find(' ') + 1, c.line.rfind(' ') - c.line.find(' ') - 1), {200, "", "thanks"});
    const std::string fields = c.flags & 1 ? "(a) (x&y= z) (req)" : "(a) (x&y= z)";
    ActionOf<PDFActionSubmitForm> submit(SubmitAction(server.Url(c.path), c.flags, fields));
    ExchangeTest::RecordedMessages messages;
    EXPECT_TRUE(Submit(submit.action, fixture.Form(), messages, kThread)) << c.what;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u) << c.what;
    const Request request = Split(requests[0]);
    EXPECT_EQ(request.line, c.line) << c.what;
    EXPECT_EQ(request.Header("Content-Type"), c.contentType) << c.what;
    EXPECT_EQ(request.body, c.body) << c.what;
  }
}

TEST(FormSubmissionTest, FdfAndPdfBodiesArriveWhole) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  LocalHttpServer server;
  server.Route("/fdf", {200, "", ""});
  server.Route("/pdf", {200, "", ""});
  ExchangeTest::RecordedMessages messages;

  ActionOf<PDFActionSubmitForm> fdf(SubmitAction(server.Url("/fdf"), 0));
  EXPECT_TRUE(Submit(fdf.action, fixture.Form(), messages, kThread));
  ActionOf<PDFActionSubmitForm> pdf(SubmitAction(server.Url("/pdf"), 0x104));
  auto request = FormSubmission::Prepare(pdf.action, fixture.Form(), messages);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->GetFormat(), FormSubmission::kPdf);
  EXPECT_FALSE(request->Send()) << "no file given";
  request->SetPdfFile(fixture.folder / "form.pdf");
  EXPECT_TRUE(request->Send());

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const Request posted = Split(requests[0]);
  EXPECT_EQ(posted.line, "POST /fdf HTTP/1.1");
  EXPECT_EQ(posted.Header("Content-Type"), "application/vnd.fdf");
  const auto read = FdfDocument::Parse(posted.body);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetFieldNames(), (std::vector<std::wstring>{L"a", L"x&y= z"}));
  EXPECT_EQ(read->GetValue(L"x&y= z"), FdfDocument::Value::Text(L"a&b=c d"));
  const Request file = Split(requests[1]);
  EXPECT_EQ(file.line, "POST /pdf HTTP/1.1");
  EXPECT_EQ(file.Header("Content-Type"), "application/pdf");
  EXPECT_EQ(file.body, KeloTest::ReadFile(fixture.folder / "form.pdf"));
}

TEST(FormSubmissionTest, RefusedRequestsSendNothing) {
  struct Case {
    const char* what;
    std::string address;  // "@" stands for the server's address
    int flags;
    std::string fields;
    Refusal refusal;
    std::vector<std::wstring> told;
  };
  const Case cases[] = {
      {"XFDF is not sent empty", "@", 0x20, "(a)", Refusal::kUnsupportedFormat, {}},
      {"no address", "", 0x4, "(a)", Refusal::kNoAddress, {}},
      {"ftp", "ftp://127.0.0.1/x", 0x4, "(a)", Refusal::kUnsafeAddress, {}},
      {"file", "file:///etc/passwd", 0, "(a)", Refusal::kUnsafeAddress, {}},
      {"a relative name", "form.cgi", 0x4, "(a)", Refusal::kUnsafeAddress, {}},
      {"no host", "http:///submit", 0x4, "(a)", Refusal::kUnsafeAddress, {}},
      {"a space that would split the request line", "http://127.0.0.1/a b", 0x4, "(a)", Refusal::kUnsafeAddress, {}},
      {"an empty required field (HTML)", "@", 0x4, "(a) (req)", Refusal::kExportFailed, {L"req"}},
      {"an empty required field (FDF)", "@", 0, "(req)", Refusal::kExportFailed, {L"req"}},
  };
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  LocalHttpServer server;
  for (const Case& c : cases) {
    const std::string address = c.address == "@" ? server.Url("/submit") : c.address;
    ActionOf<PDFActionSubmitForm> submit(SubmitAction(address, c.flags, c.fields));
    ExchangeTest::RecordedMessages messages;
    Refusal refusal = Refusal::kNone;
    EXPECT_FALSE(FormSubmission::Prepare(submit.action, fixture.Form(), messages, &refusal)) << c.what;
    EXPECT_EQ(refusal, c.refusal) << c.what;
    EXPECT_EQ(messages.emptyRequired, c.told) << c.what;
    bool ran = false;
    EXPECT_FALSE(Submit(submit.action, fixture.Form(), messages, [&](const auto& job) {
      ran = true;
      job();
    })) << c.what;
    EXPECT_FALSE(ran) << c.what;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST(FormSubmissionTest, FailedTransfersAreReported) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  LocalHttpServer server;
  server.Route("/error", {500, "", "broken"});
  // The GET's target carries the query.
  server.Route("/to-file?a=x&x%26y%3D%20z=a%26b%3Dc%20d", {302, "Location: file:///etc/hostname\r\n", ""});
  struct Case {
    std::string address;
    int flags;
  };
  // A post takes no redirect at all; a GET follows only those to http and https.
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/submit", 0},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/submit", 0x4},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/submit", 0xC},
      {server.Url("/error"), 0},
      {server.Url("/error"), 0x4},
      {server.Url("/error"), 0xC},
      {server.Url("/to-file"), 0xC},
  };
  for (const Case& c : cases) {
    ActionOf<PDFActionSubmitForm> submit(SubmitAction(c.address, c.flags));
    ExchangeTest::RecordedMessages messages;
    EXPECT_FALSE(Submit(submit.action, fixture.Form(), messages, kThread)) << c.address << " " << c.flags;
  }
}

TEST(FormSubmissionTest, ACancelStopsATransferTheServerNeverAnswers) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  ExchangeTest::RecordedMessages messages;
  // FDF and HTML posts, an HTML GET, the whole file.
  for (const int flags : {0x0, 0x4, 0xC, 0x104}) {
    KeloTest::SilentServer server;
    ActionOf<PDFActionSubmitForm> submit(SubmitAction(server.Url(), flags));
    auto request = FormSubmission::Prepare(submit.action, fixture.Form(), messages);
    ASSERT_TRUE(request) << flags;
    request->SetPdfFile(fixture.folder / "form.pdf");
    std::atomic<bool> cancel = false;
    int askedAfter = 0;  // the sending thread's only
    std::thread canceller([&] {
      EXPECT_TRUE(server.WaitForConnection()) << flags;
      cancel = true;
    });
    EXPECT_FALSE(request->Send([&] {
      if (!cancel.load()) return false;
      ++askedAfter;
      return true;
    })) << flags;
    canceller.join();
    // The first question after the cancel ends the transfer: no waiting for the server's time-out.
    EXPECT_EQ(askedAfter, 1) << flags;
  }
}

TEST(FormSubmissionTest, HostsToConfirm) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://Example.org/a?b#c", "Example.org"},
      {"HTTP://user:secret@host.test:8080", "host.test"},
      {"http://[::1]:80/x", "[::1]"},
      {"http://evil.test@good.test/", "good.test"},
      {"ftp://host.test/", ""},
      {"javascript:alert(1)", ""},
  };
  for (const auto& [address, host] : cases) EXPECT_EQ(FormSubmission::HostOf(address), host) << address;
}

TEST(FormSubmissionTest, ImportReadsTheConfirmedFileOnly) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  ActionOf<PDFActionImportData> import("<< /S /ImportData /F (../../etc/data.fdf) >>");
  EXPECT_EQ(FormDataImport::SuggestedName(import.action), L"data.fdf");
  ActionOf<PDFActionImportData> dots("<< /S /ImportData /F (a/..) >>");
  EXPECT_EQ(FormDataImport::SuggestedName(dots.action), L"");

  const auto fdf = fixture.folder / "values.fdf";
  FdfDocument values;
  values.SetValue(L"p.q", FdfDocument::Value::Text(L"imported"));
  ASSERT_EQ(values.Save(fdf), Platform::Error::Success);
  const auto pdf = fixture.folder / "form.pdf";
  EXPECT_FALSE(FormDataImport::Import(pdf, fixture.Form())) << "a PDF is no form-data file";
  EXPECT_FALSE(FormDataImport::Import(fixture.folder / "missing.fdf", fixture.Form()));
  EXPECT_EQ(fixture.Form().FindField(L"p.q")->GetValue(), L"1");
  EXPECT_TRUE(FormDataImport::Import(fdf, fixture.Form()));
  EXPECT_EQ(fixture.Form().FindField(L"p.q")->GetValue(), L"imported");
}

}  // namespace
}  // namespace form_submission_test
}  // namespace Core
