#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/result.hpp"

// Owners for what GLib hands out, and lambdas for what it calls back.
namespace pelmarsh_lib {

template <auto release>
struct Releaser {
  template <typename T>
  void operator()(T* pointer) const {
    release(pointer);
  }
};

template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

/// Takes over one reference to a GObject.
template <typename T>
using Ref = Owned<T, g_object_unref>;
using OwnedText = Owned<char, g_free>;
using OwnedTexts = Owned<char*, g_strfreev>;
using OwnedBytes = Owned<GBytes, g_bytes_unref>;

/// A reference of our own to an object that is borrowed or still floating.
template <typename T>
[[nodiscard]] Ref<T> retain(T* object) {
  return Ref<T>(static_cast<T*>(g_object_ref_sink(object)));
}

/// Lends the string's memory to GLib instead of copying it.
[[nodiscard]] inline OwnedBytes to_bytes(std::string text) {
  auto* kept = new std::string(std::move(text));
  const auto release = [](gpointer string) { delete static_cast<std::string*>(string); };
  return OwnedBytes(g_bytes_new_with_free_func(kept->data(), kept->size(), release, kept));
}

[[nodiscard]] inline std::string from_bytes(GBytes* bytes) {
  gsize size = 0;
  const void* data = g_bytes_get_data(bytes, &size);
  return size == 0 ? std::string() : std::string(static_cast<const char*>(data), size);
}

/// Stands where a function takes a `GError**`.
class Error {
 public:
  Error() = default;
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  ~Error() { g_clear_error(&error_); }

  GError** out() { return &error_; }
  explicit operator bool() const { return error_ != nullptr; }
  [[nodiscard]] tl::unexpected<std::string> failure() const {
    return pelmarsh_lib::failure(error_ ? error_->message : "unknown error");
  }

 private:
  GError* error_ = nullptr;
};

/// A signal connection, undone when this goes. It may outlive the object.
class Signal {
 public:
  Signal() = default;
  Signal(gpointer object, gulong id) : object_(new GWeakRef), id_(id) { g_weak_ref_init(object_.get(), object); }
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(id_, other.id_);
    return *this;
  }
  ~Signal() {
    if (!object_) return;
    const Ref<void> object(g_weak_ref_get(object_.get()));
    if (object && g_signal_handler_is_connected(object.get(), id_)) g_signal_handler_disconnect(object.get(), id_);
    g_weak_ref_clear(object_.get());
  }

 private:
  std::unique_ptr<GWeakRef> object_;
  gulong id_ = 0;
};

template <typename Return, typename... Parameters>
gulong connect_function(gpointer object, const char* signal, std::function<Return(Parameters...)> handler,
                        GConnectFlags flags) {
  static_assert(!std::is_same_v<Return, bool>, "a handler returns gboolean, which is wider than bool");
  using Handler = decltype(handler);
  const auto call =
      +[](Parameters... parameters, gpointer data) { return (*static_cast<Handler*>(data))(parameters...); };
  const auto release = [](gpointer data, GClosure*) { delete static_cast<Handler*>(data); };
  return g_signal_connect_data(object, signal, G_CALLBACK(call), new Handler(std::move(handler)), release, flags);
}

/// The handler takes exactly the signal's parameters, the object first, and no user data.
template <typename Handler>
[[nodiscard]] Signal connect(gpointer object, const char* signal, Handler handler, GConnectFlags flags = {}) {
  return Signal(object, connect_function(object, signal, std::function(std::move(handler)), flags));
}

/// As `connect`, but the object owns the connection: the handler, and all that it holds, lives as long as the object.
template <typename Handler>
void connect_for_life(gpointer object, const char* signal, Handler handler, GConnectFlags flags = {}) {
  connect_function(object, signal, std::function(std::move(handler)), flags);
}

using ReadyHandler = std::function<void(GObject* source, GAsyncResult* result)>;

/// An asynchronous call ends with the two arguments `on_ready, ready(handler)`.
inline void on_ready(GObject* source, GAsyncResult* result, gpointer handler) {
  (*std::unique_ptr<ReadyHandler>(static_cast<ReadyHandler*>(handler)))(source, result);
}

[[nodiscard]] inline gpointer ready(ReadyHandler handler) {
  return new ReadyHandler(std::move(handler));
}

}  // namespace pelmarsh_lib
