/*
 * Packs entries into one bundle byte string, reads the entry table of such a string back, and
 * picks an entry kind and name for a file path. Packing and parsing share the magic and the
 * little-endian field layout, so a change to one needs the same change in the other. packBundle
 * checks its inputs before it writes, because the offsets depend on the full table size.
 * parseBundle copies names but not contents: its entries hold offsets into the caller's bytes.
 */
#include "platform/data/bundle_format.h"

#include <set>

#include "platform/data/resources.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'R', 'G', 'B', 'U', 'N', 'D', 'L', '1'};

void putU(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads a little-endian integer and moves pos past it. When too few bytes remain it returns false
// and leaves pos and v unchanged. Testing pos > in.size() first keeps the unsigned subtraction
// from wrapping.
bool getU(std::string_view in, size_t& pos, int bytes, uint64_t& v) {
    if (pos > in.size() || in.size() - pos < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    pos += static_cast<size_t>(bytes);
    return true;
}

bool validKind(uint64_t k) { return k >= 1 && k <= 6; }

bool endsWith(std::string_view s, std::string_view suffix) {
    // Strictly longer, so a bare ".scene.json" does not match and the caller's stem has at least
    // one character.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::optional<std::string> packBundle(const std::vector<BundleInput>& inputs, std::string& error) {
    if (inputs.size() > kBundleMaxEntries) {
        error = "more than 4096 entries";
        return std::nullopt;
    }
    std::set<std::string> names;
    // 16 is the fixed header: 8 magic bytes, a 4-byte version and a 4-byte count. Entries "a" (3
    // bytes) and "bc" (5 bytes) add 20 and 21, so the table ends at 57, their contents start at 57
    // and 60, and the file is 65 bytes long.
    uint64_t tableSize = 16;
    for (auto& in : inputs) {
        if (in.name.empty() || in.name.size() > kBundleMaxName || !ResourceStore::isSafePath(in.name)) {
            error = "bad entry name '" + in.name + "'";
            return std::nullopt;
        }
        if (!names.insert(in.name).second) {
            error = "duplicate entry name '" + in.name + "'";
            return std::nullopt;
        }
        tableSize += 2 + in.name.size() + 1 + 8 + 8;
    }
    uint64_t total = tableSize;
    for (auto& in : inputs) total += in.bytes.size();
    if (total > kBundleMaxFile) {
        error = "bundle larger than 256 MiB";
        return std::nullopt;
    }
    std::string out(kMagic, 8);
    putU(out, kBundleVersion, 4);
    putU(out, inputs.size(), 4);
    uint64_t offset = tableSize;
    for (auto& in : inputs) {
        putU(out, in.name.size(), 2);
        out += in.name;
        putU(out, static_cast<uint64_t>(in.kind), 1);
        putU(out, offset, 8);
        putU(out, in.bytes.size(), 8);
        offset += in.bytes.size();
    }
    for (auto& in : inputs) out += in.bytes;
    return out;
}

std::optional<std::vector<BundleEntry>> parseBundle(std::string_view bytes, std::string& error) {
    auto bad = [&](std::string why) -> std::optional<std::vector<BundleEntry>> {
        error = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kBundleMaxFile) return bad("bundle larger than 256 MiB");
    if (bytes.size() < 16 || bytes.substr(0, 8) != std::string_view(kMagic, 8))
        return bad("not a bundle file");
    size_t pos = 8;
    uint64_t version = 0, count = 0;
    getU(bytes, pos, 4, version);
    getU(bytes, pos, 4, count);
    if (version != kBundleVersion) return bad("unsupported bundle version " + std::to_string(version));
    if (count > kBundleMaxEntries) return bad("more than 4096 entries");
    std::vector<BundleEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    std::set<std::string_view> names;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t len = 0, kind = 0;
        BundleEntry e;
        if (!getU(bytes, pos, 2, len)) return bad("entry table cut short");
        if (len == 0 || len > kBundleMaxName) return bad("entry " + std::to_string(i) + ": bad name length");
        if (bytes.size() - pos < len) return bad("entry table cut short");
        e.name = std::string(bytes.substr(pos, static_cast<size_t>(len)));
        pos += static_cast<size_t>(len);
        if (!ResourceStore::isSafePath(e.name)) return bad("entry " + std::to_string(i) + ": unsafe name");
        if (!getU(bytes, pos, 1, kind) || !getU(bytes, pos, 8, e.offset) || !getU(bytes, pos, 8, e.size))
            return bad("entry table cut short");
        if (!validKind(kind)) return bad("entry '" + e.name + "': unknown kind " + std::to_string(kind));
        e.kind = static_cast<BundleEntryKind>(kind);
        entries.push_back(std::move(e));
    }
    // Runs after the table loop because only now is pos the end of the table, the lowest offset an
    // entry may have. The name set holds views into entries, which no longer grows, so the views
    // stay valid.
    for (auto& e : entries) {
        // The offset is checked before the subtraction, which could otherwise wrap. In a 65-byte
        // file, offset 60 allows size 5 but not 6.
        if (e.offset < pos || e.offset > bytes.size() || e.size > bytes.size() - e.offset)
            return bad("entry '" + e.name + "': bytes outside the file");
        if (!names.insert(e.name).second) return bad("duplicate entry name '" + e.name + "'");
    }
    return entries;
}

BundleEntryKind bundleKindForFile(std::string_view rel, std::string& name) {
    if (endsWith(rel, ".scene.json")) {
        // 11 is the length of ".scene.json". Only the last path segment is kept, so "a/Level1" and
        // "b/Level1" get the same name, and packBundle refuses two entries that share one.
        std::string_view stem = rel.substr(0, rel.size() - 11);
        size_t slash = stem.rfind('/');
        name = std::string(slash == std::string_view::npos ? stem : stem.substr(slash + 1));
        return BundleEntryKind::Scene;
    }
    AssetType t = ResourceStore::typeOfFile(rel, &name);
    switch (t) {
        case AssetType::Template:
            return BundleEntryKind::Template;
        case AssetType::Text:
            return BundleEntryKind::Text;
        case AssetType::Texture:
            return BundleEntryKind::Texture;
        case AssetType::AudioClip:
            return BundleEntryKind::AudioClip;
        case AssetType::Any:
            name = std::string(rel);
            return BundleEntryKind::Other;
        default:
            return BundleEntryKind::Other;
    }
}

}  // namespace engine
