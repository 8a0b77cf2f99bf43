// The photo-sharing bridge: a login with an application id and permissions, then graph
// requests (a path, a method, parameters of which some name image files). Its events go to the
// listener given at login, in the order they come. This build's bridge is the content server's
// stand-in: the login ends as the stand-in's share-login switch says (or as the tester
// chooses in the simulator's dialog), and "me/photos" posts the photo as multipart form data.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/network.h"
#include "platform/core/scope.h"

namespace platform {

class Engine;

struct ShareParameter {
  std::string name;
  std::string value;
  // When set, `value` is a plain file name of the documents folder, sent as a JPEG picture.
  bool isImageFile = false;
};

enum class ShareEventType { login, request };

struct ShareEvent {
  ShareEventType type = ShareEventType::login;
  bool isError = false;
  // A login that the user cancelled: neither a success nor an error.
  bool cancelled = false;
  // A request's answer as text (JSON); on an error, what went wrong.
  std::string response;
};

// What the tester chose for a login in the simulator's dialog.
enum class ShareLoginChoice { asTheServiceSays, accept, cancel, error };

class Sharing {
 public:
  using Listener = std::function<void(const ShareEvent&)>;
  using LoginChooser = std::function<ShareLoginChoice()>;

  // A photo post may take a while: the picture is large.
  static constexpr Millis kPhotoPostTimeout = 60000;

  explicit Sharing(Engine& engine) : engine_(engine) {}

  // The stand-in service's base address (set once at start-up).
  void setServiceUrl(std::string url) { serviceUrl_ = std::move(url); }
  // Backends: who chooses how logins end (the simulator asks in a dialog); by default the
  // service's switch decides.
  void setLoginChooser(LoginChooser chooser) { chooser_ = std::move(chooser); }

  // Logs in; `listener` hears the login event and the answers of later requests while
  // `owner` is open.
  void login(const std::string& applicationId, const std::vector<std::string>& permissions,
             Listener listener, Scope::Token owner);
  // A graph request after a login. The stand-in knows "me/photos" with POST only; anything
  // else, or a request before a successful login, answers with the error flag.
  void request(const std::string& graphPath, HttpMethod method,
               const std::vector<ShareParameter>& parameters);

 private:
  void loginAnswered(const HttpResponse& answer);
  void postPhoto(const std::vector<ShareParameter>& parameters);
  void deliver(const ShareEvent& event);
  void deliverLater(const ShareEvent& event);

  Engine& engine_;
  std::string serviceUrl_;
  LoginChooser chooser_;
  Listener listener_;
  Scope::Token owner_;
  std::string accessToken_;
};

// multipart/form-data: each part a name and its bytes, with a file name and type for files.
struct MultipartPart {
  std::string name;
  std::string bytes;
  std::string fileName;     // empty for a text field
  std::string contentType;  // for files
};
// The body and the boundary it uses; the boundary occurs in no part.
std::pair<std::string, std::string> multipartBody(const std::vector<MultipartPart>& parts);

}  // namespace platform
