/*
 * Checks how dispatch picks a handler by event and id: it looks through the map of the most
 * derived class, then those of its bases, and calls the first match. The handlers append their
 * names to the shared list calls, which is emptied before a dispatch and compared after it, so a
 * wrong handler or an extra call shows.
 */
#include "platform/framework/MessageMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

std::vector<std::string> calls;

class BaseTarget : public CCmdTarget {
public:
  void onBaseClick() { calls.push_back("base click 1"); }
  void onBaseCommand() { calls.push_back("base command 3"); }
  void onBaseSelection() { calls.push_back("base selchange 2"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_BN_CLICKED(1, onBaseClick)
ON_COMMAND(3, BaseTarget::onBaseCommand)
ON_LBN_SELCHANGE(2, onBaseSelection)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
  void onClick() { calls.push_back("derived click 1"); }
  void onDouble() { calls.push_back("derived dblclk 2"); }
  HCURSOR onDragIcon() {
    calls.push_back("derived drag icon");
    return nullptr;
  }
  void OnQueryDragIcon() {}
  DECLARE_MESSAGE_MAP()
};

// The drag icon entry is written out as an initializer between the macros. It follows
// ON_LBN_DBLCLK without a comma because that macro's expansion already ends in one. The cast is
// there because this handler returns a cursor, unlike the others.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_BN_CLICKED(1, onClick)
ON_LBN_DBLCLK(2, onDouble){AfxEvent::QueryDragIcon, 0, nullptr,
                           static_cast<AFX_PMSG_ICON>(&DerivedTarget::onDragIcon)},
    END_MESSAGE_MAP()

} // namespace

TEST(MessageMap, HandlersAreFoundFromTheMostDerivedMapToItsBases) {
  DerivedTarget target;
  struct Row {
    AfxEvent event;
    UINT id;
    bool handled;
    const char* call;
  };
  const Row rows[] = {
      {AfxEvent::Clicked, 1, true, "derived click 1"}, // the derived entry hides the base's
      {AfxEvent::Command, 1, true, "derived click 1"}, // a command is a click to the map
      {AfxEvent::Clicked, 3, true, "base command 3"},  // found in the base map
      {AfxEvent::SelChange, 2, true, "base selchange 2"},
      {AfxEvent::DoubleClicked, 2, true, "derived dblclk 2"},
      {AfxEvent::SelChange, 1, false, nullptr}, // right id, wrong event
      {AfxEvent::Clicked, 4, false, nullptr},
      {AfxEvent::QueryDragIcon, 0, true, "derived drag icon"},
      {AfxEvent::Paint, 0, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    calls.clear();
    EXPECT_EQ(target.dispatch(row.event, row.id), row.handled) << "id " << row.id;
    // A null call means that no handler may run, so the list has to stay empty.
    EXPECT_EQ(calls, row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{})
        << "id " << row.id;
  }
  BaseTarget base;
  calls.clear();
  EXPECT_TRUE(base.dispatch(AfxEvent::Clicked, 1));
  EXPECT_EQ(calls, std::vector<std::string>{"base click 1"});
  // Lookup goes from derived to base only: the double click entry belongs to DerivedTarget, and a
  // plain BaseTarget does not see it.
  EXPECT_EQ(base.findHandler(AfxEvent::DoubleClicked, 2), nullptr);
  CCmdTarget root;
  EXPECT_FALSE(root.dispatch(AfxEvent::Clicked, 1));
}
