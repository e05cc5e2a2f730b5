// Test support: starts the platform in-process, headless, with exactly the harness variables given
// (and no sound card unless BLASTER is given), whatever the environment the tests run in holds.
#pragma once
#include <stdlib.h>

#include <map>
#include <string>

#include "platform/program.h"

namespace test_support {

inline const char* const harness_variables[] = {"ZEB_VIDEO",     "ZEB_CLOCK", "ZEB_SEED",  "ZEB_INPUT",
                                                "ZEB_SNAPSHOTS", "ZEB_TRACE", "ZEB_AUDIO", "ZEB_SIMULATE",
                                                "ZEB_TIME_LIMIT", "BLASTER"};

inline void start_headless_platform(const std::string& program, const std::map<std::string, std::string>& env = {}) {
    for (const char* name : harness_variables) unsetenv(name);
    setenv("ZEB_VIDEO", "headless", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    platform::start_platform(program);
}

}  // namespace test_support
