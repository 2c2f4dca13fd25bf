#include "platform/core/world.h"

int main() {
  engine::World world;
  return 0;
}
