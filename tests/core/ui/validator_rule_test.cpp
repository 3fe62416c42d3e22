/*
 * Writes a small content tree into the test's directory, runs the content validator over it and
 * counts the problems that concern QuitApp's placement. Three scenes cover the rule: one valid,
 * one with a second component and one with a child object. Problems of other kinds are passed
 * over, so the tree need not be complete.
 */
#include <filesystem>
#include <string>

#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/validator.h"
#include "tests/core/core_fixture.h"

namespace {

class QuitAppRule : public coretest::CoreTest {
   protected:
    // The roots are kept by engine::paths and not by the fixture, so they would outlive the test.
    // They are set back before the base class tears down.
    void TearDown() override {
        engine::paths::setContentRoot("");
        engine::paths::setResourceRoot("");
        engine::paths::setGeneratedResourceRoot("");
        CoreTest::TearDown();
    }
    // Creates missing parent folders first, so a relative path with subfolders works. The ASSERT
    // leaves this function only; the calling test carries on.
    void write(const std::string& rel, const std::string& text) {
        const std::string file = dir() + "/content/" + rel;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(engine::files::writeReplace(file, text));
    }
};

TEST_F(QuitAppRule, QuitAppMustSitOnAnObjectOfItsOwn) {
    // Lists all three scenes, so each is part of the checked project.
    write("project/build.json", R"({"scenes": ["Alone", "Shared", "Parent"]})");
    // The valid case: QuitApp is the sole component and the object has no children.
    write("scenes/Alone.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Back Key", "components": [{"type": "QuitApp"}]}]})");
    // Breaks the rule through a second component on the same object.
    write("scenes/Shared.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Menu", "components": [{"type": "QuitApp"}, {"type": "Camera"}]}]})");
    // Breaks the rule through a child, although QuitApp is the object's only component.
    write("scenes/Parent.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Back Key", "components": [{"type": "QuitApp"}],
         "children": [{"id": 2, "name": "Child"}]}]})");
    std::filesystem::create_directories(dir() + "/resources");
    engine::validator::Options options;
    options.contentRoot = dir() + "/content";
    options.resourceRoots = {dir() + "/resources"};
    options.dataDir = dir() + "/data";
    std::string reported;
    int count = 0;
    // The reason is matched as part of the text, and each hit is collected with its file and
    // object name, so a failed count prints what was found.
    for (const engine::validator::Problem& p : engine::validator::run(options))
        if (p.reason.find("QuitApp must sit on an object of its own") != std::string::npos) {
            ++count;
            reported += p.file + " " + p.pointer + "; ";
        }
    // Two problems from three scenes, with both offenders named below, leaves none for "Alone".
    EXPECT_EQ(count, 2) << reported;
    EXPECT_NE(reported.find("Shared.scene.json Menu"), std::string::npos) << reported;
    EXPECT_NE(reported.find("Parent.scene.json Back Key"), std::string::npos) << reported;
}

}  // namespace
