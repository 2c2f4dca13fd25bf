#include "platform/sdl/view_culling.h"

namespace engine {

bool OutsideView(const Mat4& mvp, Vec3 lo, Vec3 hi) {
  // Bits of the planes each corner is beyond; a plane all corners are beyond culls the box.
  unsigned beyondAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                        corner & 4 ? hi.z : lo.z};
    float clip[4];
    for (int r = 0; r < 4; ++r)
      clip[r] = mvp.m[0][r] * p[0] + mvp.m[1][r] * p[1] + mvp.m[2][r] * p[2] + mvp.m[3][r];
    const float w = clip[3];
    unsigned beyond = 0;
    if (clip[0] < -w) beyond |= 1;
    if (clip[0] > w) beyond |= 2;
    if (clip[1] < -w) beyond |= 4;
    if (clip[1] > w) beyond |= 8;
    if (clip[2] < -w) beyond |= 16;
    if (clip[2] > w) beyond |= 32;
    beyondAll &= beyond;
    if (!beyondAll) return false;
  }
  return beyondAll != 0;
}

}  // namespace engine
