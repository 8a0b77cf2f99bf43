/*
 * Builds a throwaway certificate authority by running openssl through the shell. The constructor
 * makes a temporary folder, the authority's key and certificate and a hashed copy, and records
 * success in ready_; sign then issues server certificates from that key, and the destructor
 * removes the folder. sign needs a TestCa whose ready() is true, since it reads the files made
 * there.
 */
#include "tests/net/test_ca.h"

#include <stdlib.h>

#include <fstream>

namespace nettest {

namespace {

// The test's own commands on paths of its own fresh folder, output kept out of the test's.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

constexpr const char* kNewKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

}  // namespace

TestCa::TestCa() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-ca-XXXXXX").string();
  // mkdtemp writes the chosen name over the XXXXXX in pattern. If it fails, folder_ stays empty
  // and ready_ false, and the destructor then removes nothing.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  std::filesystem::create_directories(hashedFolder());
  // The hashed folder holds the CA's certificate under its subject hash, as OpenSSL looks it up.
  ready_ = run("openssl req -x509 " + std::string(kNewKey) + " -days 2 -subj '/CN=ZOLBI Test CA'" +
               " -keyout " + quoted(folder_ / "ca.key") + " -out " + quoted(bundle())) &&
           run("cp " + quoted(bundle()) + " " + quoted(hashedFolder()) +
               "/$(openssl x509 -hash -noout -in " + quoted(bundle()) + ").0");
}

TestCa::~TestCa() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

ServerCertificate TestCa::sign(const std::string& stem, const std::string& names) const {
  const ServerCertificate made{folder_ / (stem + ".pem"), folder_ / (stem + ".key")};
  const std::filesystem::path request = folder_ / (stem + ".csr");
  const std::filesystem::path extensions = folder_ / (stem + ".ext");
  // The extensions have to be on disk before the signing command reads them; the temporary stream
  // closes at the end of this statement.
  std::ofstream(extensions) << "subjectAltName=" << names << "\n";
  run("openssl req " + std::string(kNewKey) + " -subj '/CN=" + stem + "' -keyout " +
      quoted(made.key) + " -out " + quoted(request));
  run("openssl x509 -req -days 2 -in " + quoted(request) + " -CA " + quoted(bundle()) + " -CAkey " +
      quoted(folder_ / "ca.key") + " -CAcreateserial -extfile " + quoted(extensions) + " -out " +
      quoted(made.certificate));
  return made;
}

}  // namespace nettest
