// The WAV writer: RIFF header with a PCM format chunk and one data chunk, little-endian.
#include "platform/sound/wav_file.h"

#include <algorithm>
#include <array>

namespace platform::sound {

namespace {

constexpr uint32_t header_bytes = 44;
constexpr uint64_t max_data_bytes = 0xFFFFFFFFull - header_bytes;  // what a RIFF size can hold

void put_u16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put_u32(uint8_t* p, uint32_t v) {
    put_u16(p, uint16_t(v));
    put_u16(p + 2, uint16_t(v >> 16));
}

bool write_header(WavFile& wav) {
    uint32_t data = uint32_t(std::min(wav.frames * 2, max_data_bytes));
    std::array<uint8_t, header_bytes> h{};
    std::copy_n("RIFF", 4, h.begin());
    put_u32(&h[4], 36 + data);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put_u32(&h[16], 16);
    put_u16(&h[20], 1);               // PCM
    put_u16(&h[22], 1);               // mono
    put_u32(&h[24], wav.rate_hz);
    put_u32(&h[28], wav.rate_hz * 2); // bytes a second
    put_u16(&h[32], 2);               // bytes a frame
    put_u16(&h[34], 16);
    std::copy_n("data", 4, h.begin() + 36);
    put_u32(&h[40], data);
    // Flushed each time, so a disk that fills up is noticed within a second of sound.
    bool ok = std::fseek(wav.file, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), wav.file) == h.size() &&
              std::fseek(wav.file, 0, SEEK_END) == 0 && std::fflush(wav.file) == 0;
    wav.header_frames = wav.frames;
    return ok;
}

}  // namespace

bool wav_open(WavFile& wav, const std::string& path, int rate_hz) {
    wav_close(wav);
    wav.file = std::fopen(path.c_str(), "wb");
    if (!wav.file) return false;
    wav.rate_hz = uint32_t(rate_hz);
    wav.frames = 0;
    return write_header(wav);
}

bool wav_append(WavFile& wav, const int16_t* samples, size_t frames) {
    if (!wav.file || frames == 0) return true;
    wav.bytes.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) put_u16(&wav.bytes[2 * i], uint16_t(samples[i]));
    if (std::fwrite(wav.bytes.data(), 1, wav.bytes.size(), wav.file) != wav.bytes.size()) return false;
    wav.frames += frames;
    if (wav.frames - wav.header_frames >= wav.rate_hz) return write_header(wav);
    return true;
}

bool wav_close(WavFile& wav) {
    if (!wav.file) return true;
    bool ok = write_header(wav);
    if (std::fclose(wav.file) != 0) ok = false;
    wav.file = nullptr;
    return ok;
}

}  // namespace platform::sound
