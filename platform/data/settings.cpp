/*
 * Keeps typed settings in an in-memory map that mirrors one JSON file. The static Settings
 * functions go through SettingsStore::current(), whose constructor loads the file, so the first
 * call of any of them pays for the read. A change updates the map, a running size estimate and the
 * dirty flag; the disk is written by save(), by the quitting event, or at once when a change comes
 * after quit was requested. Type checks sit in the getters, while size limits are enforced in
 * set() and again in read().
 */
#include "platform/data/settings.h"

#include <cmath>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/paths.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

// One stored setting. The type tag says which of i, f and s holds the value; the other two keep
// their defaults and must not be read.
struct Value {
    enum class Type { Int, Float, Text } type = Type::Int;
    int32_t i = 0;
    float f = 0;
    std::string s;
};

// Measures text after JSON escaping by escaping it into a throwaway string, because quotes and
// control characters take more room in the file than in memory.
size_t escapedSize(std::string_view s) {
    std::string out;
    json::Writer::escape(out, s);
    return out.size();
}

}  // namespace

class SettingsStore {
   public:
    // dir_ is declared before file_, so it is ready when file_ is built from it. The folder is
    // asked for once here, and a later change of the persistent folder does not move this store's
    // file.
    SettingsStore() : dir_(paths::persistent()), file_(dir_ + "/settings.json") {
        read();
        quitToken_ = Runtime::current().quitting.add([this] {
            if (dirty_) save();
        });
    }
    ~SettingsStore() {
        // The quitting handler captures this, so it has to go before the store does. The runtime
        // may already be gone by then, and then there is nothing to remove it from.
        if (Runtime::exists()) Runtime::current().quitting.remove(quitToken_);
    }
    static SettingsStore& current() { return Runtime::current().service<SettingsStore>(); }

    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    // The returned pointer holds until that entry is erased or the map is cleared.
    const Value* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, Value v) {
        if (key.size() > Settings::kMaxKeyBytes) {
            log::error("settings: key longer than 256 bytes refused");
            return;
        }
        if (v.type == Value::Type::Text && v.s.size() > Settings::kMaxTextBytes) {
            log::error("settings: text of '" + std::string(key) +
                       "' over 1 MiB refused; the old value stays");
            return;
        }
        // Both sizes are taken before v is moved into the map. The old entry is already counted in
        // size_, so subtracting it first cannot wrap: with size_ 1000, an old entry of 50 and a
        // new one of 80, the total becomes 1030. A refused value leaves the map, the size and the
        // dirty flag untouched.
        size_t add = entrySize(key, v);
        size_t old = 0;
        if (const Value* cur = find(key)) old = entrySize(key, *cur);
        if (size_ - old + add > Settings::kMaxFileBytes) {
            log::error("settings: '" + std::string(key) +
                       "' would make the file over 4 MiB; the old value stays");
            return;
        }
        size_ = size_ - old + add;
        values_[std::string(key)] = std::move(v);
        changed();
    }

    void erase(std::string_view key) {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        // The entry is measured while it still exists, with the same formula that added it, so
        // size_ stays in step with the map.
        size_ -= entrySize(key, it->second);
        values_.erase(it);
        changed();
    }

    void clear() {
        values_.clear();
        size_ = kOverhead;
        changed();
    }

    bool save() {
        json::Writer w(1);
        w.beginObject().key("format").value(1).key("values").beginObject();
        // The map is ordered, so entries come out sorted by key. The one field name in an entry
        // carries its type, as in {"hp": {"i": 5}}, and read() relies on that.
        for (auto& [k, v] : values_) {
            w.key(k).beginObject();
            switch (v.type) {
                case Value::Type::Int:
                    w.key("i").value(v.i);
                    break;
                case Value::Type::Float:
                    w.key("f").value(v.f);
                    break;
                case Value::Type::Text:
                    w.key("s").value(v.s);
                    break;
            }
            w.endObject();
        }
        w.endObject().endObject();
        std::string text = w.take();
        text += '\n';
        std::string error;
        if (!files::createDirectories(dir_) || !files::writeReplace(file_, text, &error)) {
            log::error("settings: cannot write " + file_ + (error.empty() ? "" : ": " + error));
            return false;
        }
        // Reached only after the file was replaced. A failed write leaves the flag set, so the
        // quitting handler or a later save() tries again.
        dirty_ = false;
        return true;
    }

    const std::string& file() const { return file_; }
    bool dirty() const { return dirty_; }

   private:
    static constexpr size_t kOverhead = 64;

    // After the quitting event (onQuit handlers, later frames) a change is saved at once.
    void changed() {
        dirty_ = true;
        if (Runtime::exists() && Runtime::current().quitRequested()) save();
    }
    // Estimates an entry's share of the file with fixed allowances. A number whose escaped key
    // measures 4 counts 4 + 16 + 24 = 44; for a text, its escaped length takes the place of the
    // 24.
    static size_t entrySize(std::string_view key, const Value& v) {
        size_t n = escapedSize(key) + 16;
        if (v.type == Value::Type::Text)
            n += escapedSize(v.s);
        else
            n += 24;
        return n;
    }

    void read() {
        size_ = kOverhead;
        if (!files::exists(file_)) return;
        files::ReadResult r = files::readText(file_, Settings::kMaxFileBytes);
        if (!r) {
            corrupt(r.error);
            return;
        }
        std::string error;
        json::Node doc = json::Node::tryParse(r.bytes, error);
        json::Node values = doc["values"];
        int64_t format = 0;
        if (!error.empty() || !doc["format"].getInt64(format) || format != 1 || !values.isObject()) {
            corrupt(error.empty() ? "wrong shape" : error);
            return;
        }
        // Entries are gathered in a local map and moved into values_ after the last one passes, so
        // one bad entry rejects the whole file instead of leaving half of it loaded.
        std::map<std::string, Value, std::less<>> read;
        for (size_t i = 0; i < values.count(); ++i) {
            std::string_view key = values.keyAt(i);
            json::Node e = values.valueAt(i);
            Value v;
            int64_t iv = 0;
            double dv = 0;
            // Exactly one field is required, since an entry with both "i" and "f" would have no
            // clear type.
            if (key.size() > Settings::kMaxKeyBytes || !e.isObject() || e.count() != 1) {
                corrupt("entry '" + std::string(key) + "'");
                return;
            }
            // An integer outside 32 bits is not cut down: 3000000000 under "i" fails here, matches
            // neither branch below, and the file counts as corrupt.
            if (e.has("i") && e["i"].isInteger() && e["i"].getInt64(iv) && iv >= INT32_MIN &&
                iv <= INT32_MAX) {
                v.type = Value::Type::Int;
                v.i = static_cast<int32_t>(iv);
            } else if (e.has("f") && e["f"].getDouble(dv) && std::fabs(dv) <= 3.4028235e38) {
                v.type = Value::Type::Float;
                v.f = static_cast<float>(dv);
            } else if (const std::string* s = e["s"].string(); s && s->size() <= Settings::kMaxTextBytes) {
                v.type = Value::Type::Text;
                v.s = *s;
            } else {
                corrupt("entry '" + std::string(key) + "'");
                return;
            }
            size_ += entrySize(key, v);
            read[std::string(key)] = std::move(v);
        }
        values_ = std::move(read);
    }

    void corrupt(const std::string& why) {
        log::error("settings file unreadable, starting empty (" + why + "); kept as settings.json.bad");
        std::string bad = file_ + ".bad";
        // Moving the file aside keeps its content from being overwritten by the next save(). The
        // dirty flag is not set, so the emptied store is not written until something changes.
        if (std::rename(file_.c_str(), bad.c_str()) != 0) log::error("settings: cannot keep " + bad);
        values_.clear();
        size_ = kOverhead;
    }

    std::string dir_, file_;
    std::map<std::string, Value, std::less<>> values_;
    size_t size_ = kOverhead;
    bool dirty_ = false;
    Event<>::Token quitToken_ = 0;
};

bool Settings::unsaved() { return SettingsStore::current().dirty(); }

int32_t Settings::getInt(std::string_view key, int32_t def) {
    const Value* v = SettingsStore::current().find(key);
    return v && v->type == Value::Type::Int ? v->i : def;
}
void Settings::setInt(std::string_view key, int32_t value) {
    Value v;
    v.type = Value::Type::Int;
    v.i = value;
    SettingsStore::current().set(key, std::move(v));
}
float Settings::getFloat(std::string_view key, float def) {
    const Value* v = SettingsStore::current().find(key);
    return v && v->type == Value::Type::Float ? v->f : def;
}
void Settings::setFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity, so such a value is stopped before it reaches the map
    // and the old value stays.
    if (!std::isfinite(value)) {
        log::error("settings: non-finite float for '" + std::string(key) + "' refused");
        return;
    }
    Value v;
    v.type = Value::Type::Float;
    v.f = value;
    SettingsStore::current().set(key, std::move(v));
}
std::string Settings::getString(std::string_view key, std::string_view def) {
    const Value* v = SettingsStore::current().find(key);
    return v && v->type == Value::Type::Text ? v->s : std::string(def);
}
void Settings::setString(std::string_view key, std::string_view value) {
    Value v;
    v.type = Value::Type::Text;
    v.s = std::string(value);
    SettingsStore::current().set(key, std::move(v));
}
// True for an entry of any type, so getInt() can still return its default for a key that exists.
bool Settings::hasKey(std::string_view key) { return SettingsStore::current().find(key) != nullptr; }
void Settings::deleteKey(std::string_view key) { SettingsStore::current().erase(key); }
void Settings::deleteAll() { SettingsStore::current().clear(); }
bool Settings::save() { return SettingsStore::current().save(); }
std::string Settings::filePath() { return SettingsStore::current().file(); }

}  // namespace engine
