/*
 * Runs a page's HTTP requests in steps: send starts an exchange and replies with the head, each
 * read_body replies with one piece, and cancel drops the exchange. The map keeps an exchange alive
 * between these calls, until a failure, an empty piece or a cancel removes it. The commands run on
 * the event loop, and the map has no lock.
 */
#include "platform/http.hpp"
#include "platform/plugins/plugins.hpp"

namespace pelmarsh_lib {
namespace {

/// By the id that the page gave its request.
std::map<std::string, std::unique_ptr<HttpExchange>> exchanges;

/// A page sees each byte of a response's head as one character.
std::string from_latin1(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    // From 0x80 up, a byte takes two bytes of UTF-8: 0xE9 becomes 0xC3 0xA9.
    if (byte >= 0x80) text += static_cast<char>(0xC0 | byte >> 6);
    text += static_cast<char>(byte >= 0x80 ? 0x80 | (byte & 0x3F) : byte);
  }
  return text;
}

Json head_json(const HttpHead& head) {
  Json headers = Json::array();
  // Pairs in a list, not an object, so that a header name that comes twice keeps both values.
  for (const auto& [name, value] : head.headers) headers.push_back(Json::array({name, from_latin1(value)}));
  return {
      {"status", head.status}, {"statusText", from_latin1(head.status_text)}, {"url", head.url}, {"headers", headers}};
}

void send(const Call& call, const Reply& reply) {
  HttpRequest request{.url = call.text("url"), .method = call.text("method"), .body = call.text("body")};
  for (const auto& [name, value] : call.args.at("headers").items()) {
    request.headers.emplace_back(name, value.get<std::string>());
  }
  auto exchange = http_send(request, [id = call.text("id"), reply](Result<HttpHead> head) {
    if (!head) exchanges.erase(id);
    reply(head.map(head_json));
  });
  if (!exchange) return reply(failure(exchange.error()));
  // A second request with the same id replaces the first, which is destroyed here.
  exchanges[call.text("id")] = std::move(*exchange);
}

void read_body(const Call& call, const Reply& reply) {
  const auto exchange = exchanges.find(call.text("id"));
  if (exchange == exchanges.end()) return reply(failure("the request is over"));
  exchange->second->read([id = call.text("id"), reply](const Result<std::string>& piece) {
    // An empty piece marks the end of the body. It is still sent to the page, and a later read is
    // refused.
    if (!piece || piece->empty()) exchanges.erase(id);
    reply(as_bytes_reply(piece));
  });
}

Result<Json> cancel(const Call& call) {
  exchanges.erase(call.text("id"));
  return Json(nullptr);
}

}  // namespace

CommandTable http_commands() {
  const std::vector<Argument> request{{"id"}, {"url"}, {"method"}, {"headers", Type::object}, {"body"}};
  return {
      {"plugin:http|send", Thread::loop, request, nullptr, send},
      {"plugin:http|read_body", Thread::loop, {{"id"}}, nullptr, read_body},
      {"plugin:http|cancel", Thread::loop, {{"id"}}, nullptr, cancel},
  };
}

}  // namespace pelmarsh_lib
