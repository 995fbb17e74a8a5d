/*
 * Declares the colour table that PlasmaScene sets before its first frame.
 */
#pragma once
#include "vga/display.h"

extern const Palette PlasmaPalette;
