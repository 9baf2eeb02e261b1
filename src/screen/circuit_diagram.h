// The fixed drawing of the three-mesh circuit on the results screen: the white
// background, the wires, the resistor blocks R1-R6, the source discs E1 and E2
// with their arrows, the labels, the three loop-current arcs and the labels of
// the current values. The same on every run.
#pragma once

#include "screen/graphics_library.h"

// Leaves the drawing colour green (2) and the fill solid blue.
void drawCircuitDiagram(GraphicsLibrary& graphics);
