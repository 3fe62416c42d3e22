/*
 * Push settings travel between live effects and one JSON file per scene: the constructor copies an
 * effect into a record, WriteTuningFile and ReadTuningFile store and load the list, and
 * ApplyTuning copies it back. Records carry no name or id, so the effects must be passed to
 * ApplyTuning in the order in which they were saved.
 */
#include "vehicles/powerups/PropInform.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "platform/data/paths.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

namespace {
// ApplyTuning compares with this exact "true", so the spelling here must not change on its own.
const char* flagText(bool on) { return on ? "true" : "false"; }

// Reading and writing both build their path here, so they agree on the file: folder "tuning" and
// scene "Level3" give Level3.json in that folder. An empty result means the name was refused.
std::optional<std::string> tuningPath(const std::string& folder, const std::string& sceneName) {
    auto path = engine::files::safeJoin(folder, sceneName + ".json");
    if (!path) engine::log::error("PropInform: '" + sceneName + "' is not a plain scene name");
    return path;
}
}  // namespace

PropInform::PropInform(const PropEffect& effect)
    : m_useLimit(flagText(effect.m_ifUseLimit)),
      m_limitSpeed(effect.m_limit),
      m_useVector3Right(flagText(effect.m_useVector3Right)),
      m_addForce(effect.m_addForce) {}

bool WriteTuningFile(const std::string& folder, const std::string& sceneName,
                     const std::vector<PropInform>& records) {
    auto path = tuningPath(folder, sceneName);
    if (!path) return false;
    PropInformArray file;
    file.m_array = records;
    std::string error;
    if (!engine::files::writeReplace(*path, engine::json::write(file), &error)) {
        engine::log::error("PropInform: cannot write " + *path + ": " + error);
        return false;
    }
    return true;
}

bool WriteTuningFile(const std::string& sceneName, const std::vector<PropInform>& records) {
    return WriteTuningFile(engine::paths::readOnlyData(), sceneName, records);
}

std::vector<PropInform> ReadTuningFile(const std::string& folder, const std::string& sceneName) {
    auto path = tuningPath(folder, sceneName);
    // A missing file returns an empty list without a log line, and ApplyTuning then leaves every
    // effect as it was.
    if (!path || !engine::files::exists(*path)) return {};
    engine::files::ReadResult text = engine::files::readText(*path);
    if (!text.ok) {
        engine::log::error("PropInform: cannot read " + *path + ": " + text.error);
        return {};
    }
    auto file = engine::json::read<PropInformArray>(text.bytes, *path);
    return file ? file->m_array : std::vector<PropInform>{};
}

std::vector<PropInform> ReadTuningFile(const std::string& sceneName) {
    return ReadTuningFile(engine::paths::readOnlyData(), sceneName);
}

void ApplyTuning(const std::vector<PropInform>& records, const std::vector<PropEffect*>& effects) {
    // Only the common length is applied: with three records and five effects, the last two effects
    // keep their settings.
    const size_t n = std::min(records.size(), effects.size());
    for (size_t i = 0; i < n; ++i) {
        PropEffect* e = effects[i];
        // A null effect still uses up its record, which keeps the later pairs aligned.
        if (!e) continue;
        e->m_ifUseLimit = records[i].m_useLimit == "true";
        e->m_limit = records[i].m_limitSpeed;
        e->m_useVector3Right = records[i].m_useVector3Right == "true";
        e->m_addForce = records[i].m_addForce;
    }
}

}  // namespace game
