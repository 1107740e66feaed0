#include "vjqrb.h"
