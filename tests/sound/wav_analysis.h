// Reading back the WAV files the sound tests record, and measuring them: level, pitch, the
// strength of one frequency, where sound begins.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sound_test {

struct Recording {
    bool ok = false;
    uint32_t rate_hz = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<int16_t> samples;

    size_t at_ms(double ms) const { return size_t(ms * rate_hz / 1000.0); }
};

inline uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
inline uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A canonical PCM file: RIFF, "fmt " and "data" chunks. A finished file's sizes match it exactly;
// a file still being written may hold more than its header tells so far (exact false).
inline Recording read_wav(const std::string& path, bool exact = true) {
    Recording r;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVEfmt ", 8) ||
        std::memcmp(&b[36], "data", 4) || le16(&b[20]) != 1)
        return r;
    uint32_t data = le32(&b[40]);
    if (le32(&b[4]) != data + 36 || data % 2 != 0) return r;
    if (exact ? data != b.size() - 44 : data > b.size() - 44) return r;
    r.channels = le16(&b[22]);
    r.rate_hz = le32(&b[24]);
    r.bits = le16(&b[34]);
    r.samples.resize(data / 2);
    for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = int16_t(le16(&b[44 + 2 * i]));
    r.ok = true;
    return r;
}

// Root mean square of samples [from, to), full scale 1.
inline double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    if (to <= from) return 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

inline double decibels(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

inline int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

// The frequency of a clean tone from its rising zero crossings, interpolated between samples.
inline double zero_crossing_hz(const std::vector<int16_t>& s, size_t from, size_t to, uint32_t rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 1; i < std::min(to, s.size()); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0) first = t; else ++crossings;
            last = t;
        }
    }
    return crossings > 0 ? crossings * double(rate) / (last - first) : 0;
}

// The fundamental of a periodic sound: the shortest lag whose autocorrelation comes within 10% of
// the best, refined between lags. Searched from 50 Hz to 8 kHz.
inline double pitch_hz(const std::vector<int16_t>& s, size_t from, size_t to, uint32_t rate) {
    to = std::min(to, s.size());
    size_t min_lag = rate / 8000, max_lag = rate / 50;
    if (to <= from + 2 * max_lag) return 0;
    size_t n = to - from - max_lag;
    std::vector<double> r(max_lag + 2, 0);
    double best = 0;
    for (size_t lag = min_lag; lag <= max_lag + 1; ++lag) {
        double sum = 0, e0 = 0, e1 = 0;
        for (size_t i = 0; i < n; ++i) {
            double a = s[from + i], b = s[from + i + lag];
            sum += a * b;
            e0 += a * a;
            e1 += b * b;
        }
        r[lag] = e0 > 0 && e1 > 0 ? sum / std::sqrt(e0 * e1) : 0;
        if (lag <= max_lag) best = std::max(best, r[lag]);
    }
    for (size_t lag = min_lag + 1; lag <= max_lag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
            return double(rate) / (double(lag) + shift);
        }
    }
    return 0;
}

// The amplitude (full scale 1) of one frequency in samples [from, to), by the Goertzel filter
// over a Hann window.
inline double tone_level(const std::vector<int16_t>& s, size_t from, size_t to, uint32_t rate, double hz) {
    to = std::min(to, s.size());
    size_t n = to - from;
    double w = 2 * M_PI * hz / rate, coeff = 2 * std::cos(w);
    double q1 = 0, q2 = 0, window_sum = 0;
    for (size_t i = 0; i < n; ++i) {
        double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1));
        window_sum += hann;
        double q0 = coeff * q1 - q2 + hann * s[from + i] / 32768.0;
        q2 = q1;
        q1 = q0;
    }
    double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
    return 2 * std::sqrt(std::max(power, 0.0)) / window_sum;
}

// The first sample from `from` on whose magnitude exceeds the threshold; the size when none does.
inline size_t first_above(const std::vector<int16_t>& s, size_t from, int threshold) {
    for (size_t i = from; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > threshold) return i;
    }
    return s.size();
}

}  // namespace sound_test
