// The mail composer's arguments: the document attached, the script's addresses where xdg-email
// expects them, and nothing a document could pass off as an option.

#include <gtest/gtest.h>

#include "main/document/program/mail_composer.h"

namespace mail_composer_test {
namespace {

TEST(MailComposerTest, ArgumentsCarryTheRequestAndTheDocument) {
  JavaScript::MailRequest request;
  request.to = {"a@x.org", "", "-o evil", "b@y.org"};
  request.cc = {"c@z.org"};
  request.bcc = {"d@z.org", "bad\naddress"};
  request.subject = L"Re: \u00e9t\u00e9";
  request.message = L"Body";
  EXPECT_EQ(Documents::MailComposer::Arguments(request, "/docs/form.pdf"),
            (std::vector<std::string>{"--utf8", "--cc", "c@z.org", "--bcc", "d@z.org", "--subject", "Re: \u00e9t\u00e9",
                                      "--body", "Body", "--attach", "/docs/form.pdf", "a@x.org", "b@y.org"}));
  EXPECT_EQ(Documents::MailComposer::Arguments({}, {}), std::vector<std::string>{"--utf8"});
}

}  // namespace
}  // namespace mail_composer_test
