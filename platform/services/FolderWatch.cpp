/*
 * Listens on one inotify descriptor for files moved into the watched folders or closed there after
 * writing. watch() adds a folder and starts the notifier; its signal leads to noticesArrived(),
 * which drains the descriptor and calls tell() once if a name counted. tell() repeats by timer
 * until the call back returns true.
 */
#include "platform/services/FolderWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kanvo {

struct FolderWatch::Impl {
  Impl(std::string suffix, std::function<bool()> changed)
      : suffix(std::move(suffix)), changed(std::move(changed)),
        descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

  ~Impl() {
    // The notifier goes first, while the descriptor it listens on is still open.
    notifier.reset();
    if (descriptor >= 0) ::close(descriptor);
  }

  // Reads every notice waiting; true when one of them names a file that counts.
  bool readNotices() {
    bool named = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t size = ::read(descriptor, buffer, sizeof buffer);
      // The descriptor does not block, so read fails once nothing is waiting, and that ends the
      // loop.
      if (size <= 0) return named;
      for (ssize_t at = 0; at < size;) {
        const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
        if (notice->len > 0 && counts(notice->name)) named = true;
        // Notices vary in length: a fixed head, then len bytes of name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
      }
    }
  }

  [[nodiscard]] bool counts(const char* name) const {
    const std::size_t length = std::strlen(name);
    // The strict comparison leaves out a file named only ".so" when that is the suffix.
    return length > suffix.size() &&
           std::strcmp(name + length - suffix.size(), suffix.c_str()) == 0;
  }

  void noticesArrived() {
    if (readNotices()) tell();
  }

  // A call back that cannot act now (a method of an application is running its own loop, a
  // file dialog say) is tried again once the loop has moved on.
  void tell() {
    if (changed()) return;
    // With context as receiver, a pending retry is dropped when Impl is destroyed.
    QTimer::singleShot(retryMilliseconds, &context, [this] { tell(); });
  }

  static constexpr int retryMilliseconds = 200;

  std::string suffix;
  std::function<bool()> changed;
  int descriptor;
  QObject context;
  std::unique_ptr<QSocketNotifier> notifier;
};

FolderWatch::FolderWatch(std::string suffix, std::function<bool()> changed)
    : impl(std::make_unique<Impl>(std::move(suffix), std::move(changed))) {}

FolderWatch::~FolderWatch() = default;

Failure FolderWatch::watch(const std::string& folder) {
  if (impl->descriptor < 0) return Failure("the system's file notices are not available");
  if (inotify_add_watch(impl->descriptor, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
    return Failure(std::strerror(errno));
  // All folders share the descriptor, so one notifier serves them.
  if (impl->notifier == nullptr) {
    impl->notifier = std::make_unique<QSocketNotifier>(impl->descriptor, QSocketNotifier::Read);
    QObject::connect(impl->notifier.get(), &QSocketNotifier::activated, &impl->context,
                     [watch = impl.get()] { watch->noticesArrived(); });
  }
  return {};
}

} // namespace kanvo
