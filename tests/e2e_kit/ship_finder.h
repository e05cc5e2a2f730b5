// Test support for the kit's pictures: where a ship's sprite stands whole in a 320 x 200 snapshot,
// found by its opaque pixels (a few may be covered by a shot), and the sequence of its places over
// a run's snapshots.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "converters/sprite/picture_files.h"
#include "support/run_program.h"

namespace e2e_kit {

struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
};

inline sprite::Picture sprite_of(const fs::path& ebl) {
    return sprite::read_sprite(ebl.string(), test_support::read_all(ebl));
}

// The place whose pixels agree with the sprite's opaque ones best, when at most one in twenty of
// them differ; the ship's top edge is searched from top_y down (rows above are the status bar's).
inline std::optional<Place> find_ship(const test_support::Picture& picture, const sprite::Picture& ship, int top_y = 20) {
    std::vector<std::pair<int, int>> opaque;
    for (int y = 0; y < ship.height; ++y)
        for (int x = 0; x < ship.width; ++x)
            if (ship.pixels[size_t(y * ship.width + x)] != 0) opaque.push_back({x, y});
    const int allowed = int(opaque.size()) / 20;
    std::optional<Place> best;
    int best_misses = allowed + 1;
    for (int y = top_y; y + ship.height <= picture.height; ++y)
        for (int x = 0; x + ship.width <= picture.width; ++x) {
            int misses = 0;
            for (const auto& [dx, dy] : opaque) {
                if (picture.at(x + dx, y + dy) != ship.pixels[size_t(dy * ship.width + dx)] && ++misses >= best_misses) break;
            }
            if (misses < best_misses) {
                best_misses = misses;
                best = Place{x, y};
                if (misses == 0) return best;
            }
        }
    return best;
}

// The snapshots NAME_000.png, NAME_001.png, ... in order.
inline std::vector<test_support::Picture> read_pictures(const fs::path& dir, const std::string& prefix, int count) {
    std::vector<test_support::Picture> pictures;
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%03d.png", prefix.c_str(), i);
        test_support::Picture picture;
        if (test_support::read_picture(dir / name, picture)) pictures.push_back(picture);
    }
    return pictures;
}

// The ship's places over the snapshots, a place taken once however many snapshots show it (a
// flying ship moves every frame).
inline std::vector<Place> places_over(const std::vector<test_support::Picture>& pictures, const sprite::Picture& ship) {
    std::vector<Place> places;
    for (const auto& picture : pictures) {
        const std::optional<Place> place = find_ship(picture, ship);
        if (place && (places.empty() || !(places.back() == *place))) places.push_back(*place);
    }
    return places;
}

// Script lines snapping NAME_000 ... every step_ms from start_ms.
inline std::string snaps_every(const std::string& prefix, int start_ms, int step_ms, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "at %d snap %s_%03d\n", start_ms + i * step_ms, prefix.c_str(), i);
        script += line;
    }
    return script;
}

}  // namespace e2e_kit
