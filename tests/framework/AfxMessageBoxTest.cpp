/*
 * Shows two scripted message boxes and checks that both return IDOK and are recorded in order,
 * with the observer told each text.
 */
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(AfxMessageBox, ScriptedBoxIsRecordedAndClosedWithOk) {
  ScriptedUi::setScripted(true);
  ScriptedUi::reset();
  std::vector<std::string> observed;
  ScriptedUi::onMessage([&](const ShownMessage& m) { observed.push_back(m.text); });

  EXPECT_EQ(AfxMessageBox("not a script file", MB_ICONSTOP), IDOK);
  AfxSetAppName("Other title");
  EXPECT_EQ(AfxMessageBox(nullptr), IDOK);
  // The first box expects this caption without setting it, so the name is put back for whatever
  // runs next in the process.
  AfxSetAppName("RunKanvo");

  ASSERT_EQ(ScriptedUi::messages().size(), 2u);
  EXPECT_EQ(ScriptedUi::messages()[0].text, "not a script file");
  EXPECT_EQ(ScriptedUi::messages()[0].caption, "RunKanvo");
  EXPECT_EQ(ScriptedUi::messages()[0].type, MB_ICONSTOP);
  // A null text is recorded as an empty string.
  EXPECT_EQ(ScriptedUi::messages()[1].text, "");
  EXPECT_EQ(ScriptedUi::messages()[1].caption, "Other title");
  EXPECT_EQ(observed, (std::vector<std::string>{"not a script file", ""}));
  ScriptedUi::reset();
}
