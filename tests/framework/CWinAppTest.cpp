#include "platform/framework/CWinApp.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/help/HelpMgr.h"
#include "tests/framework/DialogFixture.h"

#include <QTest>

using namespace kanvo;

namespace {

// An application whose help command is the framework's, as the program's is.
class HelpfulApp : public CWinApp {
public:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpfulApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

} // namespace

TEST(CWinApp, TheOneObjectTakesTheDefaultNameAndKeepsItsKey) {
  {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(app.m_pszAppName, "RunKanvo");
    EXPECT_STREQ(AfxGetAppName(), "RunKanvo");
    CWinApp second;
    EXPECT_EQ(AfxGetApp(), &app) << "a second object does not replace the first";
    EXPECT_TRUE(app.Enable3dControls());
    app.SetRegistryKey("Kanvo settings");
    EXPECT_STREQ(app.m_pszRegistryKey, "Kanvo settings");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(DialogFixture, HelpCommandOpensTheProgramsHelpContents) {
  HelpfulApp app;
  HelpMgr::resetCalls();
  ASSERT_TRUE(app.dispatch(AfxEvent::Command, ID_HELP));
  const std::vector<std::string> expected = {"SetFile Kanvo_C.hlp 0", "Help "};
  EXPECT_EQ(HelpMgr::calls(), expected);

  // F1 in a dialog without a help command of its own reaches the application's.
  HelpMgr::resetCalls();
  QTest::keyClick(widget<QWidget>(IDT_EDIT), Qt::Key_F1);
  EXPECT_EQ(HelpMgr::calls(), expected);
  EXPECT_TRUE(dialog->events.empty());
}
