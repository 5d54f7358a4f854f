/*
 * Checks how applications and methods are registered, looked up and listed. Most tests read the
 * static applications in testApps, through the administrator that SetUp provides or directly. List
 * order matters: applications come in declaration order, methods in reverse. Registration goes
 * through the globals theAdmin and applBeingRegistered, so the one test that registers
 * applications of its own saves both first and puts them back at the end.
 */
#include "client/Appl.h"

#include "client/ApplAdmin.h"
#include "core/ListItems.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/TestApps.h"

#include <gmock/gmock.h>

using namespace kanvo;

using ::testing::ElementsAre;

namespace {

// Does nothing, but gives a Sub a non-null callback; a Sub with a null one is not listed.
void unused(const String&) {}

std::vector<std::string> methodNames(const Appl& appl) {
  std::vector<std::string> names;
  for (const Sub& method : ListItems(appl.methods)) names.push_back(method.name.text());
  return names;
}

std::vector<std::string> applicationNames(const ApplAdmin& admin) {
  std::vector<std::string> names;
  for (const Ptr<Appl>& application : ListItems(admin.applications))
    names.push_back(application->name.text());
  return names;
}

} // namespace

using ApplTest = ClientTest;

TEST_F(ApplTest, ApplicationsAreListedInDeclarationOrder) {
  EXPECT_THAT(applicationNames(*theAdmin), ElementsAre("tracer", "abc", "quiet", "other"));
}

TEST_F(ApplTest, MethodsAreKeptLastDeclaredFirstAndUnsetOnesAreLeftOut) {
  EXPECT_THAT(methodNames(testApps::abc), ElementsAre("c", "b", "a"));
  EXPECT_THAT(methodNames(testApps::tracer),
              ElementsAre("dup", "dup", "quit", "note", "select", "Close", "pivot", "init"));
  EXPECT_TRUE(methodNames(testApps::quiet).empty());
}

TEST_F(ApplTest, FindSubMatchesWholeNamesExactly) {
  struct Case {
    Appl* appl;
    const char* name;
    bool found;
  } cases[] = {
      {&testApps::abc, "a", true},         {&testApps::abc, "c", true},
      {&testApps::abc, "A", false},        {&testApps::abc, "a ", false},
      {&testApps::abc, "", false},         {&testApps::tracer, "pivot", true},
      {&testApps::tracer, "Pivot", false}, {&testApps::tracer, "unset", false},
      {&testApps::tracer, "piv", false},   {&testApps::quiet, "init", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sub* sub = c.appl->findSub(c.name);
    EXPECT_EQ(sub != nullptr, c.found) << c.appl->name << " / '" << c.name << "'";
    // A failed EXPECT_EQ does not end the test, so the null check must guard the dereference.
    if (sub != nullptr) {
      EXPECT_STREQ(sub->name, c.name);
    }
  }
}

TEST_F(ApplTest, TheLastDeclaredOfTwoEqualNamesIsFound) {
  Sub* sub = testApps::tracer.findSub("dup");
  ASSERT_NE(sub, nullptr);
  // Both methods are named dup, so a name check could not tell them apart. The callback can: it
  // leaves its own text in the trail, which SetUp emptied.
  sub->callback("z");
  EXPECT_THAT(testApps::trail, ElementsAre("dup-second(z)"));
}

TEST_F(ApplTest, ListMethodsWritesTheHeaderThenOneLinePerMethod) {
  struct Case {
    Appl* appl;
    std::string expected;
  } cases[] = {
      {&testApps::abc, "Response methods in macro def of application 'abc'\n\tc\n\tb\n\ta\n"},
      {&testApps::quiet, "Response methods in macro def of application 'quiet'\n"},
      {&testApps::other, "Response methods in macro def of application 'other'\n\tinit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Without this, the second case would also see the lines of abc.
    truncateLog();
    c.appl->listMethods();
    EXPECT_EQ(logText(), c.expected) << c.appl->name;
  }
}

// Registration into an administrator of its own, so the registry of the binary stays as it is.
TEST_F(ApplTest, TheFirstRegistrationMakesTheAdministrator) {
  ApplAdmin* const saved = theAdmin;
  Appl* const savedBeingRegistered = applBeingRegistered;
  // With no administrator set, constructing local has to make one; next, built later, joins the
  // same one.
  theAdmin = nullptr;
  {
    Appl local("local");
    ApplAdmin* const made = theAdmin;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->engine, nullptr);
    EXPECT_EQ(made->currentAppl, nullptr);
    EXPECT_EQ(made->dialog, nullptr);
    EXPECT_THAT(applicationNames(*made), ElementsAre("local"));
    EXPECT_EQ(applBeingRegistered, &local);

    Sub first("first", unused);
    Sub second("second", unused);
    Sub unset("unset", nullptr);
    // Copying a Sub does not register it: four Subs exist here, but the list holds two, since
    // unset has no callback.
    Sub copy = first;
    EXPECT_THAT(methodNames(local), ElementsAre("second", "first"));
    EXPECT_EQ(local.findSub("first")->callback, &unused);

    Appl next("next");
    EXPECT_EQ(theAdmin, made);
    EXPECT_THAT(applicationNames(*made), ElementsAre("local", "next"));
    EXPECT_EQ(applBeingRegistered, &next);

    // A method made while no application is being registered joins none.
    applBeingRegistered = nullptr;
    Sub orphan("orphan", unused);
    EXPECT_TRUE(methodNames(next).empty());
    EXPECT_EQ(local.findSub("orphan"), nullptr);

    // Done inside the block, while the applications in its list still exist.
    delete made;
  }
  theAdmin = saved;
  applBeingRegistered = savedBeingRegistered;
}

TEST_F(ApplTest, StaticObjectsFindTheLogsReadyAndTracingOff) {
  // SetUp has already started a session by now, so the live state no longer shows what static
  // objects met; the test reads flags kept in testApps instead.
  EXPECT_TRUE(testApps::logOpenAtStart);
  EXPECT_TRUE(testApps::queueLogsMadeAtStart);
  EXPECT_TRUE(testApps::traceOffAtStart);
}
