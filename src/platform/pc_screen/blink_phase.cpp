#include "platform/pc_screen/blink_phase.h"

namespace {

constexpr long framesPerSecond = 70;
constexpr long cursorFrames = 8;  // each of the cursor's two halves
constexpr long characterFrames = 16;

long frameAt(std::chrono::milliseconds time) { return time.count() * framesPerSecond / 1000; }

// The first millisecond that lies in the given frame.
std::chrono::milliseconds startOfFrame(long frame) {
  return std::chrono::milliseconds((frame * 1000 + framesPerSecond - 1) / framesPerSecond);
}

}  // namespace

BlinkPhase blinkPhaseAt(std::chrono::milliseconds sinceStart) {
  const long frame = frameAt(sinceStart);
  return {(frame / cursorFrames) % 2 == 0, (frame / characterFrames) % 2 == 0};
}

// The character blink changes only where the cursor's does too.
std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds sinceStart) {
  return startOfFrame((frameAt(sinceStart) / cursorFrames + 1) * cursorFrames);
}
