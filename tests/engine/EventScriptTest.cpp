/*
 * Checks EventScript::parse on scripts given as strings: one test reads a well-formed script and
 * looks at the verbs, arguments, text and line numbers of its events, the other feeds malformed
 * scripts and looks at the error and at what was kept before it.
 */
#include "platform/engine/model/EventScript.h"

#include <gtest/gtest.h>

TEST(EventScript, ReadsEveryKindOfLine) {
  const EventScript script = EventScript::parse("# a tour\n"
                                                "select 1\n"
                                                "\n"
                                                "  type a vis on;\\nb vis off # kept\n"
                                                "click pivot 3j4   # comment\n"
                                                "respond \"two words\" 3j4\n"
                                                "answer cancel\r\n"
                                                "snapshot out/one.png");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 6u);
  EXPECT_EQ(script.events[0].verb, "select");
  EXPECT_EQ(script.events[0].line, 2);
  EXPECT_EQ(script.events[1].text, "a vis on;\nb vis off # kept");
  EXPECT_EQ(script.events[2].args, (std::vector<std::string>{"pivot", "3j4"}));
  EXPECT_EQ(script.events[3].args, (std::vector<std::string>{"two words", "3j4"}));
  EXPECT_EQ(script.events[4].args, std::vector<std::string>{"cancel"});
  EXPECT_EQ(script.events[5].line, 8);
}

TEST(EventScript, StopsAtTheFirstMalformedLine) {
  struct Case {
    const char* content;
    // Events read before the bad line stay: "apply, fly away, close" keeps 1, and the valid close
    // after the error is not read.
    size_t kept;
    const char* error;
  };
  const Case cases[] = {
      {"apply\nfly away\nclose", 1, "line 2: unknown event 'fly'"},
      {"select\n", 0, "line 1: wrong number of arguments for 'select'"},
      {"select -1", 0, "line 1: '-1' is not an entry number"},
      {"result x", 0, "line 1: 'x' is not an entry number"},
      {"click a 3jx", 0, "line 1: '3jx' is not a point"},
      {"drag a", 0, "line 1: wrong number of arguments for 'drag'"},
      {"key ab", 0, "line 1: a key is one character"},
      {"snapshot out.jpg", 0, "line 1: a snapshot is a .png file"},
      {"answer cancel now", 0, "line 1: 'answer cancel' takes nothing more"},
      {"apply\napply\nrespond \"open", 2, "line 3: unbalanced quote"},
      {"close now", 0, "line 1: wrong number of arguments for 'close'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const EventScript script = EventScript::parse(c.content);
    EXPECT_EQ(script.events.size(), c.kept);
    EXPECT_EQ(script.error, c.error);
  }
}
