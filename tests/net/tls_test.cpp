// Transfers over TLS to servers whose certificates a test CA signed: refused, with the
// transport's reason on the console, until that CA is trusted, and a certificate for another
// name refused even then; the app takes its trust from --ca-file, SSL_CERT_FILE or SSL_CERT_DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/net/loopback_server.h"
#include "tests/net/net_engine.h"
#include "tests/net/test_ca.h"

namespace nettest {
namespace {

using platform::HttpRequest;
using platform::net::Trust;

bool consoleHas(NetEngine& net, const std::string& address, const std::string& reason) {
  const auto& console = net.engine().system().console();
  return std::any_of(console.begin(), console.end(), [&](const std::string& line) {
    return line.find(address) != std::string::npos && line.find(reason) != std::string::npos;
  });
}

class Tls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ca_.ready()) << "openssl could not make the test CA";
    for (LoopbackServer* server : {&loopback_, &otherName_}) {
      server->answer("/x", "over tls");
      server->answer("/app/dataversion/list", "{}");
      server->start();
    }
  }

  TestCa ca_;
  ServerCertificate loopbackCertificate_ = ca_.sign("loopback", "IP:127.0.0.1,DNS:localhost");
  ServerCertificate otherCertificate_ = ca_.sign("elsewhere", "DNS:other.example");
  LoopbackServer loopback_{loopbackCertificate_.certificate, loopbackCertificate_.key};
  LoopbackServer otherName_{otherCertificate_.certificate, otherCertificate_.key};
};

TEST_F(Tls, ACertificateIsTakenOnlyFromATrustedAuthorityAndForTheNameAsked) {
  struct Case {
    const char* name;
    Trust trust;
    LoopbackServer& server;
    const char* refusal;  // what the console's reason names; null when taken
  };
  const Case cases[] = {
      {"the system's authorities", {}, loopback_, "certificate"},
      {"the CA's bundle", {.caFile = ca_.bundle()}, loopback_, nullptr},
      {"the CA's hashed folder", {.caFolder = ca_.hashedFolder()}, loopback_, nullptr},
      {"a certificate for another name", {.caFile = ca_.bundle()}, otherName_, "name"},
  };
  for (const auto& c : cases) {
    NetEngine net(c.trust);
    const std::string address = c.server.base() + "/x";
    auto response = net.fetch(HttpRequest{.url = address});
    ASSERT_TRUE(response) << c.name;
    EXPECT_EQ(response->transportFailed, c.refusal != nullptr) << c.name << ": " << response->error;
    if (c.refusal) {
      EXPECT_TRUE(consoleHas(net, address, c.refusal)) << c.name << ": " << response->error;
    } else {
      EXPECT_EQ(response->body, "over tls") << c.name;
    }
  }
}

// A page or picture may go to another server, but never from https down to http.
TEST_F(Tls, ARedirectFromHttpsToHttpIsRefusedForPagesAndPictures) {
  LoopbackServer plain;
  plain.answer("/x", "in the clear");
  plain.start();
  LoopbackServer secure(loopbackCertificate_.certificate, loopbackCertificate_.key);
  secure.redirect("/down", plain.base() + "/x");
  secure.redirect("/across", otherName_.base() + "/x");
  secure.redirect("/picture", plain.base() + "/x");
  secure.start();
  NetEngine net(Trust{.caFile = ca_.bundle()});
  auto down = net.fetch(
      HttpRequest{.url = secure.base() + "/down", .redirects = platform::Redirects::likeBrowser});
  ASSERT_TRUE(down);
  EXPECT_TRUE(down->transportFailed);
  auto picture =
      net.fetch(platform::DownloadRequest{.url = secure.base() + "/picture", .fileName = "p.png"});
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->ok);
  EXPECT_EQ(plain.requestsOf("/x"), 0);
  auto across = net.fetch(
      HttpRequest{.url = loopback_.base() + "/x", .redirects = platform::Redirects::likeBrowser});
  ASSERT_TRUE(across);
  EXPECT_FALSE(across->transportFailed) << across->error;
}

// The app itself, started against a server over TLS: without the CA it refuses and says why on
// its console; with the CA from the command line or the environment its requests arrive.
TEST_F(Tls, TheAppTakesItsTestAuthorityFromTheCommandLineOrTheEnvironment) {
  struct Case {
    const char* name;
    std::string environment;
    std::string options;
    bool trusted;
  };
  const std::string bundle = "'" + ca_.bundle().string() + "'";
  const Case cases[] = {
      {"no authority of its own", "", "", false},
      {"--ca-file", "", "--ca-file " + bundle, true},
      {"SSL_CERT_FILE", "SSL_CERT_FILE=" + bundle, "", true},
      {"SSL_CERT_DIR", "SSL_CERT_DIR='" + ca_.hashedFolder().string() + "'", "", true},
  };
  const std::string path = "/app/dataversion/list";
  const std::filesystem::path console = ca_.bundle().parent_path() / "console.txt";
  for (const auto& c : cases) {
    const int before = loopback_.requestsOf(path);
    const std::string command =
        "env -u SSL_CERT_FILE -u SSL_CERT_DIR ZOLBI_SERVER_URL=" + loopback_.base() + " " +
        c.environment + " " ZOLBI_APP +
        " --headless --run-for 500 --resources " ZOLBI_RESOURCES " " + c.options +
        " >/dev/null 2>'" + console.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
    std::ostringstream lines;
    lines << std::ifstream(console).rdbuf();
    const bool arrived = loopback_.requestsOf(path) > before;
    EXPECT_EQ(arrived, c.trusted) << c.name << "\n" << lines.str();
    const std::string refusal = "Transfer of " + loopback_.base() + path + " failed: ";
    EXPECT_EQ(lines.str().find(refusal) == std::string::npos, c.trusted) << c.name;
    if (!c.trusted) {
      EXPECT_NE(lines.str().find("certificate"), std::string::npos) << lines.str();
    }
  }
}

}  // namespace
}  // namespace nettest
