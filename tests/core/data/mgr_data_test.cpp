/*
 * Checks the central data component: its default fields, its list of car ids, the picks made from
 * that list, and one setting that outlives a restart. The tests build a component with make() and
 * read its public fields next to the method results, because several methods also record what they
 * returned.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/data/MgrData.h"
#include "platform/base/random.h"
#include "tests/core/core_fixture.h"

using game::MgrData;

namespace {

class MgrDataTest : public coretest::CoreTest {
   protected:
    // Each call builds a separate object, so a value seen by two of them has to come from storage
    // they share.
    MgrData* make() { return engine::createObject("MgrData")->add<MgrData>(); }
};

TEST_F(MgrDataTest, StartsFromTheDefaultsWithTheCachePaths) {
    MgrData* d = make();
    EXPECT_EQ(d->currentCarId, "");
    EXPECT_EQ(d->driverId, -1);
    EXPECT_EQ(d->driverName, "");
    EXPECT_EQ(d->roomId, -1);
    EXPECT_EQ(d->buttonId, 0);
    EXPECT_EQ(d->carName, "");
    EXPECT_EQ(d->mapScenePos, 9999.f);
    EXPECT_TRUE(d->isFirstChooseCar);
    EXPECT_FALSE(d->_isCameraMove);
    EXPECT_EQ(d->_CureentPos, engine::Vec2(0, 0));
    EXPECT_FALSE(d->isCachaAD);
    EXPECT_EQ(d->LocalCachaUrl, dir() + "/");
    EXPECT_EQ(d->LocalDownloadUrl, "file://" + dir() + "/");
}

TEST_F(MgrDataTest, CarListHoldsTwelveSeriesOfNine) {
    MgrData* d = make();
    ASSERT_EQ(d->carIds.size(), 108u);
    // With nine ids per series, index 53 (6 * 9 - 1) ends the sixth series, 54 opens the seventh
    // and 107 ends the twelfth.
    const std::pair<size_t, const char*> positions[] = {
        {0, "animal1"}, {53, "technology9"}, {54, "tolvebasic1"}, {107, "tolvetechnology9"}};
    for (auto& [at, id] : positions) EXPECT_EQ(d->carIds[at], id) << at;
}

TEST_F(MgrDataTest, RandomCarNameNeverGivesTheLastId) {
    MgrData* d = make();
    engine::Random::seed(12345);
    std::set<std::string> seen;
    // The fixed seed makes the run repeatable, and 20000 draws over 107 ids leave practically no
    // chance of missing one.
    for (int i = 0; i < 20000; ++i) {
        std::string id = d->GetRandomCarName();
        EXPECT_EQ(d->lastRandomCarName, id);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 107u);
    EXPECT_EQ(seen.count("tolvetechnology9"), 0u);
}

TEST_F(MgrDataTest, CurrentCarIdFallsBackToARandomPickAndStaysEmpty) {
    MgrData* d = make();
    std::string id = d->GetCurrentCarId();
    EXPECT_NE(std::find(d->carIds.begin(), d->carIds.end(), id), d->carIds.end());
    EXPECT_EQ(d->lastRandomCarName, id);
    // The fallback pick is recorded in lastRandomCarName but not stored as the current car, so a
    // later call may give a different id.
    EXPECT_EQ(d->currentCarId, "");
    d->currentCarId = "monster4";
    EXPECT_EQ(d->GetCurrentCarId(), "monster4");
}

TEST_F(MgrDataTest, EmptyCarListGivesNoIdInsteadOfCrashing) {
    MgrData* d = make();
    d->carIds.clear();
    h().clearLogs();
    EXPECT_EQ(d->GetRandomCarName(), "");
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "car id list is empty"), 1);
}

TEST_F(MgrDataTest, ProductIcpIsStoredAcrossARestart) {
    EXPECT_EQ(make()->GetProductIcp(), "");
    make()->SetProductIcp("ICP-12345");
    restart();
    EXPECT_EQ(make()->GetProductIcp(), "ICP-12345");
}

TEST_F(MgrDataTest, OpenActionConfigurationUrlOnlyLogs) {
    h().clearLogs();
    // The component is created after the logs are cleared, so its creation must not log either for
    // the count to be 1.
    make()->OpenActionConfigurationUrl("Action_Xmas");
    ASSERT_EQ(h().logs().size(), 1u);
    EXPECT_EQ(h().logs()[0].text, "====OpenActionConfigurationUrl:Action_Xmas");
}

}  // namespace
