/*
 * Lets callers read the version without needing the macro behind it.
 */
#pragma once

const char* QuorbelVersion();
