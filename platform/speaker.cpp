// The PC speaker's ports: timer channel 2 (0x42, 0x43) and the gate bits of port 0x61, each write
// taking effect at the sample of the clock's moment.
#include "platform/speaker.h"

#include <string>

#include "platform/machine.h"
#include "platform/sound/audio_state.h"

namespace platform {

void port_out(uint16_t port, uint8_t value) {
    sound::SpeakerChange change = sound::SpeakerChange::none;
    uint32_t divisor = 0;
    {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        sound::audio_catch_up(clock_now_ms());
        change = sound::speaker_port_out(sound::audio.mixer.timer, port, value);
        divisor = sound::audio.mixer.timer.divisor;
    }
    if (change == sound::SpeakerChange::started || change == sound::SpeakerChange::retuned) sound::device_audio_wake();
    if (!tracing()) return;
    switch (change) {
    case sound::SpeakerChange::started:
    case sound::SpeakerChange::retuned: trace_event("speaker_on " + std::to_string(divisor)); break;
    case sound::SpeakerChange::stopped: trace_event("speaker_off"); break;
    case sound::SpeakerChange::none: break;
    }
}

uint8_t port_in(uint16_t port) {
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    return sound::speaker_port_in(sound::audio.mixer.timer, port);
}

}  // namespace platform
