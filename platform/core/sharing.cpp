/*
 * Logs in to a web service and posts photos to it, turning the answers into events for one
 * listener. login() has to come first: it stores the listener and its owner, and an accepted
 * answer fills the access token. request() checks that token and postPhoto() sends it as the first
 * form part. Requests refused before anything is sent are answered through the engine's event
 * queue, while network answers are delivered from their own callback.
 */
#include "platform/core/sharing.h"

#include "platform/core/engine.h"
#include "platform/core/json.h"

namespace platform {

namespace {

// Limits each picture by itself to 5,242,880 bytes, not the whole form.
constexpr std::size_t kMaxPhotoBytes = 5 * 1024 * 1024;

const char* choiceName(ShareLoginChoice choice) {
  switch (choice) {
    case ShareLoginChoice::accept:
      return "accept";
    case ShareLoginChoice::cancel:
      return "cancel";
    case ShareLoginChoice::error:
      return "error";
    // login() leaves the outcome field out for this choice, so the empty name is never sent.
    case ShareLoginChoice::asTheServiceSays:
      break;
  }
  return "";
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ",") + word;
  return text;
}

ShareEvent requestError(std::string why) {
  return ShareEvent{.type = ShareEventType::request, .isError = true, .response = std::move(why)};
}

}  // namespace

void Sharing::login(const std::string& applicationId, const std::vector<std::string>& permissions,
                    Listener listener, Scope::Token owner) {
  listener_ = std::move(listener);
  owner_ = std::move(owner);
  // Dropping the old token first means a request made before the new answer is refused, and a
  // failed login leaves no earlier session behind.
  accessToken_.clear();
  FormFields fields{{"app_id", applicationId}, {"permissions", joined(permissions)}};
  const ShareLoginChoice choice = chooser_ ? chooser_() : ShareLoginChoice::asTheServiceSays;
  if (choice != ShareLoginChoice::asTheServiceSays)
    fields.emplace_back("outcome", choiceName(choice));
  engine_.network().request(
      HttpRequest{.method = HttpMethod::post,
                  .url = serviceUrl_ + "/login",
                  .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                  .body = formEncode(fields)},
      [this](const HttpResponse& answer) { loginAnswered(answer); }, owner_);
}

void Sharing::loginAnswered(const HttpResponse& answer) {
  // Without a parsed body, result stays empty and the token unset, so the code falls through to
  // the error event at the end.
  auto body = answer.transportFailed ? std::nullopt : parseJson(answer.body);
  const std::string result = body ? jsonString(*body, "result").value_or("") : "";
  auto token = body ? jsonString(*body, "access_token") : std::nullopt;
  // "accepted" without a usable token counts as an error, since an empty accessToken_ means logged
  // out to request().
  if (result == "accepted" && token && !token->empty()) {
    accessToken_ = *token;
    return deliver(ShareEvent{.type = ShareEventType::login});
  }
  if (result == "cancelled")
    return deliver(ShareEvent{.type = ShareEventType::login, .cancelled = true});
  deliver(ShareEvent{.type = ShareEventType::login,
                     .isError = true,
                     .response = answer.transportFailed ? answer.error : answer.body});
}

void Sharing::request(const std::string& graphPath, HttpMethod method,
                      const std::vector<ShareParameter>& parameters) {
  // Refusals are posted rather than delivered here, so the listener is not called from inside
  // request().
  if (accessToken_.empty()) return deliverLater(requestError("not logged in"));
  if (graphPath != "me/photos" || method != HttpMethod::post) {
    return deliverLater(requestError("the stand-in knows only POST me/photos"));
  }
  postPhoto(parameters);
}

void Sharing::postPhoto(const std::vector<ShareParameter>& parameters) {
  std::vector<MultipartPart> parts{{.name = "access_token", .bytes = accessToken_}};
  for (const ShareParameter& p : parameters) {
    if (!p.isImageFile) {
      parts.push_back({.name = p.name, .bytes = p.value});
      continue;
    }
    auto bytes = engine_.files().read(Folder::Documents, p.value, kMaxPhotoBytes);
    // One unreadable picture abandons the whole post; the parts gathered so far are not sent.
    if (!bytes) return deliverLater(requestError("cannot read the picture " + p.value));
    parts.push_back({.name = p.name,
                     .bytes = std::move(*bytes),
                     .fileName = p.value,
                     .contentType = "image/jpeg"});
  }
  // The header must name the boundary returned here, because multipartBody() may have lengthened
  // it.
  auto [body, boundary] = multipartBody(parts);
  engine_.network().request(
      HttpRequest{.method = HttpMethod::post,
                  .url = serviceUrl_ + "/photos",
                  .headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}},
                  .body = std::move(body),
                  .timeout = Sharing::kPhotoPostTimeout},
      [this](const HttpResponse& answer) {
        if (answer.transportFailed) return deliver(requestError(answer.error));
        // A graph error answers an object with an "error" member.
        auto json = parseJson(answer.body);
        const bool failed = json && json->is_object() && json->contains("error");
        deliver(ShareEvent{
            .type = ShareEventType::request, .isError = failed, .response = answer.body});
      },
      owner_);
}

void Sharing::deliver(const ShareEvent& event) {
  // The owner is checked when the event arrives, not when the request was made, so an answer that
  // comes after the owner has closed is dropped. Before the first login there is no listener, and
  // calling an empty std::function would throw.
  if (alive(owner_) && listener_) listener_(event);
}

void Sharing::deliverLater(const ShareEvent& event) {
  // The lambda holds its own copy, since the caller's event is gone by the time the queue runs.
  engine_.events().post([this, event] { deliver(event); });
}

std::pair<std::string, std::string> multipartBody(const std::vector<MultipartPart>& parts) {
  // Grows until no part's bytes contain it: a picture holding "form-part-boundary" makes it
  // "form-part-boundary-x". The loop ends because the boundary eventually outgrows the longest
  // part.
  std::string boundary = "form-part-boundary";
  auto occurs = [&] {
    for (const MultipartPart& part : parts) {
      if (part.bytes.find(boundary) != std::string::npos) return true;
    }
    return false;
  };
  while (occurs()) boundary += "-x";
  std::string body;
  for (const MultipartPart& part : parts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"";
    if (!part.fileName.empty()) {
      body += "; filename=\"" + part.fileName + "\"\r\nContent-Type: " + part.contentType;
    }
    // The empty line ends the part's headers. The line break after the bytes belongs to the next
    // delimiter, not to the content.
    body += "\r\n\r\n" + part.bytes + "\r\n";
  }
  // The two dashes after the boundary mark the end of the form.
  body += "--" + boundary + "--\r\n";
  return {std::move(body), std::move(boundary)};
}

}  // namespace platform
