#include "core/scenes/MgrLevel.h"
