/*
 * Answers HTTP requests for local files on a detached thread with a main context of its own. A
 * request runs through `handle`, `answer` and `answer_with_file`, which check the secret, the
 * method, the file scope and the range in that order; a GET body then follows piece by piece.
 * `secret` is written before the thread starts and the thread does not read `base`, so the two
 * globals need no lock while `start_asset_server` is called once.
 */
#include "platform/linux/asset_server.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <libsoup/soup.h>
#include <sys/stat.h>

#include <future>
#include <thread>

#include "platform/byte_range.hpp"
#include "platform/file_descriptor.hpp"
#include "platform/file_scope.hpp"
#include "platform/linux/content_type.hpp"
#include "platform/linux/glib.hpp"
#include "platform/linux/page_scheme.hpp"
#include "platform/messages.hpp"

namespace pelmarsh_lib {
namespace {

// Bounds what a transfer reads at a time: 600 KiB goes out as 256, 256 and 88 KiB when the reads
// come back full.
constexpr std::uint64_t piece_bytes = 256 * 1024;

std::string secret;
std::string base;

/// The part of a file that is still to be sent.
struct Transfer {
  FileDescriptor file;
  ByteRange rest;
};

void send_next_piece(SoupServerMessage* message, Transfer& transfer) {
  if (transfer.rest.length == 0) return;
  std::string piece(std::min(piece_bytes, transfer.rest.length), '\0');
  const ssize_t count = pread(transfer.file.get(), piece.data(), piece.size(), static_cast<off_t>(transfer.rest.first));
  SoupMessageBody* body = soup_server_message_get_response_body(message);
  // Bytes were still due, so zero means that the file has become shorter since its size was taken;
  // a negative count is a failed read.
  if (count <= 0) {
    // The promised length cannot be kept, and only a broken connection tells the client so.
    g_socket_shutdown(soup_server_message_get_socket(message), FALSE, TRUE, nullptr);
    return soup_message_body_complete(body);
  }
  // A read may return less than was asked. With {100, 1000} left and 400 bytes read, {500, 600}
  // remains.
  piece.resize(count);
  transfer.rest = {transfer.rest.first + count, transfer.rest.length - count};
  soup_message_body_append_bytes(body, to_bytes(std::move(piece)).get());
}

void stream(SoupServerMessage* message, Transfer whole) {
  const auto transfer = std::make_shared<Transfer>(std::move(whole));
  // Otherwise libsoup would keep the chunks it has sent, and the whole file would pile up in
  // memory.
  soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
  connect_for_life(message, "wrote-chunk", [transfer](SoupServerMessage* sent) { send_next_piece(sent, *transfer); });
  // The signal follows a written chunk, so the first piece has to be sent by hand.
  send_next_piece(message, *transfer);
}

SoupStatus answer_with_file(SoupServerMessage* message, const Path& path) {
  // Without O_NONBLOCK, opening a named pipe would hold up the server for ever.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat facts {};
  // Asked of the open descriptor rather than the path, so the file that was checked is the one
  // that is read. Directories, pipes and devices count as not found.
  if (!file || fstat(file.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return SOUP_STATUS_NOT_FOUND;
  const auto size = static_cast<std::uint64_t>(facts.st_size);
  const char* wanted = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Range");
  const auto range = parse_byte_range(wanted ? wanted : "", size);

  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  if (range && range->length == 0) {
    soup_message_headers_replace(headers, "Content-Range", fmt::format("bytes */{}", size).c_str());
    return SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE;
  }
  const ByteRange sent = range.value_or(ByteRange{0, size});
  // The last position is inclusive: first 100 and length 50 give 100-149.
  if (range) soup_message_headers_set_content_range(headers, sent.first, sent.first + sent.length - 1, size);
  soup_message_headers_set_content_length(headers, sent.length);
  soup_message_headers_replace(headers, "Content-Type", content_type_of(path).c_str());
  soup_message_headers_replace(headers, "Accept-Ranges", "bytes");
  if (soup_server_message_get_method(message) == SOUP_METHOD_GET) stream(message, {std::move(file), sent});
  return range ? SOUP_STATUS_PARTIAL_CONTENT : SOUP_STATUS_OK;
}

SoupStatus answer(SoupServerMessage* message) {
  const std::string target = g_uri_get_path(soup_server_message_get_uri(message));
  // Skips the secret and the slash on either side: with four characters this is 6, and
  // `/abcd/%2Ftmp%2Fa` leaves `%2Ftmp%2Fa`.
  const std::size_t path_start = secret.size() + 2;
  if (target.size() < path_start || !matches_secret(target.substr(1, secret.size()), secret)) {
    return SOUP_STATUS_FORBIDDEN;
  }
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  // Set ahead of the outcomes below, because the page has another origin and could not read even a
  // 404 without them.
  soup_message_headers_replace(headers, "Access-Control-Allow-Origin", page_origin.c_str());
  soup_message_headers_replace(headers, "Access-Control-Allow-Headers", "Range");
  soup_message_headers_replace(headers, "Access-Control-Expose-Headers", "Accept-Ranges, Content-Range");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  // libsoup interns method names, so comparing pointers is enough here and in `answer_with_file`.
  const char* method = soup_server_message_get_method(message);
  if (method == SOUP_METHOD_OPTIONS) return SOUP_STATUS_NO_CONTENT;
  if (method != SOUP_METHOD_GET && method != SOUP_METHOD_HEAD) return SOUP_STATUS_METHOD_NOT_ALLOWED;
  const OwnedText name(g_uri_unescape_string(target.c_str() + path_start, nullptr));
  const auto path = resolve_in_scope(name ? name.get() : "");
  return path ? answer_with_file(message, *path) : SOUP_STATUS_FORBIDDEN;
}

void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer) {
  soup_server_message_set_status(message, answer(message), nullptr);
}

void serve(std::promise<Result<int>> port) {
  const Owned<GMainContext, g_main_context_unref> context(g_main_context_new());
  // Has to come before the server is made, which attaches its sources to the thread's default
  // context.
  g_main_context_push_thread_default(context.get());
  // Raw paths leave the decoding to `answer`. Decoded twice, a file named `a%20b` would be looked
  // up as `a b`.
  const Ref<SoupServer> server(soup_server_new("raw-paths", TRUE, nullptr));
  soup_server_add_handler(server.get(), nullptr, handle, nullptr, nullptr);
  Error error;
  if (!soup_server_listen_local(server.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, error.out())) {
    return port.set_value(error.failure());
  }
  const Owned<GSList, g_slist_free> listeners(soup_server_get_listeners(server.get()));
  const Ref<GSocketAddress> address(g_socket_get_local_address(G_SOCKET(listeners->data), nullptr));
  port.set_value(g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(address.get())));
  for (;;) g_main_context_iteration(context.get(), TRUE);
}

}  // namespace

Result<void> start_asset_server() {
  secret = make_secret();
  std::promise<Result<int>> listening;
  auto port = listening.get_future();
  std::thread(serve, std::move(listening)).detach();
  // Blocks until the thread listens or has failed. After a failure `base` stays empty.
  return port.get().map([](int number) { base = fmt::format("http://127.0.0.1:{}/{}/", number, secret); });
}

const std::string& asset_base() {
  return base;
}

}  // namespace pelmarsh_lib
