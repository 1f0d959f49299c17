/*
 * Turns a parsed HTTP request into an HttpResponse, and that into bytes, without touching a
 * socket. handle finds the route, checks the method and answers the GET routes directly; the POST
 * routes must first pass sameOrigin, and a command also needs the control setting and a valid
 * session. Sessions are created by login, travel in a cookie and are looked up again through
 * sessionToken. A command is handed back in the response's then field, for the caller to run after
 * sending.
 */
#include "remote/WebApi.h"

#include "core/Numbers.h"
#include "remote/JsonObject.h"
#include "remote/WebPageHtml.h"

namespace treberon::remote {

// sessions_ is built from parts_, not from the moved-from parameter, so parts_ must stay declared
// before sessions_.
WebApi::WebApi(WebApiParts parts) : parts_(std::move(parts)), sessions_(parts_.scheduler, parts_.newToken) {}

const char* WebApi::reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
  }
}

HttpResponse WebApi::json(int status, std::string body) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

HttpResponse WebApi::message(int status, bool done, const std::string& text) {
  // jsonString supplies the quotes around the text, which is why none stand after "message":.
  return json(status, std::string("{\"done\":") + (done ? "true" : "false") + ",\"message\":" + jsonString(text) + "}");
}

HttpResponse WebApi::refusal(int status) {
  HttpResponse r = message(status, false, reason(status));
  // After a request that could not be read, it is unclear where the next one would begin, so the
  // connection is not used again. responseBytes finds this header and adds no second one.
  r.headers.emplace_back("Connection", "close");
  return r;
}

// The blank line ends the event, and a line break inside the JSON would cut the data short, so
// toJson must give a single line.
std::string WebApi::event(const BrewStatus& status) { return "data: " + toJson(status) + "\n\n"; }

std::string WebApi::responseBytes(const HttpResponse& r, bool head, bool keepAlive) {
  std::string out = "HTTP/1.1 " + numbers::formatInt(r.status) + " " + reason(r.status) + "\r\n";
  out += "Content-Type: " + r.contentType + "\r\n";
  // A stream has no known length. For HEAD the length still counts the body that is left out
  // below, so both methods get the same headers.
  if (!r.eventStream) out += "Content-Length: " + numbers::formatInt(static_cast<std::int64_t>(r.body.size())) + "\r\n";
  out += "Cache-Control: no-store\r\n";
  out += "X-Content-Type-Options: nosniff\r\n";
  out += "X-Frame-Options: DENY\r\n";
  out += "Referrer-Policy: no-referrer\r\n";
  // The page is all there is: nothing from elsewhere, no frames.
  out += "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
         "connect-src 'self'; img-src data:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'\r\n";
  // The header loop can still turn this on. With keepAlive false and no Connection header, one is
  // added below; with one already among the headers, none is added, so it goes out once.
  bool closes = !keepAlive && !r.eventStream;
  for (const auto& [name, value] : r.headers) {
    if (name == "Connection") closes = true;
    out += name + ": " + value + "\r\n";
  }
  if (closes) {
    bool said = false;
    for (const auto& h : r.headers) said = said || h.first == "Connection";
    if (!said) out += "Connection: close\r\n";
  }
  out += "\r\n";
  if (!head) out += r.body;
  return out;
}

HttpResponse WebApi::handle(const HttpRequest& request, bool secure) {
  const std::string& path = request.path;
  const std::string& method = request.method;
  const bool get = method == "GET" || method == "HEAD";
  struct Route { const char* path; bool post; };
  // The flag says whether a path takes POST or GET and HEAD. A new path needs an entry here and a
  // branch below; without the branch, a POST path would end in command.
  static const Route routes[] = {{"/", false},          {"/api/status", false}, {"/api/events", false},
                                 {"/api/chart", false}, {"/api/session", false}, {"/api/login", true},
                                 {"/api/logout", true}, {"/api/command", true}};
  const Route* route = nullptr;
  for (const Route& r : routes) {
    if (path == r.path) route = &r;
  }
  if (route == nullptr) return message(404, false, "Diese Seite gibt es nicht.");
  // A known path with the wrong method gets 405 and the methods it does take: a POST to "/" is
  // told "GET, HEAD".
  if (route->post ? method != "POST" : !get) {
    HttpResponse r = message(405, false, "Diese Anfrage ist hier nicht erlaubt.");
    r.headers.emplace_back("Allow", route->post ? "POST" : "GET, HEAD");
    return r;
  }
  if (path == "/") {
    HttpResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = std::string(kPageHtml);
    return r;
  }
  if (path == "/api/status") return json(200, toJson(parts_.status.current()));
  if (path == "/api/events") {
    HttpResponse r;
    r.contentType = "text/event-stream; charset=utf-8";
    r.eventStream = true;
    // The first event goes out with the answer, so the page has a status at once and need not wait
    // for the next change. The retry line is in milliseconds.
    r.body = "retry: " + numbers::formatInt(kRetryMs) + "\n\n" + event(parts_.status.current());
    return r;
  }
  // Calling an empty std::function would throw, so a missing chart source gives an empty object.
  if (path == "/api/chart") return json(200, parts_.chartJson ? parts_.chartJson() : "{}");
  if (path == "/api/session") return session(request);
  // The POSTs: only from this page itself.
  if (!sameOrigin(request, secure)) return message(403, false, "Anfrage von einer fremden Seite abgelehnt.");
  if (path == "/api/login") return login(request, secure);
  if (path == "/api/logout") return logout(request, secure);
  return command(request);
}

// The scheme comes from `secure`, the rest from Host, port included: Host "brewpc:8080" over plain
// HTTP asks for an Origin of http with exactly that host and port. A missing header refuses the
// request.
bool WebApi::sameOrigin(const HttpRequest& request, bool secure) const {
  const std::string* host = request.header("host");
  const std::string* origin = request.header("origin");
  if (host == nullptr || host->empty() || origin == nullptr) return false;
  return *origin == std::string(secure ? "https://" : "http://") + *host;
}

std::string WebApi::sessionToken(const HttpRequest& request) const {
  // The "=" belongs to the name compared, so a cookie whose name merely starts the same does not
  // match. From "a=1; treberon_sitzung=XY" the first part fails, the second loses its leading
  // space and yields "XY".
  const std::string name = std::string(kCookie) + "=";
  for (const auto& [key, value] : request.headers) {
    if (key != "cookie") continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const auto semicolon = rest.find(';');
      std::string_view part = rest.substr(0, semicolon);
      while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
      if (part.substr(0, name.size()) == name) return std::string(part.substr(name.size()));
      // Needed for the last part: npos + 1 wraps to 0, so remove_prefix would remove nothing and
      // the loop would not end.
      if (semicolon == std::string_view::npos) break;
      rest.remove_prefix(semicolon + 1);
    }
  }
  return {};
}

HttpResponse WebApi::session(const HttpRequest& request) {
  const bool control = parts_.settings.settings().web.control;
  std::string token = sessionToken(request);
  // With control off the page is told it is logged out, even if its token is still known.
  const bool loggedIn = control && sessions_.valid(token);
  return json(200, std::string("{\"control\":") + (control ? "true" : "false") +
                       ",\"logged_in\":" + (loggedIn ? "true" : "false") + "}");
}

HttpResponse WebApi::login(const HttpRequest& request, bool secure) {
  if (!parts_.settings.settings().web.control) {
    return message(403, false, "Steuern ist in den Einstellungen des Programms nicht erlaubt.");
  }
  const auto body = parseFlatJsonObject(request.body);
  if (!body || body->count("password") == 0) return message(400, false, "Die Anfrage ist kein gültiges JSON.");
  std::string token;
  switch (sessions_.login(body->at("password"), parts_.settings.webPassword(), token)) {
    case WebSessions::Login::Accepted: {
      HttpResponse r = message(200, true, "Angemeldet.");
      // HttpOnly hides the token from the page's script, which can ask /api/session instead.
      // Secure is added only over HTTPS, because a browser does not send such a cookie back over
      // plain HTTP.
      r.headers.emplace_back("Set-Cookie", std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict" +
                                               (secure ? "; Secure" : ""));
      return r;
    }
    case WebSessions::Login::Refused: return message(403, false, "Das Passwort stimmt nicht.");
    case WebSessions::Login::NoPassword:
      return message(403, false, "Im Programm ist kein Passwort für die Seite gesetzt.");
    case WebSessions::Login::Slowed: {
      // Read once, so that the text and Retry-After name the same number of seconds.
      const int wait = sessions_.waitSeconds();
      HttpResponse r = message(429, false,
                               "Zu viele Fehlversuche. Bitte in " + numbers::formatInt(wait) + " s erneut versuchen.");
      r.headers.emplace_back("Retry-After", numbers::formatInt(wait));
      return r;
    }
  }
  return message(403, false, "");
}

HttpResponse WebApi::logout(const HttpRequest& request, bool secure) {
  sessions_.logout(sessionToken(request));
  HttpResponse r = message(200, true, "Abgemeldet.");
  // Max-Age=0 makes the browser drop the cookie; name and path must match those set by login, or
  // the old one would stay.
  r.headers.emplace_back("Set-Cookie", std::string(kCookie) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict" +
                                           (secure ? "; Secure" : ""));
  return r;
}

HttpResponse WebApi::command(const HttpRequest& request) {
  if (!parts_.settings.settings().web.control) {
    return message(403, false, "Steuern ist in den Einstellungen des Programms nicht erlaubt.");
  }
  if (!sessions_.valid(sessionToken(request))) return message(403, false, "Bitte zuerst anmelden.");
  const auto body = parseFlatJsonObject(request.body);
  if (!body) return message(400, false, "Die Anfrage ist kein gültiges JSON.");
  const auto word = body->find("command");
  // A missing "command" and an unknown word both end as nullopt and get the same 400.
  const auto command = word == body->end() ? std::nullopt : parseRemoteCommand(word->second);
  if (!command) return message(400, false, "Diesen Befehl gibt es nicht.");
  const RemoteCommandResult result = parts_.commands.check(*command);
  // 409 tells the page that the request was well formed but the command cannot be carried out now;
  // then stays empty.
  if (!result.done) return message(409, false, result.message);
  HttpResponse r = message(200, true, result.message);
  r.then = *command;
  return r;
}

}  // namespace treberon::remote
