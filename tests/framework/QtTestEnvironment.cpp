// The framework's windows need the toolkit's application; one lives for the whole test run.

#include "tests/support/ToolkitEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    kanvo::ToolkitEnvironment::add("kanvo_framework_tests");

} // namespace
