#include "core/data/MgrActivities.h"
