#include <gtest/gtest.h>

#include "core/tools/TemplatePool.h"
#include "tests/core/core_fixture.h"

using game::TemplatePool;

namespace {

class TemplatePoolTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        link = engine::makePrototype("Link");
        engine::makePrototype("Pin", link);
        holder = engine::createObject("Available Chains Holder");
    }
    engine::SceneObject* link = nullptr;
    engine::SceneObject* holder = nullptr;
};

TEST_F(TemplatePoolTest, CopiesAreMadeHandedOutAndTakenBack) {
    struct Case {
        int count;
        const char* name;
        const char* expectedName;
    };
    const Case cases[] = {{3, "availableChain", "availableChain"}, {0, "", "ObjectName"}, {-2, "x", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TemplatePool pool(link, c.count, c.name, &holder->transform());
        ASSERT_EQ(pool.objects.size(), static_cast<size_t>(std::max(c.count, 0)));
        for (auto& copy : pool.objects) {
            EXPECT_FALSE(copy->isActiveSelf());
            EXPECT_EQ(copy->name(), c.expectedName);
            EXPECT_EQ(copy->transform().parent(), &holder->transform());
            EXPECT_EQ(copy->transform().childCount(), 1);
        }
        std::vector<engine::SceneObject*> got;
        for (int i = 0; i < std::max(c.count, 0); ++i) got.push_back(pool.Get());
        for (int i = 0; i < std::max(c.count, 0); ++i) EXPECT_EQ(got[i], pool.objects[i].get());
        engine::SceneObject* extra = pool.Get();
        ASSERT_NE(extra, nullptr);
        EXPECT_TRUE(extra->isActiveInTree());
        EXPECT_EQ(pool.objects.size(), static_cast<size_t>(std::max(c.count, 0)) + 1);
        EXPECT_EQ(extra->name(), c.expectedName);
    }
}

TEST_F(TemplatePoolTest, ReturnedCopyComesBackActiveAndRenamed) {
    TemplatePool pool(link, 3, "availableChain", &holder->transform());
    for (int i = 0; i < 3; ++i) pool.Get();
    engine::SceneObject* second = pool.objects[1].get();
    auto* elsewhere = engine::createObject("Chains Holder");
    second->transform().setParent(&elsewhere->transform());
    second->setName("chain 2");
    pool.Return(second);
    EXPECT_EQ(second->transform().parent(), &holder->transform());
    EXPECT_FALSE(second->isActiveSelf());
    engine::SceneObject* again = pool.Get();
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->isActiveInTree());
    EXPECT_EQ(again->name(), "availableChain");
}

TEST_F(TemplatePoolTest, CopyUnderAnInactiveParentCountsAsFree) {
    TemplatePool pool(link, 1, "availableChain", &holder->transform());
    engine::SceneObject* copy = pool.Get();
    holder->setActive(false);
    EXPECT_EQ(pool.Get(), copy);  // handed out although it stays inactive in the scene
    EXPECT_FALSE(copy->isActiveInTree());
}

TEST_F(TemplatePoolTest, RemovedCopyIsNeverHandedOutAgain) {
    TemplatePool pool(link, 1, "availableChain", &holder->transform());
    engine::SceneObject* copy = pool.Get();
    pool.Remove(copy);
    pool.Return(copy);
    EXPECT_FALSE(copy->isActiveSelf());
    EXPECT_TRUE(pool.objects.empty());
    EXPECT_NE(pool.Get(), copy);
}

TEST_F(TemplatePoolTest, NewCopyOfAnInactiveTemplateIsActive) {
    link->setActive(false);
    TemplatePool pool(link, 0, "availableChain", &holder->transform());
    engine::SceneObject* first = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActiveInTree());
    EXPECT_NE(pool.Get(), first);  // the same copy is not handed out twice
}

TEST_F(TemplatePoolTest, DestroyedListedCopyIsDroppedWithAWarning) {
    TemplatePool pool(link, 2, "availableChain", &holder->transform());
    engine::SceneObject* second = pool.objects[1].get();
    engine::destroyNow(pool.objects[0].get());
    h().clearLogs();
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Warning, "TemplatePool: dropped a destroyed copy"), 1);
    EXPECT_EQ(pool.objects.size(), 1u);
}

TEST_F(TemplatePoolTest, MissingTemplateGivesNoneWithAnError) {
    TemplatePool pool(nullptr, 2, "availableChain", &holder->transform());
    h().clearLogs();
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "TemplatePool: the template is missing"), 1);
}

}  // namespace
