#include "screen/circuit_diagram.h"

#include <cstdint>

namespace {

namespace colour {
constexpr std::int16_t blue = 1;
constexpr std::int16_t green = 2;
constexpr std::int16_t lightGreen = 10;
constexpr std::int16_t lightRed = 12;
constexpr std::int16_t white = 15;
}  // namespace colour

constexpr std::int16_t solid = 1;

void drawBackground(GraphicsLibrary& g) {
  g.selectFill(solid, colour::white);
  // One pixel past the screen on both axes; the clipping trims it.
  g.fillBar(0, 0, 640, 480);
}

// The outer rectangle and the two inner branches at x = 190 and x = 300.
void drawWires(GraphicsLibrary& g) {
  g.selectColour(colour::blue);
  g.drawLine(80, 80, 410, 80);
  g.drawLine(80, 80, 80, 300);
  g.drawLine(80, 300, 410, 300);
  g.drawLine(410, 300, 410, 80);
  g.drawLine(190, 80, 190, 300);
  g.drawLine(300, 80, 300, 300);
}

// R1 and R2 on the top wire, R3 to R6 on the four branches, each 21 pixels
// across its wire and hiding it.
void drawResistors(GraphicsLibrary& g) {
  g.selectFill(solid, colour::lightRed);
  g.fillBar(100, 70, 170, 90);
  g.fillBar(210, 70, 280, 90);
  g.fillBar(70, 155, 90, 225);
  g.fillBar(180, 155, 200, 225);
  g.fillBar(290, 155, 310, 225);
  g.fillBar(400, 155, 420, 225);
}

// E1 below R4 and E2 above R5: blue discs of radius 12 with light-green
// arrows pointing up.
void drawSources(GraphicsLibrary& g) {
  g.selectColour(colour::blue);
  g.selectFill(solid, colour::blue);
  g.drawPieSlice(190, 262, 0, 360, 12);
  g.drawPieSlice(300, 118, 0, 360, 12);
  g.selectColour(colour::lightGreen);
  g.drawLine(190, 256, 190, 269);
  g.drawLine(190, 256, 195, 261);
  g.drawLine(190, 256, 185, 261);
  g.drawLine(300, 124, 300, 112);
  g.drawLine(300, 112, 295, 117);
  g.drawLine(300, 112, 305, 117);
}

void drawComponentLabels(GraphicsLibrary& g) {
  g.selectColour(colour::blue);
  g.drawText(128, 78, "R1");
  g.drawText(238, 78, "R2");
  g.drawText(73, 185, "R3");
  g.drawText(183, 185, "R4");
  g.drawText(293, 185, "R5");
  g.drawText(403, 185, "R6");
  g.drawText(160, 260, "E1");
  g.drawText(270, 115, "E2");
}

// In each mesh, three quarters of an ellipse counter-clockwise from its lowest
// to its leftmost point, with a V-shaped arrowhead there pointing down.
void drawLoopCurrents(GraphicsLibrary& g) {
  for (const std::int16_t x : {133, 243, 353}) {
    const auto left = static_cast<std::int16_t>(x - 20);
    g.drawEllipticArc(x, 190, 270, 180, 20, 40);
    g.drawLine(left, 190, static_cast<std::int16_t>(left - 5), 185);
    g.drawLine(left, 190, static_cast<std::int16_t>(left + 5), 185);
  }
}

void drawValueLabels(GraphicsLibrary& g) {
  g.selectColour(colour::green);
  g.drawText(480, 100, "J1 = ");
  g.drawText(480, 120, "J2 = ");
  g.drawText(480, 140, "J3 = ");
}

}  // namespace

void drawCircuitDiagram(GraphicsLibrary& graphics) {
  drawBackground(graphics);
  drawWires(graphics);
  drawResistors(graphics);
  drawSources(graphics);
  drawComponentLabels(graphics);
  drawLoopCurrents(graphics);
  drawValueLabels(graphics);
}
