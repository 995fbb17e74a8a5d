/*
 * Returns the version text that QUORBEL_VERSION supplies at compile time.
 */
#include "host/version.h"

const char* QuorbelVersion() { return QUORBEL_VERSION; }
