/*
 * Splits script texts into requests and compares the text and line number of each with a table.
 */
#include "platform/engine/model/ScriptRequests.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(ScriptRequests, OneRequestALineWithoutEmptyLinesAndComments) {
  struct Case {
    const char* name;
    const char* text;
    size_t firstLine;
    std::vector<ScriptRequest> requests;
  };
  const Case cases[] = {
      {.name = "a script after its header",
       .text = "a vis on;\n\n# a note\nb pos 1j2;\r\n  \n",
       .firstLine = 1,
       .requests = {{.text = "a vis on;", .line = 1}, {.text = "b pos 1j2;", .line = 4}}},
      {.name = "a selection without a last line break",
       .text = "c print",
       .firstLine = 7,
       .requests = {{.text = "c print", .line = 7}}},
      {.name = "nothing", .text = "", .firstLine = 0, .requests = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptRequests::of(c.text, c.firstLine), c.requests);
  }
}
