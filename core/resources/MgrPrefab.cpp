#include "core/resources/MgrPrefab.h"
