#pragma once

#include <string>
#include <vector>

#include "platform/scene/fields.h"

namespace game {

class PropEffect;

// The push settings of one power-up effect, as a tuning record. Flags are texts: "true" or "false".
struct PropInform {
    std::string m_useLimit;
    float m_limitSpeed = 0;
    std::string m_useVector3Right;
    float m_addForce = 0;

    PropInform() = default;
    explicit PropInform(const PropEffect& effect);

    static void declareFields(engine::Fields<PropInform>& f) {
        f("m_useLimit", &PropInform::m_useLimit);
        f("m_limitSpeed", &PropInform::m_limitSpeed);
        f("m_useVector3Right", &PropInform::m_useVector3Right);
        f("m_addForce", &PropInform::m_addForce);
    }
};

// The root record of a tuning file: one record per effect, in the tuning panel's order.
struct PropInformArray {
    std::vector<PropInform> m_array;

    static void declareFields(engine::Fields<PropInformArray>& f) { f("m_array", &PropInformArray::m_array); }
};

// Replaces <folder>/<sceneName>.json with the records. False (with a log line) when the name is not a plain
// file name or the write fails; the old file is then kept. The folder defaults to the read-only data folder,
// which devices refuse to write: the tuning panel passes a writable one.
bool WriteTuningFile(const std::string& folder, const std::string& sceneName,
                     const std::vector<PropInform>& records);
bool WriteTuningFile(const std::string& sceneName, const std::vector<PropInform>& records);
// The records of <folder>/<sceneName>.json; none for a missing, unreadable or malformed file.
std::vector<PropInform> ReadTuningFile(const std::string& folder, const std::string& sceneName);
std::vector<PropInform> ReadTuningFile(const std::string& sceneName);
// By position: a flag is on only for exactly "true"; extra records are ignored, extra effects keep theirs.
void ApplyTuning(const std::vector<PropInform>& records, const std::vector<PropEffect*>& effects);

}  // namespace game
