// The keyboard's own repeat, as the BIOS set it, for a backend whose keys come from a window system
// or a browser: the key pressed last repeats 10.9 times a second after half a second, whatever the
// desktop's repeat rate (its own repeats are dropped).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct Typematic {
    std::string text;              // the key text that repeats; empty for a key that gives none
    uint64_t next_repeat_us = 0;
};

// A key went down at now_us: its text repeats from half a second on ("" repeats nothing).
void typematic_hold(Typematic& typematic, const std::string& text, uint64_t now_us);
void typematic_release(Typematic& typematic);
// Puts the repeats due by now_us into the keyboard buffer; true when there were any. A program that
// looked away for long gets no burst: at most a buffer's worth catches up.
bool typematic_repeat(Typematic& typematic, uint64_t now_us);
// Microseconds until the next repeat (0: due), UINT64_MAX when nothing repeats.
uint64_t typematic_us_until_repeat(const Typematic& typematic, uint64_t now_us);

}  // namespace platform
