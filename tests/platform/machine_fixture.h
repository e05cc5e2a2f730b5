// The fixture of the platform tests: a fresh headless machine started the way a program starts
// (through the harness variables), with the script's events fed in as a program would meet them.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>

#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "support/headless_platform.h"

namespace zeb_test {

// Sets exactly the given harness variables (headless unless told otherwise) and starts the platform.
inline void start_headless(const std::map<std::string, std::string>& env = {}) {
    test_support::start_headless_platform("test_platform", env);
}

// Replaces the rest of the script with these lines; their times are on the program's clock.
inline void feed(const std::string& script_text) {
    platform::Script script = platform::parse_script(script_text);
    ASSERT_TRUE(script.ok) << script.reason << " in line " << script.bad_line;
    platform::harness.script = script;
    platform::harness.next_event = 0;
}

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { start_headless(); }
};

}  // namespace zeb_test
