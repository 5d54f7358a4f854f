// The applications register by construction; their order in the administrator's list is what
// the dialog's application box shows and what selectAppl counts. This file is also built into a
// second binary whose objects are linked in the reverse order, so the order must not come from
// the linker.

#include "core/ListItems.h"
#include "tests/apps/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace kanvo;

namespace {

using RegistrationOrder = ApplicationFixture;

TEST_F(RegistrationOrder, ApplicationsInTheirFixedOrder) {
  const std::vector<std::string> expected = {"myApp", "openApp", "slinkApp", "splineApp",
                                             "tessApp"};
  EXPECT_EQ(applicationNames(), expected);
}

TEST_F(RegistrationOrder, EachApplicationHoldsItsOwnMethodsLastDeclaredFirst) {
  struct Case {
    std::string application;
    std::vector<std::string> declared;
  };
  const Case cases[] = {
      {"myApp", {"init", "oscar", "pivot", "Nopivot", "Animate", "Pivot", "Close", "trig"}},
      {"openApp", {"open", "init", "save"}},
      {"slinkApp", {"init", "frame"}},
      {"splineApp", {"init", "pick", "slider1", "slider2", "cubic", "end", "therm"}},
      {"tessApp", {"init", "Rotate_4D", "pivot", "Animate", "trig", "Stereo"}},
  };
  for (const Ptr<Appl>& registered : ListItems(theAdmin->applications)) {
    const Appl& application = *registered;
    const Case* found = nullptr;
    for (const Case& c : cases)
      if (c.application == application.name.text()) found = &c;
    ASSERT_NE(found, nullptr) << application.name.text();
    const std::vector<std::string> expected(found->declared.rbegin(), found->declared.rend());
    EXPECT_EQ(textsOf(application.methods, [](const Sub& s) { return std::string(s.name.text()); }),
              expected)
        << found->application;
  }
}

TEST_F(RegistrationOrder, SelectingByIndexFollowsTheList) {
  const std::vector<std::string> names = applicationNames();
  for (int index = 0; index < static_cast<int>(names.size()); ++index) {
    theAdmin->selectAppl(index);
    ASSERT_NE(theAdmin->currentAppl, nullptr);
    EXPECT_EQ(std::string(theAdmin->currentAppl->name.text()), names[index]);
    EXPECT_EQ(Recorder::argsOf("SetTitle").back(), names[index]);
  }
  theAdmin->selectAppl(-1);
}

} // namespace
