#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Entry points shared by the libFuzzer targets and the GoogleTest driver. Each takes any bytes.
int sceneLoader(const uint8_t* data, size_t size);
int jsonRecords(const uint8_t* data, size_t size);
int nodeParse(const uint8_t* data, size_t size);

// The settings file as a fresh engine reads it: accepted, it saves and reads back the same; refused, it
// is kept byte for byte as settings.json.bad.
int settingsFile(const uint8_t* data, size_t size);
// A bundle: parsed, every entry loaded, packed again and parsed to the same table.
int bundle(const uint8_t* data, size_t size);
// The promotion configurations (both files) and the tuning records: round trips, and every name that
// passes the picture-name check joins inside its folder.
int promoRecords(const uint8_t* data, size_t size);
int tuningRecords(const uint8_t* data, size_t size);
// The JSON asset loaders.
int skeletonData(const uint8_t* data, size_t size);
int animatorController(const uint8_t* data, size_t size);
int atlas(const uint8_t* data, size_t size);
int material(const uint8_t* data, size_t size);
int physicsMaterial(const uint8_t* data, size_t size);
int physicsSettings(const uint8_t* data, size_t size);
int inputMap(const uint8_t* data, size_t size);
int terrainMaterial(const uint8_t* data, size_t size);
// Project files: the build list and the sorting layers.
int buildList(const uint8_t* data, size_t size);
int sortingLayers(const uint8_t* data, size_t size);
// The activity server's reply.
int activityReply(const uint8_t* data, size_t size);
// The content tools' inputs: generator descriptions and level descriptions.
int generatorDescription(const uint8_t* data, size_t size);
int levelDescription(const uint8_t* data, size_t size);
// Picture and sound headers (and the picture decoder behind the first).
int pictureHeader(const uint8_t* data, size_t size);
int soundHeader(const uint8_t* data, size_t size);

// Between runs: frees destroyed objects and captured log lines.
void settle();

}  // namespace fuzz
