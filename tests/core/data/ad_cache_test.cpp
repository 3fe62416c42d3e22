/*
 * Exercises the promotion picture cache behind MgrData at three depths. Rule tests call it
 * directly with automatic caching off, launch tests build the whole app against a local
 * PromoServer, and queue tests run one sync routine over a scripted transport. A launch goes
 * through wiping, preparing, building and waiting for the sync to end, after which the tests
 * compare server requests, files on disk, log lines and the stored lists of failed pictures.
 * Launches within one test share the folder, the settings and the server, so the order of server
 * changes and launches is part of what is tested.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/AdPictureFolder.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/tools/NetLimits.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "platform/net/fake_transport.h"
#include "platform/net/web_core.h"
#include "tests/core/core_fixture.h"
#include "tests/core/promo_server.h"

using game::AdKind;
using game::MgrData;
namespace fs = std::filesystem;

namespace {

// A failed read is reported without stopping the caller, because GoogleTest's ASSERT macros cannot
// be used in a function that returns a value.
std::string promoFixture(const std::string& name) {
    auto read = engine::files::readAll(std::string(CORE_TEST_FIXTURES) + "/../../fixtures/promo/" + name);
    EXPECT_TRUE(read.ok) << name;
    return read.bytes;
}

// Changes the first match only, and fails the test when there is none. Otherwise an edited fixture
// could leave the text unchanged and the test would run on the wrong input.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Settings keys of the two lists of pictures still to be fetched. A stored list is plain text with
// '|' after every name, the last one included, as in "icon1.png|icon11.png|".
const char* const kAdKey = "ADMissingTexturePathCollection";
const char* const kAiAdKey = "AIADMissingTexturePathCollection";

// Names and stored lists, no network.
class AdCacheRulesTest : public coretest::CoreTest {
   protected:
    // Builds the app on the first call and returns the same manager afterwards. Caching is
    // switched off on the prototype, before the app starts, so no sync of its own mixes with the
    // calls a test makes.
    MgrData* data() {
        if (!built_) {
            buildApp([](engine::SceneObject& proto, game::App&) {
                for (engine::Transform* child : proto.transform().children())
                    if (MgrData* d = child->object().get<MgrData>()) d->isCachaAD = false;
            });
            built_ = true;
        }
        return game::App::Data();
    }
    bool built_ = false;
};

TEST_F(AdCacheRulesTest, SafePictureNames) {
    // The longest name whose temporary file ("<name>.tmp") still fits in 255 bytes has 251.
    const std::string longest = std::string(247, 'a') + ".png";
    // A query is accepted only as "?t=" followed by digits, and it does not count towards the
    // length: 251 characters plus "?t=123456" still pass, while 252 characters without a query
    // fail.
    const std::pair<std::string, bool> cases[] = {
        {"icon12.png", true},
        {"a-b_c.1.jpg", true},
        {"x.png?t=123", true},
        {"../x.png", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {"/abs.png", false},
        {"a|b.png", false},
        {"x.png?v=1", false},
        {"x.png?t=", false},
        {"x.png?t=1a", false},
        {"a..b.png", false},
        {"名.png", false},
        {"a b.png", false},
        {"", false},
        {"?t=1", false},
        {longest, true},
        {"a" + longest, false},
        {longest + "?t=123456", true},
        {std::string(5000, 'b') + ".png", false},
        {".", false},
        {".?t=1", false},
    };
    // A failure prints the length rather than the name, since one of the names is 5004 characters
    // long.
    for (auto& [name, safe] : cases) EXPECT_EQ(MgrData::IsSafePictureName(name), safe) << name.size();
    h().clearLogs();
    // The same rule guards the stored list: a name one character too long is logged once and never
    // stored.
    data()->AddMissingTexture(AdKind::AD, "a" + longest);
    EXPECT_EQ(
        h().capture().count(engine::log::Kind::Warning, "MgrData: unsafe picture name skipped: a" + longest),
        1);
    EXPECT_EQ(engine::Settings::getString(kAdKey), "");
}

TEST_F(AdCacheRulesTest, MissingListsKeepWholeNames) {
    MgrData* d = data();
    // Entries are compared as whole names. Removing "icon1.png" must leave "icon11.png" alone, and
    // having "icon11.png" in the list must not stop "icon1.png" from being added.
    struct Case {
        const char* before;
        bool add;
        const char* name;
        const char* after;
    } cases[] = {
        {"icon1.png|icon11.png|", false, "icon1.png", "icon11.png|"},
        {"icon11.png|", true, "icon1.png", "icon11.png|icon1.png|"},
        {"icon1.png|", true, "icon1.png", "icon1.png|"},
        {"a.png|", false, "b.png", "a.png|"},
        {"", true, "x.png?t=5", "x.png?t=5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.add ? " + " : " - ") + c.name);
        // Storing and saving first gives a known file and no pending change, so whatever is
        // unsaved afterwards comes from the one call under test.
        engine::Settings::setString(kAdKey, c.before);
        engine::Settings::save();
        const std::string file = engine::files::readAll(engine::Settings::filePath()).bytes;
        h().clearLogs();
        if (c.add)
            d->AddMissingTexture(AdKind::AD, c.name);
        else
            d->RemoveMissingTexture(AdKind::AD, c.name);
        EXPECT_EQ(engine::Settings::getString(kAdKey), c.after);
        // True for the second and fifth rows. In the third the name is already listed, so the list
        // stays as it was and nothing new is logged.
        bool added = c.add && std::string(c.before) != c.after;
        // A remove always stores, an add only when it adds; the file waits for the end of the sync.
        EXPECT_EQ(engine::Settings::unsaved(), !c.add || added);
        // The call changes the settings in memory but not the file, which must still hold the text
        // read before it.
        EXPECT_EQ(engine::files::readAll(engine::Settings::filePath()).bytes, file);
        EXPECT_EQ(h().capture().count(engine::log::Kind::Info, c.after), added ? 1 : 0);
    }
    EXPECT_EQ(engine::Settings::getString(kAiAdKey), "");  // the other kind's list is untouched
}

TEST_F(AdCacheRulesTest, MissingTexturesSkipEmptyPiecesAndDropUnsafeEntries) {
    MgrData* d = data();
    // Splitting at '|' gives eight pieces, numbered from 0: two empty ones, a.png as 2, ../b.png
    // as 3, c.jpg?t=9 as 4, "x y.png" as 5, .png as 6 and an empty one at the end.
    engine::Settings::setString(kAiAdKey, "||a.png|../b.png|c.jpg?t=9|x y.png|.png|");
    h().clearLogs();
    EXPECT_EQ(d->GetMissingTextures(AdKind::AIAD), (std::vector<std::string>{"a.png", "c.jpg?t=9", ".png"}));
    // The logged number is the position in the raw split, counted before empty and refused pieces
    // are dropped, so the three kept names show 2, 4 and 6 rather than 0, 1 and 2.
    EXPECT_TRUE(h().capture().contains("2 a.png"));
    EXPECT_TRUE(h().capture().contains("4 c.jpg?t=9"));
    EXPECT_TRUE(h().capture().contains("6 .png"));
    EXPECT_EQ(
        h().capture().count(engine::log::Kind::Warning, "MgrData: unsafe picture name skipped: ../b.png"), 1);
    EXPECT_EQ(
        h().capture().count(engine::log::Kind::Warning, "MgrData: unsafe picture name skipped: x y.png"), 1);
    // Reading the list also stores it again without the dropped pieces, so a refused name is not
    // met again at the next read.
    EXPECT_EQ(engine::Settings::getString(kAiAdKey), "a.png|c.jpg?t=9|.png|");
}

TEST_F(AdCacheRulesTest, ServerBasesByChannelAndScheme) {
    // The ad column holds the address for the AD kind; the AIAD address is derived from it below.
    // The refused flag tells an address rejected with an error from one that is empty without any
    // message, as for the channel value 7.
    struct Case {
        game::ExportType channel;
        const char* host;
        const char* ad;
        bool refused;
    } cases[] = {
        {game::ExportType::GoogleFree, "https://g.example", "https://g.example/ad2/", false},
        {game::ExportType::GooglePaid, "https://g.example", "https://g.example/ad2/", false},
        {game::ExportType::AmazonPaid, "https://a.example", "https://a.example/ad2/", false},
        {game::ExportType::HuaWeiFree, "https://h.example", "https://h.example/ad2/", false},
        {game::ExportType::ApplePay, "https://p.example", "https://p.example/ad2/", false},
        {game::ExportType::GoogleFree, "http://127.0.0.1:8765", "http://127.0.0.1:8765/ad2/", false},
        {game::ExportType::GoogleFree, "http://localhost", "http://localhost/ad2/", false},
        {game::ExportType::GoogleFree, "http://g.example", "", true},
        {game::ExportType::GoogleFree, "http://127.0.0.1.evil.example", "", true},
        {game::ExportType::GoogleFree, "http://localhost:80@evil.example", "", true},
        {game::ExportType::GoogleFree, "", "", true},
        {static_cast<game::ExportType>(7), "https://g.example", "", false},
    };
    // data() is called here for its side effect: it builds the app, and the instance is read after
    // that.
    game::App* app = data() ? game::App::Instance() : nullptr;
    ASSERT_NE(app, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        app->_ExportType = c.channel;
        // The host under test goes into the field of the row's channel alone. The other three get
        // a different host, so reading the wrong field shows up in the resulting address.
        std::string family = c.channel == game::ExportType::AmazonPaid   ? "a"
                             : c.channel == game::ExportType::HuaWeiFree ? "h"
                             : c.channel == game::ExportType::ApplePay   ? "p"
                                                                         : "g";
        app->_AdHostGoogle = family == "g" ? c.host : "https://wrong.example";
        app->_AdHostAmazon = family == "a" ? c.host : "https://wrong.example";
        app->_AdHostHuaWei = family == "h" ? c.host : "https://wrong.example";
        app->_AdHostApple = family == "p" ? c.host : "https://wrong.example";
        h().clearLogs();
        EXPECT_EQ(data()->GetAdServerUrl(), c.ad);
        // An empty address has no "/ad2/" to replace and would make replaced() fail the test, so
        // it is passed on as it is.
        std::string top = c.ad[0] ? replaced(c.ad, "/ad2/", "/adtop/") : "";
        EXPECT_EQ(data()->GetAiAdServerUrl(), top);
        // A refused host is reported twice, once by each of the two address getters called above.
        EXPECT_EQ(h().capture().count(engine::log::Kind::Error,
                                      std::string("MgrData: promotion host must be https: ") + c.host),
                  c.refused ? 2 : 0);
    }
}

// These names end the download routine early, with no request and no log line. That differs from a
// refused name, which is logged; ".png" even passes the check used when the stored list is read.
TEST_F(AdCacheRulesTest, NamesWithAnEmptyStemAreDroppedSilently) {
    MgrData* d = data();
    auto& fake = engine::net::useFakeTransport();
    for (const char* name : {"", ".png", ".", "..x"}) {
        h().clearLogs();
        auto handle =
            d->startRoutine(d->DownloadAdFile(AdKind::AD, "http://127.0.0.1/ad2/Texture/", dir(), name));
        // Two frames are enough for the routine to finish, since it has no reply to wait for.
        h().runFrames(2);
        EXPECT_TRUE(handle.done()) << name;
        EXPECT_TRUE(h().logs().empty()) << name;
    }
    EXPECT_TRUE(fake.requests().empty());
}

// What one launch can vary. The table in LaunchVariants fills these by position, so {true, false}
// means a reachable network with caching off; changing the member order would silently change
// those rows.
struct Launch {
    bool reachable = true;
    bool cache = true;
    game::LanguageType language = game::LanguageType::English;
};

// Launches against a fixture server.
class AdCacheTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        game::NetLimits& limits = game::NetLimits::current();
        // These limits are shared by the whole process. Set to 1, they let the replies delayed by
        // 30 run into the timeout without holding up the test for long.
        limits.connectTimeout = limits.textTimeout = limits.pictureTimeout = 1;
        adConfig = promoFixture("AdConfig.json");
        topConfig = promoFixture("AdTopConfig.json");
        png = promoFixture("picture.png");
        jpg = promoFixture("picture.jpg");
        server.set("/ad2/AdConfig.json", {200, adConfig});
        server.set("/adtop/AdTopConfig.json", {200, topConfig});
        // More pictures are served than a launch should ask for, such as title13_en.png. A
        // needless request would therefore succeed and show up in both the request list and the
        // folder.
        for (const char* name : {"icon12.png", "icon13.png", "title12_en.png", "title12_cn.png",
                                 "title13_en.png", "title13_cn.png", "x.png"})
            server.set(std::string("/ad2/Texture/") + name, {200, png});
        for (const char* name : {"poster12.jpg", "poster13.jpg"})
            server.set(std::string("/ad2/Texture/") + name, {200, jpg});
        // top1001.png belongs to the app's own unit. It is served but is not part of the full
        // cache.
        for (const char* name : {"top1001.png", "top12.png", "top13.png", "top14.png"})
            server.set(std::string("/adtop/Texture/") + name, {200, png});
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        // Puts the default limits back, because the changed ones would otherwise carry over into
        // later tests in the same process.
        game::NetLimits::current() = {};
        CoreTest::TearDown();
    }

    // A new launch of the game on the same folder; fresh wipes the cache and the stored settings first.
    void launch(const Launch& l = {}, bool fresh = false) {
        // The first launch uses the engine that SetUp has just prepared; later ones restart it,
        // keeping the folder and what was saved in it.
        if (launched_) restart();
        launched_ = true;
        // Wiping comes after the restart, so it clears the settings of the new engine, and before
        // prepare, so the files and lists a test puts in place survive it. The save brings the
        // file in line with the emptied settings.
        if (fresh) {
            fs::remove_all(dir() + "/AD");
            fs::remove_all(dir() + "/AIAD");
            engine::Settings::deleteAll();
            engine::Settings::save();
        }
        if (prepare) prepare();
        engine::DeviceFacts facts = engine::Device::facts();
        facts.reachability =
            l.reachable ? engine::Reachability::LocalNetwork : engine::Reachability::NotReachable;
        engine::Device::setFacts(facts);
        // Requests and logs are cleared just before the build, so later checks see this launch
        // alone.
        server.clearReceived();
        h().clearLogs();
        // These values are set on the prototype, before the managers start, because the sync
        // begins by itself during the launch.
        buildApp([&](engine::SceneObject& proto, game::App& app) {
            app._AdHostGoogle = server.origin();
            app._DebugConsole = {};  // the console would stretch the frames the fetch is given
            for (engine::Transform* child : proto.transform().children()) {
                if (MgrData* d = child->object().get<MgrData>()) d->isCachaAD = l.cache;
                if (auto* language = child->object().get<game::MgrLanguage>())
                    language->languageType = l.language;
            }
        });
        // IsCaching is false before a sync begins as well as after it ends. Skipping the first two
        // checks keeps the wait from ending too early, and a launch that never syncs still
        // finishes.
        int frames = 0;
        ASSERT_TRUE(
            coretest::runFramesUntil(h(), [&] { return ++frames > 2 && !game::App::Data()->IsCaching(); }));
    }

    // Files under the persistent folder, relative, without the settings file.
    std::set<std::string> files() const {
        // Temporary picture files are listed too, so a leftover ".tmp" makes a comparison with
        // kFullCache fail.
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir()))
            if (e.is_regular_file()) {
                std::string rel = fs::relative(e.path(), dir()).string();
                // The prefix match also leaves out files whose names merely begin with
                // settings.json.
                if (!rel.starts_with("settings.json")) out.insert(rel);
            }
        return out;
    }
    // Picture requests of the last launch under prefix, in order (the two kinds run side by side).
    std::vector<std::string> pictureRequests(const std::string& prefix = "/") const {
        std::vector<std::string> out;
        for (auto& r : server.received())
            if (r.target.find("/Texture/") != std::string::npos && r.target.starts_with(prefix))
                out.push_back(r.target);
        return out;
    }
    std::string cached(const std::string& rel) const {
        return engine::files::readAll(dir() + "/" + rel).bytes;
    }
    // The whole text has to match, not a part of it. The cast is there because h() is called from
    // a const method; the logs are only read.
    bool logged(const std::string& text) const {
        for (auto& e : const_cast<AdCacheTest*>(this)->h().logs())
            if (e.text == text) return true;
        return false;
    }

    // What one English launch leaves behind: two configurations, four AD pictures and three AIAD
    // pictures. App 13 adds only its icon on the AD side.
    const std::set<std::string> kFullCache = {
        "AD/AdConfig.json",        "AD/Texture/icon12.png",  "AD/Texture/title12_en.png",
        "AD/Texture/poster12.jpg", "AD/Texture/icon13.png",  "AIAD/AdTopConfig.json",
        "AIAD/Texture/top12.png",  "AIAD/Texture/top13.png", "AIAD/Texture/top14.png",
    };

    coretest::PromoServer server;
    std::string adConfig, topConfig, png, jpg;
    std::function<void()> prepare;  // runs in each new launch before the root is built

   private:
    bool launched_ = false;
};

TEST_F(AdCacheTest, FirstLaunchFillsTheCacheAndTheSecondOnlyReadsTheConfigurations) {
    launch();
    EXPECT_EQ(files(), kFullCache);
    for (const char* path :
         {"/ad2/Texture/icon12.png", "/ad2/Texture/title12_en.png", "/ad2/Texture/poster12.jpg",
          "/ad2/Texture/icon13.png", "/adtop/Texture/top12.png", "/adtop/Texture/top13.png",
          "/adtop/Texture/top14.png"})
        EXPECT_EQ(server.count(path), 1) << path;
    // Four AD and three AIAD pictures. With one request for each path checked above, a total of 7
    // rules out any other picture request.
    EXPECT_EQ(pictureRequests().size(), 7u);
    EXPECT_EQ(cached("AD/AdConfig.json"), adConfig);
    EXPECT_EQ(cached("AIAD/AdTopConfig.json"), topConfig);
    EXPECT_EQ(cached("AD/Texture/poster12.jpg"), jpg);
    EXPECT_EQ(cached("AIAD/Texture/top14.png"), png);
    EXPECT_TRUE(logged("-------------------------------------------LoadAdTextureComplete:开始缓存"));
    EXPECT_TRUE(logged("需要下载的文件数量：4"));
    EXPECT_TRUE(logged("AIAD Download count : 3"));
    EXPECT_TRUE(logged("缓存路径：" + dir() + "/AD/Texture/icon12.png"));

    launch();
    // A multiset keeps duplicates, so asking twice for a configuration would fail the comparison.
    std::multiset<std::string> targets;
    for (auto& r : server.received()) targets.insert(r.target);
    EXPECT_EQ(targets, (std::multiset<std::string>{"/ad2/AdConfig.json", "/adtop/AdTopConfig.json"}));
    EXPECT_EQ(files(), kFullCache);
}

TEST_F(AdCacheTest, RaisedVersionsFetchExactlyThoseFilesAgain) {
    launch();
    // The first match belongs to app 12, whose icon, title and poster are fetched again. App 13
    // keeps its version, so icon13.png is not requested.
    const std::string raisedAd = replaced(adConfig, "\"Version\": 3", "\"Version\": 4");
    // The longer search text pins the change to the unit of app 13; the version alone could match
    // another unit first.
    const std::string raisedTop = replaced(topConfig, R"("AppID": 13, "SortID": 2, "Version": 1)",
                                           R"("AppID": 13, "SortID": 2, "Version": 2)");
    server.set("/ad2/AdConfig.json", {200, raisedAd});
    server.set("/adtop/AdTopConfig.json", {200, raisedTop});
    launch();
    EXPECT_EQ(pictureRequests("/ad2/"),
              (std::vector<std::string>{"/ad2/Texture/icon12.png", "/ad2/Texture/title12_en.png",
                                        "/ad2/Texture/poster12.jpg"}));
    EXPECT_EQ(pictureRequests("/adtop/"), std::vector<std::string>{"/adtop/Texture/top13.png"});
    EXPECT_TRUE(logged("server/local 4 : 3"));
    EXPECT_TRUE(logged("[覆盖下载]title12_en.png|icon12.png|poster12.jpg"));
    // The new configuration replaces the cached one, which is the local side of the version
    // comparison at the next launch.
    EXPECT_EQ(cached("AD/AdConfig.json"), raisedAd);
    EXPECT_EQ(cached("AIAD/AdTopConfig.json"), raisedTop);
}

TEST_F(AdCacheTest, DeletedPicturesOfUpToDateAppsAreFetchedAlone) {
    launch();
    // Versions stay equal here, so the file's absence is the sole reason to fetch. One picture of
    // each kind is removed, and the other pictures of the same app must not be requested again.
    fs::remove(dir() + "/AD/Texture/poster12.jpg");
    fs::remove(dir() + "/AIAD/Texture/top14.png");
    launch();
    EXPECT_EQ(pictureRequests("/ad2/"), std::vector<std::string>{"/ad2/Texture/poster12.jpg"});
    EXPECT_EQ(pictureRequests("/adtop/"), std::vector<std::string>{"/adtop/Texture/top14.png"});
    EXPECT_TRUE(logged("[补充下载]_bigAdTexName : " + dir() + "/AD/Texture/poster12.jpg"));
    EXPECT_TRUE(logged("该路径：" + dir() + "/AIAD/Texture/top14.png  是否存在：False"));
    EXPECT_TRUE(logged("该路径：" + dir() + "/AIAD/Texture/top12.png  是否存在：True"));
    EXPECT_EQ(files(), kFullCache);
}

TEST_F(AdCacheTest, FailedPictureIsListedOnceAndRetriedFirst) {
    server.remove("/ad2/Texture/icon13.png");
    launch();
    EXPECT_EQ(engine::Settings::getString(kAdKey), "icon13.png|");
    EXPECT_FALSE(engine::files::exists(dir() + "/AD/Texture/icon13.png"));
    // A second failure must not add the name again: the list stays "icon13.png|" and does not
    // become "icon13.png|icon13.png|".
    launch();
    EXPECT_EQ(engine::Settings::getString(kAdKey), "icon13.png|");
    // Reading front() of an empty vector is undefined, so the test stops here if nothing was
    // requested.
    ASSERT_FALSE(pictureRequests("/ad2/").empty());
    EXPECT_EQ(pictureRequests("/ad2/").front(), "/ad2/Texture/icon13.png");
    server.set("/ad2/Texture/icon13.png", {200, png});
    launch();
    // The picture is both on the list and absent from the folder, yet one request covers both
    // reasons. Its success takes the name off the list.
    EXPECT_EQ(pictureRequests(), std::vector<std::string>{"/ad2/Texture/icon13.png"});
    EXPECT_EQ(engine::Settings::getString(kAdKey), "");
    EXPECT_EQ(files(), kFullCache);
}

TEST_F(AdCacheTest, HostileNamesAreNeverRequestedNorWritten) {
    std::string hostile =
        replaced(adConfig, "\"IconAdTexName\": \"icon13\"", "\"IconAdTexName\": \"../../evil\"");
    hostile =
        replaced(hostile, "\"TitleButtonTexNameEn\": \"title12_en\"", "\"TitleButtonTexNameEn\": \"a/b\"");
    // A '|' inside a name would split it into two entries once it was stored in the list.
    hostile = replaced(hostile, "\"BigAdTexName\": \"poster12\"", "\"BigAdTexName\": \"x|y\"");
    server.set("/ad2/AdConfig.json", {200, hostile});
    server.set("/adtop/AdTopConfig.json", {200, replaced(topConfig, "\"top14\"", "\"../../evil\"")});
    // The stored list is a second way in for names, besides the configurations, so it gets a bad
    // entry as well.
    prepare = [] { engine::Settings::setString(kAdKey, "||../../evil.png|"); };
    launch();
    for (auto& r : server.received()) {
        EXPECT_EQ(r.target.find("evil"), std::string::npos) << r.target;
        EXPECT_EQ(r.target.find("a/b"), std::string::npos) << r.target;
        EXPECT_EQ(r.target.find("x|y"), std::string::npos) << r.target;
    }
    // At least one warning rather than exactly one: "../../evil.png" comes from the stored list
    // and from both configurations.
    for (const char* name : {"../../evil.png", "a/b.png", "x|y.jpg"})
        EXPECT_GE(h().capture().count(engine::log::Kind::Warning,
                                      std::string("MgrData: unsafe picture name skipped: ") + name),
                  1)
            << name;
    // Refusing a name costs that picture alone. App 12 still gets its icon although its title and
    // poster are refused.
    EXPECT_EQ(files(),
              (std::set<std::string>{"AD/AdConfig.json", "AD/Texture/icon12.png", "AIAD/AdTopConfig.json",
                                     "AIAD/Texture/top12.png", "AIAD/Texture/top13.png"}));
    // Nothing inside the cache folder, and nothing beside it (other tests write in the temp folder at
    // the same time, so only the names a hostile path could reach are checked there).
    for (auto& e : fs::recursive_directory_iterator(dir()))
        EXPECT_EQ(e.path().filename().string().find("evil"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(fs::path(dir()).parent_path() / "evil.png"));
    // From AD/Texture, two steps up lead to the persistent folder itself, so this is the path
    // "../../evil.png" would reach; the line above looks one folder further up.
    EXPECT_FALSE(fs::exists(fs::path(dir()) / "evil.png"));
    EXPECT_EQ(engine::Settings::getString(kAdKey), "");
}

TEST_F(AdCacheTest, TruncatedPictureWritesNothingAndIsFetchedAgain) {
    const std::string poster(1000, 'p');
    // The reply breaks off at 500 of its 1000 bytes, so the download fails although the status is
    // 200.
    server.set("/ad2/Texture/poster12.jpg", {200, poster, 0, 500});
    launch();
    std::set<std::string> expected = kFullCache;
    expected.erase("AD/Texture/poster12.jpg");
    EXPECT_EQ(files(), expected);  // neither the name nor a temporary file
    EXPECT_EQ(engine::Settings::getString(kAdKey), "poster12.jpg|");
    server.set("/ad2/Texture/poster12.jpg", {200, poster});
    launch();
    // The other pictures are cached already, so the listed poster is the single request.
    EXPECT_EQ(pictureRequests(), std::vector<std::string>{"/ad2/Texture/poster12.jpg"});
    EXPECT_EQ(cached("AD/Texture/poster12.jpg"), poster);
    EXPECT_EQ(engine::Settings::getString(kAdKey), "");
}

TEST_F(AdCacheTest, HangingServerTimesOutAndTheRestGoesOn) {
    // The delay of 30 is far beyond the limit of 1, so this picture fails by timeout while the
    // others are still fetched.
    server.set("/ad2/Texture/icon12.png", {200, png, 30});
    launch();
    std::set<std::string> expected = kFullCache;
    expected.erase("AD/Texture/icon12.png");
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(engine::Settings::getString(kAdKey), "icon12.png|");
    EXPECT_EQ(h().capture().count(engine::log::Kind::Warning,
                                  "timed out:" + server.origin() + "/ad2/Texture/icon12.png"),
              1);

    // Names and contents are both kept, so a file that was rewritten, emptied or removed is
    // noticed.
    std::map<std::string, std::string> before;
    for (const std::string& f : files()) before[f] = cached(f);
    // With both configurations timing out, a launch must leave the cache as it is. Even the listed
    // icon12.png is not retried, and it stays on the list for a later launch.
    server.set("/ad2/AdConfig.json", {200, adConfig, 30});
    server.set("/adtop/AdTopConfig.json", {200, topConfig, 30});
    launch();
    std::map<std::string, std::string> after;
    for (const std::string& f : files()) after[f] = cached(f);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(pictureRequests().empty());
    EXPECT_EQ(engine::Settings::getString(kAdKey), "icon12.png|");
}

TEST_F(AdCacheTest, LaunchVariants) {
    // Renames the app's own unit from 1001 to 1002, so the configuration stays readable but holds
    // no unit for this app.
    const std::string noOwnUnit = replaced(topConfig, "\"AppID\": 1001", "\"AppID\": 1002");
    struct Row {
        const char* name;
        Launch launch;
        std::function<void()> setUp;  // before the launch, in the new engine
        std::function<void()> check;
    };
    const Row rows[] = {
        {"Chinese titles",
         {true, true, game::LanguageType::Chinese},
         nullptr,
         [&] {
             EXPECT_EQ(server.count("/ad2/Texture/title12_cn.png"), 1);
             EXPECT_EQ(server.count("/ad2/Texture/title12_en.png"), 0);
         }},
        {"traditional Chinese takes English",
         {true, true, game::LanguageType::ChineseTraditional},
         nullptr,
         [&] {
             // Only the Chinese setting selects the "_cn" title; traditional Chinese gets the
             // English one.
             EXPECT_EQ(server.count("/ad2/Texture/title12_cn.png"), 0);
             EXPECT_EQ(server.count("/ad2/Texture/title12_en.png"), 1);
         }},
        {"cache switched off",
         {true, false},
         nullptr,
         [&] {
             // Not even the configurations are requested when caching is off.
             EXPECT_TRUE(server.received().empty());
             EXPECT_TRUE(files().empty());
         }},
        {"no network",
         {false, true},
         nullptr,
         [&] {
             EXPECT_TRUE(server.received().empty());
             EXPECT_TRUE(files().empty());
         }},
        {"query kept in the request, dropped from the file",
         {},
         [] { engine::Settings::setString(kAdKey, "x.png?t=123|"); },
         [&] {
             // ASSERT leaves only this lambda, not the whole test, which is enough to protect
             // front() in the next line.
             ASSERT_FALSE(pictureRequests("/ad2/").empty());
             EXPECT_EQ(pictureRequests("/ad2/").front(), "/ad2/Texture/x.png?t=123");
             EXPECT_TRUE(engine::files::exists(dir() + "/AD/Texture/x.png"));
             // The entry is removed under its full name, query included, although the file is
             // stored as x.png.
             EXPECT_EQ(engine::Settings::getString(kAdKey), "");
         }},
        {"no own unit in the top configuration",
         {},
         [&] {
             // The cached copy does have a unit for this app. It must not stand in for the
             // server's configuration: no top picture is requested, and the cached copy is
             // overwritten.
             server.set("/adtop/AdTopConfig.json", {200, noOwnUnit});
             fs::create_directories(dir() + "/AIAD");
             engine::files::writeReplace(dir() + "/AIAD/AdTopConfig.json", topConfig);
         },
         [&] {
             EXPECT_EQ(server.count("/adtop/AdTopConfig.json"), 1);
             for (auto& p : pictureRequests()) EXPECT_EQ(p.find("/adtop/"), std::string::npos) << p;
             EXPECT_EQ(cached("AIAD/AdTopConfig.json"), noOwnUnit);
             // The rows share one server, so the usual configuration is put back for those that
             // follow.
             server.set("/adtop/AdTopConfig.json", {200, topConfig});
         }},
        {"unreadable cached configuration counts as none",
         {},
         [&] {
             fs::create_directories(dir() + "/AD/Texture");
             engine::files::writeReplace(dir() + "/AD/AdConfig.json", "{not json");
             // All four pictures exist already, so their absence cannot be the reason for a
             // download. They are fetched because no local version can be read, and the old
             // contents are replaced.
             for (const char* f : {"icon12.png", "title12_en.png", "poster12.jpg", "icon13.png"})
                 engine::files::writeReplace(dir() + "/AD/Texture/" + f, "old");
         },
         [&] {
             for (const char* f : {"icon12.png", "title12_en.png", "poster12.jpg", "icon13.png"}) {
                 EXPECT_EQ(server.count(std::string("/ad2/Texture/") + f), 1) << f;
                 EXPECT_NE(cached(std::string("AD/Texture/") + f), "old") << f;
             }
             EXPECT_EQ(cached("AD/AdConfig.json"), adConfig);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Assigned for every row, including those with nullptr, so the setup of an earlier row
        // does not run again.
        prepare = row.setUp;
        // Each row starts from a wiped cache and emptied settings, so rows do not depend on each
        // other's files or lists.
        launch(row.launch, true);
        row.check();
    }
}

// Queueing against a scripted transport: every picture request is answered the next frame with a 404.
struct QueueCase {
    // Becomes part of the test name, where GoogleTest allows only letters, digits and underscores.
    const char* name;
    // The ids in the own unit's ad list, in order and with repeats.
    std::vector<int32_t> ids;
    std::vector<std::pair<int32_t, std::string>> units;  // app id, icon
    size_t requests;                                     // distinct pictures, each asked once
};

// Builds a configuration whose first unit is the app's own, 1001 with icon "own", holding the id
// list. The other units each bring a leading comma because they follow it: ids {12, 12, 12} become
// [12,12,12].
std::string topConfigFor(const QueueCase& c) {
    std::string ids, units;
    for (int32_t id : c.ids) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    for (auto& [id, icon] : c.units)
        units += ",{\"AppID\":" + std::to_string(id) + ",\"Version\":1,\"iconName\":\"" + icon + "\"}";
    return "{\"Type\":0,\"ADUnitMessages\":[{\"AppID\":1001,\"Version\":1,\"iconName\":\"own\","
           "\"GoogleSmartAdList\":[" +
           ids + "]}" + units + "]}";
}

// Lists 1000 ids twice over 2000 units, two for each id. Queueing on every match would give 2000
// entries times 2 units, or 4000 downloads; the distinct pictures are a0 to a999 and b0 to b999,
// so 2000.
QueueCase manyIds() {
    QueueCase c{"TwoThousandIdsOverTwoThousandUnits", {}, {}, 2000};
    for (int32_t i = 0; i < 1000; ++i) {
        c.ids.push_back(2000 + i);
        c.ids.push_back(2000 + i);  // each id twice
        c.units.push_back({2000 + i, "a" + std::to_string(i)});
        c.units.push_back({2000 + i, "b" + std::to_string(i)});
    }
    return c;
}

// Takes over data() with automatic caching off, so the sync a test starts by hand is the only one
// running.
class AdCacheQueueTest : public AdCacheRulesTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(AdCacheQueueTest, EachPictureIsQueuedOnce) {
    const QueueCase& c = GetParam();
    MgrData* d = data();
    game::App* app = game::App::Instance();
    ASSERT_NE(app, nullptr);
    // The own id has to match the unit in the built configuration, and the host has to be https or
    // it would be refused before any request.
    app->_AppID = 1001;
    app->_ExportType = game::ExportType::GoogleFree;
    app->_AdHostGoogle = "https://promo.example";
    engine::DeviceFacts facts = engine::Device::facts();
    facts.reachability = engine::Reachability::LocalNetwork;
    engine::Device::setFacts(facts);
    auto& fake = engine::net::useFakeTransport();
    fake.reply("https://promo.example/adtop/AdTopConfig.json", engine::net::FakeReply::ok(topConfigFor(c)));
    // Answering 404 means no picture file ever appears. A repeated entry would therefore reach the
    // transport and be counted, instead of being hidden by a file already there.
    fake.replyPrefix("https://promo.example/adtop/Texture/", engine::net::FakeReply::ok("", 404));
    auto handle = d->startRoutine(d->CacheAiAdTextures());
    ASSERT_TRUE(h().runUntil([&] { return handle.done(); }, 600));
    std::map<std::string, int> asked;
    for (auto& r : fake.requests())
        if (r.url.find("/Texture/") != std::string::npos) ++asked[r.url];
    EXPECT_EQ(asked.size(), c.requests);
    for (auto& [url, n] : asked) EXPECT_EQ(n, 1) << url;
    // The number announced in the log must match the distinct pictures as well, not the raw
    // matches.
    EXPECT_EQ(
        h().capture().count(engine::log::Kind::Info, "AIAD Download count : " + std::to_string(c.requests)),
        1);
}

// With id 12 listed three times, its three units still give 3 pictures. One icon shared by apps 12
// and 13 gives 1. The app's own id in its list counts like any other, so "own" and "x1" give 2.
INSTANTIATE_TEST_SUITE_P(
    Repeats, AdCacheQueueTest,
    ::testing::Values(QueueCase{"RepeatedIds", {12, 12, 12}, {{12, "x1"}, {12, "x2"}, {12, "x3"}}, 3},
                      QueueCase{"RepeatedIconAcrossApps", {12, 13, 12}, {{12, "same"}, {13, "same"}}, 1},
                      QueueCase{"OwnIdInItsList", {1001, 12}, {{12, "x1"}}, 2}, manyIds()),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// Counts the renames onto settings.json in a folder (the settings store replaces the file that way).
class SettingsWrites {
   public:
    // The watch covers this folder but not its subfolders, and reports files renamed into it.
    // Nonblocking mode lets count() return once no event is waiting.
    explicit SettingsWrites(const std::string& dir)
        : fd_(inotify_init1(IN_NONBLOCK)), wd_(inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO)) {}
    ~SettingsWrites() { ::close(fd_); }
    // Takes in the events waiting since the last call and adds them to a running total, so calling
    // it again does not lose earlier renames.
    int count() {
        // The records are read in place as inotify_event, so the buffer needs that type's
        // alignment.
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                // An event without a name has len 0. Otherwise the name is padded with null
                // characters, and the string ends at the first one.
                if (e->len && std::string(e->name) == "settings.json") ++count_;
                // Records vary in size: a fixed header followed by len bytes of name.
                p += sizeof(inotify_event) + e->len;
            }
        return count_;
    }
    // Has to be checked before counting, since a watch that could not be set up would report 0
    // renames and let an upper limit pass.
    bool watching() const { return fd_ >= 0 && wd_ >= 0; }

   private:
    // Members are initialised in the order declared, and wd_ is made from fd_, so fd_ has to stay
    // first.
    int fd_, wd_;
    int count_ = 0;
};

TEST_F(AdCacheTest, OneSyncOfSevenPicturesWritesTheSettingsOnce) {
    std::string units, ids;
    for (int i = 0; i < 7; ++i) {
        const std::string id = std::to_string(50 + i);
        ids += (i ? "," : "") + id;
        units += ",{\"AppID\":" + id + ",\"Version\":1,\"iconName\":\"p" + id + "\"}";
        // Apps 50 to 56 each have one icon, and the one for 53 is not served. The sync thus has
        // six successes and one failure to record.
        if (i != 3) server.set("/adtop/Texture/p" + id + ".png", {200, png});
    }
    server.set("/adtop/AdTopConfig.json",
               {200,
                "{\"Type\":0,\"ADUnitMessages\":[{\"AppID\":1001,\"Version\":1,\"iconName\":\"own\","
                "\"GoogleSmartAdList\":[" +
                    ids + "]}" + units + "]}"});
    server.remove("/ad2/AdConfig.json");  // this launch runs the top strip's sync alone
    // The watch must be in place before the launch, or writes made during it would be missed.
    SettingsWrites writes(dir());
    ASSERT_TRUE(writes.watching());
    launch();
    EXPECT_EQ(pictureRequests("/adtop/").size(), 7u);
    // Saving after every picture would show up as several renames; the changes are gathered and
    // written together at most once.
    EXPECT_LE(writes.count(), 1);
    // Written at the end of the sync, before any quit: the list is on the device.
    const std::string onDisk = engine::files::readAll(engine::Settings::filePath()).bytes;
    EXPECT_NE(onDisk.find("\"AIADMissingTexturePathCollection\""), std::string::npos);
    EXPECT_NE(onDisk.find("p53.png|"), std::string::npos);
    EXPECT_FALSE(engine::Settings::unsaved());
}

struct FolderCase {
    const char* name;
    const char* folder;
};

// Reuses the launch fixture with the persistent folder moved to a name that has a special meaning
// inside an address.
class AdCacheFolderTest : public AdCacheTest, public ::testing::WithParamInterface<FolderCase> {};

// The cached configurations are read back through file:// addresses, which decode '%', ' ' and '#'.
TEST_P(AdCacheFolderTest, SecondLaunchOnlyReadsTheConfigurations) {
    // Put unescaped into an address, "a%41b" would be read as "aAb" and "a#b" would end at "a".
    // The cached configurations would then not be found, and the second launch would fetch the
    // pictures again. The move comes before the first launch, so both use the same folder.
    moveInto(GetParam().folder);
    launch();
    EXPECT_EQ(files(), kFullCache);
    // The stored value is the plain path with a closing slash, not an escaped address.
    EXPECT_EQ(game::App::Data()->LocalCachaUrl, dir() + "/");
    launch();
    std::multiset<std::string> targets;
    for (auto& r : server.received()) targets.insert(r.target);
    EXPECT_EQ(targets, (std::multiset<std::string>{"/ad2/AdConfig.json", "/adtop/AdTopConfig.json"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, AdCacheFolderTest,
                         ::testing::Values(FolderCase{"PercentEscape", "a%41b"}, FolderCase{"Space", "a b"},
                                           FolderCase{"Hash", "a#b"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             return std::string(info.param.name);
                         });

// Gives a file of the wanted length without writing its contents, so a folder can reach the cap
// quickly and, where the file system supports holes, without using that much disk space.
void sparseFile(const std::string& path, uint64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    engine::files::writeReplace(path, "");
    fs::resize_file(path, size);
}

TEST_F(AdCacheTest, PictureFolderCapRefusesDownloadsAndKeepsCachedPictures) {
    constexpr uint64_t kCap = game::AdPictureFolder::kMaxBytes;
    // Full: nothing more is requested, the picture already there stays.
    prepare = [&] {
        // The filler and top12.png add up to exactly the cap, so no byte is left. The filler
        // counts although it is not a picture.
        sparseFile(dir() + "/AIAD/Texture/filler.bin", kCap - png.size());
        engine::files::writeReplace(dir() + "/AIAD/Texture/top12.png", png);
    };
    launch({}, true);
    EXPECT_TRUE(pictureRequests("/adtop/").empty());
    for (const char* name : {"top13.png", "top14.png"})  // top12.png is there and up to date
        EXPECT_EQ(
            h().capture().count(engine::log::Kind::Warning, std::string("bytes), download refused: ") + name),
            1)
            << name;
    EXPECT_EQ(cached("AIAD/Texture/top12.png"), png);
    EXPECT_FALSE(fs::exists(dir() + "/AIAD/Texture/top13.png"));
    // A picture refused for lack of room is not put on the list of failed ones.
    EXPECT_EQ(engine::Settings::getString(kAiAdKey), "");
    EXPECT_EQ(pictureRequests("/ad2/").size(), 4u);  // the other folder has its own room

    // Room for one more: the first fits, the next two are fetched and refused with their size.
    prepare = [&] { sparseFile(dir() + "/AIAD/Texture/filler.bin", kCap - png.size() - png.size() / 2); };
    // The fresh launch removes the files of the first half before prepare writes the smaller
    // filler.
    launch({}, true);
    EXPECT_EQ(pictureRequests("/adtop/").size(), 3u);
    EXPECT_EQ(cached("AIAD/Texture/top12.png"), png);
    EXPECT_FALSE(fs::exists(dir() + "/AIAD/Texture/top13.png"));
    EXPECT_EQ(h().capture().count(engine::log::Kind::Warning,
                                  "MgrData: picture of " + std::to_string(png.size()) +
                                      " bytes would pass the picture folder cap, refused"),
              2);
}

}  // namespace
