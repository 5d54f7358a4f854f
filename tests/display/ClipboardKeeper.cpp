// A clipboard manager for the tests on a real X server, as a desktop runs one: it holds the
// CLIPBOARD_MANAGER selection and answers a program's request to save the clipboard when that
// program ends, slowly, after the delay it is given. It can also say who owns a selection.
//
//   kanvo_clipboard_keeper serve DELAY_MS     keeps the clipboard until it is killed
//   kanvo_clipboard_keeper owner SELECTION    prints the owner's window id (0 for none)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

xcb_atom_t atomNamed(xcb_connection_t* x, const std::string& name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

int printOwner(xcb_connection_t* x, const std::string& selection) {
  const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
      x, xcb_get_selection_owner(x, atomNamed(x, selection)), nullptr));
  std::printf("%u\n", reply ? reply->owner : 0u);
  return reply ? 0 : 1;
}

// Every request to save is answered, after the delay, as done.
int serve(xcb_connection_t* x, int delayMs) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t window = xcb_generate_id(x);
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  xcb_set_selection_owner(x, window, atomNamed(x, "CLIPBOARD_MANAGER"), XCB_CURRENT_TIME);
  xcb_flush(x);
  std::printf("ready\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const Reply<xcb_generic_event_t> owned(event);
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST) continue;
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    xcb_selection_notify_event_t done{};
    done.response_type = XCB_SELECTION_NOTIFY;
    done.time = request->time;
    done.requestor = request->requestor;
    done.selection = request->selection;
    done.target = request->target;
    done.property = request->property;
    xcb_send_event(x, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&done));
    xcb_flush(x);
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s serve DELAY_MS | owner SELECTION\n", argv[0]);
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 1;
  }
  const std::string mode = argv[1];
  const int status = mode == "serve" ? serve(x, std::atoi(argv[2])) : printOwner(x, argv[2]);
  xcb_disconnect(x);
  return status;
}
