#include "engine/VeganVerdict.h"
