// menugen LAYOUT.garage.json OUT_DIR: writes OUT_DIR/<scene>.scene.json from a garage layout.
#include <cstdio>
#include <string>

#include "content/tools/menugen/menu_generator.h"
#include "platform/data/files.h"

// Returns 2 for a wrong argument count and 1 when reading, generating or writing fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: menugen LAYOUT.garage.json OUT_DIR\n");
        return 2;
    }
    engine::files::ReadResult in = engine::files::readText(argv[1]);
    if (!in) {
        std::fprintf(stderr, "menugen: cannot read %s\n", argv[1]);
        return 1;
    }
    // The path is passed along only to prefix error messages, so r.error is printed as it stands.
    menugen::Result r = menugen::generateGarage(in.bytes, argv[1]);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 1;
    }
    // The name comes from the layout's scene key: scene "demo" gives OUT_DIR/demo.scene.json,
    // whatever the layout file is called.
    const std::string out = std::string(argv[2]) + "/" + r.scene + ".scene.json";
    if (!engine::files::writeReplace(out, r.text)) {
        std::fprintf(stderr, "menugen: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("menugen: wrote %s\n", out.c_str());
    return 0;
}
