/*
 * Moves tuning values between a JSON file, the power-up effects and the UI rows. At creation it
 * derives the file path from the active scene's name; at start it applies the file to the effects
 * and then fills the rows from them. A save goes the other way: rows into effects, then effects
 * into the file. Rows and effects are paired by index, and an empty path means that nothing is
 * read or written.
 */
#include "devtools/TestController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "platform/data/numbers.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"

namespace game {
namespace {

// Gives the shortest of these forms that reads back to the same float. 0.1f stays "0.1", while
// 16777216 first prints as "1.67772e+07" and needs 8 digits to come out as "16777216". Nine digits
// are enough for any finite float.
std::string numberText(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    // %g keeps six digits; widen until the text reads back exactly.
    for (int digits = 7; digits <= 9 && std::strtof(buffer, nullptr) != v; ++digits)
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
    return buffer;
}

// The field's number, or the old value (with a warning) when the text is no finite number.
float readField(const engine::ui::InputField* field, float old) {
    if (!field) return old;
    std::optional<float> v = engine::parseFloat(field->text());
    // The parse alone is not enough: an infinity or a NaN would otherwise reach the effect and the
    // saved file.
    if (!v || !std::isfinite(*v)) {
        engine::log::warning("TestController: not a number: " + field->text());
        return old;
    }
    return *v;
}

}  // namespace

void TestController::onCreate() {
    std::optional<std::string> path =
        engine::files::safeJoin(engine::paths::readOnlyData(), engine::Scenes::activeSceneName() + ".json");
    if (path)
        m_path = *path;
    else
        engine::log::error("TestController: no tuning path for the scene \"" +
                           engine::Scenes::activeSceneName() + "\"");
}

std::vector<PropEffect*> TestController::effects() const {
    std::vector<PropEffect*> out;
    for (const auto& e : propEffects) out.push_back(e.get());
    return out;
}

// Limits the loops to indexes valid in both lists: 3 rows for 5 effects give 3. The shortfall is
// warned about once per component, although both start and save call this.
size_t TestController::rowCount() {
    size_t n = std::min(m_uiProps.size(), propEffects.size());
    if (m_uiProps.size() < propEffects.size() && !shortfallLogged_) {
        shortfallLogged_ = true;
        engine::log::warning("TestController: " + std::to_string(m_uiProps.size()) + " rows for " +
                             std::to_string(propEffects.size()) + " effects");
    }
    return n;
}

void TestController::onStart() {
    // Loading comes before the rows are filled, so they show the values from the file.
    if (m_ifLoad) {
        LoadTuning();
        std::vector<PropEffect*> list = effects();
        // Null effects are taken out because SaveTuning writes no record for them. With effects A,
        // null, C the file holds two records, and the second must meet C, not the gap.
        std::erase(list, nullptr);
        ApplyTuning(tuning.m_array, list);
    }
    const size_t rows = rowCount();
    for (size_t i = 0; i < rows; ++i) {
        // The rows use the unfiltered list, so a null effect leaves its row untouched and the
        // later pairs do not shift.
        PropEffect* effect = propEffects[i].get();
        const UI_Prop& row = m_uiProps[i];
        if (!effect) continue;
        if (!row.m_ifUseLimit || !row.m_inPutFieldLimitSpeed || !row.m_ifUseVector3Right ||
            !row.m_inPutFieldAddForce) {
            engine::log::error("TestController: row " + std::to_string(i) +
                               " is missing a toggle or a field");
            continue;
        }
        row.m_ifUseLimit->setIsOn(effect->m_ifUseLimit);
        row.m_inPutFieldLimitSpeed->setText(numberText(effect->m_limit));
        row.m_ifUseVector3Right->setIsOn(effect->m_useVector3Right);
        row.m_inPutFieldAddForce->setText(numberText(effect->m_addForce));
    }
    if (engine::ui::Button* save = m_saveButton.get()) {
        // The button may outlive this component, so the handler goes through a Ref.
        engine::Ref<TestController> self(this);
        save->onClickEvent.add([self] {
            if (TestController* c = self.get()) c->OnSaveClicked();
        });
    }
}

std::optional<std::string> TestController::ReadTuningFile() {
    // A level without a tuning file is a normal case, so it is logged as information and the
    // caller simply gets no text.
    if (m_path.empty() || !engine::files::exists(m_path)) {
        engine::log::info("没有file");
        return std::nullopt;
    }
    engine::files::ReadResult read = engine::files::readText(m_path);
    if (!read) {
        engine::log::error("TestController: could not read " + m_path + ": " + read.error);
        return std::nullopt;
    }
    engine::log::info(read.bytes);
    return read.bytes;
}

void TestController::LoadTuning() {
    std::optional<std::string> text = ReadTuningFile();
    if (!text) return;
    std::optional<PropInformArray> parsed = engine::json::read<PropInformArray>(*text, m_path);
    if (!parsed) return;  // json::read logged why; the effects keep the scene's values
    tuning = std::move(*parsed);
    for (const PropInform& r : tuning.m_array) {
        engine::log::info(r.m_useLimit);
        engine::log::info(numberText(r.m_limitSpeed));
        engine::log::info(r.m_useVector3Right);
        engine::log::info(numberText(r.m_addForce));
    }
}

// Copies the rows into the effects before writing, since SaveTuning reads only the effects. A
// missing toggle or field, or text that is no finite number, leaves the old value in place.
void TestController::OnSaveClicked() {
    const size_t rows = rowCount();
    for (size_t i = 0; i < rows; ++i) {
        PropEffect* effect = propEffects[i].get();
        const UI_Prop& row = m_uiProps[i];
        if (!effect) continue;
        if (engine::ui::Toggle* t = row.m_ifUseLimit.get()) effect->m_ifUseLimit = t->isOn();
        effect->m_limit = readField(row.m_inPutFieldLimitSpeed.get(), effect->m_limit);
        if (engine::ui::Toggle* t = row.m_ifUseVector3Right.get()) effect->m_useVector3Right = t->isOn();
        effect->m_addForce = readField(row.m_inPutFieldAddForce.get(), effect->m_addForce);
    }
    SaveTuning();
}

void TestController::SaveTuning() {
    PropInformArray records;
    // Goes over the whole effect list, not just the paired rows, so effects without a row are
    // saved with their present values.
    for (const auto& e : propEffects)
        if (PropEffect* effect = e.get()) records.m_array.emplace_back(*effect);
    WriteTuningFile(engine::json::write(records));
}

// Failures are logged here with their reason, so SaveTuning can drop the result.
bool TestController::WriteTuningFile(const std::string& text) {
    engine::log::info("_str");
    if (m_path.empty()) {
        engine::log::error("TestController: could not write the tuning: no path");
        return false;
    }
    std::string error;
    if (!engine::files::writeReplace(m_path, text, &error)) {
        engine::log::error("TestController: could not write " + m_path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace game
