/*
 * Lets processes of one user find each other through a folder of lock files, sockets and a saved
 * session. Each lock is an flock on an open descriptor, so ownership is simply holding that
 * descriptor, and the kernel frees the lock when the holder exits or dies. Listening takes a lock
 * of its own while it tests for a live socket and replaces a stale one. The application saves its
 * desktop variables when it announces itself, and a relay later merges them into the environment
 * of the application it starts.
 */
#include "agent/meeting_place.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <array>
#include <cstdlib>
#include <sstream>

#include "platform/files.hpp"

namespace pelmarsh_lib::agent {
namespace {

constexpr const char* meeting_folder = ".local/state/app.brindle.desktop";
constexpr const char* session_file = "desktop-session";
constexpr const char* running_lock = "running.lock";
constexpr const char* launch_lock = "launch.lock";
constexpr const char* listen_lock = "listen.lock";
constexpr const char* instance_lock = "instance.lock";

/// What the application needs to open its window where it last did, and to find the same files.
constexpr std::array session_variables = {"DISPLAY",
                                          "WAYLAND_DISPLAY",
                                          "XAUTHORITY",
                                          "XDG_RUNTIME_DIR",
                                          "XDG_SESSION_TYPE",
                                          "XDG_CURRENT_DESKTOP",
                                          "XDG_DATA_HOME",
                                          "XDG_CONFIG_HOME",
                                          "XDG_CACHE_HOME",
                                          "XDG_DATA_DIRS",
                                          "CODEX_HOME",
                                          "DBUS_SESSION_BUS_ADDRESS",
                                          "LANG",
                                          "GDK_SCALE"};

/// An address holds about a hundred bytes. Through the open folder, a home of any length fits.
sockaddr_un socket_address(const FileDescriptor& folder, const char* socket_name) {
  sockaddr_un address{.sun_family = AF_UNIX};
  // Copies at most one byte less than the array holds; the rest of the address is zeroed, so the
  // path stays terminated.
  fmt::format("/proc/self/fd/{}/{}", folder.get(), socket_name).copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

}  // namespace

Result<MeetingPlace> MeetingPlace::open(const Path& home) {
  const Path path = home / meeting_folder;
  if (auto created = create_folders(path); !created) return failure(created.error());
  FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The mode is set on the open folder, so one that already existed with wider permissions is
  // closed too.
  if (!folder || ::fchmod(folder.get(), S_IRWXU) != 0) return system_failure();
  return MeetingPlace(path, std::move(folder));
}

Result<FileDescriptor> MeetingPlace::listen_at(const char* socket_name) const {
  // Without it, two applications could both find the socket stale, and the second would take it from the first.
  const FileDescriptor turn = lock(listen_lock, LOCK_EX);
  // A socket file outlives its process, so only a successful connection shows that somebody
  // listens there.
  if (connect_to(socket_name)) return failure("another Brindle is already listening");
  ::unlinkat(folder_.get(), socket_name, 0);

  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const sockaddr_un address = socket_address(folder_, socket_name);
  // The order matters: bind needs the name free, and the file gets its private mode before listen
  // lets the first client connect.
  if (!socket || ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::fchmodat(folder_.get(), socket_name, S_IRUSR | S_IWUSR, 0) != 0 || ::listen(socket.get(), SOMAXCONN) != 0) {
    return system_failure();
  }
  // The turn ends only on return, when the socket already listens, so the next process in line
  // finds it live.
  return socket;
}

FileDescriptor MeetingPlace::connect_to(const char* socket_name) const {
  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_un address = socket_address(folder_, socket_name);
  const bool connected = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  return connected && peer_is_this_user(socket) ? std::move(socket) : FileDescriptor();
}

Result<FileDescriptor> MeetingPlace::announce_application() const {
  // Shared, so that several holders can coexist, while any one of them defeats the exclusive
  // attempt in `application_is_running`.
  FileDescriptor running = lock(running_lock, LOCK_SH);
  if (!running) return system_failure();
  std::string session;
  for (const char* name : session_variables) {
    // Each entry ends in a zero byte, which no variable can contain, so values with line feeds
    // survive. With DISPLAY as :0 and LANG as C, the file holds DISPLAY=:0, a zero, LANG=C, a
    // zero.
    if (const char* value = std::getenv(name)) session += fmt::format("{}={}{}", name, value, '\0');
  }
  // The session seldom changes, and a write that waits for the disk would hold up every start.
  if (read_whole_file(path_ / session_file) != session) {
    if (auto written = write_atomic(path_ / session_file, session); !written) return failure(written.error());
  }
  return running;
}

bool MeetingPlace::application_is_running() const {
  // The probe's own lock is a temporary, released before this returns, so the answer describes
  // that moment and reserves nothing.
  return !lock(running_lock, LOCK_EX | LOCK_NB);
}

FileDescriptor MeetingPlace::claim_instance() const {
  return lock(instance_lock, LOCK_EX | LOCK_NB);
}

FileDescriptor MeetingPlace::claim_launch() const {
  return lock(launch_lock, LOCK_EX | LOCK_NB);
}

std::vector<std::string> MeetingPlace::launch_environment() const {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  std::istringstream session(read_whole_file(path_ / session_file).value_or(""));
  for (std::string variable; std::getline(session, variable, '\0');) {
    // For DISPLAY=:0 the name looked up is DISPLAY. The recorded value is added only if this
    // process has none; a variable set to an empty value counts as present and wins.
    if (std::getenv(variable.substr(0, variable.find('=')).c_str()) == nullptr) environment.push_back(variable);
  }
  return environment;
}

FileDescriptor MeetingPlace::lock(const char* name, int operation) const {
  // flock belongs to the open file, not to the process, so opening afresh on each call makes two
  // claims conflict even within one process.
  FileDescriptor file(::openat(folder_.get(), name, O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  return file && ::flock(file.get(), operation) == 0 ? std::move(file) : FileDescriptor();
}

bool peer_is_this_user(const FileDescriptor& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies these credentials, so the other end can't choose what they say. A failed
  // query counts as another user.
  return ::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

}  // namespace pelmarsh_lib::agent
