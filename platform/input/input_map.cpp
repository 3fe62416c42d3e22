/*
 * Builds the table of named axes and buttons from JSON text, or falls back on built-in bindings.
 * load reads a file and hands its text to parse, which maps it onto plain records and then turns
 * key names into Key values. A map is taken whole or not at all: one bad entry gives the defaults,
 * not a partial map. Lookups scan in order, so the first of two equal names wins.
 */
#include "platform/input/input_map.h"

#include <optional>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "platform/input/keys.h"

namespace engine {
namespace {

// The file's shape, for the record mapper.
struct AxisRecord {
    std::string name;
    std::vector<std::string> negative, positive;
    static void declareFields(Fields<AxisRecord>& f) {
        f("name", &AxisRecord::name);
        f("negative", &AxisRecord::negative);
        f("positive", &AxisRecord::positive);
    }
};
struct ButtonRecord {
    std::string name;
    std::vector<std::string> keys;
    static void declareFields(Fields<ButtonRecord>& f) {
        f("name", &ButtonRecord::name);
        f("keys", &ButtonRecord::keys);
    }
};
struct MapRecord {
    std::vector<AxisRecord> axes;
    std::vector<ButtonRecord> buttons;
    static void declareFields(Fields<MapRecord>& f) {
        f("axes", &MapRecord::axes);
        f("buttons", &MapRecord::buttons);
    }
};

// Gives nullopt at the first unknown name, with the reason in error. The name "Unknown" fails as
// well, since it reads as Key::Unknown. An empty list is accepted and makes a binding that no key
// drives.
std::optional<std::vector<Key>> keyList(const std::vector<std::string>& names, std::string& error) {
    std::vector<Key> keys;
    for (const auto& n : names) {
        Key k = keyFromName(n);
        if (k == Key::Unknown) {
            error = "unknown key \"" + n + "\"";
            return std::nullopt;
        }
        keys.push_back(k);
    }
    return keys;
}

}  // namespace
// The pointer aims into axes, so it goes stale when that vector is changed.
const InputMap::Axis* InputMap::axis(std::string_view name) const {
    for (auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

const InputMap::Button* InputMap::button(std::string_view name) const {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

InputMap InputMap::defaults() {
    InputMap m;
    m.axes = {{"Horizontal", {Key::Left, Key::A}, {Key::Right, Key::D}},
              {"Vertical", {Key::Down, Key::S}, {Key::Up, Key::W}}};
    m.buttons = {{"Jump", {Key::Space}}};
    return m;
}

InputMap InputMap::parse(std::string_view json, std::string_view origin) {
    auto record = json::read<MapRecord>(json, origin);
    if (!record) {  // the mapper logged why
        log::error("input: bad input map " + std::string(origin) + "; using the built-in one");
        return defaults();
    }
    InputMap m;
    std::string error;
    for (const auto& a : record->axes) {
        // If both lists hold an unknown key, error names the one in positive, which is read
        // second.
        auto negative = keyList(a.negative, error), positive = keyList(a.positive, error);
        if (!negative || !positive || a.name.empty()) break;
        m.axes.push_back({a.name, *negative, *positive});
    }
    for (const auto& b : record->buttons) {
        // Once an axis has set error, keyList is not called again, so the first reason is the one
        // logged.
        auto keys = error.empty() ? keyList(b.keys, error) : std::nullopt;
        if (!keys || b.name.empty()) break;
        m.buttons.push_back({b.name, *keys});
    }
    // An empty name ends its loop without setting error and shows only as a short count: of 3 axes
    // with the second unnamed, 1 is stored.
    if (error.empty() && (m.axes.size() != record->axes.size() || m.buttons.size() != record->buttons.size()))
        error = "an axis or button without a name";
    if (!error.empty()) {
        log::error("input: bad input map " + std::string(origin) + " (" + error +
                   "); using the built-in one");
        return defaults();
    }
    return m;
}

InputMap InputMap::load(const std::string& path) {
    auto read = files::readText(path);
    if (!read) {
        log::error("input: cannot read input map " + path + " (" + read.error + "); using the built-in one");
        return defaults();
    }
    return parse(read.bytes, path);
}

}  // namespace engine
