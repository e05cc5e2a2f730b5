// A 16-bit mono WAV file written as the stream is rendered; the header is brought up to date every
// second of sound and at the close, so even a program that ends abruptly leaves a readable file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::sound {

struct WavFile {
    std::FILE* file = nullptr;
    uint32_t rate_hz = 0;
    uint64_t frames = 0;
    uint64_t header_frames = 0;   // the length the header last told
    std::vector<uint8_t> bytes;
};

// Each is false when the file could not be created or written (the caller reports it).
bool wav_open(WavFile& wav, const std::string& path, int rate_hz);
bool wav_append(WavFile& wav, const int16_t* samples, size_t frames);
bool wav_close(WavFile& wav);

}  // namespace platform::sound
