// Sound output: the mixer of the FM chip and the speaker (to be filled by the sound work).
#include "platform/machine.h"

namespace platform {

void audio_start() {}
void audio_advance(uint32_t) {}
void audio_stop() {}
void speaker_beep() {}

}  // namespace platform
