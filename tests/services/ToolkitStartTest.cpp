/*
 * Checks where ToolkitStart::choosePlatform lets windows appear, given three environment
 * variables, two flags and the toolkit's argument list, which it may extend. Each row sets the
 * variables through a DisplayVariables object, calls choosePlatform on a fresh list and compares
 * both the answer and the list; the object's end restores the environment before the next row.
 */
#include "platform/services/ToolkitStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Arguments = std::vector<std::string>;

// The variables that name a place to show windows, set as a row says for as long as the
// object lives and put back as they were afterwards.
class DisplayVariables {
public:
  DisplayVariables(const char* display, const char* wayland, const char* platform) {
    for (int i = 0; i < count; ++i) {
      const char* before = std::getenv(names[i]);
      // Copied, since changing the environment may invalidate the text getenv points to. For a
      // variable that was not set the entry stays without a value, so the destructor removes it
      // again instead of setting it to "".
      if (before != nullptr) saved[i] = before;
    }
    set("DISPLAY", display);
    set("WAYLAND_DISPLAY", wayland);
    set("QT_QPA_PLATFORM", platform);
  }
  ~DisplayVariables() {
    for (int i = 0; i < count; ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
  }
  // A copy would put the old values back a second time, at its own end.
  DisplayVariables(const DisplayVariables&) = delete;
  DisplayVariables& operator=(const DisplayVariables&) = delete;

private:
  static void set(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

  static constexpr int count = 3;
  static constexpr const char* names[count] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::optional<std::string> saved[count];
};

} // namespace

TEST(ToolkitStart, WindowsGoWhereTheEnvironmentSaysOrOffscreenWhilePlaying) {
  // Designated initialisers have to follow the order of these fields; those left out take their
  // defaults, a null variable being one that is unset.
  const struct Row {
    const char* name;
    const char* display = nullptr;
    const char* wayland = nullptr;
    const char* platform = nullptr;
    bool platformNamed = false;
    bool playing = false;
    bool shown;
    Arguments toolkit; ///< the toolkit's arguments afterwards, from {"-reverse"}
  } rows[] = {
      {.name = "nowhere to show them", .shown = false, .toolkit = {"-reverse"}},
      {.name = "an empty display is none", .display = "", .shown = false, .toolkit = {"-reverse"}},
      {.name = "playing without a display: offscreen",
       .playing = true,
       .shown = true,
       .toolkit = {"-reverse", "-platform", "offscreen"}},
      {.name = "an X display", .display = ":3", .shown = true, .toolkit = {"-reverse"}},
      {.name = "a Wayland display", .wayland = "wayland-0", .shown = true, .toolkit = {"-reverse"}},
      {.name = "the toolkit's platform variable alone",
       .platform = "offscreen",
       .shown = true,
       .toolkit = {"-reverse"}},
      {.name = "a platform among the toolkit's options",
       .platformNamed = true,
       .playing = true,
       .shown = true,
       .toolkit = {"-reverse"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DisplayVariables variables(row.display, row.wayland, row.platform);
    Arguments toolkit = {"-reverse"};
    EXPECT_EQ(ToolkitStart::choosePlatform(row.platformNamed, row.playing, toolkit), row.shown);
    // Of these rows, just playing without a display adds "-platform offscreen"; where the answer
    // is false the list stays as it was.
    EXPECT_EQ(toolkit, row.toolkit);
  }
}
