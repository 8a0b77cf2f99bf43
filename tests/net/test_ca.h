// A certificate authority of the test's own, made with the openssl command in a fresh folder:
// its certificate (as a bundle file and as a hashed folder, the two forms OpenSSL reads) and
// server certificates it signs for the names asked.
#pragma once

#include <filesystem>
#include <string>

namespace nettest {

struct ServerCertificate {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

class TestCa {
 public:
  TestCa();
  ~TestCa();
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  // False when openssl could not make it; the tests then cannot run.
  bool ready() const { return ready_; }
  std::filesystem::path bundle() const { return folder_ / "ca.pem"; }
  std::filesystem::path hashedFolder() const { return folder_ / "hashed"; }
  // A certificate for `names`, in subjectAltName form ("IP:127.0.0.1,DNS:localhost").
  ServerCertificate sign(const std::string& stem, const std::string& names) const;

 private:
  std::filesystem::path folder_;
  bool ready_ = false;
};

}  // namespace nettest
